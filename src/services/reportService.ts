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

const DAILY = "/reports/daily-sales";
const MONTHLY = "/reports/monthly-revenue";
const ITEMWISE = "/reports/itemwise-sales";
const CATEGORYWISE = "/reports/categorywise-sales";
const INVENTORY_USAGE = "/reports/inventory-usage";
const STAFF_ATTENDANCE = "/reports/staff-attendance";

const day = (reportDate: string): Query => [["report_date", reportDate]];
const month = (m: string): Query => [["month", m]];
const range = (fromDate: string, toDate: string): Query => [
  ["from_date", fromDate],
  ["to_date", toDate],
];

export class ReportService {
  // Daily sales
  getDailySalesReport(reportDate: string) {
    return view<DailySalesReport>("Failed to fetch daily sales report: ", DAILY, day(reportDate));
  }
  downloadDailySalesReportXLSX(reportDate: string) {
    return download("xlsx", DAILY, day(reportDate));
  }
  downloadDailySalesReportPDF(reportDate: string) {
    return download("pdf", DAILY, day(reportDate));
  }
  sendDailySalesReportViaEmail(reportDate: string, emailTo: string) {
    return sendByEmail(DAILY, day(reportDate), emailTo);
  }

  // Monthly revenue
  getMonthlyRevenueReport(m: string) {
    return view<MonthlyRevenueReport>(
      "Failed to fetch monthly revenue report: ",
      MONTHLY,
      month(m),
    );
  }
  downloadMonthlyRevenueXLSX(m: string) {
    return download("xlsx", MONTHLY, month(m));
  }
  downloadMonthlyRevenueePDF(m: string) {
    return download("pdf", MONTHLY, month(m));
  }
  sendMonthlyRevenueViaEmail(m: string, emailTo: string) {
    return sendByEmail(MONTHLY, month(m), emailTo);
  }

  // Item-wise sales
  getItemWiseSalesReport(fromDate: string, toDate: string) {
    return view<ItemWiseSalesReport>(
      "Failed to fetch item wise sales report: ",
      ITEMWISE,
      range(fromDate, toDate),
    );
  }
  downloadItemWiseSalesXLSX(fromDate: string, toDate: string) {
    return download("xlsx", ITEMWISE, range(fromDate, toDate));
  }
  downloadItemWiseSalesPDF(fromDate: string, toDate: string) {
    return download("pdf", ITEMWISE, range(fromDate, toDate));
  }
  sendItemWiseSalesViaEmail(fromDate: string, toDate: string, emailTo: string) {
    return sendByEmail(ITEMWISE, range(fromDate, toDate), emailTo);
  }

  // Category-wise sales: no e-mail.
  getCategoryWiseSalesReport(fromDate: string, toDate: string) {
    return view<CategoryWiseSalesReport>(
      "Failed to fetch category wise sales report: ",
      CATEGORYWISE,
      range(fromDate, toDate),
    );
  }
  downloadCategoryWiseSalesXLSX(fromDate: string, toDate: string) {
    return download("xlsx", CATEGORYWISE, range(fromDate, toDate));
  }
  downloadCategoryWiseSalesPDF(fromDate: string, toDate: string) {
    return download("pdf", CATEGORYWISE, range(fromDate, toDate));
  }

  // Inventory usage
  getInventoryUsageReport(fromDate: string, toDate: string) {
    return view<InventoryUsageReport>(
      "Failed to fetch inventory usage report: ",
      INVENTORY_USAGE,
      range(fromDate, toDate),
    );
  }
  downloadInventoryUsageXLSX(fromDate: string, toDate: string) {
    return download("xlsx", INVENTORY_USAGE, range(fromDate, toDate));
  }
  downloadInventoryUsagePDF(fromDate: string, toDate: string) {
    return download("pdf", INVENTORY_USAGE, range(fromDate, toDate));
  }
  sendInventoryUsageViaEmail(fromDate: string, toDate: string, emailTo: string) {
    return sendByEmail(INVENTORY_USAGE, range(fromDate, toDate), emailTo);
  }

  // Staff attendance: its view failure names no report.
  getStaffAttendanceReport(fromDate: string, toDate: string) {
    return view<StaffAttendanceReport>(
      "Failed to fetch report: ",
      STAFF_ATTENDANCE,
      range(fromDate, toDate),
    );
  }
  downloadStaffAttendanceXLSX(fromDate: string, toDate: string) {
    return download("xlsx", STAFF_ATTENDANCE, range(fromDate, toDate));
  }
  downloadStaffAttendancePDF(fromDate: string, toDate: string) {
    return download("pdf", STAFF_ATTENDANCE, range(fromDate, toDate));
  }
  sendStaffAttendanceViaEmail(fromDate: string, toDate: string, emailTo: string) {
    return sendByEmail(STAFF_ATTENDANCE, range(fromDate, toDate), emailTo);
  }
}

export const reportService = new ReportService();
