// Orders kept on the device: orders taken, changed, settled or cancelled
// while the cloud was out of reach, pay-after-bill check-in orders, and a
// cached copy of the cloud's recent orders for offline viewing. Each offline
// entry is its own pending work; `syncOfflineOrders` replays them.
//
// No order reaches the cloud twice where the data can tell: every replayed
// creation carries a `temp_client_id` (the entry's own, else its temp id),
// which the cloud refuses to take twice. A refusal of that kind means an
// earlier attempt got through with its answer lost; the order is then found
// in the cloud's history by that id and adopted. An order that reached the
// cloud but whose bill failed keeps its cloud id in the entry, so the next
// replay only bills it.
//
// The service keeps no replay flag: its one caller, the recent-orders view,
// never starts a replay while one runs. Outside the desktop host there is no
// store: saves and deletes do nothing and reads answer nothing.
import { isDesktopHost } from "../lib/native/bridge";
import { invoke, type Commands } from "../lib/native/commands";
import type { CachedOrderRow, OfflineOrderRecord } from "../types/offlineStores";
import type { OrderApiRequest, OrderApiResponse, OrderStatus } from "../types/order";
import { createLogger } from "../utils/logger";
import { localDateText } from "../utils/periodRange";
import { billingService, type BillingFinalizeRequest } from "./billingService";
import { getOrdersHistory, type OrderApiService } from "./orderApiService";

const log = createLogger("OfflineOrderService");

export type OfflineEntryStatus =
  "pending_create" | "pending_update" | "offline_completed" | "check_in" | "modified" | "cancelled";

/** The order request of an entry, with what the replay reads besides it. */
export type OfflineOrderData = Partial<Omit<OrderApiRequest, "status">> & {
  /** The cloud id of an order that already reached the cloud. */
  backend_order_id?: number | null;
  /** The order's own status text ("parked", "completed", "served", ...). */
  status?: string;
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
export type OrderApi = Pick<OrderApiService, "postOrder" | "updateOrderStatus">;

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

const failureText = (error: unknown): string =>
  error instanceof Error ? error.message : String(error);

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

/** The cloud's refusal of a `temp_client_id` it already holds. */
const isRepeatedTempId = (error: unknown) => {
  const text = failureText(error);
  return text.includes("Duplicate entry") && text.includes("temp_client_id");
};

const cloudIdOf = (entry: OfflineOrderEntry): number | undefined => {
  const id = entry.orderData.backend_order_id;
  return id === null || id === undefined ? undefined : id;
};

/** One of the store's lists; a failing store reads as an empty list, logged. */
async function storeList<K extends "get_offline_orders" | "get_cached_online_orders">(
  command: K,
  what: string,
): Promise<ReturnType<Commands[K]>> {
  try {
    return await invoke(command, {});
  } catch (error) {
    log.warn(`${what} unreadable: ${failureText(error)}`);
    return [] as ReturnType<Commands[K]>;
  }
}

class OfflineOrderService {
  async saveOfflineOrder(entry: OfflineOrderEntry): Promise<void> {
    if (!isDesktopHost()) return;
    await invoke("save_offline_order", { order: entryToRecord(entry) });
  }

  /**
   * The entries, newest first; empty when the store fails. A row whose order
   * data cannot be read is left out (and logged) so it cannot hide the rest.
   */
  async getOfflineOrders(): Promise<OfflineOrderEntry[]> {
    if (!isDesktopHost()) return [];
    const records = await storeList("get_offline_orders", "offline orders");
    const entries: OfflineOrderEntry[] = [];
    for (const record of records) {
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
      log.warn(`cloud orders not cached: ${failureText(error)}`);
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
   * `errors`. Retry counts are not changed.
   */
  async syncOfflineOrders(orderApi: OrderApi): Promise<OfflineSyncResult> {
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
        const cloudId = cloudIdOf(entry);
        if (cloudId !== undefined) {
          await billingService.voidBillingByOrderId(cloudId, "Order Modified Offline");
          await orderApi.updateOrderStatus(cloudId, "admin_modified");
        }
        await this.deleteOfflineOrder(entry.tempId);
        return null;
      }
      const cloudId = cloudIdOf(entry) ?? (await this.createInCloud(entry, orderApi));
      if (needsBilling(entry)) {
        try {
          await billingService.finalizeBilling(entryBill(entry, cloudId));
        } catch (error) {
          await this.keepCloudId(entry, cloudId);
          return `Order synced but billing failed: ${failureText(error)}`;
        }
      }
      await this.deleteOfflineOrder(entry.tempId);
      return null;
    } catch (error) {
      return failureText(error);
    }
  }

  /**
   * Creates the entry's order and answers its cloud id. A parked order stays
   * parked; any other is created in progress, a bill completing it later.
   */
  private async createInCloud(entry: OfflineOrderEntry, orderApi: OrderApi): Promise<number> {
    const tempClientId = entry.orderData.temp_client_id || entry.tempId;
    const status: OrderStatus = entry.orderData.status === "parked" ? "parked" : "in_progress";
    const body = { ...entry.orderData, temp_client_id: tempClientId, status } as OrderApiRequest;
    let created: OrderApiResponse;
    try {
      created = await orderApi.postOrder(body);
    } catch (error) {
      if (!isRepeatedTempId(error)) throw error;
      const adopted = await this.findCreated(entry, tempClientId);
      if (adopted === undefined) throw error;
      log.info(`offline order ${entry.tempId} was already in the cloud: adopted`);
      await this.keepCloudId(entry, adopted);
      return adopted;
    }
    if (!created?.id) throw new Error("API returned invalid response");
    return created.id;
  }

  /** The cloud order with this `temp_client_id`, made between the entry's day and today. */
  private async findCreated(
    entry: OfflineOrderEntry,
    tempClientId: string,
  ): Promise<number | undefined> {
    const today = localDateText(new Date());
    const from = localDateText(new Date(entry.timestamp));
    const orders = await getOrdersHistory("custom", today, from, today);
    return orders.find((o) => o.temp_client_id === tempClientId)?.id;
  }

  /** Stores the cloud id in the entry, so later replays never create the order again. */
  private async keepCloudId(entry: OfflineOrderEntry, cloudId: number): Promise<void> {
    if (cloudIdOf(entry) === cloudId) return;
    try {
      await this.saveOfflineOrder({
        ...entry,
        orderData: { ...entry.orderData, backend_order_id: cloudId },
      });
    } catch (error) {
      // The next replay's creation is refused as a repeat and adopts the order.
      log.warn(`cloud id of offline order ${entry.tempId} not stored: ${failureText(error)}`);
    }
  }
}

export const offlineOrderService = new OfflineOrderService();
