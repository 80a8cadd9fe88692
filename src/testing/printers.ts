// Saved printers for page tests: one of each kind with a readable name, and
// the saved list in local storage.
import { SAVED_PRINTERS_KEY } from "../services/printerService";
import type { PrinterType, SavedPrinter } from "../types/printer";

const ADDRESSES: Record<PrinterType, string> = {
  bluetooth: "66:22:B3:4C:00:01",
  network: "127.0.0.1:9100",
  usb: "/dev/ttyUSB0",
  system: "Front Desk",
};

/** A disconnected saved printer of `type`; `fields` override. */
export function savedPrinter(type: PrinterType, fields: Partial<SavedPrinter> = {}): SavedPrinter {
  const address = fields.address ?? ADDRESSES[type];
  return {
    id: `${type === "usb" ? "serial" : type}-${address}`,
    name: `Counter ${type}`,
    address,
    type,
    isConnected: false,
    status: "Disconnected",
    ...fields,
  };
}

export const savePrinters = (...printers: SavedPrinter[]) =>
  localStorage.setItem(SAVED_PRINTERS_KEY, JSON.stringify(printers));

export const storedPrinters = (): SavedPrinter[] =>
  JSON.parse(localStorage.getItem(SAVED_PRINTERS_KEY) ?? "[]");
