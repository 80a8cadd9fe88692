import { describe, expect, it } from "vitest";
import { DEFAULT_PRINTER_CONFIG, mergePrinterConfig } from "../../config/printerFormats";
import {
  applyPrinterCanvasPatch,
  buildPrinterCanvasPatch,
  buildPrinterCanvasPayload,
  normalizePrinterFormat,
  normalizeQuickBillActionFromApi,
  quickBillActionToApi,
} from "./printerCanvasConversions";

describe("reading the server's settings", () => {
  it.each([
    [7.9, 5],
    [0, 1],
    [-3, 1],
    [2.6, 2],
    [Infinity, 5],
    ["3", undefined],
    [NaN, undefined],
    [null, undefined],
  ])("copies %j read as %j", (defaultprintcopies, copies) => {
    expect(buildPrinterCanvasPatch({ kot: { defaultprintcopies } }).copies).toBe(copies);
  });

  it.each([
    ["showadress wins", { showadress: false, showaddress: true }, false],
    ["showaddress when showadress is absent", { showaddress: true }, true],
    ["showaddress when showadress is null", { showadress: null, showaddress: true }, true],
    ["neither: unchanged", {}, undefined],
    ["a text is no switch", { showadress: "true" }, undefined],
  ])("address: %s", (_, member, shown) => {
    const patch = buildPrinterCanvasPatch({ kot: member, bill: member });
    expect(patch.kot?.show_address).toBe(shown);
    expect(patch.bill?.show_address).toBe(shown);
  });

  it.each([
    [" BILL_FORMAT_3 ", "bill_format_3", "default"],
    ["Bill_Format_1", "bill_format_1", "bill_format_1"],
    ["bill_format_12", "default", "default"],
  ])("format %j reads as %j for bills and %j for KOTs", (printformat, bill, kot) => {
    const patch = buildPrinterCanvasPatch({ kot: { printformat }, bill: { printformat } });
    expect(patch.bill?.format).toBe(bill);
    expect(patch.kot?.format).toBe(kot);
  });

  it.each([[""], ["   "], [3], [null]])("format %j leaves the stored one", (printformat) => {
    expect(buildPrinterCanvasPatch({ kot: { printformat }, bill: { printformat } })).toEqual({});
  });

  it.each([
    ["Bill + KOT", "Quick Bill + KOT"],
    ["BILL ONLY", "Only Quick Bill"],
    [" ask everytime ", "Ask every Time"],
    ["Only Quick Bill", "Only Quick Bill"],
    ["print both", undefined],
    ["  ", undefined],
    [7, undefined],
  ])("quick-bill action %j reads as %j", (quickbillaction, action) => {
    expect(buildPrinterCanvasPatch({ kot: { quickbillaction } }).quickBillAction).toBe(action);
    expect(normalizeQuickBillActionFromApi(quickbillaction)).toBe(action);
  });

  it("takes every bill switch of the right type and ignores the rest", () => {
    expect(
      buildPrinterCanvasPatch({
        kot: { showlogo: "yes", quickbillaction: "bill only" },
        bill: { showlogo: false, singleline: true, showmobilenumber: 1 },
      }),
    ).toEqual({
      bill: { show_logo: false, item_name_single_line: true },
      quickBillAction: "Only Quick Bill",
    });
  });

  it.each([[null], [[]], ["text"], [{ kot: null, bill: "x" }]])(
    "an answer of %j carries nothing",
    (answer) => {
      expect(buildPrinterCanvasPatch(answer)).toEqual({});
    },
  );

  it("overlays a bill-only patch and keeps the KOT slice", () => {
    const base = mergePrinterConfig({ kot: { format: "bill_format_1", show_logo: true } });
    const patch = buildPrinterCanvasPatch({ bill: { printformat: "bill_format_2" } });
    expect(applyPrinterCanvasPatch(base, patch)).toEqual({
      kot: base.kot,
      bill: { ...base.bill, format: "bill_format_2" },
    });
  });
});

describe("writing the server's settings", () => {
  it.each([
    ["Ask EveryTime", "ask_every_time"],
    ["Ask every Time", "ask_every_time"],
    ["Quick Bill + KOT", "quick_bill_kot"],
    ["bill + kot", "quick_bill_kot"],
    ["Bill Only", "only_quick_bill"],
    ["", "only_quick_bill"],
    ["print both", "only_quick_bill"],
  ])("action %j is sent as %j", (action, api) => {
    expect(quickBillActionToApi(action)).toBe(api);
  });

  it("sends both members, the address under showadress alone", () => {
    const config = {
      kot: { format: "bill_format_1" as const, show_logo: true, show_address: false },
      bill: { ...DEFAULT_PRINTER_CONFIG.bill, format: "bill_format_4" as const, show_mobile: true },
    };
    expect(buildPrinterCanvasPayload(config, "Quick Bill + KOT", 3)).toEqual({
      kot: {
        quickbillaction: "quick_bill_kot",
        showlogo: true,
        defaultprintcopies: 3,
        showadress: false,
        printformat: "bill_format_1",
      },
      bill: {
        showlogo: true,
        showadress: true,
        singleline: false,
        showmobilenumber: true,
        printformat: "bill_format_4",
      },
    });
  });

  it.each([
    [undefined, "kot", "default"],
    ["", "bill", "default"],
    ["BILL_FORMAT_9", "bill", "bill_format_9"],
  ] as const)("normalizePrinterFormat(%j, %s) is %j", (raw, kind, format) => {
    expect(normalizePrinterFormat(raw, kind)).toBe(format);
  });
});
