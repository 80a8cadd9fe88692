import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bluetoothPrinterService } from "../../services/bluetoothPrinterService";
import { PRINTER_STATUS_UPDATE_EVENT } from "../../services/printerService";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import { savePrinters, savedPrinter, storedPrinters } from "../../testing/printers";
import type { SavedPrinter } from "../../types/printer";
import {
  bluetoothTestPrint,
  lanUsbTestPrint,
  networkTestPrint,
  type TestPrintToasts,
} from "./useTestPrints";

type Shown = [type: string, title: string, message: string];

function toasts() {
  const shown: Shown[] = [];
  const add =
    (type: string) =>
    (title: string, message = "") => {
      shown.push([type, title, message]);
      return `toast-${shown.length}`;
    };
  const toast: TestPrintToasts = {
    success: add("success"),
    error: add("error"),
    info: add("info"),
  };
  return { toast, shown };
}

type Answer = boolean | "fails";
const answer = (a: Answer | undefined) => {
  if (a === "fails") throw "Printer not connected";
  return a ?? false;
};

/** The host answers each command from its own queue; every call is timed. */
function host(script: { status?: Answer[]; connect?: Answer[]; print?: Answer[] }) {
  const queue = { status: [...(script.status ?? [])], connect: [...(script.connect ?? [])] };
  const prints = [...(script.print ?? [])];
  const times: [string, number][] = [];
  const start = Date.now();
  const timed = (name: string, next: () => Answer | undefined) => () => {
    times.push([name, Date.now() - start]);
    return answer(next());
  };
  const fake: FakeHost = installFakeHost({
    check_bluetooth_printer_status: timed("status", () => queue.status.shift()),
    connect_printer: timed("connect", () => queue.connect.shift()),
    test_printer: timed("print", () => prints.shift()),
    disconnect_bluetooth_printer: () => true,
  });
  return { fake, times };
}

const BLUETOOTH = savedPrinter("bluetooth");
const NETWORK = savedPrinter("network", { isConnected: true, status: "Connected" });
const USB = savedPrinter("usb", { isConnected: true, status: "Connected" });

async function settle<T>(running: Promise<T>): Promise<T> {
  await vi.runAllTimersAsync();
  return running;
}

let updates: number;
const countUpdate = () => updates++;

beforeEach(() => {
  vi.useFakeTimers();
  updates = 0;
  window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, countUpdate);
});
afterEach(async () => {
  window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, countUpdate);
  installFakeHost({ disconnect_bluetooth_printer: () => true });
  await bluetoothPrinterService.disconnect();
  vi.useRealTimers();
});

describe("Bluetooth test print", () => {
  it.each<
    [
      string,
      { held: boolean; status: Answer[]; connect?: Answer[]; print?: Answer[] },
      [string, number][],
      Shown,
      Partial<SavedPrinter> | undefined,
    ]
  >([
    [
      "a held printer that answers prints at once",
      { held: true, status: [true], print: [true] },
      [
        ["status", 0],
        ["print", 0],
      ],
      ["success", "Test Print Sent", "Bluetooth printer test print sent successfully."],
      undefined,
    ],
    [
      "three silent checks 350 ms apart, a fresh connection, 600 ms to settle",
      { held: true, status: [false, false, false, true], connect: [true], print: [true] },
      [
        ["status", 0],
        ["status", 350],
        ["status", 700],
        ["connect", 700],
        ["status", 700],
        ["print", 1300],
      ],
      ["success", "Test Print Sent", "Bluetooth printer test print sent successfully."],
      { isConnected: true, status: "Connected" },
    ],
    [
      "an answering printer this page does not hold is connected first",
      { held: false, status: [true, true], connect: [true], print: [true] },
      [
        ["status", 0],
        ["connect", 0],
        ["status", 0],
        ["print", 600],
      ],
      ["success", "Test Print Sent", "Bluetooth printer test print sent successfully."],
      { isConnected: true, status: "Connected" },
    ],
    [
      "connected, but three further checks fail: no test page",
      { held: false, status: [false, false, false, false, false, false], connect: [true] },
      [
        ["status", 0],
        ["status", 350],
        ["status", 700],
        ["connect", 700],
        ["status", 700],
        ["status", 1050],
        ["status", 1400],
      ],
      [
        "error",
        "Bluetooth Printer Not Connected",
        "Failed to verify Bluetooth printer connection.",
      ],
      undefined,
    ],
    [
      "a refused connection stops",
      { held: false, status: [true], connect: [false] },
      [
        ["status", 0],
        ["connect", 0],
      ],
      [
        "error",
        "Bluetooth Printer Not Connected",
        "Failed to connect to Bluetooth printer. Please check Settings.",
      ],
      undefined,
    ],
    [
      "a failed connection falls back to the printer service",
      { held: false, status: [true], connect: ["fails"], print: [true] },
      [
        ["status", 0],
        ["connect", 0],
        ["print", 0],
      ],
      ["success", "Test Print Sent", "Bluetooth printer test print sent successfully."],
      undefined,
    ],
    [
      "a failed test page and a failed fallback mark the printer disconnected",
      { held: true, status: [true], print: ["fails", false] },
      [
        ["status", 0],
        ["print", 0],
        ["print", 0],
      ],
      ["error", "Test Print Failed", "Bluetooth printer is not responding."],
      { isConnected: false, status: "Disconnected" },
    ],
  ])("%s", async (_, script, calls, toast, flags) => {
    const other = savedPrinter("network");
    const printer = { ...BLUETOOTH, paperSize: "58mm" as const };
    savePrinters(other, printer);
    // A held printer is one this page connected before.
    const connect = [...(script.held ? [true] : []), ...(script.connect ?? [])];
    const { fake, times } = host({ ...script, connect });
    if (script.held) await bluetoothPrinterService.connect(printer);
    times.length = 0;
    fake.calls.length = 0;
    const shown = toasts();

    await settle(bluetoothTestPrint(shown.toast));

    const start = times[0]?.[1] ?? 0;
    expect(times.map(([name, at]) => [name, at - start])).toEqual(calls);
    expect(shown.shown).toEqual([toast]);
    // Only the connection fields of the Bluetooth printer ever change.
    expect(storedPrinters()).toEqual([other, { ...printer, ...flags }]);
    expect(updates).toBe(flags ? 1 : 0);
    for (const call of fake.calls) expect(call.args.printer).toMatchObject({ id: printer.id });
  });

  it("asks for a printer first when none is saved", async () => {
    savePrinters(NETWORK);
    const { fake } = host({});
    const shown = toasts();
    await settle(bluetoothTestPrint(shown.toast));
    expect(shown.shown).toEqual([
      [
        "info",
        "Bluetooth Printer Not Connected",
        "Please connect a Bluetooth printer first from Settings.",
      ],
    ]);
    expect(fake.calls).toEqual([]);
  });
});

describe("network and USB-or-network test prints", () => {
  it.each<[string, typeof networkTestPrint, SavedPrinter[], Answer[], Shown, string | undefined]>([
    [
      "W without a network printer",
      networkTestPrint,
      [USB],
      [],
      [
        "info",
        "Network Printer Not Connected",
        "Please connect a Network printer first from Settings.",
      ],
      undefined,
    ],
    [
      "W on the first network printer",
      networkTestPrint,
      [USB, NETWORK, savedPrinter("network", { address: "127.0.0.1:9101" })],
      [true],
      ["success", "Test Print Sent", "Network printer test print sent successfully."],
      NETWORK.id,
    ],
    [
      "W when the printer refuses",
      networkTestPrint,
      [NETWORK],
      ["fails"],
      ["error", "Test Print Failed", "Network printer error."],
      NETWORK.id,
    ],
    [
      "L without a USB or network printer",
      lanUsbTestPrint,
      [BLUETOOTH],
      [],
      [
        "info",
        "USB/Network Printer Not Connected",
        "Please connect a USB or Network printer first from Settings.",
      ],
      undefined,
    ],
    [
      "L with only a USB printer names it",
      lanUsbTestPrint,
      [BLUETOOTH, USB],
      [true],
      ["success", "Test Print Sent", "USB printer test print sent successfully."],
      USB.id,
    ],
    [
      "L takes the first of either kind",
      lanUsbTestPrint,
      [NETWORK, USB],
      [true],
      ["success", "Test Print Sent", "Network printer test print sent successfully."],
      NETWORK.id,
    ],
    [
      "L when the USB printer does not answer",
      lanUsbTestPrint,
      [USB],
      [false],
      ["error", "Test Print Failed", "USB printer error."],
      USB.id,
    ],
  ])("%s", async (_, print, saved, answers, toast, printedOn) => {
    savePrinters(...saved);
    const { fake } = host({ print: answers });
    const shown = toasts();
    await settle(print(shown.toast));
    expect(shown.shown).toEqual([toast]);
    expect(fake.calls.map((c) => (c.args.printer as SavedPrinter).id)).toEqual(
      printedOn ? [printedOn] : [],
    );
    expect(storedPrinters()).toEqual(saved);
  });
});
