// "Save Order" and "Cancel Order" of the bill pane. A save is the save use
// case (domain/orders/saveOrder) under the screen's save rules: the hook
// asks the payment dialogs, starts it, applies its events and tells its
// outcome. A cancel drops the order on screen and, for a resumed order,
// cancels it in the cloud back end (or the local store) without voiding any
// bill.
import { useCallback } from "react";
import { cutAtDash } from "../../domain/orders/actionFailure";
import { isOfflineId } from "../../domain/orders/kitchenOrder";
import { refuseSave, saveOrder, type Paid, type SaveRules } from "../../domain/orders/saveOrder";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import type { Told } from "../../domain/orders/payWithMethod";
import { useLanguage } from "../../context/LanguageContext";
import { useSettlementDialogs } from "../../context/SettlementDialogsContext";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { resumedCloudId } from "./resumedOrder";
import { saveServices } from "./saleServices";
import { clearThenCancelSource, type CancelSourceOrder } from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import { useToast } from "../useToast";
import { errorText } from "../../utils/errorText";

export { SAVED_OFFLINE_TEXT, savedMessage } from "../../domain/orders/saveOrder";
export const CANCEL_CONFIRM_TEXT =
  "Are you sure you want to cancel this order? The status will be changed to Admin Modified.";
export const OFFLINE_CANCEL_TEXT =
  "Cannot cancel an online order while offline. Please try again when online.";
export { NOT_SYNCED_TEXT } from "./resumedOrder";

export interface SaveOrderInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  isOnline: boolean;
  rules: SaveRules;
  /** The split-payment dialog: its parts, or null when it was closed. */
  openSplitPaymentModal: (total: number) => Promise<SplitPaymentResult | null>;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
}

export function useSaveOrder({
  cart,
  alerts,
  isOnline,
  rules,
  openSplitPaymentModal,
  cancelOriginalOrderIfModified,
}: SaveOrderInputs) {
  const { t } = useLanguage();
  const { showPaymentMethodDialog } = useSettlementDialogs();
  const toast = useToast();
  const { showAlert, showConfirm } = alerts;

  /** Asks how the bill was paid; a closed split asks again; no choice gives null. */
  const askPayment = useCallback(
    async (total: number, online: boolean): Promise<Paid | null> => {
      for (;;) {
        const choice = await showPaymentMethodDialog({
          t,
          online,
          tokenMode: !rules.splitOffered,
        });
        if (choice === null) return null;
        if (choice !== "split") return { method: choice };
        const split = await openSplitPaymentModal(total);
        if (split) return { method: "split", parts: split.payments };
      }
    },
    [t, showPaymentMethodDialog, openSplitPaymentModal, rules],
  );

  const tell = useCallback(
    ({ via, kind, title, message }: Told) =>
      via === "toast" ? toast[kind](title, message) : showAlert(kind, title, message),
    [toast, showAlert],
  );

  const handleSaveOrder = useCallback(async () => {
    const refusal = refuseSave(cart.stateNow());
    if (refusal) {
      tell(refusal);
      return;
    }
    cart.dispatch({ type: "actionStarted", action: "save" });
    try {
      const outcome = await saveOrder(
        saveServices({ askPayment, letSourceGo: async () => cancelOriginalOrderIfModified?.() }),
        rules,
        { state: cart.stateNow(), online: isOnline },
      );
      outcome.events.forEach(cart.dispatch);
      if (outcome.after === "clear") cart.clearOrderAndCustomer();
      if (outcome.after === "clearAndLetSourceGo")
        clearThenCancelSource(cart, cancelOriginalOrderIfModified);
      if (outcome.told) tell(outcome.told);
    } finally {
      cart.dispatch({ type: "actionEnded" });
    }
  }, [cart, isOnline, rules, askPayment, tell, cancelOriginalOrderIfModified]);

  /** The confirmed cancel of a resumed order; the screen stays as it was on a failure. */
  const cancelResumed = useCallback(
    async (orderId: string) => {
      try {
        const waiting =
          isOfflineId(orderId) && (await offlineOrderService.getOfflineOrder(orderId)) !== null;
        if (waiting) {
          // Still on this till: the replay cancels it in the cloud if it got there.
          await offlineOrderService.cancelOfflineOrder(orderId);
          if (isOnline) await offlineOrderService.syncOfflineOrders(orderApiService);
        } else if (!isOnline) {
          showAlert("warning", "Offline Mode", OFFLINE_CANCEL_TEXT);
          return;
        } else {
          await orderApiService.updateOrderStatus(await resumedCloudId(orderId), "admin_modified");
        }
        cart.clearOrderAndCustomer();
        showAlert(
          "success",
          "Order Cancelled",
          `Order #${orderId} cancelled and status updated to Admin Modified.`,
        );
      } catch (error) {
        showAlert("error", "Cancel Failed", cutAtDash(errorText(error, String(error))));
      }
    },
    [cart, isOnline, showAlert],
  );

  const handleCancelOrder = useCallback(() => {
    const orderId = cart.orderId;
    if (orderId === null || cart.loadedOrderStatus === null) {
      // Never sent as this order: nothing to undo anywhere.
      cart.clearOrderAndCustomer();
      return;
    }
    showConfirm("Cancel Order", CANCEL_CONFIRM_TEXT, () => void cancelResumed(orderId));
  }, [cart, showConfirm, cancelResumed]);

  return { handleSaveOrder, handleCancelOrder };
}
