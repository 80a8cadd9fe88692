// The menu items as cards to choose the assignment's menu item from; its
// search edits the dialog's menu item text.
import { useLanguage } from "../../context/LanguageContext";
import type { AssignmentEditor } from "../../hooks/recipes/useAssignmentEditor";
import type { MenuItem } from "../../types/menu";
import type { MenuItemRecipeMapping } from "../../types/recipe";
import { RecipeModal } from "./RecipeModal";
import { rk } from "../../domain/recipes/recipeText";

interface MenuItemPickerProps {
  editor: AssignmentEditor;
  menuItems: MenuItem[];
  loading: boolean;
  mappings: MenuItemRecipeMapping[];
}

const contains = (value: string | undefined, text: string) =>
  (value ?? "").toLowerCase().includes(text.toLowerCase());

export function MenuItemPicker({ editor, menuItems, loading, mappings }: MenuItemPickerProps) {
  const { t } = useLanguage();
  const text = editor.menuField.text;
  const cards = menuItems.filter((i) => contains(i.name, text) || contains(i.category, text));
  const assigned = new Set(mappings.map((m) => String(m.menuItemId)));
  return (
    <RecipeModal
      wide
      title={t(rk("titles.selectMenuItem"))}
      subtitle={t(rk("subtitles.selectMenuItem"))}
      onClose={editor.picker.close}
      footer={
        <button type="button" onClick={editor.picker.close}>
          {t(rk("buttons.close"))}
        </button>
      }
    >
      <input
        type="text"
        aria-label={t(rk("search.menuItemsGridPlaceholder"))}
        placeholder={t(rk("search.menuItemsGridPlaceholder"))}
        value={text}
        onChange={(e) => editor.picker.setText(e.target.value)}
      />
      {loading ? (
        <p className="recipe-state">{t(rk("loading.menuItems"))}</p>
      ) : cards.length === 0 ? (
        <p className="recipe-state">{t(rk("empty.noMenuItems"))}</p>
      ) : (
        <div className="recipe-card-grid">
          {cards.map((item) => (
            <button
              type="button"
              key={item.id}
              className={editor.form.menuItemId === item.id ? "recipe-card chosen" : "recipe-card"}
              aria-pressed={editor.form.menuItemId === item.id}
              onClick={() => editor.picker.pick(item)}
            >
              <strong>{item.name}</strong>
              {assigned.has(item.id) && (
                <span className="recipe-badge">{t(rk("badges.assigned"))}</span>
              )}
              <span>{item.category}</span>
              <span>₹{item.price}</span>
              <span>{item.menuCategory || "Default"}</span>
              {item.description && <small>{item.description}</small>}
            </button>
          ))}
        </div>
      )}
    </RecipeModal>
  );
}
