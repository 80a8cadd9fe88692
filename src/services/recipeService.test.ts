import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import { installFixtureHost, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import type { MenuItemRecipeMapping, Recipe, RecipeUpdateRequest } from "../types/recipe";
import { RECIPES_KEY, RECIPE_MAPPINGS_KEY, RecipeService, normalizeRecipe } from "./recipeService";
import { CloudApiError } from "../api-client/cloudError";

const NOW = "2026-03-01T10:00:00.000Z";
const LATER = "2026-03-01T10:05:00.000Z";

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(NOW));
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.clear();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const stored = <T>(key: string): T[] => JSON.parse(localStorage.getItem(key) ?? "null") as T[];
const store = (key: string, list: unknown) => localStorage.setItem(key, JSON.stringify(list));

const recipe = (id: number | string, name: string, extra: Partial<Recipe> = {}): Recipe =>
  normalizeRecipe({ id, name, ...extra });

/** The host's bridge fails every request: no answer ever comes. */
const bridgeDown = () =>
  installFakeHost({ proxy_request: () => Promise.reject(new Error("Connection refused")) });

describe("normalizeRecipe", () => {
  it.each([
    ["the name from recipe_name", { recipe_name: "Dal" }, { name: "Dal" }],
    ["quantity 0 kept", { quantity: 0 }, { quantity: 0 }],
    [
      "resultant_quantity after a null",
      { quantity: null, resultant_quantity: 2.5 },
      { quantity: 2.5 },
    ],
    ["defaults", {}, { quantity: 1, unit: "liters", name: "Unnamed Recipe", description: "" }],
    [
      "a numeric text as number",
      { output_quantity: "3", total_estimated_cost: "12.5" },
      { quantity: 3, totalEstimatedCost: 12.5 },
    ],
    [
      "id from recipe_id, times from snake case",
      { recipe_id: 4, created_at: "2025-01-01" },
      { id: 4, createdAt: "2025-01-01", updatedAt: NOW },
    ],
  ])("%s", (_, record, expected) => {
    expect(normalizeRecipe(record)).toMatchObject(expected);
  });

  it("without an id takes one from the clock", () => {
    expect(normalizeRecipe({}).id).toBe(`recipe_${Date.parse(NOW)}`);
  });

  it.each([
    ["user_id 0 is absent", { user_id: 0 }, undefined],
    ["false userId falls to user_id", { userId: false, user_id: 9 }, 9],
  ])("%s", (_, record, userId) => {
    expect(normalizeRecipe(record).userId).toBe(userId);
    expect("userId" in normalizeRecipe(record)).toBe(userId !== undefined);
  });

  it("ingredients take nested fields and positional ids", () => {
    const { ingredients } = normalizeRecipe({
      ingredients: [
        {
          required_quantity: "0.5",
          inventory_item: { id: 3, sku_code: "SKU-MILK", item_name: "Milk", unit: "liters" },
        },
        { ingredient_id: null, sku: "SKU-EGG", name: "Eggs", quantity: 0, price: 6 },
      ],
    });
    expect(ingredients).toEqual([
      {
        id: "ing_0",
        inventoryItemId: 3,
        skuCode: "SKU-MILK",
        name: "Milk",
        quantity: 0.5,
        unit: "liters",
        estimatedPrice: 0,
        category: "",
      },
      {
        id: "ing_1",
        skuCode: "SKU-EGG",
        name: "Eggs",
        quantity: 0,
        unit: "kg",
        estimatedPrice: 6,
        category: "",
      },
    ]);
  });
});

describe("RecipeService against the fixture cloud", () => {
  const fixture = useFixtureCloud();
  const paths = () => fixture.cloud.requests().map((r) => `${r.method} ${r.path}`);

  describe("reading", () => {
    it("a non-empty list replaces the copy, with the token", async () => {
      store(RECIPES_KEY, [recipe(99, "Gone")]);
      const recipes = await RecipeService.getAllRecipes();
      expect(recipes).toMatchObject([{ id: 1, name: "Steamed Rice", quantity: 5, unit: "kg" }]);
      expect(stored(RECIPES_KEY)).toEqual(recipes);
      expect(fixture.cloud.requests()[0].headers.authorization).toBe("Bearer owner-token");
    });

    it("an empty list answers the two stored recipes and leaves the copy as it was", async () => {
      fixture.cloud.addRule({ path: "/api/v1/recipes", method: "GET", status: 200, body: [] });
      const copy = JSON.stringify([recipe(1, "Dal"), recipe(2, "Rice")]);
      localStorage.setItem(RECIPES_KEY, copy);
      expect((await RecipeService.getAllRecipes()).map((r) => r.name)).toEqual(["Dal", "Rice"]);
      expect(localStorage.getItem(RECIPES_KEY)).toBe(copy);
    });

    it.each([
      ["unreadable", "{not json"],
      ["not a list", '{"a":1}'],
    ])("with the bridge down and an %s copy, the list is empty", async (_, text) => {
      bridgeDown();
      localStorage.setItem(RECIPES_KEY, text);
      await expect(RecipeService.getAllRecipes()).resolves.toEqual([]);
    });

    it("one recipe by an id sent as one path segment; the copy when unreachable", async () => {
      await expect(RecipeService.getRecipeById(1)).resolves.toMatchObject({ name: "Steamed Rice" });
      await expect(RecipeService.getRecipeById("a/b")).resolves.toBeNull();
      expect(paths()).toEqual(["GET /api/v1/recipes/1", "GET /api/v1/recipes/a%2Fb"]);
      bridgeDown();
      store(RECIPES_KEY, [recipe("a/b", "Stored")]);
      await expect(RecipeService.getRecipeById("a/b")).resolves.toMatchObject({ name: "Stored" });
    });
  });

  describe("creating", () => {
    const request = {
      name: "  Chai  ",
      quantity: 2,
      unit: "liters ",
      ingredients: [{ inventoryItemId: 1, quantity: 1, unit: "kg", name: "Rice" }],
    };

    it("sends the trimmed body to /recipes/ and appends the answer to the copy", async () => {
      const created = await RecipeService.createRecipe(request);
      expect(created).toMatchObject({ id: 2, name: "Chai", quantity: 2, unit: "liters" });
      const sent = fixture.cloud.requests()[0];
      expect(`${sent.method} ${sent.path}`).toBe("POST /api/v1/recipes/");
      expect(JSON.parse(sent.body)).toEqual({
        recipe_name: "Chai",
        recipe_description: "",
        resultant_quantity: 2,
        resultant_unit: "liters",
        ingredients: [{ inventory_item_id: 1, required_quantity: 1, unit: "kg" }],
      });
      expect(stored<Recipe>(RECIPES_KEY)).toEqual([created]);
    });

    it.each([
      ["an empty name", { name: "  " }, "Recipe name is required"],
      ["no quantity", { quantity: 0 }, "Resultant quantity must be a positive number"],
      ["no unit", { unit: " " }, "Resultant unit is required"],
      ["no ingredient", { ingredients: [] }, "At least one ingredient is required"],
    ])("%s fails before anything is sent", async (_, change, message) => {
      const error = await rejectionOf(
        RecipeService.createRecipe({ ...request, ...change }),
        CloudApiError,
      );
      expect(error.message).toBe(message);
      expect(fixture.cloud.requests()).toEqual([]);
    });

    it.each([
      ["a 400", 400],
      ["a 200", 200],
    ])("an existing name answered in %s fails with the detail", async (_, status) => {
      const detail = "Recipe 'Chai' Already Exists";
      fixture.cloud.addRule({ path: "/api/v1/recipes/", status, body: { detail } });
      const error = await rejectionOf(RecipeService.createRecipe(request), CloudApiError);
      expect(error.message).toBe(detail);
      expect(localStorage.getItem(RECIPES_KEY)).toBeNull();
    });

    it.each([
      [
        "a list",
        [{ id: 1 }],
        "Recipe creation failed - received list instead of created recipe. Check API endpoint and redirects.",
      ],
      ["an empty body", "", "Invalid response from backend - no data received"],
    ])("%s in answer fails and leaves the copy alone", async (_, body, message) => {
      fixture.cloud.addRule({ path: "/api/v1/recipes/", status: 200, body });
      store(RECIPES_KEY, [recipe(1, "Dal")]);
      const before = localStorage.getItem(RECIPES_KEY);
      const error = await rejectionOf(RecipeService.createRecipe(request), CloudApiError);
      expect(error.message).toBe(message);
      expect(localStorage.getItem(RECIPES_KEY)).toBe(before);
    });

    it("with the bridge down fails with the bridge's text and keeps nothing", async () => {
      bridgeDown();
      const error = await rejectionOf(RecipeService.createRecipe(request), CloudApiError);
      expect(error.message).toMatch(/Connection refused/);
      expect(localStorage.getItem(RECIPES_KEY)).toBeNull();
    });
  });

  describe("updating", () => {
    const stew = recipe(1, "Steamed Rice", {
      totalEstimatedCost: 40,
      ingredients: [normalizeRecipe({ ingredients: [{ id: 5, name: "Rice" }] }).ingredients[0]],
    });
    const change: RecipeUpdateRequest = {
      id: 1,
      name: "Steamed Rice XL",
      quantity: 8,
      unit: "kg",
      ingredients: [
        { inventoryItemId: 1, name: "Rice", quantity: 2, unit: "kg", estimatedPrice: 30 },
        { inventoryItemId: 2, name: "Salt", quantity: 0.1, unit: "kg" },
        { inventoryItemId: 3, name: "Ghee", quantity: 0.2, unit: "kg", estimatedPrice: 12.5 },
      ],
    };

    it("an answer replaces the stored entry and is returned", async () => {
      store(RECIPES_KEY, [stew]);
      const updated = await RecipeService.updateRecipe(change);
      expect(updated).toMatchObject({ id: 1, name: "Steamed Rice XL", quantity: 8 });
      expect(updated).not.toHaveProperty("localOnly");
      expect(stored<Recipe>(RECIPES_KEY)).toEqual([updated]);
      expect(JSON.parse(fixture.cloud.requests()[0].body)).toMatchObject({
        recipe_name: "Steamed Rice XL",
        ingredients: [{ inventory_item_id: 1, required_quantity: 2, unit: "kg" }, {}, {}],
      });
    });

    it("an error answer fails with its detail and leaves the copy alone", async () => {
      fixture.cloud.addRule({
        path: "/api/v1/recipes/1",
        method: "PUT",
        status: 422,
        body: { detail: "Unit mismatch" },
      });
      store(RECIPES_KEY, [stew]);
      const before = localStorage.getItem(RECIPES_KEY);
      const error = await rejectionOf(RecipeService.updateRecipe(change), CloudApiError);
      expect(error.message).toBe("Unit mismatch");
      expect(error.status).toBe(422);
      expect(localStorage.getItem(RECIPES_KEY)).toBe(before);
    });

    it("an error answer without a text fails with the transport's text", async () => {
      fixture.cloud.addRule({ path: "/api/v1/recipes/1", method: "PUT", status: 503, body: {} });
      const error = await rejectionOf(RecipeService.updateRecipe(change), CloudApiError);
      expect(error.message).toBe("Request failed with status 503");
    });

    it("an empty 2xx counts as accepted: merged in the copy, not local only", async () => {
      fixture.cloud.addRule({ path: "/api/v1/recipes/1", method: "PUT", status: 204 });
      store(RECIPES_KEY, [stew]);
      const updated = await RecipeService.updateRecipe(change);
      expect(updated).toMatchObject({ name: "Steamed Rice XL", totalEstimatedCost: 42.5 });
      expect(updated).not.toHaveProperty("localOnly");
      expect(stored<Recipe>(RECIPES_KEY)[0].name).toBe("Steamed Rice XL");
    });

    it("with no answer changes the copy alone, local only; a later list replaces it", async () => {
      store(RECIPES_KEY, [stew]);
      bridgeDown();
      vi.setSystemTime(new Date(LATER));
      const updated = await RecipeService.updateRecipe(change);
      expect(updated).toMatchObject({
        id: 1,
        name: "Steamed Rice XL",
        quantity: 8,
        totalEstimatedCost: 42.5,
        updatedAt: LATER,
        localOnly: true,
      });
      expect(stored<Recipe>(RECIPES_KEY)[0]).toMatchObject({ name: "Steamed Rice XL" });
      expect(stored<Recipe>(RECIPES_KEY)[0]).not.toHaveProperty("localOnly");

      await expect(RecipeService.updateRecipe({ ...change, id: 7 })).rejects.toThrow(
        "Recipe not found: 7",
      );

      installFixtureHost(fixture.cloud);
      await RecipeService.getAllRecipes();
      expect(stored<Recipe>(RECIPES_KEY)[0]).toMatchObject({ name: "Steamed Rice" });
    });

    it("an empty name fails and sends nothing", async () => {
      await expect(RecipeService.updateRecipe({ ...change, name: "" })).rejects.toThrow(
        "Recipe name is required",
      );
      expect(fixture.cloud.requests()).toEqual([]);
    });
  });

  describe("deleting", () => {
    const mapping = (id: string, recipeId: string): MenuItemRecipeMapping => ({
      id,
      menuItemId: 1,
      menuItemName: "Paneer Tikka",
      recipeId,
      recipeName: "",
      quantityPerUnit: 1,
      units: "pcs",
      isProcessed: false,
      type: "required",
      createdAt: NOW,
      updatedAt: NOW,
    });

    it("deletes the recipe's own components first, a text recipe_id is not its own", async () => {
      fixture.cloud.addRule({
        path: "/api/v1/menu-item-components",
        method: "GET",
        status: 200,
        body: [
          { id: 9, recipe_id: 5 },
          { component_id: 10, recipe_id: 5 },
          { id: 11, recipe_id: "5" },
          { recipe_id: 5 },
        ],
      });
      fixture.cloud.addRule({ path: "/api/v1/menu-item-components/9", status: 204 });
      fixture.cloud.addRule({ path: "/api/v1/menu-item-components/10", status: 204 });
      fixture.cloud.addRule({ path: "/api/v1/recipes/5", status: 204 });
      store(RECIPES_KEY, [recipe(5, "Dal"), recipe(6, "Rice")]);
      store(RECIPE_MAPPINGS_KEY, [mapping("9", "5"), mapping("12", "6")]);

      await expect(RecipeService.deleteRecipe("5")).resolves.toBe(true);

      expect(paths().sort()).toEqual([
        "DELETE /api/v1/menu-item-components/10",
        "DELETE /api/v1/menu-item-components/9",
        "DELETE /api/v1/recipes/5",
        "GET /api/v1/menu-item-components",
      ]);
      expect(stored<Recipe>(RECIPES_KEY).map((r) => r.id)).toEqual([6]);
      expect(stored<MenuItemRecipeMapping>(RECIPE_MAPPINGS_KEY).map((m) => m.id)).toEqual(["12"]);
    });

    it("a failed component deletion fails the whole and keeps the recipe", async () => {
      const { id } = await RecipeService.createRecipe({
        name: "Chai",
        quantity: 1,
        unit: "liters",
        ingredients: [{ inventoryItemId: 1, quantity: 1, unit: "kg" }],
      });
      fixture.cloud.addRule({
        path: "/api/v1/menu-item-components",
        method: "GET",
        status: 200,
        body: [{ id: 9, recipe_id: id }],
      });
      const error = await rejectionOf(RecipeService.deleteRecipe(id), CloudApiError);
      expect(error.message).toBe("Failed to delete menu assignment (ID: 9)");
      expect(paths()).not.toContain(`DELETE /api/v1/recipes/${id}`);
      expect(stored<Recipe>(RECIPES_KEY).map((r) => r.id)).toEqual([id]);
    });

    it.each([
      ["a 404", 404, { detail: "Gone" }],
      ["a 'not found' detail", 400, { detail: "Recipe NOT FOUND" }],
    ])("%s counts as deleted and forgets it locally", async (_, status, body) => {
      fixture.cloud.addRule({ path: "/api/v1/recipes/5", method: "DELETE", status, body });
      store(RECIPES_KEY, [recipe(5, "Dal")]);
      store(RECIPE_MAPPINGS_KEY, [mapping("9", "5")]);
      await expect(RecipeService.deleteRecipe(5)).resolves.toBe(true);
      expect(stored(RECIPES_KEY)).toEqual([]);
      expect(stored(RECIPE_MAPPINGS_KEY)).toEqual([]);
    });

    it.each([
      [
        "a foreign key",
        "Foreign key constraint fails",
        "Cannot delete recipe: It is still assigned to menu items. Please remove all menu assignments first.",
      ],
      ["anything else", "boom", "Backend error: boom"],
    ])("a 500 naming %s", async (_, detail, message) => {
      fixture.cloud.addRule({
        path: "/api/v1/recipes/1",
        method: "DELETE",
        status: 500,
        body: { detail },
      });
      const error = await rejectionOf(RecipeService.deleteRecipe(1), CloudApiError);
      expect(error.message).toBe(message);
    });

    it("a recipe saved to a menu item leaves the back end with its component", async () => {
      await RecipeService.getAllRecipes();
      await RecipeService.saveRecipeMappingsBulk([
        {
          menuItemId: "1",
          menuItemName: "Paneer Tikka",
          recipeId: "1",
          recipeName: "",
          quantity: 1,
        },
      ]);
      await expect(RecipeService.deleteRecipe(1)).resolves.toBe(true);
      expect(await RecipeService.getAllMenuComponents()).toEqual([]);
      expect(stored(RECIPES_KEY)).toEqual([]);
      expect(RecipeService.getAllRecipeMappings()).toEqual([]);
    });
  });

  describe("ingredients and components", () => {
    it("an ingredient change is sent, then the recipe is read back into the copy", async () => {
      store(RECIPES_KEY, [recipe(1, "Old"), recipe(2, "Other")]);
      await RecipeService.updateRecipeIngredients(1, {
        ingredients: [
          {
            action: "add",
            id: 0,
            inventory_item_id: 1,
            required_quantity: 3,
            unit: "kg",
            notes: "",
          },
        ],
      });
      expect(paths()).toEqual(["PUT /api/v1/recipes/1/ingredients", "GET /api/v1/recipes/1"]);
      const [first, second] = stored<Recipe>(RECIPES_KEY);
      expect(first.name).toBe("Steamed Rice");
      expect(first.ingredients.map((i) => i.quantity)).toEqual([0.5, 3]);
      expect(second.name).toBe("Other");
    });

    it.each([
      ["its message", { message: "Bad change" }, "Bad change"],
      ["its error", { error: "Locked" }, "Locked"],
      ["no text", {}, "Failed to update recipe ingredients"],
    ])("a failed ingredient change answers %s", async (_, body, message) => {
      fixture.cloud.addRule({ path: "/api/v1/recipes/1/ingredients", status: 400, body });
      await expect(RecipeService.updateRecipeIngredients(1, { ingredients: [] })).rejects.toThrow(
        message,
      );
    });

    it("a component change updates its stored assignment; zero and empty count as not given", async () => {
      const [saved] = await RecipeService.saveRecipeMappingsBulk([
        { menuItemId: 1, menuItemName: "Paneer Tikka", recipeId: 1, recipeName: "R", quantity: 2 },
      ]);
      store(RECIPE_MAPPINGS_KEY, [{ ...saved, id: "1" }]);
      vi.setSystemTime(new Date(LATER));
      await RecipeService.updateMenuComponent(1, {
        quantity: 0,
        units: "",
        is_optional: true,
        recipe_id: 4,
      });
      expect(JSON.parse(fixture.cloud.requests().at(-1)!.body)).toEqual({
        quantity: 0,
        units: "",
        is_optional: true,
        recipe_id: 4,
      });
      expect(stored<MenuItemRecipeMapping>(RECIPE_MAPPINGS_KEY)[0]).toMatchObject({
        quantityPerUnit: 2,
        units: "pcs",
        recipeId: "4",
        type: "optional",
        updatedAt: LATER,
      });

      await RecipeService.deleteMenuComponent(1);
      expect(stored(RECIPE_MAPPINGS_KEY)).toEqual([]);
      await expect(RecipeService.deleteMenuComponent(1)).rejects.toThrow(
        "Menu item component not found",
      );
    });
  });

  describe("saving assignments in bulk", () => {
    const entry = { menuItemId: "1", menuItemName: "Paneer Tikka", recipeId: "1", recipeName: "R" };

    it("keeps one assignment per pair with the first id and time, and sends numbers", async () => {
      const [first] = await RecipeService.saveRecipeMappingsBulk([{ ...entry, quantity: 1 }]);
      expect(first.id).toMatch(/^mapping_\d+_0_[0-9a-z]{9}$/);
      vi.setSystemTime(new Date(LATER));
      const again = await RecipeService.saveRecipeMappingsBulk([
        { ...entry, quantity: 3, units: "g", isOptional: true },
        { ...entry, menuItemId: "3", quantity: 1, displayOrder: 7 },
      ]);
      expect(again[0]).toMatchObject({
        id: first.id,
        createdAt: NOW,
        updatedAt: LATER,
        quantityPerUnit: 3,
        type: "optional",
      });
      expect(stored<MenuItemRecipeMapping>(RECIPE_MAPPINGS_KEY)).toEqual(again);
      expect(JSON.parse(fixture.cloud.requests().at(-1)!.body)).toEqual({
        components: [
          {
            menu_item_id: 1,
            recipe_id: 1,
            quantity: 3,
            units: "g",
            is_optional: true,
            display_order: 1,
          },
          {
            menu_item_id: 3,
            recipe_id: 1,
            quantity: 1,
            units: "pcs",
            is_optional: false,
            display_order: 7,
          },
        ],
      });
      expect(await RecipeService.getAllMenuComponents()).toHaveLength(2);
    });

    it("offline: the copy is written and the save fails", async () => {
      bridgeDown();
      const error = await rejectionOf(
        RecipeService.saveRecipeMappingsBulk([{ ...entry, quantity: 1 }]),
        CloudApiError,
      );
      expect(error.message).toMatch(
        /^Failed to sync recipe assignments to backend: .*Connection refused.*\. Assignments saved in localStorage only\.$/,
      );
      expect(RecipeService.getAllRecipeMappings()).toMatchObject([
        { menuItemId: "1", recipeId: "1", units: "pcs", type: "required" },
      ]);
    });
  });
});
