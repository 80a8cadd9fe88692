// Which saved printer prints which document: every KOT, bill and token slip
// of the page goes through `printOrderReceipt` or `printTokenSlips`.
//
// A call reads the restaurant profile the program holds (never waiting on the
// cloud for it), the KOT and canvas settings and the saved printers afresh,
// fetches the logo at most once, and then serves every printer at the same
// time. Each printer runs its own strict sequence (logo,
// KOT copies, pause, logo, bill) and settles on its own: a failure is kept as
// "{name}: {message}" and never stops another printer, so a dead network
// printer costs only its own time (bounded by the host's TCP connect and
// write limits). The call succeeds when at least one printer printed.
//
// Page-made texts are sent as the generators made them: the generators and
// the host's layouts clean field values; this module never strips a text.
import { invoke } from "../lib/native/commands";
import {
  PRINTER_CANVAS_STORAGE_KEY,
  mergePrinterConfig,
  type BillPrinterConfig,
  type PartialPrinterCanvasConfig,
  type PrinterFormat,
} from "../config/printerFormats";
import type {
  KOTItem,
  ModifierItem,
  OrderItem,
  PaperSize,
  PrintKOTData,
  PrintReceiptData,
  PrintTokenSlipData,
  SavedPrinter,
} from "../types/printer";
import { createLogger } from "../utils/logger";
import { generateBillFormat1 } from "./billFormats/billFormat1";
import { generateDefaultBoldV1 } from "./billFormats/billFormat2";
import { generateStandardDetailedReceiptV1 } from "./billFormats/billFormat3";
import {
  generateStandardInvoiceBillV2,
  type StandardInvoiceBillData,
} from "./billFormats/billFormat4";
import { generateBillFormatV3 } from "./billFormats/billFormat5";
import { generateBillFormatV4 } from "./billFormats/billFormat6";
import { generateBillFormatV5 } from "./billFormats/billFormat7";
import { generateBillFormatV6 } from "./billFormats/billFormat8";
import { generateBillFormat9 } from "./billFormats/billFormat9";
import type { BillModifier, CompactBillCustomer } from "./billFormats/frame";
import { generateCompactKotBoldV1 } from "./billFormats/standardKotBoldV1";
import type { CompactKotData } from "./billFormats/standardKotV1";
import { fetchLogoImage, getCustomerDetails, type CustomerDetails } from "./customerService";
import { offlineCustomerService, type HeldProfileReader } from "./offlineCustomerService";
import { printerService } from "./printerService";
import { errorText } from "../utils/errorText";

const log = createLogger("PrintDispatch");

// ---- the print job ----

/** One line of a print job. The category filter reads every category field it carries. */
export interface ReceiptItem {
  name: string;
  quantity: number;
  /** Unit price. */
  rate: number;
  /** Line total. */
  price: number;
  category?: string | null;
  originalCategory?: string | null;
  modifiers?: BillModifier[];
  menuItem?: { originalCategory?: string | null; category?: string | null } | null;
  menu_item?: { category?: string | null } | null;
  menuCategory?: string | null;
}

/** A print job for bills and KOTs, as the order screens, recent orders and QR orders build it. */
export interface ReceiptData {
  orderId: string | number;
  tokenNo?: string | number | null;
  /** "dine_in", "takeaway", "delivery" or another type id. */
  orderType: string;
  /** "KOT" for a KOT print, else the payment method ("CASH", "SPLIT", …). */
  paymentMethod: string;
  items: ReceiptItem[];
  subtotal: number;
  discount: number;
  cgst: number;
  sgst: number;
  /** Absent: the profile's rates are printed. */
  cgstPercent?: number | null;
  sgstPercent?: number | null;
  serviceCharge: number;
  tip?: number | null;
  roundingAdj?: number | null;
  totalAmount: number;
  /** The default bill's date text; absent: now. */
  date?: string | null;
  /** Carried, not printed. */
  time?: string | null;
  isReprint?: boolean;
  tableName?: string | null;
  /** Carried, not read: the canvas switches decide the logo. */
  printRestaurantLogo?: boolean;
  isFinaliseBill?: boolean;
  isCheckIn?: boolean;
  isBillReprint?: boolean;
  /** Carried, not read: every matching printer is always used. */
  isKotReprint?: boolean;
  printToAllMatchingPrinters?: boolean;
  tokenNumbers?: (string | number)[] | null;
  /** Read by bill format 4 only. */
  staffName?: string | null;
  covers?: number | null;
  serviceChargePercent?: number | null;
}

/** The user's answer to "Ask every Time", or the fixed choice of finalise and check-in prints. */
export type BillChoice = "bill-only" | "bill-kot";

export interface TokenSlipInput {
  name: string;
  quantity: number;
  modifiers?: { name: string; quantity?: number | null }[] | null;
}

// ---- texts ----

const NO_PRINTERS =
  "No printers configured. Please set up a printer in Settings > Printer Configuration";

const NO_ITEMS_FOR_ANY_PRINTER = [
  "No items to print for any configured printer.",
  "",
  "This can happen when:",
  "- All printers have category filters assigned",
  "- None of the order items match any printer's categories",
  "",
  "Note: Category filtering only applies to KOT prints.",
  'Tip: Configure at least one printer with "Print All" to handle all categories.',
].join("\n");

const failedPrinters = (errors: readonly string[]) =>
  [
    "Failed to print to any configured printer:",
    "",
    ...errors,
    "",
    "Please check:",
    "- Printer connections (Bluetooth/USB/Network)",
    "- Printer is powered on",
    "- Printer has paper",
  ].join("\n");

const NOTHING_PRINTED = [
  "Failed to print to any configured printer.",
  "",
  "Please check your printer connections and try again.",
].join("\n");

const failedTokenSlips = (errors: readonly string[]) =>
  [
    "Failed to print token slips to any printer:",
    "",
    ...errors,
    "",
    "Please check printer connections and try again.",
  ].join("\n");

// ---- text rules ----

const ORDER_TYPES: Readonly<Record<string, string>> = {
  dine_in: "DINE IN",
  "dine-in": "DINE IN",
  takeaway: "TAKE AWAY",
  take_away: "TAKE AWAY",
  delivery: "DELIVERY",
};

/** The order type as the KOT and the default bill print it. */
export function formatOrderType(orderType: string | null | undefined): string {
  if (!orderType) return "";
  return ORDER_TYPES[orderType.toLowerCase()] ?? orderType.toUpperCase().replace(/_/g, " ");
}

// "Table: room 12" (any case, blanks anywhere around the colon), optionally
// after a "|" and blanks, which the replacement takes in.
const ROOM_LABEL = /(\|\s*)?table\s*:\s*room\s*([A-Za-z0-9-]+)/gi;

/** A room booked as a table prints as "ROOM NO: {room}" on page-made texts. */
export function formatRoomInPrintText(text: string): string {
  return text.replace(ROOM_LABEL, (_match, bar: string | undefined, room: string) =>
    bar === undefined ? `ROOM NO: ${room}` : ` | ROOM NO: ${room}`,
  );
}

const CHECK_IN_METHODS = new Set([
  "CHECK-IN / PAYMENT PENDING",
  "CHECK-IN/PAYMENT PENDING",
  "CHECK - IN / PAYMENT PENDING",
]);

const checkInRewrite = (paymentMethod: string): string =>
  CHECK_IN_METHODS.has(paymentMethod.toUpperCase().trim()) ? "CHECK-IN" : paymentMethod;

const two = (n: number) => String(n).padStart(2, "0");

// The KOT's clock is written out by hand: the web view's locale data may put
// a narrow no-break space before "pm", which the printers' code page lacks.
/** "03:07 pm": twelve-hour clock, two-digit hour and minute. */
function kotTime(now: Date): string {
  const hour = now.getHours() % 12 || 12;
  return `${two(hour)}:${two(now.getMinutes())} ${now.getHours() < 12 ? "am" : "pm"}`;
}

/** "5/3/2026": day/month/year without leading zeros. */
const kotDate = (now: Date) => `${now.getDate()}/${now.getMonth() + 1}/${now.getFullYear()}`;

/** "05/03/26 15:07": the default bill's date when the job brings none. */
const billDate = (now: Date) =>
  `${two(now.getDate())}/${two(now.getMonth() + 1)}/${two(now.getFullYear() % 100)} ` +
  `${two(now.getHours())}:${two(now.getMinutes())}`;

// ---- settings ----

interface KotSettings {
  quickBillAction?: unknown;
  copies?: unknown;
  logo?: unknown;
  /** Counts as on unless false. */
  address?: unknown;
}

interface PrintSettings {
  kot: KotSettings;
  kotFormat: PrinterFormat;
  billFormat: PrinterFormat;
  bill: Pick<
    BillPrinterConfig,
    "show_logo" | "show_address" | "show_mobile" | "item_name_single_line"
  >;
}

const LEGACY_KOT_SETTINGS_KEY = "kotSettings";

/** Parsed JSON of a storage key; undefined when the key is missing or its text is not JSON. */
function storedJson(key: string): { value: unknown } | undefined {
  const text = localStorage.getItem(key);
  if (text === null) return undefined;
  try {
    return { value: JSON.parse(text) as unknown };
  } catch {
    return undefined;
  }
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * The settings of one call, read afresh: built-ins, then the legacy KOT key
 * (a whole replacement), the profile's quick-bill action, and the canvas
 * settings merged with their defaults. Unreadable text leaves earlier values.
 */
function readPrintSettings(profile: CustomerDetails): PrintSettings {
  let kot: KotSettings = { quickBillAction: "Only Quick Bill", copies: 1, logo: true };
  const legacy = storedJson(LEGACY_KOT_SETTINGS_KEY);
  if (legacy && isRecord(legacy.value)) {
    kot = {
      quickBillAction: legacy.value.quickBillDefaultAction,
      copies: legacy.value.kotPrintCopies,
      logo: legacy.value.printRestaurantLogo,
      address: legacy.value.printRestaurantAddress,
    };
  }
  const action = profile.preferences?.quick_bill_default_action;
  if (action) kot.quickBillAction = action;

  const canvas = storedJson(PRINTER_CANVAS_STORAGE_KEY);
  const merged = mergePrinterConfig(
    canvas && typeof canvas.value === "object"
      ? (canvas.value as PartialPrinterCanvasConfig | null)
      : undefined,
  );
  if (canvas) {
    kot.logo = merged.kot.show_logo;
    kot.address = merged.kot.show_address;
  }
  const { show_logo, show_address, show_mobile, item_name_single_line } = merged.bill;
  return {
    kot,
    kotFormat: merged.kot.format ?? "default",
    billFormat: merged.bill.format ?? "default",
    bill: { show_logo, show_address, show_mobile, item_name_single_line },
  };
}

// ---- which documents, which printers ----

interface Documents {
  bill: boolean;
  kot: boolean;
}

const QUICK_BILL_ACTIONS_WITH_BILL = new Set([
  "Only Quick Bill",
  "Bill Only",
  "Quick Bill + KOT",
  "Bill + KOT",
]);
const QUICK_BILL_ACTIONS_WITH_KOT = new Set(["Quick Bill + KOT", "Bill + KOT"]);

function decideDocuments(
  job: ReceiptData,
  method: string,
  choice: BillChoice | undefined,
  quickBillAction: unknown,
): Documents {
  if (job.isReprint && method === "KOT") return { bill: false, kot: true };
  if (job.isReprint) return { bill: true, kot: false };
  if (method === "KOT") return { bill: false, kot: true };
  if (choice) return { bill: true, kot: choice === "bill-kot" };
  const action = String(quickBillAction ?? "");
  return {
    bill: QUICK_BILL_ACTIONS_WITH_BILL.has(action),
    kot: QUICK_BILL_ACTIONS_WITH_KOT.has(action),
  };
}

type PrinterRule = (f: {
  kotOp: boolean;
  billOp: boolean;
  quick: boolean;
  finalise: boolean;
  checkIn: boolean;
  billReprint: boolean;
}) => boolean;

/** Whether a printer takes part, by its print method; absent counts as "all", unknown as never. */
const PRINT_METHOD_RULES: Readonly<Record<string, PrinterRule>> = {
  all: () => true,
  kot: (f) => f.kotOp && !f.billOp,
  "quick bill": (f) => (f.quick || f.checkIn || f.billReprint) && !f.kotOp,
  "finalise bill": (f) => (f.finalise || f.checkIn || f.billReprint) && !f.kotOp,
  "quick bill+kot": (f) => ((f.quick || f.checkIn || f.billReprint) && f.billOp) || f.kotOp,
  "finalise bill+kot": (f) => ((f.finalise || f.checkIn || f.billReprint) && f.billOp) || f.kotOp,
  "quick bill+finalise bill": (f) =>
    (f.quick || f.finalise || f.checkIn || f.billReprint) && !f.kotOp,
};

const QUICK_METHODS = new Set(["CASH", "CARD", "UPI"]);

function printerRuleFlags(job: ReceiptData, method: string, docs: Documents) {
  const finalise = job.isFinaliseBill === true;
  return {
    kotOp: method === "KOT" || docs.kot,
    billOp: method !== "KOT" || docs.bill,
    finalise,
    quick: !finalise && QUICK_METHODS.has(method),
    checkIn: job.isCheckIn === true,
    billReprint: job.isBillReprint === true,
  };
}

// ---- category filter ----

/** Lower case, "_"/"-" runs and other signs as blanks, "&" as "and", single blanks. */
function normaliseCategory(text: string): string {
  return text
    .toLowerCase()
    .trim()
    .replace(/[_-]+/g, " ")
    .replace(/&/g, " and ")
    .replace(/[^a-z0-9\s]/g, " ")
    .replace(/\s+/g, " ")
    .trim();
}

const compact = (normalised: string) => normalised.replace(/\s/g, "");

const PRINT_ALL = new Set(["all", "print all", "all categories", "printall"]);

function lineCategories(item: ReceiptItem): string[] {
  return [
    item.originalCategory,
    item.category,
    item.menuItem?.originalCategory,
    item.menuItem?.category,
    item.menu_item?.category,
    item.menuCategory,
  ].filter((c): c is string => typeof c === "string" && c !== "");
}

/** The lines a printer with `categories` takes; all of them for a print-all word. */
function filterByCategories(items: readonly ReceiptItem[], categories: readonly string[]) {
  const wanted = categories.map(normaliseCategory).filter((c) => c !== "");
  if (wanted.some((c) => PRINT_ALL.has(c))) return [...items];
  const names = new Set(wanted);
  const compacts = new Set(wanted.map(compact));
  return items.filter((item) =>
    lineCategories(item)
      .map(normaliseCategory)
      .some((c) => names.has(c) || compacts.has(compact(c))),
  );
}

// ---- records ----

const paperOf = (printer: SavedPrinter): PaperSize | string => printer.paperSize ?? "80mm";

function modifierRecords(item: ReceiptItem): { modifiers?: ModifierItem[] } {
  if (!item.modifiers || item.modifiers.length === 0) return {};
  return {
    modifiers: item.modifiers.map((m) => ({
      name: m.name,
      price_type: m.priceType,
      price: m.price,
      quantity: m.quantity,
    })),
  };
}

const firstToken = (job: ReceiptData): string | number | null | undefined =>
  job.tokenNumbers && job.tokenNumbers.length > 0 ? job.tokenNumbers[0] : job.tokenNo;

interface CallContext {
  job: ReceiptData;
  profile: CustomerDetails;
  settings: PrintSettings;
  docs: Documents;
  logo: string | undefined;
  now: Date;
}

const addressShown = (settings: PrintSettings) => settings.kot.address !== false;

function kotRecord(ctx: CallContext, printer: SavedPrinter, items: ReceiptItem[]): PrintKOTData {
  const { job, profile } = ctx;
  const token = firstToken(job);
  const address = profile.details?.address;
  return {
    order_number: job.orderId == null ? "" : String(job.orderId),
    ...(token == null ? {} : { token_no: String(token) }),
    table_name: job.tableName ?? "",
    order_type: formatOrderType(job.orderType),
    order_time: kotTime(ctx.now),
    order_date: kotDate(ctx.now),
    items: items.map((item): KOTItem => ({
      name: item.name,
      quantity: item.quantity,
      ...modifierRecords(item),
    })),
    restaurant_name: profile.details?.restaurant_name,
    ...(addressShown(ctx.settings) && address ? { restaurant_address: address } : {}),
    paper_size: paperOf(printer),
    is_reprint: job.isReprint ?? false,
  };
}

function pageKotText(ctx: CallContext, printer: SavedPrinter, items: ReceiptItem[]): string {
  const { job, profile } = ctx;
  const showAddress = addressShown(ctx.settings);
  const kot: CompactKotData = {
    orderId: job.orderId,
    orderType: formatOrderType(job.orderType),
    ...(job.tableName ? { tableName: job.tableName } : {}),
    tokenNo: firstToken(job),
    items: items.map((item) => ({
      name: item.name,
      quantity: item.quantity,
      ...(item.modifiers && item.modifiers.length > 0
        ? {
            modifiers: item.modifiers.map(({ name, priceType, price, quantity }) => ({
              name,
              priceType,
              price,
              quantity,
            })),
          }
        : {}),
    })),
    isReprint: job.isReprint ?? false,
    show_address: showAddress,
  };
  const customer = {
    details: {
      restaurant_name: profile.details?.restaurant_name,
      ...(showAddress ? { address: profile.details?.address } : {}),
    },
  };
  return formatRoomInPrintText(generateCompactKotBoldV1(customer, kot, paperOf(printer)));
}

function receiptRecord(ctx: CallContext, printer: SavedPrinter, method: string): PrintReceiptData {
  const { job, profile, settings, logo } = ctx;
  const details = profile.details ?? ({} as Partial<CustomerDetails["details"]>);
  const prefs = profile.preferences ?? ({} as Partial<CustomerDetails["preferences"]>);
  return {
    order_number: job.orderId == null ? "" : String(job.orderId),
    ...(job.tokenNo == null ? {} : { token_no: String(job.tokenNo) }),
    order_type: formatOrderType(job.orderType),
    order_date: job.date || billDate(ctx.now),
    items: job.items.map((item): OrderItem => ({
      name: item.name,
      quantity: item.quantity,
      price: item.rate,
      total: item.price,
      ...modifierRecords(item),
    })),
    subtotal: job.subtotal,
    tax: job.cgst + job.sgst,
    discount: job.discount,
    total: job.totalAmount,
    payment_method: method,
    ...(job.tableName == null ? {} : { table_name: job.tableName }),
    restaurant_name: details.restaurant_name,
    ...(settings.bill.show_address && details.address
      ? { restaurant_address: details.address }
      : {}),
    ...(settings.bill.show_mobile && details.mobile_number
      ? { restaurant_phone: details.mobile_number }
      : {}),
    ...(settings.bill.show_logo && logo ? { logo_image: logo } : {}),
    item_name_single_line: settings.bill.item_name_single_line,
    service_charge: job.serviceCharge,
    paper_size: paperOf(printer),
    cgst: job.cgst,
    sgst: job.sgst,
    cgst_percent: job.cgstPercent ?? prefs.cgst,
    sgst_percent: job.sgstPercent ?? prefs.sgst,
    gstin: details.gstin,
    fssai_license: details.fssai_license,
    ...(job.tip != null && job.tip > 0 ? { tip: job.tip } : {}),
    ...(job.roundingAdj == null ? {} : { rounding_adj: job.roundingAdj }),
    ...(job.isReprint === true ? { is_reprint: true } : {}),
    ...(job.tokenNumbers && job.tokenNumbers.length > 0
      ? { token_numbers: job.tokenNumbers.map(String) }
      : {}),
  };
}

/** The common bill, with what bill format 4 also reads. */
type PageBillData = StandardInvoiceBillData;

export type BillGenerator = (
  customer: CompactBillCustomer,
  bill: PageBillData,
  paperSize: string,
) => string;

/** The page-made bill formats; any other format prints the host's own layout. */
export const BILL_GENERATORS: Partial<Record<string, BillGenerator>> = {
  bill_format_1: generateBillFormat1,
  bill_format_2: generateDefaultBoldV1,
  bill_format_3: generateStandardDetailedReceiptV1,
  bill_format_4: generateStandardInvoiceBillV2,
  bill_format_5: generateBillFormatV3,
  bill_format_6: generateBillFormatV4,
  bill_format_7: generateBillFormatV5,
  bill_format_8: generateBillFormatV6,
  bill_format_9: generateBillFormat9,
};

function pageBillText(
  ctx: CallContext,
  printer: SavedPrinter,
  method: string,
  generate: BillGenerator,
): string {
  const { job, profile, settings } = ctx;
  const prefs = profile.preferences ?? ({} as Partial<CustomerDetails["preferences"]>);
  const bill: PageBillData = {
    orderId: job.orderId,
    orderType: job.orderType,
    paymentMethod: method,
    tableName: job.tableName,
    items: job.items,
    subtotal: job.subtotal,
    discount: job.discount,
    cgst: job.cgst,
    sgst: job.sgst,
    cgstPercent: job.cgstPercent ?? prefs.cgst,
    sgstPercent: job.sgstPercent ?? prefs.sgst,
    serviceCharge: job.serviceCharge,
    tip: job.tip,
    roundingAdj: job.roundingAdj,
    totalAmount: job.totalAmount,
    isReprint: job.isReprint,
    tokenNumbers: job.tokenNumbers,
    ...settings.bill,
    ...(settings.billFormat === "bill_format_4"
      ? {
          staffName: job.staffName,
          covers: job.covers,
          serviceChargePercent: job.serviceChargePercent ?? prefs.service_charge,
        }
      : {}),
  };
  return formatRoomInPrintText(generate(profile, bill, paperOf(printer)));
}

// ---- one printer ----

const PRINTER_TYPES = new Set(["bluetooth", "usb", "network"]);

/** Network printers get a breath between documents; the others take them back to back. */
const NETWORK_PAUSE_MS = 500;

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

type PrinterOutcome = { kind: "printed" } | { kind: "skipped" } | { kind: "failed"; text: string };

/** A logo picture whose failure is only logged: a ticket without its logo still prints. */
async function printLogo(printer: SavedPrinter, logo: string): Promise<void> {
  try {
    const printed = await invoke("print_image", {
      printer,
      base64Image: logo,
      paperSize: paperOf(printer),
    });
    if (printed !== true) log.warn(`${printer.name}: the logo was not printed`);
  } catch (error) {
    log.warn(`${printer.name}: the logo was not printed: ${errorText(error, String(error))}`);
  }
}

async function printKot(ctx: CallContext, printer: SavedPrinter, items: ReceiptItem[]) {
  const record = kotRecord(ctx, printer, items);
  const text = ctx.settings.kotFormat === "bill_format_1" ? pageKotText(ctx, printer, items) : null;
  // A legacy KOT key without `kotPrintCopies` leaves the copies unset: no copy prints.
  const copies = Number(ctx.settings.kot.copies);
  const logo = ctx.settings.kot.logo ? ctx.logo : undefined;
  for (let copy = 1; copy <= copies; copy++) {
    if (logo) await printLogo(printer, logo);
    const printed =
      text === null
        ? await invoke("print_kot", { printer, data: record })
        : await invoke("print_receipt_text", { printer, text, paperSize: paperOf(printer) });
    if (printed === false) throw new Error(`Failed to print KOT copy ${copy}`);
  }
}

async function printBill(ctx: CallContext, printer: SavedPrinter, method: string) {
  if (ctx.job.items.length === 0) throw new Error("Cannot print bill - no items in receipt data");
  const generate = BILL_GENERATORS[ctx.settings.billFormat];
  if (!generate) {
    // The host's answer is not examined: the receipt either printed or failed with an error.
    await invoke("print_receipt_with_logo", {
      printer,
      data: receiptRecord(ctx, printer, method),
    });
    return;
  }
  const text = pageBillText(ctx, printer, method, generate);
  if (ctx.settings.bill.show_logo && ctx.logo) {
    await printLogo(printer, ctx.logo);
    if (printer.type === "network") await pause(NETWORK_PAUSE_MS);
  }
  await invoke("print_receipt_text", { printer, text, paperSize: paperOf(printer) });
}

async function servePrinter(
  ctx: CallContext,
  printer: SavedPrinter,
  method: string,
): Promise<PrinterOutcome> {
  try {
    if (!PRINTER_TYPES.has(printer.type))
      throw new Error(`Unsupported printer type: ${printer.type}`);
    if (ctx.docs.kot) {
      const items =
        printer.categories && printer.categories.length > 0
          ? filterByCategories(ctx.job.items, printer.categories)
          : ctx.job.items;
      // A printer left with no line sits this call out, bill included.
      if (items.length === 0) return { kind: "skipped" };
      await printKot(ctx, printer, items);
    }
    if (ctx.docs.kot && ctx.docs.bill && printer.type === "network") await pause(NETWORK_PAUSE_MS);
    if (ctx.docs.bill) await printBill(ctx, printer, method);
    return { kind: "printed" };
  } catch (error) {
    return { kind: "failed", text: `${printer.name}: ${errorText(error, String(error))}` };
  }
}

// ---- the calls ----

/**
 * The profile a print reads: the one the program holds, so a print never
 * waits on the cloud for it; with none held, the cloud's (whose failure ends
 * the print).
 */
async function printProfile(
  heldProfile: HeldProfileReader = () => offlineCustomerService.getHeldCustomerDetails(),
): Promise<CustomerDetails> {
  return (await heldProfile()) ?? getCustomerDetails();
}

/**
 * Prints the documents `job` calls for on every saved printer whose print
 * method and categories fit. Resolves when at least one printer printed;
 * otherwise rejects with a text that says why. A profile read failure ends
 * the call before anything prints. `heldProfile` is the profile of the
 * action the print belongs to, so an action reads it once whatever it
 * prints; without it the print reads the held profile itself.
 */
export async function printOrderReceipt(
  job: ReceiptData,
  choice?: BillChoice,
  heldProfile?: HeldProfileReader,
): Promise<void> {
  const paymentMethod = checkInRewrite(job.paymentMethod ?? "");
  const profile = await printProfile(heldProfile);
  const settings = readPrintSettings(profile);
  const method = paymentMethod.toUpperCase();
  const docs = decideDocuments(job, method, choice, settings.kot.quickBillAction);

  const printers = printerService.getSavedPrinters();
  if (printers.length === 0) throw new Error(NO_PRINTERS);

  let logo: string | undefined;
  const logoPath = profile.details?.logo_image;
  if (logoPath && ((docs.kot && settings.kot.logo) || docs.bill)) {
    // fetchLogoImage logs its own failure; printing goes on without a logo.
    logo = await fetchLogoImage(logoPath).catch(() => undefined);
  }

  const ctx: CallContext = { job, profile, settings, docs, logo, now: new Date() };
  const flags = printerRuleFlags(job, method, docs);
  const outcomes = await Promise.all(
    printers.map((printer): Promise<PrinterOutcome> => {
      const rule = PRINT_METHOD_RULES[printer.printMethod ?? "all"];
      if (!rule?.(flags)) return Promise.resolve({ kind: "skipped" });
      return servePrinter(ctx, printer, paymentMethod);
    }),
  );

  const failures = outcomes.flatMap((o) => (o.kind === "failed" ? [o.text] : []));
  if (outcomes.some((o) => o.kind === "printed")) {
    for (const failure of failures) log.warn(`Printing failed on one printer: ${failure}`);
    return;
  }
  const skipped = outcomes.some((o) => o.kind === "skipped");
  if (docs.kot && !docs.bill && skipped && failures.length === 0) {
    throw new Error(NO_ITEMS_FOR_ANY_PRINTER);
  }
  if (failures.length > 0) throw new Error(failedPrinters(failures));
  throw new Error(NOTHING_PRINTED);
}

/**
 * Prints the token slips of a token-mode order on every saved printer not
 * kept for KOTs. Resolves when at least one printer printed them.
 */
export async function printTokenSlips(
  items: readonly TokenSlipInput[],
  orderId: string | number,
  isReprint?: boolean,
): Promise<void> {
  const printers = printerService.getSavedPrinters();
  if (printers.length === 0) throw new Error(NO_PRINTERS);
  let restaurantName: string | null = null;
  try {
    restaurantName = (await printProfile()).details?.restaurant_name || null;
  } catch (error) {
    log.warn(`The slips print without the restaurant name: ${errorText(error, String(error))}`);
  }
  const slipItems = items.map((item) => ({
    name: item.name,
    quantity: item.quantity,
    modifiers:
      item.modifiers && item.modifiers.length > 0
        ? item.modifiers.map((m) => ({
            name: m.name,
            ...(m.quantity == null ? {} : { quantity: m.quantity }),
          }))
        : null,
  }));

  const outcomes = await Promise.all(
    printers
      .filter((printer) => printer.printMethod !== "kot")
      .map(async (printer): Promise<string | null> => {
        const data: PrintTokenSlipData = {
          items: slipItems,
          order_id: String(orderId),
          restaurant_name: restaurantName,
          paper_size: paperOf(printer),
          is_reprint: isReprint ?? false,
        };
        try {
          const printed = await invoke("print_token_slip", { printer, data });
          return printed === true ? null : `${printer.name}: print_token_slip returned false`;
        } catch (error) {
          return `${printer.name}: ${errorText(error, String(error))}`;
        }
      }),
  );
  const errors = outcomes.filter((o): o is string => o !== null);
  if (outcomes.some((o) => o === null)) {
    for (const error of errors) log.warn(`A token slip failed on one printer: ${error}`);
    return;
  }
  throw new Error(failedTokenSlips(errors));
}
