// The restaurant's saved printers and the printer operations every screen
// shares: USB and network discovery, the connection test that saves a
// printer, and the test page.
//
// The saved list lives in local storage under `connectedPrinters` and has no
// lock: every writer reads it, applies its change and writes it back within
// one synchronous step, so writers on the page's one thread never lose each
// other's entries. Whoever changes the list dispatches
// `PRINTER_STATUS_UPDATE_EVENT`; this service itself dispatches nothing.
import { invoke } from "../lib/native/commands";
import type { PaperSize, PrintMethod, PrinterDevice, SavedPrinter } from "../types/printer";
import { createLogger } from "../utils/logger";
import { errorText } from "../utils/errorText";

const log = createLogger("PrinterService");

export const SAVED_PRINTERS_KEY = "connectedPrinters";

/** Window event (no detail): the saved list or a printer's connection changed; read it again. */
export const PRINTER_STATUS_UPDATE_EVENT = "printerStatusUpdate";

/** The print methods as the printer settings offer them, in this order. */
export const PRINT_METHODS: readonly { value: PrintMethod; label: string; description: string }[] =
  [
    { value: "kot", label: "KOT Only", description: "Kitchen Order Ticket only" },
    { value: "quick bill", label: "Quick Bill Only", description: "Quick billing only" },
    { value: "finalise bill", label: "Finalise Bill Only", description: "Final bill only" },
    { value: "quick bill+kot", label: "Quick Bill + KOT", description: "Both quick bill and KOT" },
    { value: "finalise bill+kot", label: "Finalise Bill + KOT", description: "Final bill and KOT" },
    {
      value: "quick bill+finalise bill",
      label: "Quick Bill + Finalise Bill",
      description: "Both billing methods",
    },
    { value: "all", label: "All Operations", description: "Print for all operations" },
  ];

/**
 * The stored form of a printer: exactly the saved record's keys, optional
 * ones only when they hold a value (the host writes `isDefault: null` for
 * "no flag"; it is left out here).
 */
function storedForm(printer: SavedPrinter | PrinterDevice): SavedPrinter {
  const { id, name, address, type, isConnected, status } = printer;
  const saved: SavedPrinter = { id, name, address, type, isConnected, status };
  const optional = printer as Partial<Record<keyof SavedPrinter, unknown>>;
  if (optional.isDefault != null) saved.isDefault = optional.isDefault as boolean;
  if (optional.paperSize != null) saved.paperSize = optional.paperSize as PaperSize;
  if (optional.categories != null) saved.categories = optional.categories as string[];
  if (optional.printMethod != null) saved.printMethod = optional.printMethod as PrintMethod;
  return saved;
}

/**
 * The saved list; a missing key or text that is not a JSON array reads as
 * empty, and entries that are not objects are passed over.
 */
function readSavedPrinters(): SavedPrinter[] {
  const text = localStorage.getItem(SAVED_PRINTERS_KEY);
  if (text === null) return [];
  try {
    const list: unknown = JSON.parse(text);
    if (!Array.isArray(list)) return [];
    return list.filter((p): p is SavedPrinter => typeof p === "object" && p !== null);
  } catch {
    return [];
  }
}

/**
 * Reads the saved list, applies `change` and writes the result back, with
 * no wait in between. A storage failure is thrown to the caller.
 */
export function updateSavedPrinters(change: (list: SavedPrinter[]) => SavedPrinter[]): void {
  const next = change(readSavedPrinters()).map(storedForm);
  localStorage.setItem(SAVED_PRINTERS_KEY, JSON.stringify(next));
}

/**
 * Sets `isConnected` and `status` ("Connected" / "Disconnected") of the saved
 * printers with these ids, leaving every other field and printer as stored.
 */
export function setSavedConnection(ids: readonly string[], isConnected: boolean): void {
  const status = isConnected ? "Connected" : "Disconnected";
  updateSavedPrinters((list) =>
    list.map((p) => (ids.includes(p.id) ? { ...p, isConnected, status } : p)),
  );
}

/** A discovery whose every failure is logged and replaced by `failure`. */
async function discover(
  command: "discover_usb_printers" | "discover_network_printers",
  failure: string,
): Promise<PrinterDevice[]> {
  try {
    return await invoke(command, {});
  } catch (error) {
    log.error(failure, errorText(error, String(error)));
    throw new Error(failure);
  }
}

export const printerService = {
  getSavedPrinters(): SavedPrinter[] {
    return readSavedPrinters();
  },

  /** The first printer marked default, else the first saved one; none for an empty list. */
  getDefaultPrinter(): SavedPrinter | undefined {
    const list = readSavedPrinters();
    return list.find((p) => p.isDefault === true) ?? list[0];
  },

  removePrinter(printerId: string): void {
    try {
      updateSavedPrinters((list) => list.filter((p) => p.id !== printerId));
    } catch (error) {
      log.error("Failed to remove printer", errorText(error, String(error)));
    }
  },

  async discoverUSBPrinters(): Promise<PrinterDevice[]> {
    return discover("discover_usb_printers", "Failed to discover USB printers");
  },

  async discoverNetworkPrinters(): Promise<PrinterDevice[]> {
    return discover("discover_network_printers", "Failed to discover network printers");
  },

  /**
   * Tests the connection; when the host answers true the printer is saved
   * again at the end of the list, marked connected. A false answer saves
   * nothing and is returned as it is.
   */
  async connectPrinter(printer: SavedPrinter): Promise<boolean> {
    let connected: boolean;
    try {
      connected = await invoke("connect_printer", { printer });
    } catch (error) {
      log.error("Connection test failed", errorText(error, String(error)));
      throw new Error("Failed to connect to printer");
    }
    if (connected === true) {
      try {
        updateSavedPrinters((list) => [
          ...list.filter((p) => p.id !== printer.id),
          { ...printer, isConnected: true },
        ]);
      } catch (error) {
        log.error("Failed to save the printer", errorText(error, String(error)));
        throw new Error("Failed to connect to printer");
      }
    }
    return connected;
  },

  /**
   * Prints the host's test page on the saved printer `printerId`, or on the
   * default printer without one. The host's test page is the same for every
   * paper width, so `paperSize` is accepted and not passed on.
   */
  async testPrint(printerId?: string, paperSize?: PaperSize): Promise<true> {
    void paperSize;
    const printer = printerId
      ? readSavedPrinters().find((p) => p.id === printerId)
      : printerService.getDefaultPrinter();
    if (!printer) throw new Error("Test print failed: No printer selected or configured");
    let printed: boolean;
    try {
      printed = await invoke("test_printer", { printer });
    } catch (error) {
      throw new Error(`Test print failed: ${errorText(error, String(error))}`);
    }
    if (printed !== true) {
      throw new Error("Test print failed: Printer test failed - no response from printer");
    }
    return true;
  },
};
