import { describe, expect, it } from "vitest";
import {
  buildDoubleWidthLine,
  buildDoubleWidthLineFitting,
  center,
  cleanField,
  infoPair,
  lineWidth,
  orderTypeLabel,
  rightAlignRow,
  roundingText,
  taxLabel,
  twoCol,
  wordWrap,
} from "./frame";

describe("paper width", () => {
  it.each([
    ["58mm", 30],
    ["80mm", 46],
    ["58MM", 46],
    [" 58mm", 46],
    ["", 46],
  ])("%j prints %i columns", (paper, width) => {
    expect(lineWidth(paper)).toBe(width);
  });
});

describe("text helpers", () => {
  it.each([
    ["centres with the odd blank behind", "abc", 8, "  abc"],
    ["cuts a text as wide as the line", "abcdef", 4, "abcd"],
    ["counts characters, not bytes", "Café", 8, "  Café"],
  ])("center %s", (_, text, width, expected) => {
    expect(center(text, width)).toBe(expected);
  });

  it.each([
    ["blank text", "   ", 10, [""]],
    ["words that just fit", "abcd efghi", 10, ["abcd efghi"]],
    ["any white space separates", "Paneer\n\tButter  Masala", 10, ["Paneer", "Butter", "Masala"]],
    [
      "a long word in full-width pieces",
      "a".repeat(25),
      10,
      ["a".repeat(10), "a".repeat(10), "aaaaa"],
    ],
    [
      "a long word's rest takes the next word",
      "ab cdefghijklmn op",
      10,
      ["ab", "cdefghijkl", "mn op"],
    ],
    ["width 0 counts as 1", "ab", 0, ["a", "b"]],
  ])("wordWrap: %s", (_, text, width, lines) => {
    expect(wordWrap(text, width)).toEqual(lines);
  });

  it("rightAlignRow puts the amount in the last 12 columns and never cuts a long label", () => {
    expect(rightAlignRow("TIP", "Rs 5.00", 30)).toBe(`TIP${" ".repeat(15)}     Rs 5.00`);
    expect(rightAlignRow("A".repeat(20), "Rs 5.00", 30)).toHaveLength(32);
  });

  it.each([
    ["twoCol fills the line", twoCol("ab", "cd", 8), "ab    cd"],
    ["twoCol keeps one blank when full", twoCol("abcde", "fgh", 6), "abcde fgh"],
    ["infoPair fills like twoCol", infoPair("ab", "cd", 8), "ab    cd"],
    ["infoPair cuts the right text", infoPair("Staff:", "Ramachandran", 12), "Staff: Ramac"],
    ["infoPair drops a right text with no room", infoPair("Covers:", "12", 7), "Covers: "],
  ])("%s", (_, actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe("double-width lines", () => {
  it.each([
    ["TOTAL", "Rs 858.90", 23, `TOTAL${" ".repeat(9)}Rs 858.90`],
    ["TOTAL", "Rs 858.90", 15, "TOTAL Rs 858.90"],
    ["TOTAL", "Rs 858.90", 14, null],
  ])("strict %s %s in %i", (label, amount, width, expected) => {
    expect(buildDoubleWidthLine(label, amount, width)).toBe(expected);
  });

  it.each([
    ["fits", "TOTAL", "Rs 858.90", 19, `TOTAL${" ".repeat(5)}Rs 858.90`],
    ["label cut to leave a blank", "TOTAL AMOUNT", "Rs 858.90", 15, "TOTAL Rs 858.90"],
    ["label gone", "TOTAL", "Rs 858.90", 10, " Rs 858.90"],
    ["amount alone, its end kept", "TOTAL", "Rs 123456.78", 8, "23456.78"],
    ["width 0 counts as 1", "TOTAL", "Rs 1.00", 0, "0"],
  ])("fitting: %s", (_, label, amount, width, expected) => {
    expect(buildDoubleWidthLineFitting(label, amount, width)).toBe(expected);
  });
});

describe("field values", () => {
  it("drops control characters but keeps line feeds and non-ASCII text", () => {
    expect(cleanField("T1\x1bp\x00\x19\r\t\x7f\nRoom – Süd")).toBe("T1p\nRoom – Süd");
  });

  it.each([
    [null, ""],
    [undefined, ""],
    [0, "0"],
    [432, "432"],
  ])("%j reads as %j", (value, text) => {
    expect(cleanField(value)).toBe(text);
  });
});

describe("common rules", () => {
  it.each([
    ["dine_in", "Dine In"],
    ["DINE IN", "Dine In"],
    ["home delivery", "Delivery"],
    ["takeaway", "Takeaway"],
    ["", "Takeaway"],
  ])("order type %j is %j", (type, label) => {
    expect(orderTypeLabel(type)).toBe(label);
  });

  it.each([
    [2.5, 9, "CGST (2.5%)"],
    [undefined, 9, "CGST (9%)"],
    [null, undefined, "CGST"],
  ])("tax label from %j, profile %j: %j", (percent, profile, label) => {
    expect(taxLabel("CGST", percent, profile)).toBe(label);
  });

  it.each([
    [0, "+Rs 0.00"],
    [0.4, "+Rs 0.40"],
    [-0.4, "Rs -0.40"],
  ])("rounding %j prints %j", (value, text) => {
    expect(roundingText(value)).toBe(text);
  });
});
