// The assignment tab's changes: the assignment dialog with its menu item
// field, suggestions and picker, the details dialog, the recipe each table
// row shows, and removal. Messages go through the screen's one alert.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { RecipeService } from "../../services/recipeService";
import type { MenuItemRecipeMapping, Recipe } from "../../types/recipe";
import {
  AssignmentEntryError,
  assignmentEntries,
  checkAssignment,
  newComponent,
  planEdit,
  type AssignmentForm,
  type RecipeComponent,
} from "../../domain/recipes/assignmentRules";
import { confirmRemoval, rk, type ShowAlert } from "../../domain/recipes/recipeText";
import { useBusyGuard } from "../useBusyGuard";
import type { MenuItem } from "../../types/menu";
import type { useRecipeMappings } from "./useRecipeMappings";
import { useToast } from "../useToast";

/** How long the suggestions stay after the field loses the focus, so a press on one still lands. */
const SUGGESTIONS_HIDE_MS = 300;
const MAX_SUGGESTIONS = 10;

export interface AssignmentEditorDeps {
  menuItems: readonly MenuItem[];
  recipes: readonly Recipe[];
  mappings: ReturnType<typeof useRecipeMappings>;
  showAlert: ShowAlert;
}

const EMPTY_FORM: AssignmentForm = { menuItemId: null, recipeComponents: [], isEditMode: false };

const contains = (value: string | undefined, text: string) =>
  (value ?? "").toLowerCase().includes(text.toLowerCase());

export function useAssignmentEditor({
  menuItems,
  recipes,
  mappings,
  showAlert,
}: AssignmentEditorDeps) {
  const { t } = useLanguage();
  const toast = useToast();
  const { recipeMappings, loadRecipeMappings, updateMappings, deleteMapping } = mappings;
  const [isOpen, setOpen] = useState(false);
  const [form, setForm] = useState<AssignmentForm>(EMPTY_FORM);
  const [menuText, setMenuText] = useState("");
  const [suggestionsShown, setSuggestionsShown] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const [details, setDetails] = useState<MenuItemRecipeMapping | null>(null);
  const [chosen, setChosen] = useState<Record<string, string>>({});
  const hideTimer = useRef<ReturnType<typeof setTimeout>>();
  // "Assign Recipes" and "Update Assignments" send one save at a time.
  const saving = useBusyGuard();

  useEffect(() => () => clearTimeout(hideTimer.current), []);

  const suggestions = useMemo(
    () =>
      menuItems
        .filter((i) => contains(i.name, menuText) || contains(i.category, menuText))
        .slice(0, MAX_SUGGESTIONS),
    [menuItems, menuText],
  );

  const openCreate = useCallback(() => {
    setForm({ menuItemId: null, recipeComponents: [newComponent()], isEditMode: false });
    setMenuText("");
    setSuggestionsShown(false);
    setOpen(true);
  }, []);

  const openEdit = useCallback((item: MenuItem, group: readonly MenuItemRecipeMapping[]) => {
    setForm({
      menuItemId: item.id,
      isEditMode: true,
      recipeComponents: group.map((m) => ({
        id: m.id,
        recipeId: m.recipeId,
        quantity: m.quantityPerUnit,
        unit: m.units || "pcs",
        type: m.type || "required",
      })),
    });
    setMenuText(item.name);
    setSuggestionsShown(false);
    setOpen(true);
  }, []);

  const close = useCallback(() => {
    setOpen(false);
    setPickerOpen(false);
    setForm(EMPTY_FORM);
    setMenuText("");
    setSuggestionsShown(false);
  }, []);

  // A choice that no longer names the typed item is dropped.
  const typeMenuText = (text: string) => {
    setMenuText(text);
    setSuggestionsShown(text !== "");
    setForm((f) => {
      if (f.menuItemId === null) return f;
      const item = menuItems.find((i) => i.id === f.menuItemId);
      const same = item !== undefined && item.name.toLowerCase() === text.trim().toLowerCase();
      return same ? f : { ...f, menuItemId: null };
    });
  };

  const focusMenuText = () => {
    clearTimeout(hideTimer.current);
    if (menuText !== "") setSuggestionsShown(true);
  };

  const blurMenuText = () => {
    clearTimeout(hideTimer.current);
    hideTimer.current = setTimeout(() => setSuggestionsShown(false), SUGGESTIONS_HIDE_MS);
  };

  const chooseMenuItem = (item: MenuItem) => {
    setForm((f) => ({ ...f, menuItemId: item.id }));
    setMenuText(item.name);
    setSuggestionsShown(false);
  };

  const pickMenuItem = (item: MenuItem) => {
    chooseMenuItem(item);
    setPickerOpen(false);
  };

  const closePicker = () => {
    setPickerOpen(false);
    if (form.menuItemId === null) setMenuText("");
  };

  const setRows = (change: (rows: RecipeComponent[]) => RecipeComponent[]) =>
    setForm((f) => ({ ...f, recipeComponents: change(f.recipeComponents) }));

  const addRow = () => setRows((rows) => [...rows, newComponent()]);
  const removeRow = (id: string) => setRows((rows) => rows.filter((r) => r.id !== id));
  const changeRow = (id: string, fields: Partial<Omit<RecipeComponent, "id" | "recipeId">>) =>
    setRows((rows) => rows.map((r) => (r.id === id ? { ...r, ...fields } : r)));

  const chooseRecipe = (id: string, recipeId: string) => {
    if (
      recipeId !== "" &&
      form.recipeComponents.some((r) => r.id !== id && r.recipeId === recipeId)
    ) {
      showAlert({
        type: "error",
        title: "Duplicate Recipe",
        message: "This recipe is already selected for this menu item",
      });
      return;
    }
    const recipe = recipes.find((r) => String(r.id) === recipeId);
    setRows((rows) =>
      rows.map((r) =>
        r.id !== id ? r : { ...r, recipeId, ...(recipe?.unit ? { unit: recipe.unit } : {}) },
      ),
    );
  };

  const failed = (message: string) =>
    showAlert({ type: "error", title: t(rk("alerts.assignmentFailed")), message });

  const saveEdit = async (
    rows: RecipeComponent[],
    item: MenuItem,
    entries: ReturnType<typeof assignmentEntries>,
  ) => {
    const existing = recipeMappings.filter((m) => String(m.menuItemId) === item.id);
    const plan = planEdit(rows, entries, existing);
    for (const id of plan.removals) {
      // A removal that fails leaves that assignment; the save goes on.
      await RecipeService.deleteMenuComponent(id).catch(() => undefined);
    }
    const changed = new Map<string, RecipeComponent>();
    for (const [at, step] of plan.steps.entries()) {
      if (step.kind === "create") {
        await RecipeService.saveRecipeMappingsBulk([step.entry]);
        continue;
      }
      await RecipeService.updateMenuComponent(step.row.id, {
        menu_item_id: Number(item.id),
        recipe_id: Number(step.row.recipeId),
        quantity: Number(step.row.quantity),
        units: step.row.unit || "pcs",
        is_optional: step.row.type === "optional",
        display_order: at + 1,
      });
      changed.set(step.row.id, step.row);
    }
    const now = new Date().toISOString();
    updateMappings((list) =>
      list.map((m) => {
        const row = changed.get(m.id);
        return row
          ? {
              ...m,
              quantityPerUnit: row.quantity,
              units: row.unit || "pcs",
              type: row.type,
              updatedAt: now,
            }
          : m;
      }),
    );
  };

  const save = async () => {
    const refusal = checkAssignment(form, menuText, menuItems, recipes);
    if (refusal) {
      showAlert({ type: "error", title: t(rk(refusal.title)), message: t(rk(refusal.message)) });
      return;
    }
    const item = menuItems.find((i) => i.id === form.menuItemId) as MenuItem;
    const rows = form.recipeComponents;
    try {
      const entries = assignmentEntries(rows, item, recipes);
      if (form.isEditMode) await saveEdit(rows, item, entries);
      else await RecipeService.saveRecipeMappingsBulk(entries);
      await loadRecipeMappings();
      close();
      toast.success(
        t(rk("toasts.success")),
        t(rk("toasts.assignmentSaved"), {
          count: rows.length,
          action: t(rk(form.isEditMode ? "toasts.updatedAction" : "toasts.assignedAction")),
          menuItemName: item.name,
        }),
      );
    } catch (error) {
      if (error instanceof AssignmentEntryError) failed(t(rk(error.key), error.values));
      else if (error instanceof Error && error.message !== "") failed(error.message);
      else failed(t(rk("alerts.assignmentFailedMessage")));
    }
  };

  const remove = (mapping: MenuItemRecipeMapping, menuItemName: string) =>
    confirmRemoval(showAlert, toast.success, {
      title: t(rk("alerts.removeAssignment")),
      message: t(rk("alerts.removeAssignmentMessage"), {
        recipeName: mapping.recipeName,
        menuItemName,
      }),
      run: () => deleteMapping(mapping.id),
      done: [t(rk("toasts.success")), t(rk("toasts.assignmentRemoved"))],
      failed: [t(rk("alerts.error")), t(rk("alerts.removeAssignmentFailedMessage"))],
    });

  return {
    isOpen,
    form,
    openCreate,
    openEdit,
    close,
    save: () => saving.run(save),
    saving: saving.busy,
    remove,
    menuField: {
      text: menuText,
      suggestions,
      suggestionsShown,
      type: typeMenuText,
      focus: focusMenuText,
      blur: blurMenuText,
      choose: chooseMenuItem,
    },
    picker: {
      isOpen: pickerOpen,
      open: () => setPickerOpen(true),
      close: closePicker,
      setText: setMenuText,
      pick: pickMenuItem,
    },
    rows: { add: addRow, remove: removeRow, change: changeRow, chooseRecipe },
    details,
    showDetails: setDetails,
    closeDetails: () => setDetails(null),
    chosen,
    choose: (menuItemId: string, recipeId: string) =>
      setChosen((now) => ({ ...now, [menuItemId]: recipeId })),
  };
}

export type AssignmentEditor = ReturnType<typeof useAssignmentEditor>;
