import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { bluetoothPrinterService } from "../../services/bluetoothPrinterService";
import { printerMonitor, type PrinterStatusListener } from "../../services/printerMonitor";
import { PRINTER_STATUS_UPDATE_EVENT, SAVED_PRINTERS_KEY } from "../../services/printerService";
import { installFakeHost } from "../../testing/fakeHost";
import type { SavedPrinter } from "../../types/printer";
import {
  ALL_OFF,
  autoReconnectBluetoothPrinter,
  checkPrinterStatus,
  usePrinterIndicators,
} from "./usePrinterIndicators";

const printer = (
  type: SavedPrinter["type"],
  address: string,
  isConnected: boolean,
): SavedPrinter => ({
  id: `${type}-${address}`,
  name: `${type} ${address}`,
  address,
  type,
  isConnected,
  status: isConnected ? "Connected" : "Disconnected",
});

const save = (list: SavedPrinter[]) =>
  localStorage.setItem(SAVED_PRINTERS_KEY, JSON.stringify(list));
const saved = (): SavedPrinter[] => JSON.parse(localStorage.getItem(SAVED_PRINTERS_KEY) ?? "null");

/** The host answers each Bluetooth printer's live state by its address. */
function hostAnswering(live: Record<string, boolean | Error>) {
  return installFakeHost({
    check_bluetooth_printer_status: ({ printer: p }) => {
      const answer = live[(p as SavedPrinter).address];
      if (answer instanceof Error) throw answer;
      return answer;
    },
  });
}

let events: number;
const countEvent = () => (events += 1);
let startMonitoring: MockInstance<typeof printerMonitor.startMonitoring>;

beforeEach(() => {
  events = 0;
  window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, countEvent);
  startMonitoring = vi.spyOn(printerMonitor, "startMonitoring").mockImplementation(() => {});
  vi.spyOn(printerMonitor, "isMonitoring").mockReturnValue(false);
});
afterEach(() => {
  window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, countEvent);
  vi.restoreAllMocks();
});

describe("printer status check", () => {
  it("switches everything off and watches nothing without saved printers", async () => {
    const host = hostAnswering({});
    expect(await checkPrinterStatus()).toEqual(ALL_OFF);
    expect(host.calls).toEqual([]);
    expect(startMonitoring).not.toHaveBeenCalled();
    expect(events).toBe(0);
  });

  it("turns a stored-connected printer off when the host says so, once", async () => {
    hostAnswering({ "AA:01": false });
    save([printer("bluetooth", "AA:01", true)]);

    expect(await checkPrinterStatus()).toEqual(ALL_OFF);
    expect(saved()).toEqual([printer("bluetooth", "AA:01", false)]);
    expect(events).toBe(1);

    // The check the event starts finds the two in agreement.
    expect(await checkPrinterStatus()).toEqual(ALL_OFF);
    expect(events).toBe(1);
  });

  it("keeps each Bluetooth printer's own answer; the indicator follows the first", async () => {
    hostAnswering({ "AA:01": true, "AA:02": false });
    save([printer("bluetooth", "AA:01", false), printer("bluetooth", "AA:02", true)]);

    expect(await checkPrinterStatus()).toMatchObject({ bluetooth: true });
    expect(saved()).toEqual([
      printer("bluetooth", "AA:01", true),
      printer("bluetooth", "AA:02", false),
    ]);
    expect(events).toBe(1);
    expect(startMonitoring.mock.calls.map(([p]) => [p.address, p.isConnected, p.status])).toEqual([
      ["AA:01", true, "Connected"],
      ["AA:02", false, "Disconnected"],
    ]);
  });

  it("keeps a printer another screen saves while the host is asked", async () => {
    const added = printer("network", "127.0.0.1:9100", true);
    installFakeHost({
      check_bluetooth_printer_status: () => {
        save([...saved(), added]);
        return false;
      },
    });
    save([printer("bluetooth", "AA:01", true)]);

    await checkPrinterStatus();
    expect(saved()).toEqual([printer("bluetooth", "AA:01", false), added]);
  });

  it.each<[string, SavedPrinter[], object]>([
    [
      "network and USB follow their stored flags",
      [printer("network", "10.0.0.5:9100", true), printer("usb", "/dev/ttyUSB0", false)],
      { bluetooth: false, network: true, usb: false },
    ],
    [
      "a failed host question counts as disconnected",
      [printer("bluetooth", "BAD", false)],
      ALL_OFF,
    ],
  ])("%s", async (_, list, expected) => {
    hostAnswering({ BAD: new Error("adapter gone") });
    save(list);
    expect(await checkPrinterStatus()).toEqual(expected);
    expect(events).toBe(0);
  });

  it("leaves the indicators alone when the saved list is unreadable", async () => {
    localStorage.setItem(SAVED_PRINTERS_KEY, "{not json");
    expect(await checkPrinterStatus()).toBeUndefined();
  });

  it("does not start a second watch of a watched printer", async () => {
    hostAnswering({ "AA:01": true });
    vi.mocked(printerMonitor.isMonitoring).mockReturnValue(true);
    save([printer("bluetooth", "AA:01", true)]);
    await checkPrinterStatus();
    expect(startMonitoring).not.toHaveBeenCalled();
  });
});

describe("reconnection at start", () => {
  // The service is one per page; each case decides whether it holds a printer.
  beforeEach(() => {
    vi.spyOn(bluetoothPrinterService, "isDeviceConnected").mockReturnValue(false);
  });

  it("does nothing without a saved Bluetooth printer", async () => {
    const host = installFakeHost({});
    save([printer("network", "10.0.0.5:9100", true)]);
    expect(await autoReconnectBluetoothPrinter()).toBeUndefined();
    expect(host.calls).toEqual([]);
  });

  it("marks the printer connected without asking when the service holds one", async () => {
    const host = installFakeHost({});
    vi.mocked(bluetoothPrinterService.isDeviceConnected).mockReturnValue(true);
    save([printer("bluetooth", "AA:01", false)]);
    expect(await autoReconnectBluetoothPrinter()).toBe(true);
    expect(saved()).toEqual([printer("bluetooth", "AA:01", true)]);
    expect(host.calls).toEqual([]);
  });

  it.each<[string, () => unknown, boolean, number]>([
    ["connected", () => true, true, 1],
    ["refused", () => false, false, 0],
    [
      "failed",
      () => {
        throw new Error("Printer not found");
      },
      false,
      0,
    ],
  ])("a %s printer is marked so", async (_, answer, connected, raised) => {
    installFakeHost({ connect_printer: answer });
    save([printer("bluetooth", "AA:01", !connected)]);
    expect(await autoReconnectBluetoothPrinter()).toBe(connected);
    expect(saved()).toEqual([printer("bluetooth", "AA:01", connected)]);
    expect(events).toBe(raised);
  });
});

describe("monitor reports", () => {
  it("update the indicator and the saved flag, raise the alert, and end with the frame", () => {
    let report: PrinterStatusListener = () => {};
    const unsubscribe = vi.fn();
    vi.spyOn(printerMonitor, "onStatusChange").mockImplementation((listener) => {
      report = listener;
      return unsubscribe;
    });
    const stopAll = vi.spyOn(printerMonitor, "stopAllMonitoring");
    installFakeHost({});
    const kitchen = { ...printer("bluetooth", "AA:01", false), name: "Kitchen" };
    save([kitchen]);
    const onAlert = vi.fn();
    const { result, unmount } = renderHook(() => usePrinterIndicators(onAlert));

    act(() =>
      report({ printer: { ...kitchen, isConnected: true }, isConnected: true, timestamp: 1 }),
    );
    expect(result.current.indicators.bluetooth).toBe(true);
    expect(saved()[0]).toMatchObject({ isConnected: true, status: "Connected" });
    expect(onAlert).toHaveBeenLastCalledWith({
      type: "success",
      title: "Printer Connected",
      message: "Kitchen is now connected and ready to print.",
    });

    act(() => report({ printer: kitchen, isConnected: false, timestamp: 2 }));
    expect(result.current.indicators.bluetooth).toBe(false);
    expect(onAlert).toHaveBeenLastCalledWith({
      type: "warning",
      title: "Printer Disconnected",
      message: "Kitchen has been disconnected. Please check the device.",
    });
    expect(events).toBe(2);

    unmount();
    expect(unsubscribe).toHaveBeenCalled();
    expect(stopAll).toHaveBeenCalled();
  });
});
