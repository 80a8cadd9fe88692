// The page-made bill and KOT texts in the real window: each generator of the
// end-to-end page makes its text at both paper widths (a restaurant and dishes
// with names outside ASCII among them), the page sends it with
// print_receipt_text, and the loopback printer receives the host's reset and
// left alignment, the text's UTF-8 bytes unchanged, a line feed and the cut
// of that paper width.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { generateBillFormat1 } from "../../../src/services/billFormats/billFormat1";
import { generateDefaultBoldV1 } from "../../../src/services/billFormats/billFormat2";
import { generateCompactBillV1 } from "../../../src/services/billFormats/compactBillV1";
import type { CompactBillCustomer } from "../../../src/services/billFormats/frame";
import { generateCompactKotBoldV1 } from "../../../src/services/billFormats/standardKotBoldV1";
import { generateCompactKotV1 } from "../../../src/services/billFormats/standardKotV1";
import { sampleBill, sampleKot } from "../../../src/testing/billTextSamples";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";
import { loopbackPrinter, networkPrinter } from "../loopbackPrinter";

const RESTAURANT: CompactBillCustomer = {
  details: { restaurant_name: "Café Dosa Ghar – ದೋಸೆ", address: "12, Rue Süd, Mysuru" },
  preferences: { cgst: 2.5, sgst: 2.5 },
};

const BILL = sampleBill({
  items: [
    { name: "Crème Brûlée", quantity: 1, rate: 419, price: 419 },
    { name: "Kothimeera Kodi Pu", quantity: 1, rate: 399, price: 399 },
  ],
});
const KOT = sampleKot({ items: [{ name: "Crème Brûlée", quantity: 2 }] });

type Generator = keyof E2eHooks["billFormats"];

const GENERATORS = {
  generateCompactBillV1: [generateCompactBillV1, BILL],
  generateBillFormat1: [generateBillFormat1, BILL],
  generateDefaultBoldV1: [generateDefaultBoldV1, BILL],
  generateCompactKotV1: [generateCompactKotV1, KOT],
  generateCompactKotBoldV1: [generateCompactKotBoldV1, KOT],
} as const;

const CUT: Record<string, number[]> = {
  "80mm": [0x1d, 0x56, 0x42, 0x00],
  "58mm": [0x1d, 0x56, 0x01],
};

/** The text with its date and time blanked: the page's clock is not the journey's. */
const withoutClock = (text: string) =>
  text.replace(/\d\d\/\d\d\/\d\d/g, "dd/mm/yy").replace(/\d\d:\d\d/g, "hh:mm");

describe("page-made texts reach the printer byte for byte", () => {
  let app: App;

  beforeAll(async () => {
    app = await startApp({ binary: cloudHost().binary });
    await waitForE2eHooks(app);
  });
  afterAll(async () => {
    await app?.stop();
  });

  const cases = (Object.keys(GENERATORS) as Generator[]).flatMap((name) =>
    ["80mm", "58mm"].map((paper) => [name, paper] as const),
  );

  it.each(cases)("%s at %s", async (name, paper) => {
    const printer = await loopbackPrinter();
    try {
      const [generate, input] = GENERATORS[name];
      type Sent = { text: string; ok: boolean; failure?: string };
      const sent = await app.browser.executeAsync<
        Sent,
        [Generator, unknown, unknown, string, unknown]
      >(
        (generator, customer, data, paperSize, device, done) => {
          const make = window.__QUILLMAR_E2E__!.billFormats[generator] as (
            c: unknown,
            d: unknown,
            p: string,
          ) => string;
          const text = make(customer, data, paperSize);
          const bridge = (
            window as unknown as {
              __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> };
            }
          ).__QUILLMAR__;
          bridge.invoke("print_receipt_text", { printer: device, text, paperSize }).then(
            (value) => done({ text, ok: value === true }),
            (error) => done({ text, ok: false, failure: String(error) }),
          );
        },
        name,
        RESTAURANT,
        input,
        paper,
        networkPrinter(printer.port, paper),
      );
      expect(sent).toEqual({ text: sent.text, ok: true });
      // The page's generator is the one the unit tests hold to their golden texts.
      const reference = (generate as (c: unknown, d: unknown, p: string) => string)(
        RESTAURANT,
        input,
        paper,
      );
      expect(withoutClock(sent.text)).toBe(withoutClock(reference));
      expect(sent.text).toContain("CAFÉ DOSA");
      expect(sent.text).toContain("Brûlée");

      await printer.closed();
      expect([...printer.received()]).toEqual([
        0x1b,
        0x40,
        0x1b,
        0x61,
        0x00,
        ...Buffer.from(sent.text, "utf8"),
        0x0a,
        ...CUT[paper],
      ]);
    } finally {
      printer.server.close();
    }
  });
});
