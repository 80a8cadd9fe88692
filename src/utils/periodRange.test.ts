import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { calculateCustomDateRange, calculateDateRange, type DateRange } from "./periodRange";

const ISO_WITH_MS = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

/** A range's bounds as local calendar texts, "YYYY-MM-DD HH:MM:SS.mmm". */
function local({ start, end }: DateRange): [string, string] {
  const text = (iso: string) => {
    const d = new Date(iso);
    const two = (n: number) => String(n).padStart(2, "0");
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}.${String(d.getMilliseconds()).padStart(3, "0")}`;
  };
  return [text(start), text(end)];
}

const day = (from: string, to = from): [string, string] => [
  `${from} 00:00:00.000`,
  `${to} 23:59:59.999`,
];

// East of UTC the day starts the evening before in UTC; west of it, a day
// text read as UTC midnight would name the day before.
describe.each(["Asia/Kolkata", "America/Los_Angeles"])("period ranges in %s", (zone) => {
  const before = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = zone;
    // The rules read only the day given, never the clock.
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2027-03-03T03:00:00Z"));
  });
  afterAll(() => {
    vi.useRealTimers();
    process.env.TZ = before;
  });

  // Computed inside each test, once the zone is set.
  it.each<[string, () => DateRange, [string, string]]>([
    ["daily", () => calculateDateRange("daily", "2026-12-14"), day("2026-12-14")],
    [
      "Sunday week of Wed 16 Dec",
      () => calculateDateRange("weekly", "2026-12-16"),
      day("2026-12-13", "2026-12-19"),
    ],
    [
      "Monday week of Wed 16 Dec",
      () => calculateCustomDateRange("2026-12-16", "weekly"),
      day("2026-12-14", "2026-12-20"),
    ],
    [
      "Sunday week of Sun 13 Dec",
      () => calculateDateRange("weekly", "2026-12-13"),
      day("2026-12-13", "2026-12-19"),
    ],
    [
      "Monday week of Sun 13 Dec",
      () => calculateCustomDateRange("2026-12-13", "weekly"),
      day("2026-12-07", "2026-12-13"),
    ],
    [
      "Sunday week of Fri 1 Jan 2027",
      () => calculateDateRange("weekly", "2027-01-01"),
      day("2026-12-27", "2027-01-02"),
    ],
    [
      "Monday week of Fri 1 Jan 2027",
      () => calculateCustomDateRange("2027-01-01", "weekly"),
      day("2026-12-28", "2027-01-03"),
    ],
    [
      "February of a leap year",
      () => calculateDateRange("monthly", "2028-02-10"),
      day("2028-02-01", "2028-02-29"),
    ],
    [
      "February, KPI rule",
      () => calculateCustomDateRange("2028-02-10", "monthly"),
      day("2028-02-01", "2028-02-29"),
    ],
    [
      "yearly",
      () => calculateCustomDateRange("2026-07-04", "yearly"),
      day("2026-01-01", "2026-12-31"),
    ],
    [
      "custom",
      () => calculateDateRange("custom", "2026-12-14", "2026-11-30", "2026-12-02"),
      day("2026-11-30", "2026-12-02"),
    ],
    [
      "custom with a start day only",
      () => calculateDateRange("custom", "2026-12-14", "2026-12-01"),
      day("2026-12-14"),
    ],
    [
      "custom with an end day only, KPI rule",
      () => calculateCustomDateRange("2026-12-14", "custom", undefined, "2026-12-20"),
      day("2026-12-14"),
    ],
    [
      "an unknown period, KPI rule",
      () => calculateCustomDateRange("2026-12-16", "quarterly"),
      day("2026-12-16"),
    ],
  ])("%s", (_, rangeOf, expected) => {
    const range = rangeOf();
    expect(range.start).toMatch(ISO_WITH_MS);
    expect(range.end).toMatch(ISO_WITH_MS);
    expect(local(range)).toEqual(expected);
  });
});

describe("the UTC texts of a range", () => {
  const before = process.env.TZ;
  afterAll(() => {
    process.env.TZ = before;
  });

  it.each([
    ["Asia/Kolkata", "2026-12-13T18:30:00.000Z", "2026-12-14T18:29:59.999Z"],
    ["America/Los_Angeles", "2026-12-14T08:00:00.000Z", "2026-12-15T07:59:59.999Z"],
  ])("the daily range of 14 Dec 2026 in %s", (zone, start, end) => {
    process.env.TZ = zone;
    expect(calculateDateRange("daily", "2026-12-14")).toEqual({ start, end });
    expect(calculateCustomDateRange("2026-12-14", "daily")).toEqual({ start, end });
  });
});
