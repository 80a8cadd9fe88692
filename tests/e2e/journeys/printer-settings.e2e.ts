// The printer section of the settings in the real window, against the
// fixture cloud (its menus, and a profile whose logo is a 100 × 50 PNG) and
// a receipt printer on loopback: the owner adds the printer by its address
// through the three steps, prints the host's test page and the logo on it,
// finds it again after a restart of the host, and removes it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";
import { HOST_TEST_PAGE, loopbackPrinter, type LoopbackPrinter } from "../loopbackPrinter";

const SETTINGS = "quillmar://app.localhost/dashboard/settings";
const LOGO_PATH = "logos/printer-settings.png";
// 100 × 50 grey PNG with a dark block in the middle.
const LOGO_PNG =
  "iVBORw0KGgoAAAANSUhEUgAAAGQAAAAyCAAAAACPXiFiAAAANElEQVR42u3XwQkAAAjEsNt/aR1CEJF0gbybWigQCOQwkkEQCAQCgUAgEAjkAmKCIJCnSAN7xHQ1jBtiWgAAAABJRU5ErkJggg==";
// On 80 mm paper: 576 × 1152 dots in 144 bands of 80 bytes, with the frame.
const LOGO_STREAM_LENGTH = 11_526;
const CARD = 'li[aria-label="Network Printer (127.0.0.1)"]';

/** The printer section as the owner meets it. */
class PrinterSection {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async open() {
    await this.browser.url(SETTINGS);
    await this.shown('section[aria-label="Printer Configuration"] h3');
    // The preferences above grow from a spinner to their form once the profile
    // is read, moving the printer cards down: press nothing before that.
    await waitFor(
      async () => !(await this.browser.$('[aria-label="Loading preferences"]').isExisting()),
      "the preferences read",
      15_000,
    );
  }

  shown(selector: string) {
    return this.dashboard.shown(selector);
  }

  /** A button inside `scope` whose text is `text` (`*=text`: contains it). */
  async button(scope: string, text: string) {
    const root = await this.shown(scope);
    const button = await root.$(text.startsWith("*=") ? `button${text}` : `button=${text}`);
    await button.waitForDisplayed({ timeout: 15_000 });
    return button;
  }

  async press(scope: string, text: string) {
    await (await this.button(scope, text)).click();
  }

  dialog(name: string) {
    return `[role="dialog"][aria-label="${name}"]`;
  }

  /** The alert's text, then closes it. */
  async acknowledge(): Promise<string> {
    const alert = await this.shown('[role="alertdialog"]');
    const text = await alert.getText();
    await (await alert.$("button=OK")).click();
    await alert.waitForDisplayed({ reverse: true, timeout: 15_000 });
    return text;
  }

  async addByAddress(address: string, category: string, method: string) {
    await this.press('section[aria-label="Printer Configuration"]', "Add");
    const entry = this.dialog("Add Network Printer");
    await (await this.shown(`${entry} input`)).setValue(address);
    await this.press(entry, "Add Printer");
    await this.press(this.dialog("Select Paper Size"), "Confirm");
    const categories = this.dialog("Select Kitchen Categories");
    await this.press(categories, category);
    await this.press(categories, "Confirm Selection");
    const methods = this.dialog("Select Print Method");
    await this.press(methods, `*=${method}`);
    await this.press(methods, "Confirm");
  }

  async cardDetail(): Promise<string> {
    return (await this.shown(`${CARD} .printer-card__detail`)).getText();
  }

  async stored(): Promise<unknown> {
    return JSON.parse(
      (await this.browser.execute(() => localStorage.getItem("connectedPrinters"))) ?? "null",
    );
  }
}

describe("the printer settings", () => {
  let cloud: RemoteCloud;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setLogo(LOGO_PATH);
    await cloud.addRule({
      method: "GET",
      path: `/static/uploads/prod/${LOGO_PATH}`,
      status: 200,
      bodyBase64: LOGO_PNG,
      headers: { "Content-Type": "image/png" },
    });
    printer = await loopbackPrinter();
  });
  afterAll(async () => {
    await stopAll();
    await cloud?.reset();
    await new Promise((done) => printer?.server.close(done));
  });

  let app: App;
  let dashboard: Dashboard;
  let section: PrinterSection;
  let address: string;

  it("opens the settings with no printer saved", async () => {
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    section = new PrinterSection(app, dashboard);
    await section.open();
    await section.shown("p=No printers selected");
  });

  // Four dialogs and a typed address, each step a round trip to the window: a longer limit.
  it("adds a printer by address through the three steps, untested", async () => {
    address = `127.0.0.1:${printer.port}`;
    await section.addByAddress(address, "Starters", "KOT Only");
    expect(await section.acknowledge()).toContain("Printer configuration saved successfully!");
    expect(await section.cardDetail()).toBe(`${address} • 80mm • KOT`);
    expect(await section.stored()).toEqual([
      {
        id: expect.stringMatching(/^net-\d+$/),
        name: "Network Printer (127.0.0.1)",
        address,
        type: "network",
        isConnected: true,
        status: "Connected",
        paperSize: "80mm",
        categories: ["Starters"],
        printMethod: "kot",
      },
    ]);
    expect(printer.received().length).toBe(0);
  }, 150_000);

  it("prints exactly the host's test page, then the logo", async () => {
    await section.press(CARD, "Test");
    expect(await section.acknowledge()).toContain("Test Print Successful");
    await printer.closed(10_000, 1);
    expect(printer.received()).toEqual(HOST_TEST_PAGE);

    await section.press(CARD, "*=Logo");
    expect(await section.acknowledge()).toContain("Logo test image sent to NETWORK printer!");
    await printer.closed(10_000, 2);
    const logo = printer.received().subarray(HOST_TEST_PAGE.length);
    expect(logo.length).toBe(LOGO_STREAM_LENGTH);
    expect([...logo.subarray(0, 5)]).toEqual([0x1b, 0x40, 0x1b, 0x61, 0x01]);
  });

  it("keeps the printer over a restart of the host, and removes it", async () => {
    const profile = app.profile;
    await stopAll();
    ({ app, dashboard } = await launch(profile));
    await dashboard.open();
    section = new PrinterSection(app, dashboard);
    await section.open();
    expect(await section.cardDetail()).toBe(`${address} • 80mm • KOT`);

    await (await section.shown(`${CARD} button[aria-label="Remove"]`)).click();
    expect(await section.acknowledge()).toContain(
      "Network Printer (127.0.0.1) has been disconnected and removed successfully.",
    );
    expect(await section.stored()).toEqual([]);
    await section.shown("p=No printers selected");
  });
});
