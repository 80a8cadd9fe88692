// The inventory list in its two views: a table of eight columns, and a grid
// of cards grouped by category. Each entry registers its element by its
// index in the filtered list, so the screen can move the focus between them.
// Rows and cards are memoised: with thousands of items a keystroke in the
// search box redraws only what the filter changed.
import { memo } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { InventoryItem } from "./inventoryService";
import {
  groupByCategory,
  isLowInGrid,
  isLowInTable,
  statusFigures,
  type CategoryGroup,
} from "./inventoryRules";

/** Stock adjustment and menu links have no dialogs in this build: their buttons say so. */
export const NOT_AVAILABLE = "not available yet";

export interface ItemActions {
  onEdit: (item: InventoryItem) => void;
  onTransfer: (item: InventoryItem) => void;
  onDelete: (item: InventoryItem) => void;
  onCopySku: (sku: string) => void;
}

interface EntryProps extends ItemActions {
  register: (index: number, element: HTMLElement | null) => void;
  onEntryFocus: (index: number) => void;
}

interface ListProps extends EntryProps {
  items: InventoryItem[];
  hasAnyItems: boolean;
}

const COLUMNS = [
  "sNo",
  "name",
  "category",
  "stock",
  "lastAdjusted",
  "skuCode",
  "status",
  "actions",
] as const;

function EmptyText({ hasAnyItems }: { hasAnyItems: boolean }) {
  const { t } = useLanguage();
  return (
    <>
      {hasAnyItems ? t("inventoryControl.noMatchesMessage") : t("inventoryControl.noItemsMessage")}
    </>
  );
}

/** The placeholder of an action whose dialog is not part of this build. */
function UnavailableButton({ label, children }: { label: string; children: string }) {
  return (
    <button type="button" disabled aria-label={label} title={`${label} (${NOT_AVAILABLE})`}>
      {children}
    </button>
  );
}

const TableRow = memo(function TableRow({
  item,
  index,
  register,
  onEntryFocus,
  ...on
}: { item: InventoryItem; index: number } & EntryProps) {
  const low = isLowInTable(item);
  return (
    <tr
      tabIndex={0}
      ref={(element) => register(index, element)}
      onFocus={(event) => {
        if (event.target === event.currentTarget) onEntryFocus(index);
      }}
    >
      <td>{index + 1}</td>
      <td>{item.name}</td>
      <td>{item.category}</td>
      <td className={low ? "inventory-low" : undefined} data-low={low || undefined}>
        {item.stock}
      </td>
      <td>{item.lastAdjusted}</td>
      <td className="inventory-sku">
        {item.sku}
        <button type="button" title="Copy SKU" onClick={() => on.onCopySku(item.sku)}>
          ⧉
        </button>
      </td>
      <td className={low ? "inventory-status inventory-low" : "inventory-status"}>
        {low ? "⚠" : "✓"} {statusFigures(item)}
      </td>
      <td className="inventory-actions">
        <button type="button" title="Edit" onClick={() => on.onEdit(item)}>
          ✎
        </button>
        <UnavailableButton label="Adjust Stock">±</UnavailableButton>
        <UnavailableButton label="Assign Menu Item">⛓</UnavailableButton>
        <button type="button" title="Transfer Item" onClick={() => on.onTransfer(item)}>
          ⇄
        </button>
        <button
          type="button"
          title="Delete"
          className="inventory-danger"
          onClick={() => on.onDelete(item)}
        >
          🗑
        </button>
      </td>
    </tr>
  );
});

export function InventoryTable({ items, hasAnyItems, ...entry }: ListProps) {
  const { t } = useLanguage();
  return (
    <table className="inventory-table">
      <thead>
        <tr>
          {COLUMNS.map((column) => (
            <th key={column}>{t(`inventoryControl.table.${column}`)}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {items.length === 0 ? (
          <tr>
            <td colSpan={COLUMNS.length} className="inventory-empty">
              <EmptyText hasAnyItems={hasAnyItems} />
            </td>
          </tr>
        ) : (
          items.map((item, index) => (
            <TableRow key={item.id} item={item} index={index} {...entry} />
          ))
        )}
      </tbody>
    </table>
  );
}

const GridCard = memo(function GridCard({
  item,
  index,
  register,
  onEntryFocus,
  ...on
}: { item: InventoryItem; index: number } & EntryProps) {
  const { t } = useLanguage();
  const unit = item.unit ?? "";
  const low = isLowInGrid(item);
  return (
    <article
      tabIndex={0}
      className={low ? "inventory-card inventory-card--low" : "inventory-card"}
      ref={(element) => register(index, element)}
      onFocus={(event) => {
        if (event.target === event.currentTarget) onEntryFocus(index);
      }}
    >
      <p className="inventory-card__sku">
        {item.sku} · {item.category}
      </p>
      <h4>{item.name}</h4>
      <p className="inventory-card__stock">
        {item.currentStock.toFixed(2)} {unit}
      </p>
      {low && <span className="inventory-badge">{t("inventoryControl.status.lowStock")}</span>}
      {item.threshold !== 0 && (
        <p className="inventory-card__min">
          Min: {item.threshold.toFixed(2)} {unit}
        </p>
      )}
      <div className="inventory-card__buttons">
        <button type="button" onClick={() => on.onEdit(item)}>
          Edit
        </button>
        <UnavailableButton label="Adjust Stock">Adjust Stock</UnavailableButton>
        <button type="button" className="inventory-danger" onClick={() => on.onDelete(item)}>
          Delete
        </button>
        <UnavailableButton label="Assign Menu Item">Assign Menu Item</UnavailableButton>
      </div>
      <p className="inventory-card__updated">
        {t("inventoryControl.table.updated")} {item.lastAdjusted}
      </p>
    </article>
  );
});

function GridGroup({ group, ...entry }: { group: CategoryGroup } & EntryProps) {
  return (
    <section aria-label={group.category} className="inventory-group">
      <h3>{group.category}</h3>
      <div className="inventory-cards">
        {group.entries.map(({ item, index }) => (
          <GridCard key={item.id} item={item} index={index} {...entry} />
        ))}
      </div>
    </section>
  );
}

export function InventoryGrid({ items, hasAnyItems, ...entry }: ListProps) {
  const { t } = useLanguage();
  if (items.length === 0) {
    return (
      <div className="inventory-empty">
        <h3>{t("inventoryControl.noItemsFound")}</h3>
        <p>
          <EmptyText hasAnyItems={hasAnyItems} />
        </p>
      </div>
    );
  }
  return (
    <div className="inventory-grid">
      {groupByCategory(items).map((group) => (
        <GridGroup key={group.category} group={group} {...entry} />
      ))}
    </div>
  );
}
