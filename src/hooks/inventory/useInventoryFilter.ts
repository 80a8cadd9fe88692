// The inventory list as the search box and the category filter narrow it,
// recomputed as little as a keystroke allows. Without a query only the
// category is tested; the texts searched are lowercased once per list, when
// the first query comes; a query that only grows (each text holding the
// longer query also holds the shorter) narrows the previous matches instead
// of the whole stock.
import { useMemo, useRef } from "react";
import {
  ALL_CATEGORIES,
  inCategory,
  matchEntries,
  searchEntries,
  type SearchEntry,
} from "../../domain/inventory/inventoryRules";
import type { InventoryItem } from "../../services/inventoryService";

interface LastMatch {
  entries: SearchEntry[];
  search: string;
  category: string;
  matched: SearchEntry[];
}

/**
 * The items `matchEntries` keeps, in their order. The last match is kept
 * aside even by a render that is thrown away: it is a true match of its own
 * query, so narrowing from it stays right.
 */
export function useInventoryFilter(
  items: InventoryItem[],
  search: string,
  category: string,
): InventoryItem[] {
  const entriesOf = useMemo(() => {
    let entries: SearchEntry[] | null = null;
    return () => (entries ??= searchEntries(items));
  }, [items]);
  const last = useRef<LastMatch | null>(null);
  return useMemo(() => {
    if (search === "") {
      return category === ALL_CATEGORIES
        ? items
        : items.filter((item) => inCategory(item, category));
    }
    const entries = entriesOf();
    const previous = last.current;
    const narrows =
      previous !== null &&
      previous.entries === entries &&
      previous.category === category &&
      search.toLowerCase().includes(previous.search.toLowerCase());
    const matched = matchEntries(narrows ? previous.matched : entries, search, category);
    last.current = { entries, search, category, matched };
    return matched.map(({ item }) => item);
  }, [items, entriesOf, search, category]);
}
