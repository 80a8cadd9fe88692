// The inventory screen's pure rules: filtering, the category lists, the two
// low-stock tests, grouping for the grid, the transfer gate, and the grid's
// arrow-key moves between cards measured on screen.
import type { CurrentUser } from "../../services/authService";
import type { InventoryItem } from "../../services/inventoryService";

export const ALL_CATEGORIES = "All";
export const UNCATEGORIZED = "Uncategorized";
export const ALL_UNITS = ["kg", "gm", "liters", "ml", "count", "pcs", "packets"] as const;

/** An item with the texts the search looks in (name, category, SKU), lowercased once. */
export interface SearchEntry {
  item: InventoryItem;
  texts: readonly string[];
}

export const searchEntries = (items: InventoryItem[]): SearchEntry[] =>
  items.map((item) => ({
    item,
    texts: [item.name, item.category, item.sku].map((text) => (text ?? "").toLowerCase()),
  }));

export const inCategory = (item: InventoryItem, category: string) =>
  category === ALL_CATEGORIES || item.category === category;

/** Exact category (unless "All"), then name, category or SKU containing the untrimmed text, any case. */
export function matchEntries(
  entries: SearchEntry[],
  search: string,
  category: string,
): SearchEntry[] {
  const wanted = search.toLowerCase();
  return entries.filter(
    ({ item, texts }) =>
      inCategory(item, category) && (search === "" || texts.some((text) => text.includes(wanted))),
  );
}

const byCharCode = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/** The filter's choices: "All", then the distinct non-empty categories by character code. */
export function filterCategories(items: InventoryItem[]): string[] {
  const names = new Set(items.map((item) => item.category).filter((name) => name !== ""));
  return [ALL_CATEGORIES, ...[...names].sort(byCharCode)];
}

/** `known` followed by the non-empty categories of `items` not yet in it, in the order first met. */
export function mergeCategories(known: string[], items: InventoryItem[]): string[] {
  const merged = [...known];
  for (const item of items) {
    if (item.category && !merged.includes(item.category)) merged.push(item.category);
  }
  return merged;
}

/** The table marks an item low when it has a threshold and the stock is strictly below it. */
export const isLowInTable = (item: InventoryItem) =>
  item.threshold !== 0 && item.currentStock < item.threshold;

/** The grid's badge shows at or below the threshold. */
export const isLowInGrid = (item: InventoryItem) => item.currentStock <= item.threshold;

/** The table's status figures, "1.50/2.00"; the total stock stands in for a zero threshold. */
export function statusFigures(item: InventoryItem): string {
  const limit = !isLowInTable(item) && item.threshold === 0 ? item.totalStock : item.threshold;
  return `${item.currentStock.toFixed(2)}/${limit.toFixed(2)}`;
}

export interface CategoryGroup {
  category: string;
  entries: { item: InventoryItem; index: number }[];
}

/** The grid's groups in character-code order; each entry keeps its filtered-list index. */
export function groupByCategory(items: InventoryItem[]): CategoryGroup[] {
  const groups = new Map<string, CategoryGroup>();
  items.forEach((item, index) => {
    const category = item.category || UNCATEGORIZED;
    const group = groups.get(category) ?? { category, entries: [] };
    group.entries.push({ item, index });
    groups.set(category, group);
  });
  return [...groups.values()].sort((a, b) => byCharCode(a.category, b.category));
}

/** Only franchise accounts (a franchise role or franchise id in the stored details) may transfer. */
export function mayTransfer(user: CurrentUser | null): boolean {
  const actor = user?.actor;
  return Boolean(actor && (actor.franchise_role || actor.franchise_id != null));
}

export interface PreselectedItem {
  id: number;
  name: string;
  sku: string;
  currentStock: number;
  unit: string;
}

export const preselectedItemOf = (item: InventoryItem): PreselectedItem => ({
  id: item.id,
  name: item.name,
  sku: item.sku,
  currentStock: Number(item.currentStock),
  unit: item.unit || "units",
});

export type Arrow = "ArrowUp" | "ArrowDown" | "ArrowLeft" | "ArrowRight";

/** The table moves one entry, stopping at the ends. */
export function tableMove(index: number, key: Arrow, count: number): number {
  const step = key === "ArrowDown" || key === "ArrowRight" ? 1 : -1;
  return Math.min(count - 1, Math.max(0, index + step));
}

export interface CardBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

const centre = (box: CardBox) => ({ x: box.left + box.width / 2, y: box.top + box.height / 2 });

/**
 * The grid's next card for an arrow key. `categories[i]` is the category of
 * entry i of the filtered list, `boxes[i]` its card on screen (null when not
 * drawn). Answers `index` itself when nothing moves.
 */
export function gridMove(
  index: number,
  key: Arrow,
  categories: string[],
  boxes: (CardBox | null)[],
): number {
  const own = boxes[index];
  if (!own) return index;
  const category = categories[index];
  const here = centre(own);
  let best: { index: number; same: boolean; distance: number } | null = null;
  boxes.forEach((box, other) => {
    if (!box || other === index) return;
    const there = centre(box);
    const dx = Math.abs(there.x - here.x);
    const dy = Math.abs(there.y - here.y);
    let fits = false;
    let distance = dx;
    if (key === "ArrowRight") fits = there.x > here.x && dy < own.height;
    else if (key === "ArrowLeft") fits = there.x < here.x && dy < own.height;
    else {
      const below = there.y - here.y > own.height / 2;
      const above = here.y - there.y > own.height / 2;
      fits = key === "ArrowDown" ? below : above;
      distance = dx + dy;
    }
    if (!fits) return;
    const same = categories[other] === category;
    if (
      !best ||
      (same && !best.same) ||
      (same === best.same && distance < best.distance) ||
      (same === best.same && distance === best.distance && other < best.index)
    ) {
      best = { index: other, same, distance };
    }
  });
  const nearest = best as { index: number; same: boolean } | null;
  const count = categories.length;
  const sameIndices = categories.flatMap((c, i) => (c === category ? [i] : []));
  const lastOfCategory = sameIndices[sameIndices.length - 1];
  const firstOfCategory = sameIndices[0];
  switch (key) {
    case "ArrowRight":
      if (nearest?.same) return nearest.index;
      return index + 1 < count ? index + 1 : index;
    case "ArrowLeft":
      if (nearest?.same) return nearest.index;
      return index > 0 ? index - 1 : index;
    case "ArrowDown": {
      if (nearest?.same) return nearest.index;
      if (nearest) return categories.indexOf(categories[nearest.index]);
      if (index === lastOfCategory) return index;
      const next = sameIndices.find(
        (i) => i > index && (boxes[i]?.top ?? -Infinity) - own.top > own.height / 2,
      );
      return next ?? index;
    }
    case "ArrowUp": {
      if (nearest?.same) return nearest.index;
      if (nearest) return categories.lastIndexOf(categories[nearest.index]);
      if (index === firstOfCategory) return index;
      const previous = [...sameIndices]
        .reverse()
        .find((i) => i < index && own.top - (boxes[i]?.top ?? Infinity) > own.height / 2);
      return previous ?? index;
    }
  }
}
