// The assignment tab's table: one row per menu item with assignments, the
// row's recipe chosen in a selector when it has several.
import { Eye, Pencil, Trash2 } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { AssignmentEditor } from "../../hooks/recipes/useAssignmentEditor";
import type { MenuItem } from "../../types/menu";
import type { MenuItemRecipeMapping } from "../../types/recipe";
import { assignmentListing } from "../../domain/recipes/assignmentRules";
import { IconAction } from "./IconAction";
import { Select } from "../ui/Select";
import { rk } from "../../domain/recipes/recipeText";

interface AssignmentTableProps {
  loading: boolean;
  menuItems: MenuItem[];
  mappings: MenuItemRecipeMapping[];
  search: string;
  editor: AssignmentEditor;
}

export function TypeBadge({ type }: { type?: MenuItemRecipeMapping["type"] }) {
  const { t } = useLanguage();
  const optional = type === "optional";
  return (
    <span className={optional ? "recipe-badge optional" : "recipe-badge required"}>
      {t(rk(optional ? "badges.optional" : "badges.required"))}
    </span>
  );
}

export function AssignmentTable({
  loading,
  menuItems,
  mappings,
  search,
  editor,
}: AssignmentTableProps) {
  const { t } = useLanguage();
  if (loading) return <p className="recipe-state">{t(rk("loading.menuAssignments"))}</p>;
  const listing = assignmentListing(mappings, menuItems, search, editor.chosen);
  return (
    <table className="recipe-table">
      <thead>
        <tr>
          <th>{t(rk("table.sNo"))}</th>
          <th>{t(rk("table.menuItem"))}</th>
          <th>{t(rk("table.assignedRecipe"))}</th>
          <th>{t(rk("table.quantityPerUnit"))}</th>
          <th>{t(rk("table.type"))}</th>
          <th>{t(rk("table.actions"))}</th>
        </tr>
      </thead>
      <tbody>
        {listing.kind === "none" && (
          <tr>
            <td colSpan={6} className="recipe-state">
              <p>{t(rk("empty.noAssignments"))}</p>
              <p>{t(rk("hints.assignRecipes"))}</p>
            </td>
          </tr>
        )}
        {listing.kind === "noMatch" && (
          <tr>
            <td colSpan={6} className="recipe-state">
              <p>{t(rk("empty.noMenuMatch"), { query: search })}</p>
              <p>{t(rk("hints.tryDifferentSearch"))}</p>
            </td>
          </tr>
        )}
        {listing.kind === "rows" &&
          listing.rows.map(({ menuItem, mappings: group, selected }, at) => (
            <tr key={menuItem.id}>
              <td>{at + 1}</td>
              <td>
                <div>{menuItem.name}</div>
                <small>{menuItem.menuCategory || "Default"}</small>
              </td>
              <td>
                {group.length === 1 ? (
                  selected.recipeName
                ) : (
                  <Select
                    aria-label={`${t(rk("table.assignedRecipe"))} ${menuItem.name}`}
                    value={selected.recipeId}
                    onChange={(e) => editor.choose(menuItem.id, e.target.value)}
                  >
                    {group.map((m) => (
                      <option key={m.id} value={m.recipeId}>
                        {m.recipeName}
                      </option>
                    ))}
                  </Select>
                )}
              </td>
              <td>
                {selected.quantityPerUnit}
                {t(rk("units.x"))}
              </td>
              <td>
                <TypeBadge type={selected.type} />
              </td>
              <td className="recipe-actions">
                <IconAction
                  label={t(rk("tooltips.viewComponentDetails"))}
                  onClick={() => editor.showDetails(selected)}
                >
                  <Eye size={16} aria-hidden="true" />
                </IconAction>
                <IconAction
                  label={t(rk("tooltips.editAssignment"))}
                  onClick={() => editor.openEdit(menuItem, group)}
                >
                  <Pencil size={16} aria-hidden="true" />
                </IconAction>
                <IconAction
                  label={t(rk("tooltips.removeAssignment"))}
                  onClick={() => editor.remove(selected, menuItem.name)}
                >
                  <Trash2 size={16} aria-hidden="true" />
                </IconAction>
              </td>
            </tr>
          ))}
      </tbody>
    </table>
  );
}
