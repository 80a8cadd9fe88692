// "Cancel Order" as a use case. An order the screen never sent as this
// order (a new cart, or a modified copy not stored yet) is dropped at once:
// nothing to undo anywhere, and the order a copy would replace stays as it
// is. A resumed order is cancelled once the cashier confirms: an offline
// order still waiting on this till is marked cancelled in the local store
// (and, online, replayed at once, which cancels it in the cloud if it got
// there); a cloud order is set to "admin_modified" (its bill, if any, stays);
// offline a cloud order cannot be cancelled. A failure leaves the screen as
// it was.
import { errorText } from "../../utils/errorText";
import { cutAtDash } from "./actionFailure";
import { isOfflineId } from "./kitchenOrder";
import type { ActionOutcome } from "./kitchenUseCases";
import type { OrderState } from "./orderReducer";
import type { ResumedOrders } from "./resumedCloudOrder";

export const CANCEL_CONFIRM_TITLE = "Cancel Order";
export const CANCEL_CONFIRM_TEXT =
  "Are you sure you want to cancel this order? The status will be changed to Admin Modified.";
export const OFFLINE_CANCEL_TEXT =
  "Cannot cancel an online order while offline. Please try again when online.";

export interface CancelServices {
  resumed: Pick<ResumedOrders, "cloudIdOf">;
  /** The local store's order under the temp id, or null. */
  offlineOrder(tempId: string): Promise<unknown>;
  /** Marks the local order cancelled; its replay voids it in the cloud. */
  cancelOfflineOrder(tempId: string): Promise<void>;
  /** Replays the local store's pending orders. */
  syncOfflineOrders(): Promise<unknown>;
  /** Sets the cloud order's status. */
  setCloudStatus(orderId: number, status: "admin_modified"): Promise<unknown>;
}

/**
 * What a press of Cancel Order does to the order on screen: drop it at once
 * (the outcome), or ask first and then cancel the resumed order `orderId`.
 */
export function cancelRequest(
  order: Pick<OrderState, "orderId" | "loadedOrderStatus">,
): { confirm: string } | { outcome: ActionOutcome } {
  if (order.orderId === null || order.loadedOrderStatus === null) {
    // Never sent as this order: the screen clears, nothing is cancelled.
    return { outcome: { events: [], told: null, done: true, sourceStays: true } };
  }
  return { confirm: order.orderId };
}

/** Cancels the resumed order `orderId`, as confirmed. */
export async function cancelResumedOrder(
  services: CancelServices,
  { orderId, isOnline }: { orderId: string; isOnline: boolean },
): Promise<ActionOutcome> {
  try {
    const waiting = isOfflineId(orderId) && (await services.offlineOrder(orderId)) !== null;
    if (waiting) {
      // Still on this till: the replay cancels it in the cloud if it got there.
      await services.cancelOfflineOrder(orderId);
      if (isOnline) await services.syncOfflineOrders();
    } else if (!isOnline) {
      return {
        events: [],
        told: { by: "alert", type: "warning", title: "Offline Mode", message: OFFLINE_CANCEL_TEXT },
        done: false,
      };
    } else {
      await services.setCloudStatus(await services.resumed.cloudIdOf(orderId), "admin_modified");
    }
    return {
      events: [],
      told: {
        by: "alert",
        type: "success",
        title: "Order Cancelled",
        message: `Order #${orderId} cancelled and status updated to Admin Modified.`,
      },
      done: true,
      sourceStays: true,
    };
  } catch (error) {
    const message = cutAtDash(errorText(error, String(error)));
    return {
      events: [],
      told: { by: "alert", type: "error", title: "Cancel Failed", message },
      done: false,
    };
  }
}
