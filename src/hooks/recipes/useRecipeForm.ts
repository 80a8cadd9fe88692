// The recipe being added or edited on the recipe screen.
import { useCallback, useState } from "react";
import type { FormIngredient, Recipe } from "../../types/recipe";
import { validateRecipeData } from "../../utils/recipeUtils";

export interface RecipeFormState {
  name: string;
  description: string;
  /** The output quantity. */
  quantity: number;
  /** The output unit. */
  unit: string;
  ingredients: FormIngredient[];
}

export const INITIAL_RECIPE_FORM: RecipeFormState = {
  name: "",
  description: "",
  quantity: 1,
  unit: "liters",
  ingredients: [],
};

export function useRecipeForm() {
  const [recipeForm, setRecipeForm] = useState<RecipeFormState>(INITIAL_RECIPE_FORM);

  const resetForm = useCallback(() => setRecipeForm(INITIAL_RECIPE_FORM), []);

  const addIngredient = useCallback((entry: FormIngredient) => {
    setRecipeForm((form) => ({ ...form, ingredients: [...form.ingredients, entry] }));
  }, []);

  const removeIngredient = useCallback((index: number) => {
    setRecipeForm((form) => ({
      ...form,
      ingredients: form.ingredients.filter((_, at) => at !== index),
    }));
  }, []);

  const updateIngredient = useCallback(
    <K extends keyof FormIngredient>(index: number, field: K, value: FormIngredient[K]) => {
      setRecipeForm((form) => ({
        ...form,
        ingredients: form.ingredients.map((entry, at) =>
          at === index ? { ...entry, [field]: value } : entry,
        ),
      }));
    },
    [],
  );

  const setFormFromRecipe = useCallback((recipe: Recipe) => {
    setRecipeForm({
      name: recipe.name,
      description: recipe.description || "",
      quantity: recipe.quantity,
      unit: recipe.unit,
      ingredients: recipe.ingredients ?? [],
    });
  }, []);

  const validateForm = useCallback(
    () => validateRecipeData(recipeForm.name, recipeForm.ingredients),
    [recipeForm],
  );

  return {
    recipeForm,
    setRecipeForm,
    resetForm,
    addIngredient,
    removeIngredient,
    updateIngredient,
    setFormFromRecipe,
    validateForm,
  };
}
