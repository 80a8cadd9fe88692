// The menu screen's item area: the shown items as cards in a grid or as
// rows of a table, in one scrolling box that stays the same element in both
// views. Only the rows in view (and a few around them) are drawn, so a menu
// of thousands of dishes renders and filters at once; every card and row is
// of one fixed height (the styles hold it), so the window is computed, not
// measured, and padding or spacer rows keep the scroll height of the rest.
// An item the keyboard moves to out of the window is scrolled to and
// focused once drawn. Before the box has a size (before layout) a screenful
// is drawn, never the whole menu.
import { forwardRef, useCallback, useEffect, useLayoutEffect, useMemo, useRef } from "react";
import type { ForwardedRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { STANDARD_MENU_ENTRIES, type MenuItemEntryRules } from "../../domain/menu/screenRules";
import { useScrollViewport, type ScrollViewport } from "../../hooks/useScrollViewport";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemCard, MenuItemRow, type MenuItemHandlers } from "./MenuItemEntries";

export type { MenuItemHandlers } from "./MenuItemEntries";

export interface MenuItemsAreaProps extends MenuItemHandlers {
  items: readonly MenuItemResponse[];
  viewMode: "grid" | "list";
  readOnly: boolean;
  isOnline: boolean;
  highSpeed: boolean;
  /** How the cards and rows show; the standard screen's when absent. */
  entryRules?: MenuItemEntryRules;
  onFocusItem: (index: number) => void;
  /** An item the keyboard moved to that is not drawn: scroll to it and focus it. */
  reveal?: { index: number } | null;
}

/** The box's padding (the styles hold it): 8 px above, 16 px at each side. */
const AREA_PADDING_TOP = 8;
const AREA_PADDING_SIDE = 16;
/** A card is at least this wide; cards and rows of cards are this far apart. */
const CARD_MIN_WIDTH = 155;
const GAP = 12;
/** Every card is this tall; a card that names its dish in the picture has no name line. */
const CARD_HEIGHT = { named: 196, nameInPicture: 160 };
/** Every body row of the table is this tall. */
const ROW_HEIGHT = 56;
/** Drawn beyond each edge of the view: a card row, a few table rows. */
const OVERSCAN_PX = 240;
/** Items drawn before the box has been measured. */
const UNMEASURED_ITEMS = 32;
const TABLE_COLUMNS = 9;

interface ItemWindow {
  /** Cards a row; 1 in the list view. */
  columns: number;
  /** The drawn items, `first` up to (not including) `last`. */
  first: number;
  last: number;
  /** Rows of items left out above and below the drawn ones. */
  rowsAbove: number;
  rowsBelow: number;
}

/**
 * The items to draw for a box scrolled to `viewport.top`, given the height
 * of a row with the space to the next (`pitch`) and the width a card row
 * has (`width`; cards at least CARD_MIN_WIDTH wide, GAP apart, as many as fit).
 */
function itemWindow(
  viewport: ScrollViewport,
  count: number,
  pitch: number,
  width: number | null,
): ItemWindow {
  if (viewport.width <= 0 || viewport.height <= 0) {
    return {
      columns: 1,
      first: 0,
      last: Math.min(count, UNMEASURED_ITEMS),
      rowsAbove: 0,
      rowsBelow: 0,
    };
  }
  const columns =
    width === null ? 1 : Math.max(1, Math.floor((width + GAP) / (CARD_MIN_WIDTH + GAP)));
  const rows = Math.ceil(count / columns);
  const firstRow = Math.min(rows, Math.max(0, Math.floor((viewport.top - OVERSCAN_PX) / pitch)));
  const lastRow = Math.min(
    rows,
    Math.max(firstRow, Math.ceil((viewport.top + viewport.height + OVERSCAN_PX) / pitch)),
  );
  return {
    columns,
    first: firstRow * columns,
    last: Math.min(count, lastRow * columns),
    rowsAbove: firstRow,
    rowsBelow: rows - lastRow,
  };
}

/**
 * Scrolls `box` the least that shows `top` to `top + height` (offsets in its
 * content) below the `hidden` px its top edge keeps covered (the table's head).
 */
function scrollToShow(box: HTMLElement, top: number, height: number, hidden = 0) {
  if (top - hidden < box.scrollTop) box.scrollTop = top - hidden;
  else if (top + height > box.scrollTop + box.clientHeight) {
    box.scrollTop = top + height - box.clientHeight;
  }
}

function assignRef<T>(ref: ForwardedRef<T>, value: T | null) {
  if (typeof ref === "function") ref(value);
  else if (ref) ref.current = value;
}

export const MenuItemsArea = forwardRef<HTMLElement, MenuItemsAreaProps>(function MenuItemsArea(
  {
    items,
    viewMode,
    readOnly,
    isOnline,
    highSpeed,
    entryRules = STANDARD_MENU_ENTRIES,
    onFocusItem,
    reveal = null,
    ...handlers
  },
  ref,
) {
  const { t } = useLanguage();
  const boxRef = useRef<HTMLElement | null>(null);
  const headRef = useRef<HTMLTableSectionElement>(null);
  const setBox = useCallback(
    (element: HTMLElement | null) => {
      boxRef.current = element;
      assignRef(ref, element);
    },
    [ref],
  );
  const viewport = useScrollViewport(boxRef);
  const grid = viewMode === "grid";
  const cardHeight = entryRules.namesDishInPicture ? CARD_HEIGHT.nameInPicture : CARD_HEIGHT.named;
  const pitch = grid ? cardHeight + GAP : ROW_HEIGHT;
  const windowed = itemWindow(
    // The first row starts below the box's padding (and the table's head,
    // less than a row, which the rows drawn around the view make up for).
    { ...viewport, top: Math.max(0, viewport.top - AREA_PADDING_TOP) },
    items.length,
    pitch,
    grid ? viewport.width - 2 * AREA_PADDING_SIDE : null,
  );
  const { columns, first, last } = windowed;
  const measured = viewport.width > 0 && viewport.height > 0;

  // The item to reveal is scrolled into the window, then focused once drawn.
  // Only a new request scrolls: a later change of columns must not pull the
  // box back, so the scroll reads the geometry of the latest render.
  const showItem = useRef((box: HTMLElement, index: number) => void [box, index]);
  useLayoutEffect(() => {
    showItem.current = (box, index) => {
      if (grid) {
        scrollToShow(box, AREA_PADDING_TOP + Math.floor(index / columns) * pitch, cardHeight);
      } else {
        const head = headRef.current?.offsetHeight ?? 0;
        scrollToShow(box, AREA_PADDING_TOP + head + index * ROW_HEIGHT, ROW_HEIGHT, head);
      }
    };
  });
  const pending = useRef<number | null>(null);
  // A request made before this area was made (before the set's last load)
  // is spent: after a load no card has the focus.
  const handled = useRef(reveal);
  useEffect(() => {
    const box = boxRef.current;
    if (!reveal || reveal === handled.current || !box) return;
    handled.current = reveal;
    pending.current = reveal.index;
    showItem.current(box, reveal.index);
  }, [reveal]);
  useEffect(() => {
    const index = pending.current;
    if (index === null) return;
    // A narrowed list may no longer hold it; it must not take the focus later.
    if (index >= items.length) pending.current = null;
    const entry = boxRef.current?.querySelector<HTMLElement>(`[data-menu-index="${index}"]`);
    if (!entry) return;
    pending.current = null;
    if (document.activeElement !== entry) entry.focus({ preventScroll: true });
  });

  // One look and one handler set for every entry while they stay the same,
  // so a redraw of the area passes over the entries it keeps.
  const look = useMemo(
    () => ({ readOnly, isOnline, highSpeed, rules: entryRules }),
    [readOnly, isOnline, highSpeed, entryRules],
  );
  const { onDelete, onToggleMrp, onToggleAvailability, onEdit, onModifiers } = handlers;
  const itemHandlers = useMemo(
    () => ({ onDelete, onToggleMrp, onToggleAvailability, onEdit, onModifiers }),
    [onDelete, onToggleMrp, onToggleAvailability, onEdit, onModifiers],
  );
  const entries = items.slice(first, last).map((item, offset) => {
    const index = first + offset;
    const entry = { item, index, look, handlers: itemHandlers, onFocusItem };
    // Keyed by item, not by place: after a removal the next item must not take
    // over the removed one's elements (and a focus given back to its Delete button).
    const key = item.id ? `id:${item.id}` : `at:${index}`;
    return grid ? (
      <MenuItemCard key={key} count={items.length} {...entry} />
    ) : (
      <MenuItemRow key={key} {...entry} />
    );
  });

  return (
    <section ref={setBox} className={`mm-items mm-items--${viewMode}`} aria-label="Menu items">
      {grid ? (
        <div
          className="mm-grid"
          style={
            measured
              ? {
                  gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
                  gridAutoRows: `${cardHeight}px`,
                  paddingTop: windowed.rowsAbove * pitch,
                  paddingBottom: windowed.rowsBelow * pitch,
                }
              : { gridAutoRows: `${cardHeight}px` }
          }
        >
          {entries}
        </div>
      ) : (
        <table className="mm-table" aria-rowcount={items.length + 1}>
          <thead ref={headRef}>
            <tr>
              <th>{t("menuManagement.tableSNo")}</th>
              <th>{t("menuManagement.tableItemName")}</th>
              <th>{t("menuManagement.tableImage")}</th>
              <th>{t("menuManagement.tableCategory")}</th>
              <th>{t("menuManagement.tablePrice")}</th>
              <th>{t("menuManagement.tableStatus")}</th>
              <th>{t("menuManagement.tableFoodType")}</th>
              <th>{t("menuManagement.tableGst")}</th>
              <th>{t("menuManagement.tableActions")}</th>
            </tr>
          </thead>
          <tbody>
            <Spacer rows={windowed.rowsAbove} />
            {entries}
            <Spacer rows={windowed.rowsBelow} />
          </tbody>
        </table>
      )}
    </section>
  );
});

/** A stretch of rows not drawn, kept as tall as they would be. */
function Spacer({ rows }: { rows: number }) {
  if (rows <= 0) return null;
  return (
    <tr aria-hidden="true" className="mm-table__spacer">
      <td colSpan={TABLE_COLUMNS} style={{ height: rows * ROW_HEIGHT }} />
    </tr>
  );
}
