// The final bill of the order screen: opening starts its use case on the
// order as it stands and shows the advanced billing dialog; each payment the
// dialog hands over (after the split dialog, for a split) runs the payment
// use case on the flow as the last try left it, and its answer is carried
// out. What the bill does is in domain/orders/finalBillUseCases.
import { useCallback, useRef } from "react";
import { cutAtDash, failureMessage } from "../../domain/orders/actionFailure";
import type { BillingData, BillingMethod } from "../../domain/orders/billingChoice";
import { FINALIZE_FAILED } from "../../domain/orders/finalBill";
import {
  finalBillRefusal,
  openFinalBill,
  payFinalBill,
  type FinalBillFlow,
  type FinalBillRules,
  type FinalBillServices,
  type FinalPayment,
} from "../../domain/orders/finalBillUseCases";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { useLanguage } from "../../context/LanguageContext";
import { useSettlementDialogs } from "../../context/SettlementDialogsContext";
import { billingService } from "../../services/billingService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { generateTempId } from "../../services/tempOrderIdService";
import { applyOutcome, type CancelSourceOrder } from "./actionOutcome";
import { resumedOrders } from "./resumedOrder";
import { cloudOrders, orderNow } from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import type { OrderDialogs } from "./useOrderDialogs";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

export interface FinalBillInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  dialogs: Pick<OrderDialogs, "setSplitPaymentModalProps">;
  isOnline: boolean;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
  /** The screen's final-bill rules. */
  rules: FinalBillRules;
}

/** The services the final bill runs on, printing through the screen's print choice. */
export const finalBillServices = (
  printing: Pick<PrintChoiceActions, "printReceiptWithKotChoice">,
): FinalBillServices => ({
  cloud: cloudOrders,
  resumed: resumedOrders,
  finalizeOnce: (request, triedBefore, beforeBill) =>
    billingService.finalizeOnce(request, triedBefore, beforeBill),
  saveOfflineOrder: (record) => offlineOrderService.saveOfflineOrder(record),
  saveCheckInOrder: (entry) => offlineOrderService.saveCheckInOrder(entry),
  drawTempId: () => generateTempId(),
  preferences: async () => (await offlineCustomerService.getHeldCustomerDetails())?.preferences,
  print: (job, method) => printing.printReceiptWithKotChoice(job, method),
});

export function useFinalBill({
  cart,
  alerts,
  printing,
  dialogs,
  isOnline,
  cancelOriginalOrderIfModified,
  rules,
}: FinalBillInputs) {
  const { t } = useLanguage();
  const { showAdvancedBillingPopup } = useSettlementDialogs();
  const toast = useToast();
  const open = useRef(false);
  const { showAlert } = alerts;
  const { showPrinterErrorAlert } = printing;
  const { setSplitPaymentModalProps } = dialogs;

  /** Shows the split dialog; the parts after Confirm, null after a cancel. */
  const openSplitPaymentModal = useCallback(
    (billTotal: number) =>
      new Promise<SplitPaymentResult | null>((resolve) => {
        setSplitPaymentModalProps({
          isOpen: true,
          billTotal,
          resolve: (result) => {
            setSplitPaymentModalProps(null);
            resolve(result);
          },
        });
      }),
    [setSplitPaymentModalProps],
  );

  const handleFinaliseBill = useCallback(async () => {
    if (open.current) return;
    const services = finalBillServices(printing);
    const targets = { cart, alerts, showPrinterErrorAlert, toast, cancelOriginalOrderIfModified };
    const order = orderNow(cart);
    const refused = finalBillRefusal(order, printing.checkPrinterConnection);
    if (refused) {
      applyOutcome({ events: [], told: refused, done: false }, targets);
      return;
    }
    open.current = true;
    try {
      const opening = await openFinalBill(services, rules, { order, isOnline });
      let flow: FinalBillFlow = opening.flow;
      const pay = async (method: BillingMethod, data: BillingData): Promise<boolean> => {
        let payment: FinalPayment;
        if (method === "split") {
          const split = await openSplitPaymentModal(data.finalTotal);
          if (!split) return false;
          payment = { method, split };
        } else if (method === "check_in" || data.isCheckIn) {
          payment = { method: "check_in", split: null };
        } else {
          payment = { method, split: null };
        }
        const answer = await payFinalBill(services, rules, flow, payment, data);
        flow = answer.flow;
        applyOutcome(answer.outcome, targets);
        return answer.settled;
      };
      const { dialog } = opening;
      await showAdvancedBillingPopup(
        dialog.label,
        dialog.subtotal,
        dialog.cgstPercent,
        dialog.sgstPercent,
        dialog.serviceCharge,
        dialog.discount,
        dialog.tip,
        dialog.lines,
        pay,
        { t, online: isOnline, ...rules.dialog },
      );
    } catch (error) {
      showAlert("error", FINALIZE_FAILED, cutAtDash(failureMessage(error)));
    } finally {
      open.current = false;
      cart.dispatch({ type: "actionEnded" });
    }
  }, [
    cart,
    alerts,
    printing,
    isOnline,
    rules,
    t,
    toast,
    showAlert,
    showPrinterErrorAlert,
    showAdvancedBillingPopup,
    openSplitPaymentModal,
    cancelOriginalOrderIfModified,
  ]);

  return { handleFinaliseBill, openSplitPaymentModal };
}
