import { describe, expect, it } from "vitest";
import {
  APP_VERSION,
  getAllUpdates,
  getLatestUpdate,
  isSectionTitle,
  UPDATE_NOTES,
} from "./version";

describe("release notes table", () => {
  // version, date, sub-headings of newFeatures in order, newFeatures lines, improvements lines
  it.each([
    [0, "1.73", "July 10, 2026", ["Inventory Transfer"], 2, 1],
    [
      1,
      "1.72",
      "June 1, 2026",
      [
        "Franchise Analytics",
        "Variant Menu Support",
        "Split Payments",
        "QR Ordering",
        "Customer Analytics",
        "Inventory Linking",
        "Version Controller",
      ],
      14,
      3,
    ],
    [
      2,
      "1.70",
      "May 2026",
      [
        "Multi Menu Concept",
        "How To Use",
        "Printer Canvas Enhancements",
        "High Speed Functionality Implementation",
      ],
      20,
      2,
    ],
    [
      3,
      "1.69",
      "April 2026",
      ["LTV Implementation", "Tokenization Support", "Token Number Management", "Printer Canvas"],
      14,
      1,
    ],
    [4, "1.67", "April 2026", [], 0, 2],
    [5, "1.66", "April 2026", [], 0, 7],
    [6, "1.72", "March 2026", ["Recipe Management"], 6, 5],
  ])(
    "entry %i is %s of %s with its sub-headings and line counts",
    (index, version, date, headings, featureCount, improvementCount) => {
      const note = UPDATE_NOTES[index];
      expect(note.version).toBe(version);
      expect(note.date).toBe(date);
      const features = note.highlights.newFeatures ?? [];
      expect(features.filter(isSectionTitle)).toEqual(headings);
      expect(features).toHaveLength(featureCount);
      expect(note.highlights.improvements).toHaveLength(improvementCount);
      expect(note.highlights.bugFixes).toBeUndefined();
    },
  );

  it("has seven entries, two of them 1.72, told apart by place", () => {
    const all = getAllUpdates();
    expect(all.map((note) => note.version)).toEqual([
      "1.73",
      "1.72",
      "1.70",
      "1.69",
      "1.67",
      "1.66",
      "1.72",
    ]);
    expect(all[1]).not.toBe(all[6]);
  });

  it("starts with the page's own version", () => {
    expect(APP_VERSION).toBe("1.73");
    expect(getLatestUpdate()).toBe(UPDATE_NOTES[0]);
    expect(getLatestUpdate().version).toBe(APP_VERSION);
  });

  it("keeps texts as written, trailing full stops included", () => {
    expect(getLatestUpdate().highlights.newFeatures?.[1]).toBe(
      "Transfer inventory items from one franchise branch to another seamlessly.",
    );
    expect(UPDATE_NOTES[2].highlights.improvements).toEqual([
      "Image upload speed has been increased",
      "Minor bug fixes and stability improvements",
    ]);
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
