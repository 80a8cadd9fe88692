// How the order screen carries out what an action's use case answered: its
// events first, then what the cashier is told, then, for a finished sale, the
// clear (and the order a modified copy replaces lets go, in the background),
// and last the diner's phone kept under the order.
import type { ActionOutcome } from "../../domain/orders/kitchenUseCases";
import { rememberOrderCustomer } from "../../domain/orders/kitchenOrder";
import type { ToastApi } from "../useToast";
import { createLogger } from "../../utils/logger";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";

const log = createLogger("Orders");

/** Cancels the order a modified cart replaces; left out while no order is being modified. */
export type CancelSourceOrder = () => Promise<void>;

/** Clears the screen, then lets the order a modified cart replaces go, in the background. */
function clearThenCancelSource(
  cart: Pick<OrderCart, "clearOrderAndCustomer">,
  cancelOriginalOrderIfModified?: CancelSourceOrder,
): void {
  cart.clearOrderAndCustomer();
  cancelOriginalOrderIfModified?.().catch((error: unknown) =>
    log.error("the replaced order was not cancelled", String(error)),
  );
}

export interface OutcomeTargets {
  cart: Pick<OrderCart, "dispatch" | "clearOrderAndCustomer">;
  alerts: Pick<OrderAlerts, "showAlert">;
  showPrinterErrorAlert: () => void;
  toast: ToastApi;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
}

export function applyOutcome(outcome: ActionOutcome, targets: OutcomeTargets): void {
  const { cart, alerts, toast } = targets;
  for (const event of outcome.events) cart.dispatch(event);
  const { told } = outcome;
  if (told?.by === "printerAlert") targets.showPrinterErrorAlert();
  else if (told?.by === "alert") alerts.showAlert(told.type, told.title, told.message);
  else if (told?.by === "toast") toast[told.type](told.title, told.message);
  if (!outcome.done) return;
  if (outcome.sourceStays) cart.clearOrderAndCustomer();
  else clearThenCancelSource(cart, targets.cancelOriginalOrderIfModified);
  // After the clear, which forgets the entry of the order it held.
  if (outcome.dinerUnder) {
    rememberOrderCustomer(outcome.dinerUnder.orderId, outcome.dinerUnder.phone);
  }
}
