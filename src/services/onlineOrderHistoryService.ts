// The platforms' order histories from the companion service: Swiggy's
// orders walked page by page into `OrderHistoryItem`s, Zomato's order ids,
// and Zomato's orders with their details, read five at a time so that a
// long history never opens all its reads at once.
import type {
  OrderDetails,
  OrderHistoryItem,
  SwiggyHistoryResponse,
  ZomatoHistoryResponse,
} from "../types/onlineOrders";
import { createLogger } from "../utils/logger";
import { prefixedFailure } from "./cloudApiV1";
import { companionCall } from "./companionClient";
import { onlineOrderDetailsService } from "./onlineOrderDetailsService";

const log = createLogger("OnlineOrderHistoryService");

/** Zomato details read together, at most. */
const HISTORY_DETAILS_GROUP = 5;

function history<T>(path: string, prefix: string, restaurantId: string): Promise<T> {
  return prefixedFailure(log, prefix, () =>
    companionCall<T>("GET", path, { params: { restaurant_id: restaurantId } }),
  );
}

export const onlineOrderHistoryService = {
  async getSwiggyOrderHistory(restaurantId: string): Promise<OrderHistoryItem[]> {
    const answer = await history<SwiggyHistoryResponse>(
      "/swiggy/orderHistory",
      "Failed to fetch Swiggy order history: ",
      restaurantId,
    );
    const orders = (answer?.pages ?? []).flatMap((page) =>
      (page?.data ?? []).flatMap((entry) => entry?.data?.objects ?? []),
    );
    return orders.map((order) => {
      const lines = order.cart?.items ?? [];
      return {
        orderId: order.order_id,
        platform: "swiggy",
        orderStatus: order.status?.order_status ?? "",
        orderedTime: order.status?.ordered_time ?? "",
        deliveredTime: order.status?.delivered_time,
        totalAmount: order.bill ?? 0,
        itemCount: lines.length,
        items: lines.map((line) => ({
          name: line.name,
          itemId: line.item_id,
          quantity: line.quantity,
          price: line.total,
          isVeg: line.is_veg,
        })),
        gst: order.gst ?? 0,
        discount: order.discount ?? 0,
        serviceCharge: order.serviceCharge ?? 0,
      };
    });
  },

  /** The ids as texts, in page order and list order within a page. */
  async getZomatoOrderHistory(restaurantId: string): Promise<string[]> {
    const answer = await history<ZomatoHistoryResponse>(
      "/zomato/orderHistory",
      "Failed to fetch Zomato order history: ",
      restaurantId,
    );
    return (answer?.pages ?? []).flatMap((page) => (page?.orders ?? []).map(String));
  },

  /** Each history order's details, in id order; a failed read is left out. */
  async getZomatoOrderHistoryWithDetails(restaurantId: string): Promise<OrderDetails[]> {
    const ids = await onlineOrderHistoryService.getZomatoOrderHistory(restaurantId);
    const found: OrderDetails[] = [];
    for (let start = 0; start < ids.length; start += HISTORY_DETAILS_GROUP) {
      const group = ids.slice(start, start + HISTORY_DETAILS_GROUP);
      const reads = await Promise.allSettled(
        group.map((id) => onlineOrderDetailsService.fetchZomatoOrderDetails(id)),
      );
      for (const read of reads) if (read.status === "fulfilled") found.push(read.value);
    }
    return found;
  },
};
