// While an order screen is open, tries every 10000 ms to reconnect each
// saved Bluetooth printer that the saved list marks disconnected, so that it
// is ready for the next KOT or bill. Works from the saved list alone; the
// printer monitor keeps its own counts.
//
// A printer is given up after 5 failed attempts in a row for the rest of the
// page's run: the counts are kept in memory and survive a stop and start.
// A tick is skipped while the previous one still runs, so one printer is
// never asked twice at once.
import { invoke } from "../lib/native/commands";
import { createLogger } from "../utils/logger";
import { PRINTER_STATUS_UPDATE_EVENT, printerService, setSavedConnection } from "./printerService";
import { errorText } from "../utils/errorText";

const log = createLogger("BluetoothAutoReconnect");

const AUTO_RECONNECT_INTERVAL_MS = 10_000;
const MAX_FAILED_RECONNECTS = 5;

let timer: ReturnType<typeof setInterval> | undefined;
let ticking = false;
/** Failed attempts in a row, by printer id. */
const failures = new Map<string, number>();

export function startAutoReconnectService(): void {
  if (timer !== undefined) return;
  timer = setInterval(() => void tick(), AUTO_RECONNECT_INTERVAL_MS);
}

/** Stops the loop; the failure counts stay. */
export function stopAutoReconnectService(): void {
  clearInterval(timer);
  timer = undefined;
}

async function tick(): Promise<void> {
  if (ticking) return;
  ticking = true;
  try {
    const due = printerService
      .getSavedPrinters()
      .filter(
        (p) =>
          p.type === "bluetooth" &&
          p.isConnected === false &&
          (failures.get(p.id) ?? 0) < MAX_FAILED_RECONNECTS,
      );
    for (const printer of due) {
      let reconnected = false;
      try {
        reconnected = (await invoke("reconnect_bluetooth_printer", { printer })) === true;
      } catch (error) {
        log.warn(`Reconnect of ${printer.name} failed`, errorText(error, String(error)));
      }
      if (!reconnected) {
        const count = (failures.get(printer.id) ?? 0) + 1;
        failures.set(printer.id, count);
        if (count >= MAX_FAILED_RECONNECTS) {
          log.warn(`Giving up on ${printer.name} after ${count} failed reconnects`);
        }
        continue;
      }
      // Read again: another writer may have changed the list meanwhile.
      setSavedConnection([printer.id], true);
      failures.delete(printer.id);
      window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));
      log.info(`${printer.name} reconnected`);
    }
  } catch (error) {
    log.error("Auto-reconnect tick failed", errorText(error, String(error)));
  } finally {
    ticking = false;
  }
}
