// The category bar: the menu-set button with its list, the two scroll
// arrows and the category buttons ("All Items" first).
import { ChevronLeft, ChevronRight } from "lucide-react";
import { useCallback, useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import type { MenuSet } from "../../domain/orders/orderMenu";
import { Button } from "../ui/Button";
import { Chip } from "../ui/Tabs";

const CATEGORY_SCROLL_PX = 200;

export interface CategoryBarProps {
  menuSets: MenuSet[];
  activeMenuCategory: string;
  listOpen: boolean;
  onListOpen: (open: boolean) => void;
  onPickSet: (name: string) => void;
  categories: string[];
  selectedCategory: string;
  onCategory: (category: string) => void;
  /**
   * One category button, always highlighted and without action, in place of
   * the set list and the category buttons.
   */
  fixedCategory?: string;
}

export function CategoryBar(props: CategoryBarProps) {
  const { t } = useLanguage();
  const { listOpen, onListOpen } = props;
  const setsRef = useRef<HTMLDivElement>(null);
  const rowRef = useRef<HTMLDivElement>(null);
  const close = useCallback(() => onListOpen(false), [onListOpen]);
  useOutsidePress(setsRef, listOpen, close);
  const scroll = (by: number) => rowRef.current?.scrollBy({ left: by, behavior: "smooth" });
  const categoryButton = (value: string, label: string) => (
    <Chip
      key={value}
      pressed={props.selectedCategory === value}
      className={`orders-category${props.selectedCategory === value ? " orders-category--active" : ""}`}
      onClick={() => props.onCategory(value)}
    >
      {label}
    </Chip>
  );
  const fixed = props.fixedCategory;
  return (
    <div className="orders-categorybar">
      {fixed === undefined && (
        <div className="orders-menusets" ref={setsRef}>
          <button
            type="button"
            title="Select menu category"
            aria-haspopup="listbox"
            aria-expanded={listOpen}
            className="orders-menusets__button"
            onClick={() => onListOpen(!listOpen)}
          >
            ☰ {props.activeMenuCategory} ▾
          </button>
          {listOpen && (
            <div className="orders-menusets__list">
              <div className="orders-menusets__heading">Select Menu Category</div>
              <ul role="listbox" aria-label="Select Menu Category">
                {props.menuSets.map((set) => (
                  <li
                    key={set.id}
                    role="option"
                    aria-selected={set.name === props.activeMenuCategory}
                    onClick={() => props.onPickSet(set.name)}
                  >
                    {set.name}
                    {set.name === props.activeMenuCategory && <span aria-hidden="true"> ✓</span>}
                  </li>
                ))}
              </ul>
            </div>
          )}
        </div>
      )}
      <Button
        variant="quiet"
        icon
        aria-label="Scroll categories left"
        onClick={() => scroll(-CATEGORY_SCROLL_PX)}
      >
        <ChevronLeft size={16} aria-hidden="true" />
      </Button>
      <div className="orders-categories" ref={rowRef}>
        {fixed !== undefined ? (
          <button type="button" aria-pressed className="orders-category orders-category--active">
            {fixed}
          </button>
        ) : (
          <>
            {categoryButton("all", t("orders.allItems"))}
            {props.categories.map((category) => categoryButton(category, category))}
          </>
        )}
      </div>
      <Button
        variant="quiet"
        icon
        aria-label="Scroll categories right"
        onClick={() => scroll(CATEGORY_SCROLL_PX)}
      >
        <ChevronRight size={16} aria-hidden="true" />
      </Button>
    </div>
  );
}
