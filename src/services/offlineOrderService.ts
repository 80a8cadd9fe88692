// Orders kept on the device: orders taken, changed, settled or cancelled
// while the cloud was out of reach, pay-after-bill check-in orders, and a
// cached copy of the cloud's recent orders for offline viewing. Each offline
// entry is its own pending work; `syncOfflineOrders` replays them.
//
// One sale reaches the cloud as one order, with all its lines and at most one
// bill, whatever answer is lost and wherever the program is stopped:
// - every replayed creation carries a `temp_client_id` (the entry's own, else
//   its temp id), which the cloud refuses to take twice. A refusal of that
//   kind means an earlier attempt got through with its answer lost; the order
//   is then found in the cloud's history by that id and adopted;
// - the cloud id goes into the entry as soon as the order is created or
//   adopted, so no later replay creates it again, and a new version of the
//   entry that a screen stores keeps it;
// - an entry of an order the cloud already holds (resumed, adopted) sends
//   its lines to that order before anything else;
// - a bill is finalised only when the cloud holds none for the order.
// One replay runs at a time in the whole page: a second caller joins it.
//
// Outside the desktop host there is no store: saves and deletes do nothing
// and reads answer nothing.
import { isDesktopHost } from "../lib/native/bridge";
import { invoke, type Commands } from "../lib/native/commands";
import type { CachedOrderRow, OfflineOrderRecord } from "../types/offlineStores";
import type {
  OrderApiRequest,
  OrderApiResponse,
  OrderFullItem,
  OrderItemModel,
  OrderStatus,
} from "../types/order";
import { createLogger } from "../utils/logger";
import { nextTask, ROWS_PER_TASK } from "../utils/nextTask";
import { billingService, type BillingFinalizeRequest } from "./billingService";
import { findOrderByTempClientId, type OrderApiService } from "./orderApiService";
import { namesTempIdDuplicate } from "./tempOrderIdService";
import { errorText } from "../utils/errorText";

const log = createLogger("OfflineOrderService");

export type OfflineEntryStatus =
  "pending_create" | "pending_update" | "offline_completed" | "check_in" | "modified" | "cancelled";

/** The order request of an entry, with what the replay reads besides it. */
export type OfflineOrderData = Partial<Omit<OrderApiRequest, "status">> & {
  /** The cloud id of an order that already reached the cloud. */
  backend_order_id?: number | null;
  /** The order's own status text ("parked", "completed", "served", ...). */
  status?: string;
  /** Set by the replay before it first sends the creation: the order may be in the cloud. */
  replay_create_sent?: boolean;
  /** Set by the replay once the cloud order holds the entry's lines as they stand. */
  replay_lines_sent?: boolean;
  [key: string]: unknown;
};

/** An offline order as the screens pass and receive it. */
export interface OfflineOrderEntry {
  tempId: string;
  orderData: OfflineOrderData;
  status: OfflineEntryStatus | string;
  /** Milliseconds since 1970, set by the screen. */
  timestamp: number;
  /** The store requires it: 0 for a new entry. */
  retryCount: number;
  displayId?: string;
  totalAmount?: number;
  itemCount?: number;
  tableNo?: string;
  orderType?: string;
  createdAt?: string;
  billSubtotal?: number;
  billCgst?: number;
  billSgst?: number;
  billServiceCharge?: number;
  billDiscount?: number;
  billTip?: number;
  billRoundOff?: number;
  billPaymentMode?: string | null;
  isFinalized?: boolean;
  isCheckIn?: boolean;
  kotPrinted?: boolean;
}

export interface OfflineSyncResult {
  synced: number;
  failed: number;
  errors: { id: string; error: string }[];
}

/** The order operations the replay needs; the caller passes the order API service. */
export type OrderApi = Pick<
  OrderApiService,
  "postOrder" | "updateOrderStatus" | "updateOrderWithItems"
>;

/** A cloud order as it is cached: any record, read by a few keys. */
export type CloudOrder = Record<string, unknown>;

// Entry field ↔ record field, for the fields copied as they are.
const COPIED = [
  ["status", "status"],
  ["timestamp", "timestamp"],
  ["retryCount", "retry_count"],
  ["displayId", "display_id"],
  ["totalAmount", "total_amount"],
  ["itemCount", "item_count"],
  ["tableNo", "table_no"],
  ["orderType", "order_type"],
  ["createdAt", "created_at"],
  ["billSubtotal", "bill_subtotal"],
  ["billCgst", "bill_cgst"],
  ["billSgst", "bill_sgst"],
  ["billServiceCharge", "bill_service_charge"],
  ["billDiscount", "bill_discount"],
  ["billTip", "bill_tip"],
  ["billRoundOff", "bill_round_off"],
  ["billPaymentMode", "bill_payment_mode"],
  ["isFinalized", "is_finalized"],
  ["isCheckIn", "is_check_in"],
  ["kotPrinted", "kot_printed"],
] as const satisfies readonly (readonly [keyof OfflineOrderEntry, keyof OfflineOrderRecord])[];

/** The store record of an entry; a "check_in" status always marks it a check-in order. */
export function entryToRecord(entry: OfflineOrderEntry): OfflineOrderRecord {
  const record: Record<string, unknown> = {
    temp_id: entry.tempId,
    order_data: JSON.stringify(entry.orderData),
  };
  for (const [from, to] of COPIED) {
    if (entry[from] !== undefined) record[to] = entry[from];
  }
  if (entry.status === "check_in") record.is_check_in = true;
  return record as unknown as OfflineOrderRecord;
}

/** The entry of a store record; throws when `order_data` is not JSON. */
function recordToEntry(record: OfflineOrderRecord): OfflineOrderEntry {
  const entry: Record<string, unknown> = {
    tempId: record.temp_id,
    orderData: JSON.parse(record.order_data) as OfflineOrderData,
  };
  for (const [to, from] of COPIED) {
    const value = record[from];
    if (value !== null && value !== undefined) entry[to] = value;
  }
  return entry as unknown as OfflineOrderEntry;
}

const firstPresent = (order: CloudOrder, keys: readonly string[]): unknown =>
  keys.map((k) => order[k]).find((v) => v !== null && v !== undefined);

/** A cloud order as a cache row; an unreadable time throws. */
function cacheRow(order: CloudOrder): CachedOrderRow {
  const id = firstPresent(order, ["id", "orderId"]);
  const status = order.status;
  const time = firstPresent(order, ["createdAt", "created_at", "updatedAt", "updated_at"]);
  const date = time === undefined ? new Date() : new Date(time as string | number);
  if (Number.isNaN(date.getTime())) throw new Error(`Invalid order time: ${String(time)}`);
  return {
    id: id === undefined ? "" : String(id),
    data: JSON.stringify(order),
    status: status === null || status === undefined ? "unknown" : String(status),
    created_at: date.toISOString(),
  };
}

/** The amounts of an entry's bill as computed offline, and how it was paid. */
export type EntryBillFields = Pick<
  OfflineOrderEntry,
  | "totalAmount"
  | "billSubtotal"
  | "billCgst"
  | "billSgst"
  | "billServiceCharge"
  | "billDiscount"
  | "billTip"
  | "billRoundOff"
  | "billPaymentMode"
>;

type BillPayment = Pick<BillingFinalizeRequest, "paid_amount" | "change_given" | "payments">;

/**
 * The bill of an entry as it was computed offline on cloud order `orderId`;
 * without `paid`, paid in full in one payment of the entry's mode.
 */
export function entryBill(
  entry: EntryBillFields,
  orderId: number,
  paid?: BillPayment,
): BillingFinalizeRequest {
  const total = entry.totalAmount ?? 0;
  return {
    order_id: orderId,
    subtotal: entry.billSubtotal ?? 0,
    discount_value: entry.billDiscount ?? 0,
    discount_type: "amount",
    service_charge: entry.billServiceCharge ?? 0,
    cgst: entry.billCgst ?? 0,
    sgst: entry.billSgst ?? 0,
    igst: 0,
    total,
    tip: entry.billTip ?? 0,
    round_off_amount: entry.billRoundOff ?? 0,
    ...(paid ?? {
      paid_amount: total,
      change_given: 0,
      payments: [
        {
          payment_mode: entry.billPaymentMode || "CASH",
          amount: total,
          reference: `ORD-${orderId}`,
        },
      ],
    }),
  };
}

const isCancelled = (entry: OfflineOrderEntry) =>
  entry.status === "modified" || entry.status === "cancelled";

const needsBilling = (entry: OfflineOrderEntry) =>
  entry.isFinalized === true ||
  ["completed", "served"].includes(String(entry.orderData.status ?? "").toLowerCase());

/** The cloud status an entry's order takes: a parked one stays parked, a bill completes the rest. */
const cloudStatusOf = (entry: OfflineOrderEntry): OrderStatus =>
  entry.orderData.status === "parked" ? "parked" : "in_progress";

const answeredStatus = (error: unknown) =>
  typeof error === "object" && error !== null ? (error as { status?: unknown }).status : undefined;

/**
 * The cloud's refusal of a creation that may repeat one it holds: named so in
 * the failure's text or body, or any 400. The order is then looked up by its
 * temp id before anything is concluded.
 */
const isRepeatedTempId = (error: unknown) =>
  namesTempIdDuplicate(errorText(error, String(error)), error) || answeredStatus(error) === 400;

/** The start of the local day of `time`. */
const startOfDay = (time: number) => {
  const day = new Date(time);
  return new Date(day.getFullYear(), day.getMonth(), day.getDate());
};

/** How a creation that may repeat an earlier try ended: created now, or found made before. */
export type Creation = { created: OrderApiResponse } | { adopted: number };

/**
 * Creates the order of `body`, whose `temp_client_id` the cloud takes only
 * once. A refusal that may name that id repeated means an earlier try got
 * through with its answer lost: the order with that id, made between the day
 * of `since` (milliseconds) and now, is adopted. When none is found the
 * refusal is thrown as it came.
 */
export async function createOrAdopt(
  orderApi: Pick<OrderApi, "postOrder">,
  body: OrderApiRequest,
  since: number,
): Promise<Creation> {
  try {
    return { created: await orderApi.postOrder(body) };
  } catch (error) {
    const tempClientId = body.temp_client_id;
    if (!tempClientId || !isRepeatedTempId(error)) throw error;
    const adopted = await findOrderByTempClientId(tempClientId, startOfDay(since));
    if (adopted === undefined) throw error;
    return { adopted };
  }
}

/** The cloud holds a live bill for the order (a 404 says it holds none); a failure to tell is thrown. */
export async function cloudHoldsBill(cloudId: number): Promise<boolean> {
  try {
    await billingService.getBillingByOrderId(cloudId);
    return true;
  } catch (error) {
    if (answeredStatus(error) === 404) return false;
    throw error;
  }
}

const cloudIdOf = (entry: OfflineOrderEntry): number | undefined => {
  const id = entry.orderData.backend_order_id;
  return id === null || id === undefined ? undefined : id;
};

const tempClientIdOf = (entry: OfflineOrderEntry) => entry.orderData.temp_client_id || entry.tempId;

/** The entry's lines as a cart, from its display copy when it has one, else from its body. */
function cartOf(data: OfflineOrderData): OrderItemModel[] {
  const full = data.fullItems as OrderFullItem[] | undefined;
  if (Array.isArray(full) && full.length > 0) {
    return full.map((line, index) => ({
      cartLineId: String(index),
      menuId: String(line.menuId),
      name: line.name,
      quantity: line.quantity,
      unitPrice: line.unitPrice,
      totalPrice: line.totalPrice,
      status: "pending",
      isMrpInclusive: false,
      category: line.category,
      ...(line.selectedModifiers?.length ? { selectedModifiers: line.selectedModifiers } : {}),
    })) as OrderItemModel[];
  }
  return (data.items ?? []).map((line, index) => ({
    cartLineId: String(index),
    menuId: String(line.menu_item_id),
    name: "",
    quantity: line.quantity,
    unitPrice: 0,
    totalPrice: 0,
    status: "pending",
    isMrpInclusive: false,
    ...(line.selected_modifiers?.length
      ? {
          selectedModifiers: line.selected_modifiers.map((m) => ({
            optionId: m.modifier_option_id,
            quantity: m.quantity,
          })),
        }
      : {}),
  })) as OrderItemModel[];
}

/** The creation body of an entry: its order data without the replay's own keys. */
function creationBody(entry: OfflineOrderEntry): OrderApiRequest {
  const body: Record<string, unknown> = {
    ...entry.orderData,
    temp_client_id: tempClientIdOf(entry),
    status: cloudStatusOf(entry),
  };
  delete body.backend_order_id;
  delete body.replay_create_sent;
  delete body.replay_lines_sent;
  return body as unknown as OrderApiRequest;
}

/** What the cashier made of an entry, without what the replay keeps in it. */
function saleOf(entry: OfflineOrderEntry): string {
  const data: Record<string, unknown> = { ...entry.orderData };
  delete data.backend_order_id;
  delete data.replay_create_sent;
  delete data.replay_lines_sent;
  return JSON.stringify({ ...entry, orderData: data });
}

const CHANGED_DURING_SYNC = "Order changed during sync; its changes are sent at the next sync";

/** How far back the cloud's history is searched for an order whose entry is gone. */
const LOOKUP_DAYS = 7;
const DAY_MS = 86_400_000;

/** One of the store's lists; a failing store reads as an empty list, logged. */
async function storeList<K extends "get_offline_orders" | "get_cached_online_orders">(
  command: K,
  what: string,
): Promise<ReturnType<Commands[K]>> {
  try {
    return await invoke(command, {});
  } catch (error) {
    log.warn(`${what} unreadable: ${errorText(error, String(error))}`);
    return [] as ReturnType<Commands[K]>;
  }
}

/** The keys of an entry's order data that say what the cloud may already hold of its sale. */
const CLOUD_KEYS = ["backend_order_id", "replay_create_sent"] as const;

const absent = (value: unknown) => value === null || value === undefined;

class OfflineOrderService {
  /**
   * Stores the entry, over the one of the same temp id. The screens build a
   * record anew from the cart and know nothing of the cloud: what the stored
   * one says the cloud holds (its order's cloud id, a creation that may have
   * got through) stays with the sale, so that its new version reaches that
   * order instead of making a second one.
   */
  async saveOfflineOrder(entry: OfflineOrderEntry): Promise<void> {
    if (!isDesktopHost()) return;
    await invoke("save_offline_order", {
      order: entryToRecord(await this.keepingCloudKeys(entry)),
    });
  }

  private async keepingCloudKeys(entry: OfflineOrderEntry): Promise<OfflineOrderEntry> {
    const missing = CLOUD_KEYS.filter((key) => absent(entry.orderData[key]));
    if (missing.length === 0) return entry;
    const stored = (await this.getOfflineOrder(entry.tempId))?.orderData;
    if (stored === undefined) return entry;
    const kept = missing.filter((key) => !absent(stored[key])).map((key) => [key, stored[key]]);
    if (kept.length === 0) return entry;
    return { ...entry, orderData: { ...entry.orderData, ...Object.fromEntries(kept) } };
  }

  /**
   * The entries, newest first; empty when the store fails. A row whose order
   * data cannot be read is left out (and logged) so it cannot hide the rest.
   * Thousands of rows are read a slice at a time, the window drawing between.
   */
  async getOfflineOrders(): Promise<OfflineOrderEntry[]> {
    if (!isDesktopHost()) return [];
    const records = await storeList("get_offline_orders", "offline orders");
    const entries: OfflineOrderEntry[] = [];
    for (const [at, record] of records.entries()) {
      if (at > 0 && at % ROWS_PER_TASK === 0) await nextTask();
      try {
        entries.push(recordToEntry(record));
      } catch {
        log.warn(`offline order ${record.temp_id} skipped: its order data is not JSON`);
      }
    }
    return entries;
  }

  async getOfflineOrder(tempId: string): Promise<OfflineOrderEntry | null> {
    return (await this.getOfflineOrders()).find((e) => e.tempId === tempId) ?? null;
  }

  async deleteOfflineOrder(tempId: string): Promise<void> {
    if (!isDesktopHost()) return;
    await invoke("delete_offline_order", { tempId });
  }

  /** A pay-after-bill order, kept until it is completed; never replayed. */
  saveCheckInOrder(entry: OfflineOrderEntry): Promise<void> {
    return this.saveOfflineOrder({ ...entry, status: "check_in", isCheckIn: true });
  }

  /** The caller creates the cloud order itself. */
  completeCheckInOrder(tempId: string): Promise<void> {
    return this.deleteOfflineOrder(tempId);
  }

  /** Marks an entry cancelled; the replay voids it in the cloud when it got there. */
  async cancelOfflineOrder(tempId: string): Promise<void> {
    const entry = await this.getOfflineOrder(tempId);
    if (!entry) return;
    await this.saveOfflineOrder({
      ...entry,
      status: "modified",
      orderData: { ...entry.orderData, status: "cancelled" },
    });
  }

  /**
   * Caches the cloud's orders for offline viewing. Every row is built before
   * the store is called, so an unreadable time fails with nothing stored; a
   * failing store is only logged.
   */
  async saveCachedOnlineOrders(orders: readonly CloudOrder[]): Promise<void> {
    if (!isDesktopHost()) return;
    const rows = orders.map(cacheRow);
    try {
      await invoke("save_cached_online_orders", { orders: rows });
    } catch (error) {
      log.warn(`cloud orders not cached: ${errorText(error, String(error))}`);
    }
  }

  /** The cached cloud orders, newest first; rows that do not parse are left out. */
  async getCachedOnlineOrders(): Promise<CloudOrder[]> {
    if (!isDesktopHost()) return [];
    const rows = await storeList("get_cached_online_orders", "cached cloud orders");
    return rows.flatMap((row) => {
      try {
        return [JSON.parse(row.data) as CloudOrder];
      } catch {
        return [];
      }
    });
  }

  /**
   * Sends every entry but check-in orders to the cloud, newest first. A sent
   * entry is deleted; a failed one stays for the next replay and is listed in
   * `errors`. Retry counts are not changed. A call while a replay runs joins
   * it and answers its result.
   */
  syncOfflineOrders(orderApi: OrderApi): Promise<OfflineSyncResult> {
    if (this.running === null) {
      this.running = this.replayAll(orderApi).finally(() => {
        this.running = null;
      });
    }
    return this.running;
  }

  /**
   * The cloud id of offline order `tempId` once the replay has put it in the
   * cloud. A running replay is waited for; an entry still waiting is replayed
   * first. An entry gone is looked up among the ids this page's replays made,
   * else in the cloud's history of the last days. Null while the order is not
   * in the cloud.
   */
  async cloudIdOfOfflineOrder(tempId: string, orderApi: OrderApi): Promise<number | null> {
    if (this.running !== null) await this.running;
    let entry = await this.getOfflineOrder(tempId);
    if (entry !== null && cloudIdOf(entry) === undefined) {
      await this.syncOfflineOrders(orderApi);
      entry = await this.getOfflineOrder(tempId);
    }
    if (entry !== null) return cloudIdOf(entry) ?? null;
    const known = this.replayedIds.get(tempId);
    if (known !== undefined) return known;
    const since = startOfDay(Date.now() - LOOKUP_DAYS * DAY_MS);
    return (await findOrderByTempClientId(tempId, since)) ?? null;
  }

  private running: Promise<OfflineSyncResult> | null = null;

  /** Temp id → cloud id of the entries this page's replays sent. */
  private readonly replayedIds = new Map<string, number>();

  private async replayAll(orderApi: OrderApi): Promise<OfflineSyncResult> {
    const entries = (await this.getOfflineOrders()).filter(
      (e) => e.status !== "check_in" && e.isCheckIn !== true,
    );
    const result: OfflineSyncResult = { synced: 0, failed: 0, errors: [] };
    for (const entry of entries) {
      const failure = await this.replayEntry(entry, orderApi);
      if (failure === null) {
        result.synced += 1;
      } else {
        result.failed += 1;
        result.errors.push({ id: entry.tempId, error: failure });
        log.warn(`offline order ${entry.tempId} not synced: ${failure}`);
      }
    }
    return result;
  }

  /** null when the entry is done with, else the failure's text. */
  private async replayEntry(entry: OfflineOrderEntry, orderApi: OrderApi): Promise<string | null> {
    try {
      if (isCancelled(entry)) {
        await this.cancelInCloud(entry, orderApi);
        await this.deleteOfflineOrder(entry.tempId);
        return null;
      }
      let current = entry;
      if (cloudIdOf(current) === undefined) current = await this.createInCloud(current, orderApi);
      const cloudId = cloudIdOf(current)!;
      // A bill the cloud already holds was made by an earlier replay whose
      // answer or removal was lost: it is never made twice, and sending the
      // lines again must not reopen the order it completed.
      const billed = needsBilling(current) && (await cloudHoldsBill(cloudId));
      if (current.orderData.replay_lines_sent !== true) {
        await orderApi.updateOrderWithItems(
          cloudId,
          cartOf(current.orderData),
          billed ? "completed" : cloudStatusOf(current),
          current.orderData.order_type,
        );
        current = await this.keepProgress(current, { replay_lines_sent: true });
      }
      this.replayedIds.set(entry.tempId, cloudId);
      if (!(await this.stillAsReplayed(entry))) return CHANGED_DURING_SYNC;
      if (needsBilling(current) && !billed) {
        try {
          await billingService.finalizeBilling(entryBill(current, cloudId));
        } catch (error) {
          return `Order synced but billing failed: ${errorText(error, String(error))}`;
        }
      }
      if (!(await this.stillAsReplayed(entry))) return CHANGED_DURING_SYNC;
      await this.deleteOfflineOrder(entry.tempId);
      return null;
    } catch (error) {
      return errorText(error, String(error));
    }
  }

  /**
   * Voids the bill of a cancelled entry's cloud order (none to void is fine)
   * and marks the order "admin_modified". An entry without a cloud id whose
   * creation was sent is looked up first: its answer may have been lost.
   */
  private async cancelInCloud(entry: OfflineOrderEntry, orderApi: OrderApi): Promise<void> {
    let cloudId = cloudIdOf(entry);
    if (cloudId === undefined && entry.orderData.replay_create_sent === true) {
      cloudId = await this.findCreated(entry);
    }
    if (cloudId === undefined) return;
    try {
      await billingService.voidBillingByOrderId(cloudId, "Order Modified Offline");
    } catch (error) {
      if (answeredStatus(error) !== 404) throw error;
    }
    await orderApi.updateOrderStatus(cloudId, "admin_modified");
  }

  /**
   * Creates the entry's order, or adopts it when an earlier creation got
   * through, and answers the entry as stored with its cloud id. A parked
   * order stays parked; any other is created in progress, a bill completing
   * it later. A created order holds the entry's lines; an adopted one may not.
   */
  private async createInCloud(
    entry: OfflineOrderEntry,
    orderApi: OrderApi,
  ): Promise<OfflineOrderEntry> {
    const sent = await this.keepProgress(entry, { replay_create_sent: true });
    const creation = await createOrAdopt(orderApi, creationBody(sent), sent.timestamp);
    if ("adopted" in creation) {
      log.info(`offline order ${entry.tempId} was already in the cloud: adopted`);
      return this.keepProgress(sent, { backend_order_id: creation.adopted });
    }
    if (!creation.created?.id) throw new Error("API returned invalid response");
    return this.keepProgress(sent, {
      backend_order_id: creation.created.id,
      replay_lines_sent: true,
    });
  }

  /** The cloud order with the entry's `temp_client_id`, made between the entry's day and now. */
  private findCreated(entry: OfflineOrderEntry): Promise<number | undefined> {
    return findOrderByTempClientId(tempClientIdOf(entry), startOfDay(entry.timestamp));
  }

  /**
   * Stores the replay's progress in the entry's order data and answers the
   * entry as changed. A store that refuses is only logged: the progress is
   * found again by the next replay (a repeated creation is adopted, lines
   * sent twice merge to the same order, a bill is read before finalising).
   */
  private async keepProgress(
    entry: OfflineOrderEntry,
    progress: Partial<OfflineOrderData>,
  ): Promise<OfflineOrderEntry> {
    const changed = { ...entry, orderData: { ...entry.orderData, ...progress } };
    try {
      // The screen may have stored a newer version of the sale meanwhile: the
      // progress goes into that one, and its lines count as not sent yet.
      const stored = await this.getOfflineOrder(entry.tempId);
      if (stored !== null && saleOf(stored) !== saleOf(entry)) {
        const kept = { ...stored.orderData, ...progress };
        delete kept.replay_lines_sent;
        await this.saveOfflineOrder({ ...stored, orderData: kept });
      } else {
        await this.saveOfflineOrder(changed);
      }
    } catch (error) {
      log.warn(
        `progress of offline order ${entry.tempId} not stored: ${errorText(error, String(error))}`,
      );
    }
    return changed;
  }

  /** The stored entry is still the sale the replay sent: no newer version came in meanwhile. */
  private async stillAsReplayed(entry: OfflineOrderEntry): Promise<boolean> {
    const stored = await this.getOfflineOrder(entry.tempId);
    return stored === null || saleOf(stored) === saleOf(entry);
  }
}

export const offlineOrderService = new OfflineOrderService();
