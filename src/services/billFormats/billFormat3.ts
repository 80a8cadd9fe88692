// Bill format `bill_format_3`: a detailed receipt whose header the printer
// centres, with numbered item rows and a grand total in bold. Its item rows
// are 47 characters on 80 mm; the column header loses its leading blank and
// is centred by the printer instead.
import {
  ESC_POS,
  blanks,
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
  rupees,
  separator,
  showsRounding,
  tokensText,
  twoCol,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import {
  commaAddressLines,
  contactTexts,
  figureCells,
  numberedTable,
  priceText,
  signedMoney,
  summaryRows,
  type SummaryEntry,
  taxPercent,
  totalQuantity,
} from "./numberedRows";

const { BOLD_ON, BOLD_OFF, FONT_A, CENTER, LEFT } = ESC_POS;

export type StandardDetailedReceiptData = CompactBillData;

const COLUMNS = {
  "80mm": { number: 3, name: 19, quantity: 5, price: 8, amount: 11 },
  "58mm": { number: 2, name: 10, quantity: 4, price: 6, amount: 7 },
};

export function generateStandardDetailedReceiptV1(
  customer: CompactBillCustomer,
  bill: StandardDetailedReceiptData,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const narrow = isNarrowPaper(paperSize);
  const columns = COLUMNS[narrow ? "58mm" : "80mm"];
  const rule = separator(width);
  const charges = hasCharges(bill);
  const { details } = customer;
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), width)) {
    lines.push(CENTER + FONT_A + BOLD_ON + line.trim() + BOLD_OFF);
  }
  const address = printedAddress(details.address, bill.show_address);
  for (const line of address ? commaAddressLines(address, width) : []) {
    lines.push(CENTER + line.trim());
  }
  const { gstin, fssai, mobile } = contactTexts(customer, bill);
  for (const text of [mobile, gstin, fssai]) if (text) lines.push(CENTER + text);
  lines.push(LEFT + rule);

  const { date, time } = clockNow();
  const type = orderTypeLabel(bill.orderType);
  if (narrow) {
    lines.push(FONT_A + twoCol(`Date: ${date}`, `Type: ${type}`, width) + BOLD_OFF);
    lines.push(`${FONT_A}Time: ${time}${BOLD_OFF}`);
  } else {
    lines.push(FONT_A + twoCol(`Date: ${date} ${time}`, `Order Type: ${type}`, width) + BOLD_OFF);
  }
  const table = printedTable(bill.orderType, bill.tableName);
  if (table) lines.push(`${FONT_A}Table: ${table}${BOLD_OFF}`);
  const payment = cleanField(bill.paymentMethod);
  if (payment) lines.push(`${FONT_A}Payment: ${payment.toUpperCase()}`);
  if (bill.isReprint) lines.push("*** REPRINT ***");
  const orderText = `Order ID: ${cleanField(bill.orderId)}`;
  const tokens = tokensText(bill.tokenNumbers);
  lines.push(
    FONT_A +
      BOLD_ON +
      (tokens ? twoCol(orderText, `Token: ${tokens}`, width) : orderText) +
      BOLD_OFF,
    rule,
  );

  const header =
    padLeft("No", columns.number) +
    ` ${padRight("Item", columns.name)}` +
    padLeft("Qty", columns.quantity) +
    padLeft("Price", columns.price) +
    padLeft("Amount", columns.amount);
  lines.push(CENTER + FONT_A + BOLD_ON + header.trimStart() + BOLD_OFF + LEFT, rule);

  const figures = figureCells(columns);
  lines.push(
    ...numberedTable(bill, columns, width, {
      item: (item) =>
        figures(String(item.quantity), priceText(item.rate, narrow), money(item.price)),
      // The unit price stands in the price column; the amount column stays blank.
      modifier: (modifier) =>
        figures(modifierParts(modifier).quantity, money(modifier.price), blanks(columns.amount)),
    }),
    rule,
  );

  const quantity = `Total Qty: ${totalQuantity(bill)}`;
  lines.push(charges ? twoCol(quantity, `Sub Total: ${money(bill.subtotal)}`, width) : quantity);
  const taxLabel = (name: string, percent: number | undefined) =>
    percent === undefined ? name : `${name} ${percent}%`;
  const summary: SummaryEntry[] = [
    ["Discount", bill.discount, "-"],
    [taxLabel("CGST", taxPercent(bill.cgstPercent, customer.preferences?.cgst)), bill.cgst],
    [taxLabel("SGST", taxPercent(bill.sgstPercent, customer.preferences?.sgst)), bill.sgst],
    ["Service Charge", bill.serviceCharge],
    ["Tip", bill.tip],
  ];
  lines.push(...summaryRows(summary, (label, amount) => twoCol(label, amount, width)));
  if (showsRounding(bill.roundingAdj)) {
    lines.push(twoCol("Round Off:", signedMoney(bill.roundingAdj), width));
  }
  lines.push(
    FONT_A + BOLD_ON + twoCol("Grand Total", rupees(bill.totalAmount), width) + BOLD_OFF,
    rule,
    `${CENTER}Thank You | Visit Again..!`,
  );
  if (narrow) lines.push("", "", "");
  return joinLines(lines);
}
