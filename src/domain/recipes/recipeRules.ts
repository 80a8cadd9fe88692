// Pure rules of the recipes tab: the quick search, ingredient entries made
// from stock items, names completed from the stock list, the ingredient
// change list of an edit, and the message of a recipe still in use.
import type {
  IngredientChange,
  MenuItemRecipeMapping,
  RecipeIngredient,
  FormIngredient,
  InventorySearchResult,
} from "../../types/recipe";

/** The output and ingredient units, in the order the selectors offer them. */
export const RECIPE_UNITS = ["gm", "kg", "liters", "ml", "count", "pcs", "packets"] as const;

const QUICK_SEARCH_MIN = 2;
const QUICK_SEARCH_SHOWN = 8;

export interface QuickSearchView {
  results: InventorySearchResult[];
  /** The first results, as many as the drop-down shows. */
  shown: InventorySearchResult[];
  /** How many results the drop-down leaves out. */
  more: number;
}

/**
 * The quick search's results for `text`; null below two characters (blanks
 * count), where nothing is searched.
 */
export function quickSearch(
  text: string,
  items: InventorySearchResult[],
  search: (query: string, items: InventorySearchResult[]) => InventorySearchResult[],
): QuickSearchView | null {
  if (text.length < QUICK_SEARCH_MIN) return null;
  const results = search(text, items);
  return {
    results,
    shown: results.slice(0, QUICK_SEARCH_SHOWN),
    more: Math.max(0, results.length - QUICK_SEARCH_SHOWN),
  };
}

export const itemSku = (item: InventorySearchResult) => item.skuCode || item.sku || "";

/** True when the form already holds `item`, by SKU code or by inventory item id. */
export function alreadyAdded(ingredients: readonly FormIngredient[], item: InventorySearchResult) {
  const sku = itemSku(item);
  return ingredients.some(
    (i) =>
      (sku !== "" && i.skuCode === sku) ||
      (i.inventoryItemId !== undefined && i.inventoryItemId === item.id),
  );
}

/** A new ingredient for a stock item: one of its unit. */
export function ingredientFromItem(item: InventorySearchResult): FormIngredient {
  return {
    inventoryItemId: item.id,
    skuCode: itemSku(item),
    name: item.name,
    quantity: 1,
    unit: item.unit || "kg",
    estimatedPrice: 0,
    category: item.category,
  };
}

/** The ticked items in stock order, without those some ingredient already names by id. */
export function newPickedItems(
  items: readonly InventorySearchResult[],
  ticked: ReadonlySet<number>,
  ingredients: readonly FormIngredient[],
): InventorySearchResult[] {
  const taken = new Set(ingredients.map((i) => i.inventoryItemId));
  return items.filter((item) => ticked.has(item.id) && !taken.has(item.id));
}

/**
 * Fills a missing name or SKU code from the stock item whose id is exactly
 * the ingredient's `inventoryItemId`; an ingredient without one is kept.
 */
export function completeIngredients<T extends FormIngredient>(
  ingredients: readonly T[],
  items: readonly InventorySearchResult[],
): T[] {
  return ingredients.map((ingredient) => {
    if (ingredient.name && ingredient.skuCode) return ingredient;
    const item = items.find((i) => i.id === ingredient.inventoryItemId);
    if (!item) return ingredient;
    return {
      ...ingredient,
      name: ingredient.name || item.name,
      skuCode: ingredient.skuCode || item.sku || item.skuCode || "",
    };
  });
}

const notesOf = (i: { notes?: string }) => i.notes ?? "";

function change(
  action: IngredientChange["action"],
  id: IngredientChange["id"],
  i: FormIngredient,
): IngredientChange {
  return {
    action,
    id,
    inventory_item_id: i.inventoryItemId as number,
    required_quantity: i.quantity,
    unit: i.unit,
    notes: notesOf(i),
  };
}

/**
 * What an edit changed in the ingredients, against the list loaded when the
 * dialog opened: the deletions in loaded order, then updates and additions
 * in form order. Ids compare exactly, so 5 and "5" are different ingredients;
 * a form entry without an inventory item id is never sent.
 */
export function ingredientChanges(
  form: readonly FormIngredient[],
  loaded: readonly RecipeIngredient[],
): IngredientChange[] {
  const formIds = new Set(form.filter((i) => i.id !== undefined).map((i) => i.id));
  const deletions = loaded
    .filter((old) => !formIds.has(old.id))
    .map((old) => change("delete", old.id, old));
  const rest = form.flatMap((entry): IngredientChange[] => {
    if (!entry.inventoryItemId) return [];
    if (entry.id === undefined) return [change("add", 0, entry)];
    const old = loaded.find((l) => l.id === entry.id);
    if (!old) return [];
    const same =
      old.inventoryItemId === entry.inventoryItemId &&
      old.quantity === entry.quantity &&
      old.unit === entry.unit &&
      notesOf(old) === notesOf(entry);
    return same ? [] : [change("update", entry.id, entry)];
  });
  return [...deletions, ...rest];
}

/**
 * The names of the menu items that use the recipe, numbered from 1, one per
 * line; empty when none. A component that came without its menu item's name
 * takes it from `nameOf`.
 */
export function recipeUsers(
  recipeId: number | string,
  mappings: readonly MenuItemRecipeMapping[],
  nameOf: (menuItemId: string) => string | undefined = () => undefined,
): string {
  return mappings
    .filter((m) => m.recipeId === String(recipeId))
    .map((m, at) => {
      const name = m.menuItemName || nameOf(String(m.menuItemId)) || String(m.menuItemId);
      return `${at + 1}. ${name}`;
    })
    .join("\n");
}

/** A quantity field's text as a number: empty or unreadable reads 0. */
export function quantityFromField(text: string): number {
  const value = parseFloat(text);
  return Number.isFinite(value) ? value : 0;
}
