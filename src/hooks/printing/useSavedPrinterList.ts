// The saved printers as the settings section shows them. On opening, the
// first saved Bluetooth printer's live state is asked once and stored; on
// every `printerStatusUpdate` it is asked again and only shown. A failed
// question leaves the list as saved.
import { useCallback, useEffect, useState } from "react";
import { invoke } from "../../lib/native/commands";
import {
  PRINTER_STATUS_UPDATE_EVENT,
  printerService,
  setSavedConnection,
} from "../../services/printerService";
import type { SavedPrinter } from "../../types/printer";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("PrinterSettings");

/** The saved list with the first Bluetooth printer's live state, or undefined when unasked. */
async function withLiveBluetooth(
  saved: SavedPrinter[],
): Promise<{ list: SavedPrinter[]; printer: SavedPrinter; connected: boolean } | undefined> {
  const printer = saved.find((p) => p.type === "bluetooth");
  if (!printer) return undefined;
  try {
    const connected = (await invoke("check_bluetooth_printer_status", { printer })) === true;
    const status = connected ? "Connected" : "Disconnected";
    const list = saved.map((p) =>
      p.id === printer.id ? { ...p, isConnected: connected, status } : p,
    );
    return { list, printer, connected };
  } catch (error) {
    log.warn(`Status check of ${printer.name} failed: ${errorText(error, String(error))}`);
    return undefined;
  }
}

export interface SavedPrinterList {
  printers: SavedPrinter[];
  /** Shows the saved list as stored now. */
  refresh: () => void;
  /** Changes the shown list only (the caller stores its own change). */
  setPrinters: (update: (list: SavedPrinter[]) => SavedPrinter[]) => void;
}

export function useSavedPrinterList(): SavedPrinterList {
  const [printers, setList] = useState<SavedPrinter[]>(() => printerService.getSavedPrinters());

  const refresh = useCallback(() => setList(printerService.getSavedPrinters()), []);

  useEffect(() => {
    let live = true;
    const check = async (store: boolean) => {
      const saved = printerService.getSavedPrinters();
      const checked = await withLiveBluetooth(saved);
      if (!live) return;
      if (checked && store) setSavedConnection([checked.printer.id], checked.connected);
      setList(checked ? checked.list : saved);
    };
    void check(true);
    const onUpdate = () => void check(false);
    window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, onUpdate);
    return () => {
      live = false;
      window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, onUpdate);
    };
  }, []);

  return { printers, refresh, setPrinters: setList };
}
