import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Period } from "../../utils/periodRange";
import { REPORTS } from "./reportCatalogue";
import {
  getDateRange,
  isSendableAddress,
  rangeSubtitle,
  type ReportPeriodProps,
} from "./reportPeriod";

const props = (
  activePeriod: string,
  selectedDate: string,
  customStartDate = "2026-12-14",
  customEndDate = "2026-12-14",
): ReportPeriodProps => ({
  activePeriod: activePeriod as Period,
  selectedDate,
  customStartDate,
  customEndDate,
});

describe.each(["Asia/Kolkata", "America/Los_Angeles"])("report periods in %s", (tz) => {
  const zone = process.env.TZ;
  beforeEach(() => {
    process.env.TZ = tz;
  });
  afterEach(() => {
    process.env.TZ = zone;
  });

  it.each([
    [
      "daily ends on the next day, across a year",
      props("daily", "2025-12-31"),
      "2025-12-31",
      "2026-01-01",
    ],
    [
      "weekly: a Sunday closes the week begun on Monday",
      props("weekly", "2025-12-14"),
      "2025-12-08",
      "2025-12-14",
    ],
    ["weekly: a Monday opens its week", props("weekly", "2025-12-15"), "2025-12-15", "2025-12-21"],
    ["monthly: a leap February", props("monthly", "2024-02-10"), "2024-02-01", "2024-02-29"],
    ["yearly", props("yearly", "2025-06-30"), "2025-01-01", "2025-12-31"],
    [
      "custom is sent reversed as chosen",
      props("custom", "2025-06-30", "2025-12-20", "2025-12-01"),
      "2025-12-20",
      "2025-12-01",
    ],
    ["custom with an empty day", props("custom", "2025-06-30", "", "2025-12-01"), "", "2025-12-01"],
    ["an unknown period keeps the day", props("hourly", "2025-06-30"), "2025-06-30", "2025-06-30"],
  ])("%s", (_name, p, from, to) => {
    expect(getDateRange(p)).toEqual({ from, to });
  });

  it("keeps daily sales on the selected day and monthly revenue on its month under yearly", () => {
    const yearly = props("yearly", "2025-12-14");
    const stems = REPORTS.map((r) => r.fileStem(yearly));
    expect(stems).toEqual([
      "DSR_2025-12-14",
      "Monthly_Revenue_2025-12",
      "Item_Wise_Sales_2025-01-01_to_2025-12-31",
      "Category_Wise_Sales_2025-01-01_to_2025-12-31",
      "Staff_Attendance_2025-01-01_to_2025-12-31",
      "Inventory_Usage_2025-01-01_to_2025-12-31",
    ]);
    expect(REPORTS.slice(0, 2).map((r) => r.subtitle(yearly))).toEqual([
      "December 14, 2025",
      "December 2025",
    ]);
  });

  it.each([
    ["custom", "2025-12-20 to 2025-12-01"],
    ["daily", "December 14, 2025"],
    ["weekly", "Weekly Report"],
    ["monthly", "December 2025"],
    ["yearly", "2025"],
    ["hourly", "Report"],
  ])("names a range report's %s period %j", (period, line) => {
    expect(rangeSubtitle(props(period, "2025-12-14", "2025-12-20", "2025-12-01"))).toBe(line);
  });
});

describe("the e-mail address check", () => {
  it.each([
    ["a@", true],
    [" owner@quillmar.test ", true],
    ["owner.quillmar.test", false],
    ["", false],
  ])("%j sendable: %s", (address, ok) => {
    expect(isSendableAddress(address)).toBe(ok);
  });
});
