// The cloud order behind an order the screen resumed. An order taken offline
// is loaded under its temp id; back online, an action on it works on the
// cloud order the replay made of it, exactly as on a resumed cloud order
// with that id. Once the action has written the order's newest state there,
// the local copy goes, so that its older lines never reach the cloud later.
import { isOfflineId } from "../../domain/orders/kitchenOrder";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { createLogger } from "../../utils/logger";

const log = createLogger("Orders");

export const NOT_SYNCED_TEXT =
  "This order is still waiting to sync. Sync it from Recent Orders, then try again.";

/** An action on an order taken offline that the cloud does not hold yet. */
export class NotSyncedError extends Error {
  constructor() {
    super(NOT_SYNCED_TEXT);
    this.name = "NotSyncedError";
  }
}

/**
 * The cloud id of the resumed order `orderId`. An order taken offline has one
 * once the replay has sent it (the replay is run or waited for here); until
 * then the action fails with a clear text instead of reaching a wrong order.
 */
export async function resumedCloudId(orderId: string): Promise<number> {
  if (!isOfflineId(orderId)) return Number(orderId);
  const id = await offlineOrderService.cloudIdOfOfflineOrder(orderId, orderApiService);
  if (id === null) throw new NotSyncedError();
  return id;
}

/**
 * Drops the local copy of the offline order `orderId` after an online action
 * wrote the order's newest state to its cloud order; a cloud id has none. The
 * action stands by then, so a store that refuses is only logged: failing the
 * action would invite a second try that bills or writes the order again.
 */
export async function dropOfflineCopy(orderId: string): Promise<void> {
  if (!isOfflineId(orderId)) return;
  try {
    await offlineOrderService.deleteOfflineOrder(orderId);
  } catch (error) {
    log.error(`local copy of offline order ${orderId} not dropped`, String(error));
  }
}
