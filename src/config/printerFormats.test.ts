import { describe, expect, it } from "vitest";
import {
  DEFAULT_PRINTER_CONFIG,
  getFormats,
  mergePrinterConfig,
  type PartialPrinterCanvasConfig,
} from "./printerFormats";

const BILL_DEFAULTS = DEFAULT_PRINTER_CONFIG.bill;
const KOT_DEFAULTS = DEFAULT_PRINTER_CONFIG.kot;

describe("mergePrinterConfig", () => {
  it.each<[string, PartialPrinterCanvasConfig | null | undefined, object]>([
    ["nothing", undefined, DEFAULT_PRINTER_CONFIG],
    ["null", null, DEFAULT_PRINTER_CONFIG],
    ["an empty object", {}, DEFAULT_PRINTER_CONFIG],
    [
      "a bill slice only",
      { bill: { format: "bill_format_3", show_mobile: true } },
      { kot: KOT_DEFAULTS, bill: { ...BILL_DEFAULTS, format: "bill_format_3", show_mobile: true } },
    ],
    [
      "a null KOT slice",
      { kot: null, bill: { show_address: false } },
      { kot: KOT_DEFAULTS, bill: { ...BILL_DEFAULTS, show_address: false } },
    ],
    [
      "a stored null, kept",
      { bill: { show_logo: null } },
      { kot: KOT_DEFAULTS, bill: { ...BILL_DEFAULTS, show_logo: null } },
    ],
    [
      "a null one-line switch, read as false",
      { bill: { item_name_single_line: null } },
      { kot: KOT_DEFAULTS, bill: BILL_DEFAULTS },
    ],
    [
      "keys the defaults lack, carried along",
      { kot: { format: "bill_format_1", paper: "58mm" } as PartialPrinterCanvasConfig["kot"] },
      { kot: { ...KOT_DEFAULTS, format: "bill_format_1", paper: "58mm" }, bill: BILL_DEFAULTS },
    ],
  ])("of %s", (_, saved, expected) => {
    expect(mergePrinterConfig(saved)).toEqual(expected);
  });

  it("returns a copy the caller may change", () => {
    const merged = mergePrinterConfig();
    merged.bill.show_logo = false;
    expect(DEFAULT_PRINTER_CONFIG.bill.show_logo).toBe(true);
  });

  it("takes a stored one-line switch", () => {
    expect(mergePrinterConfig({ bill: { item_name_single_line: true } }).bill).toMatchObject({
      item_name_single_line: true,
    });
  });
});

describe("getFormats", () => {
  it.each([
    ["kot", ["default", "bill_format_1"]],
    ["bill", ["default", ...Array.from({ length: 9 }, (_, i) => `bill_format_${i + 1}`)]],
    ["token", ["default"]],
  ])("offers the %s formats in order", (kind, formats) => {
    expect(getFormats(kind)).toEqual(formats);
  });
});
