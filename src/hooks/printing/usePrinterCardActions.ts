// What a saved printer's card does: reconnect, test page, logo test and
// removal. Each runs under the section's busy flag and ends in one alert.
//
// A Bluetooth test or logo test prints through the current Bluetooth
// printer; when that is not the card's printer (none held, or another one)
// the card's printer is connected first, so the page lands on the printer
// the user pressed. A refused connection marks it disconnected.
import { useState } from "react";
import { invoke } from "../../lib/native/commands";
import { getApiBaseUrl } from "../../config/apiConfig";
import { bluetoothPrinterService } from "../../services/bluetoothPrinterService";
import { getCustomerDetails } from "../../services/customerService";
import {
  PRINTER_STATUS_UPDATE_EVENT,
  printerService,
  setSavedConnection,
} from "../../services/printerService";
import type { PaperSize, SavedPrinter } from "../../types/printer";
import { createLogger } from "../../utils/logger";
import { DEFAULT_PAPER_SIZE, paperSizeLabel, type SetupAlert } from "../../utils/printerSetupRules";
import type { SavedPrinterList } from "./useSavedPrinterList";
import { errorText } from "../../utils/errorText";

const log = createLogger("PrinterSettings");

const announce = () => window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));

const NOT_CONNECTED: SetupAlert = {
  type: "error",
  title: "Not Connected",
  message: "Printer not connected. Please reconnect using the Discover button.",
};
const NOT_FOUND: SetupAlert = { type: "error", title: "Not Found", message: "Printer not found" };
const UNSUPPORTED: SetupAlert = {
  type: "error",
  title: "Unsupported Type",
  message: "Unsupported printer type",
};

/** The address of the restaurant logo: an absolute one as it is, else under the upload folder. */
function logoAddress(logo: string): string {
  return logo.startsWith("http") ? logo : `${getApiBaseUrl()}/static/uploads/prod/${logo}`;
}

async function fetchLogo(): Promise<string> {
  const logo = (await getCustomerDetails()).details?.logo_image;
  if (!logo) throw new Error("The restaurant profile has no logo");
  return invoke("fetch_image_as_base64", { imageUrl: logoAddress(logo) });
}

export interface PrinterCardActions {
  busy: boolean;
  reconnect: (printer: SavedPrinter) => Promise<void>;
  test: (printer: SavedPrinter) => Promise<void>;
  logoTest: (printer: SavedPrinter) => Promise<void>;
  remove: (printer: SavedPrinter) => Promise<void>;
  /** Runs `work` under the busy flag (the discovered list's Connect uses it too). */
  whileBusy: <T>(work: () => Promise<T>) => Promise<T>;
}

export function usePrinterCardActions(
  list: SavedPrinterList,
  showAlert: (alert: SetupAlert) => void,
): PrinterCardActions {
  const [busy, setBusy] = useState(false);
  const { printers, refresh, setPrinters } = list;

  const whileBusy = async <T>(work: () => Promise<T>): Promise<T> => {
    setBusy(true);
    try {
      return await work();
    } finally {
      setBusy(false);
    }
  };

  const markConnection = (printer: SavedPrinter, connected: boolean) => {
    setSavedConnection([printer.id], connected);
    const status = connected ? "Connected" : "Disconnected";
    setPrinters((shown) =>
      shown.map((p) => (p.id === printer.id ? { ...p, isConnected: connected, status } : p)),
    );
  };

  /** Makes the card's Bluetooth printer the current one; false when it is refused. */
  const holdBluetooth = async (printer: SavedPrinter): Promise<boolean> => {
    if (bluetoothPrinterService.currentPrinterId() === printer.id) return true;
    let connected = false;
    try {
      connected = await bluetoothPrinterService.connect(printer);
    } catch (error) {
      log.warn(`Connecting ${printer.name} failed: ${errorText(error, String(error))}`);
    }
    markConnection(printer, connected);
    if (!connected) showAlert(NOT_CONNECTED);
    return connected;
  };

  /** The displayed record of the card's printer, with its paper size. */
  const shownPrinter = (card: SavedPrinter): { printer: SavedPrinter; size: PaperSize } | null => {
    const printer = printers.find((p) => p.id === card.id);
    if (!printer) {
      showAlert(NOT_FOUND);
      return null;
    }
    return { printer, size: printer.paperSize ?? DEFAULT_PAPER_SIZE };
  };

  const reconnect = (printer: SavedPrinter) =>
    whileBusy(async () => {
      try {
        let connected = false;
        if (printer.type === "bluetooth")
          connected = await bluetoothPrinterService.connect(printer);
        else if (printer.type === "usb" || printer.type === "network") {
          connected = await printerService.connectPrinter(printer);
        }
        if (!connected) {
          showAlert({
            type: "error",
            title: "Reconnection Failed",
            message: "Failed to connect to printer.",
          });
          return;
        }
        setSavedConnection([printer.id], true);
        refresh();
        announce();
        showAlert({
          type: "success",
          title: "Reconnected",
          message: `Successfully reconnected to ${printer.name}`,
        });
      } catch (error) {
        showAlert({
          type: "error",
          title: "Reconnection Failed",
          message: errorText(error, String(error)),
        });
      }
    });

  const test = (card: SavedPrinter) =>
    whileBusy(async () => {
      const found = shownPrinter(card);
      if (!found) return;
      const { printer, size } = found;
      const label = paperSizeLabel(size);
      try {
        if (printer.type === "bluetooth") {
          if (!(await holdBluetooth(printer))) return;
          await bluetoothPrinterService.testPrint(size);
          showAlert({
            type: "success",
            title: "Test Print Successful",
            message: `Printer: ${printer.name}\nConnection: Bluetooth (Native)\nPaper Size: ${label}\n\nCheck your printer for the test receipt.`,
          });
        } else if (printer.type === "usb" || printer.type === "network") {
          await printerService.testPrint(printer.id, size);
          showAlert({
            type: "success",
            title: "Test Print Successful",
            message: `Printer: ${printer.name}\nConnection: ${printer.type.toUpperCase()}\nPaper Size: ${label}\n\nThe receipt was printed in ${size} format. Verify the output width matches your printer.`,
          });
        } else {
          await printerService.testPrint(printer.id, size);
          showAlert({
            type: "success",
            title: "Test Print Sent",
            message: `Test print sent successfully!\nPaper Size: ${label}`,
          });
        }
      } catch (error) {
        showAlert({
          type: "error",
          title: "Test Print Failed",
          message: errorText(error, String(error)),
        });
      }
    });

  const logoTest = (card: SavedPrinter) =>
    whileBusy(async () => {
      const found = shownPrinter(card);
      if (!found) return;
      const { printer, size } = found;
      const label = paperSizeLabel(size);
      if (printer.type === "bluetooth") {
        if (!(await holdBluetooth(printer))) return;
        try {
          await bluetoothPrinterService.printImage(await fetchLogo(), size);
          showAlert({
            type: "success",
            title: "Logo Sent",
            message: `Logo sent to Bluetooth printer!\n\nPaper Size: ${label}\n\nCheck your printer output.`,
          });
        } catch (error) {
          showAlert({
            type: "error",
            title: "Logo Print Failed",
            message: errorText(error, String(error)),
          });
        }
      } else if (printer.type === "usb" || printer.type === "network") {
        try {
          const base64Image = await fetchLogo();
          await invoke("print_image", { printer, base64Image, paperSize: size });
          showAlert({
            type: "success",
            title: "Logo Sent",
            message: `Logo test image sent to ${printer.type.toUpperCase()} printer!\n\nPaper Size: ${label}\n\nCheck your printer to see the logo output.`,
          });
        } catch (error) {
          showAlert({
            type: "error",
            title: "Print Error",
            message: errorText(error, String(error)),
          });
        }
      } else {
        showAlert(UNSUPPORTED);
      }
    });

  const remove = (printer: SavedPrinter) =>
    whileBusy(async () => {
      try {
        if (printer.type === "bluetooth" && bluetoothPrinterService.isDeviceConnected()) {
          try {
            await bluetoothPrinterService.disconnect();
          } catch (error) {
            showAlert({
              type: "warning",
              title: "Disconnect Failed",
              message: `Failed to disconnect from printer, but will remove it from the list.\n\nError: ${errorText(error, String(error))}`,
            });
          }
        }
        printerService.removePrinter(printer.id);
        refresh();
        announce();
        showAlert({
          type: "success",
          title: "Printer Removed",
          message: `${printer.name} has been disconnected and removed successfully.`,
        });
      } catch (error) {
        showAlert({
          type: "error",
          title: "Remove Failed",
          message: errorText(error, String(error)),
        });
      }
    });

  return { busy, reconnect, test, logoTest, remove, whileBusy };
}
