// The collapsible row of the active set's dish categories: per category a
// chip that narrows the items to it (a second click on the selected chip
// clears the selection back to "All Categories") and a switch that shows or
// hides the category's items. A category missing from the flags counts as
// shown. "All Categories" itself never gets a chip.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { CollapsibleHeader } from "./CollapsibleHeader";
import { ScrollRow } from "./ScrollRow";

export const ALL_CATEGORIES = "All Categories";

export interface CategoryControlsSectionProps {
  categories: string[];
  selectedCategory: string;
  categoryActiveStatus: Record<string, boolean>;
  onCategorySelect: (category: string) => void;
  onCategoryToggle: (category: string) => void;
}

export function CategoryControlsSection({
  categories,
  selectedCategory,
  categoryActiveStatus,
  onCategorySelect,
  onCategoryToggle,
}: CategoryControlsSectionProps) {
  const { t } = useLanguage();
  const [isCollapsed, setIsCollapsed] = useState(false);

  return (
    <section className="mm-bar" aria-label={t("menuManagement.categoryDisplayControls")}>
      <CollapsibleHeader
        title={t("menuManagement.categoryDisplayControls")}
        subtitle={t("menuManagement.categoryDisplaySubtitle")}
        collapsed={isCollapsed}
        onToggle={() => setIsCollapsed((c) => !c)}
      />
      {!isCollapsed && (
        <ScrollRow label="categories">
          {categories
            .filter((category) => category !== ALL_CATEGORIES)
            .map((category, i) => {
              const selected = category === selectedCategory;
              const shown = categoryActiveStatus[category] !== false;
              return (
                <span key={i} className="mm-category">
                  <button
                    type="button"
                    className={`mm-chip${selected ? " mm-chip--active" : ""}${shown ? "" : " mm-chip--off"}`}
                    aria-pressed={selected}
                    onClick={() => onCategorySelect(selected ? ALL_CATEGORIES : category)}
                  >
                    {category}
                  </button>
                  {/* Mouse only: kept out of the Tab order. */}
                  <button
                    type="button"
                    role="switch"
                    tabIndex={-1}
                    aria-checked={shown}
                    className={`mm-switch${shown ? " mm-switch--on" : ""}`}
                    title={`${shown ? "Hide" : "Show"} items in ${category} category`}
                    onClick={() => onCategoryToggle(category)}
                  >
                    <span className="mm-switch__knob" />
                  </button>
                </span>
              );
            })}
        </ScrollRow>
      )}
    </section>
  );
}
