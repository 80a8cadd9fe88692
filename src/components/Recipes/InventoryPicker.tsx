// The stock list to tick ingredients from, over the add or edit dialog.
import { useLanguage } from "../../context/LanguageContext";
import type { RecipeEditor } from "../../hooks/recipes/useRecipeEditor";
import { RecipeModal } from "./RecipeModal";
import { itemSku } from "../../domain/recipes/recipeRules";
import { rk } from "../../domain/recipes/recipeText";

export function InventoryPicker({ picker }: { picker: RecipeEditor["picker"] }) {
  const { t } = useLanguage();
  const count = picker.ticked.size;
  return (
    <RecipeModal
      wide
      title={t(rk("titles.selectInventoryItems"))}
      onClose={picker.close}
      footer={
        <>
          <span>{t(rk("inventory.selectedCount"), { count })}</span>
          <button type="button" onClick={picker.close}>
            {t(rk("buttons.cancel"))}
          </button>
          <button type="button" className="primary" disabled={count === 0} onClick={picker.add}>
            {t(rk("buttons.addSelected"), { count })}
          </button>
        </>
      }
    >
      <input
        type="text"
        aria-label={t(rk("placeholders.inventorySearch"))}
        placeholder={t(rk("placeholders.inventorySearch"))}
        value={picker.text}
        onChange={(e) => picker.setText(e.target.value)}
      />
      {picker.rows.length === 0 ? (
        <p className="recipe-state">{t(rk("empty.noInventoryItems"))}</p>
      ) : (
        <table className="recipe-table">
          <thead>
            <tr>
              <th>{t(rk("table.select"))}</th>
              <th>{t(rk("table.skuCode"))}</th>
              <th>{t(rk("table.itemName"))}</th>
              <th>{t(rk("table.category"))}</th>
              <th>{t(rk("table.unit"))}</th>
              <th>{t(rk("table.currentStock"))}</th>
            </tr>
          </thead>
          <tbody>
            {picker.rows.map((item) => (
              <tr key={item.id} onClick={() => picker.toggle(item.id)}>
                <td>
                  <input
                    type="checkbox"
                    aria-label={item.name}
                    checked={picker.ticked.has(item.id)}
                    onClick={(e) => e.stopPropagation()}
                    onChange={() => picker.toggle(item.id)}
                  />
                </td>
                <td>{itemSku(item)}</td>
                <td>{item.name}</td>
                <td>{item.category}</td>
                <td>{item.unit || t(rk("misc.na"))}</td>
                <td>{item.quantity ?? item.currentStock ?? 0}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </RecipeModal>
  );
}
