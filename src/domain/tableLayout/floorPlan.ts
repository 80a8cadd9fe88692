// The floor plan's records and pure rules: how a stored table gets its
// number, where a new table or label lands, and what is saved of each.
import type { BackendLabel, BackendTable, TableLayoutResponse } from "../../types/tableLayout";

export const TABLE_WIDTH = 80;
export const TABLE_HEIGHT = 60;
export const LABEL_FONT_SIZE = 16;

/** The canvas is 20 000 px square; plan (0, 0) sits at its centre. */
export const CANVAS_SIZE = 20_000;
export const CANVAS_CENTER_OFFSET = 10_000;

/** A table as the screen keeps it; only the five stored fields are ever saved. */
export interface Table extends BackendTable {
  number: number;
  width: number;
  height: number;
  /** The linked open order: a cloud id, or an offline order's temporary id. */
  orderId?: number | string;
}

export interface Label extends BackendLabel {
  fontSize: number;
}

export interface GridConfig {
  columnPitch: number;
  rowPitch: number;
  firstX: number;
  firstY: number;
  perRow: number;
}

/** Tables are 80 × 60 with 40 px margins, seven to a row. */
export const TABLE_GRID_CONFIG: GridConfig = {
  columnPitch: TABLE_WIDTH + 40,
  rowPitch: TABLE_HEIGHT + 40,
  firstX: 50,
  firstY: 50,
  perRow: 7,
};

/** Labels are 100 × 30 with 30 px margins, eight to a row. */
export const LABEL_GRID_CONFIG: GridConfig = {
  columnPitch: 100 + 30,
  rowPitch: 30 + 30,
  firstX: 50,
  firstY: 50,
  perRow: 8,
};

/** The integer a label begins with (leading blanks skipped), or null for none or 0. */
export function leadingNumber(label: string): number | null {
  const value = Number.parseInt(label, 10);
  return Number.isNaN(value) || value === 0 ? null : value;
}

export function toTables(tables: BackendTable[]): Table[] {
  return tables.map((table, index) => ({
    ...table,
    number: leadingNumber(table.label) ?? index + 1,
    width: TABLE_WIDTH,
    height: TABLE_HEIGHT,
  }));
}

export const toLabels = (labels: BackendLabel[]): Label[] =>
  labels.map((label) => ({ ...label, fontSize: LABEL_FONT_SIZE }));

/** What is stored of the screen's lists, in list order. */
export function storedLayout(tables: Table[], labels: Label[]): TableLayoutResponse {
  return {
    tables: tables.map(({ id, label, x, y, status }) => ({ id, label, x, y, status })),
    labels: labels.map(({ id, text, x, y }) => ({ id, text, x, y })),
  };
}

/** Half rounds up, and a cell left of or above the first one counts as 0. */
const cellOf = (value: number, first: number, pitch: number) =>
  Math.max(0, Math.floor((value - first) / pitch + 0.5));

/**
 * The cell after the last used column of the last used row, or the start of
 * the next row when that row is full. Freed cells are not reused and items
 * already on the chosen cell are not avoided.
 */
export function findNextPosition(
  items: { x: number; y: number }[],
  grid: GridConfig,
): { x: number; y: number } {
  if (items.length === 0) return { x: grid.firstX, y: grid.firstY };
  const cells = items.map((item) => ({
    column: cellOf(item.x, grid.firstX, grid.columnPitch),
    row: cellOf(item.y, grid.firstY, grid.rowPitch),
  }));
  const lastRow = Math.max(...cells.map((c) => c.row));
  const lastColumn = Math.max(...cells.filter((c) => c.row === lastRow).map((c) => c.column));
  const [row, column] = lastColumn + 1 < grid.perRow ? [lastRow, lastColumn + 1] : [lastRow + 1, 0];
  return { x: grid.firstX + column * grid.columnPitch, y: grid.firstY + row * grid.rowPitch };
}

export const findNextTablePosition = (tables: Table[]) =>
  findNextPosition(tables, TABLE_GRID_CONFIG);
export const findNextLabelPosition = (labels: Label[]) =>
  findNextPosition(labels, LABEL_GRID_CONFIG);
