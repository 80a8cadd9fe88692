// How an order line's modifier choices behave, shared by the order screen's
// modifier dialog and the menu dialogs that create item-bound groups.
import type { ModifierGroup, ModifierOption, SelectionType } from "../types/modifier";

/** A chosen option with its quantity on one order line. */
export interface ChosenOption {
  option: Pick<ModifierOption, "id" | "price_type" | "price">;
  quantity: number;
}

/**
 * The unit price of a line: the chosen `override` options (price × quantity,
 * summed) take the place of the base price when there is at least one; every
 * chosen `addon` then adds its price × quantity.
 */
export function effectiveUnitPrice(basePrice: number, chosen: readonly ChosenOption[]): number {
  const total = (type: ModifierOption["price_type"]) =>
    chosen
      .filter((c) => c.option.price_type === type)
      .reduce((sum, c) => sum + c.option.price * c.quantity, 0);
  const overrides = chosen.some((c) => c.option.price_type === "override");
  return (overrides ? total("override") : basePrice) + total("addon");
}

/**
 * A `single` group's choice after `optionId` is pressed: the pressed option
 * alone with quantity 1, or nothing when it was the one chosen.
 */
export function toggleSingleChoice(
  chosen: ReadonlyMap<number, number>,
  optionId: number,
): Map<number, number> {
  return chosen.has(optionId) ? new Map() : new Map([[optionId, 1]]);
}

/** A quantity kept between 0 and the option's `max_quantity` (null or absent: no upper limit). */
export function clampOptionQuantity(
  quantity: number,
  option: Pick<ModifierOption, "max_quantity">,
): number {
  const atLeastZero = Math.max(0, quantity);
  const cap = option.max_quantity ?? null;
  return cap === null ? atLeastZero : Math.min(atLeastZero, cap);
}

/** The choice a group opens with: a required `single` group has its first live option chosen. */
export function initialChoice(
  group: Pick<ModifierGroup, "is_required" | "selection_type" | "options">,
): Map<number, number> {
  if (!group.is_required || group.selection_type !== "single") return new Map();
  const first = group.options.find((o) => !o.deleted);
  return first ? new Map([[first.id, 1]]) : new Map();
}

/** Selection limits of a new item-bound group; null is unlimited. */
export function itemBoundGroupLimits(
  selectionType: SelectionType,
  isRequired: boolean,
): { min_selections: number; max_selections: number | null } {
  return {
    min_selections: isRequired ? 1 : 0,
    max_selections: selectionType === "single" ? 1 : null,
  };
}

/** A required group needs at least one chosen option with a quantity above 0. */
export function meetsRequirement(
  group: Pick<ModifierGroup, "is_required">,
  chosen: ReadonlyMap<number, number>,
): boolean {
  return !group.is_required || [...chosen.values()].some((quantity) => quantity > 0);
}
