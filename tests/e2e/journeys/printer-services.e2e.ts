// The printer service in the real window, called through the end-to-end
// page's test hooks (no screen sets printers up yet), with the owner's
// session stored: a printer on loopback is tested and saved, its test page
// reaches the paper byte for byte, the saved record with the page's own keys
// is accepted by the host, and the list outlives a restart of the host.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";
import {
  HOST_TEST_PAGE,
  closedPort,
  loopbackPrinter,
  networkPrinter,
  type LoopbackPrinter,
} from "../loopbackPrinter";

type Failure = { name: string; message: string };
type Outcome = { ok: true; value: unknown } | { ok: false; failure: Failure };
type PrinterCall = "connectPrinter" | "testPrint" | "getSavedPrinters";

describe("saved printers in the window", () => {
  let app: App;
  let printer: LoopbackPrinter;
  const { binary } = cloudHost();

  const hooksReady = () => waitForE2eHooks(app);

  const printerService = (method: PrinterCall, ...args: unknown[]) =>
    app.browser.executeAsync<Outcome, [PrinterCall, unknown[]]>(
      (name, values, done) => {
        const service = (window.__QUILLMAR_E2E__ as E2eHooks).printerService as unknown as Record<
          PrinterCall,
          (...a: unknown[]) => unknown
        >;
        Promise.resolve()
          .then(() => service[name](...values))
          .then(
            (value) => done({ ok: true, value: value ?? null }),
            (e: Error) => done({ ok: false, failure: { name: e.name, message: e.message } }),
          );
      },
      method,
      args,
    );

  beforeAll(async () => {
    printer = await loopbackPrinter();
    app = await startApp({ binary });
    await hooksReady();
    await app.browser.execute(() => localStorage.setItem("authToken", "owner-token"));
  });
  afterAll(async () => {
    await app?.stop();
    printer?.server.close();
  });

  const kitchen = () => ({
    ...networkPrinter(printer.port),
    paperSize: "58mm",
    categories: ["Starters", "Main Course"],
    printMethod: "kot",
  });

  it("a printer that answers is saved and prints exactly the test page", async () => {
    expect(await printerService("connectPrinter", kitchen())).toEqual({ ok: true, value: true });
    // The connection test opens a connection and closes it at once.
    await printer.closed(5_000, 1);
    expect(printer.received().length).toBe(0);
    expect(await printerService("getSavedPrinters")).toEqual({
      ok: true,
      value: [{ ...kitchen(), isConnected: true }],
    });

    // The default printer: the saved record travels whole, with its page-only keys.
    expect(await printerService("testPrint")).toEqual({ ok: true, value: true });
    await printer.closed(5_000, 2);
    expect(HOST_TEST_PAGE.length).toBe(119);
    expect(printer.received()).toEqual(HOST_TEST_PAGE);
  });

  it("a printer on a closed port is refused and nothing is saved", async () => {
    const before = await printerService("getSavedPrinters");
    const outcome = await printerService("connectPrinter", networkPrinter(await closedPort()));
    expect(outcome).toEqual({
      ok: false,
      failure: { name: "Error", message: "Failed to connect to printer" },
    });
    expect(await printerService("getSavedPrinters")).toEqual(before);
  });

  it("the saved list outlives a restart of the host", async () => {
    const profile = app.profile;
    await app.stop();
    app = await startApp({ binary, profile });
    await hooksReady();
    expect(await printerService("getSavedPrinters")).toEqual({
      ok: true,
      value: [{ ...kitchen(), isConnected: true }],
    });
  });
});
