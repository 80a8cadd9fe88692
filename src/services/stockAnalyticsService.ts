// The stock panel's figures for a period: how many items run low, the stock
// turnover and each item's availability. Not the inventory screen's
// `InventoryService`: this one only reads the dashboard's figures. A 401
// answer is an ordinary failure here; the session stays.
import { getApiBaseUrl } from "../config/apiConfig";
import { createLogger } from "../utils/logger";
import { calculateDateRange, rangeQuery, type Period } from "../utils/periodRange";
import { apiV1Client, prefixedHttpFailure } from "./cloudApiV1";

const log = createLogger("StockAnalyticsService");

/** One stock item of the answer, passed on unchanged. */
export interface StockAvailabilityItem {
  inventory_item_id: number;
  item_name: string;
  quantity: number;
  low_stock_threshold: number;
  /** The stock level in per cent. */
  availability_pct?: number;
}

export interface InventoryData {
  lowStockCount: number;
  stockTurnover: number;
  stockAvailability: StockAvailabilityItem[];
}

/**
 * The API root under a base URL: trailing slashes go; a versioned ending
 * ("/api/v2") becomes "/api"; "/api" stays; anything else gets "/api".
 */
export function normalizeApiRoot(baseUrl: string): string {
  const base = baseUrl.replace(/\/+$/, "");
  if (/\/api\/v\d+$/.test(base)) return base.replace(/\/v\d+$/, "");
  if (base.endsWith("/api")) return base;
  return `${base}/api`;
}

const inventoryAPI = apiV1Client((error) => error, {
  timeout: 15_000,
  root: () => normalizeApiRoot(getApiBaseUrl()),
});

type Fields = Record<string, unknown>;

const countOr = (value: unknown, entries: unknown): number =>
  typeof value === "number" ? value : Array.isArray(entries) ? entries.length : 0;

/** The panel's record from the answer of /dashboard/inventory. */
function toInventoryData(answer: unknown): InventoryData {
  const a: Fields = typeof answer === "object" && answer !== null ? (answer as Fields) : {};
  return {
    lowStockCount: countOr(a.low_stock_count, a.low_stock_items),
    stockTurnover: countOr(a.stock_turnover, a.stock_availability),
    stockAvailability: Array.isArray(a.stock_availability)
      ? (a.stock_availability as StockAvailabilityItem[])
      : [],
  };
}

export const inventoryService = {
  async getInventoryData(
    period: Period,
    selectedDay: string,
    customStart?: string,
    customEnd?: string,
  ): Promise<InventoryData> {
    return prefixedHttpFailure(log, "Failed to fetch inventory data: ", async () => {
      const query = rangeQuery(calculateDateRange(period, selectedDay, customStart, customEnd));
      return toInventoryData(await inventoryAPI.send("GET", `/v1/dashboard/inventory?${query}`));
    });
  },
};
