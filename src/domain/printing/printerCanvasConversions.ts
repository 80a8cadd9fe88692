// Conversions between the printer canvas settings as this device stores them
// and as the cloud back end keeps them. The server's answer is read strictly:
// a value of the wrong type is ignored, never converted, so a broken record
// cannot switch a printer setting by accident.
import {
  getFormats,
  type BillPrinterConfig,
  type KotPrinterConfig,
  type PrinterCanvasConfig,
  type PrinterDocumentKind,
  type PrinterFormat,
} from "../../config/printerFormats";
import type {
  PrinterCanvasApiBillConfig,
  PrinterCanvasApiConfig,
  PrinterCanvasApiKotConfig,
} from "../../services/printerCanvasService";

/** The quick-bill actions as the page and the restaurant preferences name them. */
export type QuickBillAction = "Ask every Time" | "Only Quick Bill" | "Quick Bill + KOT";

type QuickBillApiAction = "ask_every_time" | "only_quick_bill" | "quick_bill_kot";

const QUICK_BILL_ACTIONS: readonly {
  display: QuickBillAction;
  api: QuickBillApiAction;
  /** Lower-case forms accepted from the server. */
  accepted: readonly string[];
}[] = [
  {
    display: "Ask every Time",
    api: "ask_every_time",
    accepted: ["ask_every_time", "ask every time", "ask everytime"],
  },
  {
    display: "Only Quick Bill",
    api: "only_quick_bill",
    accepted: ["only_quick_bill", "bill only", "only quick bill"],
  },
  {
    display: "Quick Bill + KOT",
    api: "quick_bill_kot",
    accepted: ["quick_bill_kot", "bill + kot", "quick bill + kot"],
  },
];

/** What a server answer changes: the slices' fields it carried, the action and the copies. */
export interface PrinterCanvasPatch {
  kot?: Partial<KotPrinterConfig>;
  bill?: Partial<BillPrinterConfig>;
  quickBillAction?: QuickBillAction;
  copies?: number;
}

/** The kind's format equal to `raw` in any case and spacing; the default format otherwise. */
export function normalizePrinterFormat(
  raw: string | null | undefined,
  kind: PrinterDocumentKind,
): PrinterFormat {
  const formats = getFormats(kind);
  if (!raw) return formats[0];
  const wanted = raw.trim().toLowerCase();
  return formats.find((format) => format.toLowerCase() === wanted) ?? formats[0];
}

/** The display value of a server action; undefined for blank or unknown values. */
export function normalizeQuickBillActionFromApi(raw: unknown): QuickBillAction | undefined {
  if (typeof raw !== "string" || raw.trim() === "") return undefined;
  const trimmed = raw.trim();
  const exact = QUICK_BILL_ACTIONS.find((action) => action.display === trimmed);
  if (exact) return exact.display;
  const lower = trimmed.toLowerCase();
  return QUICK_BILL_ACTIONS.find((action) => action.accepted.includes(lower))?.display;
}

/** The server form of a display value; anything unrecognised sends "only_quick_bill". */
export function quickBillActionToApi(action: string): QuickBillApiAction {
  switch (action.trim().toLowerCase()) {
    case "ask every time":
    case "ask everytime":
      return "ask_every_time";
    case "quick bill + kot":
    case "bill + kot":
      return "quick_bill_kot";
    default:
      return "only_quick_bill";
  }
}

/** Both members, whichever card was saved: the server keeps the restaurant's whole setting. */
export function buildPrinterCanvasPayload(
  config: PrinterCanvasConfig,
  quickBillAction: string,
  copies: number,
): Required<Pick<PrinterCanvasApiConfig, "kot" | "bill">> {
  const kot: PrinterCanvasApiKotConfig = {
    quickbillaction: quickBillActionToApi(quickBillAction),
    showlogo: config.kot.show_logo,
    defaultprintcopies: copies,
    showadress: config.kot.show_address,
    printformat: config.kot.format,
  };
  const bill: PrinterCanvasApiBillConfig = {
    showlogo: config.bill.show_logo,
    showadress: config.bill.show_address,
    singleline: config.bill.item_name_single_line,
    showmobilenumber: config.bill.show_mobile,
    printformat: config.bill.format,
  };
  return { kot, bill };
}

type Member = Record<string, unknown>;

const asMember = (value: unknown): Member | undefined =>
  typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Member)
    : undefined;

/** `showadress`, or the older `showaddress` when `showadress` is absent or null. */
const addressValue = (member: Member): unknown => member.showadress ?? member.showaddress;

/** Copies 1 to 5, rounded down; anything but a number is not taken. */
function copiesValue(value: unknown): number | undefined {
  if (typeof value !== "number" || Number.isNaN(value)) return undefined;
  return Math.min(5, Math.max(1, Math.floor(value)));
}

function formatValue(value: unknown, kind: PrinterDocumentKind): PrinterFormat | undefined {
  return typeof value === "string" && value.trim() !== ""
    ? normalizePrinterFormat(value, kind)
    : undefined;
}

/** Sets `target[key]` when `value` is a boolean. */
function takeBoolean<T>(target: Partial<T>, key: keyof T, value: unknown): void {
  if (typeof value === "boolean") (target as Record<keyof T, unknown>)[key] = value;
}

/** The fields of `slice` that were set; undefined when none was. */
const nonEmpty = <T extends object>(slice: T): T | undefined =>
  Object.keys(slice).length > 0 ? slice : undefined;

function kotPatch(member: Member): Partial<KotPrinterConfig> | undefined {
  const kot: Partial<KotPrinterConfig> = {};
  takeBoolean(kot, "show_logo", member.showlogo);
  takeBoolean(kot, "show_address", addressValue(member));
  const format = formatValue(member.printformat, "kot");
  if (format !== undefined) kot.format = format;
  return nonEmpty(kot);
}

function billPatch(member: Member): Partial<BillPrinterConfig> | undefined {
  const bill: Partial<BillPrinterConfig> = {};
  takeBoolean(bill, "show_logo", member.showlogo);
  takeBoolean(bill, "show_address", addressValue(member));
  takeBoolean(bill, "item_name_single_line", member.singleline);
  takeBoolean(bill, "show_mobile", member.showmobilenumber);
  const format = formatValue(member.printformat, "bill");
  if (format !== undefined) bill.format = format;
  return nonEmpty(bill);
}

/** What a server answer carries; members and fields it lacks stay out of the patch. */
export function buildPrinterCanvasPatch(answer: unknown): PrinterCanvasPatch {
  const patch: PrinterCanvasPatch = {};
  const kotMember = asMember(asMember(answer)?.kot);
  const billMember = asMember(asMember(answer)?.bill);
  if (kotMember) {
    const kot = kotPatch(kotMember);
    if (kot) patch.kot = kot;
    const action = normalizeQuickBillActionFromApi(kotMember.quickbillaction);
    if (action) patch.quickBillAction = action;
    const copies = copiesValue(kotMember.defaultprintcopies);
    if (copies !== undefined) patch.copies = copies;
  }
  if (billMember) {
    const bill = billPatch(billMember);
    if (bill) patch.bill = bill;
  }
  return patch;
}

/** `base` with the fields the patch carries laid over it, slice by slice. */
export function applyPrinterCanvasPatch(
  base: PrinterCanvasConfig,
  patch: Pick<PrinterCanvasPatch, "kot" | "bill">,
): PrinterCanvasConfig {
  return { kot: { ...base.kot, ...patch.kot }, bill: { ...base.bill, ...patch.bill } };
}
