// The compact bill: the canvas page's likeness of the host's own receipt
// (bill format `default`). Formats 1 and 2 keep its rows and summary.
import {
  ESC_POS,
  cell,
  center,
  chargeLines,
  checkBill,
  cleanField,
  clockNow,
  hasCharges,
  isNarrowPaper,
  itemParts,
  joinLines,
  lineWidth,
  mobileText,
  modifierParts,
  orderTypeLabel,
  padLeft,
  padRight,
  printedAddress,
  printedTable,
  restaurantTitle,
  rightAlignRow,
  rupees,
  separator,
  tokensText,
  twoCol,
  wordWrap,
  blanks,
  type BillItem,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";

export interface CompactColumns {
  item: number;
  quantity: number;
  rate: number;
  price: number;
}

/** Item, blank, quantity, blank, rate, blank, price: 46 or 30 characters. */
export const compactColumns = (paperSize: string): CompactColumns =>
  isNarrowPaper(paperSize)
    ? { item: 10, quantity: 3, rate: 6, price: 8 }
    : { item: 23, quantity: 4, rate: 8, price: 8 };

export function compactHeader(columns: CompactColumns): string {
  return [
    padRight("ITEM", columns.item),
    padRight("QTY", columns.quantity),
    padRight("RATE", columns.rate),
    padLeft("PRICE", columns.price),
  ].join(" ");
}

/** The numbers of a row: blank, quantity, blank, rate, blank, price (never cut). */
const compactNumbers = (columns: CompactColumns, quantity: string, rate: string, price: string) =>
  ` ${cell(quantity, columns.quantity)} ${cell(rate, columns.rate)} ${padLeft(price, columns.price)}`;

/**
 * An item's rows. Numbers stand on the first name line; with one-line names
 * on, a long name takes full-width lines of its own and the numbers follow.
 */
export function compactItemRows(
  item: BillItem,
  columns: CompactColumns,
  width: number,
  singleLine: boolean,
): string[] {
  const { name, nameLines, long, quantity, rate, price } = itemParts(item, columns.item);
  const numbers = compactNumbers(columns, quantity, rate, price);
  const rows =
    singleLine && long
      ? [...wordWrap(name, width), blanks(columns.item) + numbers]
      : [padRight(nameLines[0], columns.item) + numbers, ...nameLines.slice(1)];
  for (const modifier of item.modifiers ?? []) {
    const parts = modifierParts(modifier);
    const [first, ...more] = wordWrap(parts.text, columns.item - 2);
    rows.push(
      `  ${padRight(first, columns.item - 2)}` +
        compactNumbers(columns, parts.quantity, parts.rate, parts.amount),
      ...more.map((line) => `  ${line}`),
    );
  }
  return rows;
}

/** The order, type, payment and date lines shared with format 1. */
export function orderTypeLine(bill: CompactBillData): string {
  const table = printedTable(bill.orderType, bill.tableName);
  return `ORDER TYPE: ${orderTypeLabel(bill.orderType)}${table ? ` | Table: ${table}` : ""}`;
}

export function paymentLine(bill: CompactBillData): string | null {
  const payment = cleanField(bill.paymentMethod);
  return payment ? `PAYMENT: ${payment.toUpperCase()}` : null;
}

export function dateLine(): string {
  const { date, time } = clockNow();
  return `DATE: ${date} ${time}`;
}

/** Address, mobile, GST and FSSAI lines as the compact bill and format 1 print them. */
export function contactLines(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  width: number,
): string[] {
  const lines: string[] = [];
  const address = printedAddress(customer.details.address, bill.show_address);
  if (address) lines.push(...wordWrap(address, width - 2).map((line) => center(line, width)));
  const mobile = mobileText(customer, bill);
  if (mobile) lines.push(center(mobile, width));
  const gstin = cleanField(customer.details.gstin);
  if (gstin) lines.push(`GST: ${gstin}`);
  const fssai = cleanField(customer.details.fssai_license);
  if (fssai) lines.push(`FSSAI: ${fssai}`);
  return lines;
}

/**
 * The summary between the items and the total: the subtotal and the
 * separators only when the bill has charges. `subtotalRow` styles the
 * subtotal line (formats 1 and 2 print it bold).
 */
export function compactSummary(
  bill: CompactBillData,
  customer: CompactBillCustomer,
  width: number,
  subtotalRow: (row: string) => string = (row) => row,
): string[] {
  const lines: string[] = [];
  const charges = hasCharges(bill);
  if (charges) lines.push(subtotalRow(rightAlignRow("SUB TOTAL", rupees(bill.subtotal), width)));
  for (const [label, amount] of chargeLines(bill, customer)) {
    lines.push(rightAlignRow(label, amount, width));
  }
  if (charges) lines.push(separator(width));
  return lines;
}

export function generateCompactBillV1(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const columns = compactColumns(paperSize);
  const rule = separator(width);
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(customer.details.restaurant_name), width)) {
    lines.push(ESC_POS.BOLD_ON + center(line, width) + ESC_POS.BOLD_OFF);
  }
  lines.push(...contactLines(customer, bill, width));

  const orderText = `ORDER ID: ${cleanField(bill.orderId)}`;
  const tokens = tokensText(bill.tokenNumbers);
  const tokenText = tokens ? `Token: ${tokens}` : "";
  if (isNarrowPaper(paperSize)) {
    lines.push(orderText);
    if (bill.isReprint) lines.push("REPRINT");
    if (tokenText) lines.push(tokenText);
  } else {
    const left = orderText + (bill.isReprint ? " (REPRINT)" : "");
    lines.push(tokenText ? twoCol(left, tokenText, width) : left);
  }
  lines.push(orderTypeLine(bill));
  const payment = paymentLine(bill);
  if (payment) lines.push(payment);
  lines.push(dateLine());

  lines.push(compactHeader(columns), rule);
  const singleLine = bill.item_name_single_line === true;
  for (const item of bill.items) lines.push(...compactItemRows(item, columns, width, singleLine));
  lines.push(rule);

  lines.push(...compactSummary(bill, customer, width));
  lines.push(
    ESC_POS.BOLD_ON +
      rightAlignRow("TOTAL AMOUNT", rupees(bill.totalAmount), width) +
      ESC_POS.BOLD_OFF,
    rule,
    center("Thank you for your order!", width),
    "",
  );
  if (isNarrowPaper(paperSize)) lines.push("", "");
  return joinLines(lines);
}
