// The worked examples of the bill and KOT texts: each case builds one text
// and checks the lines that carry the rule.
import { describe, expect, it } from "vitest";
import { generateBillFormat1 } from "./billFormat1";
import { generateDefaultBoldV1 } from "./billFormat2";
import { generateCompactBillV1 } from "./compactBillV1";
import { ESC_POS, type BillItem, type CompactBillData } from "./frame";
import { generateCompactKotBoldV1 } from "./standardKotBoldV1";
import { generateCompactKotV1, type CompactKotData } from "./standardKotV1";
import {
  SAMPLE_KOT_RESTAURANT,
  SAMPLE_RESTAURANT,
  sampleBill,
  readableLines,
  sampleKot,
  pinClock,
  visibleLines,
} from "../../testing/billTextSamples";

pinClock();

const b = (count: number) => " ".repeat(count);

const NO_CHARGES = { cgst: 0, sgst: 0, totalAmount: 818 } satisfies Partial<CompactBillData>;

const compact = (fields: Partial<CompactBillData>, paper = "80mm") =>
  visibleLines(generateCompactBillV1(SAMPLE_RESTAURANT, sampleBill(fields), paper));

/** The rows from the column header to the separator after the items. */
function itemRows(lines: string[]): string[] {
  const header = lines.findIndex((line) => line.startsWith("ITEM"));
  const end = lines.indexOf(lines[header + 1], header + 2);
  return lines.slice(header + 2, end);
}

const oneItem = (item: Partial<BillItem>): Partial<CompactBillData> => ({
  items: [{ name: "Tea", quantity: 1, rate: 20, price: 20, ...item }],
});

describe("compact bill", () => {
  it("prints a reprint's order and tokens on one 80 mm line ending at column 46", () => {
    const line = compact({ isReprint: true, tokenNumbers: [12, 13] }).find((l) =>
      l.startsWith("ORDER ID"),
    );
    expect(line).toBe(`ORDER ID: 432 (REPRINT)${" ".repeat(10)}Token: 12, 13`);
    expect(line).toHaveLength(46);
  });

  it("prints them on three 58 mm lines", () => {
    const lines = compact({ isReprint: true, tokenNumbers: ["12", 13] }, "58mm");
    const at = lines.indexOf("ORDER ID: 432");
    expect(lines.slice(at, at + 4)).toEqual([
      "ORDER ID: 432",
      "REPRINT",
      "Token: 12, 13",
      "ORDER TYPE: Dine In | Table: T-1",
    ]);
  });

  it.each([
    ["a rounding of 0.0005 is no charge", 0.0005, undefined],
    ["a rounding of 0.002 is a charge", 0.002, "+Rs 0.00"],
    ["a negative rounding keeps its minus after Rs", -0.4, "Rs -0.40"],
  ])("%s", (_, roundingAdj, shown) => {
    const lines = compact({ ...NO_CHARGES, roundingAdj });
    const rounding = lines.find((line) => line.startsWith("ROUNDING ADJ"));
    expect(rounding).toBe(shown && `ROUNDING ADJ${" ".repeat(46 - 12 - shown.length)}${shown}`);
    expect(lines.some((line) => line.startsWith("SUB TOTAL"))).toBe(shown !== undefined);
    // Header, items and total have their separators; the summary has one only with charges.
    expect(lines.filter((line) => line === "-".repeat(46))).toHaveLength(shown ? 4 : 3);
  });

  it.each([
    ["no percentage anywhere", { cgstPercent: undefined }, { cgst: undefined }, "CGST"],
    ["the profile's percentage", { cgstPercent: undefined }, { cgst: 2.5 }, "CGST (2.5%)"],
    ["the bill's percentage first", { cgstPercent: 9 }, { cgst: 2.5 }, "CGST (9%)"],
  ])("tax label with %s", (_, bill, preferences, label) => {
    const customer = { ...SAMPLE_RESTAURANT, preferences };
    const lines = visibleLines(generateCompactBillV1(customer, sampleBill(bill)));
    expect(lines.find((line) => line.startsWith("CGST"))).toBe(
      label + " ".repeat(46 - label.length - 8) + "Rs 20.45",
    );
  });

  it.each([
    ["a whole rate without decimals", 419, "419     "],
    ["any other rate with two", 419.5, "419.50  "],
  ])("prints %s", (_, rate, cell) => {
    const [row] = itemRows(compact(oneItem({ rate })));
    expect(row.slice(29, 37)).toBe(cell);
  });

  it("prints an add-on modifier under the item's numbers, its quantity only above 1", () => {
    const modifiers = [
      { name: "Cheese", priceType: "addon" as const, price: 30, quantity: 2 },
      { name: "Sugar Free", priceType: "override" as const, price: 0, quantity: 1 },
    ];
    expect(itemRows(compact(oneItem({ modifiers })))).toEqual([
      `Tea${b(20)} 1${b(4)}20${b(10)}20.00`,
      `  --Cheese${b(13)} x2${b(3)}+30${b(9)}60.00`,
      `  --Sugar Free${b(9)}${b(6)}0${b(12)}0.00`,
      "  [OVERRIDE]",
    ]);
  });

  it.each([
    ["a 30-character name at 80 mm", "80mm", "Chicken Biryani Family Pack XL", 23],
    ["a long name at 58 mm", "58mm", "Chicken Biryani Family", 10],
  ])("single-line names: %s stands alone, the numbers below", (_, paper, name, column) => {
    const rows = itemRows(compact({ ...oneItem({ name }), item_name_single_line: true }, paper));
    expect(rows[0]).toBe(name);
    expect(rows[1].slice(0, column + 1)).toBe(" ".repeat(column + 1));
    expect(rows[1].slice(column + 1).startsWith("1")).toBe(true);
  });

  it("wraps a long name under its first line without the switch", () => {
    const rows = itemRows(compact(oneItem({ name: "Chicken Biryani Family Pack XL" })));
    expect(rows).toEqual([`Chicken Biryani Family${b(2)}1${b(4)}20${b(10)}20.00`, "Pack XL"]);
  });

  it.each([
    ["hides the address when switched off", { show_address: false }, false, false],
    ["shows it when the switch is absent", { show_address: undefined }, true, false],
    ["shows the mobile number only when switched on", { show_mobile: true }, true, true],
  ])("%s", (_, switches, address, mobile) => {
    const customer = {
      ...SAMPLE_RESTAURANT,
      details: { ...SAMPLE_RESTAURANT.details, mobile_number: "9876543210" },
    };
    const text = generateCompactBillV1(customer, sampleBill(switches));
    expect(text.includes("Main Street")).toBe(address);
    expect(text.includes("Ph: 9876543210")).toBe(mobile);
  });

  it("wraps a 60-character name into two centred bold lines", () => {
    const customer = { details: { restaurant_name: `${"a".repeat(30)} ${"b".repeat(29)}` } };
    const lines = generateCompactBillV1(customer, sampleBill()).split("\n");
    expect(lines.slice(0, 2)).toEqual([
      `${ESC_POS.BOLD_ON}${b(8)}${"A".repeat(30)}${ESC_POS.BOLD_OFF}`,
      `${ESC_POS.BOLD_ON}${b(8)}${"B".repeat(29)}${ESC_POS.BOLD_OFF}`,
    ]);
  });

  it("prints no table for a takeaway order", () => {
    expect(compact({ orderType: "takeaway" })).toContain("ORDER TYPE: Takeaway");
  });

  it.each([
    ["the total", { totalAmount: undefined }],
    ["the items", { items: undefined }],
    ["an item's rate", oneItem({ rate: undefined })],
  ])("fails without %s", (_, fields) => {
    expect(() =>
      generateCompactBillV1(SAMPLE_RESTAURANT, sampleBill(fields as Partial<CompactBillData>)),
    ).toThrow(TypeError);
  });
});

describe("bill formats 1 and 2", () => {
  it("format 1 without charges goes from the last item straight to the total", () => {
    const lines = visibleLines(generateBillFormat1(SAMPLE_RESTAURANT, sampleBill(NO_CHARGES)));
    const total = lines.findIndex((line) => line.startsWith("TOTAL"));
    expect(lines[total - 1]).toBe(`Kothimeera Kodi Pu${b(8)}1${b(4)}399${b(7)}399.00`);
    expect(lines.some((line) => line.startsWith("SUB TOTAL"))).toBe(false);
  });

  it.each([
    ["80mm", 9_999_999.99, "TOTAL Rs 9999999.99"],
    ["80mm", 999_999_999_999.5, "TOTAL 999999999999.50"],
    ["80mm", 123_456_789_012_345, "TOT 123456789012345.00"],
    ["58mm", 999.5, "TOTAL Rs 999.50"],
    ["58mm", 99_999.5, "TOTAL 99999.50"],
    ["58mm", 1_234_567.5, "TOT 1234567.50"],
    ["58mm", 123_456_789.5, "TOTAL 123456789"],
  ])("format 1 at %s fits the total %d as %j", (paper, totalAmount, shown) => {
    const lines = visibleLines(
      generateBillFormat1(SAMPLE_RESTAURANT, sampleBill({ totalAmount }), paper),
    );
    const half = paper === "58mm" ? 15 : 23;
    const line = lines.find((l) => l.startsWith("TOT"));
    expect(line?.replace(/ +/, " ")).toBe(shown);
    expect(line).toHaveLength(half);
  });

  it.each([
    ["58mm", "s 98765432101234.50"],
    ["80mm", "TOTAL AMO Rs 98765432101234.50"],
  ])("format 2 at %s fits an over-long total as %j", (paper, shown) => {
    const bill = sampleBill({ totalAmount: 98_765_432_101_234.5 });
    const lines = generateDefaultBoldV1(SAMPLE_RESTAURANT, bill, paper).split("\n");
    const { DOUBLE_WIDTH, FONT_A, FONT_B, BOLD_ON, BOLD_OFF, NORMAL_SIZE } = ESC_POS;
    expect(lines).toContain(
      DOUBLE_WIDTH + FONT_B + BOLD_ON + shown + BOLD_OFF + NORMAL_SIZE + FONT_A,
    );
  });
});

const kot = (fields: Partial<CompactKotData>, paper = "80mm", bold = false) =>
  visibleLines(
    (bold ? generateCompactKotBoldV1 : generateCompactKotV1)(
      SAMPLE_KOT_RESTAURANT,
      sampleKot(fields),
      paper,
    ),
  );

const kotLine = (lines: string[], start: string) => lines.find((line) => line.startsWith(start));

describe("KOT", () => {
  it.each([
    ["KOT-15", "15"],
    ["kot - 15", "15"],
    [15, "15"],
    ["ORD-KOT-1", "ORD-KOT-1"],
  ])("order id %j prints KOT No %j", (orderId, number) => {
    expect(kotLine(kot({ orderId, tokenNo: null }), "KOT No")).toBe(`KOT No: ${number}`);
  });

  it.each([
    [0, `KOT No: 432${b(27)}Token: 0`],
    ["", "KOT No: 432"],
    ["  ", "KOT No: 432"],
    [undefined, "KOT No: 432"],
  ])("token %j", (tokenNo, line) => {
    expect(kotLine(kot({ tokenNo }), "KOT No")).toBe(line);
  });

  it("puts a long name's quantity on its last line and a wrapped modifier's x3 on its last", () => {
    const items = [
      {
        name: "Paneer Butter Masala With Butter Naan And Jeera Rice Combo",
        quantity: 2,
        modifiers: [
          { name: "Extra spicy with lemon", priceType: "addon" as const, price: 10, quantity: 3 },
          { name: "Onion", priceType: "addon" as const, price: 10, quantity: 1 },
        ],
      },
    ];
    const lines = kot({ items }, "58mm");
    const first = lines.findIndex((line) => line.startsWith("1."));
    expect(lines.slice(first, first + 7)).toEqual([
      `1. Paneer Butter Masala${b(3)}${b(4)}`,
      "   With Butter Naan And",
      `   Jeera Rice Combo${b(7)}   2`,
      `   -- Extra spicy with${b(4)}${b(4)}`,
      `   lemon${b(18)}  x3`,
      `   -- Onion${b(15)}${b(4)}`,
      "-".repeat(30),
    ]);
  });

  it("sums the quantities in their shortest form", () => {
    const items = [
      { name: "Tea", quantity: 1.5 },
      { name: "Bun", quantity: 1 },
    ];
    expect(kot({ items })).toContain(`${" ".repeat(16)}Total qty :2.5`);
  });

  it.each([
    ["80mm", 46],
    ["58mm", 30],
  ])("the bold KOT's token ends at column W at %s", (paper, width) => {
    const text = generateCompactKotBoldV1(
      SAMPLE_KOT_RESTAURANT,
      sampleKot({ orderId: "ORD-123456", tokenNo: 7 }),
      paper,
    );
    const raw = text.split("\n").find((line) => line.startsWith("KOT No"));
    expect(raw).toBe(
      `KOT No: ${ESC_POS.BOLD_ON}ORD-123456${ESC_POS.BOLD_OFF}${" ".repeat(width - 26)}` +
        `Token: ${ESC_POS.BOLD_ON}7${ESC_POS.BOLD_OFF}`,
    );
  });

  it("prints no table for a takeaway order", () => {
    expect(kot({ orderType: "takeaway" }).some((line) => line.startsWith("Table"))).toBe(false);
  });

  it("fails for an item without a numeric quantity", () => {
    const items = [{ name: "Tea", quantity: "2" as unknown as number }];
    expect(() => kot({ items })).toThrow(TypeError);
  });
});

describe("control characters in field values", () => {
  // ESC p 0 25 would open the cash drawer; CR would move the print head back.
  const DRAWER = "\x1bp\x00\x19\r";

  it.each([
    ["compact bill", generateCompactBillV1],
    ["format 1", generateBillFormat1],
    ["format 2", generateDefaultBoldV1],
  ])("are dropped from the %s: only its own sequences stay", (_, generate) => {
    const dirty = sampleBill({
      tableName: `T${DRAWER}1`,
      paymentMethod: `Cash${DRAWER}`,
      tokenNumbers: [`1${DRAWER}2`],
      items: [{ name: `Tea${DRAWER}`, quantity: 1, rate: 20, price: 20 }],
    });
    const clean = sampleBill({
      tableName: "Tp1",
      paymentMethod: "Cashp",
      tokenNumbers: ["1p2"],
      items: [{ name: "Teap", quantity: 1, rate: 20, price: 20 }],
    });
    const text = generate(SAMPLE_RESTAURANT, dirty, "80mm");
    expect(text).toBe(generate(SAMPLE_RESTAURANT, clean, "80mm"));
    // Every control byte left is part of a named sequence of the layout.
    expect(readableLines(text).join("")).not.toContain("<x");
  });

  it.each([
    ["compact KOT", generateCompactKotV1],
    ["bold KOT", generateCompactKotBoldV1],
  ])("are dropped from the %s", (_, generate) => {
    const dirty = sampleKot({ tableName: `T${DRAWER}1`, tokenNo: `7${DRAWER}` });
    const text = generate(SAMPLE_KOT_RESTAURANT, dirty, "80mm");
    expect(text).toBe(
      generate(SAMPLE_KOT_RESTAURANT, sampleKot({ tableName: "Tp1", tokenNo: "7p" }), "80mm"),
    );
    expect(visibleLines(text)).toContain("Table : Tp1");
  });
});
