// Creates or edits the recipe components of one menu item. In edit mode the
// menu item is fixed; the units a row offers follow its recipe's unit.
import { AlertTriangle, Plus, Trash2 } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { AssignmentEditor } from "../../hooks/recipes/useAssignmentEditor";
import type { Recipe } from "../../types/recipe";
import { getAllowedUnits, type RecipeComponent } from "../../domain/recipes/assignmentRules";
import { RecipeModal } from "./RecipeModal";
import { rk, type RecipeKey } from "../../domain/recipes/recipeText";

const COMPONENT_UNIT_LABELS: Record<string, RecipeKey> = {
  liters: "units.litersShort",
  count: "units.countShort",
  packets: "units.packetsShort",
  gm: "units.gm",
  kg: "units.kg",
  ml: "units.ml",
  pcs: "units.pcs",
};

const EDIT_LOCKED =
  "Item name cannot be changed in edit mode. To change item, delete this assignment and create a new one.";

interface AssignmentDialogProps {
  editor: AssignmentEditor;
  recipes: Recipe[];
}

function ComponentRow({
  row,
  at,
  editor,
  recipes,
}: AssignmentDialogProps & { row: RecipeComponent; at: number }) {
  const { t } = useLanguage();
  const recipe = recipes.find((r) => String(r.id) === row.recipeId);
  const units = recipe ? getAllowedUnits(recipe.unit) : [];
  // A stored unit outside the offered ones stays visible as it is.
  const offered = recipe && !units.includes(row.unit) ? [row.unit, ...units] : units;
  const takenElsewhere = new Set(
    editor.form.recipeComponents.filter((r) => r.id !== row.id).map((r) => r.recipeId),
  );
  const label = (what: string) => `${what} ${at + 1}`;
  return (
    <tr>
      <td>{at + 1}</td>
      <td>
        <select
          aria-label={label(t(rk("table.recipe")))}
          value={row.recipeId}
          disabled={recipes.length === 0}
          onChange={(e) => editor.rows.chooseRecipe(row.id, e.target.value)}
        >
          <option value="">
            {t(rk(recipes.length === 0 ? "labels.noRecipesAvailable" : "labels.selectPlaceholder"))}
          </option>
          {recipes.map((r) => (
            <option
              key={String(r.id)}
              value={String(r.id)}
              disabled={takenElsewhere.has(String(r.id))}
            >
              {r.name}
            </option>
          ))}
        </select>
      </td>
      <td>
        <input
          type="number"
          min={0.01}
          step={0.01}
          aria-label={label(t(rk("table.qty")))}
          value={String(row.quantity)}
          onChange={(e) => editor.rows.change(row.id, { quantity: Number(e.target.value) || 0 })}
        />
      </td>
      <td>
        <select
          aria-label={label(t(rk("table.unitShort")))}
          value={row.unit}
          disabled={!recipe}
          onChange={(e) => editor.rows.change(row.id, { unit: e.target.value })}
        >
          {(recipe ? offered : [row.unit]).map((unit) => (
            <option key={unit} value={unit}>
              {COMPONENT_UNIT_LABELS[unit] ? t(rk(COMPONENT_UNIT_LABELS[unit])) : unit}
            </option>
          ))}
        </select>
      </td>
      <td>
        <select
          aria-label={label(t(rk("table.type")))}
          value={row.type}
          onChange={(e) =>
            editor.rows.change(row.id, { type: e.target.value as RecipeComponent["type"] })
          }
        >
          <option value="required">{t(rk("badges.required"))}</option>
          <option value="optional">{t(rk("badges.optional"))}</option>
        </select>
      </td>
      <td>
        <button
          type="button"
          title={t(rk("tooltips.remove"))}
          aria-label={label(t(rk("tooltips.remove")))}
          onClick={() => editor.rows.remove(row.id)}
        >
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </td>
    </tr>
  );
}

export function AssignmentDialog({ editor, recipes }: AssignmentDialogProps) {
  const { t } = useLanguage();
  const { form, menuField } = editor;
  const editing = form.isEditMode;
  const rows = form.recipeComponents;
  return (
    <RecipeModal
      wide
      title={t(rk(editing ? "titles.editAssignments" : "titles.assignRecipes"))}
      subtitle={t(rk(editing ? "subtitles.editAssignments" : "subtitles.assignRecipes"))}
      onClose={editor.close}
      footer={
        <>
          <button type="button" onClick={editor.close}>
            {t(rk("buttons.cancel"))}
          </button>
          <button
            type="button"
            className="primary"
            disabled={editor.saving}
            onClick={() => void editor.save()}
          >
            {t(rk(editing ? "buttons.updateAssignments" : "buttons.assignRecipes"))}
          </button>
        </>
      }
    >
      {recipes.length === 0 && (
        <p className="recipe-warning" role="status">
          <AlertTriangle size={16} aria-hidden="true" /> {t(rk("warnings.noRecipesAvailable"))}
        </p>
      )}
      <div className="recipe-menu-field">
        <label className="recipe-field">
          <span>{t(rk("labels.menuItemSelect"))}</span>
          <input
            type="text"
            value={menuField.text}
            placeholder={t(rk("placeholders.menuItemSearch"))}
            disabled={editing}
            readOnly={editing}
            title={editing ? EDIT_LOCKED : undefined}
            onChange={(e) => menuField.type(e.target.value)}
            onFocus={menuField.focus}
            onBlur={menuField.blur}
          />
        </label>
        {!editing && (
          <button type="button" onClick={editor.picker.open}>
            {t(rk("buttons.browseItems"))}
          </button>
        )}
        {!editing && menuField.suggestionsShown && (
          <ul
            role="listbox"
            aria-label={t(rk("labels.menuItemSelect"))}
            className="recipe-dropdown"
          >
            {menuField.suggestions.length === 0 ? (
              <li>{t(rk("empty.noItemsFound"))}</li>
            ) : (
              menuField.suggestions.map((item) => (
                <li
                  key={item.id}
                  role="option"
                  aria-selected={form.menuItemId === item.id}
                  onMouseDown={(e) => e.preventDefault()}
                  onClick={() => menuField.choose(item)}
                >
                  <strong>{item.name}</strong> <span>{item.category}</span>{" "}
                  <small>{item.menuCategory || "Default"}</small>
                </li>
              ))
            )}
          </ul>
        )}
      </div>

      <div className="recipe-section-head">
        <h3>{t(rk("labels.recipeComponents"), { count: rows.length })}</h3>
        <button type="button" onClick={editor.rows.add}>
          <Plus size={16} aria-hidden="true" /> {t(rk("buttons.addComponent"))}
        </button>
      </div>
      {rows.length === 0 ? (
        <div className="recipe-state">
          <p>{t(rk("empty.noComponents"))}</p>
          <p>{t(rk("hints.addComponents"))}</p>
        </div>
      ) : (
        <table className="recipe-table">
          <thead>
            <tr>
              <th>#</th>
              <th>{t(rk("table.recipe"))}</th>
              <th>{t(rk("table.qty"))}</th>
              <th>{t(rk("table.unitShort"))}</th>
              <th>{t(rk("table.type"))}</th>
              <th>{t(rk("table.action"))}</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row, at) => (
              <ComponentRow key={row.id} row={row} at={at} editor={editor} recipes={recipes} />
            ))}
          </tbody>
        </table>
      )}
    </RecipeModal>
  );
}
