// Bringing a stored order back into the order screen: its lines rebuilt as
// cart lines, the id of a modified copy, the order type of a handed-over
// summary and the floor plan's pending load. Pure, apart from reading and
// removing the pending load's session key.
import type { MenuItemResponse } from "../../types/menu";
import type { ApiOrderType, OrderItemModel, SelectedModifier } from "../../types/order";
import { ORDER_CUSTOMER_MAP_KEY } from "./kitchenOrder";
import { newCartLineId } from "./cartLines";
import { effectivePrice } from "./modifierChoice";
import type { RecentOrderItem } from "./recentOrderRows";

/** Session-storage key: an open order the order screen loads when it next shows. */
export const PENDING_ORDER_LOAD_KEY = "pendingOrderLoad";

/** The fields of a recent-orders row (or the floor plan's summary) that a load reads. */
export type OrderSummary = Pick<RecentOrderItem, "id" | "isOffline"> &
  Partial<Pick<RecentOrderItem, "status" | "orderType" | "tableNo" | "sequence_no" | "tempId">>;

/** A stored line: a cloud order's line or an offline order's `fullItems`/`items` entry. */
export type StoredLine = Record<string, unknown>;

export type RebuildUse = "resume" | "modify";

const text = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;
const number = (value: unknown): number | undefined =>
  typeof value === "number" && Number.isFinite(value) ? value : undefined;

/** The first stored price of the line, by the keys the use reads, in order. */
const PRICE_KEYS: Record<RebuildUse, readonly string[]> = {
  resume: ["item_price"],
  modify: ["item_price", "unit_price", "price"],
};
const NAME_KEYS: Record<RebuildUse, readonly string[]> = {
  resume: ["menu_item_name"],
  modify: ["menu_item_name", "dish_name", "name"],
};

function modifiersOf(line: StoredLine): SelectedModifier[] {
  // An offline order keeps the screen's own modifier records as they were.
  if (Array.isArray(line.selectedModifiers)) return line.selectedModifiers as SelectedModifier[];
  if (!Array.isArray(line.modifiers)) return [];
  return (line.modifiers as Record<string, unknown>[]).map((m) => ({
    optionId: Number(m.modifier_option_id),
    name: String(m.name_snapshot ?? ""),
    priceType: m.price_type_snapshot === "override" ? "override" : "addon",
    price: number(m.price_at_order_time) ?? 0,
    quantity: number(m.quantity) ?? 1,
    groupName: "",
  }));
}

/**
 * One cart line from a stored line. The dish is matched by its own id only:
 * a dish's `menu_id` names its menu set, not the dish. The price per unit
 * after modifiers follows the modifier dialog's rule (the overrides' price ×
 * quantity summed replace the unit price, add-ons are added), so a line
 * costs the same as when it was first picked.
 */
function rebuildLine(
  line: StoredLine,
  menu: readonly MenuItemResponse[],
  use: RebuildUse,
  printed: boolean,
): OrderItemModel {
  const menuId = String(line.menu_item_id ?? line.menuId ?? "");
  const dish = menu.find((d) => String(d.id) === menuId);
  const stored = PRICE_KEYS[use].map((key) => number(line[key])).find((v) => v !== undefined);
  const unitPrice = dish && dish.price !== 0 ? dish.price : (stored ?? 0);
  const storedName = NAME_KEYS[use].map((key) => text(line[key])).find((v) => v !== undefined);
  const name = dish?.dish_name || storedName || `Item ${menuId}`;
  const quantity = number(line.quantity) ?? 1;
  const modifiers = modifiersOf(line);
  const perUnit = modifiers.length > 0 ? effectivePrice(unitPrice, modifiers) : unitPrice;
  const rebuilt: OrderItemModel = {
    cartLineId: newCartLineId(),
    menuId,
    name,
    quantity,
    unitPrice,
    status: "pending",
    isMrpInclusive: dish?.is_mrp === true,
    category: dish?.category ?? "",
    totalPrice: perUnit * quantity,
    isPrinted: printed,
    originalQuantity: printed ? quantity : 0,
  };
  if (modifiers.length > 0) {
    rebuilt.effectiveUnitPrice = perUnit;
    rebuilt.selectedModifiers = modifiers;
  }
  return rebuilt;
}

/** The lines of an order to resume: all printed when it was sent to the kitchen. */
export function rebuildForResume(
  lines: readonly StoredLine[],
  menu: readonly MenuItemResponse[],
  summaryStatus: string | undefined,
): OrderItemModel[] {
  const printed = summaryStatus === "in_progress";
  return lines.map((line) => rebuildLine(line, menu, "resume", printed));
}

export const rebuildForModify = (lines: readonly StoredLine[], menu: readonly MenuItemResponse[]) =>
  lines.map((line) => rebuildLine(line, menu, "modify", false));

/** The screen's order type for a summary's: anything unknown is dine-in. */
export function orderTypeOf(summaryType: string | undefined): ApiOrderType {
  if (summaryType === "takeaway" || summaryType === "delivery") return summaryType;
  return "dine_in";
}

export const withoutOrdPrefix = (id: string) => id.replace(/^ORD-/, "");

/**
 * The first free id of a modified copy: the source's base (the part before
 * its first "/m" or "-M", in any case), "-M" and the copy's number, one more
 * than the source's own copy number, moved on while `taken` holds it.
 */
export function modifiedCopyId(sourceId: string, taken: (id: string) => boolean): string {
  const pieces = sourceId.split(/\/m|-m/i);
  const last = pieces[pieces.length - 1];
  let n = pieces.length > 1 && /^\d+$/.test(last) ? Number(last) + 1 : 1;
  while (taken(`${pieces[0]}-M${n}`)) n += 1;
  return `${pieces[0]}-M${n}`;
}

/** The floor plan's hand-over: the order's id and its summary. */
export interface PendingOrderLoad {
  orderId: string | number;
  orderDetails: OrderSummary;
}

/**
 * Takes the floor plan's pending load out of session storage. The key is
 * removed whatever it held; a value that is not a load gives null.
 */
export function takePendingOrderLoad(): PendingOrderLoad | null {
  const raw = sessionStorage.getItem(PENDING_ORDER_LOAD_KEY);
  sessionStorage.removeItem(PENDING_ORDER_LOAD_KEY);
  if (raw === null) return null;
  try {
    const value = JSON.parse(raw) as Partial<PendingOrderLoad> | null;
    if (!value || (typeof value.orderId !== "string" && typeof value.orderId !== "number")) {
      return null;
    }
    const orderId = value.orderId;
    // A summary-less hand-over still names the order: an id that is no number is offline.
    const orderDetails = value.orderDetails ?? {
      id: String(orderId),
      isOffline: Number.isNaN(Number(orderId)),
    };
    return { orderId, orderDetails };
  } catch {
    return null;
  }
}

/** The diner's phone kept under the order when its KOT went out or it was parked, if any. */
export function orderCustomerPhone(orderId: string): string | null {
  try {
    const map: unknown = JSON.parse(localStorage.getItem(ORDER_CUSTOMER_MAP_KEY) ?? "null");
    if (typeof map !== "object" || map === null) return null;
    const phone = (map as Record<string, unknown>)[orderId];
    return typeof phone === "string" && phone !== "" ? phone : null;
  } catch {
    return null;
  }
}
