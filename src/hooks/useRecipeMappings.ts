// The assignment list of the recipe screen. The back end is its only source:
// the stored assignment copy is never shown.
import { useCallback, useState } from "react";
import { RecipeService } from "../services/recipeService";
import type { MenuItemComponent, MenuItemRecipeMapping } from "../types/recipe";
import { failedResult, type ChangeResult } from "./useRecipes";

const textOr = (value: unknown, fallback: string) =>
  value === undefined || value === null || value === "" ? fallback : String(value);

/** A back-end component as the screen lists it. */
export function mappingFromComponent(component: MenuItemComponent): MenuItemRecipeMapping {
  const now = new Date().toISOString();
  return {
    id: textOr(
      component.id,
      textOr(component.component_id, `backend_${Date.now()}_${Math.random()}`),
    ),
    menuItemId: component.menu_item_id,
    menuItemName: component.menu_item_name || "",
    recipeId: String(component.recipe_id),
    recipeName: component.recipe_name || "",
    quantityPerUnit: component.quantity || 1,
    units: component.units || "pcs",
    isProcessed: false,
    type: component.is_optional ? "optional" : "required",
    createdAt: component.created_at || now,
    updatedAt: component.updated_at || now,
  };
}

export function useRecipeMappings() {
  const [recipeMappings, setRecipeMappings] = useState<MenuItemRecipeMapping[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const loadRecipeMappings = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      const components = await RecipeService.getAllMenuComponents();
      setRecipeMappings(components.map(mappingFromComponent));
    } catch {
      setError("Failed to load recipe mappings");
      setRecipeMappings([]);
    } finally {
      setLoading(false);
    }
  }, []);

  const deleteMapping = useCallback(
    async (id: number | string): Promise<ChangeResult> => {
      try {
        await RecipeService.deleteMenuComponent(id);
        await loadRecipeMappings();
        return { success: true };
      } catch (e) {
        return failedResult(e, "Failed to delete mapping");
      }
    },
    [loadRecipeMappings],
  );

  /** Shows a change at once, before the next load; nothing is sent. */
  const updateMappings = useCallback(
    (updater: (current: MenuItemRecipeMapping[]) => MenuItemRecipeMapping[]) => {
      setRecipeMappings(updater);
    },
    [],
  );

  return { recipeMappings, loading, error, loadRecipeMappings, deleteMapping, updateMappings };
}
