// The inventory list in its two views: a table of eight columns, and a grid
// of cards grouped by category. Each entry registers its element by its
// index in the filtered list, so the screen can move the focus between them.
import type { InventoryItem } from "./inventoryService";
import {
  groupByCategory,
  isLowInGrid,
  isLowInTable,
  statusFigures,
  type CategoryGroup,
} from "./inventoryRules";

export interface ItemActions {
  onEdit: (item: InventoryItem) => void;
  onAdjust: (item: InventoryItem) => void;
  onAssign: (item: InventoryItem) => void;
  onTransfer: (item: InventoryItem) => void;
  onDelete: (item: InventoryItem) => void;
  onCopySku: (sku: string) => void;
}

interface ListProps extends ItemActions {
  items: InventoryItem[];
  hasAnyItems: boolean;
  register: (index: number, element: HTMLElement | null) => void;
  onEntryFocus: (index: number) => void;
}

const EMPTY_ALL = "No inventory items found. Click 'Add Items' to get started.";
const EMPTY_MATCH = "No items match your search criteria.";

export function InventoryTable({ items, hasAnyItems, register, onEntryFocus, ...on }: ListProps) {
  return (
    <table className="inventory-table">
      <thead>
        <tr>
          {[
            "S.No",
            "Name",
            "Category",
            "Stock",
            "Last Adjusted",
            "SKU Code",
            "Status",
            "Actions",
          ].map((label) => (
            <th key={label}>{label}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {items.length === 0 ? (
          <tr>
            <td colSpan={8}>{hasAnyItems ? EMPTY_MATCH : EMPTY_ALL}</td>
          </tr>
        ) : (
          items.map((item, index) => {
            const low = isLowInTable(item);
            return (
              <tr
                key={item.id}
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
                <td>
                  {item.sku}
                  <button type="button" title="Copy SKU" onClick={() => on.onCopySku(item.sku)}>
                    ⧉
                  </button>
                </td>
                <td>
                  {low ? "⚠" : "✓"} {statusFigures(item)}
                </td>
                <td>
                  <button type="button" title="Edit" onClick={() => on.onEdit(item)}>
                    ✎
                  </button>
                  <button type="button" title="Adjust Stock" onClick={() => on.onAdjust(item)}>
                    ±
                  </button>
                  <button type="button" title="Assign Menu Item" onClick={() => on.onAssign(item)}>
                    ⛓
                  </button>
                  <button type="button" title="Transfer Item" onClick={() => on.onTransfer(item)}>
                    ⇄
                  </button>
                  <button type="button" title="Delete" onClick={() => on.onDelete(item)}>
                    🗑
                  </button>
                </td>
              </tr>
            );
          })
        )}
      </tbody>
    </table>
  );
}

function GridGroup({
  group,
  register,
  onEntryFocus,
  ...on
}: { group: CategoryGroup } & Omit<ListProps, "items" | "hasAnyItems">) {
  return (
    <section aria-label={group.category}>
      <h3>{group.category}</h3>
      <div className="inventory-cards">
        {group.entries.map(({ item, index }) => {
          const unit = item.unit ?? "";
          return (
            <article
              key={item.id}
              tabIndex={0}
              className="inventory-card"
              ref={(element) => register(index, element)}
              onFocus={(event) => {
                if (event.target === event.currentTarget) onEntryFocus(index);
              }}
            >
              <p>
                {item.sku} · {item.category}
              </p>
              <h4>{item.name}</h4>
              <p>
                {item.currentStock.toFixed(2)} {unit}
              </p>
              {isLowInGrid(item) && <span className="inventory-badge">Low Stock</span>}
              {item.threshold !== 0 && (
                <p>
                  Min: {item.threshold.toFixed(2)} {unit}
                </p>
              )}
              <div>
                <button type="button" onClick={() => on.onEdit(item)}>
                  Edit
                </button>
                <button type="button" onClick={() => on.onAdjust(item)}>
                  Adjust Stock
                </button>
                <button type="button" onClick={() => on.onDelete(item)}>
                  Delete
                </button>
                <button type="button" onClick={() => on.onAssign(item)}>
                  Assign Menu Item
                </button>
              </div>
              <p>Updated: {item.lastAdjusted}</p>
            </article>
          );
        })}
      </div>
    </section>
  );
}

export function InventoryGrid({ items, hasAnyItems, ...rest }: ListProps) {
  if (items.length === 0) {
    return (
      <div className="inventory-empty">
        <h3>No items found</h3>
        <p>{hasAnyItems ? EMPTY_MATCH : EMPTY_ALL}</p>
      </div>
    );
  }
  return (
    <div className="inventory-grid">
      {groupByCategory(items).map((group) => (
        <GridGroup key={group.category} group={group} {...rest} />
      ))}
    </div>
  );
}
