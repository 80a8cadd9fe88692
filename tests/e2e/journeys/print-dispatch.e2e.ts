// The print dispatch in the real window against the run's fixture cloud
// (a profile with a logo) and printers on loopback, through the end-to-end
// page's test hooks (no order screen calls it yet). A kitchen printer kept
// for beverage KOTs and a 58 mm counter printer for quick bills and KOTs: a
// KOT print gives each its own ticket after the logo; a cash bill with KOT
// reaches the counter alone, as logo, KOT, logo and the page-made bill. A
// refusing and a never-reading printer beside the counter hold nothing up;
// with refusing printers only, the call names each of them.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { ReceiptData } from "../../../src/services/printDispatch";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { sampleReceipt } from "../../../src/testing/printJobs";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";
import {
  closedPort,
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  silentPrinter,
  type LoopbackPrinter,
} from "../loopbackPrinter";

const LOGO_PATH = "logos/quillmar-test-kitchen.png";
// The bill format of the counter's bills.
const BILL_FORMAT = "bill_format_5";

const RASTER = Buffer.from([0x1d, 0x76, 0x30, 0x00]);
const CUT_58MM = Buffer.from([0x1d, 0x56, 0x01]);

const ORDER = sampleReceipt();

// Not "error": the WebDriver client reads an answer with that key as a failed command.
type Outcome = { ok: true } | { ok: false; failure: string };

describe("the print dispatch in the window", () => {
  let app: App;
  let cloud: RemoteCloud;

  const printOrderReceipt = (job: ReceiptData, choice?: string) =>
    app.browser.executeAsync<Outcome, [ReceiptData, string | undefined]>(
      (data, answer, done) => {
        const dispatch = (window.__QUILLMAR_E2E__ as E2eHooks).printDispatch;
        dispatch.printOrderReceipt(data, answer as "bill-kot" | undefined).then(
          () => done({ ok: true }),
          (e: Error) => done({ ok: false, failure: e.message }),
        );
      },
      job,
      choice,
    );

  const kitchenOf = (printer: LoopbackPrinter) => ({
    ...networkPrinter(printer.port, "80mm"),
    name: "Kitchen",
    printMethod: "kot",
    categories: ["Beverages"],
  });
  const counterOf = (port: number) => ({
    ...networkPrinter(port, "58mm"),
    name: "Counter",
    printMethod: "quick bill+kot",
  });

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    await cloud.setLogo(LOGO_PATH);
    app = await startApp({ binary: cloudHost().binary });
    await waitForE2eHooks(app);
    await app.browser.execute((format) => {
      localStorage.setItem("authToken", "owner-token");
      localStorage.setItem(
        "printerCanvasSettings",
        JSON.stringify({
          kot: { format: "default", show_logo: true, show_address: false },
          bill: {
            format,
            show_logo: true,
            show_address: true,
            show_mobile: false,
            item_name_single_line: false,
          },
        }),
      );
    }, BILL_FORMAT);
  });
  afterAll(async () => {
    await app?.stop();
    await cloud?.reset();
  });

  it("a KOT print: the kitchen its beverage line, the counter the whole KOT, each after the logo", async () => {
    const kitchen = await loopbackPrinter();
    const counter = await loopbackPrinter();
    try {
      await savePrinters(app, [kitchenOf(kitchen), counterOf(counter.port)]);
      expect(await printOrderReceipt(ORDER)).toEqual({ ok: true });
      await kitchen.closed(10_000, 2);
      await counter.closed(10_000, 2);

      const kot = kitchen.received();
      expect(kot.indexOf(RASTER)).toBeGreaterThanOrEqual(0);
      expect(kot.indexOf(RASTER)).toBeLessThan(kot.indexOf("Kitchen Order Ticket"));
      expect(kot.includes("Cold Coffee")).toBe(true);
      expect(kot.includes("Paneer Tikka")).toBe(false);

      const full = counter.received();
      expect(full.indexOf(RASTER)).toBeLessThan(full.indexOf("Kitchen Order Ticket"));
      expect(full.includes("Cold Coffee") && full.includes("Paneer Tikka")).toBe(true);
      // The clock is written out by hand: ASCII only, no narrow no-break space before "pm".
      const time = /Time: (\d\d:\d\d [ap]m)\n/.exec(full.toString("latin1"));
      expect(time).not.toBeNull();
      expect(full.includes(Buffer.from(`Time: ${time![1]}\n`, "ascii"))).toBe(true);
    } finally {
      kitchen.server.close();
      counter.server.close();
    }
  });

  it("a cash bill with KOT: the counter prints logo, KOT, logo and the bill; the kitchen nothing", async () => {
    const kitchen = await loopbackPrinter();
    const counter = await loopbackPrinter();
    try {
      await savePrinters(app, [kitchenOf(kitchen), counterOf(counter.port)]);
      const bill = { ...ORDER, paymentMethod: "CASH" };
      expect(await printOrderReceipt(bill, "bill-kot")).toEqual({ ok: true });
      await counter.closed(10_000, 4);

      expect(kitchen.received().length).toBe(0);
      const bytes = counter.received();
      const firstLogo = bytes.indexOf(RASTER);
      const ticket = bytes.indexOf("Kitchen Order Ticket");
      const secondLogo = bytes.indexOf(RASTER, ticket);
      const total = bytes.indexOf("441.00", secondLogo);
      expect(firstLogo).toBeGreaterThanOrEqual(0);
      expect(ticket).toBeGreaterThan(firstLogo);
      expect(secondLogo).toBeGreaterThan(ticket);
      expect(total).toBeGreaterThan(secondLogo);
      expect(bytes.subarray(-CUT_58MM.length)).toEqual(CUT_58MM);
    } finally {
      kitchen.server.close();
      counter.server.close();
    }
  });

  it("a refusing and a never-reading printer beside the counter hold nothing up", async () => {
    const counter = await loopbackPrinter();
    const silent = await silentPrinter();
    try {
      await savePrinters(app, [
        { ...networkPrinter(await closedPort(), "80mm"), name: "Refusing" },
        { ...networkPrinter(silent.port, "80mm"), name: "Never Reading" },
        counterOf(counter.port),
      ]);
      expect(await printOrderReceipt(ORDER)).toEqual({ ok: true });
      await counter.closed(10_000, 2);
      const bytes = counter.received();
      expect(bytes.indexOf(RASTER)).toBeLessThan(bytes.indexOf("Kitchen Order Ticket"));
      expect(bytes.includes("Total Qty: 3")).toBe(true);
      expect(bytes.subarray(-CUT_58MM.length)).toEqual(CUT_58MM);
    } finally {
      counter.server.close();
      await silent.close();
    }
  });

  it("with refusing printers only the call names each of them", async () => {
    const [first, second] = [await closedPort(), await closedPort()];
    await savePrinters(app, [
      { ...networkPrinter(first, "80mm"), name: "Bar" },
      { ...networkPrinter(second, "58mm"), name: "Grill" },
    ]);
    expect(await printOrderReceipt(ORDER)).toEqual({
      ok: false,
      failure: [
        "Failed to print to any configured printer:",
        "",
        "Bar: Failed to connect to network printer: Connection refused",
        "Grill: Failed to connect to network printer: Connection refused",
        "",
        "Please check:",
        "- Printer connections (Bluetooth/USB/Network)",
        "- Printer is powered on",
        "- Printer has paper",
      ].join("\n"),
    });
  });
});
