// The assignment list of the recipe screen. The back end is its only source:
// the stored assignment copy is never shown.
import { useCallback } from "react";
import { RecipeService } from "../../services/recipeService";
import type { MenuItemComponent, MenuItemRecipeMapping } from "../../types/recipe";
import { changeThenReload, useListHolder, type ChangeResult } from "../useListHolder";

const textOr = (value: unknown, fallback: string) =>
  value === undefined || value === null || value === "" ? fallback : String(value);

/** A back-end component as the screen lists it. */
function mappingFromComponent(component: MenuItemComponent): MenuItemRecipeMapping {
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

const readMappings = async () =>
  (await RecipeService.getAllMenuComponents()).map(mappingFromComponent);

export function useRecipeMappings() {
  const {
    list: recipeMappings,
    setList,
    loading,
    error,
    load: loadRecipeMappings,
  } = useListHolder(readMappings, "Failed to load recipe mappings");

  const deleteMapping = useCallback(
    (id: number | string): Promise<ChangeResult> =>
      changeThenReload(
        async () => {
          await RecipeService.deleteMenuComponent(id);
          return {};
        },
        loadRecipeMappings,
        "Failed to delete mapping",
      ),
    [loadRecipeMappings],
  );

  /** Shows a change at once, before the next load; nothing is sent. */
  const updateMappings = useCallback(
    (updater: (current: MenuItemRecipeMapping[]) => MenuItemRecipeMapping[]) => setList(updater),
    [setList],
  );

  return { recipeMappings, loading, error, loadRecipeMappings, deleteMapping, updateMappings };
}
