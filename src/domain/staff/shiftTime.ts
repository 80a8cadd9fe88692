// Shift times: the clock's 24-hour text, the date grid of a month, and one
// shift (start, end, type) built from a day and two clock times. Times are
// the machine's local time; the shift travels as UTC ISO texts.
import { ShiftType } from "../../types/staff";

export type Period = "AM" | "PM";

const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;

/** The month's full English name, whatever the page's language. */
export const monthName = (date: Date) => date.toLocaleString("en-US", { month: "long" });

export const WEEKDAYS = ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"] as const;

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** "HH:MM" of a 12-hour clock choice; "" while no hour is chosen. */
export function formatTime24Hour(hour: number | null, minute: number, period: Period): string {
  if (hour === null) return "";
  const hour24 = period === "AM" ? hour % 12 : (hour % 12) + 12;
  return `${twoDigits(hour24)}:${twoDigits(minute)}`;
}

/** The face's centre text: "9:05 PM", or "--:-- --" while no hour is chosen. */
export function clockCentreText(hour: number | null, minute: number, period: Period): string {
  return hour === null ? "--:-- --" : `${hour}:${twoDigits(minute)} ${period}`;
}

/**
 * The face position (0 = top, clockwise, 30° apart) nearest the direction
 * from the face's centre to the point (dx right, dy down); a half goes up.
 */
export function nearestPosition(dx: number, dy: number): number {
  const degrees = ((Math.atan2(dx, -dy) * 180) / Math.PI + 360) % 360;
  return Math.round(degrees / 30) % 12;
}

/** One month's cells, Monday first: blanks (null) before the 1st, then every day. */
export function monthCells(year: number, month: number): (number | null)[] {
  const blanks = (new Date(year, month, 1).getDay() + 6) % 7;
  const days = new Date(year, month + 1, 0).getDate();
  return [
    ...Array.from({ length: blanks }, () => null),
    ...Array.from({ length: days }, (_, i) => i + 1),
  ];
}

export const sameDay = (a: Date, b: Date) =>
  a.getFullYear() === b.getFullYear() &&
  a.getMonth() === b.getMonth() &&
  a.getDate() === b.getDate();

/** The chosen days with `day` removed when it is among them, else appended. */
export function toggleDay(days: readonly Date[], day: Date): Date[] {
  return days.some((d) => sameDay(d, day)) ? days.filter((d) => !sameDay(d, day)) : [...days, day];
}

export interface BuiltShift {
  start_datetime: string;
  end_datetime: string;
  shift_type: ShiftType;
  hours: number;
}

function atTime(day: Date, time: string): Date {
  const [hours, minutes] = time.split(":").map(Number);
  return new Date(day.getFullYear(), day.getMonth(), day.getDate(), hours, minutes, 0, 0);
}

/** The kind of a shift of this many hours. */
function shiftTypeFor(hours: number): ShiftType {
  if (hours >= 8) return ShiftType.FullDay;
  if (hours >= 5) return ShiftType.HalfDay;
  return ShiftType.Hourly;
}

/**
 * The shift of `day` from `start` to `end` ("HH:MM"). An end not after the
 * start lies on the next day: exactly 24 hours later (equal times make a
 * 24-hour shift).
 */
export function buildShift(day: Date, start: string, end: string): BuiltShift {
  const from = atTime(day, start);
  let to = atTime(day, end);
  if (to.getTime() <= from.getTime()) to = new Date(to.getTime() + DAY_MS);
  const hours = (to.getTime() - from.getTime()) / HOUR_MS;
  return {
    start_datetime: from.toISOString(),
    end_datetime: to.toISOString(),
    shift_type: shiftTypeFor(hours),
    hours,
  };
}

/** A shift's notes: the role, then the comment as typed unless it is blank. */
export function shiftNotes(role: string, comment: string): string {
  return comment.trim() === "" ? `ROLE:${role}` : `ROLE:${role} | ${comment}`;
}
