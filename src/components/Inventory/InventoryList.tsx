// The inventory list in its two views: a table of eight columns, and a grid
// of cards grouped by category. Each entry registers its element by its
// index in the filtered list, so the screen can move the focus between them.
// The table draws only the rows in view (and a few around them), so a stock
// of thousands of items renders and filters at once; an entry the keyboard
// moves to out of view is scrolled to and focused once drawn. Both views,
// their rows and cards are memoised: a change elsewhere on the screen (a
// dialog, a banner, the menu items arriving) redraws none of them, and a
// keystroke redraws only what the filter changed.
import { memo, useEffect, useMemo, useRef, type FocusEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useScrollViewport } from "../../hooks/useScrollViewport";
import type { InventoryItem } from "../../services/inventoryService";
import {
  groupByCategory,
  isLowInGrid,
  isLowInTable,
  statusFigures,
  type CategoryGroup,
} from "../../domain/inventory/inventoryRules";

export interface ItemActions {
  onEdit: (item: InventoryItem) => void;
  onAdjust: (item: InventoryItem) => void;
  onAssign: (item: InventoryItem) => void;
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

interface TableProps extends ListProps {
  /** An entry the keyboard moved to that was not drawn: scroll to it and focus it. */
  reveal: { index: number } | null;
}

/** Every row is this tall (the styles hold it), so the window is computed, not measured. */
export const ROW_HEIGHT = 44;
const OVERSCAN_ROWS = 8;
/** Rows drawn where the box has no height (nothing laid out): a screenful, never the whole stock. */
const UNMEASURED_ROWS = 50;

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

/**
 * What makes a row or card a list entry: focusable, found by its index, and
 * the focused entry when it (not a button inside it) takes the focus.
 */
function entryProps(
  index: number,
  register: EntryProps["register"],
  onEntryFocus: EntryProps["onEntryFocus"],
) {
  return {
    tabIndex: 0,
    "data-entry-index": index,
    ref: (element: HTMLElement | null) => register(index, element),
    onFocus: (event: FocusEvent) => {
      if (event.target === event.currentTarget) onEntryFocus(index);
    },
  };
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
    <tr {...entryProps(index, register, onEntryFocus)}>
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
        <button
          type="button"
          title="Adjust Stock"
          aria-label="Adjust Stock"
          onClick={() => on.onAdjust(item)}
        >
          ±
        </button>
        <button
          type="button"
          title="Assign Menu Item"
          aria-label="Assign Menu Item"
          onClick={() => on.onAssign(item)}
        >
          ⛓
        </button>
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

/** A stretch of rows not drawn, kept as tall as they would be. */
function Spacer({ rows }: { rows: number }) {
  if (rows <= 0) return null;
  return (
    <tr aria-hidden="true" className="inventory-spacer">
      <td colSpan={COLUMNS.length} style={{ height: rows * ROW_HEIGHT }} />
    </tr>
  );
}

export const InventoryTable = memo(function InventoryTable({
  items,
  hasAnyItems,
  reveal,
  ...entry
}: TableProps) {
  const { t } = useLanguage();
  const scrollRef = useRef<HTMLDivElement>(null);
  const headRef = useRef<HTMLTableSectionElement>(null);
  const viewport = useScrollViewport(scrollRef);
  // No row is drawn before the box is measured (in the same commit, before
  // the first paint): the first layout then holds only the rows in view.
  const laidOut = viewport.height > 0;
  const first = laidOut ? Math.max(0, Math.floor(viewport.top / ROW_HEIGHT) - OVERSCAN_ROWS) : 0;
  const last = laidOut
    ? Math.min(
        items.length,
        Math.ceil((viewport.top + viewport.height) / ROW_HEIGHT) + OVERSCAN_ROWS,
      )
    : viewport.measured
      ? Math.min(items.length, UNMEASURED_ROWS)
      : 0;

  // The entry to reveal is scrolled into the window, then focused once drawn.
  const pending = useRef<number | null>(null);
  useEffect(() => {
    const box = scrollRef.current;
    if (!reveal || !box) return;
    pending.current = reveal.index;
    const head = headRef.current?.offsetHeight ?? 0;
    const top = reveal.index * ROW_HEIGHT;
    if (top < box.scrollTop) box.scrollTop = top;
    else if (head + top + ROW_HEIGHT > box.scrollTop + box.clientHeight) {
      box.scrollTop = head + top + ROW_HEIGHT - box.clientHeight;
    }
  }, [reveal]);
  useEffect(() => {
    const index = pending.current;
    if (index === null) return;
    const row = scrollRef.current?.querySelector<HTMLElement>(`[data-entry-index="${index}"]`);
    if (!row) return;
    pending.current = null;
    row.focus({ preventScroll: true });
  });

  return (
    <div className="inventory-table-scroll" ref={scrollRef}>
      <table className="inventory-table">
        <thead ref={headRef}>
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
            <>
              <Spacer rows={first} />
              {items.slice(first, last).map((item, offset) => (
                <TableRow key={item.id} item={item} index={first + offset} {...entry} />
              ))}
              <Spacer rows={items.length - last} />
            </>
          )}
        </tbody>
      </table>
    </div>
  );
});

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
      className={low ? "inventory-card inventory-card--low" : "inventory-card"}
      {...entryProps(index, register, onEntryFocus)}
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
        <button type="button" onClick={() => on.onAdjust(item)}>
          Adjust Stock
        </button>
        <button type="button" className="inventory-danger" onClick={() => on.onDelete(item)}>
          Delete
        </button>
        <button type="button" onClick={() => on.onAssign(item)}>
          Assign Menu Item
        </button>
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

/** Every card is drawn: the grid's moves measure where each one stands. */
export const InventoryGrid = memo(function InventoryGrid({
  items,
  hasAnyItems,
  ...entry
}: ListProps) {
  const { t } = useLanguage();
  const groups = useMemo(() => groupByCategory(items), [items]);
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
      {groups.map((group) => (
        <GridGroup key={group.category} group={group} {...entry} />
      ))}
    </div>
  );
});
