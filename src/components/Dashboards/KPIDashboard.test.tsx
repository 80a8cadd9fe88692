import { act, fireEvent, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  installPanelCloud,
  kpiRecord,
  renderInProviders,
  setUpPanelTests,
} from "../../testing/dashboardPanels";
import { DashboardInfoButton } from "./DashboardInfoButton";
import { KPIDashboard } from "./KPIDashboard";

setUpPanelTests();

const DAY = { period: "daily", selectedDate: "2026-12-16" } as const;

async function showKpis(record: unknown) {
  installPanelCloud({ kpis: { body: record } });
  renderInProviders(<KPIDashboard {...DAY} />);
  await screen.findByRole("heading", { name: "Key Performance Indicators" });
}

const card = (title: string) => screen.getByRole("article", { name: title });

describe("KPIDashboard figures", () => {
  it.each<[string, Record<string, unknown>, string, string, string | null]>([
    [
      "a seven-digit count in Indian grouping",
      { revenue: { ...(kpiRecord().revenue as object), order_count: 1234567 } },
      "Total Orders",
      "12,34,567",
      "orders",
    ],
    ["zero revenue", {}, "Total Revenue", "₹0.00", null],
    [
      "money with two decimals",
      { revenue: { ...(kpiRecord().revenue as object), net_revenue: 123456.5 } },
      "Total Revenue",
      "₹1,23,456.50",
      null,
    ],
    [
      "hours rounded",
      { operating_hours: { shift_based_hours: 7.5, order_based_hours: 0, days_covered: 1 } },
      "Operating Hours",
      "8",
      "hours",
    ],
    [
      "the most sold item with its units",
      { most_sold_item: { menu_item_id: 1, name: "Paneer Tikka", units_sold: 1200, revenue: 1 } },
      "Most Sold Item",
      "Paneer Tikka",
      "1,200 units",
    ],
    ["no most sold item", { most_sold_item: null }, "Most Sold Item", "N/A", null],
  ])("%s", async (_, overrides, title, value, unit) => {
    await showKpis(kpiRecord(overrides));
    const shown = card(title);
    expect(within(shown).getByText(value)).toBeInTheDocument();
    const unitText = shown.querySelector(".dashboard-card__unit")?.textContent?.trim() ?? null;
    expect(unitText).toBe(unit);
  });

  it("shows ₹0.00 on the three payment cards without a breakdown", async () => {
    await showKpis(kpiRecord({ payment_mode_breakdown: undefined }));
    for (const title of ["Cash Payments", "Card Payments", "UPI Payments"]) {
      expect(within(card(title)).getByText("₹0.00")).toBeInTheDocument();
    }
  });

  it("reads missing groups as zeros instead of failing", async () => {
    await showKpis(kpiRecord({ revenue: undefined, operating_hours: undefined }));
    expect(screen.getAllByRole("article")).toHaveLength(11);
    expect(within(card("Total Revenue")).getByText("₹0.00")).toBeInTheDocument();
    expect(within(card("Total Orders")).getByText("0")).toBeInTheDocument();
    expect(within(card("Operating Hours")).getByText("0")).toBeInTheDocument();
  });

  it("uses the Hindi Indian locale after a language switch", async () => {
    await showKpis(kpiRecord({ revenue: { ...(kpiRecord().revenue as object), net_revenue: 5 } }));
    fireEvent.click(screen.getByRole("button", { name: "Language hi" }));
    await screen.findByRole("heading", { name: "मुख्य प्रदर्शन संकेतक" });
    expect(
      screen.getAllByText(
        new Intl.NumberFormat("hi-IN", { style: "currency", currency: "INR" }).format(5),
      ),
    ).not.toHaveLength(0);
  });

  it("shows an empty answer as no data", async () => {
    installPanelCloud({ kpis: { body: null } });
    renderInProviders(<KPIDashboard {...DAY} />);
    expect(await screen.findByText("No KPI data available")).toBeInTheDocument();
  });

  it("shows the loading text, then the failure", async () => {
    installPanelCloud({ kpis: { status: 500, body: { detail: "Database down" } } });
    renderInProviders(<KPIDashboard {...DAY} />);
    expect(screen.getByText("Loading KPI data...")).toBeInTheDocument();
    expect(await screen.findByRole("alert")).toHaveTextContent("Error: Database down");
  });
});

describe("KPIDashboard card keys", () => {
  const cards = () => screen.getAllByRole("article");

  it.each<[string, number, string, number]>([
    ["Down from the eighth card stays", 7, "ArrowDown", 7],
    ["Down from the seventh goes to the eleventh", 6, "ArrowDown", 10],
    ["Up from the fifth goes to the first", 4, "ArrowUp", 0],
    ["Right from the last stays", 10, "ArrowRight", 10],
    ["Left from the first stays", 0, "ArrowLeft", 0],
    ["Right steps one card", 2, "ArrowRight", 3],
  ])("%s", async (_, from, key, to) => {
    await showKpis(kpiRecord());
    cards()[from].focus();
    const passed = fireEvent.keyDown(cards()[from], { key });
    expect(document.activeElement).toBe(cards()[to]);
    expect(passed).toBe(false); // the page never scrolls
  });
});

describe("DashboardInfoButton", () => {
  function placeButton(button: HTMLElement, right: number, bottom: number) {
    vi.spyOn(button, "getBoundingClientRect").mockReturnValue({
      right,
      bottom,
      left: right - 20,
      top: bottom - 20,
      width: 20,
      height: 20,
      x: right - 20,
      y: bottom - 20,
      toJSON: () => ({}),
    });
  }

  function twoButtons() {
    renderInProviders(
      <div onClick={() => outerClicks.push("card")}>
        <div data-testid="scroller" />
        <DashboardInfoButton description="First note" />
        <DashboardInfoButton description="Second note" />
      </div>,
    );
    const [first, second] = screen.getAllByRole("button", { name: "Show Information" });
    placeButton(first, 50, 100);
    placeButton(second, 600, 200);
    return { first, second };
  }
  let outerClicks: string[] = [];
  beforeEach(() => {
    outerClicks = [];
  });

  it("opens a 240 px note 8 px below, right-aligned, never nearer than 10 px to the left edge", () => {
    const { first, second } = twoButtons();
    fireEvent.click(first);
    const note = screen.getByRole("note");
    expect(note).toHaveTextContent("INSIGHT");
    expect(note).toHaveTextContent("First note");
    expect(note.style).toMatchObject({ top: "108px", left: "10px", width: "240px" });
    fireEvent.click(first);
    fireEvent.click(second);
    expect(screen.getByRole("note").style.left).toBe("360px");
    expect(outerClicks).toEqual([]); // presses stay with the button
  });

  it.each<[string, (parts: ReturnType<typeof twoButtons>) => void]>([
    ["its close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
    ["a second press", ({ first }) => fireEvent.click(first)],
    ["a press outside", () => fireEvent.mouseDown(document.body)],
    ["an inner element's scroll", () => fireEvent.scroll(screen.getByTestId("scroller"))],
    ["the page's scroll", () => fireEvent.scroll(window)],
  ])("closes on %s", (_, close) => {
    const parts = twoButtons();
    fireEvent.click(parts.first);
    expect(screen.getByRole("note")).toBeInTheDocument();
    act(() => close(parts));
    expect(screen.queryByRole("note")).toBeNull();
  });

  it("stays open on a press inside the note, and a second button's press swaps the notes", () => {
    const { first, second } = twoButtons();
    fireEvent.click(first);
    fireEvent.mouseDown(screen.getByText("First note"));
    expect(screen.getByRole("note")).toHaveTextContent("First note");
    fireEvent.mouseDown(second);
    fireEvent.click(second);
    expect(screen.getAllByRole("note")).toHaveLength(1);
    expect(screen.getByRole("note")).toHaveTextContent("Second note");
  });
});
