// The one catalogue of print formats and the restaurant's printer canvas
// settings: which format each document uses and which optional parts print.
// `default` is the host's own layout; every other id is a text the page lays
// out itself and sends whole. The settings are kept in browser storage (read
// at every print) and on the cloud back end (see printerCanvasService).

export type PrinterFormat =
  | "default"
  | "bill_format_1"
  | "bill_format_2"
  | "bill_format_3"
  | "bill_format_4"
  | "bill_format_5"
  | "bill_format_6"
  | "bill_format_7"
  | "bill_format_8"
  | "bill_format_9";

export type PrinterDocumentKind = "kot" | "bill";

/** The formats offered per document, in drop-down order. */
export const PRINTER_FORMATS: Readonly<Record<PrinterDocumentKind, readonly PrinterFormat[]>> = {
  kot: ["default", "bill_format_1"],
  bill: [
    "default",
    "bill_format_1",
    "bill_format_2",
    "bill_format_3",
    "bill_format_4",
    "bill_format_5",
    "bill_format_6",
    "bill_format_7",
    "bill_format_8",
    "bill_format_9",
  ],
};

export interface KotPrinterConfig {
  format: PrinterFormat;
  /** Print the logo picture before each KOT copy. */
  show_logo: boolean;
  /** Print the restaurant address in the KOT header. */
  show_address: boolean;
}

export interface BillPrinterConfig {
  format: PrinterFormat;
  show_logo: boolean;
  show_address: boolean;
  /** Print the restaurant's mobile number in the bill header. */
  show_mobile: boolean;
  /** Long item names get lines of their own, the numbers follow below them. */
  item_name_single_line: boolean;
}

export interface PrinterCanvasConfig {
  kot: KotPrinterConfig;
  bill: BillPrinterConfig;
}

/** A stored configuration as parsed: any slice or field may be missing or null. */
export interface PartialPrinterCanvasConfig {
  kot?: Partial<Record<keyof KotPrinterConfig, unknown>> | null;
  bill?: Partial<Record<keyof BillPrinterConfig, unknown>> | null;
}

/** Used wherever nothing is stored. */
export const DEFAULT_PRINTER_CONFIG: Readonly<PrinterCanvasConfig> = Object.freeze({
  kot: Object.freeze({ format: "default", show_logo: false, show_address: false }),
  bill: Object.freeze({
    format: "default",
    show_logo: true,
    show_address: true,
    show_mobile: false,
    item_name_single_line: false,
  }),
});

/** Browser storage key of the whole configuration (both slices, always written together). */
export const PRINTER_CANVAS_STORAGE_KEY = "printerCanvasSettings";

/** The formats of `kind`; any other kind is offered only the native layout. */
export function getFormats(kind: string): readonly PrinterFormat[] {
  return kind === "kot" || kind === "bill" ? PRINTER_FORMATS[kind] : ["default"];
}

/**
 * A complete configuration from a stored one: each stored key replaces the
 * default's, null values and keys the defaults lack included, so what a newer
 * page wrote survives. `item_name_single_line` alone falls back to false when
 * absent or null: the printers' layouts need a definite answer.
 */
export function mergePrinterConfig(saved?: PartialPrinterCanvasConfig | null): PrinterCanvasConfig {
  const kot = { ...DEFAULT_PRINTER_CONFIG.kot, ...(saved?.kot ?? {}) } as KotPrinterConfig;
  const bill = { ...DEFAULT_PRINTER_CONFIG.bill, ...(saved?.bill ?? {}) } as BillPrinterConfig;
  const singleLine = saved?.bill?.item_name_single_line;
  bill.item_name_single_line = (singleLine ?? false) as boolean;
  return { kot, bill };
}
