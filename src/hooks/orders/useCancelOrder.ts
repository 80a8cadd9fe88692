// "Cancel Order" of the bill pane: starts the cancel use case on the order as
// it stands, asking first for a resumed order, and carries out its answer.
import { useCallback } from "react";
import {
  CANCEL_CONFIRM_TEXT,
  CANCEL_CONFIRM_TITLE,
  cancelRequest,
  cancelResumedOrder,
  type CancelServices,
} from "../../domain/orders/cancelOrder";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { useToast } from "../useToast";
import { applyOutcome } from "./actionOutcome";
import { resumedOrders } from "./resumedOrder";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";

/** The services a cancel runs on. */
export const cancelServices: CancelServices = {
  resumed: resumedOrders,
  offlineOrder: (tempId) => offlineOrderService.getOfflineOrder(tempId),
  cancelOfflineOrder: (tempId) => offlineOrderService.cancelOfflineOrder(tempId),
  syncOfflineOrders: () => offlineOrderService.syncOfflineOrders(orderApiService),
  setCloudStatus: (orderId, status) => orderApiService.updateOrderStatus(orderId, status),
};

export function useCancelOrder(cart: OrderCart, alerts: OrderAlerts, isOnline: boolean) {
  const toast = useToast();
  const { showConfirm } = alerts;
  return useCallback(() => {
    // The printer alert is never a cancel's to show.
    const targets = { cart, alerts, toast, showPrinterErrorAlert: () => {} };
    const request = cancelRequest(cart);
    if ("outcome" in request) {
      applyOutcome(request.outcome, targets);
      return;
    }
    const orderId = request.confirm;
    showConfirm(CANCEL_CONFIRM_TITLE, CANCEL_CONFIRM_TEXT, () => {
      void cancelResumedOrder(cancelServices, { orderId, isOnline }).then((outcome) =>
        applyOutcome(outcome, targets),
      );
    });
  }, [cart, alerts, toast, showConfirm, isOnline]);
}
