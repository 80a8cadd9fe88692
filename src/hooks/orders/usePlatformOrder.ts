// A delivery-platform order the frame hands to the order screen: shown in
// the cart with its details, then accepted, marked ready or rejected through
// the companion service, or closed. Each action needs the handed-over order
// and its details, marks the platform actions busy while it runs, and on a
// failure leaves the order shown so that it can be tried again.
import { useCallback, useEffect } from "react";
import {
  DEFAULT_ESTIMATED_TIME,
  detailsFromCart,
  platformLines,
  platformOrderType,
} from "../../domain/orders/platformOrder";
import {
  onlineOrderActionsService,
  parseEstimatedTime,
} from "../../services/onlineOrderActionsService";
import { onlineOrderDetailsService } from "../../services/onlineOrderDetailsService";
import type { OnlineOrder } from "../../types/onlineOrders";
import { createLogger } from "../../utils/logger";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import { readMenu } from "./useOrderLoading";
import type { OrderView } from "./orderScreenTypes";
import { useToast } from "../useToast";
import { errorText } from "../../utils/errorText";

const log = createLogger("Orders");

const TIME_PROMPT = "Enter new time (e.g. 45 Mnts)";

export interface PlatformOrderInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  activeOnlineOrder: OnlineOrder | null;
  onClearActiveOnlineOrder: () => void;
  setActiveView: (view: OrderView) => void;
}

/** The failure's own text, else the action's fixed one. */
const failureText = (error: unknown, fallback: string) => {
  const text = errorText(error, error ? String(error) : "");
  return text || fallback;
};

export function usePlatformOrder({
  cart,
  alerts,
  activeOnlineOrder: order,
  onClearActiveOnlineOrder,
  setActiveView,
}: PlatformOrderInputs) {
  const toast = useToast();
  const { showAlert, showConfirm } = alerts;
  const { dispatch } = cart;

  useEffect(() => {
    if (!order) {
      dispatch({ type: "platformDetailsRead", details: null });
      return;
    }
    let current = true;
    dispatch({
      type: "platformOrderShown",
      estimatedTime: order.timeRemaining || DEFAULT_ESTIMATED_TIME,
    });
    setActiveView("create");
    (async () => {
      try {
        const details =
          detailsFromCart(order) ??
          (await onlineOrderDetailsService.fetchOrderDetails(order.platform, order.id));
        const menu = await readMenu();
        if (!current) return;
        dispatch({
          type: "platformOrderRead",
          details,
          lines: platformLines(details, menu),
          orderType: platformOrderType(details),
        });
      } catch (error) {
        log.error("platform order not shown", String(error));
        if (current) {
          toast.error(
            "Failed to Load Order",
            "Could not fetch online order details. Please try again.",
          );
        }
      } finally {
        if (current) dispatch({ type: "platformBusy", busy: false });
      }
    })();
    return () => {
      current = false;
    };
  }, [order, dispatch, setActiveView, toast]);

  /** Runs a platform action on the shown order; without order or details nothing happens. */
  const run = useCallback(
    async (action: (shown: OnlineOrder) => Promise<void>) => {
      if (!order || !cart.onlineOrderDetails) return;
      dispatch({ type: "platformBusy", busy: true });
      try {
        await action(order);
      } finally {
        dispatch({ type: "platformBusy", busy: false });
      }
    },
    [order, cart.onlineOrderDetails, dispatch],
  );

  /** The order is done with here: the screen clears and the frame lets it go. */
  const finish = useCallback(() => {
    cart.clearOrderAndCustomer();
    onClearActiveOnlineOrder();
  }, [cart, onClearActiveOnlineOrder]);

  const handleAcceptOnlineOrder = useCallback(
    () =>
      run(async ({ platform, id }) => {
        try {
          await onlineOrderActionsService.acceptOrder(
            platform,
            id,
            parseEstimatedTime(cart.estimatedTime),
          );
          showAlert(
            "success",
            "Order Accepted",
            `${platform.toUpperCase()} order #${id} has been accepted!\n\nEstimated time: ${cart.estimatedTime}`,
          );
          finish();
        } catch (error) {
          showAlert("error", "Accept Failed", failureText(error, "Failed to accept the order"));
        }
      }),
    [run, cart.estimatedTime, showAlert, finish],
  );

  const handleMarkReadyOnlineOrder = useCallback(
    () =>
      run(async ({ platform, id }) => {
        try {
          await onlineOrderActionsService.markOrderReady(platform, id);
          showAlert(
            "success",
            "Order Ready",
            `${platform.toUpperCase()} order #${id} is ready for pickup/delivery!`,
          );
          finish();
        } catch (error) {
          showAlert("error", "Update Failed", failureText(error, "Failed to mark order as ready"));
        }
      }),
    [run, showAlert, finish],
  );

  const handleRejectOnlineOrder = useCallback(() => {
    if (!order || !cart.onlineOrderDetails) return;
    const name = `${order.platform.toUpperCase()} order #${order.id}`;
    showConfirm("Reject Order", `Are you sure you want to reject ${name}?`, () => {
      void run(async ({ platform, id }) => {
        try {
          // The service names the restaurant by the profile's own platform id.
          await onlineOrderActionsService.rejectOrder(platform, id);
          finish();
          toast.info("Order Rejected", `${name} has been rejected.`);
        } catch (error) {
          showAlert("error", "Reject Failed", failureText(error, "Failed to reject the order"));
        }
      });
    });
  }, [order, cart.onlineOrderDetails, run, showConfirm, showAlert, finish, toast]);

  /** The estimated time's edit control: a non-empty answer replaces the text. */
  const editEstimatedTime = useCallback(() => {
    const answer = window.prompt(TIME_PROMPT, cart.estimatedTime);
    if (answer) dispatch({ type: "estimatedTimeSet", estimatedTime: answer });
  }, [cart.estimatedTime, dispatch]);

  /** ✕: the frame lets the order go and the cart empties. */
  const closeOnlineOrder = useCallback(() => {
    onClearActiveOnlineOrder();
    dispatch({ type: "platformOrderClosed" });
  }, [onClearActiveOnlineOrder, dispatch]);

  return {
    handleAcceptOnlineOrder,
    handleMarkReadyOnlineOrder,
    handleRejectOnlineOrder,
    editEstimatedTime,
    closeOnlineOrder,
  };
}
