// Bill format `bill_format_4`: an invoice with the staff member, the covers
// and the service charge's percentage, a central/state GST breakdown and a
// double-width net amount. Separators around the header and the items print
// only on a bill with charges; the net amount always stands between two.
// On 80 mm a reprint prints no mark of its own: the format's 80 mm layout
// has never carried one.
import {
  ESC_POS,
  center,
  checkBill,
  cleanField,
  clockNow,
  hasCharges,
  infoPair,
  joinLines,
  lineWidth,
  modifierParts,
  money,
  padLeft,
  padRight,
  printedTable,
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
  numberedTable,
  priceText,
  signedMoney,
  summaryRows,
  type SummaryEntry,
  taxPercent,
} from "./numberedRows";

const { BOLD_ON, BOLD_OFF, DOUBLE_WIDTH, NORMAL_SIZE } = ESC_POS;

export interface StandardInvoiceBillData extends CompactBillData {
  staffName?: string | null;
  /** Guests at the table. */
  covers?: number | null;
  /** The service charge's percentage, for its label; else the profile's. */
  serviceChargePercent?: number | null;
}

const COLUMNS = {
  wide: { number: 3, name: 19, quantity: 5, rate: 8, amount: 9 },
  narrow: { number: 2, name: 10, quantity: 4, rate: 5, amount: 7 },
};

/** "{label} @ {}%" with a percentage other than 0; the plain label without one. */
const percentLabel = (label: string, plain: string, percent: number | undefined) =>
  percent ? `${label} @ ${percent}%` : plain;

export function generateStandardInvoiceBillV2(
  customer: CompactBillCustomer,
  bill: StandardInvoiceBillData,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  // This format asks the line width, not the paper name, whether the paper is narrow.
  const narrow = width <= 30;
  const columns = narrow ? COLUMNS.narrow : COLUMNS.wide;
  const rule = separator(width);
  const charges = hasCharges(bill);
  const chargeRule = charges ? [rule] : [];
  const { details, preferences } = customer;
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(details.restaurant_name), width)) {
    lines.push(BOLD_ON + center(line, width) + BOLD_OFF);
  }
  lines.push(...centredContactLines(customer, bill, width));
  lines.push(...chargeRule);

  const { date, time } = clockNow();
  const orderText = `Order ID: ${cleanField(bill.orderId)}`;
  const table = labelled("Table: ", printedTable(bill.orderType, bill.tableName));
  const payment = cleanField(bill.paymentMethod).toUpperCase();
  const paymentText = payment ? `Payment: ${payment}` : "";
  const rowTwo = table || paymentText;
  if (narrow && bill.isReprint) {
    lines.push(BOLD_ON + orderText + BOLD_OFF, center("*** REPRINT ***", width));
    lines.push(`Date: ${date}`, `Time: ${time}`);
    if (rowTwo) lines.push(rowTwo);
  } else {
    lines.push(BOLD_ON + infoPair(orderText, `Time: ${time}`, width) + BOLD_OFF);
    lines.push(infoPair(rowTwo, `Date: ${date}`, width));
  }
  const staff = labelled("Staff: ", bill.staffName);
  const covers = bill.covers ? labelled("Covers: ", bill.covers) : "";
  if (staff || covers) lines.push(infoPair(staff, covers, width));
  if (table && paymentText) lines.push(paymentText);
  const tokens = tokensText(bill.tokenNumbers);
  if (tokens) lines.push(`Token No: ${tokens}`);
  lines.push(...chargeRule);

  lines.push(
    padLeft("No", columns.number) +
      ` ${padRight("Description", columns.name)}` +
      padLeft("Qty", columns.quantity) +
      padLeft("Rate", columns.rate) +
      ` ${padLeft("Amount", columns.amount)}`,
    ...chargeRule,
  );
  const figures = (quantity: string, rate: string, amount: string) =>
    padLeft(quantity, columns.quantity) +
    padLeft(rate, columns.rate) +
    ` ${padLeft(amount, columns.amount)}`;
  lines.push(
    ...numberedTable(bill, columns, width, {
      item: (item) =>
        figures(String(item.quantity), priceText(item.rate, narrow), money(item.price)),
      modifier: (modifier) => {
        const parts = modifierParts(modifier);
        return figures(parts.quantity, parts.rate, parts.amount);
      },
    }),
    ...chargeRule,
  );

  if (charges) lines.push(twoCol("Total Amount", money(bill.subtotal), width));
  const serviceLabel = percentLabel(
    "Serv Chrg",
    "Service Charge",
    taxPercent(bill.serviceChargePercent, preferences?.service_charge),
  );
  const summary: SummaryEntry[] = [
    ["Discount", bill.discount, "-"],
    [serviceLabel, bill.serviceCharge],
    [
      percentLabel("State GST", "State GST", taxPercent(bill.sgstPercent, preferences?.sgst)),
      bill.sgst,
    ],
    [
      percentLabel("Central GST", "Central GST", taxPercent(bill.cgstPercent, preferences?.cgst)),
      bill.cgst,
    ],
    ["Tip", bill.tip],
  ];
  lines.push(...summaryRows(summary, (label, amount) => twoCol(label, amount, width)));
  if (showsRounding(bill.roundingAdj)) {
    lines.push(twoCol("Round Off", signedMoney(bill.roundingAdj), width));
  }

  const half = Math.floor(width / 2);
  lines.push(
    rule,
    DOUBLE_WIDTH +
      BOLD_ON +
      doubleWidthTotal(["TOTAL", "NET AMT", "NET"], "NET", bill.totalAmount, half) +
      BOLD_OFF +
      NORMAL_SIZE,
    rule,
    center("Thank You, Visit Again!", width),
  );
  if (narrow) lines.push("", "", "", ".");
  return joinLines(lines);
}
