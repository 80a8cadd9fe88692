// The compact KOT: the canvas page's likeness of the host's own KOT (KOT
// format `default`). The bold KOT (format `bill_format_1`) is the same text
// with bold around a few parts, so both come from one builder.
import {
  blanks,
  center,
  cleanField,
  clockNow,
  joinLines,
  lineWidth,
  orderTypeLabel,
  padLeft,
  padRight,
  printedAddress,
  printedTable,
  requireNumber,
  restaurantTitle,
  separator,
  shortNumber,
  textLength,
  twoCol,
  wordWrap,
  type ModifierPriceType,
} from "./frame";

export interface CompactKotCustomer {
  details: { restaurant_name: string; address?: string | null };
}

export interface CompactKotModifier {
  name: string;
  priceType: ModifierPriceType;
  price: number;
  quantity: number;
}

export interface CompactKotItem {
  name: string;
  quantity: number;
  /** Carried, not printed. */
  note?: string | null;
  category?: string | null;
  modifiers?: CompactKotModifier[];
}

export interface CompactKotData {
  orderId: string | number;
  orderType: string;
  tableName?: string | null;
  tokenNo?: string | number | null;
  items: CompactKotItem[];
  isReprint?: boolean;
  /** Not read: the dispatch prints the logo picture before each copy. */
  show_logo?: boolean | null;
  show_address?: boolean | null;
}

/** Wraps the parts the bold KOT emphasises; the identity for the compact KOT. */
export type KotEmphasis = (text: string) => string;

const NUMBER_WIDTH = 3;

/** "KOT-15" and "kot - 15" print as 15; an id with KOT further in keeps its text. */
const kotNumber = (orderId: string | number): string =>
  cleanField(orderId).replace(/^kot\s*-\s*/i, "");

/** A token prints unless it is blank as text: 0 prints. */
function tokenText(tokenNo: CompactKotData["tokenNo"]): string {
  const token = cleanField(tokenNo);
  return token.trim() === "" ? "" : token;
}

/** The KOT text with `emphasis` around the name, numbers, reprint mark, quantities and total. */
export function buildKotText(
  customer: CompactKotCustomer,
  kot: CompactKotData,
  paperSize: string,
  emphasis: KotEmphasis,
): string {
  if (!Array.isArray(kot.items)) throw new TypeError("items must be a list");
  const width = lineWidth(paperSize);
  const quantityWidth = width > 40 ? 5 : 4;
  const itemWidth = width - NUMBER_WIDTH - quantityWidth;
  const rule = separator(width);
  const indent = blanks(NUMBER_WIDTH);
  const lines: string[] = [];

  for (const line of wordWrap(restaurantTitle(customer.details.restaurant_name), width)) {
    lines.push(emphasis(center(line, width)));
  }
  const address = printedAddress(customer.details.address, kot.show_address);
  if (address) lines.push(...wordWrap(address, width).map((line) => center(line, width)));

  const number = kotNumber(kot.orderId);
  const token = tokenText(kot.tokenNo);
  const left = `KOT No: ${number}`;
  if (token) {
    // The blanks are counted on the visible texts, without the bold sequences.
    const gap = Math.max(1, width - textLength(left) - textLength(`Token: ${token}`));
    lines.push(`KOT No: ${emphasis(number)}${blanks(gap)}Token: ${emphasis(token)}`);
  } else {
    lines.push(`KOT No: ${emphasis(number)}`);
  }
  if (kot.isReprint) lines.push(emphasis("(REPRINT)"));
  lines.push(`For : ${orderTypeLabel(kot.orderType)}`);
  const table = printedTable(kot.orderType, kot.tableName);
  if (table) lines.push(`Table : ${table}`);
  const { date, time } = clockNow();
  lines.push(twoCol(`Date: ${date}`, `Time: ${time}`, width), rule);
  lines.push(
    padRight("No", NUMBER_WIDTH) + padRight("Item", itemWidth) + padLeft("qty", quantityWidth),
    rule,
  );

  let totalQuantity = 0;
  kot.items.forEach((item, index) => {
    const quantity = requireNumber(item.quantity, "item quantity");
    totalQuantity += quantity;
    const quantityCell = emphasis(padLeft(shortNumber(quantity), quantityWidth));
    const nameLines = wordWrap(cleanField(item.name), itemWidth);
    const numberCell = padRight(`${index + 1}.`, NUMBER_WIDTH);
    if (nameLines.length === 1) {
      lines.push(numberCell + padRight(nameLines[0], itemWidth) + quantityCell);
    } else {
      const last = nameLines.length - 1;
      lines.push(numberCell + padRight(nameLines[0], itemWidth) + blanks(quantityWidth));
      for (const line of nameLines.slice(1, last)) lines.push(indent + line);
      lines.push(indent + padRight(nameLines[last], itemWidth) + quantityCell);
    }
    for (const modifier of item.modifiers ?? []) {
      const override = modifier.priceType === "override" ? " [OVERRIDE]" : "";
      const modifierLines = wordWrap(`-- ${cleanField(modifier.name)}${override}`, itemWidth);
      const times =
        modifier.quantity > 1
          ? emphasis(padLeft(`x${shortNumber(modifier.quantity)}`, quantityWidth))
          : blanks(quantityWidth);
      modifierLines.forEach((line, at) => {
        const isLast = at === modifierLines.length - 1;
        lines.push(indent + padRight(line, itemWidth) + (isLast ? times : blanks(quantityWidth)));
      });
    }
  });

  lines.push(rule, emphasis(center(`Total qty :${shortNumber(totalQuantity)}`, width)));
  if (width <= 30) lines.push("", "");
  lines.push("");
  return joinLines(lines);
}

export function generateCompactKotV1(
  customer: CompactKotCustomer,
  kot: CompactKotData,
  paperSize = "80mm",
): string {
  return buildKotText(customer, kot, paperSize, (text) => text);
}
