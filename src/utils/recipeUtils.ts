// Pure helpers of the recipe screen: search, order, checks and grouping.
import type { MenuItemRecipeMapping, Recipe, RecipeIngredient } from "../types/recipe";

export interface SortConfig {
  field: "id" | "name" | "quantity";
  direction: "asc" | "desc";
}

export interface RecipeValidation {
  isValid: boolean;
  errors: string[];
}

/** Recipes whose name, description or an ingredient's name or SKU holds the query (any case). */
export function filterRecipes(recipes: Recipe[], query: string): Recipe[] {
  if (query.trim() === "") return recipes;
  // Untrimmed: a trailing blank must be matched too.
  const q = query.toLowerCase();
  const has = (value: string | undefined) => (value ?? "").toLowerCase().includes(q);
  return recipes.filter(
    (r) =>
      has(r.name) || has(r.description) || r.ingredients.some((i) => has(i.name) || has(i.skuCode)),
  );
}

function compare(a: unknown, b: unknown): number {
  if (typeof a === "string" && typeof b === "string") {
    const x = a.toLowerCase();
    const y = b.toLowerCase();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (typeof a === "number" && typeof b === "number") return a - b;
  // Mixed or missing values have no order.
  return 0;
}

/** A new list in the configured order; equal keys keep their order. */
export function sortRecipes(recipes: Recipe[], { field, direction }: SortConfig): Recipe[] {
  const sign = direction === "desc" ? -1 : 1;
  return [...recipes].sort((a, b) => sign * compare(a[field], b[field]));
}

export function filterAndSortRecipes(
  recipes: Recipe[],
  query: string,
  sortConfig: SortConfig,
): Recipe[] {
  return sortRecipes(filterRecipes(recipes, query), sortConfig);
}

export function validateRecipeData(
  name: string,
  ingredients: readonly Pick<RecipeIngredient, "name" | "quantity">[],
): RecipeValidation {
  const errors: string[] = [];
  if (name.trim() === "") errors.push("Recipe name is required");
  if (ingredients.length === 0) errors.push("At least one ingredient is required");
  const unmeasured = ingredients.find((i) => !(Number(i.quantity) > 0));
  if (unmeasured) {
    errors.push(`Ingredient "${unmeasured.name}" must have a quantity greater than 0`);
  }
  return { isValid: errors.length === 0, errors };
}

/**
 * The mappings per menu item id (as text): whole-number ids first in
 * ascending order, then the others in the order they first appear.
 */
export function groupMappingsByMenuItem(
  mappings: readonly MenuItemRecipeMapping[],
): Map<string, MenuItemRecipeMapping[]> {
  const byId = new Map<string, MenuItemRecipeMapping[]>();
  for (const mapping of mappings) {
    const key = String(mapping.menuItemId);
    byId.set(key, [...(byId.get(key) ?? []), mapping]);
  }
  const keys = [...byId.keys()];
  const whole = keys.filter((k) => /^\d+$/.test(k)).sort((a, b) => Number(a) - Number(b));
  const others = keys.filter((k) => !/^\d+$/.test(k));
  return new Map([...whole, ...others].map((k) => [k, byId.get(k)!]));
}
