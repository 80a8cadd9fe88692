// One assignment of the table: its menu item, recipe, quantity and type.
import { useLanguage } from "../../context/LanguageContext";
import type { MenuItem } from "../../types/menu";
import type { MenuItemRecipeMapping } from "../../types/recipe";
import { TypeBadge } from "./AssignmentTable";
import { RecipeModal } from "./RecipeModal";
import { rk } from "../../domain/recipes/recipeText";

interface ComponentDetailsDialogProps {
  mapping: MenuItemRecipeMapping;
  menuItem: MenuItem | undefined;
  onClose: () => void;
}

export function ComponentDetailsDialog({
  mapping,
  menuItem,
  onClose,
}: ComponentDetailsDialogProps) {
  const { t } = useLanguage();
  return (
    <RecipeModal
      title={t(rk("titles.menuComponentDetails"))}
      onClose={onClose}
      footer={
        <button type="button" onClick={onClose}>
          {t(rk("buttons.close"))}
        </button>
      }
    >
      <dl className="recipe-details">
        <dt>{t(rk("labels.menuItem"))}:</dt>
        <dd>{menuItem?.name ?? mapping.menuItemName}</dd>
        <dt>Menu Category:</dt>
        <dd>{menuItem?.menuCategory || "Default"}</dd>
        <dt>{t(rk("labels.recipe"))}:</dt>
        <dd>{mapping.recipeName}</dd>
        <dt>{t(rk("labels.quantityLabel"))}</dt>
        <dd>
          {mapping.quantityPerUnit} {mapping.units || "pcs"}
        </dd>
        <dt>{t(rk("labels.type"))}:</dt>
        <dd>
          <TypeBadge type={mapping.type} />
        </dd>
      </dl>
    </RecipeModal>
  );
}
