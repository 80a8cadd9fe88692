// The frame's keys and offline mode in the real window against the fixture
// cloud: W prints a test page on a loopback network printer, L in the open
// shortcuts popover prints another, and the web view's network flag going
// away on the dashboard home leaves for the order screen with the "Offline
// Mode" alert and four sidebar entries; its return reloads the restaurant's
// profile from the cloud 3000 ms later.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";
import { loopbackPrinter, networkPrinter, type LoopbackPrinter } from "../loopbackPrinter";

type Launched = Awaited<ReturnType<ReturnType<typeof dashboardApps>["launch"]>>;

describe("offline mode and keyboard shortcuts", () => {
  let cloud: RemoteCloud;
  let printer: LoopbackPrinter;
  let app: Launched["app"];
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  /** The texts of the toasts shown now. */
  const toasts = (): Promise<string[]> =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll('[role="status"]')).map((t) => t.textContent ?? ""),
    );
  const toastWith = (text: string) =>
    waitFor(async () => (await toasts()).some((t) => t.includes(text)), `a toast "${text}"`);

  const testPages = () => printer.received().toString("latin1").split("TEST PRINT").length - 1;

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    printer = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await app.browser.execute(
      (list) => localStorage.setItem("connectedPrinters", list),
      JSON.stringify([{ ...networkPrinter(printer.port, "80mm"), isConnected: true }]),
    );
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);
  });
  afterAll(async () => {
    await stopAll();
    await new Promise((done) => printer.server.close(done));
  });

  it("prints a test page on W and another on L in the open popover", async () => {
    await dashboard.button("Network Printer Connected (Ctrl+N to setup)");
    await app.browser.keys("w");
    await printer.closed(15_000, 1);
    expect(testPages()).toBe(1);
    await toastWith("Test Print Sent");
    await toastWith("Network printer test print sent successfully.");
    // The first toast goes after its 3000 ms, so the next one is L's own.
    await waitFor(async () => (await toasts()).length === 0, "the toast to close", 10_000);

    await (await dashboard.button("Keyboard Shortcuts")).click();
    const popover = await app.browser.$('[role="dialog"][aria-modal="true"]');
    await popover.waitForDisplayed({ timeout: 15_000 });
    expect(await popover.getText()).toContain("Keyboard shortcuts");
    await app.browser.keys("l");
    await printer.closed(15_000, 2);
    expect(testPages()).toBe(2);
    await toastWith("Network printer test print sent successfully.");
    await popover.waitForExist({ reverse: true, timeout: 15_000 });
  });

  it("narrows the dashboard while offline and reloads the profile when the network returns", async () => {
    await app.browser.keys("a");
    await waitFor(async () => (await dashboard.path()) === "/dashboard/home", "the dashboard home");

    await app.browser.execute(() => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => false });
      window.dispatchEvent(new Event("offline"));
    });
    await waitFor(async () => (await dashboard.path()) === "/dashboard", "the order screen");
    const alert = await dashboard.dialog("Offline Mode");
    expect(await alert.getText()).toContain(
      "You are now offline. Only core features (Orders, Menu, Settings) are available.",
    );
    expect(await dashboard.waitForEntries(4)).toEqual([
      "Orders",
      "Menu Management",
      "Printer Canvas",
      "Application Settings",
    ]);

    await cloud.clearRequests();
    const onlineAt = await app.browser.execute(() => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => true });
      window.dispatchEvent(new Event("online"));
      return Date.now();
    });
    await dashboard.waitForEntries(11);
    const profileReads = async () =>
      (await cloud.requests()).filter((r) => r.method === "GET" && r.path === "/api/v1/customer/");
    await waitFor(async () => (await profileReads()).length > 0, "the profile reload", 15_000);
    const [reload] = await profileReads();
    expect(Date.parse(reload.receivedAt) - onlineAt).toBeGreaterThanOrEqual(2_900);
  });
});
