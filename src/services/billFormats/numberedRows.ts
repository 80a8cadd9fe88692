// What bill formats 3 to 9 share beyond the frame: the comma address split
// and the centred contact lines, the price texts and figure cells of their
// item tables, the numbered item rows in both name modes with their wrapped
// modifier rows, the summary rows, the signed rounding value, the tax
// percentages, the long date and the double-width total with its fallbacks.
import {
  blanks,
  buildDoubleWidthLine,
  center,
  cleanField,
  cutText,
  itemParts,
  mobileText,
  modifierParts,
  money,
  padLeft,
  padRight,
  printedAddress,
  rupees,
  rateText,
  shortNumber,
  textLength,
  wordWrap,
  type BillItem,
  type BillModifier,
  type CompactBillCustomer,
  type CompactBillData,
} from "./frame";

/**
 * The address as centred lines: pieces between commas, trimmed, empty ones
 * dropped, joined by ", " while a line stays within width − 4; a piece that
 * would pass it starts the next line, cut to the width.
 */
export function commaAddressLines(address: string, width: number): string[] {
  const pieces = address
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
  const lines: string[] = [];
  let current = "";
  for (const piece of pieces) {
    if (current === "") current = cutText(piece, width);
    else if (textLength(current) + 2 + textLength(piece) <= width - 4) current += `, ${piece}`;
    else {
      lines.push(current);
      current = cutText(piece, width);
    }
  }
  if (current !== "") lines.push(current);
  return lines;
}

/** An item's unit price: two decimals on 80 mm; on 58 mm whole numbers bare. */
export const priceText = (price: number, narrow: boolean): string =>
  narrow ? rateText(price) : money(price);

/** The signed rounding value: "+" before zero and more, a negative keeps its minus. */
export const signedMoney = (amount: number): string => `${amount >= 0 ? "+" : ""}${money(amount)}`;

/** The sum of the items' quantities, in its shortest form. */
export const totalQuantity = (bill: CompactBillData): string =>
  shortNumber(bill.items.reduce((sum, item) => sum + item.quantity, 0));

/** The bill's tax percentage, else the profile's; undefined without either. */
export function taxPercent(
  percent: number | null | undefined,
  profilePercent: number | null | undefined,
): number | undefined {
  const shown = percent ?? profilePercent;
  return typeof shown === "number" ? shown : undefined;
}

export interface NumberedColumns {
  number: number;
  name: number;
}

/** Quantity, price and amount, each right-aligned in its column with no blank between. */
export const figureCells =
  (columns: { quantity: number; price: number; amount: number }) =>
  (quantity: string, price: string, amount: string): string =>
    padLeft(quantity, columns.quantity) +
    padLeft(price, columns.price) +
    padLeft(amount, columns.amount);

export interface NumberedRowStyle {
  /** Wraps the item's number (formats 7 and 8 print it bold). */
  number?: (text: string) => string;
  /** Blanks between the name column and the figures (format 9: one). */
  gap?: number;
}

export interface NumberedTableLayout extends NumberedRowStyle {
  /** An item's figures, laid out in their columns. */
  item: (item: BillItem) => string;
  /** A modifier's figures, laid out in their columns. */
  modifier: (modifier: BillModifier) => string;
  /** Whether the name takes lines of its own; default: one-line names on and a long name. */
  alone?: (long: boolean) => boolean;
  /** A line between two items (format 9: an empty one). */
  between?: string;
}

/** Every item's numbered rows, each followed by its modifier rows. */
export function numberedTable(
  bill: CompactBillData,
  columns: NumberedColumns,
  width: number,
  layout: NumberedTableLayout,
): string[] {
  const singleLine = bill.item_name_single_line === true;
  const alone = layout.alone ?? ((long: boolean) => singleLine && long);
  const gap = blanks(layout.gap ?? 0);
  const rows: string[] = [];
  bill.items.forEach((item, index) => {
    if (index > 0 && layout.between !== undefined) rows.push(layout.between);
    rows.push(
      ...numberedItemRows(item, index + 1, columns, width, alone, layout.item(item), layout),
    );
    for (const modifier of item.modifiers ?? []) {
      const { text } = modifierParts(modifier);
      rows.push(
        ...modifierRows(text, columns.number + 1, columns.name, gap + layout.modifier(modifier)),
      );
    }
  });
  return rows;
}

/**
 * An item's rows: its number right-aligned, a blank, the name and the figures
 * (already laid out). The name wraps at the name column, the figures standing
 * on the first line; with `alone` the name wraps at the row's width minus the
 * number column instead and the figures take a row of their own.
 */
function numberedItemRows(
  item: BillItem,
  position: number,
  columns: NumberedColumns,
  width: number,
  alone: (long: boolean) => boolean,
  figures: string,
  style: NumberedRowStyle = {},
): string[] {
  const { name, nameLines, long } = itemParts(item, columns.name);
  const number = (style.number ?? ((text) => text))(padLeft(String(position), columns.number));
  const indent = blanks(columns.number + 1);
  const gap = blanks(style.gap ?? 0);
  if (alone(long)) {
    const [first, ...more] = wordWrap(name, width - columns.number - 1);
    return [
      `${number} ${first}`,
      ...more.map((line) => indent + line),
      indent + blanks(columns.name) + gap + figures,
    ];
  }
  const [first, ...more] = nameLines;
  return [
    `${number} ${padRight(first, columns.name)}${gap}${figures}`,
    ...more.map((line) => indent + line),
  ];
}

/** A modifier's rows: its text wrapped at `textWidth` after `indent` blanks, the figures on the first. */
export function modifierRows(text: string, indent: number, textWidth: number, figures: string) {
  const [first, ...more] = wordWrap(text, textWidth);
  return [
    blanks(indent) + padRight(first, textWidth) + figures,
    ...more.map((line) => blanks(indent) + line),
  ];
}

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

/** The local clock as "17 Dec 2026 09:05". */
export function longDate(now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return (
    `${two(now.getDate())} ${MONTHS[now.getMonth()]} ${now.getFullYear()} ` +
    `${two(now.getHours())}:${two(now.getMinutes())}`
  );
}

/** A field's text with a label, or "" when the field is empty. */
export function labelled(label: string, value: string | number | null | undefined): string {
  const text = cleanField(value);
  return text === "" ? "" : `${label}${text}`;
}

/** A summary entry: label, amount, and the text before the amount ("-", "Rs ", "-Rs "...). */
export type SummaryEntry = [label: string, amount: number | null | undefined, prefix?: string];

/** The entries whose amount is greater than 0, each laid out by `row` with its two-decimal amount. */
export function summaryRows(
  entries: readonly SummaryEntry[],
  row: (label: string, amount: string) => string,
): string[] {
  return entries
    .filter(([, amount]) => (amount ?? 0) > 0)
    .map(([label, amount, prefix = ""]) => row(label, prefix + money(amount as number)));
}

/** "GSTIN: {}", "FSSAI: {}" and "Ph: {}" (rule of the mobile switch); "" for each one not printed. */
export function contactTexts(customer: CompactBillCustomer, bill: CompactBillData) {
  return {
    gstin: labelled("GSTIN: ", customer.details.gstin),
    fssai: labelled("FSSAI: ", customer.details.fssai_license),
    mobile: mobileText(customer, bill),
  };
}

/** The address split at commas, then the GSTIN, FSSAI and mobile texts, each centred in the width. */
export function centredContactLines(
  customer: CompactBillCustomer,
  bill: CompactBillData,
  width: number,
): string[] {
  const address = printedAddress(customer.details.address, bill.show_address);
  const { gstin, fssai, mobile } = contactTexts(customer, bill);
  return [...(address ? commaAddressLines(address, width) : []), gstin, fssai, mobile]
    .filter((text) => text !== "")
    .map((text) => center(text, width));
}

/**
 * The total as the first strict double-width line of `width` that fits, with
 * each label in turn and "Rs " with the total; else `fallback`, a blank and
 * the amount, cut to the width.
 */
export function doubleWidthTotal(
  labels: readonly string[],
  fallback: string,
  total: number,
  width: number,
): string {
  const amount = rupees(total);
  for (const label of labels) {
    const line = buildDoubleWidthLine(label, amount, width);
    if (line !== null) return line;
  }
  return cutText(`${fallback} ${amount}`, width);
}
