// The page-made bill and KOT texts in the real window: each generator of the
// end-to-end page makes its text at both paper widths (a restaurant and dishes
// with names outside ASCII among them), the page sends it with
// print_receipt_text, and the loopback printer receives the host's reset and
// left alignment, the text's UTF-8 bytes unchanged, a line feed and the cut
// of that paper width. A drawer kick (ESC p) planted in an item name never
// reaches the printer: the page's texts are the clean ones.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { generateBillFormat1 } from "../../../src/services/billFormats/billFormat1";
import { generateDefaultBoldV1 } from "../../../src/services/billFormats/billFormat2";
import { generateStandardDetailedReceiptV1 } from "../../../src/services/billFormats/billFormat3";
import { generateStandardInvoiceBillV2 } from "../../../src/services/billFormats/billFormat4";
import { generateBillFormatV3 } from "../../../src/services/billFormats/billFormat5";
import { generateBillFormatV4 } from "../../../src/services/billFormats/billFormat6";
import { generateBillFormatV5 } from "../../../src/services/billFormats/billFormat7";
import { generateBillFormatV6 } from "../../../src/services/billFormats/billFormat8";
import { generateBillFormat9 } from "../../../src/services/billFormats/billFormat9";
import { generateCompactBillV1 } from "../../../src/services/billFormats/compactBillV1";
import type { CompactBillCustomer } from "../../../src/services/billFormats/frame";
import { generateCompactKotBoldV1 } from "../../../src/services/billFormats/standardKotBoldV1";
import { generateCompactKotV1 } from "../../../src/services/billFormats/standardKotV1";
import { SAMPLE_RESTAURANT, sampleBill, sampleKot } from "../../../src/testing/billTextSamples";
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
  generateStandardDetailedReceiptV1: [generateStandardDetailedReceiptV1, BILL],
  generateStandardInvoiceBillV2: [generateStandardInvoiceBillV2, BILL],
  generateBillFormatV3: [generateBillFormatV3, BILL],
  generateBillFormatV4: [generateBillFormatV4, BILL],
  generateBillFormatV5: [generateBillFormatV5, BILL],
  generateBillFormatV6: [generateBillFormatV6, BILL],
  generateBillFormat9: [generateBillFormat9, BILL],
  generateCompactKotV1: [generateCompactKotV1, KOT],
  generateCompactKotBoldV1: [generateCompactKotBoldV1, KOT],
} as const;

const CUT: Record<string, number[]> = {
  "80mm": [0x1d, 0x56, 0x42, 0x00],
  "58mm": [0x1d, 0x56, 0x01],
};

type Sent = { text: string; ok: boolean; failure?: string };

/** The page makes the text with its generator and sends it with print_receipt_text. */
function printFromPage(
  app: App,
  name: Generator,
  customer: unknown,
  input: unknown,
  paper: string,
  port: number,
): Promise<Sent> {
  return app.browser.executeAsync<Sent, [Generator, unknown, unknown, string, unknown]>(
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
    customer,
    input,
    paper,
    networkPrinter(port, paper),
  );
}

/** What the host sends for a text: reset, left alignment, the text, a line feed, the cut. */
const printed = (text: string, paper: string) => [
  0x1b,
  0x40,
  0x1b,
  0x61,
  0x00,
  ...Buffer.from(text, "utf8"),
  0x0a,
  ...CUT[paper],
];

/** Where the bytes hold ESC p, the drawer kick. */
const drawerKicks = (bytes: Buffer) =>
  [...bytes].flatMap((byte, at) => (byte === 0x1b && bytes[at + 1] === 0x70 ? [at] : []));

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
      const sent = await printFromPage(app, name, RESTAURANT, input, paper, printer.port);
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
      expect([...printer.received()]).toEqual(printed(sent.text, paper));
    } finally {
      printer.server.close();
    }
  });

  // ESC p 0 25 25, the drawer kick, inside "Apollo": cleaned, the name reads "Apollo" again.
  const KICK = sampleBill({
    items: [
      { name: "A\x1bp\x00\x19\x19ollo Fish", quantity: 1, rate: 419, price: 419 },
      { name: "Kothimeera Kodi Pu", quantity: 1, rate: 399, price: 399 },
    ],
  });

  it.each(["generateBillFormatV3", "generateBillFormatV5", "generateBillFormat9"] as const)(
    "%s at 58mm prints the sample bill's text without a drawer kick planted in a name",
    async (name) => {
      const printer = await loopbackPrinter();
      try {
        const sent = await printFromPage(app, name, SAMPLE_RESTAURANT, KICK, "58mm", printer.port);
        expect(sent).toEqual({ text: sent.text, ok: true });
        // The clean sample bill's text, which the unit tests hold to its golden text.
        const generate = GENERATORS[name][0] as (c: unknown, d: unknown, p: string) => string;
        const golden = generate(SAMPLE_RESTAURANT, sampleBill(), "58mm");
        expect(withoutClock(sent.text)).toBe(withoutClock(golden));

        await printer.closed();
        const received = printer.received();
        expect([...received]).toEqual(printed(sent.text, "58mm"));
        expect(drawerKicks(received)).toEqual([]);
      } finally {
        printer.server.close();
      }
    },
  );
});
