// The add and edit dialog of a recipe: its output, and its ingredients added
// through the quick search or the inventory picker.
import { Search, Trash2 } from "lucide-react";
import { useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import type { RecipeEditor } from "../../hooks/recipes/useRecipeEditor";
import type { useRecipeForm } from "../../hooks/recipes/useRecipeForm";
import { IconAction } from "./IconAction";
import { RecipeModal } from "./RecipeModal";
import { RECIPE_UNITS, itemSku, quantityFromField } from "../../domain/recipes/recipeRules";
import { rk, type RecipeKey } from "../../domain/recipes/recipeText";

/** The output unit's long label. */
const UNIT_LABELS: Record<(typeof RECIPE_UNITS)[number], RecipeKey> = {
  gm: "units.grams",
  kg: "units.kilogram",
  liters: "units.liters",
  ml: "units.milliliters",
  count: "units.count",
  pcs: "units.pieces",
  packets: "units.packets",
};

/** An ingredient unit's short label. */
const SHORT_UNIT_LABELS: Record<string, RecipeKey> = {
  gm: "units.gm",
  kg: "units.kg",
  liters: "units.litersShort",
  ml: "units.ml",
  count: "units.countShort",
  pcs: "units.pcs",
  packets: "units.packetsShort",
};

interface RecipeFormDialogProps {
  editor: RecipeEditor;
  form: ReturnType<typeof useRecipeForm>;
}

export function RecipeFormDialog({ editor, form }: RecipeFormDialogProps) {
  const { t } = useLanguage();
  const { recipeForm, setRecipeForm, updateIngredient, removeIngredient } = form;
  const { quick } = editor;
  const searchArea = useRef<HTMLDivElement>(null);
  useOutsidePress(searchArea, quick.open, quick.hide);
  const editing = editor.dialog === "edit";
  const set = (fields: Partial<typeof recipeForm>) => setRecipeForm({ ...recipeForm, ...fields });

  return (
    <RecipeModal
      wide
      title={t(rk(editing ? "titles.editRecipe" : "titles.addRecipe"))}
      onClose={editor.closeDialog}
      footer={
        <>
          <button type="button" onClick={editor.closeDialog}>
            {t(rk("buttons.cancel"))}
          </button>
          <button
            type="button"
            className="primary"
            disabled={editor.saving}
            onClick={() => void editor.save()}
          >
            {t(rk(editing ? "buttons.updateRecipe" : "buttons.createRecipe"))}
          </button>
        </>
      }
    >
      <label className="recipe-field">
        <span>{t(rk("labels.recipeName"))}</span>
        <input
          type="text"
          value={recipeForm.name}
          placeholder={t(rk("placeholders.recipeName"))}
          onChange={(e) => set({ name: e.target.value })}
        />
      </label>
      <label className="recipe-field">
        <span>{t(rk("labels.description"))}</span>
        <textarea
          rows={3}
          value={recipeForm.description}
          placeholder={t(rk("placeholders.description"))}
          onChange={(e) => set({ description: e.target.value })}
        />
      </label>
      <div className="recipe-field-row">
        <label className="recipe-field">
          <span>{t(rk("labels.quantity"))}</span>
          <input
            type="number"
            min={1}
            value={String(recipeForm.quantity)}
            onChange={(e) => set({ quantity: quantityFromField(e.target.value) })}
          />
        </label>
        <label className="recipe-field">
          <span>{t(rk("labels.unit"))}</span>
          <select value={recipeForm.unit} onChange={(e) => set({ unit: e.target.value })}>
            {RECIPE_UNITS.map((unit) => (
              <option key={unit} value={unit}>
                {t(rk(UNIT_LABELS[unit]))}
              </option>
            ))}
          </select>
        </label>
      </div>

      <div className="recipe-section-head">
        <h3>{t(rk("labels.ingredients"))}</h3>
        <button type="button" onClick={editor.picker.open}>
          {t(rk("buttons.browseAllItems"))}
        </button>
      </div>
      <div className="recipe-quick-search" ref={searchArea}>
        <label className="recipe-field">
          <span>{t(rk("labels.quickSearch"))}</span>
          <span className="recipe-search-input">
            <Search size={16} aria-hidden="true" />
            <input
              type="text"
              value={quick.text}
              placeholder={t(rk("placeholders.quickSearch"))}
              onChange={(e) => quick.type(e.target.value)}
              onFocus={quick.focus}
            />
          </span>
        </label>
        {quick.open && quick.view && (
          <ul role="listbox" aria-label={t(rk("labels.quickSearch"))} className="recipe-dropdown">
            {quick.view.shown.map((item) => (
              <li
                key={item.id}
                role="option"
                aria-selected={false}
                onMouseDown={(e) => e.preventDefault()}
                onClick={() => quick.choose(item)}
              >
                <strong>{item.name}</strong> <span>{itemSku(item)}</span>{" "}
                <span>{item.category}</span>
              </li>
            ))}
            {quick.view.more > 0 && (
              <li className="recipe-dropdown-more">
                +{quick.view.more} {t(rk("misc.moreItems"))}
              </li>
            )}
          </ul>
        )}
      </div>

      {recipeForm.ingredients.length === 0 ? (
        <p className="recipe-state">{t(rk("empty.noIngredients"))}</p>
      ) : (
        <ul className="recipe-ingredient-rows">
          {recipeForm.ingredients.map((ingredient, at) => (
            <li key={`${String(ingredient.id ?? "new")}-${ingredient.inventoryItemId ?? ""}-${at}`}>
              <span className="recipe-ingredient-name">
                {ingredient.name} {t(rk("labels.skuLabel"))} {ingredient.skuCode}
              </span>
              <input
                type="number"
                min={0}
                step={0.01}
                aria-label={`${t(rk("placeholders.ingredientQuantity"))} ${ingredient.name}`}
                placeholder={t(rk("placeholders.ingredientQuantity"))}
                value={ingredient.quantity === 0 ? "" : String(ingredient.quantity)}
                onChange={(e) =>
                  updateIngredient(at, "quantity", quantityFromField(e.target.value))
                }
              />
              <select
                aria-label={`${t(rk("table.unit"))} ${ingredient.name}`}
                value={ingredient.unit}
                onChange={(e) => updateIngredient(at, "unit", e.target.value)}
              >
                {RECIPE_UNITS.map((unit) => (
                  <option key={unit} value={unit}>
                    {t(rk(SHORT_UNIT_LABELS[unit]))}
                  </option>
                ))}
              </select>
              <IconAction label={t(rk("tooltips.remove"))} onClick={() => removeIngredient(at)}>
                <Trash2 size={16} aria-hidden="true" />
              </IconAction>
            </li>
          ))}
        </ul>
      )}
    </RecipeModal>
  );
}
