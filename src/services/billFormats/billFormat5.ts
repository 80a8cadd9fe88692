// Bill format `bill_format_5`: a bill with a GST summary table under the
// items, the name and the total in double width. The combined tax rate of
// the table is never cut: on 58 mm "5.00%" stands one character wider than
// its column.
import {
  ESC_POS,
  center,
  checkBill,
  cleanField,
  clockNow,
  infoPair,
  isNarrowPaper,
  joinLines,
  lineWidth,
  modifierParts,
  money,
  padLeft,
  padRight,
  restaurantTitle,
  separator,
  showsRounding,
  tokensText,
  twoCol,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import {
  centredContactLines,
  doubleWidthTotal,
  labelled,
  figureCells,
  numberedTable,
  priceText,
  signedMoney,
  summaryRows,
  taxPercent,
  totalQuantity,
} from "./numberedRows";

const { BOLD_ON, BOLD_OFF, DOUBLE_WIDTH, NORMAL_SIZE } = ESC_POS;

export type BillFormatV3Data = CompactBillData;

const COLUMNS = {
  wide: { number: 3, name: 19, quantity: 5, price: 9, amount: 9 },
  narrow: { number: 2, name: 10, quantity: 4, price: 6, amount: 7 },
};

/** Rate, taxable value, CGST, SGST, total: 46 or 30 characters. */
const GST_COLUMNS = {
  wide: { rate: 6, taxable: 12, cgst: 8, sgst: 8, total: 12 },
  narrow: { rate: 4, taxable: 8, cgst: 5, sgst: 5, total: 8 },
};

/** The GST header, its rule-framed row of the combined rate, the taxable value and the taxes. */
function gstTable(customer: CompactBillCustomer, bill: CompactBillData, narrow: boolean): string[] {
  const columns = narrow ? GST_COLUMNS.narrow : GST_COLUMNS.wide;
  const taxable = narrow ? `${padLeft("Val", 6)}  ` : padLeft("TAXABLE VAL", columns.taxable);
  const header =
    padLeft("TAX%", columns.rate) +
    taxable +
    padLeft("CGST", columns.cgst) +
    padLeft("SGST", columns.sgst) +
    padLeft("TOT AMT", columns.total);
  const rate =
    (taxPercent(bill.cgstPercent, customer.preferences?.cgst) ?? 0) +
    (taxPercent(bill.sgstPercent, customer.preferences?.sgst) ?? 0);
  const row =
    padLeft(`${money(rate)}%`, columns.rate) +
    padLeft(money(bill.subtotal), columns.taxable) +
    padLeft(money(bill.cgst), columns.cgst) +
    padLeft(money(bill.sgst), columns.sgst) +
    padLeft(money(bill.subtotal + bill.cgst + bill.sgst), columns.total);
  const rule = separator(narrow ? 30 : 46);
  return [rule, header, rule, row];
}

export function generateBillFormatV3(
  customer: CompactBillCustomer,
  bill: BillFormatV3Data,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const half = Math.floor(width / 2);
  const narrow = isNarrowPaper(paperSize);
  const columns = narrow ? COLUMNS.narrow : COLUMNS.wide;
  const rule = separator(width);
  const { details } = customer;
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), half)) {
    lines.push(DOUBLE_WIDTH + BOLD_ON + center(line, half) + BOLD_OFF + NORMAL_SIZE);
  }
  lines.push(...centredContactLines(customer, bill, width));

  const { date, time } = clockNow();
  lines.push(`${BOLD_ON}ORDER ID: ${cleanField(bill.orderId)}${BOLD_OFF}`, `DATE: ${date}`);
  const tokens = tokensText(bill.tokenNumbers);
  lines.push(tokens ? infoPair(`TIME: ${time}`, `Token No: ${tokens}`, width) : `TIME: ${time}`);
  if (bill.isReprint) lines.push(center("*** REPRINT ***", width));
  const payment = labelled("Payment: ", cleanField(bill.paymentMethod).toUpperCase());
  // The table of any order type.
  const table = labelled("Table: ", bill.tableName);
  if (payment || table) lines.push(infoPair(payment, table, width));

  lines.push(
    rule,
    padLeft("Sl", columns.number) +
      ` ${padRight("Item Name", columns.name)}` +
      padLeft("Qty", columns.quantity) +
      padLeft("Price", columns.price) +
      padLeft("Amount", columns.amount),
    rule,
  );
  const figures = figureCells(columns);
  lines.push(
    ...numberedTable(bill, columns, width, {
      item: (item) =>
        figures(String(item.quantity), priceText(item.rate, narrow), money(item.price)),
      modifier: (modifier) => {
        const parts = modifierParts(modifier);
        return figures(parts.quantity, parts.rate, parts.amount);
      },
    }),
    rule,
    twoCol(
      `TOTAL ITEM(S): ${bill.items.length}   QTY: ${totalQuantity(bill)}`,
      money(bill.subtotal),
      width,
    ),
  );
  if (bill.cgst > 0 || bill.sgst > 0) lines.push(...gstTable(customer, bill, narrow));
  lines.push(rule);
  lines.push(
    ...summaryRows(
      [
        ["DISCOUNT", bill.discount, "-"],
        ["SERVICE CHARGE", bill.serviceCharge],
        ["TIP", bill.tip],
      ],
      (label, amount) => twoCol(label, amount, width),
    ),
  );
  if (showsRounding(bill.roundingAdj)) {
    lines.push(twoCol("TOTAL ROUNDOFF:", signedMoney(bill.roundingAdj), width));
  }
  // One separator before the total, never two in a row.
  if (lines[lines.length - 1] !== rule) lines.push(rule);
  lines.push(
    DOUBLE_WIDTH +
      BOLD_ON +
      doubleWidthTotal(["TOTAL", "TOT"], "TOTAL", bill.totalAmount, half) +
      BOLD_OFF +
      NORMAL_SIZE,
    rule,
    center("HAVE A NICE DAY. SAFE JOURNEY.", width),
    center("THANK YOU. VISIT AGAIN.", width),
  );
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
