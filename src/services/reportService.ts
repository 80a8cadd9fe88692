// The six back-office reports: each fetched as data for the screen, as an
// XLSX or PDF file, or (all but category-wise sales) sent by the back end to
// an e-mail address. The back end computes and renders them; this service
// only asks and hands the answers back. A 401 answer is an ordinary failure.
import { createLogger } from "../utils/logger";
import { apiV1Client, prefixedHttpFailure, type AnswerText } from "./cloudApiV1";

const log = createLogger("ReportService");

export interface DailySalesRow {
  bill_no: string;
  bill_date: string;
  table_no: string | null;
  order_type: string;
  gross: number;
  discount: number;
  service_charge: number;
  cgst: number;
  sgst: number;
  total: number;
  tips: number;
  payment_modes: string[];
  paid_amount: number;
  cashier: string | null;
}

export interface MonthlyRevenueRow {
  report_date: string;
  total_orders: number;
  gross: number;
  discount: number;
  net: number;
  taxes: number;
  /** Amount taken per payment mode, keyed by the mode's name. */
  payment_mode_breakdown: Record<string, number>;
}

export interface ItemWiseSalesRow {
  item_id: number;
  item_name: string;
  category: string;
  quantity_sold: number;
  gross: number;
  discount: number;
  net: number;
  taxes: number;
}

export interface CategoryWiseSalesRow {
  category: string;
  quantity_sold: number;
  gross: number;
  discount: number;
  net: number;
  taxes: number;
}

export interface InventoryUsageRow {
  item_id: number;
  item_name: string;
  category: string;
  unit: string;
  opening: number;
  received: number;
  used: number;
  wastage: number;
  /** opening + received − used − wastage, as the back end computes it. */
  available: number;
}

export interface StaffAttendanceRow {
  employee_id: number;
  name: string;
  date: string;
  status: string;
  shift_type: string | null;
  shift_start: string | null;
  shift_end: string | null;
  total_hours: number | null;
  overtime_hours: number | null;
}

interface RangeReport<Row> {
  from_date: string;
  to_date: string;
  rows: Row[];
}

export interface DailySalesReport {
  report_date: string;
  rows: DailySalesRow[];
}
export interface MonthlyRevenueReport {
  month: string;
  rows: MonthlyRevenueRow[];
}
export type ItemWiseSalesReport = RangeReport<ItemWiseSalesRow>;
export type CategoryWiseSalesReport = RangeReport<CategoryWiseSalesRow>;
export type InventoryUsageReport = RangeReport<InventoryUsageRow>;
export type StaffAttendanceReport = RangeReport<StaffAttendanceRow>;

export const PDF_TYPE = "application/pdf";
export const XLSX_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

const reportAPI = apiV1Client((error) => error, { timeout: 30_000 });

/** A file request's answer body arrives as bytes: its failure text is always the transport's. */
const transportOnly: AnswerText = (_error, transportText) => transportText;

type Query = [name: string, value: string][];

/** The report path with its period parameters, then `format`, then any `email_to`. */
const reportPath = (path: string, query: Query) =>
  `${path}?${new URLSearchParams(query).toString()}`;

function view<T>(prefix: string, path: string, period: Query): Promise<T | null> {
  return prefixedHttpFailure(log, prefix, async () => {
    const body = await reportAPI.send<T | "" | null>(
      "GET",
      reportPath(path, [...period, ["format", "json"]]),
    );
    // An empty body is no report.
    return body === "" || body === undefined ? null : body;
  });
}

function download(format: "xlsx" | "pdf", path: string, period: Query): Promise<Blob> {
  const [prefix, type] =
    format === "xlsx"
      ? ["Failed to download XLSX: ", XLSX_TYPE]
      : ["Failed to download PDF: ", PDF_TYPE];
  return prefixedHttpFailure(
    log,
    prefix,
    () => reportAPI.receiveFile(reportPath(path, [...period, ["format", format]]), type),
    transportOnly,
  );
}

function sendByEmail(path: string, period: Query, emailTo: string): Promise<unknown> {
  return prefixedHttpFailure(log, "Failed to send email: ", () =>
    reportAPI.send<unknown>(
      "GET",
      reportPath(path, [...period, ["format", "email_gsheet"], ["email_to", emailTo]]),
    ),
  );
}

const day = (reportDate: string): Query => [["report_date", reportDate]];
const month = (m: string): Query => [["month", m]];
const range = (fromDate: string, toDate: string): Query => [
  ["from_date", fromDate],
  ["to_date", toDate],
];

/** The four ways to ask for one report, each taking the report's period arguments. */
function report<Args extends string[], R>(
  path: string,
  viewPrefix: string,
  period: (...args: Args) => Query,
) {
  return {
    view: (...args: Args) => view<R>(viewPrefix, path, period(...args)),
    xlsx: (...args: Args) => download("xlsx", path, period(...args)),
    pdf: (...args: Args) => download("pdf", path, period(...args)),
    /** The period arguments, then the recipient's address. */
    email: (...args: [...Args, string]) =>
      sendByEmail(path, period(...(args.slice(0, -1) as Args)), args[args.length - 1]),
  };
}

const daily = report<[reportDate: string], DailySalesReport>(
  "/reports/daily-sales",
  "Failed to fetch daily sales report: ",
  day,
);
const monthly = report<[month: string], MonthlyRevenueReport>(
  "/reports/monthly-revenue",
  "Failed to fetch monthly revenue report: ",
  month,
);
const itemWise = report<[fromDate: string, toDate: string], ItemWiseSalesReport>(
  "/reports/itemwise-sales",
  "Failed to fetch item wise sales report: ",
  range,
);
const categoryWise = report<[fromDate: string, toDate: string], CategoryWiseSalesReport>(
  "/reports/categorywise-sales",
  "Failed to fetch category wise sales report: ",
  range,
);
const inventoryUsage = report<[fromDate: string, toDate: string], InventoryUsageReport>(
  "/reports/inventory-usage",
  "Failed to fetch inventory usage report: ",
  range,
);
// Its view failure names no report.
const staffAttendance = report<[fromDate: string, toDate: string], StaffAttendanceReport>(
  "/reports/staff-attendance",
  "Failed to fetch report: ",
  range,
);

/** The report service's one shared instance. */
export const reportService = {
  getDailySalesReport: daily.view,
  downloadDailySalesReportXLSX: daily.xlsx,
  downloadDailySalesReportPDF: daily.pdf,
  sendDailySalesReportViaEmail: daily.email,

  getMonthlyRevenueReport: monthly.view,
  downloadMonthlyRevenueXLSX: monthly.xlsx,
  downloadMonthlyRevenueePDF: monthly.pdf,
  sendMonthlyRevenueViaEmail: monthly.email,

  getItemWiseSalesReport: itemWise.view,
  downloadItemWiseSalesXLSX: itemWise.xlsx,
  downloadItemWiseSalesPDF: itemWise.pdf,
  sendItemWiseSalesViaEmail: itemWise.email,

  // Category-wise sales cannot be sent by e-mail.
  getCategoryWiseSalesReport: categoryWise.view,
  downloadCategoryWiseSalesXLSX: categoryWise.xlsx,
  downloadCategoryWiseSalesPDF: categoryWise.pdf,

  getInventoryUsageReport: inventoryUsage.view,
  downloadInventoryUsageXLSX: inventoryUsage.xlsx,
  downloadInventoryUsagePDF: inventoryUsage.pdf,
  sendInventoryUsageViaEmail: inventoryUsage.email,

  getStaffAttendanceReport: staffAttendance.view,
  downloadStaffAttendanceXLSX: staffAttendance.xlsx,
  downloadStaffAttendancePDF: staffAttendance.pdf,
  sendStaffAttendanceViaEmail: staffAttendance.email,
};

export type ReportService = typeof reportService;
