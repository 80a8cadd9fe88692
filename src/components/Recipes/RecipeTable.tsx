// The recipes tab's list: loading, empty and no-match states, else the table
// in id order. The "ID" column numbers the rows, whatever the recipes' ids.
import { Eye, Pencil, Trash2 } from "lucide-react";
import { useMemo } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { Recipe } from "../../types/recipe";
import { filterAndSortRecipes, type SortConfig } from "../../utils/recipeUtils";
import { rk } from "./recipeText";

const BY_ID: SortConfig = { field: "id", direction: "asc" };

interface RecipeTableProps {
  recipes: Recipe[];
  loading: boolean;
  search: string;
  onClearSearch: () => void;
  onCreate: () => void;
  onView: (recipe: Recipe) => void;
  onEdit: (recipe: Recipe) => void;
  onDelete: (recipe: Recipe) => void;
}

export function RecipeTable({
  recipes,
  loading,
  search,
  onClearSearch,
  onCreate,
  onView,
  onEdit,
  onDelete,
}: RecipeTableProps) {
  const { t } = useLanguage();
  const shown = useMemo(() => filterAndSortRecipes(recipes, search, BY_ID), [recipes, search]);

  if (loading) return <p className="recipe-state">{t(rk("loading.recipes"))}</p>;
  if (recipes.length === 0) {
    return (
      <div className="recipe-state">
        <p>{t(rk("empty.noRecipes"))}</p>
        <button type="button" onClick={onCreate}>
          {t(rk("buttons.createFirstRecipe"))}
        </button>
      </div>
    );
  }
  if (shown.length === 0) {
    return (
      <div className="recipe-state">
        <p>{t(rk("empty.noRecipesMatch"), { query: search })}</p>
        <button type="button" onClick={onClearSearch}>
          {t(rk("buttons.clearSearch"))}
        </button>
      </div>
    );
  }
  return (
    <table className="recipe-table">
      <thead>
        <tr>
          <th>{t(rk("table.id"))}</th>
          <th>{t(rk("table.recipeName"))}</th>
          <th>{t(rk("table.description"))}</th>
          <th>{t(rk("table.quantity"))}</th>
          <th>{t(rk("table.ingredientCount"))}</th>
          <th>{t(rk("table.actions"))}</th>
        </tr>
      </thead>
      <tbody>
        {shown.map((recipe, at) => (
          <tr key={String(recipe.id)}>
            <td>{at + 1}</td>
            <td>{recipe.name}</td>
            <td>{recipe.description || "-"}</td>
            <td>
              {recipe.quantity} {recipe.unit}
            </td>
            <td>{recipe.ingredients.length}</td>
            <td className="recipe-actions">
              <button
                type="button"
                title={t(rk("tooltips.viewDetails"))}
                aria-label={t(rk("tooltips.viewDetails"))}
                onClick={() => onView(recipe)}
              >
                <Eye size={16} aria-hidden="true" />
              </button>
              <button
                type="button"
                title={t(rk("tooltips.editRecipe"))}
                aria-label={t(rk("tooltips.editRecipe"))}
                onClick={() => onEdit(recipe)}
              >
                <Pencil size={16} aria-hidden="true" />
              </button>
              <button
                type="button"
                title={t(rk("tooltips.deleteRecipe"))}
                aria-label={t(rk("tooltips.deleteRecipe"))}
                onClick={() => onDelete(recipe)}
              >
                <Trash2 size={16} aria-hidden="true" />
              </button>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
