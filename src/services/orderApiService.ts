// The cloud orders: creating one, reading one, changing its status, type or
// lines, and the orders of a date window for the history views.
//
// An update reads the whole order and writes it back with no version or
// lock, so of two devices changing one order the last write wins. The line
// merge keys on the menu item alone: a dish held twice keeps both lines and
// only the first takes a new quantity, and changed modifiers on a dish the
// order already holds are not sent.
import type { AxiosError } from "axios";
import { SESSION_TOKEN_KEY } from "../api-client/http";
import type {
  ApiOrderType,
  HistoryOrder,
  OrderApiRequest,
  OrderApiResponse,
  OrderItemModel,
  OrderStatus,
} from "../types/order";
import { createLogger } from "../utils/logger";
import { sundayWeekWindow, type Period } from "../utils/periodRange";
import { apiV1Client, apiV1LoggingOut, messageOrTransport, prefixedFailure } from "./cloudApiV1";

const log = createLogger("OrderApiService");

/** A creation's detail may also be an answer body that is plain text. */
function creationDetail(error: AxiosError, fallback: string): string {
  const body = error.response?.data;
  const message = messageOrTransport(error, fallback);
  if (message !== fallback) return message;
  return typeof body === "string" && body !== "" ? body : fallback;
}

/** A stored line, or one the merge adds. */
type OrderLine = Record<string, unknown> & { menu_item_id: number; quantity: number };

/**
 * The order's lines after the cart: lines of dishes still in the cart stay in
 * their order (the first of a dish takes a changed quantity), dishes never
 * stored follow in cart order as "cooking" lines, the rest are dropped.
 */
function mergeCartIntoOrderLines(
  stored: readonly OrderLine[],
  cart: readonly OrderItemModel[],
): OrderLine[] {
  const index = new Map<number, OrderLine>();
  for (const line of stored) index.set(line.menu_item_id, line);
  const kept = stored.map((line) => ({ ...line }));
  const added: OrderLine[] = [];
  const inCart = new Set<number>();
  for (const cartLine of cart) {
    const id = parseInt(cartLine.menuId, 10);
    inCart.add(id);
    const indexed = index.get(id);
    if (indexed) {
      if (cartLine.quantity !== indexed.quantity) {
        const first = kept.find((line) => line.menu_item_id === id);
        if (first) first.quantity = cartLine.quantity;
      }
      continue;
    }
    const line: OrderLine = {
      menu_item_id: id,
      quantity: cartLine.quantity,
      item_status: "cooking",
      deleted: false,
      temp_client_id: null,
    };
    if (cartLine.selectedModifiers?.length) {
      line.selected_modifiers = cartLine.selectedModifiers.map((m) => ({
        modifier_option_id: m.optionId,
        quantity: m.quantity,
      }));
    }
    added.push(line);
  }
  return [...kept.filter((line) => inCart.has(line.menu_item_id)), ...added];
}

const emptyAsNull = (value: string | null | undefined): string | null =>
  value === undefined || value === "" ? null : value;

const orderPath = (orderId: number) => `/orders/${orderId}`;

export class OrderApiService {
  /** Creates an order; an empty table, instructions or temp id is sent as null. */
  postOrder(order: OrderApiRequest): Promise<OrderApiResponse> {
    const body = {
      ...order,
      table_no: emptyAsNull(order.table_no),
      order_instructions: emptyAsNull(order.order_instructions),
      temp_client_id: emptyAsNull(order.temp_client_id),
    };
    return prefixedFailure(
      log,
      "Failed to post order: ",
      () => apiV1LoggingOut.send<OrderApiResponse>("POST", "/orders", body),
      creationDetail,
    );
  }

  getOrderById(orderId: number): Promise<OrderApiResponse> {
    return prefixedFailure(log, "Failed to fetch order: ", () =>
      apiV1LoggingOut.send<OrderApiResponse>("GET", orderPath(orderId)),
    );
  }

  /** Reads the order and writes it back changed; a failed read sends nothing. */
  private async rewrite(
    orderId: number,
    prefix: string,
    change: (order: OrderApiResponse) => OrderApiResponse,
  ): Promise<OrderApiResponse> {
    const order = await this.getOrderById(orderId);
    return prefixedFailure(log, prefix, () =>
      apiV1LoggingOut.send<OrderApiResponse>("PUT", orderPath(orderId), change(order)),
    );
  }

  updateOrderStatus(orderId: number, status: OrderStatus): Promise<OrderApiResponse> {
    return this.rewrite(orderId, "Failed to update order: ", (order) => ({ ...order, status }));
  }

  updateOrderType(orderId: number, orderType: ApiOrderType): Promise<OrderApiResponse> {
    return this.rewrite(orderId, "Failed to update order_type: ", (order) => ({
      ...order,
      order_type: orderType,
    }));
  }

  /** The cart's lines merged into the stored order, with the status and, when given, the type. */
  updateOrderWithItems(
    orderId: number,
    cart: readonly OrderItemModel[],
    status: OrderStatus,
    orderType?: ApiOrderType,
  ): Promise<OrderApiResponse> {
    return this.rewrite(orderId, "Failed to update order: ", (order) => ({
      ...order,
      items: mergeCartIntoOrderLines(
        order.items as unknown as OrderLine[],
        cart,
      ) as unknown as OrderApiResponse["items"],
      status,
      order_type: orderType ?? order.order_type,
    }));
  }
}

export const orderApiService = new OrderApiService();

// ---- orders of a date window ----

export type HistoryPeriod = Period;

/** The window of a period in local time (Sunday weeks); `custom` without both dates is `daily`. */
export const historyWindow = sundayWeekWindow;

/** The history's token: the local one, else the one kept for this browser session. */
const historyToken = () =>
  localStorage.getItem(SESSION_TOKEN_KEY) ?? sessionStorage.getItem(SESSION_TOKEN_KEY);

const timeOf = (text: string | undefined) => (text ? new Date(text).getTime() : NaN);

/** The history's client: its own token header, 15 s, a 401 the caller's to read. */
const historyAPI = apiV1Client((error) => error, { timeout: 15_000, withToken: false });

/** The most orders one history answer holds. */
const HISTORY_LIMIT = 500;

/** The orders the cloud answers for one window, as sent (at most `HISTORY_LIMIT`). */
async function ordersInWindow(start: Date, end: Date): Promise<Omit<HistoryOrder, "timestamp">[]> {
  const query = new URLSearchParams({
    start: start.toISOString(),
    end: end.toISOString(),
    limit: String(HISTORY_LIMIT),
  });
  const token = historyToken();
  const answer = await historyAPI.request<unknown>({
    method: "GET",
    path: `/orders/recent?${query.toString()}`,
    headers: token ? { Authorization: `Bearer ${token}` } : {},
  });
  return Array.isArray(answer.data) ? (answer.data as Omit<HistoryOrder, "timestamp">[]) : [];
}

/**
 * The orders of a window, newest first by `updated_at` (else `created_at`).
 * A 401 fails the call without ending the session.
 */
export function getOrdersHistory(
  period: HistoryPeriod,
  selectedDate: string,
  customStart?: string,
  customEnd?: string,
): Promise<HistoryOrder[]> {
  return prefixedFailure(log, "Failed to fetch orders: ", async () => {
    const { start, end } = historyWindow(period, selectedDate, customStart, customEnd);
    return (await ordersInWindow(start, end))
      .map((order) => {
        const updated = timeOf(order.updated_at);
        return { ...order, timestamp: Number.isNaN(updated) ? timeOf(order.created_at) : updated };
      })
      .sort((a, b) => b.timestamp - a.timestamp);
  });
}

/** A window shorter than this is not split again: its full answer is all there is to read. */
const SHORTEST_SPLIT_MS = 1_000;

/**
 * The id of the cloud order created between `since` and `until` under
 * `tempClientId`, or undefined. One answer holds at most 500 orders, so a
 * full answer without the order splits its window in two and reads both:
 * a busy restaurant's history is read whole, not cut at its first 500.
 */
export function findOrderByTempClientId(
  tempClientId: string,
  since: Date,
  until: Date = new Date(),
): Promise<number | undefined> {
  const search = async (start: number, end: number): Promise<number | undefined> => {
    const orders = await ordersInWindow(new Date(start), new Date(end));
    const found = orders.find((o) => o.temp_client_id === tempClientId);
    if (found !== undefined) return found.id;
    if (orders.length < HISTORY_LIMIT || end - start < SHORTEST_SPLIT_MS) return undefined;
    const middle = start + Math.floor((end - start) / 2);
    return (await search(middle + 1, end)) ?? (await search(start, middle));
  };
  return prefixedFailure(log, "Failed to fetch orders: ", () =>
    search(since.getTime(), until.getTime()),
  );
}
