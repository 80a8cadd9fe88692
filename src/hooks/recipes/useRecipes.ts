// The recipe list of the recipe screen with its changes. Changes never fail
// outward: they answer a result, and a success reloads the list first.
import { useCallback } from "react";
import { RecipeService } from "../../services/recipeService";
import type {
  IngredientChange,
  Recipe,
  RecipeCreateRequest,
  RecipeUpdateRequest,
} from "../../types/recipe";
import { changeThenReload, useListHolder, type ChangeResult } from "../useListHolder";

/** A recipe change's outcome; `localOnly` when only the stored copy took the update. */
export interface RecipeChangeResult extends ChangeResult {
  recipe?: Recipe;
  localOnly?: true;
}

/** Performance mark set as each recipe list answer arrives: the start of the table's render time. */
export const RECIPES_ANSWER_MARK = "recipes:list-answer";

async function readRecipes() {
  const recipes = await RecipeService.getAllRecipes();
  performance.mark(RECIPES_ANSWER_MARK);
  return recipes;
}
const nothing = {};

export function useRecipes() {
  const {
    list: recipes,
    loading,
    error,
    load: loadRecipes,
  } = useListHolder(readRecipes, "Failed to load recipes");

  const createRecipe = useCallback(
    (data: RecipeCreateRequest): Promise<RecipeChangeResult> =>
      changeThenReload(
        async () => ({ recipe: await RecipeService.createRecipe(data) }),
        loadRecipes,
        "Failed to create recipe",
      ),
    [loadRecipes],
  );

  const updateRecipe = useCallback(
    (id: number | string, data: Omit<RecipeUpdateRequest, "id">): Promise<RecipeChangeResult> =>
      changeThenReload(
        async () => {
          const { localOnly, ...recipe } = await RecipeService.updateRecipe({ ...data, id });
          return localOnly ? { recipe, localOnly } : { recipe };
        },
        loadRecipes,
        "Failed to update recipe",
      ),
    [loadRecipes],
  );

  const deleteRecipe = useCallback(
    (id: number | string): Promise<ChangeResult> =>
      changeThenReload(
        async () => {
          await RecipeService.deleteRecipe(id);
          return nothing;
        },
        loadRecipes,
        "Failed to delete recipe",
      ),
    [loadRecipes],
  );

  const updateRecipeIngredients = useCallback(
    (id: number | string, body: { ingredients: IngredientChange[] }): Promise<ChangeResult> =>
      changeThenReload(
        async () => {
          await RecipeService.updateRecipeIngredients(id, body);
          return nothing;
        },
        loadRecipes,
        "Failed to update recipe ingredients",
      ),
    [loadRecipes],
  );

  return {
    recipes,
    loading,
    error,
    loadRecipes,
    createRecipe,
    updateRecipe,
    deleteRecipe,
    updateRecipeIngredients,
  };
}
