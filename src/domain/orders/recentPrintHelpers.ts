// What the recent-orders view's printouts and its Check-In payment share:
// the menu of every menu set (names, categories and today's prices), an
// order line's name and category, its modifiers in one shape, whether some
// connected printer takes a kind of job, whether a failed cloud read means
// the back end was out of reach, and the alert of a failed print.
import { isAxiosError } from "axios";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { printerMonitor } from "../../services/printerMonitor";
import { printerService } from "../../services/printerService";
import type { BillModifier } from "../../services/billFormats/frame";
import type { PrintMethod, SavedPrinter } from "../../types/printer";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("RecentOrders");

/** A menu item or an order line, read key by key. */
export type LooseRecord = Record<string, unknown>;

const present = (value: unknown) => value !== null && value !== undefined && value !== "";
const textOf = (value: unknown): string | undefined => (present(value) ? String(value) : undefined);
const recordOf = (value: unknown): LooseRecord | undefined =>
  typeof value === "object" && value !== null ? (value as LooseRecord) : undefined;

/** A number, or undefined for a missing or unreadable value. */
export function numberOf(value: unknown): number | undefined {
  if (!present(value)) return undefined;
  const n = Number(value);
  return Number.isNaN(n) ? undefined : n;
}

/**
 * Every menu set's items in one list; a set whose read fails gives none.
 * When the set names cannot be read, the menu service's freshly read menu
 * (the cloud's when online, else the local one) stands in.
 */
export async function fetchAllMenuItemsFromAllCategories(): Promise<LooseRecord[]> {
  let sets: string[];
  try {
    sets = await MenuService.getMenuCategories();
  } catch (error) {
    log.warn(`menu sets not read, the menu service's menu is used: ${String(error)}`);
    return (await OfflineMenuService.getAllMenuItems(true)) as unknown as LooseRecord[];
  }
  const lists = await Promise.all(
    sets.map((set) =>
      MenuService.getAllMenuItems(set).then(
        (items) => items as unknown as LooseRecord[],
        () => [] as LooseRecord[],
      ),
    ),
  );
  return lists.flat();
}

/** The menu of every set, or an empty one when even the fallback fails. */
export const menuOrEmpty = () =>
  fetchAllMenuItemsFromAllCategories().catch((error: unknown) => {
    log.warn(`menu not read, lines print by their own names: ${String(error)}`);
    return [] as LooseRecord[];
  });

/** The first menu item whose `id` equals `id` as text. */
export const menuItemById = (menu: readonly LooseRecord[], id: unknown) =>
  present(id) ? menu.find((entry) => String(entry.id) === String(id)) : undefined;

/** An order line's name and category: the menu's when its item is found, else the line's own. */
export function resolveItemDetails(
  item: LooseRecord,
  menu: readonly LooseRecord[],
): { name: string; category: string } {
  const nested = recordOf(item.menuItem);
  const id = [
    item.menuItemId,
    item.menuId,
    item.menu_item_id,
    item.id,
    recordOf(item.menu_item)?.id,
  ]
    .map(textOf)
    .find((value) => value !== undefined);
  const found =
    id !== undefined && menu.length > 0
      ? menu.find((entry) => String(entry.id) === id || String(entry.menu_id) === id)
      : undefined;
  if (found) {
    return {
      name: textOf(found.dish_name) ?? textOf(found.name) ?? textOf(item.name) ?? "Unknown Item",
      category: textOf(found.category) ?? "",
    };
  }
  return {
    name:
      textOf(item.name) ??
      textOf(item.dish_name) ??
      textOf(nested?.dish_name) ??
      textOf(nested?.name) ??
      "Unknown Item",
    category: textOf(item.category) ?? textOf(nested?.category) ?? textOf(item.menu_category) ?? "",
  };
}

/** A modifier as the line carried it; type and price only when the line had them. */
export type LineModifier = Pick<BillModifier, "name" | "quantity"> &
  Partial<Pick<BillModifier, "priceType" | "price">>;

/** A line's modifiers, whatever shape the cloud or the order screen gave them; none when empty. */
export function extractItemModifiers(item: LooseRecord): LineModifier[] | undefined {
  const list = [item.modifiers, item.selectedModifiers, item.selected_modifiers].find(
    (value) => value !== undefined && value !== null,
  );
  if (!Array.isArray(list) || list.length === 0) return undefined;
  const modifiers = list.flatMap((element): LineModifier[] => {
    const m = recordOf(element) ?? {};
    const name = (
      textOf(m.name_snapshot) ??
      textOf(m.name) ??
      textOf(m.modifier_name) ??
      ""
    ).trim();
    if (name === "") return [];
    const quantity = numberOf(m.quantity);
    const modifier: LineModifier = { name, quantity: quantity ? quantity : 1 };
    const priceType = m.price_type_snapshot ?? m.priceType;
    if (present(priceType)) modifier.priceType = priceType as BillModifier["priceType"];
    const price = numberOf(m.price_at_order_time ?? m.price);
    if (price !== undefined) modifier.price = price;
    return [modifier];
  });
  return modifiers.length > 0 ? modifiers : undefined;
}

/** Modifiers as a printed line needs them: an add-on at 0 where the line said nothing. */
export const printedModifiers = (item: LooseRecord): BillModifier[] | undefined =>
  extractItemModifiers(item)?.map((m) => ({
    name: m.name,
    quantity: m.quantity,
    priceType: m.priceType ?? "addon",
    price: m.price ?? 0,
  }));

// ---- printers ----

export type PrintOperation = "quick bill" | "finalise bill" | "kot";

const COVERED: Readonly<Record<PrintMethod, readonly PrintOperation[]>> = {
  all: ["quick bill", "finalise bill", "kot"],
  "quick bill": ["quick bill"],
  "finalise bill": ["finalise bill"],
  kot: ["kot"],
  "quick bill+kot": ["quick bill", "kot"],
  "finalise bill+kot": ["finalise bill", "kot"],
  "quick bill+finalise bill": ["quick bill", "finalise bill"],
};

/**
 * Whether a connected saved printer's method covers `operation`. A Bluetooth
 * printer is connected as the monitor last saw it, when it has seen it;
 * every other printer by its saved flag. A missing method means "all".
 */
export function checkPrinterAssignmentForOperation(
  operation: PrintOperation,
  printers: readonly SavedPrinter[],
  lastKnown: (id: string) => boolean | undefined,
): boolean {
  return printers.some((printer) => {
    const connected =
      printer.type === "bluetooth"
        ? (lastKnown(printer.id) ?? printer.isConnected)
        : printer.isConnected;
    return connected === true && (COVERED[printer.printMethod ?? "all"] ?? []).includes(operation);
  });
}

/** The check against the saved printers and the monitor; any failure reads as no printer. */
export function checkPrinterConnection(operation: PrintOperation): boolean {
  try {
    return checkPrinterAssignmentForOperation(operation, printerService.getSavedPrinters(), (id) =>
      printerMonitor.getLastKnownStatus(id),
    );
  } catch (error) {
    log.warn(`printer check failed: ${String(error)}`);
    return false;
  }
}

/** A bill (reprint or Check-In bill) goes to quick-bill or finalise-bill printers. */
export const billPrinterReady = () =>
  checkPrinterConnection("quick bill") || checkPrinterConnection("finalise bill");

// ---- failures ----

/**
 * Whether a failed cloud read got no answer at all (the bridge could not
 * reach the back end, or gave up waiting), as against an error answer,
 * which always carries its HTTP status.
 */
function isNoAnswer(error: unknown): boolean {
  const own = recordOf(error)?.status;
  const status = isAxiosError(error) ? error.response?.status : own;
  return typeof status !== "number" || status === 0;
}

/** A failed cloud read as the action reports it: its offline lines, or `prefix` + the failure. */
export function readFailure(error: unknown, offlineLines: readonly string[], prefix: string) {
  return new Error(
    isNoAnswer(error)
      ? offlineLines.join("\n")
      : prefix + errorText(error, "Unknown error", { strings: true }),
  );
}

export const UNKNOWN_PRINT_ERROR = "Unknown error occurred";
const FIELDS = ["message", "error", "msg", "detail", "description", "reason"] as const;
const PRINTER_WORDS = ["printer", "no printers", "bluetooth", "usb", "network printer"];

/** The text of a print failure, whatever was thrown. */
export function printErrorText(error: unknown): string {
  if (error === null || error === undefined) return UNKNOWN_PRINT_ERROR;
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  const record = recordOf(error);
  if (!record) return String(error);
  for (const field of FIELDS) {
    const text = textOf(record[field]);
    if (text !== undefined) return text;
  }
  const nested =
    textOf(recordOf(record.data)?.message) ??
    textOf(recordOf(recordOf(record.response)?.data)?.message);
  return nested ?? JSON.stringify(error);
}

/** What a failed print is called in its alert. */
export type PrintedThing = "receipt" | "KOT" | "Check-In bill";

/** The alert of a failed print: a printer problem gets "Printer Not Connected". */
export function printErrorReport(
  error: unknown,
  what: PrintedThing,
  title: string,
): { title: string; message: string } {
  let text = printErrorText(error);
  if (text === UNKNOWN_PRINT_ERROR || text === "{}" || text === "null") {
    text = [
      `An error occurred while printing ${what}. Please check:`,
      "• Printer is connected and powered on",
      "• Printer has paper",
      "• Printer settings in Settings > Printer Configuration",
      "• Check browser console (F12) for detailed error logs",
    ].join("\n");
  }
  const lower = text.toLowerCase();
  if (PRINTER_WORDS.some((word) => lower.includes(word))) {
    return {
      title: "Printer Not Connected",
      message: [
        `Unable to print ${what}.`,
        "",
        text,
        "",
        "Please ensure a printer is connected and configured in Settings > Printer Configuration.",
      ].join("\n"),
    };
  }
  return { title, message: text };
}
