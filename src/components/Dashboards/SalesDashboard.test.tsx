import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import {
  installPanelCloud,
  renderInProviders,
  setUpPanelTests,
} from "../../testing/dashboardPanels";
import { SalesDashboard } from "./SalesDashboard";

setUpPanelTests();

const DAY = { period: "daily", selectedDate: "2026-12-16" } as const;

const salesAnswer = (
  net: number,
  count: number,
  points: { bucket_start: string; net_revenue: number }[] = [],
) => ({
  revenue_totals: { net_revenue: net, order_count: count },
  sales_trend: { points },
});

const customer = (id: number, name: string, phone: string, points: number) => ({
  customer_id: id,
  name,
  phone,
  points_balance: points,
});

async function showSales(answers: Parameters<typeof installPanelCloud>[0]) {
  const cloud = installPanelCloud(answers);
  const view = renderInProviders(<SalesDashboard {...DAY} />);
  await screen.findByRole("heading", { name: "Sales and Revenue" });
  return { cloud, view };
}

describe("SalesDashboard figures", () => {
  it("shows rupees with Indian grouping and two decimals", async () => {
    await showSales({ sales: { body: salesAnswer(123456.5, 0) } });
    const total = screen.getByRole("article", { name: "Total Sales" });
    expect(within(total).getByText("₹1,23,456.50")).toBeInTheDocument();
    expect(within(total).getByText("Total revenue generated")).toBeInTheDocument();
    const average = screen.getByRole("article", { name: "Avg Order Value" });
    expect(within(average).getByText("₹1,23,456.50")).toBeInTheDocument();
  });

  it.each([
    ["no points draw no line", [], 0],
    [
      "two points draw one line",
      [
        { bucket_start: "2026-12-15T18:30:00.000Z", net_revenue: 100 },
        { bucket_start: "2026-12-16T18:30:00.000Z", net_revenue: 250 },
      ],
      1,
    ],
  ])("%s", async (_, points, lines) => {
    const { view } = await showSales({ sales: { body: salesAnswer(350, 2, points) } });
    await waitFor(() => expect(view.container.querySelector(".recharts-surface")).not.toBeNull());
    expect(view.container.querySelectorAll("path.recharts-line-curve")).toHaveLength(lines);
  });

  it("shows only the loading text, then only the error box", async () => {
    installPanelCloud({ sales: { status: 500, body: { message: "Server down" } } });
    renderInProviders(<SalesDashboard {...DAY} />);
    expect(screen.getByText("Loading sales data...")).toBeInTheDocument();
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Error loading sales data: Failed to fetch sales data: Server down",
    );
    expect(screen.queryByRole("heading", { name: "Sales and Revenue" })).toBeNull();
  });

  it("leaves Right on the second card and Left on the first to the page", async () => {
    await showSales({});
    const [first, second] = screen.getAllByRole("article").slice(0, 2);
    first.focus();
    expect(fireEvent.keyDown(first, { key: "ArrowLeft" })).toBe(true);
    expect(fireEvent.keyDown(first, { key: "ArrowDown" })).toBe(false);
    expect(document.activeElement).toBe(second);
    expect(fireEvent.keyDown(second, { key: "ArrowRight" })).toBe(true);
    expect(document.activeElement).toBe(second);
    fireEvent.keyDown(second, { key: "ArrowUp" });
    expect(document.activeElement).toBe(first);
  });
});

describe("SalesDashboard customers", () => {
  it("lists a blank name under its phone and points with up to three decimals", async () => {
    await showSales({
      customers: {
        body: [
          customer(1, "  Meera ", "9000000001", 1234.5678),
          customer(2, "   ", "9000000002", 120),
        ],
      },
    });
    const rows = await screen.findAllByRole("row");
    expect(rows.map((r) => Array.from(r.children, (c) => c.textContent))).toEqual([
      ["Name", "Phone", "Points"],
      ["Meera", "9000000001", "1,234.568"],
      ["9000000002", "9000000002", "120"],
    ]);
  });

  it.each<[string | null, string]>([
    [null, "/loyalty/admin/customers"],
    ["abc", "/loyalty/admin/customers"],
    ["12", "/loyalty/admin/customers?restaurant_id=12"],
  ])("with restaurant_id %j asks %s", async (stored, path) => {
    if (stored !== null) localStorage.setItem("restaurant_id", stored);
    const { cloud } = await showSales({});
    await screen.findByText("No customers found.");
    expect(
      cloud.to("customers").map((r) => new URL(r.url).pathname + new URL(r.url).search),
    ).toEqual([`/api/v1${path}`]);
  });

  it("shows the 403 text in place of the list and keeps the figures", async () => {
    await showSales({
      sales: { body: salesAnswer(500, 1) },
      customers: { status: 403, body: { detail: "Not an admin" } },
    });
    expect(
      await screen.findByText("Failed to get customers: Forbidden - caller is not an admin"),
    ).toBeInTheDocument();
    expect(screen.getAllByText("₹500.00")).toHaveLength(2);
  });
});

describe("SalesDashboard reloads", () => {
  it("reloads the figures on a period change and both parts on a language change", async () => {
    const { cloud, view } = await showSales({});
    await screen.findByText("No customers found.");
    view.rerender(<SalesDashboard period="weekly" selectedDate="2026-12-16" />);
    await screen.findByRole("heading", { name: "Sales and Revenue" });
    await waitFor(() => expect(cloud.to("sales")).toHaveLength(2));
    expect(cloud.to("customers")).toHaveLength(1);

    fireEvent.click(screen.getByRole("button", { name: "Language hi" }));
    await waitFor(() => expect(cloud.to("customers")).toHaveLength(2));
    expect(cloud.to("sales")).toHaveLength(3);
  });
});
