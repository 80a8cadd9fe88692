// The recent-orders list as pure functions: cloud orders, orders waiting in
// the local store and delivery-platform history orders turned into rows, the
// 72-hour cut, the marking of modified orders, the filters and the table
// list. The view (RecentOrders) owns the reads and the state.
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { OrderDetails, OrderHistoryItem } from "../../types/onlineOrders";

export type RecentOrderStatus =
  "completed" | "cancelled" | "refunded" | "parked" | "in_progress" | "check_in" | "modified";

/** One listed order. */
export interface RecentOrderItem {
  /** "ORD-<cloud id>", the local store's temp id, or "SWIGGY-"/"ZOMATO-" + platform id. */
  id: string;
  orderDate: string;
  totalAmount: number;
  itemCount: number;
  status: RecentOrderStatus;
  /** "dine-in", "takeaway", "delivery", or a cloud order's other type text. */
  orderType: string;
  tableNo?: string;
  sequence_no?: number;
  /** The time the list is sorted by. */
  createdAt: Date;
  /** The order's creation time. */
  rawCreatedAt?: Date;
  /** Waits in the local store for sync (never a Check-In order). */
  isOffline: boolean;
  tempId?: string;
  isCheckIn: boolean;
  /** A cloud order's lines, kept for the token filter. */
  _rawItems?: readonly Record<string, unknown>[];
}

/** A cloud order as the history read or the cached copy gives it, read key by key. */
export type CloudOrderRecord = Record<string, unknown>;

/** What the token-mode order screen keeps of a cloud order put on Check-In. */
export interface CheckInRecord {
  orderId: number;
  timestamp: number;
  orderType?: string;
  tableNo?: string;
  tempClientId?: string;
  sequenceNo?: number;
  [key: string]: unknown;
}

export const CHECK_IN_ORDERS_KEY = "checkInOrderIds";
const RECENT_WINDOW_MS = 72 * 60 * 60 * 1000;
/** Calendar days before today that the cloud read asks for. */
export const FETCH_DAYS_BACK = 5;

// ---- times ----

/** Local date and time with a short month name and two-digit clock fields. */
export function formatTimeAgo(time: Date): string {
  return time.toLocaleString(undefined, {
    year: "numeric",
    month: "short",
    day: "numeric",
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
  });
}

const present = (value: unknown) => value !== null && value !== undefined && value !== "";

/** `updated_at`, else `created_at`; null when unreadable. */
function changeTime(order: CloudOrderRecord): Date | null {
  const text = present(order.updated_at) ? order.updated_at : order.created_at;
  if (!present(text)) return null;
  const time = new Date(text as string);
  return Number.isNaN(time.getTime()) ? null : time;
}

/** The cloud orders changed at or after 72 hours before `now`; unreadable times are dropped. */
export function withinRecentWindow(orders: readonly CloudOrderRecord[], now: Date) {
  const from = now.getTime() - RECENT_WINDOW_MS;
  return orders.filter((order) => {
    const time = changeTime(order);
    return time !== null && time.getTime() >= from;
  });
}

/** The Check-In records in browser storage; a missing key is none. Unreadable JSON throws. */
export function readCheckInRecords(): Record<string, CheckInRecord> {
  const text = localStorage.getItem(CHECK_IN_ORDERS_KEY);
  return text ? (JSON.parse(text) as Record<string, CheckInRecord>) : {};
}

// ---- rows ----

const num = (value: unknown): number | undefined => {
  if (value === null || value === undefined || value === "") return undefined;
  const n = Number(value);
  return Number.isNaN(n) ? undefined : n;
};

const CLOUD_STATUS: Record<string, RecentOrderStatus> = {
  completed: "completed",
  refunded: "refunded",
  admin_modified: "cancelled",
  in_progress: "in_progress",
  parked: "parked",
};

/** The three known types; `passOthers` keeps any other text, else it reads as dine-in. */
function typeOf(text: string, passOthers: boolean): string {
  if (text === "takeaway" || text === "delivery") return text;
  return passOthers ? text : "dine-in";
}

/** Which orders holding a Token item the list shows. */
export type TokenItemOrders =
  /** None: they belong to the token view. */
  | "hidden"
  /** Only they, beside the orders without lines. */
  | "only";

/** Where the two recent views read their rows differently. */
export interface RecentRowRules {
  /** A cloud order's own "checked_in" status makes it a Check-In; else only a Check-In record does. */
  checkInByStatus: boolean;
  /** A Check-In's type comes from its Check-In record; else always the order's own. */
  typeFromCheckInRecord: boolean;
  /** A Check-In record's temp id stands in for an order without one. */
  tempIdFromCheckInRecord: boolean;
  /** The table shown: the order's own text, or its leading digits as a number (none without). */
  table: "asStored" | "leadingDigits";
  tokenItemOrders: TokenItemOrders;
}

export const STANDARD_RECENT_ROWS: RecentRowRules = {
  checkInByStatus: true,
  typeFromCheckInRecord: true,
  tempIdFromCheckInRecord: true,
  table: "asStored",
  tokenItemOrders: "hidden",
};

/** The token view: Check-Ins by record only, the order's own type and temp id, table digits. */
export const TOKEN_RECENT_ROWS: RecentRowRules = {
  checkInByStatus: false,
  typeFromCheckInRecord: false,
  tempIdFromCheckInRecord: false,
  table: "leadingDigits",
  tokenItemOrders: "only",
};

/** A table as the rules show it: the text itself, or its leading digits as a number. */
function shownTable(value: unknown, table: RecentRowRules["table"]): unknown {
  if (table === "asStored") return value;
  const digits = /^\d+/.exec(present(value) ? String(value) : "")?.[0];
  return digits === undefined ? undefined : String(Number(digits));
}

/** A cloud order as a row, read as `rules` say. */
export function cloudOrderToRow(
  order: CloudOrderRecord,
  checkIns: Record<string, CheckInRecord>,
  rules: RecentRowRules = STANDARD_RECENT_ROWS,
): RecentOrderItem {
  const items = Array.isArray(order.items) ? (order.items as Record<string, unknown>[]) : [];
  const itemSum = items.reduce((sum, item) => {
    const price = num(item.item_price) ?? num(item.unit_price) ?? num(item.price) ?? 0;
    return sum + price * (num(item.quantity) ?? 1);
  }, 0);
  const total = num(order.total_amount);
  const record = checkIns[String(order.id)];
  const isCheckIn =
    record !== undefined || (rules.checkInByStatus && order.status === "checked_in");
  const status = isCheckIn ? "check_in" : (CLOUD_STATUS[String(order.status)] ?? "in_progress");
  let orderType: string;
  if (rules.typeFromCheckInRecord && isCheckIn && record?.orderType) {
    orderType = typeOf(String(record.orderType).toLowerCase().replaceAll("_", "-"), false);
  } else if (present(order.order_type)) {
    orderType = String(order.order_type).toLowerCase().replaceAll("_", "-");
  } else {
    orderType = "dine-in";
  }
  const created = present(order.created_at) ? new Date(order.created_at as string) : null;
  const rawCreatedAt = created && !Number.isNaN(created.getTime()) ? created : undefined;
  // The 72-hour cut has dropped orders without a readable time.
  const createdAt = changeTime(order) ?? rawCreatedAt ?? new Date(NaN);
  const table = shownTable(order.table_no, rules.table);
  const tempId = present(order.temp_client_id)
    ? String(order.temp_client_id)
    : rules.tempIdFromCheckInRecord && present(record?.tempClientId)
      ? String(record?.tempClientId)
      : undefined;
  return {
    id: `ORD-${String(order.id)}`,
    orderDate: formatTimeAgo(createdAt),
    totalAmount: total !== undefined && total !== 0 ? total : itemSum,
    itemCount: items.length,
    status,
    orderType,
    ...(present(table) && table !== 0 ? { tableNo: String(table) } : {}),
    ...(typeof order.sequence_no === "number" ? { sequence_no: order.sequence_no } : {}),
    createdAt,
    ...(rawCreatedAt ? { rawCreatedAt } : {}),
    isOffline: false,
    ...(tempId !== undefined ? { tempId } : {}),
    isCheckIn,
    _rawItems: items,
  };
}

const tableField = (table: unknown) =>
  present(table) ? { tableNo: String(table) } : ({} as { tableNo?: string });

const LOCAL_STATUSES: readonly string[] = [
  "in_progress",
  "parked",
  "completed",
  "cancelled",
  "refunded",
  "check_in",
];

/** The entry's total, else its settled bill, else its lines. */
function localTotal(entry: OfflineOrderEntry, lines: readonly Record<string, unknown>[]): number {
  if (entry.totalAmount) return entry.totalAmount;
  let total = 0;
  if (entry.isFinalized && entry.billSubtotal !== undefined) {
    total =
      entry.billSubtotal +
      (entry.billCgst ?? 0) +
      (entry.billSgst ?? 0) +
      (entry.billServiceCharge ?? 0) -
      (entry.billDiscount ?? 0) +
      (entry.billTip ?? 0) +
      (entry.billRoundOff ?? 0);
  }
  if (total) return total;
  return lines.reduce(
    (sum, line) =>
      sum + (num(line.total) ?? (num(line.unit_price) ?? 0) * (num(line.quantity) ?? 0)),
    0,
  );
}

export function localOrderToRow(
  entry: OfflineOrderEntry,
  rules: RecentRowRules = STANDARD_RECENT_ROWS,
): RecentOrderItem {
  const data = entry.orderData;
  const lines = Array.isArray(data.items)
    ? (data.items as unknown as Record<string, unknown>[])
    : [];
  const isCheckIn = entry.isCheckIn === true || entry.status === "check_in";
  const ownStatus = String(data.status ?? "");
  const status: RecentOrderStatus = isCheckIn
    ? "check_in"
    : entry.isFinalized
      ? "completed"
      : LOCAL_STATUSES.includes(ownStatus)
        ? (ownStatus as RecentOrderStatus)
        : "in_progress";
  const time = new Date(entry.timestamp);
  return {
    id: entry.tempId,
    orderDate: formatTimeAgo(time),
    totalAmount: localTotal(entry, lines),
    itemCount: lines.length,
    status,
    orderType: data.order_type ? String(data.order_type).replace("_", "-") : "dine-in",
    ...tableField(shownTable(data.table_no, rules.table)),
    createdAt: time,
    rawCreatedAt: time,
    isOffline: status !== "check_in",
    tempId: entry.tempId,
    isCheckIn,
  };
}

// ---- modified orders ----

const MODIFIED_MARK = /\/m|-M/;
const MODIFIED_SPLIT = /\/[mM]|-[mM]/;

/** Whether some row is the order `row` was made to replace. */
function predecessorOf(row: RecentOrderItem, rows: readonly RecentOrderItem[]) {
  const pieces = row.tempId!.split(MODIFIED_SPLIT);
  if (pieces.length < 2) return undefined;
  const base = pieces[0];
  const n = parseInt(pieces[pieces.length - 1], 10);
  if (Number.isNaN(n)) return undefined;
  if (n >= 2) {
    const names = [`${base}-M${n - 1}`, `${base}/m${n - 1}`];
    return rows.find((r) => r.tempId !== undefined && names.includes(r.tempId));
  }
  return rows.find((r) => r.tempId === base || r.id.replace("ORD-", "") === base);
}

/**
 * Rows replaced by a modified copy (temp id base + "-M"/"/m" + counter)
 * become `modified` and take their creation time, so they keep their place.
 */
function markModifiedOrders(rows: readonly RecentOrderItem[]): RecentOrderItem[] {
  const marked = new Set<RecentOrderItem>();
  for (const row of rows) {
    if (row.tempId === undefined || !MODIFIED_MARK.test(row.tempId)) continue;
    const predecessor = predecessorOf(row, rows);
    if (predecessor) marked.add(predecessor);
  }
  return rows.map((row) => {
    if (!marked.has(row)) return row;
    const createdAt = row.rawCreatedAt ?? row.createdAt;
    return { ...row, status: "modified", createdAt, orderDate: formatTimeAgo(createdAt) };
  });
}

/** Local rows first, no de-duplication, modified ones marked, newest first (stable). */
export function mergeRows(
  local: readonly RecentOrderItem[],
  cloud: readonly RecentOrderItem[],
): RecentOrderItem[] {
  return markModifiedOrders([...local, ...cloud]).sort(
    (a, b) => b.createdAt.getTime() - a.createdAt.getTime(),
  );
}

// ---- platform history ----

const at = (value: unknown, ...path: string[]): unknown =>
  path.reduce<unknown>(
    (node, key) =>
      node !== null && typeof node === "object"
        ? (node as Record<string, unknown>)[key]
        : undefined,
    value,
  );

const firstOf = (...values: unknown[]) => values.find(present);

const platformRow = (
  fields: Pick<RecentOrderItem, "id" | "totalAmount" | "itemCount">,
  statusText: string,
  time: Date,
): RecentOrderItem => ({
  ...fields,
  status: statusText.toLowerCase().includes("delivered") ? "completed" : "in_progress",
  orderType: "delivery",
  createdAt: time,
  rawCreatedAt: time,
  orderDate: formatTimeAgo(time),
  isOffline: false,
  isCheckIn: false,
});

/** A Swiggy history order (it has `orderId`) or a Zomato details answer as a row. */
export function platformOrderToRow(
  element: OrderHistoryItem | OrderDetails,
  now: Date,
): RecentOrderItem {
  if ("orderId" in element && element.orderId !== undefined) {
    const swiggy = element as OrderHistoryItem;
    return platformRow(
      {
        id: `${swiggy.platform.toUpperCase()}-${swiggy.orderId}`,
        totalAmount: swiggy.totalAmount,
        itemCount: swiggy.itemCount,
      },
      swiggy.orderStatus ?? "",
      new Date(swiggy.orderedTime),
    );
  }
  const details = element as OrderDetails;
  const o = (details.order ?? details) as Record<string, unknown>;
  const items = firstOf(at(o, "cartDetails", "items", "dishes"), o.items, details.items);
  const time = firstOf(o.createdAt, o.order_time, details.order_time, details.created_at);
  return platformRow(
    {
      id: `ZOMATO-${String(firstOf(o.id, o.order_id, details.order_id))}`,
      totalAmount:
        num(
          firstOf(
            at(o, "cartDetails", "total", "amountDetails", "totalCost"),
            o.total_amount,
            details.total_amount,
          ),
        ) ?? 0,
      itemCount: Array.isArray(items) ? items.length : 0,
    },
    String(firstOf(o.state, o.status, details.status) ?? ""),
    time === undefined ? now : new Date(time as string),
  );
}

// ---- filters ----

export interface RowFilters {
  tokenItemIds: ReadonlySet<string>;
  /** Hidden unless given. */
  tokenItemOrders?: TokenItemOrders;
  statuses: ReadonlySet<RecentOrderStatus>;
  tables: ReadonlySet<string>;
  search: string;
  isSwiggyEnabled: boolean;
  isZomatoEnabled: boolean;
}

const lineMenuId = (line: Record<string, unknown>) =>
  firstOf(line.menuItemId, line.menu_item_id, at(line, "menuItem", "id"));

function holdsToken(row: RecentOrderItem, tokenItemIds: ReadonlySet<string>): boolean {
  if (tokenItemIds.size === 0 || !row._rawItems?.length) return false;
  return row._rawItems.some((line) => {
    const id = lineMenuId(line);
    return id !== undefined && tokenItemIds.has(String(id));
  });
}

/** Only Token item orders: an order with lines shows only when one of them is a Token item. */
function holdsTokenOrNoLines(row: RecentOrderItem, tokenItemIds: ReadonlySet<string>): boolean {
  if (tokenItemIds.size === 0 || !row._rawItems?.length) return true;
  return row._rawItems.some((line) => {
    const id = firstOf(line.menu_item_id, line.menuItemId, line.id);
    return id !== undefined && tokenItemIds.has(String(id));
  });
}

function matchesSearch(row: RecentOrderItem, text: string): boolean {
  if (text.trim() === "") return true;
  const lower = text.toLowerCase();
  return (
    row.id.toLowerCase().includes(lower) ||
    row.id.replace("ORD-", "").includes(text) ||
    (row.tempId?.toLowerCase().includes(lower) ?? false)
  );
}

/** The token, status, table, search and platform filters, in that order. */
export function filterRows(rows: readonly RecentOrderItem[], f: RowFilters): RecentOrderItem[] {
  return rows.filter(
    (row) =>
      (f.tokenItemOrders === "only"
        ? holdsTokenOrNoLines(row, f.tokenItemIds)
        : !holdsToken(row, f.tokenItemIds)) &&
      (f.statuses.size === 0 || f.statuses.has(row.status)) &&
      (f.tables.size === 0 || (row.tableNo !== undefined && f.tables.has(row.tableNo))) &&
      matchesSearch(row, f.search) &&
      (!row.id.startsWith("SWIGGY-") || f.isSwiggyEnabled) &&
      (!row.id.startsWith("ZOMATO-") || f.isZomatoEnabled),
  );
}

/** Distinct table numbers: numbers (by leading digits) numerically, any other pair as text. */
export function uniqueTables(rows: readonly RecentOrderItem[]): string[] {
  const tables = [...new Set(rows.flatMap((row) => (row.tableNo ? [row.tableNo] : [])))];
  return tables.sort((a, b) => {
    const na = parseInt(a, 10);
    const nb = parseInt(b, 10);
    return Number.isNaN(na) || Number.isNaN(nb) ? a.localeCompare(b) : na - nb;
  });
}
