// Bill format `bill_format_2`: the compact bill's rows and summary under a
// header that the printer centres, with the name and the total in double-width
// font B.
import {
  ESC_POS,
  center,
  fontBTotalLine,
  checkBill,
  cleanField,
  isNarrowPaper,
  joinLines,
  lineWidth,
  mobileText,
  printedAddress,
  restaurantTitle,
  separator,
  tokensText,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import {
  compactColumns,
  compactHeader,
  compactItemRows,
  compactSummary,
  dateLine,
  orderTypeLine,
  paymentLine,
} from "./compactBillV1";

const { BOLD_ON, BOLD_OFF, FONT_A, FONT_B, DOUBLE_WIDTH, NORMAL_SIZE, CENTER, LEFT } = ESC_POS;

export function generateDefaultBoldV1(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const narrow = isNarrowPaper(paperSize);
  const rule = separator(width);
  const lines: string[] = [BOLD_OFF + FONT_A];

  for (const line of wordWrap(restaurantTitle(customer.details.restaurant_name), width)) {
    lines.push(CENTER + DOUBLE_WIDTH + FONT_B + BOLD_ON + line.trim() + BOLD_OFF + NORMAL_SIZE);
  }
  const address = printedAddress(customer.details.address, bill.show_address);
  if (address) {
    for (const line of wordWrap(address, width - 2))
      lines.push(CENTER + FONT_A + line.trim() + FONT_A);
  }
  const contact = [
    mobileText(customer, bill),
    cleanField(customer.details.gstin) && `GST: ${cleanField(customer.details.gstin)}`,
    cleanField(customer.details.fssai_license) &&
      `FSSAI: ${cleanField(customer.details.fssai_license)}`,
  ];
  for (const text of contact) if (text) lines.push(CENTER + FONT_A + text + FONT_A);

  // Centre alignment is still in force: the printer centres these lines.
  lines.push(`${FONT_A}${BOLD_ON}ORDER ID: ${cleanField(bill.orderId)}${BOLD_OFF}`);
  if (bill.isReprint) lines.push(`${FONT_A}${BOLD_ON}*** REPRINT ***${BOLD_OFF}`);
  const tokens = tokensText(bill.tokenNumbers);
  if (tokens) lines.push(`${FONT_A}Token: ${tokens}${BOLD_OFF}`);
  for (const line of [orderTypeLine(bill), paymentLine(bill), dateLine()]) {
    if (line) lines.push(FONT_A + line + BOLD_OFF);
  }

  const columns = compactColumns(paperSize);
  lines.push(LEFT + compactHeader(columns), rule);
  const singleLine = bill.item_name_single_line === true;
  for (const item of bill.items) lines.push(...compactItemRows(item, columns, width, singleLine));
  lines.push(rule);
  lines.push(...compactSummary(bill, customer, width, (row) => BOLD_ON + row + BOLD_OFF));

  lines.push(
    fontBTotalLine(bill.totalAmount, paperSize),
    rule,
    FONT_A + center("Thank you for your order!", width) + BOLD_OFF,
  );
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
