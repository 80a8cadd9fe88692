// Modifier groups and their options as the cloud back end sends and takes
// them (snake_case JSON). Prices are rupees; ids are integers.

export type SelectionType = "single" | "multiple";
export type PriceType = "override" | "addon";

export interface ModifierOption {
  id: number;
  group_id: number;
  name: string;
  /** `override` takes the place of the item's price; `addon` is added to it. */
  price_type: PriceType;
  price: number;
  free_quantity: number;
  min_quantity: number;
  /** null: no upper limit. */
  max_quantity: number | null;
  display_order: number;
  deleted: boolean;
}

export interface ModifierGroup {
  id: number;
  /** null for a global group; the owning item of an item-bound one. */
  menu_item_id?: number | null;
  user_id?: number | null;
  name: string;
  selection_type: SelectionType;
  is_required: boolean;
  min_selections: number;
  /** null: unlimited. */
  max_selections: number | null;
  display_order: number;
  deleted: boolean;
  options: ModifierOption[];
}

export interface ModifierGroupCreateRequest {
  name: string;
  selection_type: SelectionType;
  is_required?: boolean;
  min_selections?: number;
  max_selections?: number | null;
  display_order?: number;
}

export type ModifierGroupUpdateRequest = Partial<ModifierGroupCreateRequest>;

export interface ModifierOptionCreateRequest {
  name: string;
  price_type: PriceType;
  price: number;
  free_quantity?: number;
  min_quantity?: number;
  max_quantity?: number | null;
  display_order?: number;
}

export type ModifierOptionUpdateRequest = Partial<ModifierOptionCreateRequest>;

/** An item's item-bound groups and its attached global groups, in the back end's order. */
export interface ItemWithModifiers {
  menu_item_id: number;
  dish_name: string;
  base_price: number;
  modifier_groups: ModifierGroup[];
}

/** The answer to attaching a global group to an item. */
export interface ModifierGroupAttachment {
  id: number;
  menu_item_id: number;
  group_id: number;
  display_order: number;
}
