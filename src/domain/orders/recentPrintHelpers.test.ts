import { describe, expect, it } from "vitest";
import { CloudApiError } from "../../api-client/cloudError";
import { savedPrinter } from "../../testing/printers";
import type { PrintMethod, SavedPrinter } from "../../types/printer";
import {
  checkPrinterAssignmentForOperation,
  extractItemModifiers,
  printErrorReport,
  readFailure,
  resolveItemDetails,
  type PrintOperation,
} from "./recentPrintHelpers";

const noMonitor = () => undefined;
const connected = (printMethod?: PrintMethod, fields: Partial<SavedPrinter> = {}) =>
  savedPrinter("network", {
    isConnected: true,
    ...(printMethod ? { printMethod } : {}),
    ...fields,
  });
const covers = (
  printers: SavedPrinter[],
  op: PrintOperation,
  monitor: (id: string) => boolean | undefined = noMonitor,
) => checkPrinterAssignmentForOperation(op, printers, monitor);
/** A bill needs a quick-bill or a finalise-bill printer. */
const billReady = (printers: SavedPrinter[]) =>
  covers(printers, "quick bill") || covers(printers, "finalise bill");

describe("printer assignment", () => {
  it.each<[PrintMethod | undefined, boolean, boolean]>([
    [undefined, true, true],
    ["all", true, true],
    ["quick bill", true, false],
    ["finalise bill", true, false],
    ["kot", false, true],
    ["quick bill+kot", true, true],
    ["finalise bill+kot", true, true],
    ["quick bill+finalise bill", true, false],
  ])("a connected %s printer: bill %s, KOT %s", (method, bill, kot) => {
    expect(billReady([connected(method)])).toBe(bill);
    expect(covers([connected(method)], "kot")).toBe(kot);
  });

  it("counts no printer, and no disconnected one, for anything", () => {
    expect(billReady([])).toBe(false);
    expect(covers([connected("all", { isConnected: false })], "kot")).toBe(false);
  });

  it.each<[string, boolean, boolean | undefined, boolean]>([
    ["the monitor saw it connected", false, true, true],
    ["the monitor saw it drop", true, false, false],
    ["the monitor has not seen it: the saved flag", true, undefined, true],
  ])("a Bluetooth printer when %s", (_, saved, seen, expected) => {
    const printer = savedPrinter("bluetooth", { isConnected: saved, printMethod: "kot" });
    expect(covers([printer], "kot", (id) => (id === printer.id ? seen : undefined))).toBe(expected);
  });

  it("takes only the saved flag of a printer that is not Bluetooth", () => {
    expect(covers([connected("kot", { isConnected: false })], "kot", () => true)).toBe(false);
  });
});

describe("failure test", () => {
  const OFFLINE = ["Cannot reprint while offline.", "", "Try again."];
  it.each<[string, unknown, string]>([
    [
      "no answer (no status)",
      new CloudApiError("Failed to fetch order: Network Error"),
      OFFLINE.join("\n"),
    ],
    ["no answer (status 0)", new CloudApiError("Cannot connect", 0), OFFLINE.join("\n")],
    [
      "an error answer",
      new CloudApiError("Failed to fetch order: gone", 404),
      "Failed to x: Failed to fetch order: gone",
    ],
    ["an error answer without message", { status: 500 }, "Failed to x: Unknown error"],
  ])("%s", (_, error, text) => {
    expect(readFailure(error, OFFLINE, "Failed to x: ").message).toBe(text);
  });
});

describe("print error report", () => {
  const printerLines = (what: string, text: string) =>
    [
      `Unable to print ${what}.`,
      "",
      text,
      "",
      "Please ensure a printer is connected and configured in Settings > Printer Configuration.",
    ].join("\n");
  const fallback = (what: string) =>
    [
      `An error occurred while printing ${what}. Please check:`,
      "• Printer is connected and powered on",
      "• Printer has paper",
      "• Printer settings in Settings > Printer Configuration",
      "• Check browser console (F12) for detailed error logs",
    ].join("\n");

  it.each<[string, unknown, { title: string; message: string }]>([
    [
      "an error's message",
      new Error("paper jam"),
      { title: "KOT Print Failed", message: "paper jam" },
    ],
    ["a text", "bad job", { title: "KOT Print Failed", message: "bad job" }],
    [
      "an object's detail",
      { detail: "refused" },
      { title: "KOT Print Failed", message: "refused" },
    ],
    [
      "a nested answer message",
      { response: { data: { message: "deep" } } },
      { title: "KOT Print Failed", message: "deep" },
    ],
    [
      "an object with nothing known",
      { code: 7 },
      { title: "KOT Print Failed", message: '{"code":7}' },
    ],
    [
      "nothing at all: the five lines",
      undefined,
      { title: "Printer Not Connected", message: printerLines("KOT", fallback("KOT")) },
    ],
    [
      "an empty object: the five lines",
      {},
      { title: "Printer Not Connected", message: printerLines("KOT", fallback("KOT")) },
    ],
    [
      "a printer keyword",
      new Error("Failed to print to any configured printer"),
      {
        title: "Printer Not Connected",
        message: printerLines("KOT", "Failed to print to any configured printer"),
      },
    ],
    [
      "a USB keyword in any case",
      "USB port busy",
      { title: "Printer Not Connected", message: printerLines("KOT", "USB port busy") },
    ],
  ])("%s", (_, error, expected) => {
    expect(printErrorReport(error, "KOT", "KOT Print Failed")).toEqual(expected);
  });
});

describe("order lines", () => {
  const menu = [
    { id: 5, dish_name: "Paneer Tikka", category: "Starters", price: 240 },
    { id: 6, menu_id: 60, name: "Lassi", price: 80 },
  ];
  it.each<[string, Record<string, unknown>, { name: string; category: string }]>([
    [
      "by menuItemId",
      { menuItemId: 5, name: "Old" },
      { name: "Paneer Tikka", category: "Starters" },
    ],
    ["by menu_item_id, a menu name", { menu_item_id: "6" }, { name: "Lassi", category: "" }],
    ["by menu_id", { menu_item: { id: 60 } }, { name: "Lassi", category: "" }],
    [
      "no match: the line's own",
      { menu_item_id: 9, dish_name: "Soup", menu_category: "Soups" },
      { name: "Soup", category: "Soups" },
    ],
    ["nothing at all", {}, { name: "Unknown Item", category: "" }],
  ])("resolves %s", (_, item, expected) => {
    expect(resolveItemDetails(item, menu)).toEqual(expected);
  });

  it("normalises cloud and cart modifiers and drops nameless ones", () => {
    expect(
      extractItemModifiers({
        modifiers: [
          {
            name_snapshot: " Extra cheese ",
            price_type_snapshot: "addon",
            price_at_order_time: "30",
            quantity: 2,
          },
          { name: "No onion", quantity: 0 },
          { price: 5 },
        ],
      }),
    ).toEqual([
      { name: "Extra cheese", priceType: "addon", price: 30, quantity: 2 },
      { name: "No onion", quantity: 1 },
    ]);
    expect(extractItemModifiers({ selectedModifiers: [] })).toBeUndefined();
    expect(extractItemModifiers({ selected_modifiers: [{ name: "" }] })).toBeUndefined();
  });
});
