import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation } from "../testing/fixtureHost";
import { DashboardService } from "./dashboardService";
import { inventoryService, normalizeApiRoot } from "./stockAnalyticsService";
import { menuPerformanceService, type MenuPerformanceItem } from "./menuPerformanceService";
import { salesService } from "./salesService";

const zone = process.env.TZ;
beforeEach(() => {
  process.env.TZ = "Asia/Kolkata";
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  process.env.TZ = zone;
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const DAY_14 = "start=2026-12-13T18%3A30%3A00.000Z&end=2026-12-14T18%3A29%3A59.999Z";

describe("normalizeApiRoot", () => {
  it.each([
    ["http://127.0.0.1:8000", "http://127.0.0.1:8000/api"],
    ["http://127.0.0.1:8000///", "http://127.0.0.1:8000/api"],
    ["https://cloud.test/api", "https://cloud.test/api"],
    ["https://cloud.test/api/", "https://cloud.test/api"],
    ["https://cloud.test/api/v2", "https://cloud.test/api"],
    ["https://cloud.test/api/v1//", "https://cloud.test/api"],
  ])("%s → %s", (base, root) => {
    expect(normalizeApiRoot(base)).toBe(root);
  });
});

describe("the panel services' requests", () => {
  it.each<[string, () => Promise<unknown>, string]>([
    [
      "sales",
      () => salesService.getSalesData("daily", "2026-12-14"),
      `/api/v1/dashboard/sales?${DAY_14}`,
    ],
    [
      "menu performance",
      () => menuPerformanceService.getMenuPerformanceData("custom", "2026-12-14", "2026-12-20"),
      `/api/v1/dashboard/menu-performance?${DAY_14}`,
    ],
    [
      "stock",
      () => inventoryService.getInventoryData("daily", "2026-12-14"),
      `/api/v1/dashboard/inventory?${DAY_14}`,
    ],
    [
      "KPI",
      () => DashboardService.getKPIData("2026-12-13T18:30:00.000Z", "2026-12-14T18:29:59.999Z"),
      `/api/v1/dashboard/kpis?${DAY_14}`,
    ],
  ])(
    "%s: one GET with the range form-encoded and the token read per request",
    async (_, call, path) => {
      const cloud = installFakeCloud(() => ({ body: {} }));
      await call();
      localStorage.setItem("authToken", "fresh");
      await call();
      const [first, second] = cloud.requests();
      expect(first).toMatchObject({ method: "GET", url: `${CLOUD_BASE_URL}${path}` });
      expect(first.headers).not.toHaveProperty("Authorization");
      expect(second.headers).toMatchObject({
        Authorization: "Bearer fresh",
        "Content-Type": "application/json",
      });
    },
  );
});

describe("salesService.getSalesData", () => {
  it.each([
    ["no orders", { net_revenue: 0, order_count: 0 }, 0, 0],
    ["no count", { net_revenue: 500 }, 500, 500],
    ["three orders", { net_revenue: 900, order_count: 3 }, 900, 300],
    ["no totals", undefined, 0, 0],
  ])("%s", async (_, totals, totalSales, avgOrderValue) => {
    installFakeCloud(() => ({ body: { revenue_totals: totals } }));
    await expect(salesService.getSalesData("daily", "2026-12-14")).resolves.toEqual({
      totalSales,
      avgOrderValue,
      salesTrend: [],
    });
  });

  it("labels the trend's buckets by their local day in US English", async () => {
    installFakeCloud(() => ({
      body: {
        sales_trend: {
          points: [
            { bucket_start: "2026-12-13T18:30:00Z", net_revenue: 120.5 },
            { bucket_start: "2026-12-14T18:30:00Z" },
          ],
        },
      },
    }));
    const { salesTrend } = await salesService.getSalesData("weekly", "2026-12-14");
    expect(salesTrend).toEqual([
      { date: "Dec 14", sales: 120.5 },
      { date: "Dec 15", sales: 0 },
    ]);
  });
});

const item = (name: string, units: number, revenue = 0): MenuPerformanceItem => ({
  menu_item_id: name.charCodeAt(0),
  name,
  units_sold: units,
  revenue,
});

describe("menuPerformanceService.getMenuPerformanceData", () => {
  it("ranks three items: top by units, the same three fewest first as lowest", async () => {
    const list = [item("A", 2, 900), item("B", 9, 500), item("C", 2, 100)];
    installFakeCloud(() => ({ body: { total_menu_items: 12, top_items_by_revenue: list } }));
    const data = await menuPerformanceService.getMenuPerformanceData("daily", "2026-12-14");
    expect(data.totalItems).toBe(12);
    expect(data.mostProfitableItem).toBeNull();
    expect(data.topItemsByRevenue.map((i) => i.name)).toEqual(["A", "B", "C"]);
    // Equal units keep the answer's order, reversed among the lowest.
    expect(data.topSellingItems.map((i) => i.name)).toEqual(["B", "A", "C"]);
    expect(data.lowestSellingItems.map((i) => i.name)).toEqual(["C", "A", "B"]);
    expect(data.fastMovingItems).toEqual([]);
  });

  it("keeps five of each list", async () => {
    const list = Array.from({ length: 12 }, (_, n) => item(String.fromCharCode(65 + n), n));
    installFakeCloud(() => ({
      body: {
        top_items_by_revenue: list,
        fast_moving_items: list,
        slow_moving_items: list,
        most_profitable_item: list[3],
      },
    }));
    const data = await menuPerformanceService.getMenuPerformanceData("daily", "2026-12-14");
    expect(data.topItemsByRevenue.map((i) => i.name)).toEqual(["A", "B", "C", "D", "E"]);
    expect(data.topSellingItems.map((i) => i.units_sold)).toEqual([11, 10, 9, 8, 7]);
    expect(data.lowestSellingItems.map((i) => i.units_sold)).toEqual([0, 1, 2, 3, 4]);
    expect(data.slowMovingItems).toHaveLength(5);
    expect(data.mostProfitableItem).toEqual(list[3]);
  });
});

describe("inventoryService.getInventoryData", () => {
  const twoLow = [{ inventory_item_id: 1 }, { inventory_item_id: 2 }];
  const stock = [{ inventory_item_id: 1, item_name: "Rice", quantity: 4, low_stock_threshold: 5 }];
  it.each([
    ["a count of 0", { low_stock_count: 0, low_stock_items: twoLow }, 0, 1],
    ["no count", { low_stock_items: twoLow, stock_turnover: 0 }, 2, 0],
    ["neither figure", {}, 0, 1],
  ])("%s", async (_, body, lowStockCount, stockTurnover) => {
    installFakeCloud(() => ({ body: { ...body, stock_availability: stock } }));
    await expect(inventoryService.getInventoryData("daily", "2026-12-14")).resolves.toEqual({
      lowStockCount,
      stockTurnover,
      stockAvailability: stock,
    });
  });
});

describe("DashboardService.getKPIData failures", () => {
  const range = ["2026-12-13T18:30:00.000Z", "2026-12-14T18:29:59.999Z"] as const;

  it.each<[string, CloudReply, string]>([
    [
      "a validation list",
      { status: 422, body: { detail: [{ loc: ["query", "start"], msg: "field required" }] } },
      "Validation error: start: field required",
    ],
    [
      "a mixed list",
      { status: 422, body: { detail: ["bad range", { msg: "too long" }, { code: 7 }] } },
      'Validation error: bad range; too long; {"code":7}',
    ],
    [
      "a message before a detail",
      { status: 500, body: { message: "db down", detail: "x" } },
      "db down",
    ],
    ["a detail text", { status: 503, body: { detail: "maintenance" } }, "maintenance"],
    ["no text", { status: 500, text: "<html>" }, "Request failed with status 500"],
    ["a bridge failure", "no answer", "Failed to invoke proxy_request: connection refused"],
  ])("%s", async (_, reply, text) => {
    installFakeCloud(() => reply);
    await expect(DashboardService.getKPIData(...range)).rejects.toThrow(text);
  });
});

describe("a 401 answer", () => {
  const unauthorized = () => ({ status: 401, body: { detail: "Not authenticated" } });

  it("on the KPI read ends the session, and the read still fails", async () => {
    localStorage.setItem("authToken", "expired");
    localStorage.setItem("userDetails", "{}");
    const assign = stubNavigation();
    installFakeCloud(unauthorized);
    await expect(DashboardService.getKPIData("a", "b")).rejects.toThrow("Not authenticated");
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(localStorage.getItem("userDetails")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });

  it.each<[string, () => Promise<unknown>, string]>([
    [
      "sales",
      () => salesService.getSalesData("daily", "2026-12-14"),
      "Failed to fetch sales data: ",
    ],
    [
      "menu performance",
      () => menuPerformanceService.getMenuPerformanceData("daily", "2026-12-14"),
      "Failed to fetch menu performance data: ",
    ],
    [
      "stock",
      () => inventoryService.getInventoryData("daily", "2026-12-14"),
      "Failed to fetch inventory data: ",
    ],
  ])("on the %s read only fails it", async (_, call, prefix) => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    installFakeCloud(unauthorized);
    await expect(call()).rejects.toThrow(`${prefix}Request failed with status 401`);
    expect(localStorage.getItem("authToken")).toBe("expired");
    expect(assign).not.toHaveBeenCalled();
  });
});

describe("the panel services' failure texts", () => {
  it.each<[string, CloudReply, string]>([
    ["the answer's message", { status: 500, body: { message: "db down" } }, "db down"],
    ["an answer that is a text", { status: 502, text: "Bad gateway" }, "Bad gateway"],
    ["neither", { status: 500, body: { detail: "x" } }, "Request failed with status 500"],
  ])("sales: %s", async (_, reply, detail) => {
    installFakeCloud(() => reply);
    await expect(salesService.getSalesData("daily", "2026-12-14")).rejects.toThrow(
      `Failed to fetch sales data: ${detail}`,
    );
  });

  it.each<[string, () => Promise<unknown>]>([
    ["sales", () => salesService.getSalesData("daily", "2026-12-14")],
    [
      "menu performance",
      () => menuPerformanceService.getMenuPerformanceData("daily", "2026-12-14"),
    ],
    ["stock", () => inventoryService.getInventoryData("daily", "2026-12-14")],
  ])("%s: a bridge failure keeps its own text", async (_, call) => {
    installFakeCloud(() => "no answer");
    const failure = await call().catch((e: unknown) => e);
    expect((failure as Error).message).toBe("Failed to invoke proxy_request: connection refused");
  });

  it("stock does not show an answer that is a text", async () => {
    installFakeCloud(() => ({ status: 502, text: "Bad gateway" }));
    await expect(inventoryService.getInventoryData("daily", "2026-12-14")).rejects.toThrow(
      /^Failed to fetch inventory data: Request failed with status 502$/,
    );
  });
});
