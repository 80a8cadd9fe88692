import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import type { SavedPrinter } from "../types/printer";
import { PRINTER_STATUS_UPDATE_EVENT, SAVED_PRINTERS_KEY } from "./printerService";

type Loop = typeof import("./bluetoothAutoReconnect");

function printer(id: string, type: SavedPrinter["type"], isConnected: boolean): SavedPrinter {
  return {
    id,
    name: `Printer ${id}`,
    address: id,
    type,
    isConnected,
    status: isConnected ? "Connected" : "Disconnected",
    paperSize: "58mm",
  };
}

const KITCHEN = printer("bluetooth-AA:BB:CC:DD:EE:01", "bluetooth", false);
const BAR = printer("bluetooth-AA:BB:CC:DD:EE:02", "bluetooth", false);

const save = (list: SavedPrinter[]) =>
  localStorage.setItem(SAVED_PRINTERS_KEY, JSON.stringify(list));
const saved = (): SavedPrinter[] => JSON.parse(localStorage.getItem(SAVED_PRINTERS_KEY) ?? "[]");

let loop: Loop;
let events: number;
const countEvent = () => events++;

beforeEach(async () => {
  vi.useFakeTimers();
  // The loop's failure counts live for the page's run: a fresh module per test.
  vi.resetModules();
  loop = await import("./bluetoothAutoReconnect");
  events = 0;
  window.addEventListener(PRINTER_STATUS_UPDATE_EVENT, countEvent);
});
afterEach(() => {
  loop.stopAutoReconnectService();
  window.removeEventListener(PRINTER_STATUS_UPDATE_EVENT, countEvent);
  vi.useRealTimers();
});

/** A host whose reconnect answers in turn (the last answer repeats). */
function reconnecting(answers: (boolean | "fails")[]) {
  let at = 0;
  const host = installFakeHost({
    reconnect_bluetooth_printer: () => {
      const answer = answers[Math.min(at++, answers.length - 1)];
      if (answer === "fails") throw "Failed to connect: Device not found";
      return answer;
    },
  });
  return () => host.calls.map((c) => (c.args.printer as SavedPrinter).id);
}

describe("the auto-reconnect loop", () => {
  it.each([
    ["no saved printer", []],
    ["only connected Bluetooth printers", [printer("bluetooth-1", "bluetooth", true)]],
    [
      "disconnected printers of other kinds",
      [printer("net-1", "network", false), printer("serial-1", "usb", false)],
    ],
  ])("sends nothing with %s", async (_, list) => {
    const sent = reconnecting([true]);
    save(list);
    loop.startAutoReconnectService();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(sent()).toEqual([]);
  });

  it("a second start leaves one timer", () => {
    loop.startAutoReconnectService();
    loop.startAutoReconnectService();
    expect(vi.getTimerCount()).toBe(1);
  });

  it("marks a printer reconnected at the third tick connected, once, and then leaves it alone", async () => {
    const sent = reconnecting([false, "fails", true]);
    save([KITCHEN, printer("net-1", "network", false)]);
    loop.startAutoReconnectService();

    await vi.advanceTimersByTimeAsync(20_000);
    expect(sent()).toHaveLength(2);
    expect(saved()[0].isConnected).toBe(false);
    await vi.advanceTimersByTimeAsync(10_000);

    expect(saved()).toEqual([
      { ...KITCHEN, isConnected: true, status: "Connected" },
      printer("net-1", "network", false),
    ]);
    expect(events).toBe(1);
    await vi.advanceTimersByTimeAsync(50_000);
    expect(sent()).toEqual([KITCHEN.id, KITCHEN.id, KITCHEN.id]);
    expect(events).toBe(1);
  });

  it("gives a printer up after five refusals, even across a stop and start", async () => {
    const sent = reconnecting([false]);
    save([KITCHEN]);
    loop.startAutoReconnectService();

    await vi.advanceTimersByTimeAsync(9_999);
    expect(sent()).toHaveLength(0);
    for (let tick = 1; tick <= 5; tick++) {
      await vi.advanceTimersByTimeAsync(tick === 1 ? 1 : 10_000);
      expect(sent()).toHaveLength(tick);
    }
    await vi.advanceTimersByTimeAsync(30_000);
    loop.stopAutoReconnectService();
    loop.startAutoReconnectService();
    await vi.advanceTimersByTimeAsync(50_000);
    expect(sent()).toHaveLength(5);
    expect(saved()[0].isConnected).toBe(false);
    expect(events).toBe(0);
  });

  it("keeps a printer that another writer saved while a reconnect ran", async () => {
    const other = printer("net-2", "network", false);
    installFakeHost({
      reconnect_bluetooth_printer: () => {
        save([...saved(), other]);
        return true;
      },
    });
    save([KITCHEN]);
    loop.startAutoReconnectService();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(saved()).toEqual([{ ...KITCHEN, isConnected: true, status: "Connected" }, other]);
  });

  it("tries printers one after another and skips ticks while one still runs", async () => {
    let answer: (ok: boolean) => void = () => undefined;
    const host = installFakeHost({
      reconnect_bluetooth_printer: () => new Promise<boolean>((r) => (answer = r)),
    });
    save([KITCHEN, BAR]);
    loop.startAutoReconnectService();

    await vi.advanceTimersByTimeAsync(40_000);
    expect(host.calls.map((c) => (c.args.printer as SavedPrinter).id)).toEqual([KITCHEN.id]);
    answer(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(host.calls.map((c) => (c.args.printer as SavedPrinter).id)).toEqual([
      KITCHEN.id,
      BAR.id,
    ]);
  });

  it("logs a failing tick and runs the next one as usual", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const sent = reconnecting([true]);
    save([KITCHEN]);
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementationOnce(() => {
      throw new DOMException("quota exceeded", "QuotaExceededError");
    });
    loop.startAutoReconnectService();

    await vi.advanceTimersByTimeAsync(10_000);
    expect(error).toHaveBeenCalledTimes(1);
    expect(events).toBe(0);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(sent()).toHaveLength(2);
    expect(saved()[0].status).toBe("Connected");
    expect(events).toBe(1);
    setItem.mockRestore();
    error.mockRestore();
  });
});
