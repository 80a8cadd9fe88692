// Watches the live connection of Bluetooth printers while the page runs:
// every 5000 ms it asks the host whether each watched printer is still
// connected, tells its listeners when the answer changes, and when a
// printer counted as disconnected comes back it confirms the connection with
// a reconnect after 3000 ms, at most 3 times until the count is reset.
//
// Every printer has its own watch (timer, last known state, attempt count):
// the shell and the settings may watch several printers at once. A check of
// one printer is skipped while its previous check (with its pause and
// reconnect) still runs, so one printer's state is never written by two
// checks at once. The monitor writes nothing to storage and dispatches no
// window event; its listeners do that.
import { invoke } from "../lib/native/commands";
import type { PrinterDevice, SavedPrinter } from "../types/printer";
import { createLogger } from "../utils/logger";
import { errorText } from "../utils/errorText";

const log = createLogger("PrinterMonitor");

export const CHECK_INTERVAL_MS = 5000;
const RECONNECT_DELAY_MS = 3000;
const MAX_RECONNECT_ATTEMPTS = 3;

export interface PrinterStatusUpdate {
  /** The watched record with `isConnected` set to the new state. */
  printer: SavedPrinter;
  isConnected: boolean;
  /** Milliseconds since the epoch when the update was made. */
  timestamp: number;
}

export type PrinterStatusListener = (update: PrinterStatusUpdate) => void;

interface Watch {
  readonly printer: SavedPrinter;
  timer: ReturnType<typeof setInterval> | undefined;
  lastKnown: boolean | undefined;
  attempts: number;
  checking: boolean;
}

/** What the host gets: the six keys of the watched record, nothing of the page's own. */
function hostRecord(printer: SavedPrinter, isConnected = printer.isConnected): PrinterDevice {
  const { id, name, address, type, status } = printer;
  return { id, name, address, type, isConnected, status };
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export class PrinterMonitorService {
  private readonly watches = new Map<string, Watch>();
  private readonly listeners: PrinterStatusListener[] = [];

  /** Watches a Bluetooth printer (any other type is ignored), replacing an earlier watch of its id. */
  startMonitoring(printer: SavedPrinter): void {
    if (printer.type !== "bluetooth") return;
    this.stopMonitoring(printer.id);
    const watch: Watch = {
      printer,
      timer: undefined,
      lastKnown: printer.isConnected,
      attempts: 0,
      checking: false,
    };
    this.watches.set(printer.id, watch);
    void this.check(watch);
    watch.timer = setInterval(() => void this.check(watch), CHECK_INTERVAL_MS);
  }

  stopMonitoring(printerId: string): void {
    const watch = this.watches.get(printerId);
    if (!watch) return;
    clearInterval(watch.timer);
    this.watches.delete(printerId);
  }

  /** Ends every watch; the listeners stay. */
  stopAllMonitoring(): void {
    for (const id of [...this.watches.keys()]) this.stopMonitoring(id);
  }

  /** Adds a listener; the returned function removes it again. */
  onStatusChange(listener: PrinterStatusListener): () => void {
    this.listeners.push(listener);
    return () => {
      const at = this.listeners.indexOf(listener);
      if (at >= 0) this.listeners.splice(at, 1);
    };
  }

  getLastKnownStatus(printerId: string): boolean | undefined {
    return this.watches.get(printerId)?.lastKnown;
  }

  isMonitoring(printerId: string): boolean {
    return this.watches.get(printerId)?.timer !== undefined;
  }

  /** Whether `watch` is still the live watch of its printer (not stopped or replaced). */
  private live(watch: Watch): boolean {
    return this.watches.get(watch.printer.id) === watch;
  }

  private async check(watch: Watch): Promise<void> {
    if (watch.checking) return;
    watch.checking = true;
    try {
      let connected: boolean;
      try {
        connected =
          (await invoke("check_bluetooth_printer_status", {
            printer: hostRecord(watch.printer),
          })) === true;
      } catch (error) {
        log.warn(`Status check of ${watch.printer.name} failed`, errorText(error, String(error)));
        // A failing check counts as a drop, reported once.
        if (this.live(watch) && watch.lastKnown !== false) this.record(watch, false);
        return;
      }
      if (!this.live(watch)) return;
      if (watch.lastKnown === undefined) {
        watch.lastKnown = connected;
        return;
      }
      if (watch.lastKnown === connected) return;
      this.record(watch, connected);
      if (connected) await this.reconnect(watch);
      else watch.attempts = 0;
    } finally {
      watch.checking = false;
    }
  }

  /** Confirms a returning printer's connection; refusals are only logged. */
  private async reconnect(watch: Watch): Promise<void> {
    const { printer } = watch;
    if (watch.attempts >= MAX_RECONNECT_ATTEMPTS) {
      log.warn(`Max reconnect attempts (${MAX_RECONNECT_ATTEMPTS}) reached for ${printer.name}`);
      return;
    }
    watch.attempts += 1;
    log.info(`Reconnect attempt ${watch.attempts}/${MAX_RECONNECT_ATTEMPTS} for ${printer.name}`);
    await pause(RECONNECT_DELAY_MS);
    if (!this.live(watch)) return;
    try {
      const ok = await invoke("reconnect_bluetooth_printer", {
        printer: hostRecord(printer, false),
      });
      if (ok !== true) {
        log.warn(`Reconnect of ${printer.name} was refused`);
        return;
      }
    } catch (error) {
      log.warn(`Reconnect of ${printer.name} failed`, errorText(error, String(error)));
      return;
    }
    if (!this.live(watch)) return;
    watch.attempts = 0;
    this.record(watch, true);
  }

  private record(watch: Watch, isConnected: boolean): void {
    watch.lastKnown = isConnected;
    const update: PrinterStatusUpdate = {
      printer: { ...watch.printer, isConnected },
      isConnected,
      timestamp: Date.now(),
    };
    for (const listener of [...this.listeners]) {
      try {
        listener(update);
      } catch (error) {
        log.error("A printer status listener failed", error);
      }
    }
  }
}

export const printerMonitor = new PrinterMonitorService();
