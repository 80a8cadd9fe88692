// The order screen's cart kept in browser storage across restarts and
// navigation for 24 hours after its last write. The standard screen never
// keeps the diner; token mode writes it beside the cart in the same write.
import { newCartLineId } from "../components/Orders/cartLines";
import type { ApiOrderType, OrderItemModel } from "../types/order";
import type { TableRef } from "./useLandingView";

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
  loadedOrderStatus: "parked" | "in_progress" | null;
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

/**
 * Reads the kept cart once: the fields to restore, or null. Text that is not
 * JSON and a cart older than 24 hours are removed; one without a time is fresh.
 */
export function readPersistedCart(now = Date.now()): Partial<PersistedCartState> | null {
  const text = localStorage.getItem(PERSISTED_CART_KEY);
  if (text === null) return null;
  let saved: Partial<PersistedCart>;
  try {
    const parsed: unknown = JSON.parse(text);
    if (typeof parsed !== "object" || parsed === null) throw new Error("not an object");
    saved = parsed as Partial<PersistedCart>;
  } catch {
    localStorage.removeItem(PERSISTED_CART_KEY);
    return null;
  }
  if (typeof saved.timestamp === "number" && now - saved.timestamp > PERSISTED_CART_MAX_AGE_MS) {
    localStorage.removeItem(PERSISTED_CART_KEY);
    return null;
  }
  const restored: Partial<PersistedCartState> = {};
  if (Array.isArray(saved.activeOrder) && saved.activeOrder.length > 0) {
    restored.activeOrder = saved.activeOrder.map((line) =>
      line.cartLineId ? line : { ...line, cartLineId: newCartLineId() },
    );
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
    const saved = JSON.parse(localStorage.getItem(PERSISTED_CART_KEY) ?? "null") as Record<
      string,
      unknown
    > | null;
    if (typeof saved !== "object" || saved === null) return {};
    return Object.fromEntries(
      DINER_KEYS.filter((key) => filled(saved[key])).map((k) => [k, saved[k]]),
    );
  } catch {
    return {};
  }
}
