// Bill format `bill_format_6`: a minimal bill of quantity, item and amount,
// amounts glued to "Rs", and a bill summary block when there are charges.
// Modifier rows end at the line width like the item rows above them: their
// text takes the name column less the four blanks in front of it.
import {
  ESC_POS,
  blanks,
  center,
  checkBill,
  cleanField,
  hasCharges,
  isNarrowPaper,
  itemParts,
  joinLines,
  lineWidth,
  modifierParts,
  money,
  orderTypeLabel,
  padLeft,
  padRight,
  printedTable,
  restaurantTitle,
  separator,
  showsRounding,
  textLength,
  tokensText,
  twoCol,
  wordWrap,
  type BillItem,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import {
  centredContactLines,
  longDate,
  modifierRows,
  summaryRows,
  taxPercent,
} from "./numberedRows";

const { BOLD_ON, BOLD_OFF } = ESC_POS;

export type BillFormatV4Data = CompactBillData;

const QUANTITY = 3;
const AMOUNT = 10;
/** Quantity, blank, name, amount: 46 or 30 characters. */
const nameWidth = (width: number) => width - QUANTITY - 1 - AMOUNT;

/** "Rs" glued to the two-decimal amount. */
const rs = (amount: number) => `Rs${money(amount)}`;

function itemRows(item: BillItem, width: number, singleLine: boolean): string[] {
  const names = nameWidth(width);
  const { name, nameLines, long, quantity } = itemParts(item, names);
  const amount = padLeft(rs(item.price), AMOUNT);
  const indent = blanks(QUANTITY + 1);
  const lead = `${padLeft(quantity, QUANTITY)} `;
  let rows: string[];
  if (singleLine && long) {
    const [first, ...more] = wordWrap(name, width - 4);
    rows = [lead + first, ...more.map((line) => indent + line), indent + blanks(names) + amount];
  } else {
    const [first, ...more] = nameLines;
    rows = [lead + padRight(first, names) + amount, ...more.map((line) => indent + line)];
  }
  for (const modifier of item.modifiers ?? []) {
    const parts = modifierParts(modifier);
    const figures = `${padLeft(parts.quantity, QUANTITY)} ${padLeft(parts.amount, AMOUNT)}`;
    rows.push(...modifierRows(parts.text, 4, names - 4, figures));
  }
  return rows;
}

/** "CGST ({}%)" with a percentage other than 0, else the bare name. */
function taxLabel(name: string, percent: number | undefined): string {
  return percent ? `${name} (${percent}%)` : name;
}

export function generateBillFormatV4(
  customer: CompactBillCustomer,
  bill: BillFormatV4Data,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const narrow = isNarrowPaper(paperSize);
  const rule = separator(width);
  const { details, preferences } = customer;
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), width)) {
    lines.push(BOLD_ON + center(line, width) + BOLD_OFF);
  }
  lines.push(...centredContactLines(customer, bill, width));

  const dateText = `Date: ${longDate()}`;
  const table = printedTable(bill.orderType, bill.tableName);
  const typeText = `Order: ${orderTypeLabel(bill.orderType)}${table ? ` | ${table}` : ""}`;
  if (textLength(dateText) + 2 + textLength(typeText) <= width) {
    lines.push(twoCol(dateText, typeText, width));
  } else {
    lines.push(dateText, typeText);
  }
  const orderText = `Order ID: ${cleanField(bill.orderId)}`;
  if (narrow && bill.isReprint) lines.push(orderText, "(REPRINT)");
  else lines.push(orderText + (bill.isReprint ? " (REPRINT)" : ""));
  const tokens = tokensText(bill.tokenNumbers);
  if (tokens) lines.push(`Token No: ${tokens}`);
  const payment = cleanField(bill.paymentMethod);
  if (payment) lines.push(`Payment: ${payment.toUpperCase()}`);

  lines.push(
    rule,
    `${padLeft("Qty", QUANTITY)} ${padRight("Items", nameWidth(width))}${padLeft("Amount", AMOUNT)}`,
    rule,
  );
  const singleLine = bill.item_name_single_line === true;
  for (const item of bill.items) lines.push(...itemRows(item, width, singleLine));
  lines.push(rule);

  if (hasCharges(bill)) {
    lines.push(BOLD_ON + center("BILL SUMMARY", width) + BOLD_OFF);
    lines.push(
      ...summaryRows(
        [
          ["Item Total", bill.subtotal, "Rs"],
          ["Discount", bill.discount, "-Rs"],
          ["Service Charge", bill.serviceCharge, "Rs"],
          ["Tip", bill.tip, "Rs"],
          [taxLabel("CGST", taxPercent(bill.cgstPercent, preferences?.cgst)), bill.cgst, "Rs"],
          [taxLabel("SGST", taxPercent(bill.sgstPercent, preferences?.sgst)), bill.sgst, "Rs"],
        ],
        (label, amount) => twoCol(label, amount, width),
      ),
    );
    if (showsRounding(bill.roundingAdj)) {
      const sign = bill.roundingAdj >= 0 ? "+" : "-";
      lines.push(twoCol("Round Off", `${sign}${rs(Math.abs(bill.roundingAdj))}`, width));
    }
    lines.push(rule);
  }
  lines.push(
    BOLD_ON + twoCol(narrow ? "TOTAL" : "GRAND TOTAL", rs(bill.totalAmount), width) + BOLD_OFF,
    rule,
    center("THANK YOU & VISIT AGAIN", width),
  );
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
