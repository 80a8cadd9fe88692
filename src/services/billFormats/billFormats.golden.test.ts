// The sample bill and KOT of the printer canvas, through every generator
// here, at both paper widths, on a fixed clock in a pinned time zone. The
// embedded sequences are shown by name (<B> bold on, </B> bold off, <FA>/<FB>
// fonts, <DW> double width, <N> normal size, <SP0> spacing 0, <C>/<L> alignment).
import { describe, expect, it } from "vitest";
import { generateBillFormat1 } from "./billFormat1";
import { generateDefaultBoldV1 } from "./billFormat2";
import { generateCompactBillV1 } from "./compactBillV1";
import { lineWidth, textLength } from "./frame";
import { generateCompactKotBoldV1 } from "./standardKotBoldV1";
import { generateCompactKotV1 } from "./standardKotV1";
import {
  SAMPLE_KOT_RESTAURANT,
  SAMPLE_RESTAURANT,
  readableLines,
  sampleBill,
  sampleKot,
  pinClock,
  visibleLines,
} from "../../testing/billTextSamples";

pinClock();

type Paper = "80mm" | "58mm";

const COMPACT_BILL_V1: Record<Paper, string[]> = {
  "80mm": [
    "<B>                MY RESTAURANT</B>",
    "       123, Main Street, City - 500001",
    "ORDER ID: 432                        Token: 12",
    "ORDER TYPE: Dine In | Table: T-1",
    "PAYMENT: CASH",
    "DATE: 17/12/26 09:05",
    "ITEM                    QTY  RATE        PRICE",
    "----------------------------------------------",
    "Apollo Fish             1    419        419.00",
    "Kothimeera Kodi Pu      1    399        399.00",
    "----------------------------------------------",
    "SUB TOTAL                            Rs 818.00",
    "CGST (2.5%)                           Rs 20.45",
    "SGST (2.5%)                           Rs 20.45",
    "----------------------------------------------",
    "<B>TOTAL AMOUNT                         Rs 858.90</B>",
    "----------------------------------------------",
    "          Thank you for your order!",
    "",
  ],
  "58mm": [
    "<B>        MY RESTAURANT</B>",
    "   123, Main Street, City -",
    "            500001",
    "ORDER ID: 432",
    "Token: 12",
    "ORDER TYPE: Dine In | Table: T-1",
    "PAYMENT: CASH",
    "DATE: 17/12/26 09:05",
    "ITEM       QTY RATE      PRICE",
    "------------------------------",
    "Apollo     1   419      419.00",
    "Fish",
    "Kothimeera 1   399      399.00",
    "Kodi Pu",
    "------------------------------",
    "SUB TOTAL            Rs 818.00",
    "CGST (2.5%)           Rs 20.45",
    "SGST (2.5%)           Rs 20.45",
    "------------------------------",
    "<B>TOTAL AMOUNT         Rs 858.90</B>",
    "------------------------------",
    "  Thank you for your order!",
    "",
    "",
    "",
  ],
};

const BILL_FORMAT_1: Record<Paper, string[]> = {
  "80mm": [
    "<FA><DW><SP0><B>     MY RESTAURANT</B><SP0><N><FA>",
    "       123, Main Street, City - 500001",
    "<FA><N><SP0><B>ORDER ID: 432                        Token: 12</B><SP0><N><FA>",
    "ORDER TYPE: Dine In | Table: T-1",
    "PAYMENT: CASH",
    "DATE: 17/12/26 09:05",
    "ITEM                      QTY  RATE       PRICE",
    "----------------------------------------------",
    "Apollo Fish               <FA><N><SP0><B>1   </B><SP0><N><FA> 419       419.00",
    "Kothimeera Kodi Pu        <FA><N><SP0><B>1   </B><SP0><N><FA> 399       399.00",
    "----------------------------------------------",
    "<FA><N><SP0><B>SUB TOTAL                            Rs 818.00</B><SP0><N><FA>",
    "CGST (2.5%)                           Rs 20.45",
    "SGST (2.5%)                           Rs 20.45",
    "----------------------------------------------",
    "<FA><DW><SP0><B>TOTAL         Rs 858.90</B><SP0><N><FA>",
    "----------------------------------------------",
    "          Thank you for your order!",
  ],
  "58mm": [
    "<FA><DW><SP0><B> MY RESTAURANT</B><SP0><N><FA>",
    "   123, Main Street, City -",
    "            500001",
    "<FA><N><SP0><B>ORDER ID: 432        Token: 12</B><SP0><N><FA>",
    "ORDER TYPE: Dine In | Table: T-1",
    "PAYMENT: CASH",
    "DATE: 17/12/26 09:05",
    "ITEM             QTY RATE PRICE",
    "------------------------------",
    "Apollo Fish      <FA><N><SP0><B>1  </B><SP0><N><FA> 419 419.00",
    "Kothimeera Kodi",
    "Pu",
    "                 <FA><N><SP0><B>1  </B><SP0><N><FA> 399 399.00",
    "------------------------------",
    "<FA><N><SP0><B>SUB TOTAL            Rs 818.00</B><SP0><N><FA>",
    "CGST (2.5%)           Rs 20.45",
    "SGST (2.5%)           Rs 20.45",
    "------------------------------",
    "<FA><DW><SP0><B>TOTAL Rs 858.90</B><SP0><N><FA>",
    "------------------------------",
    "  Thank you for your order!",
    "",
    "",
    "",
    ".",
  ],
};

const DEFAULT_BOLD_V1: Record<Paper, string[]> = {
  "80mm": [
    "</B><FA>",
    "<C><DW><FB><B>MY RESTAURANT</B><N>",
    "<C><FA>123, Main Street, City - 500001<FA>",
    "<FA><B>ORDER ID: 432</B>",
    "<FA>Token: 12</B>",
    "<FA>ORDER TYPE: Dine In | Table: T-1</B>",
    "<FA>PAYMENT: CASH</B>",
    "<FA>DATE: 17/12/26 09:05</B>",
    "<L>ITEM                    QTY  RATE        PRICE",
    "----------------------------------------------",
    "Apollo Fish             1    419        419.00",
    "Kothimeera Kodi Pu      1    399        399.00",
    "----------------------------------------------",
    "<B>SUB TOTAL                            Rs 818.00</B>",
    "CGST (2.5%)                           Rs 20.45",
    "SGST (2.5%)                           Rs 20.45",
    "----------------------------------------------",
    "<DW><FB><B>TOTAL AMOUNT         Rs 858.90</B><N><FA>",
    "----------------------------------------------",
    "<FA>          Thank you for your order!</B>",
  ],
  "58mm": [
    "</B><FA>",
    "<C><DW><FB><B>MY RESTAURANT</B><N>",
    "<C><FA>123, Main Street, City -<FA>",
    "<C><FA>500001<FA>",
    "<FA><B>ORDER ID: 432</B>",
    "<FA>Token: 12</B>",
    "<FA>ORDER TYPE: Dine In | Table: T-1</B>",
    "<FA>PAYMENT: CASH</B>",
    "<FA>DATE: 17/12/26 09:05</B>",
    "<L>ITEM       QTY RATE      PRICE",
    "------------------------------",
    "Apollo     1   419      419.00",
    "Fish",
    "Kothimeera 1   399      399.00",
    "Kodi Pu",
    "------------------------------",
    "<B>SUB TOTAL            Rs 818.00</B>",
    "CGST (2.5%)           Rs 20.45",
    "SGST (2.5%)           Rs 20.45",
    "------------------------------",
    "<DW><FB><B>TOTAL     Rs 858.90</B><N><FA>",
    "------------------------------",
    "<FA>  Thank you for your order!</B>",
    "",
    "",
  ],
};

const COMPACT_KOT_V1: Record<Paper, string[]> = {
  "80mm": [
    "                MY RESTAURANT",
    "       123, Main Street, City - 500001",
    "KOT No: 432                          Token: 12",
    "For : Dine In",
    "Table : T-1",
    "Date: 17/12/26                     Time: 09:05",
    "----------------------------------------------",
    "No Item                                    qty",
    "----------------------------------------------",
    "1. Apollo Fish                               1",
    "2. Kothimeera Kodi Pu                        1",
    "----------------------------------------------",
    "                 Total qty :2",
    "",
  ],
  "58mm": [
    "        MY RESTAURANT",
    "   123, Main Street, City -",
    "            500001",
    "KOT No: 432          Token: 12",
    "For : Dine In",
    "Table : T-1",
    "Date: 17/12/26     Time: 09:05",
    "------------------------------",
    "No Item                    qty",
    "------------------------------",
    "1. Apollo Fish               1",
    "2. Kothimeera Kodi Pu        1",
    "------------------------------",
    "         Total qty :2",
    "",
    "",
    "",
  ],
};

const COMPACT_KOT_BOLD_V1: Record<Paper, string[]> = {
  "80mm": [
    "<B>                MY RESTAURANT</B>",
    "       123, Main Street, City - 500001",
    "KOT No: <B>432</B>                          Token: <B>12</B>",
    "For : Dine In",
    "Table : T-1",
    "Date: 17/12/26                     Time: 09:05",
    "----------------------------------------------",
    "No Item                                    qty",
    "----------------------------------------------",
    "1. Apollo Fish                           <B>    1</B>",
    "2. Kothimeera Kodi Pu                    <B>    1</B>",
    "----------------------------------------------",
    "<B>                 Total qty :2</B>",
    "",
  ],
  "58mm": [
    "<B>        MY RESTAURANT</B>",
    "   123, Main Street, City -",
    "            500001",
    "KOT No: <B>432</B>          Token: <B>12</B>",
    "For : Dine In",
    "Table : T-1",
    "Date: 17/12/26     Time: 09:05",
    "------------------------------",
    "No Item                    qty",
    "------------------------------",
    "1. Apollo Fish            <B>   1</B>",
    "2. Kothimeera Kodi Pu     <B>   1</B>",
    "------------------------------",
    "<B>         Total qty :2</B>",
    "",
    "",
    "",
  ],
};
/**
 * Lines printed wider than the paper, by design: format 1's header and item
 * rows (one character over on 80 mm, the price column's full amount on 58 mm)
 * and the order-type line with its table on 58 mm, which the printer wraps.
 */
const WIDER: Record<string, Record<Paper, string[]>> = {
  compact: { "80mm": [], "58mm": ["ORDER TYPE: Dine In | Table: T-1"] },
  format1: {
    "80mm": [
      "ITEM                      QTY  RATE       PRICE",
      "Apollo Fish               1    419       419.00",
      "Kothimeera Kodi Pu        1    399       399.00",
    ],
    "58mm": [
      "ORDER TYPE: Dine In | Table: T-1",
      "ITEM             QTY RATE PRICE",
      "Apollo Fish      1   419 419.00",
      "                 1   399 399.00",
    ],
  },
  format2: { "80mm": [], "58mm": ["ORDER TYPE: Dine In | Table: T-1"] },
};

const wider = (text: string, paper: Paper) =>
  visibleLines(text).filter((line) => textLength(line) > lineWidth(paper));

describe.each([
  ["compact bill", generateCompactBillV1, COMPACT_BILL_V1, "compact"],
  ["bill format 1", generateBillFormat1, BILL_FORMAT_1, "format1"],
  ["bill format 2", generateDefaultBoldV1, DEFAULT_BOLD_V1, "format2"],
] as const)("the sample bill through the %s", (_, generate, golden, kind) => {
  it.each(["80mm", "58mm"] as const)("at %s", (paper) => {
    const text = generate(SAMPLE_RESTAURANT, sampleBill(), paper);
    expect(readableLines(text)).toEqual(golden[paper]);
    expect(wider(text, paper)).toEqual(WIDER[kind][paper]);
  });
});

describe.each([
  ["compact KOT", generateCompactKotV1, COMPACT_KOT_V1],
  ["bold KOT", generateCompactKotBoldV1, COMPACT_KOT_BOLD_V1],
] as const)("the sample KOT through the %s", (_, generate, golden) => {
  it.each(["80mm", "58mm"] as const)("at %s", (paper) => {
    const text = generate(SAMPLE_KOT_RESTAURANT, sampleKot(), paper);
    expect(readableLines(text)).toEqual(golden[paper]);
    expect(wider(text, paper)).toEqual([]);
  });
});
