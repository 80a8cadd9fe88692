// The resumed order's steps bound to the local orders store and the cloud:
// the cloud id behind an order taken offline, and the drop of its local copy.
import {
  NOT_SYNCED_TEXT,
  NotSyncedError,
  dropOfflineCopyIn,
  resumedCloudIdIn,
  type ReplayedOrders,
} from "../../domain/orders/resumedCloudOrder";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";

export { NOT_SYNCED_TEXT, NotSyncedError };

/** The local orders store, its replay sending through the cloud's order service. */
export const replayedOrders: ReplayedOrders = {
  cloudIdOfOfflineOrder: (tempId) =>
    offlineOrderService.cloudIdOfOfflineOrder(tempId, orderApiService),
  deleteOfflineOrder: (tempId) => offlineOrderService.deleteOfflineOrder(tempId),
};

/** The cloud id of the resumed order `orderId`; see `resumedCloudIdIn`. */
export const resumedCloudId = (orderId: string): Promise<number> =>
  resumedCloudIdIn(replayedOrders, orderId);

/** Drops the local copy of an offline order once its cloud order holds it; see `dropOfflineCopyIn`. */
export const dropOfflineCopy = (orderId: string): Promise<void> =>
  dropOfflineCopyIn(replayedOrders, orderId);
