// Bill format `bill_format_1`: the compact bill in bold, the name and the
// total in double width. Its column header and item rows are 47 characters
// on 80 mm, one more than the line: the format's columns are kept as printed
// bills of this format have always shown them, not narrowed to fit.
import {
  ESC_POS,
  blanks,
  buildDoubleWidthLine,
  cell,
  center,
  checkBill,
  cleanField,
  cutText,
  hasCharges,
  isNarrowPaper,
  itemParts,
  joinLines,
  lineWidth,
  modifierParts,
  money,
  padLeft,
  padRight,
  restaurantTitle,
  rupees,
  separator,
  tokensText,
  twoCol,
  wordWrap,
  type BillItem,
  type CompactBillData,
  type CompactBillCustomer,
} from "./frame";
import {
  compactSummary,
  contactLines,
  dateLine,
  orderTypeLine,
  paymentLine,
  type CompactColumns,
} from "./compactBillV1";

const { FONT_A, DOUBLE_WIDTH, NORMAL_SIZE, SPACING_0, BOLD_ON, BOLD_OFF } = ESC_POS;

const doubleWidthBold = (text: string) =>
  FONT_A + DOUBLE_WIDTH + SPACING_0 + BOLD_ON + text + BOLD_OFF + SPACING_0 + NORMAL_SIZE + FONT_A;

const normalBold = (text: string) =>
  FONT_A + NORMAL_SIZE + SPACING_0 + BOLD_ON + text + BOLD_OFF + SPACING_0 + NORMAL_SIZE + FONT_A;

/** 57 %, 10 % and 15 % of the width, the rest for the price (one less on narrow paper). */
function columnsFor(width: number): CompactColumns {
  const item = Math.floor(width * 0.57);
  const quantity = Math.floor(width * 0.1);
  const rate = Math.floor(width * 0.15);
  const price = width - item - quantity - rate - (width <= 40 ? 1 : 0);
  return { item, quantity, rate, price };
}

/** Quantity (bold, no blank before it), blank, rate, price (no blank before it). */
const numbers = (columns: CompactColumns, quantity: string, rate: string, amount: string) =>
  normalBold(cell(quantity, columns.quantity)) +
  ` ${cell(rate, columns.rate)}${padLeft(amount, columns.price)}`;

function itemRows(
  item: BillItem,
  columns: CompactColumns,
  width: number,
  singleLine: boolean,
): string[] {
  const { name, nameLines, long, quantity, rate, price } = itemParts(item, columns.item);
  const itemNumbers = numbers(columns, quantity, rate, price);
  let rows: string[];
  if (singleLine && long) rows = [...wordWrap(name, width), blanks(columns.item) + itemNumbers];
  else if (nameLines.length === 1) rows = [padRight(nameLines[0], columns.item) + itemNumbers];
  else rows = [...nameLines, blanks(columns.item) + itemNumbers];
  for (const modifier of item.modifiers ?? []) {
    const parts = modifierParts(modifier);
    rows.push(
      `  ${padRight(parts.text, columns.item - 2)}` +
        numbers(columns, parts.quantity, parts.rate, parts.amount),
    );
  }
  return rows;
}

/** The first strict double-width total that fits, else "TOTAL " and the amount cut to fit. */
function totalLine(total: number, half: number): string {
  const amount = money(total);
  return (
    buildDoubleWidthLine("TOTAL", rupees(total), half) ??
    buildDoubleWidthLine("TOTAL", amount, half) ??
    buildDoubleWidthLine("TOT", rupees(total), half) ??
    buildDoubleWidthLine("TOT", amount, half) ??
    cutText(`TOTAL ${amount}`, half)
  );
}

export function generateBillFormat1(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const half = Math.floor(width / 2);
  const columns = columnsFor(width);
  const narrow = isNarrowPaper(paperSize);
  const rule = separator(width);
  const charges = hasCharges(bill);
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(customer.details.restaurant_name), half)) {
    lines.push(doubleWidthBold(center(line, half)));
  }
  lines.push(...contactLines(customer, bill, width));

  const orderText = `ORDER ID: ${cleanField(bill.orderId)}`;
  const tokens = tokensText(bill.tokenNumbers);
  lines.push(normalBold(tokens ? twoCol(orderText, `Token: ${tokens}`, width) : orderText));
  if (bill.isReprint) lines.push(center("*** REPRINT ***", width));
  lines.push(orderTypeLine(bill));
  const payment = paymentLine(bill);
  if (payment) lines.push(payment);
  lines.push(dateLine());

  lines.push(
    padRight("ITEM", columns.item) +
      padRight("QTY", columns.quantity) +
      ` ${padRight("RATE", columns.rate)}${narrow ? " " : ""}` +
      padLeft("PRICE", columns.price),
    rule,
  );
  const singleLine = bill.item_name_single_line === true;
  for (const item of bill.items) lines.push(...itemRows(item, columns, width, singleLine));
  if (charges) lines.push(rule);

  lines.push(...compactSummary(bill, customer, width, normalBold));
  lines.push(
    doubleWidthBold(totalLine(bill.totalAmount, half)),
    rule,
    center("Thank you for your order!", width),
  );
  if (narrow) lines.push("", "", "", ".");
  return joinLines(lines);
}
