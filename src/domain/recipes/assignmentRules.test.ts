import { describe, expect, it } from "vitest";
import type { MenuItem } from "../../types/menu";
import type { MenuItemRecipeMapping, Recipe } from "../../types/recipe";
import {
  AssignmentEntryError,
  assignmentEntries,
  assignmentListing,
  checkAssignment,
  getAllowedUnits,
  newComponent,
  planEdit,
  type AssignmentForm,
  type RecipeComponent,
} from "./assignmentRules";

const menuItem = (id: string, name: string, category = "Starters"): MenuItem => ({
  id,
  name,
  category,
  menuCategory: "Default",
  price: 100,
});
const recipe = (id: number, name: string, unit = "kg") => ({ id, name, unit }) as Recipe;
const mapping = (id: string, menuItemId: number | string, recipeId: string, recipeName: string) =>
  ({
    id,
    menuItemId,
    recipeId,
    recipeName,
    quantityPerUnit: 1,
    units: "kg",
    type: "required",
  }) as MenuItemRecipeMapping;

describe("getAllowedUnits", () => {
  it.each([
    ["Liters", ["liters", "ml"]],
    ["kg", ["kg", "gm"]],
    ["pcs", ["pcs"]],
    ["", ["kg", "gm", "liters", "ml", "count", "pcs", "packets"]],
    [undefined, ["kg", "gm", "liters", "ml", "count", "pcs", "packets"]],
    ["box ", ["box"]],
  ])("%j offers %j", (unit, expected) => {
    expect(getAllowedUnits(unit)).toEqual(expected);
  });
});

describe("the assignment listing", () => {
  const items = [
    menuItem("12", "Naan", "Breads"),
    menuItem("3", "Dal Makhani"),
    menuItem("40", "Chai"),
  ];
  const mappings = [
    mapping("a", 40, "1", "Tea Base"),
    mapping("b", 12, "2", "Dough"),
    mapping("c", 7, "3", "Lost Gravy"),
    mapping("d", 3, "4", "Dal Base"),
    mapping("e", 12, "5", "Butter Mix"),
  ];
  const rows = (search = "", chosen: Record<string, string> = {}) => {
    const listing = assignmentListing(mappings, items, search, chosen);
    return listing.kind === "rows" ? listing.rows : listing.kind;
  };

  it("numeric menu item ids ascending, a missing menu item's group left out", () => {
    const shown = rows() as Exclude<ReturnType<typeof rows>, string>;
    expect(shown.map((r) => r.menuItem.name)).toEqual(["Dal Makhani", "Naan", "Chai"]);
  });

  it("the row's chosen recipe is shown, else the group's first; a stale choice falls back", () => {
    const pick = (chosen: Record<string, string>) =>
      (rows("", chosen) as Exclude<ReturnType<typeof rows>, string>)[1].selected.recipeName;
    expect(pick({})).toBe("Dough");
    expect(pick({ "12": "5" })).toBe("Butter Mix");
    expect(pick({ "12": "99" })).toBe("Dough");
  });

  it.each([
    ["dough", ["Naan"]],
    ["BREADS", ["Naan"]],
    ["  dal ", ["Dal Makhani"]],
  ])("search %j matches menu item name, category or recipe name", (search, names) => {
    const shown = rows(search) as Exclude<ReturnType<typeof rows>, string>;
    expect(shown.map((r) => r.menuItem.name)).toEqual(names);
  });

  it("a search that finds only a hidden group gives an empty table, not a message", () => {
    expect(rows("lost gravy")).toEqual([]);
    expect(rows("nothing at all")).toBe("noMatch");
    expect(assignmentListing([], items, "", {})).toEqual({ kind: "none" });
  });
});

describe("the save's checks, in order", () => {
  const items = [menuItem("1", "Paneer Tikka")];
  const recipes = [recipe(1, "Tikka Base"), recipe(2, "Chutney")];
  const row = (fields: Partial<RecipeComponent>): RecipeComponent => ({
    ...newComponent(),
    recipeId: "1",
    ...fields,
  });
  const form = (fields: Partial<AssignmentForm>): AssignmentForm => ({
    menuItemId: "1",
    recipeComponents: [row({})],
    isEditMode: false,
    ...fields,
  });

  it.each([
    [
      "typed, not chosen",
      form({ menuItemId: null }),
      "Paneer Tikka",
      recipes,
      "alerts.selectMenuItemFirst",
    ],
    ["chosen, text emptied", form({}), "  ", recipes, "alerts.selectMenuItemFirst"],
    ["chosen, then edited", form({}), "Paneer", recipes, "alerts.selectMenuItemFromList"],
    [
      "no rows",
      form({ recipeComponents: [] }),
      "paneer tikka ",
      recipes,
      "alerts.addAtLeastOneComponent",
    ],
    ["no recipes at all", form({}), "Paneer Tikka", [], "warnings.noRecipesAvailable"],
    [
      "a row without a recipe",
      form({ recipeComponents: [row({ recipeId: "" })] }),
      "Paneer Tikka",
      recipes,
      "alerts.selectRecipeForAll",
    ],
    [
      "quantity 0",
      form({ recipeComponents: [row({ quantity: 0 })] }),
      "Paneer Tikka",
      recipes,
      "alerts.quantitiesGreaterThanZero",
    ],
    [
      "the recipe check runs row by row",
      form({ recipeComponents: [row({ quantity: 0 }), row({ recipeId: "" })] }),
      "Paneer Tikka",
      recipes,
      "alerts.quantitiesGreaterThanZero",
    ],
    [
      "the same recipe twice",
      form({ recipeComponents: [row({}), row({})] }),
      "Paneer Tikka",
      recipes,
      "alerts.duplicateRecipeMessage",
    ],
  ])("%s", (_, f, text, known, message) => {
    expect(checkAssignment(f, text, items, known)?.message).toBe(message);
  });

  it("passes a sound form, and titles the refusals", () => {
    expect(checkAssignment(form({}), " paneer tikka", items, recipes)).toBeNull();
    expect(checkAssignment(form({}), "Paneer Tikka", items, [])?.title).toBe("alerts.error");
    expect(
      checkAssignment(
        form({ recipeComponents: [row({}), row({})] }),
        "Paneer Tikka",
        items,
        recipes,
      )?.title,
    ).toBe("alerts.duplicateRecipe");
  });
});

describe("entries and the edit plan", () => {
  const item = menuItem("1", "Paneer Tikka");
  const recipes = [recipe(1, "Tikka Base", "kg"), recipe(2, "Chutney", "")];

  it("one entry per row in order, the unit falling back to the recipe's, then pcs", () => {
    const rows = [
      { id: "7", recipeId: "2", quantity: 2, unit: "", type: "optional" as const },
      { id: "component_1", recipeId: "1", quantity: 0.5, unit: "", type: "required" as const },
    ];
    expect(assignmentEntries(rows, item, recipes)).toEqual([
      {
        menuItemId: "1",
        menuItemName: "Paneer Tikka",
        recipeId: "2",
        recipeName: "Chutney",
        quantity: 2,
        units: "pcs",
        isOptional: true,
        displayOrder: 1,
      },
      {
        menuItemId: "1",
        menuItemName: "Paneer Tikka",
        recipeId: "1",
        recipeName: "Tikka Base",
        quantity: 0.5,
        units: "kg",
        isOptional: false,
        displayOrder: 2,
      },
    ]);
  });

  it.each([
    [{ recipeId: "9", unit: "kg" }, "alerts.recipeNotFoundForComponent", { index: 2 }],
    [{ recipeId: "1", unit: "  " }, "alerts.noValidUnit", { recipeName: "Tikka Base" }],
  ])("a lost recipe or a blank unit stops the entries: %j", (fields, key, values) => {
    const rows = [
      { ...newComponent(), recipeId: "2" },
      { ...newComponent(), ...fields },
    ];
    let error: unknown;
    try {
      assignmentEntries(rows, item, recipes);
    } catch (e) {
      error = e;
    }
    expect(error).toBeInstanceOf(AssignmentEntryError);
    expect(error).toMatchObject({ key, values });
  });

  it("three rows, one removed and one added: one removal, two changes, one creation", () => {
    const existing = [
      mapping("11", 1, "1", "A"),
      mapping("12", 1, "2", "B"),
      mapping("13", 1, "3", "C"),
    ];
    const fresh = newComponent();
    const rows = [{ ...fresh, id: "11" }, { ...fresh, id: "13" }, fresh];
    const plan = planEdit(rows, [], existing);
    expect(plan.removals).toEqual(["12"]);
    expect(plan.steps.map((s) => [s.kind, s.row.id])).toEqual([
      ["update", "11"],
      ["update", "13"],
      ["create", fresh.id],
    ]);
  });

  it("new rows get ids unique within the form", () => {
    const ids = Array.from({ length: 5 }, () => newComponent().id);
    expect(new Set(ids).size).toBe(5);
    expect(ids.every((id) => id.startsWith("component_"))).toBe(true);
  });
});
