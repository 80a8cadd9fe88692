import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { normalizeRecipe } from "../../services/recipeService";
import { INITIAL_RECIPE_FORM, useRecipeForm } from "./useRecipeForm";

describe("useRecipeForm", () => {
  it("edits ingredients by position, validates, loads a recipe and resets", () => {
    const { result } = renderHook(() => useRecipeForm());
    expect(result.current.recipeForm).toEqual(INITIAL_RECIPE_FORM);
    const milk = normalizeRecipe({ ingredients: [{ name: "Milk", quantity: 1 }] }).ingredients[0];

    act(() => {
      result.current.setRecipeForm({ ...INITIAL_RECIPE_FORM, name: "Chai" });
      result.current.addIngredient({ ...milk, id: undefined });
      result.current.addIngredient({ ...milk, name: "Tea" });
      result.current.updateIngredient(0, "quantity", 0);
    });
    expect(result.current.validateForm().errors).toEqual([
      'Ingredient "Milk" must have a quantity greater than 0',
    ]);

    act(() => result.current.removeIngredient(0));
    expect(result.current.recipeForm.ingredients.map((i) => i.name)).toEqual(["Tea"]);
    expect(result.current.validateForm().isValid).toBe(true);

    act(() =>
      result.current.setFormFromRecipe(normalizeRecipe({ name: "Dal", quantity: 3, unit: "kg" })),
    );
    expect(result.current.recipeForm).toEqual({
      name: "Dal",
      description: "",
      quantity: 3,
      unit: "kg",
      ingredients: [],
    });

    act(() => result.current.resetForm());
    expect(result.current.recipeForm).toEqual(INITIAL_RECIPE_FORM);
  });
});
