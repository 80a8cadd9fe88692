// The recent-orders view's keys, heard on the whole window while it is shown
// and rows are listed: arrows move the selection, Enter opens the selected
// row, Escape clears a selection, F10 reprints the selected row's bill. Keys
// are not heard while a dialog of the view is open. The listener sits in the capture phase so
// an Escape that clears a selection stops there, before the order screen
// (which returns to order taking on Escape) sees it; without a selection
// Escape passes on untouched.
import { useEffect, useRef } from "react";

export interface RecentOrdersKeys {
  /** Rows shown now; no rows, no keys. */
  rowCount: number;
  selectedIndex: number;
  select: (index: number) => void;
  open: (index: number) => void;
  /** F10 on the selected row. */
  reprint: (index: number) => void;
  /** A dialog of the view is open. */
  suspended: boolean;
}

export function useRecentOrdersKeys(keys: RecentOrdersKeys): void {
  const latest = useRef(keys);
  useEffect(() => {
    latest.current = keys;
  });
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const { rowCount, selectedIndex, select, open, reprint, suspended } = latest.current;
      if (rowCount === 0 || suspended) return;
      switch (event.key) {
        case "ArrowDown":
          event.preventDefault();
          select(selectedIndex < 0 ? 0 : Math.min(selectedIndex + 1, rowCount - 1));
          break;
        case "ArrowUp":
          event.preventDefault();
          select(selectedIndex < 0 ? 0 : Math.max(selectedIndex - 1, 0));
          break;
        case "Enter":
          event.preventDefault();
          if (selectedIndex >= 0 && selectedIndex < rowCount) open(selectedIndex);
          break;
        case "F10":
          event.preventDefault();
          if (selectedIndex >= 0 && selectedIndex < rowCount) reprint(selectedIndex);
          break;
        case "Escape":
          if (selectedIndex < 0) return;
          event.preventDefault();
          event.stopPropagation();
          select(-1);
          break;
      }
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, []);
}
