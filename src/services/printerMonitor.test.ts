import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import type { SavedPrinter } from "../types/printer";
import { PrinterMonitorService, type PrinterStatusUpdate } from "./printerMonitor";

/** A scripted host answer: a boolean, or a failure. */
type Answer = boolean | "fails";

function bluetooth(id: string, isConnected: boolean): SavedPrinter {
  return {
    id: `bluetooth-${id}`,
    name: `POS-58 ${id}`,
    address: id,
    type: "bluetooth",
    isConnected,
    status: isConnected ? "Connected" : "Disconnected",
    paperSize: "58mm",
    printMethod: "kot",
  };
}

/** Answers in turn; the last one repeats. */
function script(answers: Answer[]) {
  let at = 0;
  return () => {
    const answer = answers[Math.min(at++, answers.length - 1)];
    if (answer === "fails") throw "Status unavailable";
    return answer;
  };
}

/** A monitor on a host answering the status checks and reconnects as scripted. */
function watching(checks: Answer[], reconnects: Answer[] = [false]) {
  const host = installFakeHost({
    check_bluetooth_printer_status: script(checks),
    reconnect_bluetooth_printer: script(reconnects),
  });
  const monitor = new PrinterMonitorService();
  const updates: PrinterStatusUpdate[] = [];
  monitor.onStatusChange((u) => updates.push(u));
  const sent = (command: string) =>
    host.calls.filter((c) => c.command === command).map((c) => c.args.printer);
  return { monitor, updates, states: () => updates.map((u) => u.isConnected), sent };
}

beforeEach(() => {
  vi.useFakeTimers({ now: 1_700_000_000_000 });
});
afterEach(() => {
  vi.useRealTimers();
});

describe("what the monitor watches", () => {
  it.each(["usb", "network"] as const)("a %s printer is never watched", async (type) => {
    const { monitor, sent } = watching([true]);
    monitor.startMonitoring({ ...bluetooth("A", false), type });
    await vi.advanceTimersByTimeAsync(20_000);
    expect(monitor.isMonitoring("bluetooth-A")).toBe(false);
    expect(monitor.getLastKnownStatus("bluetooth-A")).toBeUndefined();
    expect(sent("check_bluetooth_printer_status")).toEqual([]);
  });

  it("a second start of one printer leaves one timer", async () => {
    const { monitor, sent } = watching([true]);
    monitor.startMonitoring(bluetooth("A", true));
    monitor.startMonitoring(bluetooth("A", true));
    expect(vi.getTimerCount()).toBe(1);
    await vi.advanceTimersByTimeAsync(5_000);
    // One check at each start, then one per interval.
    expect(sent("check_bluetooth_printer_status")).toHaveLength(3);
  });

  it("stopAllMonitoring forgets every printer's state; the listeners stay", async () => {
    const { monitor, states } = watching([false]);
    monitor.startMonitoring(bluetooth("A", true));
    monitor.startMonitoring(bluetooth("B", false));
    await vi.advanceTimersByTimeAsync(0);
    expect(monitor.getLastKnownStatus("bluetooth-A")).toBe(false);
    expect(monitor.getLastKnownStatus("bluetooth-B")).toBe(false);

    monitor.stopAllMonitoring();
    expect(vi.getTimerCount()).toBe(0);
    for (const id of ["bluetooth-A", "bluetooth-B"]) {
      expect(monitor.getLastKnownStatus(id)).toBeUndefined();
      expect(monitor.isMonitoring(id)).toBe(false);
    }

    monitor.startMonitoring(bluetooth("C", true));
    await vi.advanceTimersByTimeAsync(0);
    expect(states()).toEqual([false, false]);
  });

  it("keeps each printer's state apart", async () => {
    const host = installFakeHost({
      check_bluetooth_printer_status: ({ printer }) =>
        (printer as SavedPrinter).id === "bluetooth-A",
    });
    const monitor = new PrinterMonitorService();
    const updates: PrinterStatusUpdate[] = [];
    monitor.onStatusChange((u) => updates.push(u));
    monitor.startMonitoring(bluetooth("A", true));
    monitor.startMonitoring(bluetooth("B", true));
    await vi.advanceTimersByTimeAsync(10_000);

    expect(monitor.getLastKnownStatus("bluetooth-A")).toBe(true);
    expect(monitor.getLastKnownStatus("bluetooth-B")).toBe(false);
    expect(updates.map((u) => [u.printer.id, u.isConnected])).toEqual([["bluetooth-B", false]]);
    monitor.stopMonitoring("bluetooth-B");
    expect(monitor.isMonitoring("bluetooth-A")).toBe(true);
    expect(host.calls).toHaveLength(6);
  });
});

describe("status changes", () => {
  it("a printer coming back is reported, reconnected 3000 ms later and reported again", async () => {
    const { monitor, updates, states, sent } = watching([true], [true]);
    const printer = bluetooth("A", false);
    monitor.startMonitoring(printer);

    await vi.advanceTimersByTimeAsync(0);
    expect(states()).toEqual([true]);
    expect(updates[0]).toEqual({
      printer: { ...printer, isConnected: true },
      isConnected: true,
      timestamp: 1_700_000_000_000,
    });
    await vi.advanceTimersByTimeAsync(2_999);
    expect(sent("reconnect_bluetooth_printer")).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);

    // The host gets the six keys of the record, marked disconnected.
    const { id, name, address, type, status } = printer;
    expect(sent("reconnect_bluetooth_printer")).toEqual([
      { id, name, address, type, isConnected: false, status },
    ]);
    expect(sent("check_bluetooth_printer_status")[0]).toEqual({
      id,
      name,
      address,
      type,
      isConnected: false,
      status,
    });
    expect(states()).toEqual([true, true]);
    expect(monitor.getLastKnownStatus(id)).toBe(true);
  });

  it("a drop is reported once and no reconnect is tried", async () => {
    const { monitor, states, sent } = watching([false]);
    monitor.startMonitoring(bluetooth("A", true));
    await vi.advanceTimersByTimeAsync(30_000);
    expect(states()).toEqual([false]);
    expect(sent("reconnect_bluetooth_printer")).toEqual([]);
  });

  it("failing checks report one drop, then silence until a check answers", async () => {
    const { monitor, states, sent } = watching(["fails", "fails", "fails", "fails", false, true]);
    monitor.startMonitoring(bluetooth("A", true));
    await vi.advanceTimersByTimeAsync(15_000);
    expect(states()).toEqual([false]);
    expect(sent("check_bluetooth_printer_status")).toHaveLength(4);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(states()).toEqual([false, true]);
  });

  it("three comebacks with refused reconnects spend the attempts; the fourth calls nothing", async () => {
    const cycle: Answer[] = ["fails", true];
    const { monitor, states, sent } = watching([...cycle, ...cycle, ...cycle, ...cycle], [false]);
    monitor.startMonitoring(bluetooth("A", true));
    // A check every 5000 ms; each comeback's reconnect ends 3000 ms after it.
    await vi.advanceTimersByTimeAsync(29_000);
    expect(sent("reconnect_bluetooth_printer")).toHaveLength(3);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(sent("reconnect_bluetooth_printer")).toHaveLength(3);
    expect(states()).toEqual([false, true, false, true, false, true, false, true]);
  });

  it("a check is skipped while the printer's previous check still runs", async () => {
    let answer: (connected: boolean) => void = () => undefined;
    const host = installFakeHost({
      check_bluetooth_printer_status: () => new Promise<boolean>((r) => (answer = r)),
    });
    const monitor = new PrinterMonitorService();
    monitor.startMonitoring(bluetooth("A", true));
    await vi.advanceTimersByTimeAsync(15_000);
    expect(host.calls).toHaveLength(1);
    answer(true);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(host.calls).toHaveLength(2);
  });
});

describe("listeners", () => {
  it("are called in order; a throwing one is logged and the rest still hear", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { monitor } = watching([false]);
    const heard: string[] = [];
    monitor.onStatusChange(() => heard.push("second"));
    monitor.onStatusChange(() => {
      throw new Error("listener broke");
    });
    const remove = monitor.onStatusChange(() => heard.push("removed"));
    monitor.onStatusChange(() => heard.push("fourth"));
    remove();

    monitor.startMonitoring(bluetooth("A", true));
    await vi.advanceTimersByTimeAsync(0);
    expect(heard).toEqual(["second", "fourth"]);
    expect(error).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });
});
