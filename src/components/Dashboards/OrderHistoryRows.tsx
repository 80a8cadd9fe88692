// The order history's rows. Only the rows in view of the scrolling list (and
// a few around them) are drawn, so a period of thousands of orders renders
// and filters at once. Down and Up still reach every row and stop at the
// ends: a row out of view is scrolled to and focused once drawn. Enter and
// Space open a row, as a click does.
import { useEffect, useRef, type KeyboardEvent, type ReactNode } from "react";
import { useScrollViewport } from "../../hooks/useScrollViewport";
import type { HistoryOrder } from "../../types/order";

/** Every row is this tall (the styles hold it), so the window is computed, not measured. */
const ORDER_ROW_HEIGHT = 84;
const OVERSCAN_ROWS = 6;
/** Rows drawn before the list has been measured: a screenful, never the whole period. */
const UNMEASURED_ROWS = 50;

interface OrderHistoryRowsProps {
  orders: HistoryOrder[];
  /** The content of one row. */
  renderRow: (order: HistoryOrder) => ReactNode;
  onOpen: (order: HistoryOrder) => void;
}

/** A stretch of rows not drawn, kept as tall as they would be. */
function Spacer({ rows }: { rows: number }) {
  if (rows <= 0) return null;
  return (
    <li
      aria-hidden="true"
      className="orders-history__spacer"
      style={{ height: rows * ORDER_ROW_HEIGHT }}
    />
  );
}

export function OrderHistoryRows({ orders, renderRow, onOpen }: OrderHistoryRowsProps) {
  const listRef = useRef<HTMLUListElement>(null);
  const viewport = useScrollViewport(listRef);
  const measured = viewport.height > 0;
  const first = measured
    ? Math.max(0, Math.floor(viewport.top / ORDER_ROW_HEIGHT) - OVERSCAN_ROWS)
    : 0;
  const last = measured
    ? Math.min(
        orders.length,
        Math.ceil((viewport.top + viewport.height) / ORDER_ROW_HEIGHT) + OVERSCAN_ROWS,
      )
    : Math.min(orders.length, UNMEASURED_ROWS);

  // A row the keyboard moved to before it was drawn: focused once it is.
  const pending = useRef<number | null>(null);
  const rowAt = (index: number) =>
    listRef.current?.querySelector<HTMLElement>(`[data-row-index="${index}"]`) ?? null;
  useEffect(() => {
    const index = pending.current;
    const row = index === null ? null : rowAt(index);
    if (!row) return;
    pending.current = null;
    row.focus({ preventScroll: true });
  });

  const focusRow = (index: number) => {
    const list = listRef.current;
    if (!list) return;
    const top = index * ORDER_ROW_HEIGHT;
    if (top < list.scrollTop) list.scrollTop = top;
    else if (top + ORDER_ROW_HEIGHT > list.scrollTop + list.clientHeight) {
      list.scrollTop = top + ORDER_ROW_HEIGHT - list.clientHeight;
    }
    const drawn = rowAt(index);
    if (drawn) drawn.focus({ preventScroll: true });
    else pending.current = index;
  };

  const onKey = (event: KeyboardEvent<HTMLLIElement>, index: number) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onOpen(orders[index]);
      return;
    }
    const step = event.key === "ArrowDown" ? 1 : event.key === "ArrowUp" ? -1 : 0;
    const next = index + step;
    if (!step || next < 0 || next >= orders.length) return;
    event.preventDefault();
    focusRow(next);
  };

  return (
    <ul className="orders-history__rows" ref={listRef}>
      <Spacer rows={first} />
      {orders.slice(first, last).map((order, offset) => (
        <li
          key={order.id}
          tabIndex={0}
          className="orders-history__row"
          aria-label={`ORD #${order.id}`}
          data-row-index={first + offset}
          onClick={() => onOpen(order)}
          onKeyDown={(event) => onKey(event, first + offset)}
        >
          {renderRow(order)}
        </li>
      ))}
      <Spacer rows={orders.length - last} />
    </ul>
  );
}
