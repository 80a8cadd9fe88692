// The inventory screen's header: search box, category filter, "Add New
// Item", the view switch and the way to the transfers screen.
import { LayoutGrid, List } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import { ALL_CATEGORIES } from "../../domain/inventory/inventoryRules";
import { Button } from "../ui/Button";
import { Select } from "../ui/Select";
import { TextField } from "../ui/TextField";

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
      <TextField
        type="search"
        className="inventory-search"
        value={props.search}
        placeholder={t("inventoryControl.searchPlaceholder")}
        onChange={(event) => props.onSearch(event.target.value)}
      />
      <Select
        aria-label={t("inventoryControl.filterCategory")}
        value={props.category}
        onChange={(event) => props.onCategory(event.target.value)}
      >
        {props.categories.map((name) => (
          <option key={name} value={name}>
            {name === ALL_CATEGORIES ? t("inventoryControl.filterCategory") : name}
          </option>
        ))}
      </Select>
      <Button variant="primary" className="inventory-primary" onClick={props.onAdd}>
        {t("inventoryControl.addNewItem")}
      </Button>
      <Button
        icon
        title={t(table ? "inventoryControl.switchGridView" : "inventoryControl.switchTableView")}
        onClick={props.onToggleView}
      >
        {table ? (
          <LayoutGrid size={18} aria-hidden="true" />
        ) : (
          <List size={18} aria-hidden="true" />
        )}
      </Button>
      <Button onClick={props.onTransfers}>Inventory Transfers</Button>
    </header>
  );
}
