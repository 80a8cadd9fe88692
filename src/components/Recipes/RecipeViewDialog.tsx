// A recipe as listed, without a request: its output and its ingredients.
import { useLanguage } from "../../context/LanguageContext";
import type { Recipe } from "../../types/recipe";
import { RecipeModal } from "./RecipeModal";
import { rk } from "../../domain/recipes/recipeText";

export function RecipeViewDialog({ recipe, onClose }: { recipe: Recipe; onClose: () => void }) {
  const { t } = useLanguage();
  return (
    <RecipeModal
      title={t(rk("titles.recipeDetails"))}
      onClose={onClose}
      footer={
        <button type="button" onClick={onClose}>
          {t(rk("buttons.close"))}
        </button>
      }
    >
      <h3>{recipe.name}</h3>
      <p>{recipe.description || t(rk("misc.noDescription"))}</p>
      <p>
        {t(rk("labels.quantityLabel"))} {recipe.quantity} {recipe.unit}
      </p>
      <h4>{t(rk("labels.ingredientsCount"), { count: recipe.ingredients.length })}</h4>
      <ul className="recipe-ingredient-lines">
        {recipe.ingredients.map((ingredient, at) => (
          <li key={`${String(ingredient.id)}-${at}`}>
            <span>
              {ingredient.name ||
                ingredient.skuCode ||
                t(rk("misc.ingredientFallback"), { index: at + 1 })}
            </span>
            <span>
              {t(rk("labels.skuLabel"))} {ingredient.skuCode || t(rk("misc.na"))}
            </span>
            <span>
              {Number(ingredient.quantity).toFixed(2)} {ingredient.unit || "kg"}
            </span>
          </li>
        ))}
      </ul>
    </RecipeModal>
  );
}
