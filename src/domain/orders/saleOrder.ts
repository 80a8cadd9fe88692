// Which cloud order and diner a sale of the cart belongs to, read from the
// order state alone. Pure.
import type { CustomerData } from "../../types/customer";
import type { OrderState } from "./orderReducer";

/** The phone sent as `loyalty_customer_phone`: the selected diner's, else the typed one, else null. */
export function loyaltyCustomerPhone(
  selectedCustomer: Pick<CustomerData, "phone"> | null,
  customerPhone: string,
): string | null {
  return selectedCustomer?.phone || customerPhone || null;
}

/**
 * The cloud order that a payment or a save of this cart created before its
 * bill failed: the cart's order id while no loaded order holds the screen.
 * The payment keeps it there (as the final bill keeps the order it creates),
 * so the next press bills that order, and a KOT, a park or an offline record
 * works on it, instead of posting the sale again.
 */
export function unbilledCloudOrder(
  state: Pick<OrderState, "orderId" | "loadedOrderStatus">,
): number | null {
  if (state.orderId === null || state.loadedOrderStatus !== null) return null;
  const id = Number(state.orderId);
  return state.orderId.trim() === "" || Number.isNaN(id) ? null : id;
}

/** A loaded order holds the screen: an order id with the status it was loaded (or sent) with. */
export const holdsLoadedOrder = (state: Pick<OrderState, "orderId" | "loadedOrderStatus">) =>
  state.orderId !== null && state.loadedOrderStatus !== null;
