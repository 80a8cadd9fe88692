import { describe, expect, it } from "vitest";
import { normalizeRecipe } from "../services/recipeService";
import type { MenuItemRecipeMapping, Recipe } from "../types/recipe";
import {
  filterAndSortRecipes,
  filterRecipes,
  groupMappingsByMenuItem,
  sortRecipes,
  validateRecipeData,
} from "./recipeUtils";

const recipe = (id: number | string, name: string, extra: Record<string, unknown> = {}): Recipe =>
  normalizeRecipe({ id, name, ...extra });

const RECIPES = [
  recipe(1, "Masala Chai", { description: "Morning tea" }),
  recipe(2, "Dal Fry", { ingredients: [{ name: "Toor Dal", sku_code: "SKU-DAL" }] }),
  recipe(3, "Jeera Rice"),
];
const names = (list: Recipe[]) => list.map((r) => r.name);

describe("filterRecipes", () => {
  it.each([
    ["blanks only: every recipe", "   ", ["Masala Chai", "Dal Fry", "Jeera Rice"]],
    ["name in any case", "RICE", ["Jeera Rice"]],
    ["description", "morning", ["Masala Chai"]],
    ["an ingredient's SKU", "sku-dal", ["Dal Fry"]],
    ["a trailing blank must be matched too", "rice ", []],
    ["a blank inside a name", "dal ", ["Dal Fry"]],
  ])("%s", (_, query, expected) => {
    expect(names(filterRecipes(RECIPES, query))).toEqual(expected);
  });
});

describe("sortRecipes", () => {
  it.each([
    ["numeric ids ascending", [10, 9, 2], "asc", [2, 9, 10]],
    ["numeric ids descending", [10, 9, 2], "desc", [10, 9, 2]],
    ["text ids as lower-cased texts", ["10", "9", "2"], "asc", ["10", "2", "9"]],
  ] as const)("%s", (_, ids, direction, expected) => {
    const sorted = sortRecipes(
      ids.map((id) => recipe(id, `R${id}`)),
      { field: "id", direction },
    );
    expect(sorted.map((r) => r.id)).toEqual(expected);
  });

  it("names compare in lower case; equal keys keep their order; the input is untouched", () => {
    const list = [recipe(1, "b"), recipe(2, "A"), recipe(3, "B"), recipe(4, "a")];
    expect(sortRecipes(list, { field: "name", direction: "asc" }).map((r) => r.id)).toEqual([
      2, 4, 1, 3,
    ]);
    expect(list.map((r) => r.id)).toEqual([1, 2, 3, 4]);
  });

  it("filters, then sorts", () => {
    const sorted = filterAndSortRecipes(RECIPES, "a", { field: "name", direction: "desc" });
    expect(names(sorted)).toEqual(["Masala Chai", "Jeera Rice", "Dal Fry"]);
  });
});

describe("validateRecipeData", () => {
  it.each([
    [
      "an empty name and no ingredients",
      " ",
      [],
      ["Recipe name is required", "At least one ingredient is required"],
    ],
    [
      "the first unmeasured ingredient",
      "Chai",
      [
        { name: "Tea", quantity: 1 },
        { name: "Milk", quantity: 0 },
        { name: "Sugar", quantity: -1 },
      ],
      ['Ingredient "Milk" must have a quantity greater than 0'],
    ],
    ["a valid recipe", "Chai", [{ name: "Tea", quantity: 0.5 }], []],
  ])("%s", (_, name, ingredients, errors) => {
    expect(validateRecipeData(name, ingredients)).toEqual({ isValid: errors.length === 0, errors });
  });
});

describe("groupMappingsByMenuItem", () => {
  const mapping = (id: string, menuItemId: number | string) =>
    ({ id, menuItemId }) as MenuItemRecipeMapping;

  it("whole-number ids first in numeric order, then the others as they came", () => {
    const groups = groupMappingsByMenuItem([
      mapping("a", 12),
      mapping("x", "local-1"),
      mapping("b", 5),
      mapping("c", "12"),
    ]);
    expect([...groups.keys()]).toEqual(["5", "12", "local-1"]);
    expect(groups.get("12")!.map((m) => m.id)).toEqual(["a", "c"]);
  });
});
