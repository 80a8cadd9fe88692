// The recent-orders view's Check-In payment: opening a Check-In row loads
// what its bill charges and opens the payment dialog; a payment button
// closes the dialog and settles the order, reporting through the view's
// alert. Cancel closes the dialog and changes nothing.
import { useCallback, useState } from "react";
import {
  completeCheckInOrder,
  loadPaymentOrder,
  type CheckInPaymentRules,
  type PaymentMode,
  type PaymentOrder,
} from "../../domain/orders/checkInPayment";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import type { RecentOrderItem } from "../../domain/orders/recentOrderRows";
import type { ShowAlert } from "../../domain/orders/recentPrints";
import { useLanguage } from "../../context/LanguageContext";
import { createLogger } from "../../utils/logger";
import { useLatestAsk } from "../useLatestAsk";
import { errorText } from "../../utils/errorText";

const log = createLogger("RecentOrders");

export interface OpenPayment {
  row: RecentOrderItem;
  paymentOrder: PaymentOrder;
}

export function useCheckInPayment(
  showAlert: ShowAlert,
  reload: () => Promise<void>,
  /** The view's online flag as its last list load found it. */
  online: boolean,
  /** The view's Check-In payment rules. */
  rules: CheckInPaymentRules,
) {
  const { t } = useLanguage();
  const [payment, setPayment] = useState<OpenPayment | null>(null);
  // The dialog opens for the row opened last: a slower load of an earlier
  // row, or one whose dialog has since closed, is dropped.
  const paymentAsk = useLatestAsk();

  const handleCheckInPayment = useCallback(
    async (row: RecentOrderItem) => {
      const ask = paymentAsk.begin();
      try {
        const paymentOrder = await loadPaymentOrder(row, rules);
        if (ask.live()) setPayment({ row, paymentOrder });
      } catch (error) {
        log.error(`Check-In order ${row.id} not loaded: ${String(error)}`);
        if (!ask.live()) return;
        showAlert(
          "error",
          t("orders.error"),
          errorText(error, "Failed to load order details", { nonEmpty: true }),
        );
      }
    },
    [showAlert, t, rules, paymentAsk],
  );

  const pay = useCallback(
    async (mode: PaymentMode, loyaltyPhone: string | null, split: SplitPaymentResult | null) => {
      if (!payment) return;
      paymentAsk.drop();
      setPayment(null);
      showAlert("info", "Processing", "Creating order and finalizing payment...");
      try {
        const outcome = await completeCheckInOrder(
          { ...payment, mode, loyaltyPhone, split, online, rules },
          reload,
        );
        if (outcome.kind === "saved") {
          showAlert(
            "success",
            "Payment Saved",
            "Payment recorded offline. Order will sync automatically when you're back online.",
          );
        } else {
          showAlert(
            "success",
            "Payment Complete",
            `Order #${outcome.cloudId} completed successfully!\n\nNo reprint needed.`,
          );
        }
      } catch (error) {
        log.error(`Check-In payment of ${payment.row.id} failed: ${String(error)}`);
        showAlert(
          "error",
          "Payment Failed",
          errorText(error, "Failed to complete payment", { nonEmpty: true }),
        );
      }
    },
    [payment, online, reload, showAlert, rules, paymentAsk],
  );

  const cancel = useCallback(() => {
    paymentAsk.drop();
    setPayment(null);
  }, [paymentAsk]);

  return { payment, handleCheckInPayment, pay, cancel };
}
