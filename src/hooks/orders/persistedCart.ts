// The order screen's cart kept in browser storage across restarts and
// navigation for 24 hours after its last write. The standard screen never
// keeps the diner; token mode writes it beside the cart in the same write.
import { newCartLineId } from "../../domain/orders/cartLines";
import type { ApiOrderType, OrderItemModel } from "../../types/order";
import { createLogger } from "../../utils/logger";
import type { TableRef } from "../../types/tableLayout";

const log = createLogger("Orders");

export const PERSISTED_CART_KEY = "persistedCart";
const PERSISTED_CART_MAX_AGE_MS = 86_400_000;
/** How long after the opening read the persisted cart stays unwritten. */
export const READ_SETTLE_MS = 100;

export interface PersistedCartState {
  activeOrder: OrderItemModel[];
  selectedTable: TableRef | null;
  selectedOrderType: ApiOrderType;
  orderId: string | null;
  tempOrderId: string | null;
  loadedOrderStatus: "parked" | "in_progress" | "checked_in" | null;
  discount: number;
  tip: number;
  serviceCharge: number;
}

export interface PersistedCart extends PersistedCartState {
  timestamp: number;
}

/** The diner that token mode keeps beside the cart. */
export interface PersistedDiner {
  customerPhone?: string;
  customerName?: string;
  customerLTV?: number;
}

const PERSISTED_KEYS = [
  "activeOrder",
  "selectedTable",
  "selectedOrderType",
  "orderId",
  "tempOrderId",
  "loadedOrderStatus",
  "discount",
  "tip",
  "serviceCharge",
] as const satisfies readonly (keyof PersistedCartState)[];

/**
 * Writes the cart, or removes the key when nothing is held. Only the kept
 * fields are written, whatever else `state` carries, and the diner's fields
 * beside them when `diner` is given. A failed write keeps the old copy.
 */
export function writePersistedCart(
  state: PersistedCartState,
  diner?: PersistedDiner,
  now = Date.now(),
): void {
  const empty =
    state.activeOrder.length === 0 &&
    state.selectedTable === null &&
    state.orderId === null &&
    state.tempOrderId === null;
  try {
    if (empty) localStorage.removeItem(PERSISTED_CART_KEY);
    else {
      const kept = Object.fromEntries(PERSISTED_KEYS.map((key) => [key, state[key]]));
      localStorage.setItem(
        PERSISTED_CART_KEY,
        JSON.stringify({ ...kept, ...diner, timestamp: now }),
      );
    }
  } catch {
    // Storage full: the previous copy stays and the screen goes on.
  }
}

const filled = (value: unknown) => value !== undefined && value !== null && value !== "";

/** A record with named fields: not null, not a list, not a plain value. */
const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * Reads the kept cart once: the fields to restore, or null. Text that is not
 * JSON or not a cart object (null, a plain value, a list) and a cart older
 * than 24 hours are removed; one without a time is fresh. A kept line that
 * is not an object is left out. What is thrown away is logged, never shown:
 * the screen opens with whatever could be read.
 */
export function readPersistedCart(now = Date.now()): Partial<PersistedCartState> | null {
  const text = localStorage.getItem(PERSISTED_CART_KEY);
  if (text === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    parsed = undefined;
  }
  if (!isRecord(parsed)) {
    log.warn("kept cart unreadable; removed");
    localStorage.removeItem(PERSISTED_CART_KEY);
    return null;
  }
  const saved = parsed as Partial<PersistedCart>;
  if (typeof saved.timestamp === "number" && now - saved.timestamp > PERSISTED_CART_MAX_AGE_MS) {
    localStorage.removeItem(PERSISTED_CART_KEY);
    return null;
  }
  const restored: Partial<PersistedCartState> = {};
  if (Array.isArray(saved.activeOrder)) {
    const lines: unknown[] = saved.activeOrder;
    const readable = lines.filter(isRecord) as unknown as OrderItemModel[];
    if (readable.length < lines.length) {
      log.warn(`kept cart: ${lines.length - readable.length} unreadable line(s) left out`);
    }
    if (readable.length > 0) {
      restored.activeOrder = readable.map((line) =>
        line.cartLineId ? line : { ...line, cartLineId: newCartLineId() },
      );
    }
  }
  if (filled(saved.selectedTable)) restored.selectedTable = saved.selectedTable;
  if (filled(saved.selectedOrderType)) restored.selectedOrderType = saved.selectedOrderType;
  if (filled(saved.orderId)) restored.orderId = saved.orderId;
  if (filled(saved.tempOrderId)) restored.tempOrderId = saved.tempOrderId;
  if (filled(saved.loadedOrderStatus)) restored.loadedOrderStatus = saved.loadedOrderStatus;
  for (const key of ["discount", "tip", "serviceCharge"] as const) {
    if (typeof saved[key] === "number") restored[key] = saved[key];
  }
  return restored;
}

const DINER_KEYS = ["customerPhone", "customerName", "customerLTV"] as const;

/** The kept diner's fields that are present; none when there is no readable cart. */
export function readPersistedDiner(): PersistedDiner {
  try {
    const saved: unknown = JSON.parse(localStorage.getItem(PERSISTED_CART_KEY) ?? "null");
    if (!isRecord(saved)) return {};
    return Object.fromEntries(
      DINER_KEYS.filter((key) => filled(saved[key])).map((k) => [k, saved[k]]),
    );
  } catch {
    return {};
  }
}
