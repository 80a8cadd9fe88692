// The kitchen ticket of an accepted QR order and the texts its cards show.
import type { ReceiptData } from "../../services/printDispatch";
import type { QrAcceptResponse, QrPendingOrder } from "../../types/qrOrdering";

/** The card's title: the back end's ready-made label, else "Table " and the label. */
export const cardTitle = (order: QrPendingOrder): string =>
  order.display_label || `Table ${order.table_label}`;

export function locationChip(order: QrPendingOrder): string {
  if (!order.location_verified) return "Location unverified";
  return order.distance_m == null ? "Verified" : `Verified (${Math.round(order.distance_m)}m)`;
}

export const expiryChip = (secondsLeft: number): string =>
  `expires in ${Math.max(0, Math.round(secondsLeft / 60))} min`;

/** The unit an accepted order names in its toast. */
export function unitLabel({ guest_order, order }: QrAcceptResponse): string {
  if (guest_order.display_label) return guest_order.display_label;
  if (order.table_no) return `Table ${order.table_no}`;
  return guest_order.table_label;
}

/** The KOT record of an accepted order: the kitchen ticket only. */
export function kotRecord({ guest_order, order }: QrAcceptResponse): ReceiptData {
  const items = order.items.map((line) => {
    const rate = line.item_price ?? 0;
    const quantity = line.quantity || 1;
    return {
      name: line.menu_item_name || "Unknown Item",
      quantity,
      rate,
      price: rate * quantity,
      category: "General",
    };
  });
  const total = items.reduce((sum, line) => sum + line.price, 0);
  return {
    orderId: order.id,
    tokenNo: order.sequence_no,
    orderType: order.order_type || "dine_in",
    paymentMethod: "KOT",
    items,
    subtotal: total,
    totalAmount: total,
    discount: 0,
    cgst: 0,
    sgst: 0,
    serviceCharge: 0,
    tableName: order.table_no || guest_order.display_label || guest_order.table_label || "",
    tokenNumbers: [String(order.sequence_no)],
  };
}
