import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  installPanelCloud,
  renderInProviders,
  setUpPanelTests,
} from "../../testing/dashboardPanels";
import { InventoryDashboard, stockChartRows } from "./InventoryDashboard";
import { MenuPerformanceDashboard } from "./MenuPerformanceDashboard";

setUpPanelTests();

const DAY = { period: "daily", selectedDate: "2026-12-16" } as const;

const item = (id: number, name: string, units: number, extra: Record<string, unknown> = {}) => ({
  menu_item_id: id,
  name,
  units_sold: units,
  revenue: units * 100,
  ...extra,
});

const rowsOf = (box: string) =>
  within(screen.getByRole("article", { name: box }))
    .queryAllByRole("listitem")
    .map((li) => Array.from(li.children, (c) => c.textContent).join(" | "));

async function showMenu(answer: Record<string, unknown>) {
  const cloud = installPanelCloud({ "menu-performance": { body: answer } });
  const view = renderInProviders(<MenuPerformanceDashboard {...DAY} />);
  await screen.findByRole("heading", { name: "Menu Performance" });
  return { cloud, view };
}

describe("MenuPerformanceDashboard", () => {
  it("shows N/A alone without a most profitable item", async () => {
    await showMenu({ total_menu_items: 12 });
    const best = screen.getByRole("article", { name: "Most Profitable Item" });
    expect(best.querySelector(".dashboard-card__value")).toHaveTextContent("N/A");
    expect(best.querySelector(".dashboard-card__subtitle")).toBeNull();
    const total = screen.getByRole("article", { name: "Total Items" });
    expect(within(total).getByText("12")).toBeInTheDocument();
  });

  it("shows the most profitable item's revenue in rupees without decimals", async () => {
    await showMenu({ most_profitable_item: item(1, "Biryani", 3, { revenue: 123456.7 }) });
    const best = screen.getByRole("article", { name: "Most Profitable Item" });
    expect(within(best).getByText("Biryani")).toBeInTheDocument();
    expect(within(best).getByText("₹1,23,457")).toBeInTheDocument();
  });

  it("ranks three sold items both ways and shows daily rates with two decimals", async () => {
    await showMenu({
      top_items_by_revenue: [item(1, "Dosa", 5), item(2, "Idli", 9), item(3, "Vada", 2)],
      fast_moving_items: [item(1, "Dosa", 5, { avg_daily_units: 1.5 }), item(3, "Vada", 2)],
    });
    expect(rowsOf("Top Selling Items")).toEqual([
      "1 | Idli | 9 units",
      "2 | Dosa | 5 units",
      "3 | Vada | 2 units",
    ]);
    expect(rowsOf("Lowest Selling Items")).toEqual([
      "1 | Vada | 2 units",
      "2 | Dosa | 5 units",
      "3 | Idli | 9 units",
    ]);
    expect(rowsOf("Fast Moving Items")).toEqual(["1 | Dosa | 1.50 daily", "2 | Vada | daily"]);
    expect(rowsOf("Slow Moving Items")).toEqual([]);
  });

  it("draws one bar per entry in each chart", async () => {
    await showMenu({ top_items_by_revenue: [item(1, "Dosa", 5), item(2, "Idli", 9)] });
    const bars = (title: string) =>
      screen.getByRole("article", { name: title }).querySelectorAll(".recharts-bar-rectangle");
    await waitFor(() => expect(bars("Top 5 Items by Revenue")).toHaveLength(2));
    expect(bars("Items by Units Sold")).toHaveLength(2);
  });

  it("moves along a list's rows with Down and Up and stops at its ends", async () => {
    await showMenu({ top_items_by_revenue: [item(1, "Dosa", 5), item(2, "Idli", 9)] });
    const [first, second] = within(
      screen.getByRole("article", { name: "Top Selling Items" }),
    ).getAllByRole("listitem");
    first.focus();
    expect(fireEvent.keyDown(first, { key: "ArrowUp" })).toBe(true);
    fireEvent.keyDown(first, { key: "ArrowDown" });
    expect(document.activeElement).toBe(second);
    expect(fireEvent.keyDown(second, { key: "ArrowDown" })).toBe(true);
    expect(document.activeElement).toBe(second);
  });

  it("shows only its error box after a failure", async () => {
    installPanelCloud({ "menu-performance": { status: 500, body: { message: "Boom" } } });
    renderInProviders(<MenuPerformanceDashboard {...DAY} />);
    expect(screen.getByText("Loading menu performance data...")).toBeInTheDocument();
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Error loading menu performance data: Failed to fetch menu performance data: Boom",
    );
  });
});

const stock = (id: number, pct?: number) => ({
  inventory_item_id: id,
  item_name: `Item ${id}`,
  quantity: 1,
  low_stock_threshold: 1,
  ...(pct === undefined ? {} : { availability_pct: pct }),
});

describe("InventoryDashboard", () => {
  it("keeps the ten best-stocked items, a missing percentage as 0, ties in order", () => {
    const twelve = [
      stock(1, 10),
      stock(2),
      stock(3, 90),
      stock(4, 50),
      stock(5, 50),
      stock(6, 70),
      stock(7, 20),
      stock(8, 30),
      stock(9, 40),
      stock(10, 60),
      stock(11, 5),
      stock(12, 80),
    ];
    expect(stockChartRows(twelve).map((r) => `${r.name}:${r.availability}`)).toEqual([
      "Item 3:90",
      "Item 12:80",
      "Item 6:70",
      "Item 10:60",
      "Item 4:50",
      "Item 5:50",
      "Item 9:40",
      "Item 8:30",
      "Item 7:20",
      "Item 1:10",
    ]);
    expect(stockChartRows([stock(1), stock(2, 0)])).toEqual([
      { name: "Item 1", availability: 0 },
      { name: "Item 2", availability: 0 },
    ]);
  });

  it("shows the counts as received and draws ten bars of twelve items", async () => {
    installPanelCloud({
      inventory: {
        body: {
          stock_turnover: 12,
          low_stock_count: 0,
          low_stock_items: [{}, {}],
          stock_availability: Array.from({ length: 12 }, (_, i) => stock(i + 1, i * 5)),
        },
      },
    });
    const view = renderInProviders(<InventoryDashboard {...DAY} />);
    await screen.findByRole("heading", { name: "Inventory Stock Analysis" });
    const turnover = screen.getByRole("article", { name: "Inventory Turnover" });
    expect(within(turnover).getByText("12")).toBeInTheDocument();
    const low = screen.getByRole("article", { name: "Low Stock Alert" });
    expect(within(low).getByText("0")).toBeInTheDocument();
    await waitFor(() =>
      expect(view.container.querySelectorAll(".recharts-bar-rectangle")).toHaveLength(10),
    );
  });

  it("moves between its cards with Down and Up only", async () => {
    installPanelCloud({});
    renderInProviders(<InventoryDashboard {...DAY} />);
    await screen.findByRole("heading", { name: "Inventory Stock Analysis" });
    const first = screen.getByRole("article", { name: "Inventory Turnover" });
    const second = screen.getByRole("article", { name: "Low Stock Alert" });
    first.focus();
    expect(fireEvent.keyDown(first, { key: "ArrowRight" })).toBe(true);
    expect(document.activeElement).toBe(first);
    fireEvent.keyDown(first, { key: "ArrowDown" });
    expect(document.activeElement).toBe(second);
    expect(fireEvent.keyDown(second, { key: "ArrowDown" })).toBe(true);
    fireEvent.keyDown(second, { key: "ArrowUp" });
    expect(document.activeElement).toBe(first);
  });
});

it("reloads both on a period change and only the stock on a language change", async () => {
  const cloud = installPanelCloud({});
  const panels = (period: "daily" | "monthly") => (
    <>
      <MenuPerformanceDashboard period={period} selectedDate="2026-12-16" />
      <InventoryDashboard period={period} selectedDate="2026-12-16" />
    </>
  );
  const view = renderInProviders(panels("daily"));
  await screen.findByRole("heading", { name: "Inventory Stock Analysis" });
  view.rerender(panels("monthly"));
  await waitFor(() => expect(cloud.to("inventory")).toHaveLength(2));
  expect(cloud.to("menu-performance")).toHaveLength(2);
  fireEvent.click(screen.getByRole("button", { name: "Language hi" }));
  await waitFor(() => expect(cloud.to("inventory")).toHaveLength(3));
  await screen.findByRole("heading", { name: "मेनू प्रदर्शन" });
  expect(cloud.to("menu-performance")).toHaveLength(2);
});
