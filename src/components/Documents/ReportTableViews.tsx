// The table views: one loaded report drawn as row cards, in the order the
// back end sent its rows, above a summary band of four totals computed from
// those rows. The band sits outside the scrolling rows so it stays in sight.
// All texts but the translated titles are fixed English.
import type { ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type {
  CategoryWiseSalesRow,
  DailySalesRow,
  InventoryUsageRow,
  ItemWiseSalesRow,
  MonthlyRevenueRow,
  StaffAttendanceRow,
} from "../../services/reportService";
import { PanelErrorBoundary } from "../ui/PanelErrorBoundary";
import { DocumentDialog } from "./DocumentDialog";
import type { AnyReport, ReportKey, ReportRecords } from "../../domain/documents/reportCatalogue";
import {
  billTime,
  discount,
  hours,
  list,
  money,
  num,
  plain,
  sum,
} from "../../domain/documents/reportFormats";
import { shortDay } from "../../domain/documents/reportPeriod";

/** How a figure is highlighted. */
type Tone = "negative" | "primary" | "dimmed" | "positive" | undefined;

interface Figure {
  label: string;
  value: string;
  tone?: Tone;
}

const figure = (label: string, value: string, tone?: Tone): Figure => ({ label, value, tone });

function Figures({ figures }: { figures: Figure[] }) {
  return (
    <dl className="report-row__figures">
      {figures.map((f) => (
        <div
          key={f.label}
          className={f.tone ? `report-figure report-figure--${f.tone}` : "report-figure"}
        >
          <dt>{f.label}</dt>
          <dd>{f.value}</dd>
        </div>
      ))}
    </dl>
  );
}

function RowCard({
  main,
  second,
  children,
}: {
  main: string;
  second: ReactNode;
  children: ReactNode;
}) {
  return (
    <article className="report-row">
      <header className="report-row__head">
        <strong>{main}</strong>
        <span>{second}</span>
      </header>
      {children}
    </article>
  );
}

/** What a view draws from its record: the period line, the row cards and the band. */
interface Drawn {
  period: string;
  rows: ReactNode[];
  summary: Figure[];
}

const ORDER_TYPES: Record<string, string> = { dine_in: "Dine-in", delivery: "Delivery" };
const COLOURED_TYPES = new Set(["dine_in", "takeaway", "delivery"]);

function dailySales(r: ReportRecords["dailySales"]): Drawn {
  const rows = list<DailySalesRow>(r.rows);
  return {
    period: r.report_date,
    rows: rows.map((row, i) => (
      <RowCard key={i} main={row.bill_no} second={billTime(row.bill_date)}>
        <div className="report-row__badges">
          <span
            className={
              COLOURED_TYPES.has(row.order_type)
                ? `report-badge report-badge--${row.order_type}`
                : "report-badge"
            }
          >
            {ORDER_TYPES[row.order_type] ?? "Takeaway"}
          </span>
          <span className="report-badge report-badge--modes">
            {list(row.payment_modes).join(", ").toUpperCase()}
          </span>
        </div>
        <Figures
          figures={[
            figure("Gross", money(row.gross)),
            figure("Discount", discount(row.discount), "negative"),
            figure("Service Charge", money(row.service_charge)),
            figure("CGST", money(row.cgst), "dimmed"),
            figure("SGST", money(row.sgst), "dimmed"),
            figure("Total", money(row.total), "primary"),
            figure("Tips", num(row.tips) > 0 ? money(row.tips) : "-", "positive"),
          ]}
        />
      </RowCard>
    )),
    summary: [
      figure("Total Transactions:", String(rows.length)),
      figure("Total Gross:", money(sum(rows, (x) => x.gross))),
      figure("Total Discount:", discount(sum(rows, (x) => x.discount)), "negative"),
      figure("Total Revenue:", money(sum(rows, (x) => x.total)), "primary"),
    ],
  };
}

function monthlyRevenue(r: ReportRecords["monthlyRevenue"]): Drawn {
  const rows = list<MonthlyRevenueRow>(r.rows);
  return {
    period: r.month,
    rows: rows.map((row, i) => {
      const breakdown = Object.entries(row.payment_mode_breakdown ?? {});
      return (
        <RowCard key={i} main={row.report_date} second={`Total Orders: ${num(row.total_orders)}`}>
          <Figures
            figures={[
              figure("Gross", money(row.gross)),
              figure("Discount", discount(row.discount), "negative"),
              figure("Taxes", money(row.taxes), "dimmed"),
              figure("Net", money(row.net), "primary"),
            ]}
          />
          {breakdown.length > 0 && (
            <div className="report-row__breakdown">
              <span>Payment Breakdown:</span>
              {breakdown.map(([mode, amount]) => (
                <span key={mode}>
                  {mode.toUpperCase()}: {money(amount)}
                </span>
              ))}
            </div>
          )}
        </RowCard>
      );
    }),
    summary: [
      figure("Total Days:", String(rows.length)),
      figure("Total Gross:", money(sum(rows, (x) => x.gross))),
      figure("Total Discount:", discount(sum(rows, (x) => x.discount)), "negative"),
      figure("Total Net:", money(sum(rows, (x) => x.net)), "primary"),
    ],
  };
}

type SalesRow = ItemWiseSalesRow | CategoryWiseSalesRow;

const salesFigures = (row: SalesRow) => [
  figure("Qty Sold", plain(row.quantity_sold)),
  figure("Gross", money(row.gross)),
  figure("Discount", discount(row.discount), "negative"),
  figure("Taxes", money(row.taxes), "dimmed"),
  figure("Net", money(row.net), "primary"),
];

function salesSummary(first: string, rows: SalesRow[]): Figure[] {
  return [
    figure(first, String(rows.length)),
    figure("Total Qty:", plain(sum(rows, (x) => x.quantity_sold))),
    figure("Total Gross:", money(sum(rows, (x) => x.gross))),
    figure("Total Net:", money(sum(rows, (x) => x.net)), "primary"),
  ];
}

const rangeLine = (r: { from_date: string; to_date: string }) => `${r.from_date} to ${r.to_date}`;

function itemWiseSales(r: ReportRecords["itemWiseSales"]): Drawn {
  const rows = list<ItemWiseSalesRow>(r.rows);
  return {
    period: rangeLine(r),
    rows: rows.map((row, i) => (
      <RowCard key={i} main={row.item_name} second={row.category}>
        <Figures figures={salesFigures(row)} />
      </RowCard>
    )),
    summary: salesSummary("Total Items:", rows),
  };
}

function categoryWiseSales(r: ReportRecords["categoryWiseSales"]): Drawn {
  const rows = list<CategoryWiseSalesRow>(r.rows);
  return {
    period: rangeLine(r),
    rows: rows.map((row, i) => (
      <RowCard key={i} main={row.category} second="Category">
        <Figures figures={salesFigures(row)} />
      </RowCard>
    )),
    summary: salesSummary("Total Categories:", rows),
  };
}

const isStatus = (row: StaffAttendanceRow, status: string) =>
  String(row.status ?? "").toLowerCase() === status;
const given = (text: string | null | undefined): text is string =>
  typeof text === "string" && text !== "";

function staffAttendance(r: ReportRecords["staffAttendance"]): Drawn {
  const rows = list<StaffAttendanceRow>(r.rows);
  return {
    period: rangeLine(r),
    rows: rows.map((row, i) => {
      const figures = [
        figure("Status", row.status, isStatus(row, "present") ? "primary" : "negative"),
      ];
      if (given(row.shift_type)) figures.push(figure("Shift", row.shift_type));
      if (given(row.shift_start)) figures.push(figure("Start", row.shift_start));
      if (given(row.shift_end)) figures.push(figure("End", row.shift_end));
      if (typeof row.total_hours === "number")
        figures.push(figure("Hours", hours(row.total_hours)));
      if (num(row.overtime_hours) > 0)
        figures.push(figure("Overtime", hours(row.overtime_hours), "dimmed"));
      return (
        <RowCard key={i} main={row.name} second={shortDay(row.date)}>
          <Figures figures={figures} />
        </RowCard>
      );
    }),
    summary: [
      figure("Total Records:", String(rows.length)),
      figure("Present:", String(rows.filter((x) => isStatus(x, "present")).length)),
      figure("Absent:", String(rows.filter((x) => isStatus(x, "absent")).length), "negative"),
      figure("Total Hours:", hours(sum(rows, (x) => x.total_hours)), "primary"),
    ],
  };
}

function inventoryUsage(r: ReportRecords["inventoryUsage"]): Drawn {
  const rows = list<InventoryUsageRow>(r.rows);
  return {
    period: rangeLine(r),
    rows: rows.map((row, i) => (
      <RowCard key={i} main={row.item_name} second={`${row.category} • ${row.unit}`}>
        <Figures
          figures={[
            figure("Opening", plain(row.opening)),
            figure("Received", plain(row.received)),
            figure("Used", plain(row.used)),
            figure("Wastage", plain(row.wastage), "negative"),
            figure("Available", plain(row.available), "primary"),
          ]}
        />
      </RowCard>
    )),
    summary: [
      figure("Total Items:", String(rows.length)),
      figure("Total Opening:", plain(sum(rows, (x) => x.opening))),
      figure("Total Used:", plain(sum(rows, (x) => x.used))),
      figure("Total Available:", plain(sum(rows, (x) => x.available)), "primary"),
    ],
  };
}

const DRAW: { [K in ReportKey]: (record: ReportRecords[K]) => Drawn } = {
  dailySales,
  monthlyRevenue,
  itemWiseSales,
  categoryWiseSales,
  staffAttendance,
  inventoryUsage,
};

function TableBody({
  reportKey,
  record,
  error,
}: {
  reportKey: ReportKey;
  record: AnyReport;
  error: string | null;
}) {
  const drawn = (DRAW[reportKey] as (r: AnyReport) => Drawn)(record);
  return (
    <>
      <p className="documents-dialog__subtitle">{drawn.period}</p>
      <div className="report-table__rows">
        {error && (
          <p className="report-table__error" role="alert">
            ⚠️ {error}
          </p>
        )}
        {drawn.rows}
      </div>
      <div className="report-table__summary">
        <Figures figures={drawn.summary} />
      </div>
    </>
  );
}

export interface ReportTableViewProps {
  reportKey: ReportKey;
  record: AnyReport;
  /** The reports view's error text, shown above the rows when set. */
  error: string | null;
  onClose: () => void;
}

/** One report's table view; a record it cannot draw shows its failure in place of the rows. */
export function ReportTableView({ reportKey, record, error, onClose }: ReportTableViewProps) {
  const { t } = useLanguage();
  const title =
    reportKey === "monthlyRevenue"
      ? "Monthly Revenue Report"
      : t(`documentsPage.financialOperational.${reportKey}.title`);
  return (
    <DocumentDialog title={title} onClose={onClose} wide>
      <PanelErrorBoundary label={title}>
        <TableBody reportKey={reportKey} record={record} error={error} />
      </PanelErrorBoundary>
    </DocumentDialog>
  );
}
