// The reader of bulk menu files: comma-separated text whose first line names
// the columns. Rows that cannot be read are skipped without a message; the
// caller decides what an empty result means.
import type { ApiFoodType } from "../types/menu";

export interface ParsedMenuItem {
  dish_name: string;
  category: string;
  description?: string;
  price: number;
  food_type: ApiFoodType;
  availability_status: "AVAILABLE" | "UNAVAILABLE";
  highlight_status: "NORMAL" | "RECOMMENDED";
  is_combo: boolean;
  is_mrp: boolean;
}

/**
 * The cells of one line. A double quote opens or closes a quoted stretch and
 * is not kept; "" inside quotes is one quote; commas outside quotes separate.
 * Every cell is trimmed, quoted white space included.
 */
export function parseCSVLine(line: string): string[] {
  const cells: string[] = [];
  let cell = "";
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const ch = line[i];
    if (ch === '"') {
      if (quoted && line[i + 1] === '"') {
        cell += '"';
        i++;
      } else {
        quoted = !quoted;
      }
    } else if (ch === "," && !quoted) {
      cells.push(cell.trim());
      cell = "";
    } else {
      cell += ch;
    }
  }
  cells.push(cell.trim());
  return cells;
}

const COLUMN_NAMES = {
  dish_name: ["dish_name", "dish name", "name", "item name", "item"],
  category: ["category", "cat"],
  description: ["description", "desc"],
  price: ["price", "cost", "rate"],
  food_type: ["food_type", "food type", "type", "foodtype"],
  availability_status: ["availability_status", "availability", "status", "avail"],
  highlight_status: ["highlight_status", "highlight", "recommended"],
  is_combo: ["is_combo", "combo"],
  // A true word under "gst" marks an MRP item: its price carries no GST on top.
  is_mrp: ["is_mrp", "mrp", "gst"],
} as const;

type Column = keyof typeof COLUMN_NAMES;

const word = (cell: string) => cell.trim().toLowerCase();

function normalizeFoodType(cell: string): ApiFoodType {
  const w = word(cell);
  if (["non_veg", "nonveg", "non-veg", "non veg", "nv", "n"].includes(w)) return "non_veg";
  if (w === "egg" || w === "e") return "egg";
  return "veg";
}

function normalizeAvailability(cell: string): "AVAILABLE" | "UNAVAILABLE" {
  return ["available", "yes", "true", "1", "y", "a"].includes(word(cell))
    ? "AVAILABLE"
    : "UNAVAILABLE";
}

function normalizeHighlight(cell: string): "NORMAL" | "RECOMMENDED" {
  return ["recommended", "highlight", "yes", "true", "1", "y", "r"].includes(word(cell))
    ? "RECOMMENDED"
    : "NORMAL";
}

function normalizeBoolean(cell: string): boolean {
  return ["true", "yes", "1", "y"].includes(word(cell));
}

/** The decimal number a cell begins with ("12 Rs" → 12), or NaN. */
const LEADING_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/;

function leadingNumber(cell: string): number {
  const match = LEADING_NUMBER.exec(cell);
  return match ? Number(match[0]) : NaN;
}

function stripQuotes(cell: string): string {
  let text = cell;
  if (text.startsWith('"')) text = text.slice(1);
  if (text.endsWith('"')) text = text.slice(0, -1);
  return text.trim();
}

/** The rows of a file, in line order; an empty list when none can be read. */
export function parseCSV(text: string): ParsedMenuItem[] {
  const lines = text.split("\n").filter((line) => line.trim() !== "");
  if (lines.length < 2) return [];
  const header = parseCSVLine(lines[0]).map((cell) => {
    let name = cell.toLowerCase().trim();
    if (name.startsWith('"')) name = name.slice(1);
    if (name.endsWith('"')) name = name.slice(0, -1);
    return name;
  });
  const position = (column: Column) =>
    header.findIndex((name) => (COLUMN_NAMES[column] as readonly string[]).includes(name));
  const at = Object.fromEntries(
    (Object.keys(COLUMN_NAMES) as Column[]).map((column) => [column, position(column)]),
  ) as Record<Column, number>;
  if (at.dish_name < 0 || at.price < 0) return [];
  const needed = Math.max(at.dish_name, at.price, at.category) + 1;

  const rows: ParsedMenuItem[] = [];
  for (const line of lines.slice(1)) {
    const cells = parseCSVLine(line.replace(/\r$/, ""));
    if (cells.length < needed) continue;
    const price = leadingNumber(cells[at.price]);
    if (Number.isNaN(price) || price < 0) continue;
    const dishName = stripQuotes(cells[at.dish_name]);
    if (dishName === "") continue;
    const category = at.category >= 0 ? stripQuotes(cells[at.category]) : "";
    const description = at.description >= 0 ? stripQuotes(cells[at.description] ?? "") : "";
    // A line that ends before an optional column reads it as absent.
    const cell = (column: Column) => (at[column] >= 0 ? cells[at[column]] : undefined);
    const read = <T>(column: Column, reader: (c: string) => T, absent: T): T => {
      const value = cell(column);
      return value === undefined ? absent : reader(value);
    };
    rows.push({
      dish_name: dishName,
      category: category || "General",
      description: description || undefined,
      price,
      food_type: read("food_type", normalizeFoodType, "veg"),
      availability_status: read("availability_status", normalizeAvailability, "AVAILABLE"),
      highlight_status: read("highlight_status", normalizeHighlight, "NORMAL"),
      is_combo: read("is_combo", normalizeBoolean, false),
      is_mrp: read("is_mrp", normalizeBoolean, false),
    });
  }
  return rows;
}
