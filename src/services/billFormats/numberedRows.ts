// What the numbered bill formats (3 to 9) share beyond the frame: the comma
// address split, the price texts of their item tables, the numbered item rows
// in both name modes, the wrapped modifier rows, the signed rounding value,
// the tax percentages and the day-of-order texts.
import {
  blanks,
  cleanField,
  cutText,
  itemParts,
  money,
  padLeft,
  padRight,
  rateText,
  shortNumber,
  textLength,
  wordWrap,
  type BillItem,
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

export interface NumberedRowStyle {
  /** Wraps the item's number (formats 7 and 8 print it bold). */
  number?: (text: string) => string;
  /** Blanks between the name column and the figures (format 9: one). */
  gap?: number;
}

/**
 * An item's rows: its number right-aligned, a blank, the name and the figures
 * (already laid out). The name wraps at the name column, the figures standing
 * on the first line; with `alone` the name wraps at the row's width minus the
 * number column instead and the figures take a row of their own.
 */
export function numberedItemRows(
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
