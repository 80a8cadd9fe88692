// What the order history panel shows of an order, apart from drawing it:
// the filters, the dish names of a row, the detail lines of an opened order,
// the payment line of its bill, and the panel's money and time forms.
import type { MenuItemResponse } from "../../types/menu";
import type { BillingPayment } from "../../services/billingService";
import type { HistoryOrder, HistoryOrderItem, HistoryOrderItemModifier } from "../../types/order";
import type { Language } from "../../utils/translations/types";
import { indianLocale, num } from "./panelFormats";

/** The statuses the status filter offers, in its order, with their theme colour role. */
export const statusColors = {
  in_progress: "warning",
  completed: "success",
  admin_modified: "error",
  parked: "warning",
  refunded: "info",
} as const;

export type KnownStatus = keyof typeof statusColors;
export const statuses = Object.keys(statusColors) as KnownStatus[];

export const isKnownStatus = (status: string): status is KnownStatus => status in statusColors;

export interface HistoryFilters {
  searchTerm: string;
  selectedTable: number | null;
  selectedStatus: string | null;
}

/** The orders all three filters keep, in list order. The search text is not trimmed. */
export function filterOrders(orders: HistoryOrder[], filters: HistoryFilters): HistoryOrder[] {
  const search = filters.searchTerm.toLowerCase();
  return orders.filter(
    (order) =>
      (search === "" ||
        String(order.id).toLowerCase().includes(search) ||
        (order.sequence_no !== undefined &&
          order.sequence_no !== null &&
          String(order.sequence_no).toLowerCase().includes(search))) &&
      (filters.selectedTable === null ||
        (order.table_no !== null &&
          order.table_no !== undefined &&
          Number(order.table_no) === filters.selectedTable)) &&
      (filters.selectedStatus === null || order.status === filters.selectedStatus),
  );
}

/** The distinct table numbers of the orders, ascending. */
export function tablesOf(orders: HistoryOrder[]): number[] {
  const tables = new Set<number>();
  for (const order of orders) {
    if (order.table_no === null || order.table_no === undefined) continue;
    const table = Number(order.table_no);
    if (Number.isFinite(table)) tables.add(table);
  }
  return [...tables].sort((a, b) => a - b);
}

/** Menu item id (as text) to dish name; a later item with the same id wins. */
export function addDishNames(map: Map<string, string>, items: readonly MenuItemResponse[]) {
  for (const item of items) {
    if (item.id !== undefined && item.id !== null && item.dish_name) {
      map.set(String(item.id), item.dish_name);
    }
  }
}

/** One line of an opened order. */
export interface DetailLine {
  menu_item_id: number;
  dish_name: string;
  quantity: number;
  unit_price: number;
  total: number;
  modifiers: HistoryOrderItemModifier[];
}

const firstNonZero = (...values: unknown[]) => values.map(num).find((v) => v !== 0) ?? 0;

/** The detail lines of an order against the menu's items (first matching id wins). */
export function detailLines(
  items: readonly HistoryOrderItem[] | undefined,
  menu: readonly MenuItemResponse[],
  unknownItem: string,
): DetailLine[] {
  return (items ?? []).map((line) => {
    const menuItem = menu.find((m) => String(m.id) === String(line.menu_item_id));
    const unitPrice = firstNonZero(line.unit_price, line.item_price, menuItem?.price);
    const quantity = num(line.quantity);
    const lineTotal = num((line as { total_price?: unknown }).total_price);
    return {
      menu_item_id: line.menu_item_id,
      dish_name: menuItem?.dish_name || unknownItem,
      quantity,
      unit_price: unitPrice,
      total: lineTotal !== 0 ? lineTotal : quantity * unitPrice,
      modifiers: line.modifiers ?? [],
    };
  });
}

/** A modifier as "Extra cheese" or, above one, "Extra cheese ×2". */
export const modifierText = (modifier: HistoryOrderItemModifier) =>
  modifier.quantity > 1
    ? `${modifier.name_snapshot} ×${modifier.quantity}`
    : modifier.name_snapshot;

/** Rupees without decimals in the language's Indian locale; missing reads ₹0. */
export function historyRupees(value: unknown, language: Language): string {
  return formatOf(
    rupeeFormats,
    language,
    (locale) =>
      new Intl.NumberFormat(locale, {
        style: "currency",
        currency: "INR",
        minimumFractionDigits: 0,
        maximumFractionDigits: 0,
      }),
  ).format(num(value));
}

// One formatter per language: making one costs far more than using it, and
// every drawn row formats a time and an amount on each keystroke.
const rupeeFormats = new Map<Language, Intl.NumberFormat>();
const timeFormats = new Map<Language, Intl.DateTimeFormat>();

function formatOf<F>(formats: Map<Language, F>, language: Language, make: (locale: string) => F) {
  let format = formats.get(language);
  if (!format) {
    format = make(indianLocale(language));
    formats.set(language, format);
  }
  return format;
}

/** The payment line of a bill: one mode, or every payment of a split. A missing mode reads CASH. */
export function paymentText(payments: readonly BillingPayment[], language: Language): string {
  const mode = (payment: BillingPayment) => (payment.payment_mode || "cash").toUpperCase();
  if (payments.length === 1) return mode(payments[0]);
  const parts = payments.map((p) => `${mode(p)} (${historyRupees(p.amount, language)})`);
  return `SPLIT: ${parts.join(", ")}`;
}

/** "14 Dec 26, 09:05:03 pm" in the language's Indian locale; "N/A" without a time. */
export function historyTime(text: string | undefined | null, language: Language): string {
  if (!text) return "N/A";
  const time = new Date(text);
  if (Number.isNaN(time.getTime())) return "N/A";
  return formatOf(
    timeFormats,
    language,
    (locale) =>
      new Intl.DateTimeFormat(locale, {
        day: "2-digit",
        month: "short",
        year: "2-digit",
        hour: "2-digit",
        minute: "2-digit",
        second: "2-digit",
        hour12: true,
      }),
  ).format(time);
}
