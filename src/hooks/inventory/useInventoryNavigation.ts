// Arrow keys, Enter and Space on the inventory list: one window listener
// while the list has entries and no dialog of the screen is open. Entries
// register their elements by filtered-list index; focusing one by mouse or
// Tab makes it the focused entry too. An entry that is not drawn (the table
// draws only the rows in view) is handed to the list to reveal.
import { useCallback, useEffect, useRef, useState } from "react";
import { gridMove, tableMove, type Arrow } from "../../domain/inventory/inventoryRules";
import type { InventoryItem } from "../../services/inventoryService";

const ARROWS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);

export interface InventoryNavigation {
  register: (index: number, element: HTMLElement | null) => void;
  onEntryFocus: (index: number) => void;
  /** The entry to scroll to and focus once drawn; a new object for each move. */
  reveal: { index: number } | null;
}

export function useInventoryNavigation(
  filtered: InventoryItem[],
  view: "table" | "grid",
  paused: boolean,
  open: (item: InventoryItem) => void,
): InventoryNavigation {
  const focused = useRef<number | null>(null);
  const entries = useRef<(HTMLElement | null)[]>([]);
  const [reveal, setReveal] = useState<{ index: number } | null>(null);

  useEffect(() => {
    if (paused || filtered.length === 0) return;
    const focusEntry = (next: number) => {
      focused.current = next;
      const element = entries.current[next];
      if (!element) {
        setReveal({ index: next });
        return;
      }
      element.focus();
      element.scrollIntoView?.({ block: "nearest", behavior: "smooth" });
    };
    const onKeyDown = (event: KeyboardEvent) => {
      const isArrow = ARROWS.has(event.key);
      if (!isArrow && event.key !== "Enter" && event.key !== " ") return;
      const index = focused.current;
      const current = index === null ? null : entries.current[index];
      // Only a row or card itself counts as focused, not a button inside it.
      if (index === null || !current || document.activeElement !== current) {
        if (!isArrow) return;
        event.preventDefault();
        const backwards = event.key === "ArrowUp" || event.key === "ArrowLeft";
        focusEntry(backwards ? filtered.length - 1 : 0);
        return;
      }
      event.preventDefault();
      if (!isArrow) {
        open(filtered[index]);
        return;
      }
      const next =
        view === "table"
          ? tableMove(index, event.key as Arrow, filtered.length)
          : gridMove(
              index,
              event.key as Arrow,
              filtered.map((item) => item.category),
              filtered.map((_, i) => entries.current[i]?.getBoundingClientRect() ?? null),
            );
      if (next !== index) focusEntry(next);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [paused, filtered, view, open]);

  const register = useCallback((index: number, element: HTMLElement | null) => {
    entries.current[index] = element;
  }, []);
  const onEntryFocus = useCallback((index: number) => {
    focused.current = index;
  }, []);
  return { register, onEntryFocus, reveal };
}
