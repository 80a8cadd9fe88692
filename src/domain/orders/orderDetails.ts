// What opening a recent-orders row does, and the details popup's data as
// pure functions: which of the row kinds and statuses resumes, shows or only
// explains itself, the replacement of a modified order, the lines and bill
// of a cloud order, of an order in the local store and of a Zomato order, and
// the popup's payment and modifier texts. The hook useOrderDetails does the
// reads.
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { RecentOrderItem } from "./recentOrderRows";
import {
  extractItemModifiers,
  menuItemById,
  numberOf,
  printErrorText,
  resolveItemDetails,
  UNKNOWN_PRINT_ERROR,
  type LooseRecord,
} from "./recentPrintHelpers";

/** The popup's bill: a cloud bill, or one built from a local or platform order. */
export interface DetailsBill {
  subtotal: number;
  cgst: number;
  sgst: number;
  service_charge: number;
  tip: number;
  discount_value: number;
  round_off_amount: number;
  total: number;
  payments: { payment_mode: string; amount: number }[];
  status?: string;
}

/** One line of the popup. */
export interface DetailsLine {
  dish_name: string;
  quantity: number;
  unit_price: number;
  total: number;
  menu_item_id?: string;
  category?: string;
  modifiers?: readonly LooseRecord[];
  special_instructions?: string;
}

const recordOf = (value: unknown): LooseRecord | undefined =>
  typeof value === "object" && value !== null ? (value as LooseRecord) : undefined;
const listOf = (value: unknown): LooseRecord[] =>
  Array.isArray(value) ? value.map((element) => recordOf(element) ?? {}) : [];
const textOf = (value: unknown): string | undefined =>
  value === null || value === undefined || value === "" ? undefined : String(value);

/** The popup text of a list of payments: SPLIT with amounts, one mode, or N/A. */
export function paymentText(payments: DetailsBill["payments"] | undefined): string {
  if (!payments || payments.length === 0) return "N/A";
  if (payments.length === 1) return payments[0].payment_mode.toUpperCase();
  const parts = payments.map(
    (payment) => `${payment.payment_mode.toUpperCase()} (₹${payment.amount.toFixed(2)})`,
  );
  return `SPLIT: ${parts.join(", ")}`;
}

/** A line's modifiers as one text: each name, "×n" after it above 1; empty when none. */
export function modifierText(line: Pick<DetailsLine, "modifiers">): string {
  const modifiers = extractItemModifiers({ modifiers: line.modifiers ?? [] }) ?? [];
  return modifiers.map((m) => (m.quantity > 1 ? `${m.name} ×${m.quantity}` : m.name)).join(", ");
}

// ---- opening a row ----

/** What opening a row leads to. */
export type Opening =
  | { kind: "checkIn" }
  | { kind: "platform" }
  | { kind: "resume"; orderId: string | number }
  | { kind: "local" }
  | { kind: "cloud"; orderId: number }
  | { kind: "pendingSync" }
  | { kind: "none" };

/** A cloud row's order number: its id without "ORD-". */
export const cloudIdOf = (row: Pick<RecentOrderItem, "id">) =>
  Number.parseInt(row.id.replace("ORD-", ""), 10);

export const isPlatformOrderId = (id: string) =>
  id.startsWith("ZOMATO-") || id.startsWith("SWIGGY-");

/**
 * The kinds in the order they are tested: Check-In, delivery platform, the
 * local store, then the cloud. `canResume`: the order screen listens for a
 * resumed order.
 */
export function openingOf(row: RecentOrderItem, canResume: boolean): Opening {
  if (row.isCheckIn || row.status === "check_in") return { kind: "checkIn" };
  if (isPlatformOrderId(row.id)) return { kind: "platform" };
  const open = row.status === "parked" || row.status === "in_progress";
  if (row.isOffline) {
    if (open)
      return canResume && row.tempId ? { kind: "resume", orderId: row.tempId } : { kind: "none" };
    if ((row.status === "completed" || row.status === "modified") && row.tempId) {
      return { kind: "local" };
    }
    return { kind: "pendingSync" };
  }
  if (open) return canResume ? { kind: "resume", orderId: cloudIdOf(row) } : { kind: "none" };
  return { kind: "cloud", orderId: cloudIdOf(row) };
}

/**
 * The order that replaced a modified one: the same base id with the next
 * "-M" or "/m" counter, matched by temp id or id, or an offline row whose id
 * holds it. Only modified rows have one.
 */
export function getSuccessorOrder(
  row: RecentOrderItem,
  rows: readonly RecentOrderItem[],
): RecentOrderItem | undefined {
  if (row.status !== "modified") return undefined;
  const pieces = (row.tempId || row.id.replace("ORD-", "")).split(/\/m|-M/i);
  const last = pieces[pieces.length - 1];
  const counter = pieces.length >= 2 && /^\d+$/.test(last) ? Number(last) + 1 : 1;
  const candidates = [`${pieces[0]}-M${counter}`, `${pieces[0]}/m${counter}`];
  return rows.find(
    (other) =>
      candidates.some((c) => other.tempId === c || other.id === c) ||
      (other.isOffline && candidates.some((c) => other.id.includes(c))),
  );
}

// ---- cloud order ----

/** The cloud order's lines, named and priced from the menu where the order lacks them. */
export function cloudOrderLines(
  items: readonly LooseRecord[],
  menu: readonly LooseRecord[],
): DetailsLine[] {
  return items.map((item) => {
    const id = textOf(item.menu_item_id) ?? textOf(item.id);
    const found = menuItemById(menu, id);
    const quantity = numberOf(item.quantity) ?? 1;
    const unitPrice =
      numberOf(item.unit_price) ?? numberOf(item.item_price) ?? numberOf(found?.price) ?? 0;
    const line: DetailsLine = {
      dish_name: textOf(found?.dish_name) ?? textOf(found?.name) ?? "Unknown Item",
      quantity,
      unit_price: unitPrice,
      total: numberOf(item.total_price) ?? quantity * unitPrice,
      menu_item_id: id,
    };
    if (Array.isArray(item.modifiers)) line.modifiers = listOf(item.modifiers);
    return line;
  });
}

/** Every line at the menu item's price today, without modifiers. */
export function cloudLinesAtMenuPrice(
  items: readonly LooseRecord[],
  menu: readonly LooseRecord[],
): DetailsLine[] {
  return cloudOrderLines(items, menu).map((line) => {
    const unitPrice = numberOf(menuItemById(menu, line.menu_item_id)?.price) ?? 0;
    return {
      dish_name: line.dish_name,
      quantity: line.quantity,
      unit_price: unitPrice,
      total: line.quantity * unitPrice,
      menu_item_id: line.menu_item_id,
    };
  });
}

/** Where the two recent views' details differ. */
export interface DetailsRules {
  /** A cloud order's lines: as ordered, or at today's menu prices without modifiers. */
  cloudLines: (items: readonly LooseRecord[], menu: readonly LooseRecord[]) => DetailsLine[];
  /** A local order's lines keep their modifiers, and the popup shows them. */
  showsModifiers: boolean;
}

export const STANDARD_DETAILS: DetailsRules = { cloudLines: cloudOrderLines, showsModifiers: true };

/** The token view: cloud lines at today's prices, no line shows modifiers. */
export const TOKEN_DETAILS: DetailsRules = {
  cloudLines: cloudLinesAtMenuPrice,
  showsModifiers: false,
};

/** A load failure's text, whatever was thrown; "Unknown error occurred" when nothing says. */
export function detailsErrorText(error: unknown): string {
  const text = printErrorText(error);
  return text === "" || text === "{}" || text === "null" ? UNKNOWN_PRINT_ERROR : text;
}

// ---- local store order ----

/** A local order's bill from its `bill*` fields: one payment of the whole total. */
export function localBill(entry: OfflineOrderEntry): DetailsBill {
  const total = entry.totalAmount ?? 0;
  return {
    subtotal: entry.billSubtotal ?? 0,
    cgst: entry.billCgst ?? 0,
    sgst: entry.billSgst ?? 0,
    service_charge: entry.billServiceCharge ?? 0,
    tip: entry.billTip ?? 0,
    discount_value: entry.billDiscount ?? 0,
    round_off_amount: entry.billRoundOff ?? 0,
    total,
    payments: [{ payment_mode: entry.billPaymentMode || "CASH", amount: total }],
  };
}

/** The order screen's own cart copy, when the entry holds one. */
export const cartCopyOf = (entry: OfflineOrderEntry) => {
  const copy = (entry.orderData as LooseRecord).fullItems;
  return Array.isArray(copy) && copy.length > 0 ? listOf(copy) : undefined;
};

/** Lines from the cart copy, with the prices they were sold at and their modifiers. */
export const cartCopyLines = (copy: readonly LooseRecord[]): DetailsLine[] =>
  copy.map((element) => {
    const line: DetailsLine = {
      dish_name: textOf(element.name) ?? "Unknown Item",
      quantity: numberOf(element.quantity) ?? 0,
      unit_price: numberOf(element.unitPrice) ?? 0,
      total: numberOf(element.totalPrice) ?? 0,
      category: textOf(element.category) ?? "",
    };
    if (Array.isArray(element.selectedModifiers)) {
      line.modifiers = listOf(element.selectedModifiers);
    }
    return line;
  });

/** Lines from the order request's items, named from the menu, without prices. */
export const requestLines = (
  items: readonly LooseRecord[],
  menu: readonly LooseRecord[],
): DetailsLine[] =>
  items.map((item) => {
    const { name, category } = resolveItemDetails(item, menu);
    return {
      dish_name: name,
      category,
      quantity: numberOf(item.quantity) ?? 0,
      unit_price: 0,
      total: 0,
    };
  });

// ---- Zomato order ----

/** Field after field of nested objects; undefined where the path breaks. */
const at = (value: unknown, ...path: (string | number)[]): unknown =>
  path.reduce<unknown>(
    (node, key) => (Array.isArray(node) ? node[key as number] : recordOf(node)?.[key]),
    value,
  );

/** A Zomato order's bill: its cart totals, the discount as a positive amount, the tax halved. */
export function zomatoBill(order: LooseRecord): DetailsBill {
  const cart = order.cartDetails;
  const total = numberOf(at(cart, "total", "amountDetails", "totalCost")) ?? 0;
  const discount = numberOf(
    at(cart, "discountApplied", "discounts", 0, "discount", "totalDiscountAmount"),
  );
  const charges = at(cart, "charges");
  const tax = (Array.isArray(charges) ? charges : []).find(
    (charge) => at(charge, "amountDetails", "type") === "tax",
  );
  const taxAmount = numberOf(at(tax, "amountDetails", "amountTotalCost")) ?? 0;
  return {
    subtotal: numberOf(at(cart, "subtotal", "amountDetails", "totalCost")) ?? 0,
    discount_value: Math.abs(discount ?? 0),
    total,
    service_charge: 0,
    tip: 0,
    round_off_amount: 0,
    cgst: taxAmount / 2,
    sgst: taxAmount / 2,
    payments: [{ payment_mode: textOf(order.paymentMethod) ?? "PAID", amount: total }],
  };
}

/** A Zomato order's dishes as lines, each carrying the order's instruction. */
export function zomatoLines(order: LooseRecord): (DetailsLine & { id: number })[] {
  const note = textOf(at(order, "instruction", "text")) ?? "";
  return listOf(at(order.cartDetails, "items", "dishes")).map((dish, index) => ({
    id: index + 1,
    menu_item_id: textOf(dish.id),
    dish_name: textOf(dish.name) ?? "",
    quantity: numberOf(dish.quantity) ?? 0,
    unit_price: numberOf(dish.unitCost) ?? 0,
    total: numberOf(dish.totalCost) ?? 0,
    category: "Online Order",
    special_instructions: note,
  }));
}
