// The test prints the keyboard reaches: Bluetooth (B), network (W), and USB
// or network (L and Space in the shortcuts popover). Each reports how it
// went in one toast of the default duration and never fails.
//
// The Bluetooth print first makes sure the printer answers: up to three
// status questions 350 ms apart; when they fail, or this page holds no
// Bluetooth connection, it connects anew, asks again and, once connected,
// lets the printer settle for 600 ms before the test page. If that page
// fails, one more try goes through the printer service; if that fails too
// the saved printer is marked disconnected.
//
// Flag writes go through `setSavedConnection`, which reads the saved list
// just before it writes and touches only `isConnected` and `status`.
import { useMemo } from "react";
import { invoke } from "../../lib/native/commands";
import { bluetoothPrinterService } from "../../services/bluetoothPrinterService";
import {
  PRINTER_STATUS_UPDATE_EVENT,
  printerService,
  setSavedConnection,
} from "../../services/printerService";
import type { SavedPrinter } from "../../types/printer";
import { createLogger } from "../../utils/logger";
import { useToast, type ToastApi } from "../useToast";

const log = createLogger("TestPrints");

const STATUS_TRIES = 3;
const STATUS_RETRY_MS = 350;
const SETTLE_AFTER_CONNECT_MS = 600;

/** The toasts a test print raises. */
export type TestPrintToasts = Pick<ToastApi, "success" | "error" | "info">;

const pause = (ms: number) => new Promise<void>((resume) => setTimeout(resume, ms));

const announce = () => window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));

function markSaved(printer: SavedPrinter, connected: boolean) {
  try {
    setSavedConnection([printer.id], connected);
  } catch (error) {
    log.error("Saving the printer's connection failed", error);
  }
  announce();
}

/** Up to three status questions 350 ms apart; true at the first true answer. */
async function waitForConnection(printer: SavedPrinter): Promise<boolean> {
  for (let attempt = 1; attempt <= STATUS_TRIES; attempt++) {
    try {
      if ((await invoke("check_bluetooth_printer_status", { printer })) === true) return true;
    } catch (error) {
      log.warn(`Status check of ${printer.name} failed`, error);
    }
    if (attempt < STATUS_TRIES) await pause(STATUS_RETRY_MS);
  }
  return false;
}

const firstOfType = (...types: SavedPrinter["type"][]) =>
  printerService.getSavedPrinters().find((p) => types.includes(p.type));

export async function bluetoothTestPrint(toast: TestPrintToasts): Promise<void> {
  const printer = firstOfType("bluetooth");
  if (!printer) {
    toast.info(
      "Bluetooth Printer Not Connected",
      "Please connect a Bluetooth printer first from Settings.",
    );
    return;
  }
  const paperSize = printer.paperSize ?? "80mm";
  const sent = () =>
    toast.success("Test Print Sent", "Bluetooth printer test print sent successfully.");
  try {
    const answering = await waitForConnection(printer);
    if (!answering || !bluetoothPrinterService.isDeviceConnected()) {
      if (!(await bluetoothPrinterService.connect(printer))) {
        toast.error(
          "Bluetooth Printer Not Connected",
          "Failed to connect to Bluetooth printer. Please check Settings.",
        );
        return;
      }
      if (!(await waitForConnection(printer))) {
        toast.error(
          "Bluetooth Printer Not Connected",
          "Failed to verify Bluetooth printer connection.",
        );
        return;
      }
      markSaved(printer, true);
      await pause(SETTLE_AFTER_CONNECT_MS);
    }
    await bluetoothPrinterService.testPrint(paperSize);
    sent();
  } catch (error) {
    log.warn("Bluetooth test page failed; trying the printer service", error);
    let printed = false;
    try {
      printed = (await printerService.testPrint(printer.id, paperSize)) === true;
    } catch (fallbackError) {
      log.error("Bluetooth test print failed", fallbackError);
    }
    if (printed) {
      sent();
      return;
    }
    markSaved(printer, false);
    toast.error("Test Print Failed", "Bluetooth printer is not responding.");
  }
}

/** The test page on `printer`; `kind` names it in the toasts. */
async function printOn(toast: TestPrintToasts, printer: SavedPrinter, kind: string): Promise<void> {
  try {
    const printed = await printerService.testPrint(printer.id, printer.paperSize ?? "80mm");
    if (printed === true) {
      toast.success("Test Print Sent", `${kind} printer test print sent successfully.`);
    } else {
      toast.error("Test Print Failed", `${kind} printer is not responding.`);
    }
  } catch (error) {
    log.error(`${kind} test print failed`, error);
    toast.error("Test Print Failed", `${kind} printer error.`);
  }
}

export async function networkTestPrint(toast: TestPrintToasts): Promise<void> {
  const printer = firstOfType("network");
  if (!printer) {
    toast.info(
      "Network Printer Not Connected",
      "Please connect a Network printer first from Settings.",
    );
    return;
  }
  await printOn(toast, printer, "Network");
}

/** The first saved USB or network printer, named by its kind. */
export async function lanUsbTestPrint(toast: TestPrintToasts): Promise<void> {
  const printer = firstOfType("network", "usb");
  if (!printer) {
    toast.info(
      "USB/Network Printer Not Connected",
      "Please connect a USB or Network printer first from Settings.",
    );
    return;
  }
  await printOn(toast, printer, printer.type === "usb" ? "USB" : "Network");
}

export interface TestPrints {
  bluetooth: () => Promise<void>;
  network: () => Promise<void>;
  lanUsb: () => Promise<void>;
}

/** The three test prints, reporting through the page's toasts. */
export function useTestPrints(): TestPrints {
  const toast = useToast();
  return useMemo(
    () => ({
      bluetooth: () => bluetoothTestPrint(toast),
      network: () => networkTestPrint(toast),
      lanUsb: () => lanUsbTestPrint(toast),
    }),
    [toast],
  );
}
