// The inventory screen's header: search box, category filter, "Add New
// Item", the view switch and the way to the transfers screen.
import { LayoutGrid, List } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import { ALL_CATEGORIES } from "../../domain/inventory/inventoryRules";

export type InventoryView = "table" | "grid";

interface InventoryHeaderProps {
  search: string;
  onSearch: (text: string) => void;
  category: string;
  categories: string[];
  onCategory: (name: string) => void;
  view: InventoryView;
  onToggleView: () => void;
  onAdd: () => void;
  onTransfers: () => void;
}

export function InventoryHeader(props: InventoryHeaderProps) {
  const { t } = useLanguage();
  const table = props.view === "table";
  return (
    <header className="inventory-header">
      <input
        type="search"
        className="inventory-search"
        value={props.search}
        placeholder={t("inventoryControl.searchPlaceholder")}
        onChange={(event) => props.onSearch(event.target.value)}
      />
      <select
        aria-label={t("inventoryControl.filterCategory")}
        value={props.category}
        onChange={(event) => props.onCategory(event.target.value)}
      >
        {props.categories.map((name) => (
          <option key={name} value={name}>
            {name === ALL_CATEGORIES ? t("inventoryControl.filterCategory") : name}
          </option>
        ))}
      </select>
      <button type="button" className="inventory-primary" onClick={props.onAdd}>
        {t("inventoryControl.addNewItem")}
      </button>
      <button
        type="button"
        title={t(table ? "inventoryControl.switchGridView" : "inventoryControl.switchTableView")}
        onClick={props.onToggleView}
      >
        {table ? (
          <LayoutGrid size={18} aria-hidden="true" />
        ) : (
          <List size={18} aria-hidden="true" />
        )}
      </button>
      <button type="button" onClick={props.onTransfers}>
        Inventory Transfers
      </button>
    </header>
  );
}
