// The period a report asks for, worked out from the documents screen's
// choices at the moment of each action. Everything here counts calendar days
// written YYYY-MM-DD, so the machine's time zone never shifts a day.
import type { Period } from "../../utils/periodRange";

/** The documents screen's choices, as it passes them to the reports view. */
export interface ReportPeriodProps {
  selectedDate: string;
  activePeriod: Period;
  customStartDate: string;
  customEndDate: string;
}

export interface ReportRange {
  from: string;
  to: string;
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** A day text's year, month (1-12) and day; an unreadable text reads as NaNs. */
function parts(day: string): [number, number, number] {
  const ymd = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  return ymd ? [Number(ymd[1]), Number(ymd[2]), Number(ymd[3])] : [NaN, NaN, NaN];
}

/** The day text of a UTC calendar date; UTC only carries the day, never a zone. */
function dayText(date: Date): string {
  return `${date.getUTCFullYear()}-${pad2(date.getUTCMonth() + 1)}-${pad2(date.getUTCDate())}`;
}

/** The calendar day `days` after `day` (before, when negative). */
function shift(day: string, days: number): string {
  const [y, m, d] = parts(day);
  return dayText(new Date(Date.UTC(y, m - 1, d + days)));
}

/**
 * The report range of the range reports. A daily report runs from the day
 * to the next day (the back end's end bound is exclusive there); weeks run
 * Monday to Sunday; a custom range is sent as chosen, unchecked.
 */
export function getDateRange({
  selectedDate,
  activePeriod,
  customStartDate,
  customEndDate,
}: ReportPeriodProps): ReportRange {
  const [y, m, d] = parts(selectedDate);
  switch (activePeriod) {
    case "daily":
      return { from: selectedDate, to: shift(selectedDate, 1) };
    case "weekly": {
      const weekday = new Date(Date.UTC(y, m - 1, d)).getUTCDay(); // 0 is Sunday
      const monday = shift(selectedDate, -((weekday + 6) % 7));
      return { from: monday, to: shift(monday, 6) };
    }
    case "monthly":
      return {
        from: dayText(new Date(Date.UTC(y, m - 1, 1))),
        to: dayText(new Date(Date.UTC(y, m, 0))),
      };
    case "yearly":
      return { from: `${y}-01-01`, to: `${y}-12-31` };
    case "custom":
      return { from: customStartDate, to: customEndDate };
    default:
      return { from: selectedDate, to: selectedDate };
  }
}

/** The month of the monthly revenue report: the selected day's YYYY-MM. */
export const monthOf = (selectedDate: string) => selectedDate.slice(0, 7);

const US_UTC = "en-US";

function usText(day: string, options: Intl.DateTimeFormatOptions): string {
  const [y, m, d] = parts(day);
  const date = new Date(Date.UTC(y, m - 1, d));
  if (Number.isNaN(date.getTime())) return day;
  return date.toLocaleDateString(US_UTC, { ...options, timeZone: "UTC" });
}

/** "December 14, 2025". */
export const fullDay = (day: string) =>
  usText(day, { month: "long", day: "numeric", year: "numeric" });

/** "December 2025". */
export const monthYear = (day: string) => usText(day, { month: "long", year: "numeric" });

/** "Dec 14, 2025": a staff attendance day, as the calendar day received. */
export const shortDay = (day: string) =>
  usText(day, { month: "short", day: "numeric", year: "numeric" });

/** The second line of a range report's dialog, by the period kind. */
export function rangeSubtitle(props: ReportPeriodProps): string {
  switch (props.activePeriod) {
    case "custom":
      return `${props.customStartDate} to ${props.customEndDate}`;
    case "daily":
      return fullDay(props.selectedDate);
    case "weekly":
      return "Weekly Report";
    case "monthly":
      return monthYear(props.selectedDate);
    case "yearly":
      return props.selectedDate.slice(0, 4);
    default:
      return "Report";
  }
}

/** An e-mail address the view sends: anything holding an "@", exactly as typed. */
export const isSendableAddress = (address: string) => address.includes("@");
