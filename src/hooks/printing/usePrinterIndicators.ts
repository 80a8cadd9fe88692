// The dashboard's three printer indicators (Bluetooth, network, USB) and the
// work that keeps them true while the dashboard is shown: the status check
// (on demand, every 30 000 ms and on every `printerStatusUpdate`), the one
// reconnection of the saved Bluetooth printer at start, and the printer
// monitor's reports, which also raise the frame's alert.
//
// Every write to the saved list reads it just before and changes only the
// connection fields of the printers concerned, so a printer another screen
// saves meanwhile is kept. The status check raises `printerStatusUpdate`
// only when it changed a stored flag; the check that event starts finds the
// flags in agreement and raises none, so the two never loop.
import { useCallback, useEffect, useRef, useState } from "react";
import { invoke } from "../../lib/native/commands";
import { bluetoothPrinterService } from "../../services/bluetoothPrinterService";
import { printerMonitor, type PrinterStatusUpdate } from "../../services/printerMonitor";
import {
  PRINTER_STATUS_UPDATE_EVENT,
  SAVED_PRINTERS_KEY,
  printerService,
  setSavedConnection,
} from "../../services/printerService";
import type { PrinterIndicators, SavedPrinter } from "../../types/printer";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("PrinterIndicators");

const PRINTER_STATUS_INTERVAL_MS = 30_000;

export const ALL_OFF: PrinterIndicators = { bluetooth: false, network: false, usb: false };

const announce = () => window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));

const connectionStatus = (connected: boolean) => (connected ? "Connected" : "Disconnected");

/** The host's live answer for one Bluetooth printer; a failed question counts as disconnected. */
async function liveState(printer: SavedPrinter): Promise<boolean> {
  try {
    return (await invoke("check_bluetooth_printer_status", { printer })) === true;
  } catch (error) {
    log.warn(`Status check of ${printer.name} failed`, errorText(error, String(error)));
    return false;
  }
}

/**
 * The status check: asks the host about every saved Bluetooth printer, each
 * keeping its own answer (the Bluetooth indicator follows the first); the
 * network and USB indicators follow the stored flags, as those transports
 * hold no standing connection. Resolves the indicators to show, or undefined
 * when they should keep their values (the saved list could not be read).
 */
export async function checkPrinterStatus(): Promise<PrinterIndicators | undefined> {
  try {
    const text = localStorage.getItem(SAVED_PRINTERS_KEY);
    if (text === null) return ALL_OFF;
    const saved: unknown = JSON.parse(text);
    if (!Array.isArray(saved)) throw new Error("the saved printers are not a list");
    const printers = saved as SavedPrinter[];
    const bluetooth = printers.filter((p) => p?.type === "bluetooth");
    const answers = await Promise.all(bluetooth.map(liveState));
    const indicators: PrinterIndicators = {
      bluetooth: answers[0] ?? false,
      network: printers.some((p) => p?.type === "network" && p.isConnected === true),
      usb: printers.some((p) => p?.type === "usb" && p.isConnected === true),
    };

    const checked = bluetooth.map((printer, i) => ({ printer, live: answers[i] }));
    const changed = checked.filter(({ printer, live }) => printer.isConnected !== live);
    for (const connected of [true, false]) {
      const ids = changed.filter(({ live }) => live === connected).map(({ printer }) => printer.id);
      if (ids.length > 0) setSavedConnection(ids, connected);
    }
    if (changed.length > 0) announce();

    for (const { printer, live } of checked) {
      if (printerMonitor.isMonitoring(printer.id)) continue;
      printerMonitor.startMonitoring({
        ...printer,
        isConnected: live,
        status: connectionStatus(live),
      });
    }
    return indicators;
  } catch (error) {
    log.error("Printer status check failed", error);
    return undefined;
  }
}

/**
 * The one reconnection of the first saved Bluetooth printer when the
 * dashboard starts. Resolves the Bluetooth indicator's new state, or
 * undefined when no Bluetooth printer is saved.
 */
export async function autoReconnectBluetoothPrinter(): Promise<boolean | undefined> {
  const printer = printerService.getSavedPrinters().find((p) => p.type === "bluetooth");
  if (!printer) return undefined;
  if (bluetoothPrinterService.isDeviceConnected()) {
    setSavedConnection([printer.id], true);
    return true;
  }
  let connected = false;
  try {
    connected = (await bluetoothPrinterService.connect(printer)) === true;
  } catch (error) {
    log.warn(`Reconnecting ${printer.name} failed`, error);
  }
  setSavedConnection([printer.id], connected);
  if (connected) announce();
  return connected;
}

/** The frame's alert for a monitor report. */
export interface PrinterAlert {
  type: "success" | "warning";
  title: string;
  message: string;
}

function printerChangeAlert(update: PrinterStatusUpdate): PrinterAlert {
  const { name } = update.printer;
  return update.isConnected
    ? {
        type: "success",
        title: "Printer Connected",
        message: `${name} is now connected and ready to print.`,
      }
    : {
        type: "warning",
        title: "Printer Disconnected",
        message: `${name} has been disconnected. Please check the device.`,
      };
}

/**
 * Keeps the indicators while the calling component is mounted; `onAlert`
 * shows a monitor report. `check` runs the status check (the frame calls it
 * after the preference load and after a printer setup succeeds). Unmounting
 * stops the timer, the listeners and every printer watch.
 */
export function usePrinterIndicators(onAlert: (alert: PrinterAlert) => void) {
  const [indicators, setIndicators] = useState<PrinterIndicators>(ALL_OFF);
  const alertRef = useRef(onAlert);
  useEffect(() => {
    alertRef.current = onAlert;
  });
  const live = useRef(true);

  const check = useCallback(async () => {
    const next = await checkPrinterStatus();
    if (next && live.current) setIndicators(next);
  }, []);

  const reconnect = useCallback(async () => {
    try {
      const bluetooth = await autoReconnectBluetoothPrinter();
      if (bluetooth !== undefined && live.current) setIndicators((s) => ({ ...s, bluetooth }));
    } catch (error) {
      log.error("Reconnecting the saved Bluetooth printer failed", error);
    }
  }, []);

  useEffect(() => {
    live.current = true;
    const onUpdate = () => void check();
    window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, onUpdate);
    const timer = setInterval(onUpdate, PRINTER_STATUS_INTERVAL_MS);
    const unsubscribe = printerMonitor.onStatusChange((update) => {
      const { printer, isConnected } = update;
      if (printer.type === "bluetooth") setIndicators((s) => ({ ...s, bluetooth: isConnected }));
      try {
        setSavedConnection([printer.id], isConnected);
      } catch (error) {
        log.error("Saving a printer's connection failed", error);
      }
      alertRef.current(printerChangeAlert(update));
      announce();
    });
    return () => {
      live.current = false;
      window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, onUpdate);
      clearInterval(timer);
      unsubscribe();
      printerMonitor.stopAllMonitoring();
    };
  }, [check]);

  return { indicators, check, reconnect };
}
