// Bringing an order back into the order screen, as the events that put it
// there: a parked or kitchen-sent order resumed (it keeps its identity), and
// a finished order taken as the model of a corrected copy (a new order under
// its own "-M" temp id). The stores are given; a failure is thrown with the
// text the cashier is told.
import type { MenuItemResponse } from "../../types/menu";
import { isOfflineId } from "./kitchenOrder";
import {
  modifiedCopyId,
  orderTypeOf,
  rebuildForModify,
  rebuildForResume,
  withoutOrdPrefix,
  type OrderSummary,
  type StoredLine,
} from "./loadOrder";
import type { LoadedOrderStatus, OrderEvent } from "./orderReducer";

export const OFFLINE_ORDER_NOT_FOUND = "Offline order not found";
export const NO_ORDER_DETAILS = "Could not load order details";

/** An order of the local store, as far as a load reads it. */
export interface StoredOrder {
  tempId: string;
  status?: string;
  orderData: { status?: string; sequence_no?: unknown };
}

export interface LoadServices<E extends StoredOrder> {
  /** The local store's orders. */
  offlineOrders(): Promise<E[]>;
  /** A cloud order; its lines are its `items`. */
  cloudOrder(id: number): Promise<{ status: string; items?: unknown[]; sequence_no?: number }>;
  /** The menu the lines are matched against. */
  menu(): Promise<MenuItemResponse[]>;
}

/** The screen's rules for stored orders: which lines a local order shows, and token numbers. */
export interface LoadRules<E extends StoredOrder> {
  offlineLines(entry: E): StoredLine[];
  /** False on a screen that keeps no token number. */
  keepsTokenNumber: boolean;
}

/** An offline order's own status, else parked while it waits to be created, else in progress. */
const offlineStatus = (entry: StoredOrder): string =>
  entry.orderData.status ?? (entry.status === "pending_create" ? "parked" : "in_progress");

/**
 * A resumed order. Offline, an offline id is read from the local store;
 * online, an id that is no number is asked of the cloud as it is, which
 * answers the failure the cashier then sees.
 */
export async function loadExistingOrder<E extends StoredOrder>(
  services: LoadServices<E>,
  rules: LoadRules<E>,
  ask: { orderId: string | number; summary: OrderSummary; isOnline: boolean },
): Promise<OrderEvent[]> {
  const id = String(ask.orderId);
  const { summary } = ask;
  const offlineText = !ask.isOnline && isOfflineId(id);
  const menu = services.menu();
  let status: string;
  let lines: StoredLine[];
  let sequenceNo: number | undefined;
  if (offlineText) {
    const entry = (await services.offlineOrders()).find((e) => e.tempId === id);
    if (!entry) throw new Error(OFFLINE_ORDER_NOT_FOUND);
    status = offlineStatus(entry);
    lines = rules.offlineLines(entry);
    sequenceNo = entry.orderData.sequence_no as number | undefined;
  } else {
    const asked = isOfflineId(id) ? id : Number(id);
    const order = await services.cloudOrder(asked as number);
    status = order.status;
    lines = (order.items ?? []) as StoredLine[];
    sequenceNo = order.sequence_no;
  }
  const rebuilt = rebuildForResume(lines, await menu, summary.status);
  return [
    {
      type: "orderLoaded",
      orderId: id,
      tempOrderId: offlineText ? id : undefined,
      status: status as LoadedOrderStatus,
      token: rules.keepsTokenNumber ? (sequenceNo ?? summary.sequence_no ?? null) : undefined,
      lines: rebuilt,
      table: summary.tableNo ? summary.tableNo : undefined,
      orderType: orderTypeOf(summary.orderType),
    },
  ];
}

/**
 * A finished order as the model of a corrected copy: the local copy's lines
 * when it is an offline order still stored, else the cloud order's. An
 * unreadable local store reads as empty (`onStoreUnread` is told).
 */
export async function loadForModification<E extends StoredOrder>(
  services: LoadServices<E>,
  rules: LoadRules<E>,
  summary: OrderSummary,
  onStoreUnread: (error: unknown) => void,
): Promise<OrderEvent[]> {
  const menu = services.menu();
  const stored = await services.offlineOrders().catch((error: unknown) => {
    onStoreUnread(error);
    return [] as E[];
  });
  let lines: StoredLine[] | null = null;
  if (summary.isOffline && summary.tempId) {
    const entry = stored.find((e) => e.tempId === summary.tempId);
    if (entry) lines = rules.offlineLines(entry);
  }
  if (lines === null) {
    const number = Number(withoutOrdPrefix(summary.id));
    if (!Number.isNaN(number)) {
      const order = await services.cloudOrder(number);
      if (order?.items) lines = order.items as StoredLine[];
    }
  }
  if (lines === null) throw new Error(NO_ORDER_DETAILS);
  const rebuilt = rebuildForModify(lines, await menu);
  const tempOrderId = modifiedCopyId(summary.tempId || withoutOrdPrefix(summary.id), (id) =>
    stored.some((e) => e.tempId === id),
  );
  return [
    {
      type: "modificationStarted",
      source: {
        id: summary.isOffline ? (summary.tempId ?? summary.id) : summary.id,
        isOffline: summary.isOffline,
      },
      tempOrderId,
      lines: rebuilt,
      table: summary.tableNo ? summary.tableNo : null,
      orderType: orderTypeOf(summary.orderType),
    },
  ];
}
