// The recipes tab's changes: the add and edit dialog with its quick search
// and inventory picker, the view dialog, and deletion. Messages go through
// the screen's one alert (`showAlert`) and its toasts.
import { useCallback, useEffect, useMemo, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { RecipeService } from "../../services/recipeService";
import type {
  MenuItemRecipeMapping,
  Recipe,
  RecipeIngredient,
  InventorySearchResult,
} from "../../types/recipe";
import {
  alreadyAdded,
  completeIngredients,
  ingredientChanges,
  ingredientFromItem,
  newPickedItems,
  quickSearch,
  recipeUsers,
} from "../../domain/recipes/recipeRules";
import { confirmRemoval, rk, type ShowAlert } from "../../domain/recipes/recipeText";
import { useBusyGuard } from "../useBusyGuard";
import { useLatestAsk } from "../useLatestAsk";
import type { useInventory } from "../inventory/useInventory";
import type { MenuItem } from "../../types/menu";
import type { useRecipeForm } from "./useRecipeForm";
import type { useRecipes } from "./useRecipes";
import { useToast } from "../useToast";
import { errorText } from "../../utils/errorText";

/** Shown in place of the success toast when only this till took the change. */
export const LOCAL_ONLY_ALERT = {
  title: "Saved on This Till Only",
  message:
    "The server could not be reached, so this change is kept on this till only. It will be replaced when the recipe list is next read from the server.",
};

export interface RecipeEditorDeps {
  recipes: ReturnType<typeof useRecipes>;
  form: ReturnType<typeof useRecipeForm>;
  inventory: ReturnType<typeof useInventory>;
  recipeMappings: readonly MenuItemRecipeMapping[];
  menuItems: readonly MenuItem[];
  showAlert: ShowAlert;
}

export function useRecipeEditor({
  recipes,
  form,
  inventory,
  recipeMappings,
  menuItems,
  showAlert,
}: RecipeEditorDeps) {
  const { t } = useLanguage();
  const toast = useToast();
  const [dialog, setDialog] = useState<"add" | "edit" | null>(null);
  const [selected, setSelected] = useState<Recipe | null>(null);
  const [loaded, setLoaded] = useState<RecipeIngredient[]>([]);
  const [viewing, setViewing] = useState<Recipe | null>(null);
  const [searchText, setSearchText] = useState("");
  const [dropdownOpen, setDropdownOpen] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const [pickerText, setPickerText] = useState("");
  const [ticked, setTicked] = useState<ReadonlySet<number>>(new Set());
  // "Create Recipe" and "Update Recipe" send one save at a time.
  const saving = useBusyGuard();
  const { allInventoryItems: items, searchInventory } = inventory;
  const { addIngredient, resetForm, recipeForm } = form;
  // The edit dialog opens for the recipe asked last, and never over a dialog
  // opened or closed since the read began.
  const editAsk = useLatestAsk();

  // Nothing of an edit outlives its dialog.
  useEffect(() => {
    if (dialog !== null) return;
    setSelected(null);
    setLoaded([]);
    setSearchText("");
    setDropdownOpen(false);
  }, [dialog]);

  const search = useMemo(
    () => quickSearch(searchText, items, searchInventory),
    [searchText, items, searchInventory],
  );

  const openAdd = useCallback(() => {
    editAsk.drop();
    resetForm();
    setDialog("add");
  }, [resetForm, editAsk]);

  const closeDialog = useCallback(() => {
    editAsk.drop();
    setDialog(null);
    resetForm();
  }, [resetForm, editAsk]);

  const openEdit = useCallback(
    async (recipe: Recipe) => {
      const ask = editAsk.begin();
      try {
        const found = await RecipeService.getRecipeById(recipe.id);
        if (!ask.live()) return;
        if (!found) {
          showAlert({
            type: "error",
            title: t(rk("alerts.error")),
            message: t(rk("alerts.recipeNotFound")),
          });
          return;
        }
        const ingredients = completeIngredients(found.ingredients, items);
        setSelected(found);
        setLoaded(ingredients);
        form.setFormFromRecipe({ ...found, ingredients });
        setDialog("edit");
      } catch {
        if (!ask.live()) return;
        showAlert({
          type: "error",
          title: t(rk("alerts.error")),
          message: t(rk("alerts.loadDetailsFailed")),
        });
      }
    },
    [form, items, showAlert, t, editAsk],
  );

  const typeSearch = useCallback(
    (text: string) => {
      setSearchText(text);
      const view = quickSearch(text, items, searchInventory);
      setDropdownOpen(view !== null && view.results.length > 0);
    },
    [items, searchInventory],
  );

  const focusSearch = useCallback(() => {
    if (search && search.results.length > 0) setDropdownOpen(true);
  }, [search]);

  const hideDropdown = useCallback(() => setDropdownOpen(false), []);

  const chooseResult = useCallback(
    (item: InventorySearchResult) => {
      if (alreadyAdded(recipeForm.ingredients, item)) {
        showAlert({
          type: "warning",
          title: t(rk("alerts.duplicate")),
          message: t(rk("alerts.duplicateItemMessage"), { name: item.name }),
        });
        return;
      }
      addIngredient(ingredientFromItem(item));
      setSearchText("");
      setDropdownOpen(false);
      toast.success(
        t(rk("toasts.ingredientAddedTitle")),
        t(rk("toasts.ingredientAdded"), { name: item.name }),
      );
    },
    [addIngredient, recipeForm.ingredients, showAlert, t, toast],
  );

  const openPicker = useCallback(() => {
    setPickerText("");
    setTicked(new Set());
    setPickerOpen(true);
  }, []);

  const toggleTicked = useCallback((id: number) => {
    setTicked((now) => {
      const next = new Set(now);
      if (!next.delete(id)) next.add(id);
      return next;
    });
  }, []);

  const addPicked = useCallback(() => {
    const fresh = newPickedItems(items, ticked, recipeForm.ingredients);
    if (fresh.length === 0) {
      showAlert({
        type: "warning",
        title: t(rk("alerts.noNewItems")),
        message: t(rk("alerts.allSelectedAlreadyAdded")),
      });
      return;
    }
    fresh.forEach((item) => addIngredient(ingredientFromItem(item)));
    setTicked(new Set());
    setPickerOpen(false);
    toast.success(
      t(rk("toasts.ingredientsAddedTitle")),
      t(rk("toasts.ingredientsAdded"), { count: fresh.length }),
    );
  }, [addIngredient, items, recipeForm.ingredients, showAlert, t, ticked, toast]);

  const pickerRows = useMemo(
    () => (pickerText.trim() === "" ? items : searchInventory(pickerText, items)),
    [items, pickerText, searchInventory],
  );

  const fields = () => ({
    name: recipeForm.name,
    description: recipeForm.description || "",
    quantity: recipeForm.quantity,
    unit: recipeForm.unit,
  });

  const create = async () => {
    const result = await recipes.createRecipe({ ...fields(), ingredients: recipeForm.ingredients });
    if (!result.success) {
      toast.error(
        t(rk("alerts.createFailed")),
        result.error || t(rk("alerts.createFailedMessage")),
      );
      return;
    }
    closeDialog();
    toast.success(t(rk("toasts.success")), t(rk("toasts.recipeCreated")));
  };

  const updateFailed = (message: string) =>
    showAlert({ type: "error", title: t(rk("alerts.updateFailed")), message });

  const update = async (recipe: Recipe) => {
    try {
      // The basic fields first; the ingredients go as a list of changes.
      const basic = await recipes.updateRecipe(recipe.id, fields());
      if (!basic.success) {
        updateFailed(basic.error || t(rk("alerts.updateFailedMessage")));
        return;
      }
      const changes = ingredientChanges(recipeForm.ingredients, loaded);
      if (changes.length > 0) {
        const result = await recipes.updateRecipeIngredients(recipe.id, { ingredients: changes });
        if (!result.success) {
          updateFailed(result.error || t(rk("alerts.updateIngredientsFailedMessage")));
          return;
        }
      }
      closeDialog();
      if (basic.localOnly) showAlert({ type: "warning", ...LOCAL_ONLY_ALERT });
      else toast.success(t(rk("toasts.success")), t(rk("toasts.recipeUpdated")));
    } catch (error) {
      updateFailed(errorText(error, t(rk("alerts.updateFailedMessage")), { nonEmpty: true }));
    }
  };

  const save = async () => {
    const check = form.validateForm();
    if (!check.isValid) {
      showAlert({
        type: "error",
        title: t(rk("alerts.validationError")),
        message: check.errors[0],
      });
      return;
    }
    if (dialog === "edit" && selected) await update(selected);
    else await create();
  };

  const remove = (recipe: Recipe) => {
    const users = recipeUsers(
      recipe.id,
      recipeMappings,
      (id) => menuItems.find((i) => i.id === id)?.name,
    );
    if (users !== "") {
      showAlert({
        type: "error",
        title: t(rk("alerts.recipeInUse")),
        message: t(rk("alerts.recipeInUseMessage"), { name: recipe.name, menuItems: users }),
      });
      return;
    }
    confirmRemoval(showAlert, toast.success, {
      title: t(rk("alerts.deleteRecipe")),
      message: t(rk("alerts.deleteRecipeMessage"), { name: recipe.name }),
      run: () => recipes.deleteRecipe(recipe.id),
      done: [t(rk("toasts.success")), t(rk("toasts.recipeDeleted"))],
      failed: [t(rk("alerts.deleteFailed")), t(rk("alerts.deleteFailedMessage"))],
    });
  };

  return {
    dialog,
    openAdd,
    openEdit,
    closeDialog,
    save: () => saving.run(save),
    saving: saving.busy,
    remove,
    viewing,
    view: (recipe: Recipe) =>
      setViewing({ ...recipe, ingredients: completeIngredients(recipe.ingredients, items) }),
    closeView: () => setViewing(null),
    quick: {
      text: searchText,
      view: search,
      open: dropdownOpen && search !== null && search.results.length > 0,
      type: typeSearch,
      focus: focusSearch,
      hide: hideDropdown,
      choose: chooseResult,
    },
    picker: {
      isOpen: pickerOpen,
      open: openPicker,
      close: () => setPickerOpen(false),
      text: pickerText,
      setText: setPickerText,
      rows: pickerRows,
      ticked,
      toggle: toggleTicked,
      add: addPicked,
    },
  };
}

export type RecipeEditor = ReturnType<typeof useRecipeEditor>;
