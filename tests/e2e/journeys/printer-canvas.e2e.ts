// The printer canvas in the real window against the fixture cloud: an owner
// left with the old KOT settings (logo off) opens it from the sidebar; the
// settings are taken over and stored at once, the bill preview shows the
// restaurant's own name and the sample total, a format change redraws it and
// the copies field holds a typed 9 to 5. The KOT save sends the whole canvas
// and then the whole preferences, drops the old key, and a restart shows what
// was saved; a refused canvas PUT shows the KOT error and sends no preferences.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, sentTo, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const CANVAS = "/api/v1/printer-canvas";
const PREFERENCES = "/api/v1/customer/preferences";

/** The printer canvas route as the owner meets it. */
class PrinterCanvasScreen {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async open() {
    await (await this.dashboard.button("Printer Canvas")).click();
    await this.inCard("KOT Print Settings", 'input[aria-label="Default KOT Copies"]');
  }

  private async inCard(card: string, selector: string) {
    const element = await this.browser.$(`section[aria-label="${card}"] ${selector}`);
    await element.waitForDisplayed({ timeout: 15_000 });
    return element;
  }

  async preview(card: "Bill Format Preview" | "KOT Format Preview"): Promise<string> {
    return (await this.inCard(card, ".printer-canvas__paper")).getText();
  }

  async chooseFormat(card: string, name: string) {
    await (await this.inCard(card, 'select[aria-label="Print Format"]')).selectByVisibleText(name);
  }

  async format(card: string): Promise<string> {
    return (await this.inCard(card, 'select[aria-label="Print Format"]')).getValue();
  }

  async copiesField() {
    return this.inCard("KOT Print Settings", 'input[aria-label="Default KOT Copies"]');
  }

  /** The selected choice of a Yes / No group, "" when neither is. */
  async chosen(card: string, group: string): Promise<string> {
    const selected = this.browser.$$(
      `section[aria-label="${card}"] [role="radiogroup"][aria-label="${group}"] [aria-checked="true"]`,
    );
    return (await selected.map((choice) => choice.getText())).join("");
  }

  async saveKot() {
    await (await this.inCard("KOT Print Settings", "button.printer-canvas__save")).click();
  }
}

// One owner's session, step by step: each step starts where the one before ended.
describe("the printer canvas", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  let app: App;
  let dashboard: Dashboard;
  let canvas: PrinterCanvasScreen;

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    ({ app, dashboard } = await launch());
    canvas = new PrinterCanvasScreen(app, dashboard);
  });
  afterAll(stopAll);

  it("takes over the old KOT settings at once and previews the restaurant's bill", async () => {
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await app.browser.execute(() =>
      localStorage.setItem("kotSettings", JSON.stringify({ printRestaurantLogo: false })),
    );
    await canvas.open();

    await waitFor(
      async () => (await dashboard.stored("printerCanvasSettings")) !== null,
      "the settings stored at once",
    );
    expect(JSON.parse((await dashboard.stored("printerCanvasSettings")) ?? "")).toMatchObject({
      kot: { format: "default", show_logo: false, show_address: true },
      bill: { format: "default", show_logo: true, show_address: true },
    });
    expect(await canvas.chosen("KOT Print Settings", "Print Restaurant Logo on KOT")).toBe("No");

    await waitFor(
      async () => (await canvas.preview("Bill Format Preview")).includes("QUILLMAR TEST KITCHEN"),
      "the restaurant's name in the bill preview",
    );
    expect(await canvas.preview("Bill Format Preview")).toContain("858.90");
    expect(await canvas.preview("Bill Format Preview")).not.toContain("Description");
    await canvas.chooseFormat("Bill Print Settings", "Bill Format 4");
    await waitFor(
      async () => (await canvas.preview("Bill Format Preview")).includes("Description"),
      "bill format 4 in the preview",
    );
  });

  it("holds a typed 9 to 5 and saves the canvas, then the whole preferences", async () => {
    // What the restaurant's preferences were; every other field must come back unchanged.
    const { preferences: before } = (await (
      await fetch(`${cloudUrl}/api/v1/customer/`, {
        headers: { Authorization: "Bearer owner-token" },
      })
    ).json()) as { preferences: Record<string, unknown> };
    const copies = await canvas.copiesField();
    await copies.setValue("9");
    await waitFor(async () => (await copies.getValue()) === "5", "the copies held to 5");

    await canvas.saveKot();
    await dashboard.dialog("KOT settings saved successfully!");
    const [put] = await sentTo(cloud, "PUT", CANVAS);
    const body = JSON.parse(put.body ?? "{}");
    expect(Object.keys(body).sort()).toEqual(["bill", "kot"]);
    expect(body.kot).toMatchObject({ showadress: true, showlogo: false, defaultprintcopies: 5 });
    expect(body.bill).toMatchObject({ printformat: "bill_format_4" });
    const [preferences] = await sentTo(cloud, "PUT", PREFERENCES);
    expect(JSON.parse(preferences.body ?? "{}")).toEqual({ ...before, default_kot_copies: 5 });
    expect(await dashboard.stored("kotSettings")).toBeNull();
  });

  it("shows the saved values after a restart", async () => {
    const profile = app.profile;
    await stopAll();
    ({ app, dashboard } = await launch(profile));
    canvas = new PrinterCanvasScreen(app, dashboard);
    await dashboard.open();
    await canvas.open();
    const copies = await canvas.copiesField();
    await waitFor(async () => (await copies.getValue()) === "5", "5 copies after a restart");
    expect(await canvas.format("Bill Print Settings")).toBe("bill_format_4");
    expect(await canvas.chosen("KOT Print Settings", "Print Address on KOT")).toBe("Yes");
    expect(await canvas.chosen("KOT Print Settings", "Print Restaurant Logo on KOT")).toBe("No");
  });

  it("shows the KOT error on a refused canvas PUT and sends no preferences", async () => {
    await cloud.addRule({ path: CANVAS, method: "PUT", status: 500, body: { detail: "down" } });
    await canvas.saveKot();
    await dashboard.dialog("Error saving KOT settings. Please try again.");
    expect(await sentTo(cloud, "PUT", CANVAS)).toHaveLength(2);
    expect(await sentTo(cloud, "PUT", PREFERENCES)).toHaveLength(1);
  });
});
