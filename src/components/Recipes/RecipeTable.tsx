// The recipes tab's list: loading, empty and no-match states, else the table
// in id order. The "ID" column numbers the rows, whatever the recipes' ids.
// Only the rows in view (and a few around them) are drawn, so a list of
// thousands renders and filters at once; spacer rows keep the scroll height.
// Without a measured size (before layout) every row is drawn.
import { Eye, Pencil, Trash2 } from "lucide-react";
import { useMemo, useRef, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useScrollViewport } from "../../hooks/useScrollViewport";
import type { Recipe } from "../../types/recipe";
import { filterAndSortRecipes, type SortConfig } from "../../utils/recipeUtils";
import { IconAction } from "./IconAction";
import { Button } from "../ui/Button";
import { rk, type RecipeKey } from "../../domain/recipes/recipeText";

const BY_ID: SortConfig = { field: "id", direction: "asc" };
/** Pixels; the stylesheet holds every body row to it. */
const RECIPE_ROW_HEIGHT = 48;
const OVERSCAN_ROWS = 5;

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
  // The scroller stays mounted through every state, so it is measured before rows arrive.
  const scrollRef = useRef<HTMLDivElement>(null);
  const viewport = useScrollViewport(scrollRef);
  const measured = viewport.height > 0;
  const first = measured
    ? Math.max(0, Math.floor(viewport.top / RECIPE_ROW_HEIGHT) - OVERSCAN_ROWS)
    : 0;
  const last = measured
    ? Math.min(
        shown.length,
        Math.ceil((viewport.top + viewport.height) / RECIPE_ROW_HEIGHT) + OVERSCAN_ROWS,
      )
    : shown.length;

  let content;
  if (loading) content = <p className="recipe-state">{t(rk("loading.recipes"))}</p>;
  else if (recipes.length === 0) {
    content = (
      <div className="recipe-state">
        <p>{t(rk("empty.noRecipes"))}</p>
        <Button variant="primary" onClick={onCreate}>
          {t(rk("buttons.createFirstRecipe"))}
        </Button>
      </div>
    );
  } else if (shown.length === 0) {
    content = (
      <div className="recipe-state">
        <p>{t(rk("empty.noRecipesMatch"), { query: search })}</p>
        <Button onClick={onClearSearch}>{t(rk("buttons.clearSearch"))}</Button>
      </div>
    );
  } else {
    content = (
      <table className="recipe-table recipe-table-windowed" aria-rowcount={shown.length + 1}>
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
          {first > 0 && <tr aria-hidden="true" style={{ height: first * RECIPE_ROW_HEIGHT }} />}
          {shown.slice(first, last).map((recipe, offset) => (
            <RecipeRow
              key={String(recipe.id)}
              recipe={recipe}
              position={first + offset + 1}
              onView={onView}
              onEdit={onEdit}
              onDelete={onDelete}
            />
          ))}
          {last < shown.length && (
            <tr aria-hidden="true" style={{ height: (shown.length - last) * RECIPE_ROW_HEIGHT }} />
          )}
        </tbody>
      </table>
    );
  }
  return (
    <div className="recipe-table-scroll" ref={scrollRef}>
      {content}
    </div>
  );
}

interface RecipeRowProps extends Pick<RecipeTableProps, "onView" | "onEdit" | "onDelete"> {
  recipe: Recipe;
  /** The row's number from 1. */
  position: number;
}

function RecipeRow({ recipe, position, onView, onEdit, onDelete }: RecipeRowProps) {
  const { t } = useLanguage();
  const action = (label: RecipeKey, icon: ReactNode, act: (recipe: Recipe) => void) => (
    <IconAction label={t(rk(label))} onClick={() => act(recipe)}>
      {icon}
    </IconAction>
  );
  return (
    <tr aria-rowindex={position + 1}>
      <td>{position}</td>
      <td>{recipe.name}</td>
      <td>{recipe.description || "-"}</td>
      <td>
        {recipe.quantity} {recipe.unit}
      </td>
      <td>{recipe.ingredients.length}</td>
      <td className="recipe-actions">
        {action("tooltips.viewDetails", <Eye size={16} aria-hidden="true" />, onView)}
        {action("tooltips.editRecipe", <Pencil size={16} aria-hidden="true" />, onEdit)}
        {action("tooltips.deleteRecipe", <Trash2 size={16} aria-hidden="true" />, onDelete)}
      </td>
    </tr>
  );
}
