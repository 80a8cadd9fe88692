// The resumed order's steps bound to the local orders store and the cloud:
// the cloud id behind an order taken offline, and the drop of its local copy.
import {
  NOT_SYNCED_TEXT,
  resumedOrdersOf,
  type ResumedOrders,
} from "../../domain/orders/resumedCloudOrder";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";

export { NOT_SYNCED_TEXT };

/**
 * The resumed order's two steps over the local orders store, its replay
 * sending through the cloud's order service (see `resumedCloudIdIn` and
 * `dropOfflineCopyIn`).
 */
export const resumedOrders: ResumedOrders = resumedOrdersOf({
  cloudIdOfOfflineOrder: (tempId) =>
    offlineOrderService.cloudIdOfOfflineOrder(tempId, orderApiService),
  deleteOfflineOrder: (tempId) => offlineOrderService.deleteOfflineOrder(tempId),
});
