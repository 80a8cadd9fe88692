import { describe, expect, it } from "vitest";
import { searchInventory } from "../../hooks/inventory/useInventory";
import type {
  MenuItemRecipeMapping,
  RecipeIngredient,
  FormIngredient,
  InventorySearchResult,
} from "../../types/recipe";
import {
  alreadyAdded,
  completeIngredients,
  ingredientChanges,
  newPickedItems,
  quickSearch,
  recipeUsers,
} from "./recipeRules";

const stock = (id: number, name: string, sku = `SKU-${id}`): InventorySearchResult => ({
  id,
  name,
  sku,
  skuCode: sku,
  category: "Dry",
  unit: "kg",
});

const loadedIngredient = (
  id: number | string,
  inventoryItemId: number,
  quantity = 1,
): RecipeIngredient => ({
  id,
  inventoryItemId,
  skuCode: `SKU-${inventoryItemId}`,
  name: `Item ${inventoryItemId}`,
  quantity,
  unit: "kg",
  estimatedPrice: 0,
  category: "",
});

describe("ingredient changes of an edit", () => {
  const rice = loadedIngredient(5, 1);
  const salt = loadedIngredient(6, 2);
  const added: FormIngredient = { ...loadedIngredient(0, 3), id: undefined };

  it.each([
    ["nothing changed", [rice, salt], []],
    [
      "one removed, one added: the delete first, then the add with id 0",
      [rice, added],
      [
        {
          action: "delete",
          id: 6,
          inventory_item_id: 2,
          required_quantity: 1,
          unit: "kg",
          notes: "",
        },
        { action: "add", id: 0, inventory_item_id: 3, required_quantity: 1, unit: "kg", notes: "" },
      ],
    ],
    [
      "a changed quantity updates under the ingredient's own id",
      [{ ...rice, quantity: 2.5 }, salt],
      [
        {
          action: "update",
          id: 5,
          inventory_item_id: 1,
          required_quantity: 2.5,
          unit: "kg",
          notes: "",
        },
      ],
    ],
    [
      'an id of "5" is not the loaded 5: 5 is deleted and "5" sends nothing',
      [{ ...rice, id: "5" }, salt],
      [
        {
          action: "delete",
          id: 5,
          inventory_item_id: 1,
          required_quantity: 1,
          unit: "kg",
          notes: "",
        },
      ],
    ],
    ["an unknown id sends nothing", [rice, salt, { ...salt, id: 99, quantity: 7 }], []],
    [
      "a new entry without an inventory item is skipped",
      [rice, salt, { ...added, inventoryItemId: 0 }],
      [],
    ],
  ] as const)("%s", (_, form, expected) => {
    expect(ingredientChanges(form as readonly FormIngredient[], [rice, salt])).toEqual(expected);
  });

  it("deletions keep the loaded order before the form's updates and additions", () => {
    const form: FormIngredient[] = [added, { ...salt, unit: "gm" }];
    expect(
      ingredientChanges(form, [rice, loadedIngredient(7, 4), salt]).map((c) => [c.action, c.id]),
    ).toEqual([
      ["delete", 5],
      ["delete", 7],
      ["add", 0],
      ["update", 6],
    ]);
  });

  it("notes count as empty when absent, on both sides", () => {
    expect(ingredientChanges([{ ...rice, notes: "" }], [rice])).toEqual([]);
    expect(ingredientChanges([{ ...rice, notes: "washed" }], [rice])[0]).toMatchObject({
      action: "update",
      notes: "washed",
    });
  });
});

describe("quick search", () => {
  const spices = Array.from({ length: 11 }, (_, at) => stock(at + 10, `Spice ${at + 1}`));

  it.each([
    ["", null],
    ["s", null],
    [" ", null],
  ])("%j searches nothing", (text, expected) => {
    expect(quickSearch(text, spices, searchInventory)).toBe(expected);
  });

  it("shows the first 8 of 11 matches and counts the other 3", () => {
    const view = quickSearch("sp", spices, searchInventory)!;
    expect(view.shown.map((i) => i.name)).toEqual(spices.slice(0, 8).map((i) => i.name));
    expect(view.more).toBe(3);
  });

  it("two blanks are searched like any text", () => {
    expect(quickSearch("  ", spices, searchInventory)).toMatchObject({ results: spices, more: 3 });
  });
});

describe("adding stock items", () => {
  const rice = stock(1, "Rice", "SKU-RICE");
  const inForm = (fields: Partial<FormIngredient>): FormIngredient => ({
    skuCode: "",
    name: "",
    quantity: 1,
    unit: "kg",
    estimatedPrice: 0,
    category: "",
    ...fields,
  });

  it.each([
    ["the same SKU code", [inForm({ skuCode: "SKU-RICE" })], true],
    ["the same inventory item id", [inForm({ inventoryItemId: 1, skuCode: "OTHER" })], true],
    ["another item", [inForm({ inventoryItemId: 2, skuCode: "SKU-2" })], false],
    ["an empty SKU code matches nothing", [inForm({ skuCode: "" })], false],
  ])("the quick search finds a duplicate by %s: %s", (_, form, duplicate) => {
    expect(alreadyAdded(form, rice)).toBe(duplicate);
  });

  it("the picker adds ticked items in stock order, minus those already there by id only", () => {
    const items = [stock(3, "C"), rice, stock(2, "B")];
    const form = [inForm({ inventoryItemId: 2 }), inForm({ skuCode: "SKU-RICE" })];
    expect(newPickedItems(items, new Set([1, 2, 3]), form).map((i) => i.id)).toEqual([3, 1]);
    expect(newPickedItems(items, new Set([2]), form)).toEqual([]);
  });

  it("completes a missing name or SKU from the item with exactly that id", () => {
    const items = [stock(1, "Rice", "SKU-RICE")];
    const [named, bare, stranger] = completeIngredients(
      [
        { ...loadedIngredient(1, 1), name: "Own name", skuCode: "" },
        { ...loadedIngredient(2, 1), name: "", skuCode: "" },
        { ...loadedIngredient(3, 9), name: "", skuCode: "" },
      ],
      items,
    );
    expect([named.name, named.skuCode]).toEqual(["Own name", "SKU-RICE"]);
    expect([bare.name, bare.skuCode]).toEqual(["Rice", "SKU-RICE"]);
    expect([stranger.name, stranger.skuCode]).toEqual(["", ""]);
  });
});

describe("a recipe in use", () => {
  const mapping = (recipeId: string, menuItemName: string) =>
    ({ recipeId, menuItemName }) as MenuItemRecipeMapping;

  it("numbers the menu items that use it, recipe ids compared as text", () => {
    const mappings = [
      mapping("1", "Paneer Tikka"),
      mapping("2", "Chai"),
      mapping("1", "Dal Makhani"),
    ];
    expect(recipeUsers(1, mappings)).toBe("1. Paneer Tikka\n2. Dal Makhani");
    expect(recipeUsers("3", mappings)).toBe("");
    const nameless = [mapping("1", ""), mapping("1", "")].map((m, at) => ({
      ...m,
      menuItemId: at + 4,
    }));
    expect(recipeUsers(1, nameless, (id) => (id === "4" ? "Masala Chai" : undefined))).toBe(
      "1. Masala Chai\n2. 5",
    );
  });
});
