// What the menu screen shows of its active set and how the keyboard walks
// it: the category list, the filters, the grid's column count and the
// arrow, Enter, Space and F2 keys.
//
// The column count is measured only at its moments (view, item count,
// category, search, and once 100 ms after a series of resizes), never on a
// key press, so arrows never force the page to lay itself out again. It is
// read from the drawn cards, which start at the start of a row.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { RefObject } from "react";
import { TOKEN_CATEGORY } from "../../domain/menu/screenRules";
import type { MenuItemResponse } from "../../types/menu";
import { MenuItemUIAdapter } from "../../utils/MenuItemUIAdapter";
import { isTypingTarget } from "../useFrameKeys";

export const ALL_CATEGORIES = "All Categories";
const RESIZE_PAUSE_MS = 100;

/** "All Categories", then every distinct category in code-unit order ("" first). */
export function menuCategoryList(items: readonly MenuItemResponse[]): string[] {
  const names = new Set(MenuItemUIAdapter.fromApiList(items).map((item) => item.category));
  return [ALL_CATEGORIES, ...[...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0))];
}

/**
 * The shown items: switched-on categories, then the "Token" test (the menu
 * screen drops the items of category exactly "Token", the token-mode screen
 * keeps only those), the chosen category, the search.
 */
export function shownMenuItems(
  setItems: readonly MenuItemResponse[],
  switchedOn: (items: readonly MenuItemResponse[]) => MenuItemResponse[],
  selectedCategory: string,
  searchQuery: string,
  tokenOnly = false,
): MenuItemResponse[] {
  const isToken = (category: string) => category === TOKEN_CATEGORY;
  const kept = MenuItemUIAdapter.fromApiList(switchedOn(setItems)).filter(
    (item) =>
      isToken(item.category) === tokenOnly &&
      (selectedCategory === ALL_CATEGORIES || item.category === selectedCategory),
  );
  return MenuItemUIAdapter.searchItems(kept, searchQuery).map((item) => item.apiItem);
}

/** Cards from the first on whose top lies within 1 px of the first card's top. */
function measureColumns(cards: readonly Element[]): number {
  if (cards.length < 2) return 1;
  const top = cards[0].getBoundingClientRect().top;
  let count = 1;
  while (count < cards.length && Math.abs(cards[count].getBoundingClientRect().top - top) <= 1) {
    count += 1;
  }
  return count;
}

const ARROWS = new Set(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"]);
const PRESS_KEYS = new Set(["Enter", " ", "Spacebar"]);

/** What the hosting screen may do with the menu actions bar's search box. */
export interface MenuActionsBarHandle {
  /** Moves the focus into the search box and selects its whole text. */
  focusSearch: () => void;
  /** Whether the search box holds the focus. */
  isSearchFocused: () => boolean;
}

export interface MenuItemViewOptions {
  shownCount: number;
  viewMode: "grid" | "list";
  itemCount: number;
  selectedCategory: string;
  searchQuery: string;
  /** The item area; its cards or rows carry `data-menu-index`. */
  area: RefObject<HTMLElement | null>;
  bar: RefObject<MenuActionsBarHandle | null>;
  /** True while the edit dialog or an alert is open. */
  keysHeld: boolean;
  openItem: (index: number) => void;
}

export function useMenuItemView({
  shownCount,
  viewMode,
  itemCount,
  selectedCategory,
  searchQuery,
  area,
  bar,
  keysHeld,
  openItem,
}: MenuItemViewOptions) {
  const [focusedMenuIndex, setFocusedMenuIndex] = useState<number | null>(null);
  const [reveal, setReveal] = useState<{ index: number } | null>(null);
  const columns = useRef(1);
  const remembered = useRef<HTMLElement | null>(null);

  const cards = useCallback(
    () => Array.from(area.current?.querySelectorAll<HTMLElement>("[data-menu-index]") ?? []),
    [area],
  );

  const measure = useCallback(() => {
    columns.current = viewMode === "grid" ? measureColumns(cards()) : 1;
  }, [cards, viewMode]);

  useLayoutEffect(measure, [measure, itemCount, selectedCategory, searchQuery]);

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const onResize = () => {
      clearTimeout(timer);
      timer = setTimeout(measure, RESIZE_PAUSE_MS);
    };
    window.addEventListener("resize", onResize);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("resize", onResize);
    };
  }, [measure]);

  const latest = useRef({ shownCount, keysHeld, openItem, focusedMenuIndex });
  useLayoutEffect(() => {
    latest.current = { shownCount, keysHeld, openItem, focusedMenuIndex };
  });

  useEffect(() => {
    // The item area draws only the items in its window: one not drawn is
    // handed to it to scroll to and focus once drawn.
    const focusAt = (index: number) => {
      const card = area.current?.querySelector<HTMLElement>(`[data-menu-index="${index}"]`);
      if (card) {
        card.focus();
        card.scrollIntoView?.({ block: "nearest", inline: "nearest", behavior: "smooth" });
      } else setReveal({ index });
      setFocusedMenuIndex(index);
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (ARROWS.has(event.key) && event.repeat) {
        event.preventDefault();
        return;
      }
      if (event.key === "F2") {
        event.preventDefault();
        const box = bar.current;
        if (!box) return;
        if (box.isSearchFocused()) {
          const back = remembered.current;
          if (back && back !== document.body && document.body.contains(back)) back.focus();
          else (document.activeElement as HTMLElement | null)?.blur();
        } else {
          const now = document.activeElement;
          remembered.current = now instanceof HTMLElement && now !== document.body ? now : null;
          box.focusSearch();
        }
        return;
      }
      if (isTypingTarget(event.target)) return;
      const { shownCount: count, keysHeld: held, focusedMenuIndex: at } = latest.current;
      const arrow = ARROWS.has(event.key);
      if ((!arrow && !PRESS_KEYS.has(event.key)) || held || count === 0) return;
      const onCard =
        event.target instanceof HTMLElement && event.target.hasAttribute("data-menu-index");
      if (!onCard || at === null) {
        if (!arrow) return;
        event.preventDefault();
        focusAt(event.key === "ArrowUp" ? count - 1 : 0);
        return;
      }
      event.preventDefault();
      if (!arrow) {
        latest.current.openItem(at);
        return;
      }
      const step = {
        ArrowLeft: -1,
        ArrowRight: 1,
        ArrowUp: -columns.current,
        ArrowDown: columns.current,
      }[event.key]!;
      const next = Math.min(count - 1, Math.max(0, at + step));
      if (next === at) {
        (event.target as HTMLElement).blur();
        setFocusedMenuIndex(null);
        return;
      }
      focusAt(next);
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, [area, bar]);

  return { focusedMenuIndex, setFocusedMenuIndex, reveal, columns: () => columns.current };
}

/** The shown list memoised over its inputs. */
export function useShownMenuItems(
  setItems: readonly MenuItemResponse[],
  switchedOn: (items: readonly MenuItemResponse[]) => MenuItemResponse[],
  selectedCategory: string,
  searchQuery: string,
  tokenOnly = false,
): MenuItemResponse[] {
  return useMemo(
    () => shownMenuItems(setItems, switchedOn, selectedCategory, searchQuery, tokenOnly),
    [setItems, switchedOn, selectedCategory, searchQuery, tokenOnly],
  );
}
