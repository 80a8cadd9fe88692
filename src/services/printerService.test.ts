import { describe, expect, it } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import { rejectionOf } from "../testing/rejection";
import type { PrinterDevice, SavedPrinter } from "../types/printer";
import { SAVED_PRINTERS_KEY, printerService } from "./printerService";

function printer(id: string, extra: Partial<SavedPrinter> = {}): SavedPrinter {
  return {
    id,
    name: `Printer ${id}`,
    address: "127.0.0.1:9100",
    type: "network",
    isConnected: false,
    status: "Available",
    ...extra,
  };
}

const store = (value: unknown) =>
  localStorage.setItem(
    SAVED_PRINTERS_KEY,
    typeof value === "string" ? value : JSON.stringify(value),
  );
const storedText = () => localStorage.getItem(SAVED_PRINTERS_KEY);
const savedIds = () => printerService.getSavedPrinters().map((p) => p.id);

describe("the saved printer list", () => {
  it.each([
    ["no key", undefined, []],
    ["text that is not JSON", "{not json", []],
    ["JSON that is not a list", '{"id":"a"}', []],
    ["entries that are not records", '[1, null, {"id":"a"}]', ["a"]],
    ["two printers, in saved order", [printer("b"), printer("a")], ["b", "a"]],
  ])("reads %s", (_, stored, ids) => {
    if (stored !== undefined) store(stored);
    expect(savedIds()).toEqual(ids);
  });

  it.each([
    ["an empty list", [], undefined],
    ["no printer marked default: the first saved", [printer("a"), printer("b")], "a"],
    [
      "the printer marked default",
      [printer("a", { isDefault: false }), printer("b", { isDefault: true })],
      "b",
    ],
  ])("the default printer of %s", (_, list, id) => {
    store(list);
    expect(printerService.getDefaultPrinter()?.id).toBe(id);
  });

  it("a printer saved again moves to the end, as passed in and marked connected", async () => {
    installFakeHost({ connect_printer: () => true });
    store([printer("a", { paperSize: "58mm" }), printer("b")]);

    const again = printer("a", { name: "Kitchen", printMethod: "kot", categories: ["Starters"] });
    expect(await printerService.connectPrinter(again)).toBe(true);

    expect(printerService.getSavedPrinters()).toEqual([
      printer("b"),
      { ...again, isConnected: true },
    ]);
  });

  it("optional keys without a value are left out of the stored text", async () => {
    installFakeHost({ connect_printer: () => true });
    // As discovery answers it: the host writes `isDefault: null` for "no flag".
    const discovered = { ...printer("a"), isDefault: null } as PrinterDevice;
    await printerService.connectPrinter({ ...discovered, paperSize: undefined } as SavedPrinter);

    expect(JSON.parse(storedText()!)).toEqual([
      {
        id: "a",
        name: "Printer a",
        address: "127.0.0.1:9100",
        type: "network",
        isConnected: true,
        status: "Available",
      },
    ]);
  });

  it("the next writer replaces unreadable text with a valid list", async () => {
    installFakeHost({ connect_printer: () => true });
    store("{not json");
    await printerService.connectPrinter(printer("a"));
    expect(JSON.parse(storedText()!)).toHaveLength(1);
  });

  it("removing a printer keeps the others in order; an unknown id changes nothing", () => {
    store([printer("a"), printer("b"), printer("c")]);
    printerService.removePrinter("b");
    expect(savedIds()).toEqual(["a", "c"]);
    printerService.removePrinter("zzz");
    expect(savedIds()).toEqual(["a", "c"]);
  });
});

describe("printer operations", () => {
  it("a connection test answering false saves nothing and is no error", async () => {
    installFakeHost({ connect_printer: () => false });
    store([printer("a")]);
    expect(await printerService.connectPrinter(printer("b"))).toBe(false);
    expect(savedIds()).toEqual(["a"]);
  });

  it.each([
    [
      "USB discovery",
      "discover_usb_printers",
      () => printerService.discoverUSBPrinters(),
      "Failed to discover USB printers",
    ],
    [
      "network discovery",
      "discover_network_printers",
      () => printerService.discoverNetworkPrinters(),
      "Failed to discover network printers",
    ],
    [
      "the connection test",
      "connect_printer",
      () => printerService.connectPrinter(printer("b")),
      "Failed to connect to printer",
    ],
  ])("%s fails with one fixed text whatever the host said", async (_, command, call, text) => {
    installFakeHost({
      [command]: () => {
        throw "Failed to connect to network printer: Connection refused";
      },
    });
    store([printer("a")]);
    expect((await rejectionOf(call(), Error)).message).toBe(text);
    expect(savedIds()).toEqual(["a"]);
  });

  it("discovery answers the host's list", async () => {
    const found = [{ ...printer("serial-/dev/ttyUSB0"), type: "usb" as const, isDefault: false }];
    installFakeHost({ discover_usb_printers: () => found });
    expect(await printerService.discoverUSBPrinters()).toEqual(found);
  });

  it("the test page goes to the whole saved record, of the default printer without an id", async () => {
    const kitchen = printer("a", {
      paperSize: "58mm",
      categories: ["Starters"],
      printMethod: "kot",
    });
    const bar = printer("b", { isDefault: true });
    const host = installFakeHost({ test_printer: () => true });
    store([kitchen, bar]);

    expect(await printerService.testPrint("a", "80mm")).toBe(true);
    expect(await printerService.testPrint()).toBe(true);

    expect(host.calls).toEqual([
      { command: "test_printer", args: { printer: kitchen } },
      { command: "test_printer", args: { printer: bar } },
    ]);
  });

  it.each<[string, string | undefined, () => boolean, string]>([
    ["no printer is saved", undefined, () => true, "No printer selected or configured"],
    ["the id is not saved", "zzz", () => true, "No printer selected or configured"],
    ["the host answers false", "a", () => false, "Printer test failed - no response from printer"],
    [
      "the host fails",
      "a",
      () => {
        throw "Failed to write to network printer: Broken pipe";
      },
      "Failed to write to network printer: Broken pipe",
    ],
  ])("the test page fails when %s", async (what, id, answer, reason) => {
    const host = installFakeHost({ test_printer: answer });
    if (what !== "no printer is saved") store([printer("a")]);
    const error = await rejectionOf(printerService.testPrint(id), Error);
    expect(error.message).toBe(`Test print failed: ${reason}`);
    expect(host.calls.length).toBe(reason === "No printer selected or configured" ? 0 : 1);
  });
});
