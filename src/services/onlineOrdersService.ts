// Current Swiggy and Zomato orders from the companion service, normalised
// into `OnlineOrder`s for the online-orders list, and the two platform logins.
//
// A Zomato order list names only order ids: each order's details are read,
// all at once, and the orders appear in the order their details arrive. A
// details read that fails or does not report success just leaves its order
// out. These reads and the logins pass the transport's error on unchanged.
import type {
  CartItem,
  OnlineOrder,
  OnlineOrderStatus,
  SwiggyOrder,
  SwiggyOrdersResponse,
  ZomatoCategory,
  ZomatoCategoryName,
  ZomatoOrder,
  ZomatoOrderDetailsResponse,
  ZomatoOrdersResponse,
} from "../types/onlineOrders";
import { ZOMATO_CATEGORIES } from "../types/onlineOrders";
import { createLogger } from "../utils/logger";
import { companionCall, loggedAndPassedOn } from "./companionClient";

const log = createLogger("OnlineOrdersService");

/** Preparation minutes of an order that names none. */
export const DEFAULT_PREPARATION_MINUTES = 30;

// ---- time texts ----

/** The local time of day: hour 1–12 without a leading zero, "1:05 P.M". */
export function formatOrderTime(time: Date): string {
  const hours = time.getHours();
  const minutes = String(time.getMinutes()).padStart(2, "0");
  return `${hours % 12 || 12}:${minutes} ${hours >= 12 ? "P.M" : "A.M"}`;
}

/** Minutes left of the preparation, at least two digits and never below zero: "05 Mnts". */
export function formatTimeRemaining(
  orderTime: Date,
  preparationMinutes: number,
  now = Date.now(),
): string {
  const elapsed = Math.floor((now - orderTime.getTime()) / 60_000);
  const left = Math.max(0, preparationMinutes - elapsed);
  return `${String(left).padStart(2, "0")} Mnts`;
}

/** An order's time from its text; a text that is no time fails the order's conversion. */
function orderTime(text: string): Date {
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) throw new Error(`Unreadable order time: ${text}`);
  return time;
}

const positiveOr = (value: number | undefined, fallback: number) => (value ? value : fallback);

// ---- Zomato ----

const emptyCategory = (): ZomatoCategory => ({ count: 0, entities: [] });

function emptyZomatoOrders(): ZomatoOrdersResponse {
  return Object.fromEntries(
    ZOMATO_CATEGORIES.map((name) => [name, emptyCategory()]),
  ) as ZomatoOrdersResponse;
}

/** The five categories; each one present in a later list element replaces the earlier. */
export function mergeZomatoCategories(answer: unknown): ZomatoOrdersResponse {
  const merged = emptyZomatoOrders();
  if (!Array.isArray(answer)) return merged;
  for (const element of answer as Partial<ZomatoOrdersResponse>[]) {
    if (typeof element !== "object" || element === null) continue;
    for (const name of ZOMATO_CATEGORIES) {
      const category = element[name];
      if (category) merged[name] = category;
    }
  }
  return merged;
}

const ZOMATO_STATUS: Record<ZomatoCategoryName, OnlineOrderStatus> = {
  new_orders: "action_required",
  preparing_orders: "preparing",
  ready_orders: "ready",
  dispatched_orders: "completed",
  returned_orders: "completed",
};

function zomatoOnlineOrder(order: ZomatoOrder, status: OnlineOrderStatus): OnlineOrder {
  const created = orderTime(order.createdAt);
  const dishes = order.cartDetails?.items?.dishes ?? [];
  const cartItems: CartItem[] = dishes.map((dish) => ({
    item_id: String(dish.id),
    name: dish.name,
    quantity: dish.quantity,
    total: dish.totalCost,
    sub_total: dish.unitCost,
    category: "",
    sub_category: "",
    is_veg: dish.metadata?.tags?.includes("veg") ? "1" : "0",
  }));
  return {
    id: String(order.id),
    platform: "zomato",
    time: formatOrderTime(created),
    itemsCount: dishes.reduce((sum, dish) => sum + (dish.quantity ?? 0), 0),
    amount: order.cartDetails?.total?.amountDetails?.totalCost ?? 0,
    timeRemaining: formatTimeRemaining(
      created,
      positiveOr(order.handoverDetails?.time, DEFAULT_PREPARATION_MINUTES),
    ),
    status,
    cartItems,
    customerName: order.creator?.originalName ?? order.creator?.name,
    customerArea: order.creator?.address?.locality,
    otp: order.otp,
    deliveryMode: order.deliveryMode,
    paymentMethod: order.paymentMethod,
    expectedHandOverTime: order.expectedHandOverTime,
  };
}

/** The list's own details read: the wrapped answer, or undefined when it failed. */
async function zomatoDetailsForList(
  orderId: number,
): Promise<ZomatoOrderDetailsResponse | undefined> {
  try {
    return await companionCall<ZomatoOrderDetailsResponse>("GET", "/zomato/order/details", {
      params: { order_id: orderId },
      accept: true,
    });
  } catch (error) {
    log.warn(`Details of Zomato order ${orderId} could not be read: ${String(error)}`);
    return undefined;
  }
}

// ---- Swiggy ----

const LEFT_OUT_ORDER_STATUSES = new Set(["delivered", "completed"]);

/** The list status of a Swiggy order; undefined when the order is not listed at all. */
export function swiggyListStatus(
  orderStatus: string,
  deliveryStatus: string,
): OnlineOrderStatus | undefined {
  const order = orderStatus.toLowerCase();
  const delivery = deliveryStatus.toLowerCase();
  if (LEFT_OUT_ORDER_STATUSES.has(order) || delivery === "delivered") return undefined;
  if (order === "ordered" || order === "new") return "action_required";
  if (order === "preparing" || order === "accepted") return "preparing";
  if (order === "ready" || delivery === "assigned") return "ready";
  return "action_required";
}

function swiggyOnlineOrder(order: SwiggyOrder, status: OnlineOrderStatus): OnlineOrder {
  const timeText = order.status?.ordered_time || order.last_updated_time;
  const placed = timeText ? orderTime(timeText) : new Date();
  const lines = order.cart?.items ?? [];
  return {
    id: String(order.order_id),
    platform: "swiggy",
    time: formatOrderTime(placed),
    itemsCount: lines.reduce((sum, line) => sum + (line.quantity ?? 0), 0),
    amount: order.bill ?? 0,
    timeRemaining: formatTimeRemaining(
      placed,
      positiveOr(order.prep_time_predicted, DEFAULT_PREPARATION_MINUTES),
    ),
    status,
    cartItems: lines.map((line) => ({
      item_id: line.item_id,
      name: line.name,
      quantity: line.quantity ?? 0,
      total: line.total || line.final_sub_total || line.sub_total || 0,
      sub_total: line.sub_total ?? 0,
      category: line.category ?? "",
      sub_category: line.sub_category,
      is_veg: line.is_veg,
    })),
    customerName: order.customer?.customer_name,
    customerArea: order.customer_area,
  };
}

/** What a failed Swiggy read counts as in the combined list. */
const SWIGGY_READ_FAILED: SwiggyOrdersResponse = {
  statusCode: -1,
  statusMessage: "Error",
  restaurantData: [],
};

export const onlineOrdersService = {
  /** The five Zomato categories merged into one record. */
  async fetchZomatoOrders(): Promise<ZomatoOrdersResponse> {
    const answer = await companionCall<unknown>("GET", "/zomato/orders/current", {
      accept: true,
    }).catch(loggedAndPassedOn(log, "Zomato current orders"));
    return mergeZomatoCategories(answer);
  },

  /** The Swiggy answer as it comes, also when it does not report success. */
  fetchSwiggyOrders(): Promise<SwiggyOrdersResponse> {
    return companionCall<SwiggyOrdersResponse>("GET", "/swiggy/orders", { accept: true }).catch(
      loggedAndPassedOn(log, "Swiggy current orders"),
    );
  },

  /** Reads every listed order's details at once; orders in arrival order of their details. */
  async transformZomatoOrders(answer: ZomatoOrdersResponse): Promise<OnlineOrder[]> {
    const orders: OnlineOrder[] = [];
    const reads = ZOMATO_CATEGORIES.flatMap((name) =>
      (answer[name]?.entities ?? []).map(async (entity) => {
        const details = await zomatoDetailsForList(entity.tab_id);
        if (details?.status !== "success" || !details.order) return;
        try {
          orders.push(zomatoOnlineOrder(details.order, ZOMATO_STATUS[name]));
        } catch (error) {
          log.warn(`Zomato order ${entity.tab_id} left out: ${String(error)}`);
        }
      }),
    );
    await Promise.all(reads);
    return orders;
  },

  /** The listed Swiggy orders; one whose conversion fails is left out. */
  transformSwiggyOrders(answer: SwiggyOrdersResponse): OnlineOrder[] {
    if (!Array.isArray(answer?.restaurantData)) return [];
    const orders: OnlineOrder[] = [];
    for (const restaurant of answer.restaurantData) {
      if (!Array.isArray(restaurant?.orders)) continue;
      for (const order of restaurant.orders) {
        try {
          const status = swiggyListStatus(
            order.status?.order_status ?? "",
            order.status?.delivery_status ?? "",
          );
          if (status) orders.push(swiggyOnlineOrder(order, status));
        } catch (error) {
          log.warn(`Swiggy order ${String(order?.order_id)} left out: ${String(error)}`);
        }
      }
    }
    return orders;
  },

  /** Zomato's orders, then Swiggy's; a platform whose read fails adds none. */
  async fetchAllOnlineOrders(): Promise<OnlineOrder[]> {
    const [zomato, swiggy] = await Promise.all([
      onlineOrdersService.fetchZomatoOrders().catch(() => emptyZomatoOrders()),
      onlineOrdersService.fetchSwiggyOrders().catch(() => SWIGGY_READ_FAILED),
    ]);
    const zomatoOrders = await onlineOrdersService.transformZomatoOrders(zomato);
    return [...zomatoOrders, ...onlineOrdersService.transformSwiggyOrders(swiggy)];
  },

  /** One platform's current orders: "zomato" is Zomato, anything else Swiggy. */
  async fetchPlatformOrders(platform: string): Promise<OnlineOrder[]> {
    if (platform === "zomato")
      return onlineOrdersService.transformZomatoOrders(
        await onlineOrdersService.fetchZomatoOrders(),
      );
    return onlineOrdersService.transformSwiggyOrders(await onlineOrdersService.fetchSwiggyOrders());
  },

  async loginSwiggy(): Promise<void> {
    await companionCall("POST", "/swiggy/login", { accept: true }).catch(
      loggedAndPassedOn(log, "Swiggy login"),
    );
  },

  async loginZomato(): Promise<void> {
    await companionCall("POST", "/zomato/login", { accept: true }).catch(
      loggedAndPassedOn(log, "Zomato login"),
    );
  },
};
