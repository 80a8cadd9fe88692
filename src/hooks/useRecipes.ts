// The recipe list of the recipe screen with its changes. Changes never fail
// outward: they answer a result, and a success reloads the list first.
import { useCallback, useState } from "react";
import { RecipeService } from "../services/recipeService";
import type {
  IngredientChange,
  Recipe,
  RecipeCreateRequest,
  RecipeUpdateRequest,
} from "../types/recipe";

/** The outcome of a change: `error` when it failed. */
export interface ChangeResult {
  success: boolean;
  error?: string;
}

/** A recipe change's outcome; `localOnly` when only the stored copy took the update. */
export interface RecipeChangeResult extends ChangeResult {
  recipe?: Recipe;
  localOnly?: true;
}

/** A failure as a result: its own message, else `fallback`. */
export function failedResult(error: unknown, fallback: string): ChangeResult {
  const message = error instanceof Error && error.message !== "" ? error.message : fallback;
  return { success: false, error: message };
}

export function useRecipes() {
  const [recipes, setRecipes] = useState<Recipe[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const loadRecipes = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      setRecipes([...(await RecipeService.getAllRecipes())]);
    } catch {
      setError("Failed to load recipes");
      setRecipes([]);
    } finally {
      setLoading(false);
    }
  }, []);

  const createRecipe = useCallback(
    async (data: RecipeCreateRequest): Promise<RecipeChangeResult> => {
      try {
        const recipe = await RecipeService.createRecipe(data);
        await loadRecipes();
        return { success: true, recipe };
      } catch (e) {
        return failedResult(e, "Failed to create recipe");
      }
    },
    [loadRecipes],
  );

  const updateRecipe = useCallback(
    async (
      id: number | string,
      data: Omit<RecipeUpdateRequest, "id">,
    ): Promise<RecipeChangeResult> => {
      try {
        const { localOnly, ...recipe } = await RecipeService.updateRecipe({ ...data, id });
        await loadRecipes();
        return localOnly ? { success: true, recipe, localOnly } : { success: true, recipe };
      } catch (e) {
        return failedResult(e, "Failed to update recipe");
      }
    },
    [loadRecipes],
  );

  const deleteRecipe = useCallback(
    async (id: number | string): Promise<ChangeResult> => {
      try {
        await RecipeService.deleteRecipe(id);
        await loadRecipes();
        return { success: true };
      } catch (e) {
        return failedResult(e, "Failed to delete recipe");
      }
    },
    [loadRecipes],
  );

  const updateRecipeIngredients = useCallback(
    async (
      id: number | string,
      body: { ingredients: IngredientChange[] },
    ): Promise<ChangeResult> => {
      try {
        await RecipeService.updateRecipeIngredients(id, body);
        await loadRecipes();
        return { success: true };
      } catch (e) {
        return failedResult(e, "Failed to update recipe ingredients");
      }
    },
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
