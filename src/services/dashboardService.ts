// The KPI figures of the dashboard's KPI panel (and, per branch, of the
// franchise analytics) for a finished range. A 401 answer ends the whole
// log-in and the call still fails; nothing is cached or retried.
import { isAxiosError } from "axios";
import { createLogger } from "../utils/logger";
import { rangeQuery } from "../utils/periodRange";
import { CloudApiError } from "../api-client/cloudError";
import { apiV1Client, logFailure, logOutOnUnauthorized } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

const log = createLogger("DashboardService");

/** The KPI record of one restaurant or branch for a range, as the back end answers it. */
export interface KPIData {
  start: string;
  end: string;
  generated_at: string;
  revenue: {
    gross_revenue: number;
    net_revenue: number;
    total_discount_amount: number;
    total_tax: number;
    total_service_charge: number;
    total_tip: number;
    order_count: number;
  };
  average_order_value: { gross_aov: number; net_aov: number };
  /** The item with the most units sold; null or absent when the range has no orders. */
  most_sold_item?: {
    menu_item_id: number;
    name: string;
    units_sold: number;
    revenue: number;
  } | null;
  operating_hours: {
    shift_based_hours: number;
    order_based_hours: number;
    days_covered: number;
  };
  payment_mode_breakdown?: { cash: number; card: number; upi: number } | null;
}

const dashboardAPI = apiV1Client(logOutOnUnauthorized, { timeout: 10_000 });

const FALLBACK = "Failed to fetch KPI data";

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** One entry of a validation list: "field: message", else its `msg`, else its JSON. */
function validationEntry(entry: unknown): string {
  if (typeof entry === "string") return entry;
  if (isRecord(entry) && Array.isArray(entry.loc) && "msg" in entry) {
    return `${String(entry.loc[entry.loc.length - 1])}: ${String(entry.msg)}`;
  }
  if (isRecord(entry) && entry.msg !== undefined) return String(entry.msg);
  return JSON.stringify(entry);
}

/** The text a failed KPI read fails with. */
function kpiErrorText(error: unknown): string {
  const body: unknown = isAxiosError(error) ? error.response?.data : undefined;
  const answer = isRecord(body) ? body : {};
  if (Array.isArray(answer.detail)) {
    return `Validation error: ${answer.detail.map(validationEntry).join("; ")}`;
  }
  return errorText(error, FALLBACK, { answer: ["message", "detail"], nonEmpty: true });
}

export const DashboardService = {
  /** The KPI record of the range `start`–`end` (UTC ISO texts). */
  async getKPIData(start: string, end: string): Promise<KPIData> {
    try {
      return await dashboardAPI.send<KPIData>(
        "GET",
        `/dashboard/kpis?${rangeQuery({ start, end })}`,
      );
    } catch (error) {
      const response = isAxiosError(error) ? error.response : undefined;
      const failure = new CloudApiError(kpiErrorText(error), response?.status, response?.data);
      logFailure(log, `Reading the KPI figures failed: ${failure.message}`, failure.status);
      throw failure;
    }
  },
};
