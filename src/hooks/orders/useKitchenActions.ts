// The KOT and the park of the order screen: each starts its use case on the
// order as it stands, marked busy while it runs, and carries out what the use
// case answered. What the actions do is in domain/orders/kitchenUseCases.
import { useCallback, useRef } from "react";
import {
  kitchenRefusal,
  parkOrder,
  sendKot,
  type ActionOutcome,
  type KitchenAsk,
  type KitchenRules,
  type KitchenServices,
  type OrderCloud,
} from "../../domain/orders/kitchenUseCases";
import type { KitchenAction } from "../../domain/orders/kitchenOrder";
import type { OrderState } from "../../domain/orders/orderReducer";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt } from "../../services/printDispatch";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import { applyOutcome, type CancelSourceOrder } from "./actionOutcome";
import { resumedOrders } from "./resumedOrder";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

/** The cloud's order calls, each temp-id duplicate retried as its action's row says. */
export const cloudOrders: OrderCloud = {
  createOrder: (action, heldTempId, body, drawn) =>
    withDuplicateRetry(
      DUPLICATE_RETRY[action],
      heldTempId,
      (tempId) => orderApiService.postOrder(body(tempId)),
      drawn,
    ),
  postOrder: (body) => orderApiService.postOrder(body),
  // The order type goes only when given: the update then leaves it as it is.
  updateOrder: (...update) => orderApiService.updateOrderWithItems(...update),
};

/** The services the KOT and the park run on. */
export const kitchenServices: KitchenServices = {
  cloud: cloudOrders,
  resumed: resumedOrders,
  saveOfflineOrder: (record) => offlineOrderService.saveOfflineOrder(record),
  drawTempId: () => generateTempId(),
  kotPrinting: () => {
    // One read of the profile for the copy count and every copy's print.
    const heldProfile = offlineCustomerService.heldProfileReader();
    return {
      preferences: () =>
        heldProfile().then(
          (profile) => profile?.preferences,
          () => null,
        ),
      print: (job) => printOrderReceipt(job, undefined, heldProfile),
    };
  },
};

/** The order as an action starts on it: the latest lines and token number. */
export const orderNow = (cart: OrderCart): OrderState => ({
  ...cart,
  activeOrder: cart.linesNow(),
  sequenceNo: cart.sequenceNoRef.current,
});

export interface KitchenActionInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  isOnline: boolean;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
  /** The screen's KOT and park rules. */
  rules: KitchenRules;
}

type KitchenUseCase = (
  services: KitchenServices,
  rules: KitchenRules,
  ask: KitchenAsk,
) => Promise<ActionOutcome>;

export function useKitchenActions({
  cart,
  alerts,
  printing,
  isOnline,
  cancelOriginalOrderIfModified,
  rules,
}: KitchenActionInputs) {
  const toast = useToast();
  const running = useRef(false);
  const { checkPrinterConnection, showPrinterErrorAlert } = printing;

  /** Runs an action with its busy mark; a second press while one runs is ignored. */
  const run = useCallback(
    async (action: KitchenAction, kitchenUseCase: KitchenUseCase) => {
      if (running.current) return;
      const order = orderNow(cart);
      const targets = { cart, alerts, showPrinterErrorAlert, toast, cancelOriginalOrderIfModified };
      const refused = kitchenRefusal(action, order, checkPrinterConnection);
      if (refused) {
        applyOutcome(refused, targets);
        return;
      }
      running.current = true;
      cart.dispatch({ type: "actionStarted", action });
      try {
        applyOutcome(await kitchenUseCase(kitchenServices, rules, { order, isOnline }), targets);
      } finally {
        cart.dispatch({ type: "actionEnded" });
        running.current = false;
      }
    },
    [
      cart,
      alerts,
      isOnline,
      rules,
      toast,
      checkPrinterConnection,
      showPrinterErrorAlert,
      cancelOriginalOrderIfModified,
    ],
  );

  const handlePrintKOT = useCallback(() => run("kot", sendKot), [run]);
  const handleParkOrder = useCallback(() => run("park", parkOrder), [run]);

  return { handlePrintKOT, handleParkOrder };
}
