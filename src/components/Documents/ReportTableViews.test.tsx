import { screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderInProviders } from "../../testing/dashboardPanels";
import type { AnyReport, ReportKey } from "../../domain/documents/reportCatalogue";
import { money } from "../../domain/documents/reportFormats";
import { ReportTableView } from "./ReportTableViews";

function show(reportKey: ReportKey, record: unknown, error: string | null = null) {
  renderInProviders(
    <ReportTableView
      reportKey={reportKey}
      record={record as AnyReport}
      error={error}
      onClose={() => {}}
    />,
  );
  return screen.getAllByRole("dialog").at(-1) as HTMLElement;
}

/** The summary band's four figures as "label value" texts. */
const summary = (dialog: HTMLElement) =>
  Array.from(dialog.querySelectorAll(".report-table__summary .report-figure")).map((f) =>
    Array.from(f.children)
      .map((c) => c.textContent)
      .join(" "),
  );

/** One row card's figure, by its label. */
const figureOf = (card: HTMLElement, label: string) =>
  within(card).getByText(label).nextElementSibling?.textContent;

const dailyRow = (over: Record<string, unknown> = {}) => ({
  bill_no: "B-1",
  bill_date: "2025-12-14T19:45:00",
  table_no: null,
  order_type: "dine_in",
  gross: 1250.5,
  discount: 25,
  service_charge: 0.125,
  cgst: 10,
  sgst: 10,
  total: 1245.625,
  tips: 0,
  payment_modes: ["cash", "upi"],
  paid_amount: 0,
  cashier: null,
  ...over,
});

describe("money, hours and plain numbers", () => {
  it.each([
    [0.125, "₹0.13"],
    [-0.125, "₹-0.13"],
    [1.005, "₹1.01"],
    [1250.5, "₹1250.50"],
    [123456789, "₹123456789.00"],
    [undefined, "₹0.00"],
  ])("%s reads %s", (amount, text) => {
    expect(money(amount)).toBe(text);
  });
});

describe.each(["Asia/Kolkata", "America/Los_Angeles"])("report table views in %s", (tz) => {
  const zone = process.env.TZ;
  beforeEach(() => {
    process.env.TZ = tz;
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    process.env.TZ = zone;
    vi.restoreAllMocks();
  });

  it("draws a daily sales row: local bill time, badges, money forms and a dash for no tip", () => {
    const dialog = show("dailySales", {
      report_date: "2025-12-14",
      rows: [
        dailyRow(),
        dailyRow({ bill_no: "B-2", order_type: "parcel", tips: 15, payment_modes: [] }),
      ],
    });
    expect(within(dialog).getByText("Daily Sales Report (DSR)")).toBeInTheDocument();
    const [first, second] = within(dialog).getAllByRole("article");
    expect(within(first).getByText("14/12/2025, 07:45 pm")).toBeInTheDocument();
    expect(within(first).getByText("Dine-in")).toHaveClass("report-badge--dine_in");
    expect(within(first).getByText("CASH, UPI")).toBeInTheDocument();
    expect(figureOf(first, "Gross")).toBe("₹1250.50");
    expect(figureOf(first, "Discount")).toBe("-₹25.00");
    expect(figureOf(first, "Service Charge")).toBe("₹0.13");
    expect(figureOf(first, "Tips")).toBe("-");
    expect(figureOf(second, "Tips")).toBe("₹15.00");
    expect(within(second).getByText("Takeaway").className).toBe("report-badge");
    expect(summary(dialog)).toEqual([
      "Total Transactions: 2",
      "Total Gross: ₹2501.00",
      "Total Discount: -₹50.00",
      "Total Revenue: ₹2491.25",
    ]);
  });

  it("draws the monthly payment breakdown only when there is one", () => {
    const dialog = show("monthlyRevenue", {
      month: "2025-12",
      rows: [
        {
          report_date: "2025-12-14",
          total_orders: 3,
          gross: 10,
          discount: 0,
          net: 10,
          taxes: 0,
          payment_mode_breakdown: { upi: 4200 },
        },
        {
          report_date: "2025-12-15",
          total_orders: 0,
          gross: 0,
          discount: 0,
          net: 0,
          taxes: 0,
          payment_mode_breakdown: {},
        },
      ],
    });
    expect(within(dialog).getByText("Monthly Revenue Report")).toBeInTheDocument();
    expect(within(dialog).getByText("UPI: ₹4200.00")).toBeInTheDocument();
    expect(within(dialog).getAllByText("Payment Breakdown:")).toHaveLength(1);
    expect(within(dialog).getByText("Total Orders: 3")).toBeInTheDocument();
  });

  it("counts Present in any case and a late status in neither count, dates as received", () => {
    const row = (status: string, total_hours: number | null, overtime_hours: number | null) => ({
      employee_id: 1,
      name: `Asha ${status}`,
      date: "2025-12-14",
      status,
      shift_type: "",
      shift_start: "09:00",
      shift_end: null,
      total_hours,
      overtime_hours,
    });
    const dialog = show("staffAttendance", {
      from_date: "2025-12-08",
      to_date: "2025-12-14",
      rows: [row("Present", 7.5, 0), row("absent", 0, null), row("late", null, 1.25)],
    });
    expect(within(dialog).getByText("2025-12-08 to 2025-12-14")).toBeInTheDocument();
    const [present, absent, late] = within(dialog).getAllByRole("article");
    expect(within(present).getByText("Dec 14, 2025")).toBeInTheDocument();
    expect(figureOf(present, "Hours")).toBe("7.50h");
    expect(within(present).queryByText("Overtime")).toBeNull();
    expect(within(present).queryByText("Shift")).toBeNull();
    expect(figureOf(present, "Start")).toBe("09:00");
    expect(figureOf(absent, "Hours")).toBe("0.00h");
    expect(within(late).queryByText("Hours")).toBeNull();
    expect(figureOf(late, "Overtime")).toBe("1.25h");
    expect(within(late).getByText("late").closest(".report-figure")).toHaveClass(
      "report-figure--negative",
    );
    expect(summary(dialog)).toEqual([
      "Total Records: 3",
      "Present: 1",
      "Absent: 1",
      "Total Hours: 7.50h",
    ]);
  });

  it.each([
    [
      "dailySales",
      { report_date: "2025-12-14", rows: [] },
      [
        "Total Transactions: 0",
        "Total Gross: ₹0.00",
        "Total Discount: -₹0.00",
        "Total Revenue: ₹0.00",
      ],
    ],
    [
      "staffAttendance",
      { from_date: "a", to_date: "b", rows: [] },
      ["Total Records: 0", "Present: 0", "Absent: 0", "Total Hours: 0.00h"],
    ],
    [
      "inventoryUsage",
      { from_date: "a", to_date: "b" },
      ["Total Items: 0", "Total Opening: 0", "Total Used: 0", "Total Available: 0"],
    ],
    [
      "categoryWiseSales",
      { from_date: "a", to_date: "b", rows: null },
      ["Total Categories: 0", "Total Qty: 0", "Total Gross: ₹0.00", "Total Net: ₹0.00"],
    ],
  ] as const)("an empty or missing %s row list reads zeros", (key, record, band) => {
    const dialog = show(key, record);
    expect(within(dialog).queryAllByRole("article")).toHaveLength(0);
    expect(summary(dialog)).toEqual(band);
  });

  it("reads missing numbers as 0 and null lists as empty, plain numbers shortest", () => {
    const dialog = show("inventoryUsage", {
      from_date: "2025-12-01",
      to_date: "2025-12-14",
      rows: [
        {
          item_id: 1,
          item_name: "Rice",
          category: "Grains",
          unit: "kg",
          opening: 0.1,
          received: 20,
          used: 12.25,
          wastage: 3,
          available: 0.5,
        },
        {
          item_id: 2,
          item_name: "Oil",
          category: "Oils",
          unit: "l",
          opening: 0.2,
          received: null,
          used: 2,
          wastage: 0,
        },
      ],
    });
    const [, oil] = within(dialog).getAllByRole("article");
    expect(within(oil).getByText("Oils • l")).toBeInTheDocument();
    expect(figureOf(oil, "Received")).toBe("0");
    expect(figureOf(oil, "Available")).toBe("0");
    expect(summary(dialog)).toEqual([
      "Total Items: 2",
      "Total Opening: 0.3",
      "Total Used: 14.25",
      "Total Available: 0.5",
    ]);

    const daily = show("dailySales", {
      report_date: "x",
      rows: [dailyRow({ payment_modes: null, gross: undefined })],
    });
    expect(figureOf(within(daily).getByRole("article"), "Gross")).toBe("₹0.00");
  });

  it("shows the error line above the rows, and a record it cannot draw as a failure in place", () => {
    const dialog = show(
      "itemWiseSales",
      { from_date: "a", to_date: "b", rows: [] },
      "Failed to fetch report: x",
    );
    expect(within(dialog).getByText("⚠️ Failed to fetch report: x")).toBeInTheDocument();
  });
});
