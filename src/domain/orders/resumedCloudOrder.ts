// The cloud order behind an order the screen resumed. An order taken offline
// is loaded under its temp id; back online, an action on it works on the
// cloud order the replay made of it, exactly as on a resumed cloud order
// with that id. Once the action has written the order's newest state there,
// the local copy goes, so that its older lines never reach the cloud later.
import { createLogger } from "../../utils/logger";
import { isOfflineId } from "./kitchenOrder";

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

/** The local orders store, as far as a resumed order's action asks it. */
export interface ReplayedOrders {
  /** The cloud id the replay gave the offline order (the replay is run or waited for); null: none yet. */
  cloudIdOfOfflineOrder(tempId: string): Promise<number | null>;
  deleteOfflineOrder(tempId: string): Promise<void>;
}

/**
 * The cloud id of the resumed order `orderId`. An order taken offline has one
 * once the replay has sent it; until then the action fails with a clear text
 * instead of reaching a wrong order.
 */
export async function resumedCloudIdIn(store: ReplayedOrders, orderId: string): Promise<number> {
  if (!isOfflineId(orderId)) return Number(orderId);
  const id = await store.cloudIdOfOfflineOrder(orderId);
  if (id === null) throw new NotSyncedError();
  return id;
}

/**
 * Drops the local copy of the offline order `orderId` after an online action
 * wrote the order's newest state to its cloud order; a cloud id has none. The
 * action stands by then, so a store that refuses is only logged: failing the
 * action would invite a second try that bills or writes the order again.
 */
export async function dropOfflineCopyIn(store: ReplayedOrders, orderId: string): Promise<void> {
  if (!isOfflineId(orderId)) return;
  try {
    await store.deleteOfflineOrder(orderId);
  } catch (error) {
    log.error(`local copy of offline order ${orderId} not dropped`, String(error));
  }
}

/** A resumed order's two steps, bound to one store. */
export interface ResumedOrders {
  cloudIdOf(orderId: string): Promise<number>;
  dropOfflineCopy(orderId: string): Promise<void>;
}

export const resumedOrdersOf = (store: ReplayedOrders): ResumedOrders => ({
  cloudIdOf: (orderId) => resumedCloudIdIn(store, orderId),
  dropOfflineCopy: (orderId) => dropOfflineCopyIn(store, orderId),
});
