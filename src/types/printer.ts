// Printers as page and host exchange them, the page's saved copy, and the
// records the host's print layouts read.

/** How the host reaches a printer; "system" is a spooler printer of no other kind. */
export type PrinterType = "bluetooth" | "usb" | "network" | "system";

/**
 * A printer as the host writes and reads it. The host always writes
 * `isDefault` (null when the record has no flag) and ignores keys it does
 * not know, so a saved record travels back to it unchanged.
 */
export interface PrinterDevice {
  id: string;
  name: string;
  address: string;
  type: PrinterType;
  isConnected: boolean;
  status: string;
  isDefault?: boolean | null;
}

export type PaperSize = "58mm" | "80mm";

/** Which print jobs a saved printer takes. */
export type PrintMethod =
  | "kot"
  | "quick bill"
  | "finalise bill"
  | "quick bill+kot"
  | "finalise bill+kot"
  | "quick bill+finalise bill"
  | "all";

/**
 * The page's saved copy of a printer (one entry of `connectedPrinters`).
 * Absent optional keys count as "80mm", every category and "all".
 */
export interface SavedPrinter extends Omit<PrinterDevice, "isDefault"> {
  isDefault?: boolean;
  paperSize?: PaperSize;
  categories?: string[];
  printMethod?: PrintMethod;
}

// --- Records of the host's print layouts (snake_case keys) -----------------
// Optional keys may be left out or sent as null; both mean "no value".

export interface ModifierItem {
  name: string;
  /** "override" or "addon". */
  price_type: string;
  price: number;
  quantity: number;
}

export interface KOTItem {
  name: string;
  quantity: number;
  notes?: string | null;
  modifiers?: ModifierItem[] | null;
}

export interface PrintKOTData {
  order_number: string;
  token_no?: string | null;
  table_name: string;
  order_type: string;
  order_time: string;
  order_date?: string | null;
  items: KOTItem[];
  restaurant_name?: string | null;
  restaurant_address?: string | null;
  paper_size?: string | null;
  is_reprint?: boolean | null;
}

export interface OrderItem {
  name: string;
  quantity: number;
  price: number;
  total: number;
  modifiers?: ModifierItem[] | null;
}

export interface PrintReceiptData {
  order_number: string;
  token_no?: string | null;
  order_type: string;
  order_date: string;
  items: OrderItem[];
  subtotal: number;
  tax: number;
  discount?: number | null;
  total: number;
  payment_method?: string | null;
  customer_name?: string | null;
  table_name?: string | null;
  restaurant_name?: string | null;
  restaurant_address?: string | null;
  restaurant_phone?: string | null;
  paper_size?: string | null;
  cgst?: number | null;
  sgst?: number | null;
  cgst_percent?: number | null;
  sgst_percent?: number | null;
  gstin?: string | null;
  fssai_license?: string | null;
  /** A data URL with Base64 data. */
  logo_image?: string | null;
  service_charge?: number | null;
  tip?: number | null;
  rounding_adj?: number | null;
  is_reprint?: boolean | null;
  item_name_single_line?: boolean | null;
  token_numbers?: string[] | null;
}

export interface TokenSlipModifier {
  name: string;
  quantity?: number | null;
}

export interface TokenSlipItem {
  name: string;
  quantity: number;
  modifiers?: TokenSlipModifier[] | null;
}

export interface PrintTokenSlipData {
  items: TokenSlipItem[];
  order_id?: string | null;
  restaurant_name?: string | null;
  paper_size?: string | null;
  is_reprint?: boolean | null;
}

/** Which kinds of printer are connected, as the header's indicators show them. */
export interface PrinterIndicators {
  bluetooth: boolean;
  network: boolean;
  usb: boolean;
}
