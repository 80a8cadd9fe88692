// What the KOT and park actions send and keep: the order body for the cloud,
// the offline record, the kitchen lines and their print job, the copies and
// the success texts. Pure, apart from the diner map in browser storage.
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { ReceiptData, ReceiptItem } from "../../services/printDispatch";
import type { CustomerPreferences } from "../../services/customerService";
import type { TableRef } from "../../types/tableLayout";
import type {
  ApiOrderType,
  OrderApiRequest,
  OrderFullItem,
  OrderItemModel,
  OrderStatus,
} from "../../types/order";
import { titleCase } from "./orderMenu";

/** Browser-storage key: the diner's phone under each order id, kept so a loaded order brings the diner back. */
export const ORDER_CUSTOMER_MAP_KEY = "orderCustomerMap";

export type KitchenAction = "kot" | "park";

const STATUS_OF: Record<KitchenAction, OrderStatus> = { kot: "in_progress", park: "parked" };

/** An id the cloud never gave: one that does not read as a number. */
export const isOfflineId = (orderId: string) =>
  orderId.trim() === "" || Number.isNaN(Number(orderId));

const tableText = (table: TableRef | null) => (table === null ? "" : String(table));

const bodyItems = (cart: readonly OrderItemModel[]) =>
  cart.map((line) => ({
    menu_item_id: parseInt(line.menuId, 10),
    quantity: line.quantity,
    selected_modifiers: (line.selectedModifiers ?? []).map((m) => ({
      modifier_option_id: m.optionId,
      quantity: m.quantity,
    })),
  }));

export interface OrderFacts {
  cart: readonly OrderItemModel[];
  table: TableRef | null;
  orderType: ApiOrderType;
}

/** The body of POST /orders for the cart, with the given status. */
export function cloudOrderBody(
  status: OrderStatus,
  { cart, table, orderType }: OrderFacts,
  tempId: string,
  phone: string | null,
): OrderApiRequest {
  return {
    items: bodyItems(cart),
    table_no: tableText(table),
    order_instructions: "",
    order_type: orderType,
    status,
    temp_client_id: tempId,
    loyalty_customer_phone: phone,
  };
}

/** The body of POST /orders for a KOT or a park. */
export const orderBody = (
  action: KitchenAction,
  facts: OrderFacts,
  tempId: string,
  phone: string | null,
): OrderApiRequest => cloudOrderBody(STATUS_OF[action], facts, tempId, phone);

/** The lines as the order keeps them for display. */
export const fullItems = (cart: readonly OrderItemModel[]): OrderFullItem[] =>
  cart.map((line) => ({
    name: line.name,
    quantity: line.quantity,
    unitPrice: line.unitPrice,
    totalPrice: line.totalPrice,
    category: line.category,
    menuId: line.menuId,
    selectedModifiers: line.selectedModifiers ?? [],
  }));

export interface OfflineFacts extends OrderFacts {
  /** The screen's order id: a cloud id, an offline id, or none. */
  orderId: string | null;
  tempOrderId: string | null;
  /** The screen bill's final total of the whole cart. */
  finalTotal: number;
}

/**
 * The local record of a KOT or park made offline. A resumed cloud order
 * keeps its cloud id as `backend_order_id`, so the replay can find the
 * order it belongs to instead of taking it for a new one.
 */
export function offlineRecord(
  action: KitchenAction,
  facts: OfflineFacts,
  drawTempId: () => string,
  now = new Date(),
): OfflineOrderEntry {
  const { cart, table, orderType, orderId } = facts;
  const offlineId = orderId !== null && isOfflineId(orderId) ? orderId : null;
  const tempId = facts.tempOrderId ?? offlineId ?? drawTempId();
  const orderData: OfflineOrderEntry["orderData"] = {
    items: bodyItems(cart),
    table_no: tableText(table),
    order_instructions: "",
    order_type: orderType,
    status: STATUS_OF[action],
    fullItems: fullItems(cart),
  };
  if (action === "kot") orderData.temp_client_id = tempId;
  if (orderId !== null && offlineId === null) orderData.backend_order_id = Number(orderId);
  return {
    tempId,
    orderData,
    status: offlineId !== null ? "pending_update" : "pending_create",
    timestamp: now.getTime(),
    retryCount: 0,
    displayId: tempId.slice(0, 6),
    totalAmount: facts.finalTotal,
    itemCount: cart.reduce((sum, line) => sum + line.quantity, 0),
    tableNo: tableText(table),
    orderType,
    createdAt: now.toISOString(),
  };
}

/**
 * The lines the kitchen has not seen, in cart order: an unprinted line in
 * full, a printed one by what was added since it was printed.
 */
export function kitchenLines(cart: readonly OrderItemModel[]): ReceiptItem[] {
  const lines: ReceiptItem[] = [];
  for (const line of cart) {
    const printed = line.isPrinted === true ? (line.originalQuantity ?? 0) : 0;
    const quantity = printed > 0 ? line.quantity - printed : line.quantity;
    if (quantity > 0) lines.push(receiptItem(line, quantity));
  }
  return lines;
}

/** A print line of `quantity` units of the cart line, at unit price (modifier prices not in it). */
export function receiptItem(line: OrderItemModel, quantity: number): ReceiptItem {
  const item: ReceiptItem = {
    name: titleCase(line.name),
    quantity,
    rate: line.unitPrice,
    price: line.unitPrice * quantity,
    category: line.category,
  };
  if (line.selectedModifiers?.length) {
    item.modifiers = line.selectedModifiers.map(({ name, priceType, price, quantity: q }) => ({
      name,
      priceType,
      price,
      quantity: q,
    }));
  }
  return item;
}

export interface KotJobFacts {
  orderId: string;
  /** The token number of a cloud order this action created. */
  tokenNo: number | null;
  orderType: ApiOrderType;
  table: TableRef | null;
  /** The screen's token number as it stands now. */
  tokenNumber: number | null;
}

/** The KOT-only print job of the kitchen lines. */
export function kotJob(lines: ReceiptItem[], facts: KotJobFacts): ReceiptData {
  const total = lines.reduce((sum, line) => sum + line.price, 0);
  const job: ReceiptData = {
    orderId: facts.orderId,
    orderType: facts.orderType,
    paymentMethod: "KOT",
    items: lines,
    subtotal: total,
    discount: 0,
    cgst: 0,
    sgst: 0,
    serviceCharge: 0,
    totalAmount: total,
  };
  if (facts.tokenNo !== null) job.tokenNo = facts.tokenNo;
  if (facts.table !== null) job.tableName = String(facts.table);
  if (facts.tokenNumber !== null) job.tokenNumbers = [String(facts.tokenNumber)];
  return job;
}

/** The profile's KOT copies when set and not 0, at least 1; else 1. */
export function kotCopies(preferences: Partial<CustomerPreferences> | null | undefined): number {
  const copies = Number(preferences?.default_kot_copies);
  return Number.isFinite(copies) && copies !== 0 ? Math.max(1, Math.floor(copies)) : 1;
}

export const KOT_TAIL_RESUMED = "Order status updated to In Progress.";
export const KOT_TAIL_SAVED = "Order saved to backend - you can resume it from Recent Orders.";
export const KOT_TAIL_OFFLINE = "Order saved offline - it will sync when back online.";

export function kotToastMessage(orderId: string, lineCount: number, copies: number, tail: string) {
  const copyWord = copies === 1 ? "copy" : "copies";
  return (
    `KOT #${orderId} printed successfully!\n\n` +
    `Printed ${lineCount} item(s) to kitchen (${copies} ${copyWord}).\n\n${tail}`
  );
}

/** Token mode prints one copy and says no count. */
export const tokenKotToastMessage = (orderId: string, lineCount: number, tail: string) =>
  `KOT #${orderId} printed successfully!\n\nPrinted ${lineCount} item(s) to kitchen.\n\n${tail}`;

export function parkToastMessage(orderId: string, resumed: boolean) {
  const tail = resumed
    ? "Order status updated to Parked."
    : "You can resume it from Recent Orders.";
  return `Order #${orderId} parked successfully!\n\n${tail}`;
}

/** Keeps the diner's phone for the order, so loading it again brings the diner back. */
export function rememberOrderCustomer(orderId: string, phone: string): void {
  let map: Record<string, unknown> = {};
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(ORDER_CUSTOMER_MAP_KEY) ?? "{}");
    if (typeof stored === "object" && stored !== null && !Array.isArray(stored)) {
      map = stored as Record<string, unknown>;
    }
  } catch {
    // An unreadable map is replaced by one that holds this order.
  }
  map[orderId] = phone;
  localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, JSON.stringify(map));
}
