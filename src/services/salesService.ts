// The sales panel's figures for a period: net sales, the average order value
// and the trend of net sales over the period's buckets. A 401 answer is an
// ordinary failure here; the session stays.
import { createLogger } from "../utils/logger";
import { calculateDateRange, rangeQuery, type Period } from "../utils/periodRange";
import { errorText } from "../utils/errorText";
import { apiV1Client, prefixedHttpFailure, type AnswerText } from "./cloudApiV1";

const log = createLogger("SalesService");

export interface SalesTrendPoint {
  /** The bucket's start as a short US-English day ("Dec 14"), local time. */
  date: string;
  sales: number;
}

export interface SalesData {
  totalSales: number;
  avgOrderValue: number;
  salesTrend: SalesTrendPoint[];
}

const salesAPI = apiV1Client((error) => error, { timeout: 15_000 });

type Fields = Record<string, unknown>;

const fields = (value: unknown): Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Fields) : {};

const numberOr = (value: unknown, fallback: number): number =>
  typeof value === "number" ? value : fallback;

/**
 * "Dec 14" for an instant, in the machine's zone at the time of the call and
 * in US English whatever the user's language; a bucket without a readable
 * time gets no label.
 */
function trendDay(instant: unknown): string {
  const time = new Date(String(instant));
  if (Number.isNaN(time.getTime())) return "";
  return time.toLocaleDateString("en-US", { month: "short", day: "numeric" });
}

/** The panel's record from the answer of /dashboard/sales. */
function toSalesData(answer: unknown): SalesData {
  const totals = fields(fields(answer).revenue_totals);
  const totalSales = numberOr(totals.net_revenue, 0);
  // No orders, or no count: the total itself is the average.
  const orderCount = numberOr(totals.order_count, 0) || 1;
  const points = fields(fields(answer).sales_trend).points;
  return {
    totalSales,
    avgOrderValue: totalSales / orderCount,
    salesTrend: (Array.isArray(points) ? points : []).map((point) => {
      const p = fields(point);
      return {
        date: trendDay(p.bucket_start),
        sales: numberOr(p.net_revenue, 0),
      };
    }),
  };
}

/** The answer's `message`, else the answer when it is a text, else the transport's text. */
const salesFailureText: AnswerText = (error, transportText) => {
  const data = error.response?.data;
  return (
    errorText(error, "", { answer: ["message"], own: false }) ||
    (typeof data === "string" ? data : transportText)
  );
};

export const salesService = {
  async getSalesData(
    period: Period,
    selectedDay: string,
    customStart?: string,
    customEnd?: string,
  ): Promise<SalesData> {
    return prefixedHttpFailure(
      log,
      "Failed to fetch sales data: ",
      async () => {
        const query = rangeQuery(calculateDateRange(period, selectedDay, customStart, customEnd));
        return toSalesData(await salesAPI.send("GET", `/dashboard/sales?${query}`));
      },
      salesFailureText,
    );
  },
};
