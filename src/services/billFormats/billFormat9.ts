// Bill format `bill_format_9`: a hotel-invoice style bill with labels
// right-aligned under short rules, every item's rows apart from the next by
// an empty line, and the total in double-width font B. It prints the mobile
// number unless the switch is off.
import {
  ESC_POS,
  blanks,
  checkBill,
  cleanField,
  fontBTotalLine,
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
  restaurantTitle,
  separator,
  showsRounding,
  tokensText,
  twoCol,
  wordWrap,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";
import { labelled, numberedTable, summaryRows, taxPercent } from "./numberedRows";

const { BOLD_ON, BOLD_OFF, CENTER, LEFT } = ESC_POS;

export type BillFormat9Data = CompactBillData;

/** Number, name, quantity, rate and amount with a blank between each: 43 or 30 characters. */
const COLUMNS = {
  wide: { number: 3, name: 17, quantity: 4, rate: 7, amount: 8 },
  narrow: { number: 2, name: 9, quantity: 3, rate: 5, amount: 7 },
};

/** This format's summary row: the label right-aligned in width − 11, a blank, the value in 10. */
const rightAlignRow = (label: string, value: string, width: number): string =>
  `${padLeft(label, width - 11)} ${padLeft(value, 10)}`;

/** Blanks up to the last 10 columns, then 10 underscores. */
const shortRule = (width: number) => blanks(width - 10) + "_".repeat(10);

/** A title in its column: a longer one keeps its last characters. */
const title = (text: string, width: number, align: (text: string, width: number) => string) =>
  align(Array.from(text).slice(-width).join(""), width);

/** An item's rate: two decimals on 80 mm; on 58 mm whole numbers bare, others one decimal. */
const itemRate = (rate: number, narrow: boolean) =>
  !narrow ? money(rate) : Number.isInteger(rate) ? String(rate) : rate.toFixed(1);

export function generateBillFormat9(
  customer: CompactBillCustomer,
  bill: BillFormat9Data,
  paperSize = "80mm",
): string {
  checkBill(bill);
  const width = lineWidth(paperSize);
  const narrow = isNarrowPaper(paperSize);
  const columns = narrow ? COLUMNS.narrow : COLUMNS.wide;
  const rule = separator(width);
  const short = shortRule(width);
  const charges = hasCharges(bill);
  const { details, preferences } = customer;
  const lines: string[] = [];

  wordWrap(restaurantTitle(details.restaurant_name), width).forEach((line, index) => {
    lines.push((index === 0 ? BOLD_OFF + LEFT : "") + CENTER + BOLD_ON + line.trim() + BOLD_OFF);
  });
  const address = printedAddress(details.address, bill.show_address);
  for (const line of address ? wordWrap(address, width - 2) : []) lines.push(CENTER + line.trim());
  const contact = [
    bill.show_mobile === false ? "" : labelled("Ph: ", details.mobile_number),
    labelled("GSTIN:", details.gstin),
    labelled("FSSAI: ", details.fssai_license),
  ];
  for (const text of contact) if (text) lines.push(CENTER + text);
  lines.push(LEFT + rule);

  lines.push(`${BOLD_ON}Order ID : ${cleanField(bill.orderId)}${BOLD_OFF}`);
  const { date, time } = clockNow();
  const dateText = `Date: ${date} ${time}`;
  const tokenText = labelled("Token: ", tokensText(bill.tokenNumbers));
  // The table of any order type.
  const tableText = labelled("Table: ", bill.tableName);
  if (narrow) {
    lines.push(...[dateText, tokenText, tableText].filter((text) => text !== ""));
  } else {
    const right = [tokenText, tableText].filter((text) => text !== "").join(" ");
    lines.push(right ? twoCol(dateText, right, width) : dateText);
  }
  lines.push(`Order Type : ${orderTypeLabel(bill.orderType)}`);
  const payment = labelled("Payment : ", bill.paymentMethod);
  if (payment) lines.push(payment);
  if (bill.isReprint) lines.push(`${CENTER}${BOLD_ON}*** REPRINT BILL ***${BOLD_OFF}`);
  lines.push(LEFT + rule);

  const header = [
    title(narrow ? "No" : "SNo", columns.number, padRight),
    title(narrow ? "Item" : "Description", columns.name, padRight),
    title("Qty", columns.quantity, padLeft),
    title("Rate", columns.rate, padLeft),
    title(narrow ? "Amt" : "Amount", columns.amount, padLeft),
  ].join(" ");
  lines.push(BOLD_ON + header + BOLD_OFF, rule);
  const figures = (quantity: string, rate: string, amount: string) =>
    `${padLeft(quantity, columns.quantity)} ${padLeft(rate, columns.rate)} ` +
    padLeft(amount, columns.amount);
  // One-line names give every item, short or long, its figures on a row of their own.
  const singleLine = bill.item_name_single_line === true;
  lines.push(
    ...numberedTable(bill, columns, width, {
      gap: 1,
      between: "",
      alone: () => singleLine,
      item: (item) =>
        figures(String(item.quantity), itemRate(item.rate, narrow), money(item.price)),
      modifier: (modifier) => {
        const parts = modifierParts(modifier);
        return figures(parts.quantity, parts.rate, parts.amount);
      },
    }),
    short,
  );

  const row = (label: string, value: string) => rightAlignRow(label, value, width);
  if (charges) lines.push(row("Subtotal", money(bill.subtotal)));
  const serviceCharge = bill.serviceCharge ?? 0;
  const serviceLabel =
    bill.subtotal > 0
      ? `Serv Chrg @ ${Math.round((serviceCharge / bill.subtotal) * 100)}%`
      : "Serv Chrg";
  const taxLabel = (name: string, percent: number | undefined) =>
    percent === undefined ? name : `${name} @ ${percent}%`;
  lines.push(
    ...summaryRows(
      [
        ["Discount", bill.discount, "-"],
        [serviceLabel, serviceCharge],
        [taxLabel("Central GST", taxPercent(bill.cgstPercent, preferences?.cgst)), bill.cgst],
        [taxLabel("State GST", taxPercent(bill.sgstPercent, preferences?.sgst)), bill.sgst],
        ["Tip", bill.tip],
      ],
      row,
    ),
  );
  if (showsRounding(bill.roundingAdj)) lines.push(row("Round Off", money(bill.roundingAdj)));
  if (charges) lines.push(short);

  lines.push(fontBTotalLine(bill.totalAmount, paperSize), short, `${CENTER}Thank You Visit Again`);
  if (narrow) lines.push("", "");
  return joinLines(lines);
}
