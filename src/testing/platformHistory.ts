// Delivery-platform history orders for page tests, as the history service
// gives them.
import type { OrderHistoryItem } from "../types/onlineOrders";

/** A delivered Swiggy order of two lines at 420; `fields` override. */
export function swiggyHistoryItem(
  orderId: string,
  fields: Partial<OrderHistoryItem> = {},
): OrderHistoryItem {
  return {
    orderId,
    platform: "swiggy",
    orderStatus: "DELIVERED",
    orderedTime: "2026-12-16T09:30:00.000Z",
    totalAmount: 420,
    itemCount: 2,
    items: [],
    gst: 0,
    discount: 0,
    serviceCharge: 0,
    ...fields,
  };
}
