// Cart line rules of the order screen. Every operation answers a new cart
// and keeps each line's total equal to its quantity times its price per
// unit: the effective price on a line with modifiers, else the unit price.
import type { MenuItemResponse } from "../../types/menu";
import type { OrderItemModel, SelectedModifier } from "../../types/order";
import { titleCase } from "./orderMenu";

/** "line_", the time in ms, "_" and five random base-36 characters. */
export function newCartLineId(now = Date.now()): string {
  let suffix = "";
  while (suffix.length < 5) suffix += Math.floor(Math.random() * 36).toString(36);
  return `line_${now}_${suffix}`;
}

export const hasModifiers = (line: OrderItemModel) => (line.selectedModifiers?.length ?? 0) > 0;

/** The price per unit the line is charged at. */
export const unitPriceOf = (line: OrderItemModel) =>
  hasModifiers(line) ? (line.effectiveUnitPrice ?? line.unitPrice) : line.unitPrice;

export function withQuantity(line: OrderItemModel, quantity: number): OrderItemModel {
  return { ...line, quantity, totalPrice: quantity * unitPriceOf(line) };
}

export const linesOfDish = (cart: readonly OrderItemModel[], dishId: string) =>
  cart.filter((line) => line.menuId === String(dishId));

/** A new plain line of one unit. */
export function plainLine(dish: MenuItemResponse): OrderItemModel {
  return {
    cartLineId: newCartLineId(),
    menuId: String(dish.id),
    name: titleCase(dish.dish_name ?? ""),
    quantity: 1,
    unitPrice: dish.price,
    status: "pending",
    isMrpInclusive: dish.is_mrp === true,
    category: dish.category,
    totalPrice: dish.price,
    isPrinted: false,
    originalQuantity: 0,
  };
}

/** A new line of one unit with the chosen options at their effective price. */
export function modifiedLine(
  dish: MenuItemResponse,
  modifiers: SelectedModifier[],
  effectivePrice: number,
): OrderItemModel {
  return {
    ...plainLine(dish),
    effectiveUnitPrice: effectivePrice,
    totalPrice: effectivePrice,
    selectedModifiers: modifiers,
  };
}

export interface CartChange {
  cart: OrderItemModel[];
  /** The line to mark as last selected. */
  lineId: string;
}

/**
 * A plain unit of the dish: every line of the dish already in the cart gains
 * 1 (the first one becomes the selected line), else `fresh` is appended.
 */
export function addPlain(
  cart: readonly OrderItemModel[],
  dish: MenuItemResponse,
  fresh: OrderItemModel = plainLine(dish),
): CartChange {
  const existing = linesOfDish(cart, dish.id);
  if (existing.length > 0) {
    return {
      cart: cart.map((line) =>
        line.menuId === String(dish.id) ? withQuantity(line, line.quantity + 1) : line,
      ),
      lineId: existing[0].cartLineId,
    };
  }
  return { cart: [...cart, fresh], lineId: fresh.cartLineId };
}

/** Sets a line's quantity; 0 removes it. */
export function setQuantity(
  cart: readonly OrderItemModel[],
  lineId: string,
  quantity: number,
): OrderItemModel[] {
  if (quantity === 0) return cart.filter((line) => line.cartLineId !== lineId);
  return cart.map((line) => (line.cartLineId === lineId ? withQuantity(line, quantity) : line));
}

/** A printed line cannot go below what the kitchen already has. */
export const atPrintedFloor = (line: OrderItemModel) =>
  line.isPrinted === true && line.quantity <= (line.originalQuantity ?? 0);

/** The lowest quantity the line's field accepts. */
export const lowestQuantity = (line: OrderItemModel) =>
  line.isPrinted ? (line.originalQuantity ?? 0) : 1;

/** The sum of the line totals. */
export const cartTotal = (cart: readonly OrderItemModel[]) =>
  cart.reduce((sum, line) => sum + line.totalPrice, 0);

export interface DishInCart {
  /** The summed quantity of the dish's lines. */
  quantity: number;
  /** The dish's first line, which the card's "−" acts on. */
  firstLineId: string;
  minusDisabled: boolean;
}

/** Per dish id, what its card shows while the dish is in the cart. */
export function dishesInCart(lines: readonly OrderItemModel[]): Map<string, DishInCart> {
  const byDish = new Map<string, DishInCart>();
  for (const line of lines) {
    const seen = byDish.get(line.menuId);
    if (seen) seen.quantity += line.quantity;
    else {
      byDish.set(line.menuId, {
        quantity: line.quantity,
        firstLineId: line.cartLineId,
        minusDisabled: atPrintedFloor(line),
      });
    }
  }
  return byDish;
}
