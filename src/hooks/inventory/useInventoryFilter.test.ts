import { renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { InventoryItem } from "../../services/inventoryService";
import { useInventoryFilter } from "./useInventoryFilter";

const item = (id: number, name: string, category: string, sku = `SKU-${id}`): InventoryItem => ({
  id,
  name,
  category,
  sku,
  stock: "1.00 kg",
  lastAdjusted: "01/01/2026 10:00",
  status: "active",
  currentStock: 1,
  totalStock: 1,
  threshold: 2,
});

const stock = [
  item(1, "Olive Oil", "Dry"),
  item(2, "Flour", "OILS"),
  item(3, "Ghee", "Dairy", "X-OIL-3"),
  item(4, "Milk", "Dairy"),
  item(5, "Soil Salt", "Dry"),
];
// Item 4 renamed so that it now matches "oil".
const patched = stock.map((entry) => (entry.id === 4 ? { ...entry, name: "Boiled Milk" } : entry));

type Step = [search: string, category: string, list: InventoryItem[], ids: number[]];

describe("useInventoryFilter", () => {
  it.each<[string, Step[]]>([
    [
      "typing narrows, and deleting or retyping in other case widens back",
      [
        ["o", "All", stock, [1, 2, 3, 5]],
        ["oi", "All", stock, [1, 2, 3, 5]],
        ["oil s", "All", stock, [5]],
        ["oil", "All", stock, [1, 2, 3, 5]],
        ["OIL", "All", stock, [1, 2, 3, 5]],
        ["il", "All", stock, [1, 2, 3, 4, 5]],
        ["", "All", stock, [1, 2, 3, 4, 5]],
      ],
    ],
    [
      "a new category or a new list searches everything again",
      [
        ["oil", "Dairy", stock, [3]],
        ["oil", "All", stock, [1, 2, 3, 5]],
        ["oil", "All", patched, [1, 2, 3, 4, 5]],
        ["oil m", "All", patched, []],
        ["", "Dairy", patched, [3, 4]],
        ["", "dairy", patched, []],
      ],
    ],
    [
      "the query is untrimmed and may sit inside a word",
      [
        [" oil", "All", stock, [1]],
        ["lo", "All", stock, [2]],
        ["x-o", "All", stock, [3]],
      ],
    ],
  ])("%s", (_, steps) => {
    const [search, category, list] = steps[0];
    const { result, rerender } = renderHook((props) => useInventoryFilter(...props), {
      initialProps: [list, search, category] as Parameters<typeof useInventoryFilter>,
    });
    for (const [text, chosen, items, ids] of steps) {
      rerender([items, text, chosen]);
      expect(
        result.current.map((entry) => entry.id),
        `${text} in ${chosen}`,
      ).toEqual(ids);
    }
  });

  it("hands back the list itself while nothing filters it", () => {
    const { result } = renderHook(() => useInventoryFilter(stock, "", "All"));
    expect(result.current).toBe(stock);
  });
});
