// Bill format `bill_format_7`: format 8's numbered bill set wholly in font B.
// Font B fits about 1.33 (80 mm) or 1.3 (58 mm) times as many characters on
// a line, so the line (61 or 39) and the columns are format 8's scaled by
// that factor; the item rows come to 62 or 40 characters.
import {
  ESC_POS,
  checkBill,
  cleanField,
  clockNow,
  fontBFactor,
  isNarrowPaper,
  joinLines,
  lineWidth,
  printedAddress,
  restaurantTitle,
  separator,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import { contactTexts, doubleWidthTotal } from "./numberedRows";
import {
  FORMAT8_COLUMNS,
  figureSummary,
  figureTable,
  orderLine,
  typeLine,
  type FigureColumns,
} from "./billFormat8";

const { BOLD_ON, BOLD_OFF, FONT_B, DOUBLE_WIDTH, NORMAL_SIZE, CENTER, LEFT } = ESC_POS;

export type BillFormatV5Data = CompactBillData;

/** Format 8's columns scaled to font B: figures rounded, the name takes what is left. */
function fontBColumns(paperSize: string): { width: number; columns: FigureColumns } {
  const narrow = isNarrowPaper(paperSize);
  const factor = fontBFactor(paperSize);
  const base = narrow ? FORMAT8_COLUMNS.narrow : FORMAT8_COLUMNS.wide;
  const width = Math.floor(lineWidth(paperSize) * factor);
  const scale = (columns: number) => Math.max(1, Math.round(columns * factor));
  const number = scale(base.number);
  const quantity = scale(base.quantity);
  const price = scale(base.price);
  const amount = scale(base.amount);
  const name = Math.max(1, width - number - quantity - price - amount);
  return { width, columns: { number, name, quantity, price, amount } };
}

export function generateBillFormatV5(
  customer: CompactBillCustomer,
  bill: BillFormatV5Data,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const narrow = isNarrowPaper(paperSize);
  const { width, columns } = fontBColumns(paperSize);
  const rule = separator(width);
  const { details } = customer;
  const lines: string[] = [BOLD_OFF + FONT_B + LEFT];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), width)) {
    lines.push(CENTER + DOUBLE_WIDTH + FONT_B + BOLD_ON + line.trim() + BOLD_OFF + NORMAL_SIZE);
  }
  const address = printedAddress(details.address, bill.show_address);
  for (const line of address ? wordWrap(address, width - 2) : []) {
    lines.push(CENTER + FONT_B + line.trim());
  }
  const { gstin, fssai, mobile } = contactTexts(customer, bill);
  for (const text of [gstin, fssai, mobile]) if (text) lines.push(CENTER + FONT_B + text);
  lines.push(LEFT + rule);

  const { date, time } = clockNow();
  lines.push(
    FONT_B + orderLine(bill, width),
    `${FONT_B}Date: ${date}  Time: ${time}`,
    FONT_B + typeLine(bill),
  );
  const payment = cleanField(bill.paymentMethod);
  if (payment) lines.push(`${FONT_B}Payment: ${payment.toUpperCase()}`);

  const table = figureTable(bill, columns, width, narrow, true);
  lines.push(rule, FONT_B + BOLD_ON + table.header + BOLD_OFF, rule, ...table.rows, rule);
  lines.push(...figureSummary(customer, bill, width));
  lines.push(
    DOUBLE_WIDTH +
      FONT_B +
      BOLD_ON +
      doubleWidthTotal(
        ["GRAND TOTAL", "TOTAL", "TOT"],
        "TOTAL",
        bill.totalAmount,
        Math.floor(width / 2),
      ) +
      BOLD_OFF +
      NORMAL_SIZE,
    NORMAL_SIZE + FONT_B + rule,
    `${CENTER}Thank You! Visit Again`,
  );
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
