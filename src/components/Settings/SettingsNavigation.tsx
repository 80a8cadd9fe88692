// The settings page's bottom bar: one item per section the user may see,
// the active one marked.
import { useLanguage } from "../../context/LanguageContext";
import type { TranslationKey } from "../../utils/translations/types";

export interface NavigationItem {
  id: string;
  labelKey: TranslationKey;
}

export interface SettingsNavigationProps {
  items: readonly NavigationItem[];
  active: string;
  onSelect: (id: string) => void;
}

export function SettingsNavigation({ items, active, onSelect }: SettingsNavigationProps) {
  const { t } = useLanguage();
  return (
    <nav className="settings-nav" aria-label="Settings sections">
      {items.map((item) => (
        <button
          key={item.id}
          type="button"
          className={`settings-nav__item${item.id === active ? " settings-nav__item--active" : ""}`}
          aria-current={item.id === active ? "true" : undefined}
          onClick={() => onSelect(item.id)}
        >
          {t(item.labelKey)}
        </button>
      ))}
    </nav>
  );
}
