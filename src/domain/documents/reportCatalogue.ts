// The six reports of the financial section, in the order of their cards:
// which service operations each uses, with which period, under which file
// name a download is saved, and which of its texts follow the language.
import {
  reportService,
  type CategoryWiseSalesReport,
  type DailySalesReport,
  type InventoryUsageReport,
  type ItemWiseSalesReport,
  type MonthlyRevenueReport,
  type StaffAttendanceReport,
} from "../../services/reportService";
import {
  fullDay,
  getDateRange,
  monthOf,
  monthYear,
  rangeSubtitle,
  type ReportPeriodProps,
} from "./reportPeriod";

export type ReportKey =
  | "dailySales"
  | "monthlyRevenue"
  | "itemWiseSales"
  | "categoryWiseSales"
  | "staffAttendance"
  | "inventoryUsage";

export interface ReportRecords {
  dailySales: DailySalesReport;
  monthlyRevenue: MonthlyRevenueReport;
  itemWiseSales: ItemWiseSalesReport;
  categoryWiseSales: CategoryWiseSalesReport;
  staffAttendance: StaffAttendanceReport;
  inventoryUsage: InventoryUsageReport;
}

export type AnyReport = ReportRecords[ReportKey];

/** Which of a report's texts go through the language; the others stay English. */
export interface TranslatedTexts {
  downloadAlerts: boolean;
  emailDialog: boolean;
  emailAlerts: boolean;
}

export interface ReportEntry {
  key: ReportKey;
  /** The dialog's second line. */
  subtitle: (p: ReportPeriodProps) => string;
  load: (p: ReportPeriodProps) => Promise<AnyReport | null>;
  download: (format: "xlsx" | "pdf", p: ReportPeriodProps) => Promise<Blob>;
  /** None for a report the back end cannot send by e-mail. */
  send?: (p: ReportPeriodProps, address: string) => Promise<unknown>;
  /** The saved file's name before its extension. */
  fileStem: (p: ReportPeriodProps) => string;
  translated: TranslatedTexts;
}

const day = (p: ReportPeriodProps) => p.selectedDate;
const month = (p: ReportPeriodProps) => monthOf(p.selectedDate);
const range = (p: ReportPeriodProps): [string, string] => {
  const { from, to } = getDateRange(p);
  return [from, to];
};
const rangeStem = (prefix: string) => (p: ReportPeriodProps) => {
  const [from, to] = range(p);
  return `${prefix}${from}_to_${to}`;
};

/** Download alerts, the e-mail dialog and the e-mail alerts, in that order. */
const texts = (downloadAlerts: boolean, emailDialog: boolean, emailAlerts: boolean) => ({
  downloadAlerts,
  emailDialog,
  emailAlerts,
});

const s = reportService;

export const REPORTS: readonly ReportEntry[] = [
  {
    key: "dailySales",
    subtitle: (p) => fullDay(p.selectedDate),
    load: (p) => s.getDailySalesReport(day(p)),
    download: (f, p) =>
      f === "xlsx" ? s.downloadDailySalesReportXLSX(day(p)) : s.downloadDailySalesReportPDF(day(p)),
    send: (p, address) => s.sendDailySalesReportViaEmail(day(p), address),
    fileStem: (p) => `DSR_${day(p)}`,
    translated: texts(true, true, true),
  },
  {
    key: "monthlyRevenue",
    subtitle: (p) => monthYear(p.selectedDate),
    load: (p) => s.getMonthlyRevenueReport(month(p)),
    download: (f, p) =>
      f === "xlsx"
        ? s.downloadMonthlyRevenueXLSX(month(p))
        : s.downloadMonthlyRevenueePDF(month(p)),
    send: (p, address) => s.sendMonthlyRevenueViaEmail(month(p), address),
    fileStem: (p) => `Monthly_Revenue_${month(p)}`,
    translated: texts(true, false, false),
  },
  {
    key: "itemWiseSales",
    subtitle: rangeSubtitle,
    load: (p) => s.getItemWiseSalesReport(...range(p)),
    download: (f, p) =>
      f === "xlsx"
        ? s.downloadItemWiseSalesXLSX(...range(p))
        : s.downloadItemWiseSalesPDF(...range(p)),
    send: (p, address) => s.sendItemWiseSalesViaEmail(...range(p), address),
    fileStem: rangeStem("Item_Wise_Sales_"),
    translated: texts(false, false, false),
  },
  {
    key: "categoryWiseSales",
    subtitle: rangeSubtitle,
    load: (p) => s.getCategoryWiseSalesReport(...range(p)),
    download: (f, p) =>
      f === "xlsx"
        ? s.downloadCategoryWiseSalesXLSX(...range(p))
        : s.downloadCategoryWiseSalesPDF(...range(p)),
    fileStem: rangeStem("Category_Wise_Sales_"),
    translated: texts(false, false, false),
  },
  {
    key: "staffAttendance",
    subtitle: rangeSubtitle,
    load: (p) => s.getStaffAttendanceReport(...range(p)),
    download: (f, p) =>
      f === "xlsx"
        ? s.downloadStaffAttendanceXLSX(...range(p))
        : s.downloadStaffAttendancePDF(...range(p)),
    send: (p, address) => s.sendStaffAttendanceViaEmail(...range(p), address),
    fileStem: rangeStem("Staff_Attendance_"),
    translated: texts(false, false, false),
  },
  {
    key: "inventoryUsage",
    subtitle: rangeSubtitle,
    load: (p) => s.getInventoryUsageReport(...range(p)),
    download: (f, p) =>
      f === "xlsx"
        ? s.downloadInventoryUsageXLSX(...range(p))
        : s.downloadInventoryUsagePDF(...range(p)),
    send: (p, address) => s.sendInventoryUsageViaEmail(...range(p), address),
    fileStem: rangeStem("Inventory_Usage_"),
    translated: texts(false, true, false),
  },
];
