// The period rules that decide which orders a dashboard panel, a report and
// the order history count. A period and a selected day (a local calendar day
// written YYYY-MM-DD) become a range from a local midnight to 23:59:59.999
// local time of the last day, written as UTC ISO texts with milliseconds.
//
// Two week rules exist: the KPI panel, the reports view and the franchise
// analytics count Monday to Sunday; the sales, menu-performance and stock
// panels and the order history count Sunday to Saturday.

export type Period = "daily" | "weekly" | "monthly" | "yearly" | "custom";

/** A range of instants, both bounds included. */
export interface DateRange {
  start: string;
  end: string;
}

/** The same range as local instants. */
export interface DateWindow {
  start: Date;
  end: Date;
}

type WeekStart = "sunday" | "monday";

/**
 * A day text ("2026-12-16") as that day's local midnight. It is read from its
 * parts: `new Date("2026-12-16")` would be UTC midnight, the day before
 * anywhere west of Greenwich. Any other text is read as a full date-time.
 */
export function localDay(text: string): Date {
  const ymd = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  return ymd ? new Date(Number(ymd[1]), Number(ymd[2]) - 1, Number(ymd[3])) : new Date(text);
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** "YYYY-MM-DD" of `time` in the machine's own time zone. */
export function localDateText(time: Date): string {
  return `${time.getFullYear()}-${pad2(time.getMonth() + 1)}-${pad2(time.getDate())}`;
}

const startOfDay = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate());
const endOfDay = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate(), 23, 59, 59, 999);

/** Days back from `day` to the first day of its week. */
function daysIntoWeek(day: Date, weekStart: WeekStart): number {
  const weekday = day.getDay(); // 0 is Sunday
  return weekStart === "sunday" ? weekday : (weekday + 6) % 7;
}

function periodWindow(
  weekStart: WeekStart,
  period: string,
  selectedDay: string,
  customStart?: string,
  customEnd?: string,
): DateWindow {
  const day = localDay(selectedDay);
  const y = day.getFullYear();
  const m = day.getMonth();
  switch (period) {
    case "weekly": {
      const first = new Date(y, m, day.getDate() - daysIntoWeek(day, weekStart));
      const last = new Date(first.getFullYear(), first.getMonth(), first.getDate() + 6);
      return { start: first, end: endOfDay(last) };
    }
    case "monthly":
      return { start: new Date(y, m, 1), end: endOfDay(new Date(y, m + 1, 0)) };
    case "yearly":
      return { start: new Date(y, 0, 1), end: endOfDay(new Date(y, 11, 31)) };
    case "custom":
      // A range needs both its days; without them the selected day stands alone.
      if (customStart && customEnd) {
        return { start: startOfDay(localDay(customStart)), end: endOfDay(localDay(customEnd)) };
      }
      return { start: startOfDay(day), end: endOfDay(day) };
    default:
      return { start: startOfDay(day), end: endOfDay(day) };
  }
}

const asRange = ({ start, end }: DateWindow): DateRange => ({
  start: start.toISOString(),
  end: end.toISOString(),
});

/** The local window of a period with Sunday-to-Saturday weeks. */
export function sundayWeekWindow(
  period: Period,
  selectedDay: string,
  customStart?: string,
  customEnd?: string,
): DateWindow {
  return periodWindow("sunday", period, selectedDay, customStart, customEnd);
}

/** The range of a period with Sunday-to-Saturday weeks (sales, menu performance, stock). */
export function calculateDateRange(
  period: Period,
  selectedDay: string,
  customStart?: string,
  customEnd?: string,
): DateRange {
  return asRange(sundayWeekWindow(period, selectedDay, customStart, customEnd));
}

/**
 * The KPI panel's range: Monday-to-Sunday weeks (a Sunday closes the week
 * that began six days before); any period it does not know counts as daily.
 */
export function calculateCustomDateRange(
  baseDay: string,
  period: string,
  customStart?: string,
  customEnd?: string,
): DateRange {
  return asRange(periodWindow("monday", period, baseDay, customStart, customEnd));
}

/** A range as the query "start=…&end=…", form-encoded, so each colon travels as %3A. */
export function rangeQuery({ start, end }: DateRange): string {
  return new URLSearchParams({ start, end }).toString();
}

/** The day text `days` calendar days after (or, when negative, before) `dayText`. */
function addDays(dayText: string, days: number): string {
  const day = localDay(dayText);
  return localDateText(new Date(day.getFullYear(), day.getMonth(), day.getDate() + days));
}

/** How many days, today included, a custom range entered from each period spans. */
const SEED_LENGTH: Record<Exclude<Period, "custom">, number> = {
  daily: 1,
  weekly: 7,
  monthly: 30,
  yearly: 365,
};

/**
 * The custom range that entering `custom` from `period` starts with: the
 * period's length in local calendar days, ending today.
 */
export function seedCustomRange(
  period: Exclude<Period, "custom">,
  today: string,
): { start: string; end: string } {
  return { start: addDays(today, 1 - SEED_LENGTH[period]), end: today };
}

/** The first day of the month `months` calendar months after the month of `day`. */
export function shiftMonth(day: Date, months: number): Date {
  return new Date(day.getFullYear(), day.getMonth() + months, 1);
}

/**
 * The 42 days (six Sunday-first weeks) a calendar shows for the month of
 * `month`: the previous month's days of the first week, the whole month, then
 * the next month's first days.
 */
export function monthGrid(month: Date): Date[] {
  const first = new Date(month.getFullYear(), month.getMonth(), 1);
  const lead = first.getDay();
  return Array.from(
    { length: 42 },
    (_, i) => new Date(first.getFullYear(), first.getMonth(), 1 - lead + i),
  );
}
