// The dashboard frame in the real window against the fixture cloud: the
// owner's sidebar, the restaurant's theme and language preferences (the
// language from the next start on), the printer indicators against a
// loopback network printer and a Bluetooth printer the host cannot reach,
// the version popup, log-out kept and confirmed, and an employee's sidebar.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { SavedPrinter } from "../../../src/types/printer";
import { AppThemes } from "../../../src/theme/themes";
import { cloudHost, waitFor, waitForLoadedPage } from "../harness";
import { dashboardApps } from "../dashboard";
import { loopbackPrinter, networkPrinter, type LoopbackPrinter } from "../loopbackPrinter";

const BLUETOOTH: SavedPrinter = {
  id: "bluetooth-66:22:B3:4C:00:01",
  name: "Counter BT",
  address: "66:22:B3:4C:00:01",
  type: "bluetooth",
  isConnected: true,
  status: "Connected",
};

describe("the dashboard frame", () => {
  let cloud: RemoteCloud;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    printer = await loopbackPrinter();
  });
  beforeEach(() => cloud.reset());
  afterAll(async () => {
    await stopAll();
    await new Promise((done) => printer.server.close(done));
  });

  it("applies the owner's preferences and shows each printer as the host finds it", async () => {
    await cloud.setPreferences({ theme: "Sunset Orange", language: "Hindi" });
    const { app, dashboard } = await launch();
    const network = { ...networkPrinter(printer.port, "80mm"), isConnected: true };
    await app.browser.execute(
      (list) => localStorage.setItem("connectedPrinters", list),
      JSON.stringify([network, BLUETOOTH]),
    );
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");

    expect(await dashboard.waitForEntries(11)).toContain("Franchise Analytics");

    // The theme colours the page at once; the language waits for the next start.
    await waitFor(
      async () =>
        (await app.browser.execute(() =>
          getComputedStyle(document.documentElement).getPropertyValue("--color-primary").trim(),
        )) === AppThemes.sunsetOrange.colors.primary,
      "the Sunset Orange theme",
    );
    expect(await dashboard.stored("selectedTheme")).toBe("sunset-orange");
    await waitFor(async () => (await dashboard.stored("app-language")) === "hi", "app-language hi");
    await dashboard.buttonShowing("English");

    // The network printer keeps its stored flag; the unreachable Bluetooth one is turned off.
    await dashboard.button("Network Printer Connected (Ctrl+N to setup)");
    await dashboard.button("Bluetooth Printer Disconnected (Ctrl+B to setup)");
    await waitFor(async () => {
      const list = JSON.parse((await dashboard.stored("connectedPrinters")) ?? "[]");
      return list[1]?.isConnected === false && list[1]?.status === "Disconnected";
    }, "the Bluetooth printer rewritten as disconnected");
    const saved = JSON.parse((await dashboard.stored("connectedPrinters")) ?? "[]");
    expect(saved).toEqual([network, { ...BLUETOOTH, isConnected: false, status: "Disconnected" }]);

    // The next start speaks Hindi.
    const profile = app.profile;
    await stopAll();
    const again = await launch(profile);
    await again.dashboard.open();
    await again.dashboard.buttonShowing("Hindi");
    expect(await again.dashboard.waitForEntries(11)).toContain("ऑर्डर");
  });

  it("opens the release notes and logs out only on OK", async () => {
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);

    await (await dashboard.buttonShowing("v1.73")).click();
    const notes = await app.browser.$("h2=What's New in Quillmar");
    await notes.waitForDisplayed({ timeout: 15_000 });
    await dashboard.settled();
    await (await app.browser.$(".version-popup__close")).click();
    await notes.waitForDisplayed({ reverse: true, timeout: 15_000 });

    const header = await app.browser.$("header.dashboard-header");
    await (await header.$('button[aria-label="Logout"]')).click();
    await dashboard.dialog("Confirm Logout");
    await app.browser.keys("Escape");
    await app.browser.$('[role="alertdialog"]').waitForExist({ reverse: true, timeout: 15_000 });
    expect(await dashboard.path()).toBe("/dashboard");
    expect(await dashboard.stored("authToken")).toBe("owner-token");

    await (await header.$('button[aria-label="Logout"]')).click();
    await dashboard.dialog("Are you sure you want to logout?");
    await (await dashboard.buttonShowing("OK")).click();
    await waitForLoadedPage(app, "/login");
    for (const key of ["authToken", "userDetails", "accountType", "userEmail", "userPermissions"]) {
      expect(await dashboard.stored(key)).toBeNull();
    }
  });

  it("shows the seeded employee five entries", async () => {
    const { dashboard } = await launch();
    await dashboard.signIn("9876543210", "staff-pass", "employee");
    expect(await dashboard.waitForEntries(5)).toEqual([
      "Orders",
      "Menu Management",
      "Recipe Management",
      "Printer Canvas",
      "Application Settings",
    ]);
  });
});
