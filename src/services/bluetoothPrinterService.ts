// Bluetooth printers: discovery, connecting and disconnecting, and the one
// Bluetooth printer this page has connected during the run (the current
// printer), with its test page and picture print.
//
// The current printer lives in memory only: a reload starts without one. The
// saved list is never changed here. Failures keep the host's text behind
// this service's own prefix; the discovery controls read words of it to tell
// a switched-off adapter from an empty scan.
import { invoke } from "../lib/native/commands";
import type { PaperSize, PrinterDevice, SavedPrinter } from "../types/printer";
import { createLogger } from "../utils/logger";
import { errorText } from "../utils/errorText";

const log = createLogger("BluetoothPrinterService");

const NOT_CONNECTED = "No printer connected. Please connect first.";

export class BluetoothPrinterService {
  private current: SavedPrinter | undefined;

  async discoverPrinters(): Promise<PrinterDevice[]> {
    try {
      return await invoke("discover_bluetooth_printers", {});
    } catch (error) {
      throw new Error(`Failed to discover Bluetooth printers: ${errorText(error, String(error))}`);
    }
  }

  /** A true answer makes `printer` the current printer; false or a failure keeps the earlier one. */
  async connect(printer: SavedPrinter): Promise<boolean> {
    let connected: boolean;
    try {
      connected = await invoke("connect_printer", { printer });
    } catch (error) {
      throw new Error(`Failed to connect: ${errorText(error, String(error))}`);
    }
    if (connected === true) this.current = printer;
    return connected;
  }

  /** Without a current printer nothing is sent; a failure keeps the current printer. */
  async disconnect(): Promise<void> {
    const printer = this.current;
    if (!printer) return;
    try {
      await invoke("disconnect_bluetooth_printer", { printer });
    } catch (error) {
      throw new Error(`Failed to disconnect: ${errorText(error, String(error))}`);
    }
    if (this.current === printer) this.current = undefined;
  }

  isDeviceConnected(): boolean {
    return this.current !== undefined;
  }

  /** The id of the current printer, or undefined without one. */
  currentPrinterId(): string | undefined {
    return this.current?.id;
  }

  /**
   * Prints the host's test page on the current printer. The page is the
   * same for every paper width, so `paperSize` is not passed on, and the
   * host's answer is not examined: only a failure fails.
   */
  async testPrint(paperSize: PaperSize = "58mm"): Promise<void> {
    void paperSize;
    const printer = this.requireCurrent();
    try {
      const printed = await invoke("test_printer", { printer });
      log.info(`Test page sent to ${printer.name}`, printed);
    } catch (error) {
      throw new Error(`Test print failed: ${errorText(error, String(error))}`);
    }
  }

  /** `base64Image`: a data URL or bare Base64 text of the picture. */
  async printImage(base64Image: string, paperSize: PaperSize = "58mm"): Promise<void> {
    const printer = this.requireCurrent();
    try {
      await invoke("print_image", { printer, base64Image, paperSize });
    } catch (error) {
      throw new Error(`Image print failed: ${errorText(error, String(error))}`);
    }
  }

  private requireCurrent(): SavedPrinter {
    if (!this.current) throw new Error(NOT_CONNECTED);
    return this.current;
  }
}

export const bluetoothPrinterService = new BluetoothPrinterService();
