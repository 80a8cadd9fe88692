// "Save Order" and "Cancel Order" of the bill pane. A save is the save use
// case (domain/orders/saveOrder) under the screen's save rules: the hook
// asks the payment dialogs, starts it and carries out its outcome
// (applyOutcome). The cancel is the cancel use case's (useCancelOrder).
import { useCallback, useMemo } from "react";
import { refuseSave, saveOrder, type Paid, type SaveRules } from "../../domain/orders/saveOrder";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { useLanguage } from "../../context/LanguageContext";
import { useSettlementDialogs } from "../../context/SettlementDialogsContext";
import { saveServices } from "./saleServices";
import { applyOutcome, type CancelSourceOrder } from "./actionOutcome";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import { useToast } from "../useToast";
import { useCancelOrder } from "./useCancelOrder";

export { SAVED_OFFLINE_TEXT } from "../../domain/orders/saveOrder";
export { CANCEL_CONFIRM_TEXT, OFFLINE_CANCEL_TEXT } from "../../domain/orders/cancelOrder";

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

  /** Asks how the bill was paid; a closed split asks again; no choice gives null. */
  const askPayment = useCallback(
    async (total: number, online: boolean): Promise<Paid | null> => {
      for (;;) {
        const choice = await showPaymentMethodDialog({
          t,
          online,
          splitOffered: rules.splitOffered,
        });
        if (choice === null) return null;
        if (choice !== "split") return { method: choice };
        const split = await openSplitPaymentModal(total);
        if (split) return { method: "split", parts: split.payments };
      }
    },
    [t, showPaymentMethodDialog, openSplitPaymentModal, rules],
  );

  const targets = useMemo(
    () => ({
      cart,
      alerts,
      // A save prints nothing and checks no printer.
      showPrinterErrorAlert: () => {},
      toast,
      cancelOriginalOrderIfModified,
    }),
    [cart, alerts, toast, cancelOriginalOrderIfModified],
  );

  const handleSaveOrder = useCallback(async () => {
    const refusal = refuseSave(cart.stateNow());
    if (refusal) {
      applyOutcome({ events: [], told: refusal, done: false }, targets);
      return;
    }
    cart.dispatch({ type: "actionStarted", action: "save" });
    try {
      const outcome = await saveOrder(
        saveServices({ askPayment, letSourceGo: async () => cancelOriginalOrderIfModified?.() }),
        rules,
        { state: cart.stateNow(), online: isOnline },
      );
      applyOutcome(outcome, targets);
    } finally {
      cart.dispatch({ type: "actionEnded" });
    }
  }, [cart, isOnline, rules, askPayment, targets, cancelOriginalOrderIfModified]);

  const handleCancelOrder = useCancelOrder(cart, alerts, isOnline);

  return { handleSaveOrder, handleCancelOrder };
}
