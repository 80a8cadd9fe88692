// The Cash, Card and UPI presses of an order screen and the keys C, I and
// U: the one "pay with a method" flow (domain/orders/payWithMethod) under
// the screen's payment rules. The hook reads the typed quantities, starts
// the flow and carries out its outcome (applyOutcome); one press runs at a
// time.
import { useCallback, useMemo, useRef } from "react";
import {
  paymentSnapshot,
  paysResumed,
  payWithMethod,
  refusePayment,
  type PaymentRules,
} from "../../domain/orders/payWithMethod";
import type { PaymentMethod } from "../../types/order";
import { applyOutcome, type CancelSourceOrder } from "./actionOutcome";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import type { PrintChoiceActions } from "./usePrintChoice";
import { saleServices } from "./saleServices";
import { useToast } from "../useToast";

/**
 * The text of every quantity box of the cart, by the line id it carries
 * (`data-cart-line-id`) or, addressed by menu item, the menu item id
 * (`data-qty-input`).
 */
function readQuantityBoxes(
  addressBy: PaymentRules["addressBy"],
  root: ParentNode = document,
): Map<string, string> {
  const boxes = new Map<string, string>();
  const selector = addressBy === "menu" ? "input[data-qty-input]" : "input[data-cart-line-id]";
  root.querySelectorAll<HTMLInputElement>(selector).forEach((box) => {
    const key = addressBy === "menu" ? box.dataset.qtyInput : box.dataset.cartLineId;
    if (key) boxes.set(key, box.value);
  });
  return boxes;
}

export interface PayWithMethodInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  isOnline: boolean;
  rules: PaymentRules;
  /** The screen's name in the log. */
  logName: string;
  /** Asks the recent view to read its list again. */
  refreshOrders: () => void;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
}

export function usePayWithMethod({
  cart,
  alerts,
  printing,
  isOnline,
  rules,
  logName,
  refreshOrders,
  cancelOriginalOrderIfModified,
}: PayWithMethodInputs) {
  const toast = useToast();
  const running = useRef(false);

  const { showPrinterErrorAlert } = printing;
  const targets = useMemo(
    () => ({ cart, alerts, showPrinterErrorAlert, toast, cancelOriginalOrderIfModified }),
    [cart, alerts, showPrinterErrorAlert, toast, cancelOriginalOrderIfModified],
  );

  /** `resumed`: the road asked for; by default a resumed order the screen holds takes its own. */
  const pay = useCallback(
    async (method: PaymentMethod, resumedAsked?: boolean) => {
      if (running.current) return;
      const found = cart.stateNow();
      // Only the "resumed" rule pays a resumed order as itself.
      const resumed =
        rules.loadedOrder === "resumed" && (resumedAsked ?? paysResumed(rules, found));
      const snapshot = paymentSnapshot(
        rules,
        found.activeOrder,
        readQuantityBoxes(rules.addressBy),
      );
      const refusal = refusePayment(
        rules,
        found,
        snapshot,
        resumed,
        printing.checkPrinterConnection,
      );
      if (refusal) {
        applyOutcome({ events: [], told: refusal, done: false }, targets);
        return;
      }
      running.current = true;
      cart.dispatch({ type: "actionStarted", action: method });
      try {
        const outcome = await payWithMethod(saleServices(logName, printing), rules, {
          state: cart.stateNow(),
          snapshot,
          method,
          online: isOnline,
          resumed,
        });
        applyOutcome(outcome, targets);
        if (outcome.refreshRecent) refreshOrders();
      } finally {
        cart.dispatch({ type: "actionEnded" });
        running.current = false;
      }
    },
    [cart, rules, logName, printing, isOnline, targets, refreshOrders],
  );

  /** The Cash, Card and UPI presses: a resumed order takes its own road. */
  const payWith = useCallback((method: PaymentMethod) => pay(method), [pay]);
  const handleQuickPayment = useCallback((method: PaymentMethod) => pay(method, false), [pay]);
  const handleQuickPaymentForResumedOrder = useCallback(
    (method: PaymentMethod) => pay(method, true),
    [pay],
  );

  return { payWith, handleQuickPayment, handleQuickPaymentForResumedOrder };
}
