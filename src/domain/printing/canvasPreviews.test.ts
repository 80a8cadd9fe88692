import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { DEFAULT_PRINTER_CONFIG, PRINTER_FORMATS } from "../../config/printerFormats";
import { BILL_GENERATORS, type BillGenerator } from "../../services/printDispatch";
import { restaurantProfile } from "../../testing/profile";
import { billPreview, kotPreview, SAMPLE_ADDRESS } from "./canvasPreviews";
import { stripControlSequences } from "./previewText";

const BILL_SWITCHES = { show_logo: true, show_address: true, item_name_single_line: false };
const KOT_SWITCHES = { show_logo: false, show_address: true };

beforeEach(() => {
  // One clock for texts that are compared with each other.
  vi.useFakeTimers({ now: new Date(2026, 11, 17, 10, 30), toFake: ["Date"] });
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("bill preview", () => {
  it("without a profile prints the sample restaurant, 2.5 % taxes of 20.45 and 858.90", () => {
    const text = stripControlSequences(billPreview("default", BILL_SWITCHES, null)!);
    expect(text).toContain("MY RESTAURANT");
    expect(text).toContain(SAMPLE_ADDRESS);
    expect(text.match(/20\.45/g)).toHaveLength(2);
    expect(text).toContain("858.90");
    expect(text).toContain("Apollo Fish");
  });

  it("prints the profile's restaurant at its tax rates", () => {
    const profile = restaurantProfile();
    profile.preferences.cgst = 9;
    profile.preferences.sgst = 9;
    const text = stripControlSequences(billPreview("bill_format_3", BILL_SWITCHES, profile)!);
    expect(text).toContain("SPICE ROUTE");
    expect(text).toContain("MG Road");
    expect(text).not.toContain(SAMPLE_ADDRESS);
    // 818 at 9 % twice: 73.62 each, 965.24 in all.
    expect(text.match(/73\.62/g)?.length).toBeGreaterThanOrEqual(2);
    expect(text).toContain("965.24");
  });

  it("draws every offered format, each differently", () => {
    const texts = PRINTER_FORMATS.bill.map((format) => billPreview(format, BILL_SWITCHES, null));
    expect(texts).not.toContain(null);
    expect(new Set(texts).size).toBe(PRINTER_FORMATS.bill.length);
  });

  it("follows the address switch", () => {
    const without = billPreview("default", { ...BILL_SWITCHES, show_address: false }, null)!;
    expect(without).not.toContain(SAMPLE_ADDRESS);
  });

  it("answers null and logs the message when its generator fails", () => {
    vi.spyOn(BILL_GENERATORS as Record<string, BillGenerator>, "bill_format_3").mockImplementation(
      () => {
        throw new TypeError("items must be a list");
      },
    );
    expect(billPreview("bill_format_3", BILL_SWITCHES, null)).toBeNull();
    expect(console.error).toHaveBeenCalledWith(
      "[PrinterCanvasPage] Bill preview failed: items must be a list",
    );
  });
});

describe("KOT preview", () => {
  it("of bill format 1 shows the text of the default KOT, its bold plain", () => {
    const bold = kotPreview("bill_format_1", KOT_SWITCHES, restaurantProfile());
    expect(bold).toBe(kotPreview("default", KOT_SWITCHES, restaurantProfile()));
    expect(bold?.includes("\x1b")).toBe(false);
  });

  it.each([
    [true, true],
    [false, false],
  ])("address switch %s: the sample address printed %s", (show_address, printed) => {
    const text = kotPreview(
      DEFAULT_PRINTER_CONFIG.kot.format,
      { show_logo: false, show_address },
      null,
    )!;
    expect(text).toContain("MY RESTAURANT");
    expect(text.includes(SAMPLE_ADDRESS)).toBe(printed);
    expect(text).toMatch(/KOT No: 432 +Token: 12/);
    expect(text).toContain("Table : T-1");
  });
});
