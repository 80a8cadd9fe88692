// Token mode's rules, pure: which menu set and dishes the counter offers,
// the cart addressed by menu item (one line per item; lines a standard cart
// left behind move together), and what a token sale sends, keeps and
// prints: a zero-charge bill, an offline record with all charges 0, one
// slip per unit, and the check-in record and local check-in order.
import type { BillingFinalizeRequest } from "../../services/billingService";
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { TokenSlipInput } from "../../services/printDispatch";
import type { TableRef } from "../../types/tableLayout";
import type { MenuItemResponse } from "../../types/menu";
import type {
  OrderApiRequest,
  OrderApiRequestItem,
  OrderItemModel,
  PaymentMethod,
} from "../../types/order";
import type { OfflineOrderData } from "../../services/offlineOrderService";
import {
  offlineBill,
  preferenceBill,
  roundTo2,
  type BillPreferences,
  type RateBill,
} from "../../utils/billArithmetic";
import type { BillingData } from "./billingChoice";
import { atPrintedFloor, linesOfDish, plainLine, withQuantity, type DishInCart } from "./cartLines";
import { cloudOrderBody } from "./kitchenOrder";
import { DEFAULT_MENU_SET, TOKEN, titleCase } from "./orderMenu";
import {
  billRequest,
  offlinePaymentRecord,
  quickOrderBody,
  type QuickOrderFacts,
} from "./quickPayment";
import type { CheckInRecord } from "./recentOrderRows";

export const TOKEN_EMPTY_MESSAGE = "Please add token items to proceed.";
export const TOKEN_PAYMENT_DONE = "Token Payment Complete!";
export const TOKEN_PAYMENT_FAILED = "Token Payment Failed";
export const TOKEN_ORDER_NOT_CREATED = "Failed to create token order";
export const CHECK_IN_MARK_FAILED = "Failed to mark order as Check-In";
const CHECK_IN_TAIL = "\n\nBill printed. Customer can pay later from Recent Orders.";

// ---- menu ----

/**
 * The set the counter sells from: "Token" when a set of exactly that name
 * exists, else the first of the sets sorted as the standard screen sorts
 * them ("Default" first, the rest by name). `names` null: offline or not
 * read, which gives "Default".
 */
export function tokenMenuSet(names: readonly string[] | null): string {
  if (names === null || names.length === 0) return DEFAULT_MENU_SET.name;
  if (names.includes(TOKEN)) return TOKEN;
  const isDefault = (name: string) => name.toLowerCase() === "default";
  const sorted = [...names].sort((a, b) =>
    isDefault(a) !== isDefault(b) ? (isDefault(a) ? -1 : 1) : a.localeCompare(b),
  );
  return sorted[0];
}

/** The token dishes the grid shows: category exactly "Token", matching the search text. */
export function tokenDishes(
  dishes: readonly MenuItemResponse[],
  searchQuery: string,
): MenuItemResponse[] {
  const wanted = searchQuery.toLowerCase();
  return dishes.filter(
    (dish) =>
      dish.category === TOKEN &&
      [dish.dish_name, dish.description, dish.category].some((text) =>
        (text ?? "").toLowerCase().includes(wanted),
      ),
  );
}

// ---- cart, by menu item ----

/** Per menu item, what its card shows: the quantity of its (first) line, not a sum. */
export function tokenDishesInCart(lines: readonly OrderItemModel[]): Map<string, DishInCart> {
  const byDish = new Map<string, DishInCart>();
  for (const line of lines) {
    if (byDish.has(line.menuId)) continue;
    byDish.set(line.menuId, {
      quantity: line.quantity,
      firstLineId: line.cartLineId,
      minusDisabled: atPrintedFloor(line),
    });
  }
  return byDish;
}

/** Every line of the menu item at `quantity`; 0 removes them all. */
export function setTokenQuantity(
  cart: readonly OrderItemModel[],
  menuId: string,
  quantity: number,
): OrderItemModel[] {
  if (quantity === 0) return removeTokenLines(cart, menuId);
  return cart.map((line) => (line.menuId === menuId ? withQuantity(line, quantity) : line));
}

export const removeTokenLines = (cart: readonly OrderItemModel[], menuId: string) =>
  cart.filter((line) => line.menuId !== menuId);

/** A click on a card: a first line of 1, else every line of the item at the first's quantity + 1. */
export function addTokenDish(
  cart: readonly OrderItemModel[],
  dish: MenuItemResponse,
): OrderItemModel[] {
  const existing = linesOfDish(cart, dish.id);
  if (existing.length === 0) return [...cart, plainLine(dish)];
  return setTokenQuantity(cart, String(dish.id), existing[0].quantity + 1);
}

/**
 * The typed quantities, by menu item id, as every line of that item's
 * quantity box: the snapshot rule reads them per line.
 */
export function boxesByLine(
  cart: readonly OrderItemModel[],
  typedByMenuId: ReadonlyMap<string, string>,
): Map<string, string> {
  const boxes = new Map<string, string>();
  for (const line of cart) {
    const typed = typedByMenuId.get(line.menuId);
    if (typed !== undefined) boxes.set(line.cartLineId, typed);
  }
  return boxes;
}

// ---- the token sale ----

export const unitsOf = (lines: readonly OrderItemModel[]) =>
  lines.reduce((sum, line) => sum + line.quantity, 0);

/** The sum of the line totals to 2 decimals, and that sum to the whole rupee (a half rounds up). */
export function tokenTotals(lines: readonly OrderItemModel[]) {
  const subtotal = roundTo2(lines.reduce((sum, line) => sum + line.totalPrice, 0));
  return { subtotal, total: Math.floor(subtotal + 0.5) };
}

/**
 * The body of a token sale, posted online ("in_progress", the zero-charge
 * bill settles it) or kept offline ("completed"): the quick payment's body,
 * except that a line without modifiers carries no `selected_modifiers` at
 * all, where the standard screen sends an empty list.
 */
export function tokenOrderBody(
  online: boolean,
  facts: QuickOrderFacts,
  tempId: string,
  phone: string | null,
): OrderApiRequest {
  const body = quickOrderBody(online, facts, tempId, phone);
  const items = body.items.map(({ selected_modifiers, ...line }): OrderApiRequestItem =>
    selected_modifiers?.length ? { ...line, selected_modifiers } : line,
  );
  return { ...body, items };
}

/** A token sale's bill amounts: the subtotal, its whole-rupee total, and no charges at all. */
export function zeroRateBill(lines: readonly OrderItemModel[]): RateBill {
  const { subtotal, total } = tokenTotals(lines);
  const none = { discount: 0, serviceCharge: 0, cgst: 0, sgst: 0, tip: 0, roundOff: 0 };
  return { ...none, subtotal, total, cgstPercent: 0, sgstPercent: 0 };
}

/** The bill of a token sale: no tax, discount, service charge, tip or round-off. */
export const zeroChargeBill = (
  orderId: number,
  lines: readonly OrderItemModel[],
  method: PaymentMethod,
): BillingFinalizeRequest => billRequest(orderId, zeroRateBill(lines), method);

/** The finalised local record of a token sale made offline; every charge 0. */
export const tokenOfflineRecord = (
  body: OrderApiRequest,
  facts: QuickOrderFacts,
  method: PaymentMethod,
  now = new Date(),
): OfflineOrderEntry =>
  offlinePaymentRecord(body, facts, zeroRateBill(facts.snapshot), method, now);

const tableText = (table: TableRef | null) => (table === null ? "" : String(table));

/** One slip request per line; the command prints one slip per unit. */
export const tokenSlips = (lines: readonly OrderItemModel[]): TokenSlipInput[] =>
  lines.map((line) => {
    const slip: TokenSlipInput = { name: line.name, quantity: line.quantity };
    if (line.selectedModifiers?.length) {
      slip.modifiers = line.selectedModifiers.map((m) => ({ name: m.name, quantity: m.quantity }));
    }
    return slip;
  });

export const tokenPaymentLines = (orderId: string | number, units: number, total: number) =>
  `Order #${orderId}\nTokens issued: ${units}\nTotal: ₹${total}`;

/** The paragraph added to a token sale's toast when its slips did not print. */
export const slipsNotPrinted = (error: string) => `Slips not printed: ${error}`;

// ---- saving and loading ----

/**
 * The bill of a token order saved with a payment: the restaurant's GST
 * (9 % + 9 % online, 2.5 % + 2.5 % offline when unreadable), no discount or
 * service charge, the screen's tip, the total to the whole rupee.
 */
export function tokenSaveBill(
  snapshot: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  online: boolean,
  tip: number,
): RateBill {
  const rates: BillPreferences = {
    cgst: preferences?.cgst,
    sgst: preferences?.sgst,
    discount_type: "amount",
    discount_value: 0,
    service_charge: 0,
  };
  return online ? preferenceBill(snapshot, rates, tip) : offlineBill(snapshot, rates, tip);
}

/**
 * The stored lines a token cart is rebuilt from when an offline order is
 * loaded or modified: the order's `items` (menu item id and quantity), never
 * its `fullItems` display copy.
 */
export const tokenStoredLines = (orderData: OfflineOrderData): unknown[] =>
  Array.isArray(orderData.items) ? orderData.items : [];

// ---- check-in ----

/** The advanced billing dialog's starting values: GST as given, no discount or service charge. */
export const tokenDialogStart = (cgstPercent: number, sgstPercent: number) => ({
  cgstPercent,
  sgstPercent,
  serviceCharge: 0,
  discount: 0,
});

const recordItems = (lines: readonly OrderItemModel[]) =>
  lines.map((line) => {
    const item: Record<string, unknown> = {
      name: titleCase(line.name),
      quantity: line.quantity,
      rate: line.unitPrice,
      price: line.unitPrice * line.quantity,
      category: line.category,
    };
    if (line.selectedModifiers?.length) {
      item.modifiers = line.selectedModifiers.map(({ name, priceType, price, quantity }) => ({
        name,
        priceType,
        price,
        quantity,
      }));
    }
    return item;
  });

/** The check-in record of a cloud order, kept until the recent view takes the payment. */
export function checkInRecord(
  orderId: number,
  facts: QuickOrderFacts,
  data: BillingData,
  now = Date.now(),
): CheckInRecord {
  return {
    orderId,
    timestamp: now,
    items: recordItems(facts.snapshot),
    subtotal: data.subtotal,
    cgst: data.cgst,
    sgst: data.sgst,
    serviceCharge: data.serviceCharge,
    discount: data.discount,
    tip: data.tip,
    roundOff: data.roundingAdj,
    finalTotal: data.finalTotal,
    tableNo: tableText(facts.table),
    orderType: facts.orderType,
  };
}

/** `records` with `record` under its order id, replacing an earlier one of that id. */
export const withCheckInRecord = (
  records: Readonly<Record<string, CheckInRecord>>,
  record: CheckInRecord,
): Record<string, CheckInRecord> => ({ ...records, [String(record.orderId)]: record });

/** The local check-in order of a cart the cloud has not seen; the sync never sends it. */
export function localCheckInOrder(
  tempId: string,
  facts: QuickOrderFacts,
  data: BillingData,
  now = new Date(),
): OfflineOrderEntry {
  // Only the lines and the table are taken from the standard body.
  const body = cloudOrderBody(
    "in_progress",
    { cart: facts.snapshot, table: facts.table, orderType: facts.orderType },
    tempId,
    null,
  );
  return {
    tempId,
    orderData: {
      items: body.items,
      table_no: body.table_no,
      order_instructions: "",
      order_type: body.order_type,
      status: "check_in",
    },
    status: "check_in",
    timestamp: now.getTime(),
    retryCount: 0,
    displayId: tempId,
    totalAmount: data.finalTotal,
    itemCount: facts.snapshot.length,
    tableNo: tableText(facts.table),
    orderType: facts.orderType,
    billSubtotal: data.subtotal,
    billCgst: data.cgst,
    billSgst: data.sgst,
    billServiceCharge: data.serviceCharge,
    billDiscount: data.discount,
    billTip: data.tip,
    billRoundOff: data.roundingAdj,
    billPaymentMode: null,
    isFinalized: false,
    isCheckIn: true,
  };
}

export const tokenCheckInMessage = (shownId: string) => `${shownId}${CHECK_IN_TAIL}`;
