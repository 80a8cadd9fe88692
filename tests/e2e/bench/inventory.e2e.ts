// The inventory screen with 5,000 stock items in the real window, timed as
// screenTiming.ts says: first render from the list's answer mark to the
// painted table, and each search keystroke to the painted filtered table.
import { it } from "vitest";
import { benchApp, benchScreen, type ScreenUnderTest } from "./screenTiming";

const ITEMS = 5000;
const RENDERS = 7;
const QUERY = "oil 4";
const TARGET_MS = 100;
const ROWS = "table.inventory-table tbody tr[tabindex]";
const INVENTORY_SCREEN: ScreenUnderTest = {
  path: "/dashboard/inventory",
  away: "/dashboard/printer-canvas",
  // The screen marks each list answer as it arrives (ITEMS_ANSWER_MARK).
  answerMark: "inventory:items-answer",
  entries: ROWS,
  searchField: 'input[placeholder="Search by name, category or SKU..."]',
};
const WORDS = ["Rice", "Flour", "Oil", "Sugar", "Salt", "Milk", "Paneer", "Onion"];
const UNITS = ["kg", "gm", "liters", "ml", "count", "pcs", "packets"];

function stockItems() {
  return Array.from({ length: ITEMS }, (_, at) => ({
    id: at + 1,
    sku_code: `SKU-${at + 1}`,
    item_name: `${WORDS[at % WORDS.length]} ${at + 1}`,
    category: `Category ${at % 12}`,
    unit: UNITS[at % UNITS.length],
    quantity: (at * 7) % 50,
    low_stock_threshold: 5,
    supplier: "Bench Supplies",
    last_updated: "2026-01-01T09:00:00Z",
    last_adjusted: "2026-01-01T09:00:00Z",
  }));
}

const started = benchApp({
  serve: (cloud) =>
    cloud.addRule({
      method: "GET",
      path: "/api/v1/inventory/items/",
      status: 200,
      body: stockItems(),
    }),
  path: INVENTORY_SCREEN.path,
  ready: async (app) =>
    (await app.browser.execute((s) => document.querySelectorAll(s).length, ROWS)) > 0,
  what: "the first table",
});

it("prints the inventory screen's render and search figures", () =>
  benchScreen(started(), INVENTORY_SCREEN, {
    name: "inventory screen",
    size: `${ITEMS} items`,
    renders: RENDERS,
    query: QUERY,
    targetMs: TARGET_MS,
  }));
