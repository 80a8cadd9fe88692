// The menu-performance panel's figures for a period: the items by revenue,
// by units sold (most and fewest) and by how fast they move. A 401 answer is
// an ordinary failure here; the session stays.
import { createLogger } from "../utils/logger";
import { calculateDateRange, rangeQuery, type Period } from "../utils/periodRange";
import { apiV1Client, prefixedHttpFailure } from "./cloudApiV1";

const log = createLogger("MenuPerformanceService");

/** One menu item of the answer, passed on unchanged. */
export interface MenuPerformanceItem {
  menu_item_id: number;
  name: string;
  units_sold: number;
  revenue: number;
  /** Average units sold a day; given for the fast and slow moving lists. */
  avg_daily_units?: number;
}

export interface MenuPerformanceData {
  totalItems: number;
  mostProfitableItem: MenuPerformanceItem | null;
  topItemsByRevenue: MenuPerformanceItem[];
  topSellingItems: MenuPerformanceItem[];
  /** Fewest units first. */
  lowestSellingItems: MenuPerformanceItem[];
  fastMovingItems: MenuPerformanceItem[];
  slowMovingItems: MenuPerformanceItem[];
}

const menuPerformanceAPI = apiV1Client((error) => error, { timeout: 15_000 });

const SHOWN = 5;

type Fields = Record<string, unknown>;

const list = (value: unknown): MenuPerformanceItem[] =>
  Array.isArray(value) ? (value as MenuPerformanceItem[]) : [];

/** The panel's record from the answer of /dashboard/menu-performance. */
function toMenuPerformanceData(answer: unknown): MenuPerformanceData {
  const a: Fields = typeof answer === "object" && answer !== null ? (answer as Fields) : {};
  const byRevenue = list(a.top_items_by_revenue);
  // A stable sort: items with equal units keep the answer's order.
  const byUnits = [...byRevenue].sort((x, y) => y.units_sold - x.units_sold);
  return {
    totalItems: typeof a.total_menu_items === "number" ? a.total_menu_items : 0,
    mostProfitableItem: (a.most_profitable_item as MenuPerformanceItem | undefined) ?? null,
    topItemsByRevenue: byRevenue.slice(0, SHOWN),
    topSellingItems: byUnits.slice(0, SHOWN),
    lowestSellingItems: byUnits.slice(-SHOWN).reverse(),
    fastMovingItems: list(a.fast_moving_items).slice(0, SHOWN),
    slowMovingItems: list(a.slow_moving_items).slice(0, SHOWN),
  };
}

export const menuPerformanceService = {
  async getMenuPerformanceData(
    period: Period,
    selectedDay: string,
    customStart?: string,
    customEnd?: string,
  ): Promise<MenuPerformanceData> {
    return prefixedHttpFailure(log, "Failed to fetch menu performance data: ", async () => {
      const query = rangeQuery(calculateDateRange(period, selectedDay, customStart, customEnd));
      return toMenuPerformanceData(
        await menuPerformanceAPI.send("GET", `/dashboard/menu-performance?${query}`),
      );
    });
  },
};
