// What every page-made bill and KOT text shares: the inputs, the paper
// widths, the ESC/POS sequences embedded in the text, the column and
// alignment helpers, the field cleaner and the common rules (name, address,
// order type, clock, tokens, charges, amounts, tax labels, modifiers,
// rounding). Each generator is a pure function of its inputs and the clock;
// the text goes to the printer as UTF-8 between the host's reset and cut.
//
// Widths count visible characters (code points): the embedded sequences take
// no print width, so helpers measure before a sequence is wrapped around a text.

/** The sequences a generator embeds; widths never count them. */
export const ESC_POS = {
  BOLD_ON: "\x1b\x45\x01",
  BOLD_OFF: "\x1b\x45\x00",
  FONT_A: "\x1b\x4d\x00",
  /** About 1.33 (80 mm) or 1.3 (58 mm) times as many characters per line. */
  FONT_B: "\x1b\x4d\x01",
  DOUBLE_WIDTH: "\x1b\x21\x20",
  NORMAL_SIZE: "\x1b\x21\x00",
  SPACING_0: "\x1b\x20\x00",
  /** Alignment and font stay in force until changed. */
  CENTER: "\x1b\x61\x01",
  LEFT: "\x1b\x61\x00",
} as const;

export type ModifierPriceType = "override" | "addon";

export interface BillModifier {
  name: string;
  priceType: ModifierPriceType;
  /** Unit price. */
  price: number;
  quantity: number;
}

export interface BillItem {
  name: string;
  quantity: number;
  /** Unit price. */
  rate: number;
  /** Line total. */
  price: number;
  modifiers?: BillModifier[];
}

/** The fields of the restaurant profile that the bill texts read. */
export interface CompactBillCustomer {
  details: {
    restaurant_name: string;
    address?: string | null;
    mobile_number?: string | null;
    gstin?: string | null;
    fssai_license?: string | null;
  };
  preferences?: {
    cgst?: number | null;
    sgst?: number | null;
    /** Service charge percentage. */
    service_charge?: number | null;
  } | null;
}

/** One bill as the print dispatch and the canvas preview hand it over; amounts in rupees. */
export interface CompactBillData {
  orderId: string | number;
  /** A type id or label: "dine" in it means dine-in, then "delivery", else takeaway. */
  orderType: string;
  paymentMethod?: string | null;
  tableName?: string | null;
  items: BillItem[];
  subtotal: number;
  discount: number;
  cgst: number;
  sgst: number;
  cgstPercent?: number | null;
  sgstPercent?: number | null;
  serviceCharge?: number | null;
  tip?: number | null;
  roundingAdj?: number | null;
  totalAmount: number;
  isReprint?: boolean;
  tokenNumbers?: (string | number)[] | null;
  /** Not read by the texts: the dispatch prints the logo picture first. */
  show_logo?: boolean | null;
  show_address?: boolean | null;
  show_mobile?: boolean | null;
  item_name_single_line?: boolean | null;
}

// ---- paper ----

/** Only exactly "58mm" is narrow paper; every other value prints at 46 columns. */
export const isNarrowPaper = (paperSize: string): boolean => paperSize === "58mm";

export const lineWidth = (paperSize: string): number => (isNarrowPaper(paperSize) ? 30 : 46);

export const separator = (width: number): string => "-".repeat(width);

/** How many more characters font B fits on a line than font A: 1.3 on 58 mm, else 1.33. */
export const fontBFactor = (paperSize: string): number => (isNarrowPaper(paperSize) ? 1.3 : 1.33);

// ---- text measures ----

/** Visible length in characters. */
export const textLength = (text: string): number => Array.from(text).length;

/** The first `width` characters. */
export const cutText = (text: string, width: number): string =>
  Array.from(text).slice(0, Math.max(0, width)).join("");

export const blanks = (count: number): string => " ".repeat(Math.max(0, count));

/** Padded on the right to `width`; never cut. */
export const padRight = (text: string, width: number): string =>
  text + blanks(width - textLength(text));

/** Padded on the left to `width`; never cut. */
export const padLeft = (text: string, width: number): string =>
  blanks(width - textLength(text)) + text;

/** Exactly `width` characters: cut, or padded on the right. */
export const cell = (text: string, width: number): string => padRight(cutText(text, width), width);

// ---- the shared text functions ----

/** A text as wide as `width` or wider is cut; a shorter one gets half the rest in front. */
export function center(text: string, width: number): string {
  const length = textLength(text);
  if (length >= width) return cutText(text, width);
  return blanks(Math.floor((width - length) / 2)) + text;
}

/**
 * Lines of at most `width` characters (at least 1), words joined by one
 * blank. A word longer than the width is cut into full-width pieces and its
 * remainder starts the next line. A blank text gives one empty line.
 */
export function wordWrap(text: string, width: number): string[] {
  const limit = Math.max(1, width);
  const trimmed = text.trim();
  if (trimmed === "") return [""];
  const lines: string[] = [];
  let current = "";
  for (const word of trimmed.split(/\s+/)) {
    let rest = Array.from(word);
    if (rest.length > limit) {
      if (current !== "") lines.push(current);
      while (rest.length > limit) {
        lines.push(rest.slice(0, limit).join(""));
        rest = rest.slice(limit);
      }
      current = rest.join("");
    } else if (current === "") {
      current = word;
    } else if (textLength(current) + 1 + rest.length <= limit) {
      current = `${current} ${word}`;
    } else {
      lines.push(current);
      current = word;
    }
  }
  if (current !== "") lines.push(current);
  return lines;
}

/** A summary row: the label padded to width − 12, the amount right-aligned in 12 (never cut). */
export const rightAlignRow = (label: string, amount: string, width: number): string =>
  padRight(label, width - 12) + padLeft(amount, 12);

/** Left and right with the blanks between them, at least one. */
export const twoCol = (left: string, right: string, width: number): string =>
  left + blanks(Math.max(1, width - textLength(left) - textLength(right))) + right;

/** As `twoCol` while a blank fits; else the right text is cut to what is left after one blank. */
export function infoPair(left: string, right: string, width: number): string {
  if (width - textLength(left) - textLength(right) >= 1) return twoCol(left, right, width);
  return `${left} ${cutText(right, width - textLength(left) - 1)}`;
}

/** Label and amount filling `width` exactly; null when not even one blank fits between them. */
export function buildDoubleWidthLine(label: string, amount: string, width: number): string | null {
  const gap = width - textLength(label) - textLength(amount);
  return gap < 1 ? null : label + blanks(gap) + amount;
}

/**
 * Label and amount in `width` (at least 1), always a line: an amount as wide
 * as the width or wider keeps its last characters alone; otherwise the label
 * gives way, cut to leave one blank.
 */
export function buildDoubleWidthLineFitting(label: string, amount: string, width: number): string {
  const limit = Math.max(1, width);
  const amountChars = Array.from(amount);
  if (amountChars.length >= limit) return amountChars.slice(-limit).join("");
  const shown = cutText(label, limit - amountChars.length - 1);
  return shown + blanks(Math.max(1, limit - textLength(shown) - amountChars.length)) + amount;
}

// ---- fields ----

// C0 controls but the line feed, and DEL: a field value must not carry
// printer commands (ESC p opens the cash drawer, CR moves the head).
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const CONTROL_CHARACTERS = /[\x00-\x09\x0b-\x1f\x7f]/g;

/** A field value as text, without control characters; "" for none. */
export function cleanField(value: string | number | null | undefined): string {
  if (value === null || value === undefined) return "";
  return String(value).replace(CONTROL_CHARACTERS, "");
}

/** `value` when it is a number; a missing required number fails the whole text. */
export function requireNumber(value: unknown, what: string): number {
  if (typeof value !== "number") throw new TypeError(`${what} must be a number`);
  return value;
}

/** The bill's required amounts and item numbers; any missing one fails before a line is made. */
export function checkBill(bill: CompactBillData): void {
  for (const key of ["subtotal", "discount", "cgst", "sgst", "totalAmount"] as const) {
    requireNumber(bill[key], key);
  }
  if (!Array.isArray(bill.items)) throw new TypeError("items must be a list");
  for (const item of bill.items) {
    requireNumber(item.quantity, "item quantity");
    requireNumber(item.rate, "item rate");
    requireNumber(item.price, "item price");
    for (const modifier of item.modifiers ?? []) {
      requireNumber(modifier.price, "modifier price");
      requireNumber(modifier.quantity, "modifier quantity");
    }
  }
}

// ---- common rules ----

/** The name in capitals; "RESTAURANT" when there is none. */
export function restaurantTitle(name: string | null | undefined): string {
  const cleaned = cleanField(name).toUpperCase();
  return cleaned === "" ? "RESTAURANT" : cleaned;
}

/** The address to print: on unless the switch is false, and only when there is one. */
export const printedAddress = (
  address: string | null | undefined,
  showAddress: boolean | null | undefined,
): string => (showAddress === false ? "" : cleanField(address));

/** "Ph: " and the number, only when the switch is on; "" otherwise. */
export function mobileText(customer: CompactBillCustomer, bill: CompactBillData): string {
  const mobile = cleanField(customer.details.mobile_number);
  return bill.show_mobile === true && mobile !== "" ? `Ph: ${mobile}` : "";
}

export type OrderTypeLabel = "Dine In" | "Delivery" | "Takeaway";

export function orderTypeLabel(orderType: string | null | undefined): OrderTypeLabel {
  const type = (orderType ?? "").toLowerCase();
  if (type.includes("dine")) return "Dine In";
  if (type.includes("delivery")) return "Delivery";
  return "Takeaway";
}

/** The table to print: dine-in orders with a table only; "" otherwise. */
export const printedTable = (
  orderType: string | null | undefined,
  tableName: string | null | undefined,
): string => (orderTypeLabel(orderType) === "Dine In" ? cleanField(tableName) : "");

const two = (n: number) => String(n).padStart(2, "0");

/** The local clock when the text is made: dd/mm/yy and hh:mm (0 to 23). */
export function clockNow(now = new Date()): { date: string; time: string } {
  return {
    date: `${two(now.getDate())}/${two(now.getMonth() + 1)}/${two(now.getFullYear() % 100)}`,
    time: `${two(now.getHours())}:${two(now.getMinutes())}`,
  };
}

/** The tokens joined by ", "; "" for none. */
export const tokensText = (tokens: CompactBillData["tokenNumbers"]): string =>
  (tokens ?? []).map(cleanField).join(", ");

/** A rounding adjustment counts only beyond a thousandth of a rupee. */
export const showsRounding = (roundingAdj: number | null | undefined): roundingAdj is number =>
  typeof roundingAdj === "number" && Math.abs(roundingAdj) > 0.001;

/** Any charge beyond the items: the subtotal and its separators print only then. */
export function hasCharges(bill: CompactBillData): boolean {
  return (
    bill.discount > 0 ||
    bill.cgst > 0 ||
    bill.sgst > 0 ||
    (bill.serviceCharge ?? 0) > 0 ||
    (bill.tip ?? 0) > 0 ||
    showsRounding(bill.roundingAdj)
  );
}

/** Two decimals. */
export const money = (amount: number): string => amount.toFixed(2);

/** "Rs " and two decimals; a minus stands after "Rs ". */
export const rupees = (amount: number): string => `Rs ${money(amount)}`;

/** A rounding adjustment: "+" before zero and more, a negative keeps its minus after "Rs ". */
export const roundingText = (amount: number): string =>
  `${amount >= 0 ? "+" : ""}${rupees(amount)}`;

/** A unit rate: whole numbers without decimals, others with two. */
export const rateText = (rate: number): string =>
  Number.isInteger(rate) ? String(rate) : money(rate);

/** Quantities and percentages in their shortest decimal form (1, 2.5, 9). */
export const shortNumber = (value: number): string => String(value);

/** "CGST (2.5%)" from the bill's percentage, else the profile's; the bare name without either. */
export function taxLabel(
  name: "CGST" | "SGST",
  percent: number | null | undefined,
  profilePercent: number | null | undefined,
): string {
  const shown = percent ?? profilePercent;
  return typeof shown === "number" ? `${name} (${shortNumber(shown)}%)` : name;
}

/** The summary lines between the subtotal and the total: each label with its amount text. */
export function chargeLines(
  bill: CompactBillData,
  customer: CompactBillCustomer,
): [label: string, amount: string][] {
  const lines: [string, string][] = [];
  const add = (label: string, amount: number | null | undefined) => {
    if ((amount ?? 0) > 0) lines.push([label, rupees(amount as number)]);
  };
  add("DISCOUNT", bill.discount);
  add(taxLabel("CGST", bill.cgstPercent, customer.preferences?.cgst), bill.cgst);
  add(taxLabel("SGST", bill.sgstPercent, customer.preferences?.sgst), bill.sgst);
  add("SERVICE CHARGE", bill.serviceCharge);
  add("TIP", bill.tip);
  if (showsRounding(bill.roundingAdj)) {
    lines.push(["ROUNDING ADJ", roundingText(bill.roundingAdj)]);
  }
  return lines;
}

/**
 * An item's name and numbers as the item rows print them: the name cleaned
 * and wrapped at the item column (long when wider than the column or
 * wrapped), the quantity, the rate and the line total as texts.
 */
export function itemParts(
  item: BillItem,
  itemWidth: number,
): {
  name: string;
  nameLines: string[];
  long: boolean;
  quantity: string;
  rate: string;
  price: string;
} {
  const name = cleanField(item.name);
  const nameLines = wordWrap(name, itemWidth);
  return {
    name,
    nameLines,
    long: textLength(name) > itemWidth || nameLines.length > 1,
    quantity: shortNumber(item.quantity),
    rate: rateText(item.rate),
    price: money(item.price),
  };
}

/** A modifier's texts: "--" and the name (" [OVERRIDE]" for overrides), quantity, rate, amount. */
export function modifierParts(modifier: BillModifier): {
  text: string;
  quantity: string;
  rate: string;
  amount: string;
} {
  const override = modifier.priceType === "override" ? " [OVERRIDE]" : "";
  return {
    text: `--${cleanField(modifier.name)}${override}`,
    quantity: modifier.quantity > 1 ? `x${shortNumber(modifier.quantity)}` : "",
    rate: `${modifier.priceType === "addon" ? "+" : ""}${rateText(modifier.price)}`,
    amount: money(modifier.price * modifier.quantity),
  };
}

/** Joined by line feeds; nothing follows the last line. */
export const joinLines = (lines: readonly string[]): string => lines.join("\n");

/**
 * The total across font B's line in double-width font B bold, font A after
 * it: "TOTAL AMOUNT" ("TOTAL" on 58 mm) and "Rs " with the total as the
 * fitting double-width line of 30 (58 mm: 19) characters.
 */
export function fontBTotalLine(total: number, paperSize: string): string {
  const width = Math.floor((lineWidth(paperSize) * fontBFactor(paperSize)) / 2);
  const label = isNarrowPaper(paperSize) ? "TOTAL" : "TOTAL AMOUNT";
  const line = buildDoubleWidthLineFitting(label, rupees(total), width);
  const { DOUBLE_WIDTH, FONT_B, BOLD_ON, BOLD_OFF, NORMAL_SIZE, FONT_A } = ESC_POS;
  return DOUBLE_WIDTH + FONT_B + BOLD_ON + line + BOLD_OFF + NORMAL_SIZE + FONT_A;
}
