// Modifier groups and options for page tests, with the back end's defaults:
// a global group (no menu item), an `addon` option without a most quantity.
import type { ModifierGroup, ModifierOption } from "../types/modifier";

export function modifierOption(
  id: number,
  groupId: number,
  fields: Partial<ModifierOption> = {},
): ModifierOption {
  return {
    id,
    group_id: groupId,
    name: `Option ${id}`,
    price_type: "addon",
    price: 10,
    free_quantity: 0,
    min_quantity: 0,
    max_quantity: null,
    display_order: id,
    deleted: false,
    ...fields,
  };
}

export function modifierGroup(id: number, fields: Partial<ModifierGroup> = {}): ModifierGroup {
  return {
    id,
    menu_item_id: null,
    user_id: 1,
    name: `Group ${id}`,
    selection_type: "single",
    is_required: false,
    min_selections: 0,
    max_selections: null,
    display_order: id,
    deleted: false,
    options: [],
    ...fields,
  };
}
