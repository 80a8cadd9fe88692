// A delivery-platform order shown in the order screen: its details built
// from the order the frame handed over (when it carries its cart) and its
// lines as cart lines. The platform prices include taxes, so the lines are
// MRP-inclusive. Pure.
import type { MenuItemResponse } from "../../types/menu";
import type { OnlineOrder, OrderDetails } from "../../types/onlineOrders";
import type { ApiOrderType, OrderItemModel } from "../../types/order";
import { newCartLineId } from "./cartLines";
import { titleCase } from "./orderMenu";

export const DEFAULT_ESTIMATED_TIME = "40 Mnts";
const ONLINE_ORDER_CATEGORY = "Online Order";

const CUSTOMER_BY_PLATFORM = { swiggy: "Swiggy Customer", zomato: "Zomato Customer" } as const;

/** The details of an order that carries its cart; null when it does not. */
export function detailsFromCart(order: OnlineOrder): OrderDetails | null {
  if (!order.cartItems || order.cartItems.length === 0) return null;
  const address = order.customerArea || "";
  return {
    id: order.id,
    order_id: order.id,
    platform: order.platform,
    status: order.status,
    order_time: order.time,
    items: order.cartItems.map((item) => ({
      id: item.item_id,
      name: item.name,
      quantity: item.quantity,
      price: item.sub_total / item.quantity,
      total_price: item.total,
    })),
    customer: {
      name: order.customerName || CUSTOMER_BY_PLATFORM[order.platform],
      phone: "",
      address,
    },
    delivery: { type: order.deliveryMode === "PICKUP" ? "pickup" : "delivery", address },
    total_amount: order.amount,
    subtotal: order.amount,
    otp: order.otp,
    paymentMethod: order.paymentMethod,
    expectedHandOverTime: order.expectedHandOverTime,
  };
}

/**
 * One cart line per detail item; the category is the first dish's of the
 * same name. An item without a name (the platforms' records, and the local
 * menu's dishes, may lack it) matches no dish and is shown as "Item " and
 * its id, as a loaded order shows a line whose dish has no name.
 */
export function platformLines(
  details: OrderDetails,
  menu: readonly MenuItemResponse[],
): OrderItemModel[] {
  return (details.items ?? []).map((item, i) => {
    const menuId = item.id ? String(item.id) : `online-${i}`;
    const name = typeof item.name === "string" ? item.name : "";
    const wanted = name.toLowerCase();
    const dish = wanted
      ? menu.find((d) => (d.dish_name ?? "").toLowerCase() === wanted)
      : undefined;
    return {
      cartLineId: newCartLineId(),
      menuId,
      name: name ? titleCase(name) : `Item ${menuId}`,
      quantity: item.quantity,
      unitPrice: item.price,
      totalPrice: item.total_price ?? item.price * item.quantity,
      status: "pending",
      isMrpInclusive: true,
      category: dish?.category ?? ONLINE_ORDER_CATEGORY,
      isPrinted: false,
      originalQuantity: item.quantity,
    };
  });
}

/** The screen's order type for the platform's delivery type. */
export function platformOrderType(details: OrderDetails): ApiOrderType {
  const type = details.delivery?.type;
  if (type === "delivery") return "delivery";
  if (type === "pickup") return "takeaway";
  return "dine_in";
}

/** The heading over the address: by how the order leaves the restaurant. */
export function deliveryHeading(details: OrderDetails): string {
  const type = details.delivery?.type;
  if (type === "pickup") return "Pickup Order";
  if (type === "dine_in") return "Dine In";
  return "Delivery Address";
}
