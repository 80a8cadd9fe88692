// Bill format `bill_format_8`: numbered rows with bold numbers and figures in
// font A, a double-width grand total when it fits, else a bold one across the
// line. Format 7 prints the same body in font B on scaled columns. The item
// rows are 47 characters on 80 mm, one more than the line.
import {
  ESC_POS,
  buildDoubleWidthLine,
  checkBill,
  cleanField,
  clockNow,
  hasCharges,
  isNarrowPaper,
  joinLines,
  lineWidth,
  modifierParts,
  money,
  orderTypeLabel,
  padLeft,
  padRight,
  printedAddress,
  printedTable,
  restaurantTitle,
  roundingText,
  rupees,
  separator,
  showsRounding,
  taxLabel,
  tokensText,
  twoCol,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import { contactTexts, figureCells, numberedTable, priceText, summaryRows } from "./numberedRows";

const { BOLD_ON, BOLD_OFF, DOUBLE_WIDTH, NORMAL_SIZE, CENTER, LEFT } = ESC_POS;

export type BillFormatV6Data = CompactBillData;

export interface FigureColumns {
  number: number;
  name: number;
  quantity: number;
  price: number;
  amount: number;
}

export const FORMAT8_COLUMNS: Record<"wide" | "narrow", FigureColumns> = {
  wide: { number: 3, name: 19, quantity: 5, price: 8, amount: 11 },
  narrow: { number: 2, name: 10, quantity: 4, price: 6, amount: 7 },
};

const bold = (text: string) => BOLD_ON + text + BOLD_OFF;

/** "Order ID: {}" with " (REPRINT)" for a reprint, and the tokens on the right of `width`. */
export function orderLine(bill: CompactBillData, width: number): string {
  const orderText = `Order ID: ${cleanField(bill.orderId)}${bill.isReprint ? " (REPRINT)" : ""}`;
  const tokens = tokensText(bill.tokenNumbers);
  return tokens ? twoCol(orderText, `Token: ${tokens}`, width) : orderText;
}

/** "Type: {}", with " | Table: {}" for a dine-in order at a table. */
export function typeLine(bill: CompactBillData): string {
  const table = printedTable(bill.orderType, bill.tableName);
  return `Type: ${orderTypeLabel(bill.orderType)}${table ? ` | Table: ${table}` : ""}`;
}

/**
 * The column header (inside `headerFont` and bold), the separator and the
 * numbered rows with bold numbers and figures; modifier figures are bold only
 * with `boldModifiers`.
 */
export function figureTable(
  bill: CompactBillData,
  columns: FigureColumns,
  width: number,
  narrow: boolean,
  boldModifiers: boolean,
): { header: string; rows: string[] } {
  const header =
    padLeft("No", columns.number) +
    ` ${padRight("Item", columns.name)}` +
    padLeft("Qty", columns.quantity) +
    padLeft("Price", columns.price) +
    padLeft("Amt", columns.amount);
  const figures = figureCells(columns);
  const rows = numberedTable(bill, columns, width, {
    number: bold,
    item: (item) =>
      bold(figures(String(item.quantity), priceText(item.rate, narrow), money(item.price))),
    modifier: (modifier) => {
      const parts = modifierParts(modifier);
      const shown = figures(parts.quantity, parts.rate, parts.amount);
      return boldModifiers ? bold(shown) : shown;
    },
  });
  return { header, rows };
}

/** With charges: the bold subtotal, the charges, the rounding and a separator. */
export function figureSummary(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  width: number,
): string[] {
  if (!hasCharges(bill)) return [];
  const { preferences } = customer;
  const row = (label: string, amount: string) => twoCol(label, amount, width);
  const lines = [bold(row("SUB TOTAL", rupees(bill.subtotal)))];
  lines.push(
    ...summaryRows(
      [
        ["Discount", bill.discount, "-Rs "],
        [taxLabel("CGST", bill.cgstPercent, preferences?.cgst), bill.cgst, "Rs "],
        [taxLabel("SGST", bill.sgstPercent, preferences?.sgst), bill.sgst, "Rs "],
        ["Service Charge", bill.serviceCharge, "Rs "],
        ["Tip", bill.tip, "Rs "],
      ],
      row,
    ),
  );
  if (showsRounding(bill.roundingAdj)) lines.push(row("Round Off", roundingText(bill.roundingAdj)));
  lines.push(separator(width));
  return lines;
}

export function generateBillFormatV6(
  customer: CompactBillCustomer,
  bill: BillFormatV6Data,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const narrow = isNarrowPaper(paperSize);
  const columns = narrow ? FORMAT8_COLUMNS.narrow : FORMAT8_COLUMNS.wide;
  const rule = separator(width);
  const { details } = customer;
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), width)) {
    lines.push(CENTER + bold(line.trim()));
  }
  const address = printedAddress(details.address, bill.show_address);
  for (const line of address ? wordWrap(address, width - 2) : []) lines.push(CENTER + line.trim());
  const { gstin, fssai, mobile } = contactTexts(customer, bill);
  for (const text of [gstin, fssai, mobile]) if (text) lines.push(CENTER + text);
  lines.push(LEFT + rule);

  if (narrow && bill.isReprint) {
    lines.push(`Order ID: ${cleanField(bill.orderId)}`, "(REPRINT)");
    const tokens = tokensText(bill.tokenNumbers);
    if (tokens) lines.push(`Token: ${tokens}`);
  } else {
    lines.push(orderLine(bill, width));
  }
  const { date, time } = clockNow();
  lines.push(twoCol(`Date: ${date}`, `Time: ${time}`, width), typeLine(bill));
  const payment = cleanField(bill.paymentMethod);
  if (payment) lines.push(`Payment: ${payment.toUpperCase()}`);

  const table = figureTable(bill, columns, width, narrow, false);
  lines.push(rule, bold(table.header), rule, ...table.rows, rule);
  lines.push(...figureSummary(customer, bill, width));

  const label = narrow ? "TOTAL" : "GRAND TOTAL";
  const total = buildDoubleWidthLine(label, rupees(bill.totalAmount), Math.floor(width / 2));
  lines.push(
    total === null
      ? bold(twoCol(label, rupees(bill.totalAmount), width))
      : DOUBLE_WIDTH + bold(total) + NORMAL_SIZE,
    rule,
    `${CENTER}Thank You! Visit Again`,
  );
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
