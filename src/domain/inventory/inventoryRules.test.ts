import { describe, expect, it } from "vitest";
import type { CurrentUser } from "../../services/authService";
import type { InventoryItem } from "../../services/inventoryService";
import {
  filterCategories,
  gridMove,
  groupByCategory,
  isLowInGrid,
  isLowInTable,
  matchEntries,
  mayTransfer,
  mergeCategories,
  preselectedItemOf,
  searchEntries,
  statusFigures,
  tableMove,
  type Arrow,
  type CardBox,
} from "./inventoryRules";

const item = (id: number, over: Partial<InventoryItem> = {}): InventoryItem => ({
  id,
  name: `Item ${id}`,
  category: "Dry",
  stock: "1.00 kg",
  lastAdjusted: "01/01/2026 10:00",
  sku: `SKU-${id}`,
  status: "active",
  currentStock: 1,
  totalStock: 1,
  unit: "kg",
  threshold: 2,
  ...over,
});

describe("filtering and categories", () => {
  const list = [
    item(1, { name: "Olive Oil", category: "Dry" }),
    item(2, { name: "Flour", category: "OILS" }),
    item(3, { name: "Ghee", category: "Dairy", sku: "X-OIL-3" }),
    item(4, { name: "Milk", category: "Dairy" }),
  ];

  it.each([
    ["oil", "All", [1, 2, 3]],
    ["oil", "Dairy", [3]],
    ["", "dairy", []],
    [" oil", "All", [1]],
    ["", "All", [1, 2, 3, 4]],
  ])("search %j in %s keeps %j", (search, category, ids) => {
    expect(matchEntries(searchEntries(list), search, category).map((e) => e.item.id)).toEqual(ids);
  });

  it("offers the filter's categories by character code and the dialog's in first-met order", () => {
    const two = [
      item(1, { category: "bakery" }),
      item(2, { category: "Dairy" }),
      item(3, { category: "" }),
    ];
    expect(filterCategories(two)).toEqual(["All", "Dairy", "bakery"]);
    expect(filterCategories([])).toEqual(["All"]);
    expect(mergeCategories(["Extra"], two)).toEqual(["Extra", "bakery", "Dairy"]);
    expect(
      groupByCategory([...two, item(4, { category: "Dairy" })]).map((g) => [
        g.category,
        g.entries.map((e) => e.index),
      ]),
    ).toEqual([
      ["Dairy", [1, 3]],
      ["Uncategorized", [2]],
      ["bakery", [0]],
    ]);
  });
});

describe("low stock", () => {
  it.each([
    [2, 2, false, true, "2.00/2.00"],
    [1.99, 2, true, true, "1.99/2.00"],
    [1.5, 2, true, true, "1.50/2.00"],
    [5, 0, false, false, "5.00/7.00"],
  ])(
    "stock %d with threshold %d: table %s, grid %s, %s",
    (stock, threshold, table, grid, figures) => {
      const entry = item(1, { currentStock: stock, threshold, totalStock: 7 });
      expect([isLowInTable(entry), isLowInGrid(entry), statusFigures(entry)]).toEqual([
        table,
        grid,
        figures,
      ]);
    },
  );
});

describe("transfers", () => {
  it.each<[string, CurrentUser | null, boolean]>([
    ["a branch", { actor: { franchise_role: "branch" } } as unknown as CurrentUser, true],
    ["a franchise id", { actor: { franchise_id: 4 } } as unknown as CurrentUser, true],
    ["neither", { actor: {} } as unknown as CurrentUser, false],
    ["no details", null, false],
  ])("%s may transfer: %s", (_, user, allowed) => {
    expect(mayTransfer(user)).toBe(allowed);
  });

  it("hands the transfers screen exactly five fields", () => {
    const rice = item(7, {
      name: "Rice",
      sku: "SKU-RICE",
      currentStock: 12.5,
      unit: "kg",
      supplier: "Acme",
    });
    expect(preselectedItemOf(rice)).toStrictEqual({
      id: 7,
      name: "Rice",
      sku: "SKU-RICE",
      currentStock: 12.5,
      unit: "kg",
    });
    expect(preselectedItemOf({ ...rice, unit: undefined }).unit).toBe("units");
  });
});

describe("keyboard moves", () => {
  it.each([
    [4, "ArrowDown", 4],
    [0, "ArrowUp", 0],
    [2, "ArrowRight", 3],
    [2, "ArrowLeft", 1],
  ] as const)("table: %d with %s goes to %d", (from, key, to) => {
    expect(tableMove(from, key, 5)).toBe(to);
  });

  // Two rows per category, three cards wide: A0 A1 A2 / A3, then B4 B5.
  const box = (col: number, row: number): CardBox => ({
    left: col * 110,
    top: row * 60,
    width: 100,
    height: 50,
  });
  const categories = ["A", "A", "A", "A", "B", "B"];
  const boxes = [box(0, 0), box(1, 0), box(2, 0), box(0, 1), box(0, 2), box(1, 2)];

  it.each<[number, Arrow, number, string]>([
    [3, "ArrowRight", 4, "the last card of a category goes on to the next category's first"],
    [0, "ArrowRight", 1, "the nearest card to the right"],
    [2, "ArrowRight", 3, "the row's end goes to the next index"],
    [1, "ArrowDown", 3, "the same category below wins over the distance"],
    [3, "ArrowDown", 4, "another category below: its first index"],
    [4, "ArrowUp", 3, "another category above: its last index"],
    [5, "ArrowRight", 5, "the very last card stays"],
    [0, "ArrowLeft", 0, "the very first card stays"],
  ])("grid: %d with %s goes to %d (%s)", (from, key, to) => {
    expect(gridMove(from, key, categories, boxes)).toBe(to);
  });
});
