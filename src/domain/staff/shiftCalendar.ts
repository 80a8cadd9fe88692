// The shift calendar's data: loaded shifts turned into badges in local time,
// the role list, the six-week month grid, and the clash test the assignment
// dialog runs before it sends anything.
import type { Shift, StaffForUI } from "../../types/staff";
import { sameDay, shiftNotes } from "./shiftTime";
import { errorText } from "../../utils/errorText";

/** One loaded shift as the calendar shows it. */
export interface ShiftBadge {
  id: string;
  staffName: string;
  /** 12-hour local wall-clock texts: "9:00 AM", "12:30 PM". */
  startTime: string;
  endTime: string;
  role: string;
  /** The local calendar date of the start: "2025-03-10". */
  date: string;
}

/** One cell of the month grid. */
export interface DayCell {
  date: number;
  /** The month of the cell's own date, 0 = January. */
  month: number;
  year: number;
  isCurrentMonth: boolean;
  isToday: boolean;
  isSelected: boolean;
  /** Shifts of this day; empty outside the shown month and before today. */
  shifts: ShiftBadge[];
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** "2025-03-10" of the date's local calendar day. */
export const localDateKey = (date: Date) =>
  `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;

/** "9:00 AM" of the date's local wall-clock time. */
function to12Hour(date: Date): string {
  const hours = date.getHours();
  const hour = hours % 12 === 0 ? 12 : hours % 12;
  return `${hour}:${twoDigits(date.getMinutes())} ${hours < 12 ? "AM" : "PM"}`;
}

const ISO_DATE_TIME =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?(Z|[+-]\d{2}(?::?\d{2})?)?$/i;

/**
 * An ISO 8601 date-time: one with "Z" or an offset is that moment (shown in
 * local time), one without either is local time as it stands. A date alone
 * is local midnight. Anything else gives null.
 */
export function parseShiftDateTime(text: string): Date | null {
  const match = ISO_DATE_TIME.exec(text.trim());
  if (!match) return null;
  const [, y, mo, d, h = "0", mi = "0", s = "0", fraction = "0", zone] = match;
  const ms = Number(fraction.padEnd(3, "0").slice(0, 3));
  const fields = [Number(y), Number(mo) - 1, Number(d), Number(h), Number(mi), Number(s), ms];
  if (zone === undefined) {
    const local = new Date(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], ms);
    return Number.isNaN(local.getTime()) ? null : local;
  }
  let offsetMinutes = 0;
  if (zone.toUpperCase() !== "Z") {
    const digits = zone.slice(1).replace(":", "");
    offsetMinutes = Number(digits.slice(0, 2)) * 60 + Number(digits.slice(2) || "0");
    if (zone.startsWith("-")) offsetMinutes = -offsetMinutes;
  }
  const utc = Date.UTC(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], ms);
  return new Date(utc - offsetMinutes * 60_000);
}

const ROLE_PREFIX = "ROLE:";

/** The role a shift's notes carry ("ROLE:Chef | comment" → "Chef"), else the employee's. */
export function roleOfShift(notes: string | undefined | null, employeeRole: string): string {
  if (typeof notes !== "string" || !notes.startsWith(ROLE_PREFIX)) return employeeRole;
  const end = notes.indexOf(" | ");
  return notes.slice(ROLE_PREFIX.length, end === -1 ? undefined : end).trim();
}

/**
 * The badges of the loaded shifts, in the answer's order. Shifts of an
 * employee no longer loaded are dropped, and so are shifts whose times are
 * no date-time at all.
 */
export function toShiftBadges(employees: readonly StaffForUI[], shifts: readonly Shift[]) {
  const badges: ShiftBadge[] = [];
  for (const shift of shifts) {
    const employee = employees.find((e) => e.id === shift.employee_id);
    if (!employee) continue;
    const start = parseShiftDateTime(String(shift.start_datetime));
    const end = parseShiftDateTime(String(shift.end_datetime));
    if (!start || !end) continue;
    badges.push({
      id: String(shift.id),
      staffName: employee.name,
      startTime: to12Hour(start),
      endTime: to12Hour(end),
      role: roleOfShift(shift.notes, employee.role),
      date: localDateKey(start),
    });
  }
  return badges;
}

/** The employees' distinct non-blank roles, by character codes. */
export function uniqueRolesOf(employees: readonly StaffForUI[]): string[] {
  const roles = new Set(employees.map((e) => e.role).filter((r) => r && r.trim() !== ""));
  return [...roles].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

/** Whether a badge passes the employee and role filters ("all" lets everything through). */
export const passesFilter = (badge: ShiftBadge, employee: string, role: string) =>
  (employee === "all" || badge.staffName === employee) && (role === "all" || badge.role === role);

const GRID_CELLS = 42;

/**
 * The shown month as 42 cells, Monday first: the previous month's last days,
 * the month, then the next month's first days. Only cells of the shown month
 * from today on carry their shifts.
 */
export function getMonthDays(
  currentMonth: Date,
  selectedDate: Date,
  shifts: readonly ShiftBadge[],
  today: Date = new Date(),
): DayCell[] {
  const year = currentMonth.getFullYear();
  const month = currentMonth.getMonth();
  const leading = (new Date(year, month, 1).getDay() + 6) % 7;
  const todayMidnight = new Date(today.getFullYear(), today.getMonth(), today.getDate());
  return Array.from({ length: GRID_CELLS }, (_, index) => {
    const date = new Date(year, month, index - leading + 1);
    const isCurrentMonth = date.getMonth() === month && date.getFullYear() === year;
    const key = localDateKey(date);
    return {
      date: date.getDate(),
      month: date.getMonth(),
      year: date.getFullYear(),
      isCurrentMonth,
      isToday: sameDay(date, today),
      isSelected: isCurrentMonth && sameDay(date, selectedDate),
      shifts:
        isCurrentMonth && date.getTime() >= todayMidnight.getTime()
          ? shifts.filter((s) => s.date === key)
          : [],
    };
  });
}

/** Minutes after midnight of "HH:MM". */
const minutesOf24Hour = (time: string) => {
  const [h, m] = time.split(":").map(Number);
  return h * 60 + m;
};

/** Minutes after midnight of "9:00 AM" (12 AM is hour 0, 12 PM hour 12). */
function minutesOf12Hour(time: string): number {
  const match = /^(\d{1,2}):(\d{2})\s*(AM|PM)$/i.exec(time.trim());
  if (!match) return NaN;
  const hour = Number(match[1]) % 12;
  return (match[3].toUpperCase() === "PM" ? hour + 12 : hour) * 60 + Number(match[2]);
}

/**
 * Whether a new shift (24-hour texts) and an existing one of the same day
 * (12-hour texts) overlap. Either may run past midnight (end not after start).
 */
export function shiftsClash(
  newStart: string,
  newEnd: string,
  existing: Pick<ShiftBadge, "startTime" | "endTime">,
): boolean {
  const ns = minutesOf24Hour(newStart);
  const ne = minutesOf24Hour(newEnd);
  const es = minutesOf12Hour(existing.startTime);
  const ee = minutesOf12Hour(existing.endTime);
  const newWraps = ne <= ns;
  const existingWraps = ee <= es;
  if (newWraps && existingWraps) return true;
  if (newWraps) return ns < ee || ne > es;
  if (existingWraps) return es < ne || ee > ns;
  return ns < ee && ne > es;
}

/**
 * The first loaded shift of this employee name that a new shift on one of
 * the days would overlap, days in order; only shifts starting on that very
 * date are compared.
 */
export function findClash(
  days: readonly Date[],
  start: string,
  end: string,
  staffName: string,
  shifts: readonly ShiftBadge[],
): { day: Date; shift: ShiftBadge } | undefined {
  for (const day of days) {
    const key = localDateKey(day);
    const shift = shifts.find(
      (s) => s.staffName === staffName && s.date === key && shiftsClash(start, end, s),
    );
    if (shift) return { day, shift };
  }
  return undefined;
}

/** The notes of an assigned shift: the role prefix with a role, else the comment as typed. */
export function assignmentNotes(role: string, comment: string): string {
  return role ? shiftNotes(role, comment) : comment;
}

type Fields = Record<string, unknown>;
const isRecord = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A field error of a refused body as "body.name: field required". */
function describeEntry(entry: unknown): string {
  if (!isRecord(entry)) return typeof entry === "string" ? entry : JSON.stringify(entry);
  const place = Array.isArray(entry.loc) ? entry.loc.map(String).join(".") : "";
  const msg = typeof entry.msg === "string" ? entry.msg : JSON.stringify(entry);
  return place ? `${place}: ${msg}` : msg;
}

/** A detail or message as readable text: texts as they are, lists of field errors joined. */
function readable(value: unknown): string {
  if (value === undefined || value === null) return "";
  if (typeof value === "string") return value;
  if (Array.isArray(value)) return value.map(describeEntry).join(", ");
  return describeEntry(value);
}

/**
 * What a failed creation tells: the answer's `detail`, its `message`, the
 * error's own text, else "Unknown error".
 */
export function failureDetail(error: unknown): string {
  const data = isRecord(error) && isRecord(error.response) ? error.response.data : undefined;
  const body = isRecord(data) ? data : {};
  return (
    readable(body.detail) ||
    readable(body.message) ||
    errorText(error, "", { strings: true }) ||
    "Unknown error"
  );
}
