// The worked examples of bill formats 3 to 9: each case builds one text and
// checks the lines that carry the rule.
import { describe, expect, it } from "vitest";
import { generateStandardDetailedReceiptV1 } from "./billFormat3";
import { generateStandardInvoiceBillV2, type StandardInvoiceBillData } from "./billFormat4";
import { generateBillFormatV3 } from "./billFormat5";
import { generateBillFormatV4 } from "./billFormat6";
import { generateBillFormatV5 } from "./billFormat7";
import { generateBillFormatV6 } from "./billFormat8";
import { generateBillFormat9 } from "./billFormat9";
import { textLength, type CompactBillCustomer, type CompactBillData } from "./frame";
import { commaAddressLines } from "./numberedRows";
import {
  FULL_RESTAURANT,
  SAMPLE_RESTAURANT,
  fullBill,
  pinClock,
  readableLines,
  sampleBill,
  visibleLines,
} from "../../testing/billTextSamples";

pinClock();

type Generator = (
  customer: CompactBillCustomer,
  bill: StandardInvoiceBillData,
  paperSize?: string,
) => string;

const FORMATS: [string, Generator][] = [
  ["3", generateStandardDetailedReceiptV1],
  ["4", generateStandardInvoiceBillV2],
  ["5", generateBillFormatV3],
  ["6", generateBillFormatV4],
  ["7", generateBillFormatV5],
  ["8", generateBillFormatV6],
  ["9", generateBillFormat9],
];

const NO_CHARGES = { cgst: 0, sgst: 0, totalAmount: 818 } satisfies Partial<CompactBillData>;

const lines = (generate: Generator, fields: Partial<StandardInvoiceBillData>, paper = "80mm") =>
  visibleLines(generate(SAMPLE_RESTAURANT, sampleBill(fields), paper));

const isRule = (line: string) => /^-+$/.test(line);

/** The line starting with `start`, and the lines around it. */
function around(all: string[], start: string, before = 1, after = 1): string[] {
  const at = all.findIndex((line) => line.startsWith(start));
  expect(at).toBeGreaterThanOrEqual(0);
  return all.slice(at - before, at + after + 1);
}

describe("every format", () => {
  it.each(FORMATS)(
    "format %s prints the rounding with its own sign and currency",
    (format, generate) => {
      const SIGNS: Record<string, [string, string]> = {
        "3": ["+0.40", "-0.40"],
        "4": ["+0.40", "-0.40"],
        "5": ["+0.40", "-0.40"],
        "6": ["+Rs0.40", "-Rs0.40"],
        "7": ["+Rs 0.40", "Rs -0.40"],
        "8": ["+Rs 0.40", "Rs -0.40"],
        "9": ["0.40", "-0.40"],
      };
      const rounding = (roundingAdj: number) =>
        lines(generate, { ...NO_CHARGES, roundingAdj })
          .find((line) => /Round ?Off/i.test(line))
          ?.replace(/^.*Round ?Off:?/i, "")
          .trim();
      expect([rounding(0.4), rounding(-0.4)]).toEqual(SIGNS[format]);
    },
  );

  it.each(FORMATS)("format %s prints the mobile number by its own rule", (format, generate) => {
    const shown = (show_mobile: boolean | undefined) =>
      generate(FULL_RESTAURANT, sampleBill({ show_mobile })).includes("Ph: 9876543210");
    expect([shown(undefined), shown(true), shown(false)]).toEqual([format === "9", true, false]);
  });

  it.each(FORMATS)("format %s strips control characters from every field", (_, generate) => {
    const planted = "\x1bp\x00\x19\x7f";
    const customer: CompactBillCustomer = {
      details: {
        restaurant_name: `Dosa${planted}`,
        address: `12${planted}, Main Street`,
        mobile_number: `98${planted}76`,
        gstin: `36AB${planted}`,
        fssai_license: `136${planted}`,
      },
    };
    const bill = fullBill({
      orderId: `43${planted}2`,
      tableName: `T${planted}1`,
      paymentMethod: `Ca${planted}sh`,
      tokenNumbers: [`1${planted}2`],
      staffName: `Ra${planted}vi`,
      items: [
        {
          name: `Fish${planted} Fry`,
          quantity: 1,
          rate: 10,
          price: 10,
          modifiers: [{ name: `Lemon${planted}`, priceType: "addon", price: 1, quantity: 1 }],
        },
      ],
    });
    for (const paper of ["80mm", "58mm"]) {
      const text = readableLines(generate(customer, bill, paper)).join("\n");
      expect(text).not.toMatch(/<x[0-9a-f]{2}>/);
      expect(text).toContain("Fishp Fry");
    }
  });

  it.each(FORMATS)("format %s fails on a bill without a required amount", (_, generate) => {
    const bill = { ...sampleBill(), totalAmount: undefined } as unknown as CompactBillData;
    expect(() => generate(SAMPLE_RESTAURANT, bill)).toThrow("totalAmount must be a number");
  });
});

describe("the comma address split", () => {
  it.each([
    ["pieces within 42 on one line", "12, Main Street, Banjara Hills, Hyderabad", 46, 1],
    ["a piece passing 42 starts the next", "12, Main Street, Banjara Hills, Hyderabad 5", 46, 2],
    ["empty pieces dropped", " 12 ,, Main Street , ", 46, 1],
  ])("%s", (_, address, width, count) => {
    const split = commaAddressLines(address, width);
    expect(split).toHaveLength(count);
    expect(split.every((line) => textLength(line) <= width - 4)).toBe(true);
  });

  it("cuts a 50-character piece to 46", () => {
    const long = "x".repeat(50);
    expect(commaAddressLines(`12, ${long}, City`, 46)).toEqual(["12", "x".repeat(46), "City"]);
  });

  it("centres each line in format 6", () => {
    const customer = { details: { restaurant_name: "A", address: "12, Main Street, City" } };
    const text = visibleLines(generateBillFormatV4(customer, sampleBill()));
    expect(text[1]).toBe(`${" ".repeat(12)}12, Main Street, City`);
  });
});

describe("bill format 3", () => {
  it("prints the total quantity alone without charges, and still the grand total", () => {
    const all = lines(generateStandardDetailedReceiptV1, NO_CHARGES);
    expect(around(all, "Total Qty", 1, 1)).toEqual([
      "-".repeat(46),
      "Total Qty: 2",
      `Grand Total${" ".repeat(26)}Rs 818.00`,
    ]);
  });

  it("prints its 47-character header without its leading blank", () => {
    const header = lines(generateStandardDetailedReceiptV1, {}).find((line) =>
      line.startsWith("No Item"),
    );
    expect(header).toBe(`No Item${" ".repeat(17)}Qty   Price     Amount`);
    expect(header).toHaveLength(46);
  });
});

describe("bill format 4", () => {
  it("prints separators only around the net amount without charges", () => {
    const all = lines(generateStandardInvoiceBillV2, NO_CHARGES);
    const rules = all.flatMap((line, at) => (isRule(line) ? [at] : []));
    expect(rules).toHaveLength(2);
    expect(all[rules[0] + 1]).toBe(`TOTAL${" ".repeat(9)}Rs 818.00`);
    expect(rules[1]).toBe(rules[0] + 2);
    expect(all[rules[0] - 1]).toMatch(/^ {2}2 Kothimeera Kodi Pu/);
  });

  it("marks a 58 mm reprint on lines of its own", () => {
    const all = lines(
      generateStandardInvoiceBillV2,
      { isReprint: true, paymentMethod: "" },
      "58mm",
    );
    expect(around(all, "Order ID", 0, 4)).toEqual([
      "Order ID: 432",
      "       *** REPRINT ***",
      "Date: 17/12/26",
      "Time: 09:05",
      "Table: T-1",
    ]);
  });

  it("prints no reprint mark on 80 mm", () => {
    const all = lines(generateStandardInvoiceBillV2, { isReprint: true });
    expect(all.some((line) => line.includes("REPRINT"))).toBe(false);
  });

  it.each([
    ["a table and a payment", {}, ["Table: T-1", "Payment: CASH"]],
    ["a payment only", { orderType: "takeaway" }, ["Payment: CASH"]],
  ])("row two with %s", (_, fields, expected) => {
    const all = lines(generateStandardInvoiceBillV2, fields);
    const [rowTwo, next] = around(all, "Order ID", 0, 2).slice(1);
    expect(rowTwo.startsWith(expected[0])).toBe(true);
    expect(rowTwo.endsWith("Date: 17/12/26")).toBe(true);
    expect(next === "Payment: CASH").toBe(expected.length === 2);
  });

  it.each([
    ["the bill's percentage", { serviceChargePercent: 10 }, null, "Serv Chrg @ 10%"],
    ["the profile's percentage", {}, 12.5, "Serv Chrg @ 12.5%"],
    ["neither", {}, null, "Service Charge"],
    ["a percentage of 0", { serviceChargePercent: 0 }, 10, "Service Charge"],
  ])("labels the service charge from %s", (_, fields, profile, label) => {
    const customer = { ...SAMPLE_RESTAURANT, preferences: { service_charge: profile } };
    const bill = { ...sampleBill({ serviceCharge: 81.8 }), ...fields };
    const all = visibleLines(generateStandardInvoiceBillV2(customer, bill));
    expect(all).toContain(label + " ".repeat(46 - label.length - 5) + "81.80");
  });
});

describe("bill format 5", () => {
  it("prints the order and the date on two lines at 80 mm", () => {
    expect(around(lines(generateBillFormatV3, {}), "ORDER ID", 0, 1)).toEqual([
      "ORDER ID: 432",
      "DATE: 17/12/26",
    ]);
  });

  it.each([
    [
      "no taxes, a discount",
      { ...NO_CHARGES, discount: 10, totalAmount: 808 },
      ["rule", "DISCOUNT", "rule", "TOTAL"],
    ],
    ["no charges at all", NO_CHARGES, ["rule", "TOTAL"]],
  ])("has no GST table and no doubled separator with %s", (_, fields, shape) => {
    const all = lines(generateBillFormatV3, fields);
    expect(all.some((line) => line.includes("TAX%"))).toBe(false);
    const from = all.findIndex((line) => line.startsWith("TOTAL ITEM(S)")) + 1;
    const after = all.slice(from, from + shape.length);
    expect(after.map((line) => (isRule(line) ? "rule" : line.split(" ")[0]))).toEqual(shape);
  });

  it("adds the profile's 2.5 % and 2.5 % to a combined rate of 5.00%, never cut", () => {
    const bill = sampleBill({ cgstPercent: undefined, sgstPercent: undefined });
    for (const paper of ["80mm", "58mm"]) {
      const all = visibleLines(generateBillFormatV3(SAMPLE_RESTAURANT, bill, paper));
      expect(all[all.findIndex((line) => line.includes("TAX%")) + 2]).toMatch(/^ ?5\.00%/);
    }
  });
});

describe("bill format 6", () => {
  it.each([
    ["80mm", ["Date: 17 Dec 2026 09:05   Order: Dine In | T-1"]],
    ["58mm", ["Date: 17 Dec 2026 09:05", "Order: Dine In | T-1"]],
  ])("prints the date and the type of table T-1 at %s", (paper, expected) => {
    const all = lines(generateBillFormatV4, {}, paper);
    expect(around(all, "Date:", 0, expected.length - 1)).toEqual(expected);
  });

  it("goes from the item separator to the grand total without charges", () => {
    const all = lines(generateBillFormatV4, NO_CHARGES);
    expect(all.some((line) => line.includes("BILL SUMMARY"))).toBe(false);
    expect(around(all, "GRAND TOTAL", 2, 0)).toEqual([
      `  1 Kothimeera Kodi Pu${" ".repeat(16)}Rs399.00`,
      "-".repeat(46),
      `GRAND TOTAL${" ".repeat(27)}Rs818.00`,
    ]);
  });

  it("glues Rs to item amounts", () => {
    expect(lines(generateBillFormatV4, {})).toContain(`  1 Apollo Fish${" ".repeat(23)}Rs419.00`);
  });

  it.each(["80mm", "58mm"])("ends modifier rows at the line width at %s", (paper) => {
    const all = visibleLines(generateBillFormatV4(FULL_RESTAURANT, fullBill(), paper));
    const modifier = all.find((line) => line.startsWith("    --Raita"));
    expect(modifier).toHaveLength(paper === "80mm" ? 46 : 30);
    expect(modifier?.endsWith(" x2      60.00")).toBe(true);
  });
});

describe("bill formats 7 and 8", () => {
  it("format 7 draws its separator of 61 hyphens in font B", () => {
    const all = lines(generateBillFormatV5, {});
    expect(all.filter(isRule).every((line) => line.length === 61)).toBe(true);
    expect(all.filter(isRule).length).toBeGreaterThanOrEqual(4);
  });

  it.each([
    [858.9, `TOTAL${" ".repeat(5)}Rs 858.90`],
    [10000000, "TOT  Rs 10000000.00"],
    [1000000000, "TOTAL Rs 1000000000"],
  ])("format 7 falls back to a shorter total at 19 on 58 mm: %d", (totalAmount, shown) => {
    const text = readableLines(
      generateBillFormatV5(SAMPLE_RESTAURANT, sampleBill({ totalAmount }), "58mm"),
    );
    expect(text).toContain(`<DW><FB><B>${shown}</B><N>`);
  });

  it("format 8 prints a total of 100000 bold across the line when it passes 23 characters", () => {
    const text = readableLines(
      generateBillFormatV6(SAMPLE_RESTAURANT, sampleBill({ totalAmount: 100000 })),
    );
    expect(text).toContain(`<B>GRAND TOTAL${" ".repeat(23)}Rs 100000.00</B>`);
    expect(text.some((line) => line.includes("<DW>"))).toBe(false);
  });
});

describe("bill format 9", () => {
  it("gives a short name a line of its own in single-line mode", () => {
    const all = lines(generateBillFormat9, {
      item_name_single_line: true,
      items: [{ name: "Tea", quantity: 1, rate: 20, price: 20 }],
    });
    expect(around(all, "  1 Tea", 0, 2)).toEqual([
      "  1 Tea",
      `${" ".repeat(25)}1   20.00    20.00`,
      " ".repeat(36) + "_".repeat(10),
    ]);
  });

  it("puts one empty line between two items and none after the last", () => {
    const all = lines(generateBillFormat9, NO_CHARGES);
    expect(around(all, "  1 Apollo", 0, 3)).toEqual([
      `  1 Apollo Fish${" ".repeat(10)}1  419.00   419.00`,
      "",
      `  2 Kothimeera Kodi${" ".repeat(6)}1  399.00   399.00`,
      "    Pu",
    ]);
    expect(all[all.indexOf("    Pu") + 1]).toBe(" ".repeat(36) + "_".repeat(10));
  });

  it.each([
    ["81.80 on 818", 818, "Serv Chrg @ 10%"],
    ["a subtotal of 0", 0, "Serv Chrg"],
  ])("labels a service charge of %s", (_, subtotal, label) => {
    const all = lines(generateBillFormat9, { serviceCharge: 81.8, subtotal });
    expect(all).toContain(`${" ".repeat(35 - label.length)}${label}      81.80`);
  });
});
