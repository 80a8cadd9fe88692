// Recipes and their assignment to menu items, as the page holds them and as
// the cloud back end sends and takes them.

/** An inventory item needed by a recipe, with the quantity one batch takes. */
export interface RecipeIngredient {
  id: number | string;
  inventoryItemId?: number;
  skuCode: string;
  name: string;
  /** The required quantity. */
  quantity: number;
  unit: string;
  estimatedPrice: number;
  category: string;
  notes?: string;
}

/** An ingredient of the recipe form: entries added in the form have no id yet. */
export type FormIngredient = Omit<RecipeIngredient, "id"> & { id?: RecipeIngredient["id"] };

/** A stock item as the recipe form searches and adds it. */
export interface InventorySearchResult {
  id: number;
  name: string;
  sku: string;
  skuCode?: string;
  category: string;
  unit?: string;
  quantity?: number;
  currentStock?: number;
}

/** A preparation that yields `quantity` `unit` from its ingredients. */
export interface Recipe {
  id: number | string;
  name: string;
  description: string;
  ingredients: RecipeIngredient[];
  totalEstimatedCost: number;
  /** The output quantity. */
  quantity: number;
  /** The output unit. */
  unit: string;
  createdAt: string;
  updatedAt: string;
  userId?: number | string;
  tempClientId?: string;
}

/** An ingredient as a form hands it over: the id may be missing for a new one. */
export type RecipeIngredientInput = Partial<RecipeIngredient> &
  Pick<RecipeIngredient, "quantity" | "unit"> & { inventoryItemId?: number };

export interface RecipeCreateRequest {
  name: string;
  description?: string;
  quantity: number;
  unit: string;
  ingredients: RecipeIngredientInput[];
}

export interface RecipeUpdateRequest extends Omit<RecipeCreateRequest, "ingredients"> {
  id: number | string;
  ingredients?: RecipeIngredientInput[];
}

/** A recipe update's outcome: `localOnly` when the back end gave no answer and only the copy changed. */
export type UpdatedRecipe = Recipe & { localOnly?: true };

/** One entry of an ingredient update's `ingredients` list. */
export interface IngredientChange {
  action: "add" | "update" | "delete";
  /** The ingredient's id; 0 for "add". */
  id: number | string;
  inventory_item_id: number;
  required_quantity: number;
  unit: string;
  notes: string;
}

/** A menu item component as the back end sends it. */
export interface MenuItemComponent {
  id?: number | string;
  component_id?: number | string;
  menu_item_id: number | string;
  menu_item_name?: string;
  recipe_id: number | string;
  recipe_name?: string;
  quantity?: number;
  units?: string;
  is_optional?: boolean;
  display_order?: number;
  created_at?: string;
  updated_at?: string;
}

/** The fields of a component that a change may send. */
export interface MenuComponentUpdate {
  menu_item_id?: number;
  recipe_id?: number;
  quantity?: number;
  units?: string;
  is_optional?: boolean;
  display_order?: number;
}

/** An assignment of a recipe to a menu item as the page holds it. */
export interface MenuItemRecipeMapping {
  id: string;
  menuItemId: number | string;
  menuItemName: string;
  recipeId: string;
  recipeName: string;
  quantityPerUnit: number;
  units: string;
  isProcessed: boolean;
  type: "required" | "optional";
  createdAt: string;
  updatedAt: string;
}

/** One assignment handed to a bulk save. */
export interface RecipeMappingInput {
  menuItemId: number | string;
  menuItemName: string;
  recipeId: number | string;
  recipeName: string;
  quantity: number;
  units?: string;
  isOptional?: boolean;
  displayOrder?: number;
}
