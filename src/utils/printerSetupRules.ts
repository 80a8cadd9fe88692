// The rules the printer settings section and the setup dialogs share: the
// labels of paper sizes and print methods, the address a network printer is
// added by, the categories a menu offers, and the words of a discovery error
// that pick the text shown for it. Pure functions only.
import type { PaperSize, PrintMethod, PrinterDevice, SavedPrinter } from "../types/printer";
import type { AlertType } from "../types/feedback";
import { errorText } from "./errorText";

export interface SetupAlert {
  type: AlertType;
  title: string;
  message: string;
}

export const DEFAULT_PAPER_SIZE: PaperSize = "80mm";
export const DEFAULT_PRINT_METHOD: PrintMethod = "all";

export const PAPER_SIZE_CHOICES: readonly {
  value: PaperSize;
  label: string;
  description: string;
}[] = [
  { value: "58mm", label: "58mm (2.3 inches)", description: "Compact receipt format" },
  { value: "80mm", label: "80mm (3.15 inches)", description: "Standard receipt format" },
];

/** "58mm (2.3 inches)" for 58 mm paper, "80mm (3.15 inches)" for any other. */
export function paperSizeLabel(size: PaperSize | undefined): string {
  return size === "58mm" ? "58mm (2.3 inches)" : "80mm (3.15 inches)";
}

/** A method as a card and a summary write it: upper-cased, each "+" as " + ". */
export function methodText(method: PrintMethod): string {
  return method.toUpperCase().replace(/\+/g, " + ");
}

/** A discovered printer as it is configured and saved (no null default flag). */
export function savedPrinterOf({ isDefault, ...device }: PrinterDevice): SavedPrinter {
  return isDefault == null ? device : { ...device, isDefault };
}

/**
 * A discovered printer that is saved already: its saved paper size, kitchen
 * categories and print method ride along, so a connection that saves the
 * record again, or a configuration left half-way, does not strip them.
 */
export function withSavedConfiguration(
  printer: SavedPrinter,
  saved: readonly SavedPrinter[],
): SavedPrinter {
  const known = saved.find((p) => p.id === printer.id);
  if (!known) return printer;
  const kept: SavedPrinter = { ...printer };
  if (known.paperSize != null) kept.paperSize = known.paperSize;
  if (known.categories != null) kept.categories = [...known.categories];
  if (known.printMethod != null) kept.printMethod = known.printMethod;
  return kept;
}

/** "Network Printer" and "Bluetooth Device" style: first letter upper-cased. */
export function capitalised(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

const ADDRESS = /^(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})(?::(\d+))?$/;
const DEFAULT_NETWORK_PORT = "9100";

export type ParsedAddress =
  { kind: "blank" } | { kind: "invalid" } | { kind: "address"; ip: string; port: string };

/** The trimmed field: four groups of 1–3 digits, an optional ":port" (default 9100). */
function parseNetworkAddress(field: string): ParsedAddress {
  const text = field.trim();
  if (text === "") return { kind: "blank" };
  const match = ADDRESS.exec(text);
  if (!match) return { kind: "invalid" };
  return { kind: "address", ip: match[1], port: match[2] ?? DEFAULT_NETWORK_PORT };
}

/** A network printer entered by hand; no connection is tried for it. */
function manualNetworkPrinter(ip: string, port: string, nowMs: number): SavedPrinter {
  return {
    id: `net-${nowMs}`,
    name: `Network Printer (${ip})`,
    address: `${ip}:${port}`,
    type: "network",
    isConnected: true,
    status: "Ready",
  };
}

const addressAlerts = {
  required: (type: AlertType): SetupAlert => ({
    type,
    title: "IP Address Required",
    message: "Please enter printer IP address (e.g., 192.168.1.100:9100)",
  }),
  invalid: {
    type: "error",
    title: "Invalid IP Format",
    message: "Use format: 192.168.1.100 or 192.168.1.100:9100",
  } satisfies SetupAlert,
  duplicate: (type: AlertType, ip: string, port: string): SetupAlert => ({
    type,
    title: "Printer Already Added",
    message: `Printer at ${ip}:${port} is already added!`,
  }),
};

/**
 * The outcome of adding by address against the saved list: an alert to show
 * (`clear` when the field is to be emptied) or the new printer record.
 */
export function addByAddress(
  field: string,
  saved: readonly SavedPrinter[],
  nowMs: number,
  notice: AlertType,
): { alert: SetupAlert; clear: boolean } | { printer: SavedPrinter } {
  const parsed = parseNetworkAddress(field);
  if (parsed.kind === "blank") return { alert: addressAlerts.required(notice), clear: false };
  if (parsed.kind === "invalid") return { alert: addressAlerts.invalid, clear: false };
  const { ip, port } = parsed;
  if (saved.some((p) => p.address === `${ip}:${port}`)) {
    return { alert: addressAlerts.duplicate(notice, ip, port), clear: true };
  }
  return { printer: manualNetworkPrinter(ip, port, nowMs) };
}

/** Distinct non-empty `category` values, sorted by UTF-16 code unit. */
export function offeredCategories(items: readonly { category?: string | null }[]): string[] {
  const names = new Set<string>();
  for (const item of items) if (item.category) names.add(item.category);
  return [...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

const ADAPTER_WORDS = ["HRESULT", "not ready", "BLE adapter", "disabled", "start scan"];
const NOT_FOUND_NEARBY =
  "No Bluetooth printers found nearby. Please make sure your printer is turned on and is in pairing/discoverable mode, then try again.";

/**
 * A failed Bluetooth discovery: a switched-off or missing adapter (told by
 * words of the host's text) asks to switch Bluetooth on on the `device`
 * ("Device" in the settings, "printer" in the setup dialog); anything else
 * counts as nothing found nearby.
 */
export function bluetoothDiscoveryFailure(error: unknown, device: string): SetupAlert {
  const text = errorText(error, "", { strings: true });
  const adapter = ADAPTER_WORDS.some((word) => text.includes(word));
  return {
    type: "error",
    title: "Bluetooth Discovery Failed",
    message: adapter
      ? `Unable to connect via Bluetooth. Please make sure Bluetooth is enabled on your ${device} and try again.`
      : NOT_FOUND_NEARBY,
  };
}

export const NO_BLUETOOTH_PRINTERS: SetupAlert = {
  type: "warning",
  title: "No Bluetooth Printers Found",
  message:
    "No Bluetooth printer was found nearby. Please make sure your printer is turned on and is in pairing/discoverable mode, then try again.",
};

/** The setup dialog's USB failure: driver trouble, a time-out, or the text itself. */
export function usbDialogFailure(error: unknown): SetupAlert {
  const text = errorText(error, "", { strings: true });
  let message: string;
  if (text.includes("USB") || text.includes("driver")) {
    message =
      "USB interface is not available or drivers are missing. Please check your USB connection and install necessary drivers.";
  } else if (text.includes("timeout")) {
    message = "Discovery timed out. Please check your USB connection and try again.";
  } else {
    message = text || "Unknown error occurred";
  }
  return { type: "error", title: "USB Discovery Failed", message };
}

/** The empty USB result; `bullet` is "1." style numbering in the settings, "•" in the dialog. */
export function noUsbPrinters(numbered: boolean): SetupAlert {
  const lines = [
    "Your USB thermal printer is connected",
    "The printer is turned on",
    "USB drivers are installed",
  ].map((line, i) => `${numbered ? `${i + 1}.` : "•"} ${line}`);
  return {
    type: "warning",
    title: "No USB Printers Found",
    message: ["Make sure:", ...lines].join("\n"),
  };
}

/** "✓ Selected 3 categories: A, B, C" in the settings section. */
export function categorySummary(chosen: readonly string[]): string {
  const noun = chosen.length === 1 ? "category" : "categories";
  return `✓ Selected ${chosen.length} ${noun}: ${chosen.join(", ")}`;
}

/** "1 category selected" in the setup dialogs. */
export function dialogCategorySummary(count: number): string {
  return `${count} ${count === 1 ? "category" : "categories"} selected`;
}

/**
 * A saved list that could not be written (local storage full or refused):
 * the storage's own text, or a fixed one when it gives none. Storage errors
 * are DOMExceptions, which not every engine makes Errors.
 */
export function saveFailure(error: unknown): SetupAlert {
  const text = error instanceof Error || error instanceof DOMException ? error.message : "";
  return {
    type: "error",
    title: "Configuration Failed",
    message: text || "Failed to save printer configuration",
  };
}

/** The success lines after the section saved a configured printer. */
export function configuredMessage(printer: SavedPrinter): string {
  const method = printer.printMethod ?? DEFAULT_PRINT_METHOD;
  return [
    `Printer: ${printer.name}`,
    `Paper Size: ${paperSizeLabel(printer.paperSize)}`,
    printer.categories?.length ? `Categories: ${printer.categories.join(", ")}` : "Categories: All",
    `Print Method: ${method === "all" ? "All Operations" : methodText(method)}`,
    "",
    "Printer configuration saved successfully!",
  ].join("\n");
}
