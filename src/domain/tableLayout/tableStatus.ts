// Which tables have a running order. A table's live status comes from the
// orders, not from the stored layout: open cloud orders of the last 6 hours
// when online, the device's offline orders otherwise.
import { offlineOrderService, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { getOrdersHistory } from "../../services/orderApiService";
import type { HistoryOrder } from "../../types/order";
import { localDateText } from "../../utils/periodRange";
import type { Table } from "./floorPlan";

/** How far back a cloud order may have last changed and still hold its table. */
const OPEN_ORDER_MAX_AGE_MS = 6 * 60 * 60 * 1000;
export const STATUS_PASS_INTERVAL_MS = 10_000;

export interface LinkedOrderDetails {
  id: string;
  status: string;
  orderType: string;
  tableNo: number;
  totalAmount: number;
  itemCount: number;
}

export interface OrderLink {
  orderId: number | string;
  orderDetails: LinkedOrderDetails;
}

const CLOUD_OPEN = new Set(["in_progress", "parked"]);
const OFFLINE_OPEN = new Set(["in_progress", "parked", "check_in"]);

const hasTable = (tableNo: unknown) => tableNo !== null && tableNo !== undefined && tableNo !== "";
const tableNumber = (tableNo: unknown) => Number.parseInt(String(tableNo), 10);

/**
 * Enters each link in list order, a later one replacing an earlier one of the
 * same table; the sources list newest first, so a table keeps its oldest open
 * order. A table number of 0 or none is skipped.
 */
function linkMap<T>(orders: T[], link: (order: T) => OrderLink | null) {
  const links = new Map<number, OrderLink>();
  for (const order of orders) {
    const entry = link(order);
    if (!entry) continue;
    const table = entry.orderDetails.tableNo;
    if (Number.isNaN(table) || table === 0) continue;
    links.set(table, entry);
  }
  return links;
}

function cloudLink(order: HistoryOrder, now: number): OrderLink | null {
  if (!CLOUD_OPEN.has(order.status) || !hasTable(order.table_no)) return null;
  if (Number.isNaN(order.timestamp) || now - order.timestamp > OPEN_ORDER_MAX_AGE_MS) return null;
  return {
    orderId: order.id,
    orderDetails: {
      id: `ORD-${order.id}`,
      status: order.status,
      orderType: (order.order_type || "dine-in").toLowerCase().replace(/_/g, "-"),
      tableNo: tableNumber(order.table_no),
      totalAmount: order.total_amount ?? 0,
      itemCount: order.items?.length ?? 0,
    },
  };
}

function offlineLink(entry: OfflineOrderEntry): OrderLink | null {
  const data = entry.orderData;
  if (!hasTable(data.table_no) || !OFFLINE_OPEN.has(String(data.status))) return null;
  if (entry.isFinalized || entry.status === "offline_completed") return null;
  return {
    orderId: entry.tempId,
    orderDetails: {
      id: entry.tempId,
      status: String(data.status),
      // Offline order types are kept as the order screen wrote them.
      orderType: (data.order_type || "dine-in").replace(/_/g, "-"),
      tableNo: tableNumber(data.table_no),
      totalAmount: entry.totalAmount ?? 0,
      itemCount: data.items?.length ?? 0,
    },
  };
}

/** The table-to-order map from the source the network state picks. */
export async function fetchActiveOrders(
  online: boolean,
  now: Date = new Date(),
): Promise<Map<number, OrderLink>> {
  if (!online) return linkMap(await offlineOrderService.getOfflineOrders(), offlineLink);
  // Whole local days from the one 6 hours ago to today: the window crosses midnight when it must.
  const from = localDateText(new Date(now.getTime() - OPEN_ORDER_MAX_AGE_MS));
  const today = localDateText(now);
  const orders = await getOrdersHistory("custom", today, from, today);
  return linkMap(orders, (order) => cloudLink(order, now.getTime()));
}

/**
 * Linked tables become occupied; an occupied table without a link becomes
 * available; every other table keeps its status. Only the screen changes.
 */
export function applyOrderLinks(tables: Table[], links: Map<number, OrderLink>): Table[] {
  return tables.map((table) => {
    const link = links.get(table.number);
    if (link) return { ...table, status: "occupied", orderId: link.orderId };
    if (table.status !== "occupied") return table;
    const { orderId, ...rest } = table;
    void orderId;
    return { ...rest, status: "available" };
  });
}
