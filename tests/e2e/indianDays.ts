// Days and instants in Indian time, as the analytics screens of a host run
// with TZ=Asia/Kolkata send them: today's date there, day arithmetic on
// "YYYY-MM-DD" texts, the current week's Sunday and Monday, and a day's
// local midnight and last millisecond as UTC ISO texts.
export const ZONE = "Asia/Kolkata";
const OFFSET = "+05:30";

const pad2 = (n: number) => String(n).padStart(2, "0");

/** Today in Indian time as "YYYY-MM-DD". */
export const today = new Date().toLocaleDateString("en-CA", { timeZone: ZONE });

/** The day text `days` after `day`. */
export function plusDays(day: string, days: number): string {
  const [y, m, d] = day.split("-").map(Number);
  const moved = new Date(Date.UTC(y, m - 1, d + days));
  return `${moved.getUTCFullYear()}-${pad2(moved.getUTCMonth() + 1)}-${pad2(moved.getUTCDate())}`;
}

const weekday = new Date(`${today}T12:00:00Z`).getUTCDay(); // 0 is Sunday
export const sunday = plusDays(today, -weekday);
export const monday = plusDays(today, -((weekday + 6) % 7));

/** A day's local midnight and last millisecond, as the screens send them. */
export const firstInstant = (day: string) => new Date(`${day}T00:00:00.000${OFFSET}`).toISOString();
export const lastInstant = (day: string) => new Date(`${day}T23:59:59.999${OFFSET}`).toISOString();
