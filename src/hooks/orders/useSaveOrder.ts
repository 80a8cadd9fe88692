// "Save Order" and "Cancel Order" of the bill pane. A save takes the payment
// and finalises the bill without printing anything: online the order is
// created (or a resumed one updated) and billed, offline it is kept as a
// finalised local record that the replay sends later. An order that a payment
// or an earlier save of the cart created before its bill failed is that
// sale's order: it is billed (or its record carries its cloud id), never
// posted again. A failed bill may have got through with only its answer
// lost: the next save first reads the order's bill, and a bill the cloud
// holds is the save's. A cancel drops the
// order on screen and, for a resumed order, cancels it in the cloud back end
// (or the local store) without voiding any bill.
import { useCallback } from "react";
import { cutAtDash, updateFailure } from "../../domain/orders/actionFailure";
import { cloudOrderBody, isOfflineId } from "../../domain/orders/kitchenOrder";
import {
  billRequest,
  offlinePaymentRecord,
  quickOrderBody,
  type PaymentPart,
  type QuickOrderFacts,
} from "../../domain/orders/quickPayment";
import type { PaymentChoice } from "../../domain/orders/billingChoice";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { tokenSaveBill } from "../../domain/orders/tokenMode";
import { useLanguage } from "../../context/LanguageContext";
import { useSettlementDialogs } from "../../context/SettlementDialogsContext";
import { billingService } from "../../services/billingService";
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { OrderItemModel, PaymentMethod } from "../../types/order";
import {
  offlineBill,
  preferenceBill,
  type BillPreferences,
  type RateBill,
} from "../../utils/billArithmetic";
import { dropOfflineCopy, resumedCloudId } from "./resumedOrder";
import {
  EMPTY_ORDER,
  EMPTY_ORDER_MESSAGE,
  clearThenCancelSource,
  type CancelSourceOrder,
} from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import { loyaltyCustomerPhone, unbilledCloudOrder, type OrderCart } from "./useOrderCart";
import { billPreferences, bringUnbilledOrderUpToDate } from "./useQuickPayment";
import { useToast } from "../useToast";
import { useCancelOrder } from "./useCancelOrder";
import { errorText } from "../../utils/errorText";

const SAVED_OFFLINE_TITLE = "Order Saved Offline";
export const SAVED_OFFLINE_TEXT =
  "Order saved locally. You must SYNC and Finalize Billing when back online.";
export { CANCEL_CONFIRM_TEXT, OFFLINE_CANCEL_TEXT } from "../../domain/orders/cancelOrder";
export { NOT_SYNCED_TEXT } from "./resumedOrder";

/** The toast of a finished save. */
export function savedMessage(
  orderNumber: number,
  method: PaymentChoice,
  resumed: boolean,
  billedTotal: number,
): string {
  return (
    `Order #${orderNumber} saved and finalized successfully!\n\n` +
    `Payment Method: ${method.toUpperCase()}\n` +
    (resumed ? "Status: In Progress\n" : "") +
    `Billing Total: ₹${billedTotal.toFixed(2)}`
  );
}

/**
 * The local record of an order saved offline: finalised, its bill kept
 * unrounded but for the total. Its body carries no temp id and no diner
 * phone; the replay creates the cloud order without a phone and under the
 * record's own temp id as `temp_client_id`, so a creation tried twice is
 * taken once. A cloud order the cart already holds (resumed, or made by a
 * payment whose bill failed) keeps its cloud id, so the replay updates and
 * bills that order instead of creating a second one.
 */
function offlineSaveRecord(
  facts: QuickOrderFacts,
  tempId: string,
  bill: RateBill,
  method: PaymentChoice,
  resumedCloudOrder: number | null,
): OfflineOrderEntry {
  const record = offlinePaymentRecord(
    quickOrderBody(false, facts, tempId, null),
    facts,
    bill,
    method,
  );
  const orderData = { ...record.orderData };
  delete orderData.temp_client_id;
  delete orderData.loyalty_customer_phone;
  if (resumedCloudOrder !== null) orderData.backend_order_id = resumedCloudOrder;
  return { ...record, tempId, displayId: tempId.slice(0, 6), orderData };
}

export interface SaveOrderInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  isOnline: boolean;
  /** The split-payment dialog: its parts, or null when it was closed. */
  openSplitPaymentModal: (total: number) => Promise<SplitPaymentResult | null>;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
  /**
   * Token mode: no Split in the payment dialog, and a bill without discount
   * or service charge that keeps the GST and the screen's tip.
   */
  tokenMode?: boolean;
}

/** The bill a save settles: the preference's own, or token mode's. */
function saveBill(
  lines: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  online: boolean,
  tokenMode: { tip: number } | null,
): RateBill {
  if (tokenMode) return tokenSaveBill(lines, preferences, online, tokenMode.tip);
  return online ? preferenceBill(lines, preferences) : offlineBill(lines, preferences);
}

/** The way a save was paid: one method, or the parts of a split. */
type Paid = { method: PaymentMethod } | { method: "split"; parts: PaymentPart[] };

export function useSaveOrder({
  cart,
  alerts,
  isOnline,
  openSplitPaymentModal,
  cancelOriginalOrderIfModified,
  tokenMode = false,
}: SaveOrderInputs) {
  const { t } = useLanguage();
  const { showPaymentMethodDialog } = useSettlementDialogs();
  const toast = useToast();
  const { showAlert } = alerts;

  /** Asks how the bill was paid; a closed split asks again; no choice gives null. */
  const askPayment = useCallback(
    async (total: number, online: boolean): Promise<Paid | null> => {
      for (;;) {
        const choice = await showPaymentMethodDialog({ t, online, tokenMode });
        if (choice === null) return null;
        if (choice !== "split") return { method: choice };
        const split = await openSplitPaymentModal(total);
        if (split) return { method: "split", parts: split.payments };
      }
    },
    [t, showPaymentMethodDialog, openSplitPaymentModal, tokenMode],
  );

  const handleSaveOrder = useCallback(async () => {
    const lines: OrderItemModel[] = cart.linesNow();
    if (lines.length === 0) {
      showAlert("warning", EMPTY_ORDER, EMPTY_ORDER_MESSAGE);
      return;
    }
    const online = isOnline;
    const resumed = cart.orderId !== null && cart.loadedOrderStatus !== null;
    // An order a payment of this cart created before its bill failed: this sale.
    const unbilled = unbilledCloudOrder(cart);
    const facts: QuickOrderFacts = {
      snapshot: lines,
      table: cart.selectedTable,
      orderType: cart.selectedOrderType,
    };
    cart.dispatch({ type: "actionStarted", action: "save" });
    try {
      const token = tokenMode ? { tip: cart.tip } : null;
      const bill = saveBill(lines, await billPreferences(), true, token);
      const paid = await askPayment(bill.total, online);
      if (!paid) return;
      if (!online) {
        const offline = saveBill(lines, await billPreferences(), false, token);
        const tempId = cart.tempOrderId ?? generateTempId();
        const cloudOrder =
          resumed && cart.orderId !== null && !isOfflineId(cart.orderId)
            ? Number(cart.orderId)
            : unbilled;
        await offlineOrderService.saveOfflineOrder(
          offlineSaveRecord(facts, tempId, offline, paid.method, cloudOrder),
        );
        toast.success(SAVED_OFFLINE_TITLE, SAVED_OFFLINE_TEXT);
        clearThenCancelSource(cart, cancelOriginalOrderIfModified);
        return;
      }
      let orderNumber: number;
      // Brings the order the save bills up to date; never run over a bill the cloud holds.
      let beforeBill: (() => Promise<void>) | undefined;
      if (resumed) {
        const resumedOrder = await resumedCloudId(cart.orderId!);
        orderNumber = resumedOrder;
        beforeBill = async () => {
          try {
            await orderApiService.updateOrderWithItems(
              resumedOrder,
              lines,
              "in_progress",
              cart.selectedOrderType,
            );
          } catch (error) {
            throw updateFailure(error);
          }
          cart.dispatch({ type: "statusSet", status: "in_progress" });
        };
      } else if (unbilled !== null) {
        orderNumber = unbilled;
        beforeBill = () => bringUnbilledOrderUpToDate(unbilled, facts);
      } else {
        const phone = loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone);
        const { result } = await withDuplicateRetry(
          DUPLICATE_RETRY.save,
          cart.tempOrderId ?? generateTempId(),
          (tempId) =>
            orderApiService.postOrder(
              cloudOrderBody(
                "in_progress",
                { cart: lines, table: facts.table, orderType: facts.orderType },
                tempId,
                phone,
              ),
            ),
          (tempOrderId) => cart.dispatch({ type: "tempIdDrawn", tempOrderId }),
        );
        orderNumber = result.id;
        // Kept with the cart: a save tried again after a failed bill bills this order.
        cart.dispatch({ type: "orderCreated", orderId: String(result.id) });
      }
      // An earlier save's bill may have got through with its answer lost.
      const billed = await billingService.finalizeOnce(
        billRequest(orderNumber, bill, paid.method === "split" ? paid.parts : paid.method),
        unbilled !== null,
        beforeBill,
      );
      if (resumed) await dropOfflineCopy(cart.orderId!);
      // Online the copy's source goes before the screen clears.
      await cancelOriginalOrderIfModified?.();
      cart.clearOrderAndCustomer();
      toast.success("Order Saved", savedMessage(orderNumber, paid.method, resumed, billed.total));
    } catch (error) {
      showAlert("error", "Save Failed", cutAtDash(errorText(error, String(error))));
    } finally {
      cart.dispatch({ type: "actionEnded" });
    }
  }, [cart, isOnline, askPayment, showAlert, toast, cancelOriginalOrderIfModified, tokenMode]);

  const handleCancelOrder = useCancelOrder(cart, alerts, isOnline);

  return { handleSaveOrder, handleCancelOrder };
}
