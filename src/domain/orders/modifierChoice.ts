// The choice rules of the order screen's modifier dialog: the pre-selection,
// single and multiple choice with each option's cap, the chosen options and
// the price per unit they give. Chosen quantities are kept per option id;
// an absent id means 0.
import type { ModifierGroup, ModifierOption } from "../../types/modifier";
import type { SelectedModifier } from "../../types/order";

export type Chosen = Readonly<Record<number, number>>;

/** In every required single-choice group, its first option that is not deleted. */
export function preselect(groups: readonly ModifierGroup[]): Chosen {
  const chosen: Record<number, number> = {};
  for (const group of groups) {
    if (!group.is_required || group.selection_type !== "single") continue;
    const first = group.options.find((option) => !option.deleted);
    if (first) chosen[first.id] = 1;
  }
  return chosen;
}

/** The option's cap; a record without the key has none, as an explicit null says. */
const capOf = (option: ModifierOption): number | null => option.max_quantity ?? null;

const canChoose = (option: ModifierOption) => capOf(option) !== 0;

/** Picks a single-choice option (or unpicks the chosen one); other groups stay. */
export function pickSingle(chosen: Chosen, group: ModifierGroup, option: ModifierOption): Chosen {
  if (!canChoose(option)) return chosen;
  const next: Record<number, number> = { ...chosen };
  const wasChosen = (chosen[option.id] ?? 0) > 0;
  for (const other of group.options) delete next[other.id];
  if (!wasChosen) next[option.id] = 1;
  return next;
}

/** Sets a multiple-choice option's quantity, clamped to 0 and to its cap. */
export function setOptionQuantity(
  chosen: Chosen,
  option: ModifierOption,
  quantity: number,
): Chosen {
  if (!canChoose(option)) return chosen;
  const cap = capOf(option);
  const clamped = cap === null ? Math.max(0, quantity) : Math.min(Math.max(0, quantity), cap);
  const next: Record<number, number> = { ...chosen };
  if (clamped === 0) delete next[option.id];
  else next[option.id] = clamped;
  return next;
}

/** Every option with a quantity above 0, in group order and then option order. */
export function chosenModifiers(
  groups: readonly ModifierGroup[],
  chosen: Chosen,
): SelectedModifier[] {
  return groups.flatMap((group) =>
    group.options
      .filter((option) => (chosen[option.id] ?? 0) > 0)
      .map((option) => ({
        optionId: option.id,
        name: option.name,
        priceType: option.price_type,
        price: option.price,
        quantity: chosen[option.id],
        groupName: group.name,
      })),
  );
}

/** Overrides' price × quantity replace the base price; add-ons are added to it. */
export function effectivePrice(basePrice: number, modifiers: readonly SelectedModifier[]): number {
  const overrides = modifiers.filter((m) => m.priceType === "override");
  const start =
    overrides.length > 0 ? overrides.reduce((sum, m) => sum + m.price * m.quantity, 0) : basePrice;
  return modifiers
    .filter((m) => m.priceType === "addon")
    .reduce((sum, m) => sum + m.price * m.quantity, start);
}

/** The error of the first required group without a chosen option, or null. */
export function missingRequired(groups: readonly ModifierGroup[], chosen: Chosen): string | null {
  const missing = groups.find(
    (group) => group.is_required && !group.options.some((o) => (chosen[o.id] ?? 0) > 0),
  );
  return missing ? `"${missing.name}" is required. Please select at least one option.` : null;
}
