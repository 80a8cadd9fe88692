import { describe, expect, it } from "vitest";
import {
  APP_VERSION,
  getAllUpdates,
  getLatestUpdate,
  isSectionTitle,
  UPDATE_NOTES,
} from "./version";

const MONTHS = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

/** "July 10, 2026" or "May 2026": months since year 0, and the day when given. */
function noteDate(text: string): { month: number; day?: number } {
  const parts = /^([A-Z][a-z]+) (?:(\d{1,2}), )?(\d{4})$/.exec(text);
  const month = parts ? MONTHS.indexOf(parts[1]) : -1;
  if (!parts || month < 0) throw new Error(`unreadable release date "${text}"`);
  return { month: Number(parts[3]) * 12 + month, day: parts[2] ? Number(parts[2]) : undefined };
}

describe("release notes table", () => {
  it("lists the notes newest first", () => {
    const dates = UPDATE_NOTES.map((note) => noteDate(note.date));
    dates.slice(1).forEach((older, i) => {
      const newer = dates[i];
      const sameMonth = newer.month === older.month;
      expect(newer.month, UPDATE_NOTES[i + 1].date).toBeGreaterThanOrEqual(older.month);
      if (sameMonth && newer.day !== undefined && older.day !== undefined) {
        expect(newer.day, UPDATE_NOTES[i + 1].date).toBeGreaterThanOrEqual(older.day);
      }
    });
  });

  it("starts with the page's own version", () => {
    expect(getLatestUpdate()).toBe(UPDATE_NOTES[0]);
    expect(getLatestUpdate().version).toBe(APP_VERSION);
  });

  it.each(UPDATE_NOTES.map((note, index) => [index, note.version, note] as const))(
    "entry %i (%s) has a dotted version and something to show",
    (_, version, note) => {
      expect(version).toMatch(/^\d+(\.\d+)+$/);
      const lines = Object.values(note.highlights).flat();
      expect(lines.length).toBeGreaterThan(0);
      for (const line of lines) expect(line.trim()).not.toBe("");
    },
  );

  // A bullet that happens to pass `isSectionTitle` would show as an empty
  // sub-heading, and bullets before the first sub-heading would have none.
  it.each(
    UPDATE_NOTES.map(
      (note, index) => [index, note.version, note.highlights.newFeatures] as const,
    ).filter(([, , lines]) => lines?.length),
  )("new features of entry %i (%s) open with a sub-heading, each with lines", (_, __, lines) => {
    const features = lines ?? [];
    expect(isSectionTitle(features[0])).toBe(true);
    features.forEach((line, i) => {
      if (!isSectionTitle(line)) return;
      const next = features[i + 1];
      expect(next !== undefined && !isSectionTitle(next), `"${line}" has no lines`).toBe(true);
    });
  });

  it("hands out a copy that leaves the table untouched", () => {
    const all = getAllUpdates();
    all.reverse();
    expect(getAllUpdates()[0]).toBe(UPDATE_NOTES[0]);
  });
});

describe("isSectionTitle", () => {
  it.each([
    ["How To Use", true],
    ["QR Ordering", true],
    ["LTV Implementation", true],
    ["High Speed Functionality Implementation", true],
    ["  Split Payments  ", true],
    ["Abcdefghij Abcdefghij Abcdefghij Abcdefghij Abcdefg", false], // 51 characters
    ["Abcdefghij Abcdefghij Abcdefghij Abcdefghij Abcdef", true], // 50 characters
    [
      "Recipe Updates Now supports editing ingredients and managing menu assignments for better inventory tracking and kitchen management",
      false,
    ],
    ["Lifetime Value (LTV) tracking enables better customer retention analytics", false],
    ["Lifetime Value (LTV)", false],
    ["Split  Payments", false], // two blanks make an empty word
    ["Outlet-specific addons", false],
    ["Éclair Menu", false],
    ["", false],
    ["   ", false],
  ])("%j → %s", (line, expected) => {
    expect(isSectionTitle(line)).toBe(expected);
  });
});
