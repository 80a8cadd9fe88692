// The recipe screen: recipes on one tab, their assignment to menu items on
// the other. The frame both tabs share lives here: tabs, search, add and
// refresh buttons, the offline badge, the one alert, and the keyboard guard
// that keeps the dashboard's shortcut keys away while a dialog is open.
import { RefreshCw, X } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { AssignmentDialog } from "../components/Recipes/AssignmentDialog";
import { AssignmentTable } from "../components/Recipes/AssignmentTable";
import { ComponentDetailsDialog } from "../components/Recipes/ComponentDetailsDialog";
import { InventoryPicker } from "../components/Recipes/InventoryPicker";
import { MenuItemPicker } from "../components/Recipes/MenuItemPicker";
import { RecipeFormDialog } from "../components/Recipes/RecipeFormDialog";
import { RecipeTable } from "../components/Recipes/RecipeTable";
import { RecipeViewDialog } from "../components/Recipes/RecipeViewDialog";
import { rk, type ScreenAlert } from "../domain/recipes/recipeText";
import "../components/Recipes/Recipes.css";
import { FuturisticAlert } from "../components/FuturisticAlert";
import { Button } from "../components/ui/Button";
import { Tab, Tabs } from "../components/ui/Tabs";
import { TextField } from "../components/ui/TextField";
import { useLanguage } from "../context/LanguageContext";
import { useAssignmentEditor } from "../hooks/recipes/useAssignmentEditor";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useInventory } from "../hooks/inventory/useInventory";
import { useMenuItems } from "../hooks/menu/useMenuItems";
import { useNetworkReturn } from "../hooks/useNetworkReturn";
import { useRecipeEditor } from "../hooks/recipes/useRecipeEditor";
import { useRecipeForm } from "../hooks/recipes/useRecipeForm";
import { useRecipeMappings } from "../hooks/recipes/useRecipeMappings";
import { useRecipes } from "../hooks/recipes/useRecipes";
import { useToast } from "../hooks/useToast";

type Tab = "recipes" | "assignToMenu";

const nothingOnReturn = () => undefined;
// The guard stops the key; its browser action (F7, Ctrl+N) goes too.
const swallow = (event: KeyboardEvent) => event.preventDefault();

export default function RecipeManagementScreen() {
  const { t } = useLanguage();
  const toast = useToast();
  const recipes = useRecipes();
  const form = useRecipeForm();
  const inventory = useInventory();
  const menu = useMenuItems();
  const mappings = useRecipeMappings();
  const isOnline = useNetworkReturn(nothingOnReturn);
  const [tab, setTab] = useState<Tab>("recipes");
  const [search, setSearch] = useState("");
  const [refreshing, setRefreshing] = useState(false);
  const [alert, setAlert] = useState<ScreenAlert | null>(null);
  const refreshRunning = useRef(false);
  const started = useRef(false);

  const { loadInventoryItems } = inventory;
  const { loadRecipes } = recipes;
  const { loadMenuItems } = menu;
  const { loadRecipeMappings } = mappings;

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void (async () => {
      await loadInventoryItems();
      await loadRecipes();
      await loadMenuItems();
      await loadRecipeMappings();
    })();
  }, [loadInventoryItems, loadRecipes, loadMenuItems, loadRecipeMappings]);

  const showAlert = useCallback((next: ScreenAlert) => setAlert(next), []);
  const editor = useRecipeEditor({
    recipes,
    form,
    inventory,
    recipeMappings: mappings.recipeMappings,
    menuItems: menu.menuItems,
    showAlert,
  });
  const assignment = useAssignmentEditor({
    menuItems: menu.menuItems,
    recipes: recipes.recipes,
    mappings,
    showAlert,
  });

  useFrameKeyGuard(
    editor.dialog !== null ||
      editor.viewing !== null ||
      editor.picker.isOpen ||
      assignment.isOpen ||
      assignment.details !== null ||
      assignment.picker.isOpen ||
      alert !== null,
    swallow,
  );

  const changeTab = (next: Tab) => {
    setTab(next);
    setSearch("");
  };

  const refresh = async () => {
    if (refreshRunning.current) return;
    refreshRunning.current = true;
    setRefreshing(true);
    try {
      if (tab === "recipes") {
        await loadRecipes();
        toast.success(t(rk("toasts.refreshed")), t(rk("toasts.recipesUpdated")));
      } else {
        await loadMenuItems();
        await loadRecipeMappings();
        toast.success(t(rk("toasts.refreshed")), t(rk("toasts.menuItemsUpdated")));
      }
    } catch (error) {
      toast.error(
        t(rk("alerts.refreshError")),
        error instanceof Error && error.message
          ? error.message
          : t(rk("toasts.refreshUnexpectedError")),
      );
    } finally {
      refreshRunning.current = false;
      setRefreshing(false);
    }
  };

  const onRecipes = tab === "recipes";
  const detailsItem = assignment.details
    ? menu.menuItems.find((i) => i.id === String(assignment.details?.menuItemId))
    : undefined;

  return (
    <section className="recipe-screen" aria-label={t("sidebar.recipes")}>
      <div className="recipe-toolbar">
        <Tabs>
          {(["recipes", "assignToMenu"] as const).map((name) => (
            <Tab key={name} selected={tab === name} onClick={() => changeTab(name)}>
              {t(rk(`tabs.${name}`))}
            </Tab>
          ))}
        </Tabs>
        <div className="recipe-search">
          <TextField
            aria-label={t(
              rk(onRecipes ? "search.recipesPlaceholder" : "search.menuItemsPlaceholder"),
            )}
            placeholder={t(
              rk(onRecipes ? "search.recipesPlaceholder" : "search.menuItemsPlaceholder"),
            )}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          {search !== "" && (
            <Button
              variant="quiet"
              icon
              aria-label={t(rk("search.clearLabel"))}
              onClick={() => setSearch("")}
            >
              <X size={14} aria-hidden="true" />
            </Button>
          )}
        </div>
        {!isOnline && <span className="recipe-badge offline">{t(rk("badges.offline"))}</span>}
        <Button
          variant="primary"
          className="primary"
          onClick={onRecipes ? editor.openAdd : assignment.openCreate}
        >
          {t(rk(onRecipes ? "buttons.addRecipe" : "buttons.assignRecipe"))}
        </Button>
      </div>

      {onRecipes ? (
        <RecipeTable
          recipes={recipes.recipes}
          loading={recipes.loading}
          search={search}
          onClearSearch={() => setSearch("")}
          onCreate={editor.openAdd}
          onView={editor.view}
          onEdit={(recipe) => void editor.openEdit(recipe)}
          onDelete={editor.remove}
        />
      ) : (
        <AssignmentTable
          loading={menu.loading}
          menuItems={menu.menuItems}
          mappings={mappings.recipeMappings}
          search={search}
          editor={assignment}
        />
      )}

      {isOnline && (
        <Button
          variant="primary"
          icon
          className={refreshing ? "recipe-refresh spinning" : "recipe-refresh"}
          title={t(rk(onRecipes ? "tooltips.refreshRecipes" : "tooltips.refreshMenuItems"))}
          aria-label={t(rk(onRecipes ? "tooltips.refreshRecipes" : "tooltips.refreshMenuItems"))}
          disabled={refreshing}
          onClick={() => void refresh()}
        >
          <RefreshCw size={20} aria-hidden="true" />
        </Button>
      )}

      {editor.viewing && <RecipeViewDialog recipe={editor.viewing} onClose={editor.closeView} />}
      {editor.dialog && <RecipeFormDialog editor={editor} form={form} />}
      {editor.picker.isOpen && <InventoryPicker picker={editor.picker} />}
      {assignment.isOpen && <AssignmentDialog editor={assignment} recipes={recipes.recipes} />}
      {assignment.picker.isOpen && (
        <MenuItemPicker
          editor={assignment}
          menuItems={menu.menuItems}
          loading={menu.loading}
          mappings={mappings.recipeMappings}
        />
      )}
      {assignment.details && (
        <ComponentDetailsDialog
          mapping={assignment.details}
          menuItem={detailsItem}
          onClose={assignment.closeDetails}
        />
      )}

      <FuturisticAlert
        isOpen={alert !== null}
        onClose={() => setAlert(null)}
        type={alert?.type ?? "info"}
        title={alert?.title ?? ""}
        message={alert?.message ?? ""}
        onConfirm={alert?.onConfirm}
      />
    </section>
  );
}
