// One platform order's details from the companion service, passed on as
// they come with `platform` set: the Zomato answer in its wrapped form
// {status, order}, the Swiggy answer as the companion sends it.
import type { OrderDetails } from "../types/onlineOrders";
import { createLogger } from "../utils/logger";
import { prefixedFailure } from "./cloudApiV1";
import { companionCall } from "./companionClient";

const log = createLogger("OnlineOrderDetailsService");

/** The failure of an operation given a platform other than "zomato" or "swiggy". */
export function unsupportedPlatform(platform: string): Error {
  return new Error(`Unsupported platform: ${platform}`);
}

async function details(
  platform: "zomato" | "swiggy",
  path: string,
  prefix: string,
  orderId: string,
): Promise<OrderDetails> {
  const answer = await prefixedFailure(log, prefix, () =>
    companionCall<Record<string, unknown>>("GET", path, {
      params: { order_id: orderId },
      accept: true,
    }),
  );
  return { ...answer, platform };
}

export const onlineOrderDetailsService = {
  fetchZomatoOrderDetails(orderId: string): Promise<OrderDetails> {
    return details(
      "zomato",
      "/zomato/order/details",
      "Failed to fetch Zomato order details: ",
      orderId,
    );
  },

  fetchSwiggyOrderDetails(orderId: string): Promise<OrderDetails> {
    return details(
      "swiggy",
      "/swiggy/order/details",
      "Failed to fetch Swiggy order details: ",
      orderId,
    );
  },

  async fetchOrderDetails(platform: string, orderId: string): Promise<OrderDetails> {
    if (platform === "zomato") return onlineOrderDetailsService.fetchZomatoOrderDetails(orderId);
    if (platform === "swiggy") return onlineOrderDetailsService.fetchSwiggyOrderDetails(orderId);
    throw unsupportedPlatform(platform);
  },
};
