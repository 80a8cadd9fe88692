// Accepting, marking ready and rejecting a platform order through the
// companion service, and the reading of a preparation-time text.
//
// A rejection names the restaurant on the platform: the caller's id, else
// the restaurant profile's own platform id, else the id kept in browser
// storage under "restaurant_id". Without any of them the companion is asked
// without one and answers the refusal; the page never makes an id up.
import type { OrderActionResponse, PlatformType } from "../types/onlineOrders";
import { createLogger } from "../utils/logger";
import { prefixedFailure } from "./cloudApiV1";
import { companionCall } from "./companionClient";
import { unsupportedPlatform } from "./onlineOrderDetailsService";
import { DEFAULT_PREPARATION_MINUTES } from "./onlineOrdersService";
import { offlineCustomerService } from "./offlineCustomerService";

const log = createLogger("OnlineOrderActionsService");

/** Browser storage key of a restaurant id kept for rejections. */
export const RESTAURANT_ID_KEY = "restaurant_id";

/**
 * Whole minutes from a text such as "40 Mnts", "30 minutes" or "45 mins";
 * 30 when it holds no number.
 */
export function parseEstimatedTime(text: string): number {
  const bare = text
    .toLowerCase()
    .replace(/mnts?/g, "")
    .replace(/minutes?/g, "")
    .replace(/mins?/g, "")
    .trim();
  const number = /^[+-]?\d+/.exec(bare);
  return number ? Number(number[0]) : DEFAULT_PREPARATION_MINUTES;
}

interface PlatformCall {
  path: string;
  prefix: string;
}

const CALLS: Record<"accept" | "ready" | "reject", Record<PlatformType, PlatformCall>> = {
  accept: {
    zomato: { path: "/zomato/orders/accept_order", prefix: "Failed to accept Zomato order: " },
    swiggy: { path: "/swiggy/orders/accept", prefix: "Failed to accept Swiggy order: " },
  },
  ready: {
    zomato: { path: "/zomato/orders/mark_ready", prefix: "Failed to mark Zomato order as ready: " },
    swiggy: { path: "/swiggy/orders/ready", prefix: "Failed to mark Swiggy order as ready: " },
  },
  reject: {
    zomato: { path: "/zomato/orders/reject", prefix: "Failed to reject Zomato order: " },
    swiggy: { path: "/swiggy/orders/reject", prefix: "Failed to reject Swiggy order: " },
  },
};

function callOf(action: keyof typeof CALLS, platform: string): PlatformCall {
  if (platform !== "zomato" && platform !== "swiggy") throw unsupportedPlatform(platform);
  return CALLS[action][platform];
}

function act(
  call: PlatformCall,
  params: Record<string, string | number | undefined>,
): Promise<OrderActionResponse> {
  return prefixedFailure(log, call.prefix, () =>
    companionCall<OrderActionResponse>("POST", call.path, { params, data: {}, accept: true }),
  );
}

/** The restaurant profile's id on `platform`, or undefined when none is known. */
async function profilePlatformId(platform: PlatformType): Promise<string | undefined> {
  try {
    const profile = await offlineCustomerService.getCustomerDetails();
    const id = profile?.preferences?.[platform === "zomato" ? "zomato_id" : "swiggy_id"];
    return id ? String(id) : undefined;
  } catch (error) {
    log.warn(`The restaurant profile could not be read: ${String(error)}`);
    return undefined;
  }
}

export const onlineOrderActionsService = {
  /** The minutes go to Zomato as `delivery_time`, to Swiggy as `prep_time`. */
  async acceptOrder(
    platform: string,
    orderId: string,
    estimatedMinutes = DEFAULT_PREPARATION_MINUTES,
  ): Promise<OrderActionResponse> {
    const call = callOf("accept", platform);
    const minutes = platform === "zomato" ? "delivery_time" : "prep_time";
    return act(call, { order_id: orderId, [minutes]: estimatedMinutes });
  },

  async markOrderReady(platform: string, orderId: string): Promise<OrderActionResponse> {
    return act(callOf("ready", platform), { order_id: orderId });
  },

  async rejectOrder(
    platform: string,
    orderId: string,
    restaurantId?: string,
  ): Promise<OrderActionResponse> {
    const call = callOf("reject", platform);
    const restaurant =
      restaurantId ||
      (await profilePlatformId(platform as PlatformType)) ||
      localStorage.getItem(RESTAURANT_ID_KEY) ||
      undefined;
    return act(call, { restaurant_id: restaurant, order_id: orderId });
  },
};
