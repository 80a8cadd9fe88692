// The settings page in the real window against the fixture cloud: the owner
// sees the restaurant's profile and uploads a logo that the avatar then
// shows; a staff member sees only the printer section and the page reads no
// profile for them; Switch Account lands on the log-in screen and the
// offline order saved before is gone after a restart.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, waitFor, type App } from "../harness";

const ORIGIN = "quillmar://app.localhost";
const PROFILE = "/api/v1/customer/";
const LOGO = "/api/v1/customer/details/logo";
// A 2 × 2 PNG, told apart from the fixture's own logo by its bytes.
const LOGO_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGM4YGAARAwQCgAhzgSBU+xT6wAAAABJRU5ErkJggg==",
  "base64",
);

const order = {
  temp_id: "T-20261217-0042",
  order_data: JSON.stringify({ table_no: "T2", items: [{ name: "Masala Dosa", quantity: 1 }] }),
  status: "pending_create",
  timestamp: 1797500000000,
  retry_count: 0,
  display_id: "OFF-0042",
  total_amount: 120,
  item_count: 1,
  table_no: "T2",
  order_type: "dine_in",
  is_finalized: false,
  kot_printed: false,
};

const bodyText = (r: RecordedRequest) =>
  r.bodyIsBase64 ? Buffer.from(r.body, "base64").toString("latin1") : r.body;

/** The settings page as a user meets it, reached from the sidebar. */
class SettingsPage {
  constructor(
    private readonly app: App,
    private readonly dashboard: Dashboard,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  /**
   * Opens a screen that reads nothing and waits until the frame has shown the
   * restaurant's name (the unfolded sidebar holds it) and both of its profile
   * reads (its preferences and the platform switches) have arrived; then
   * forgets what was recorded so far and goes to the settings through the
   * sidebar, until every section has what it read.
   */
  async openFromSidebar(cloud: RemoteCloud) {
    await this.browser.url(`${ORIGIN}/dashboard/menu`);
    await (await this.dashboard.button("Expand sidebar")).click();
    await this.dashboard.shown("strong=Quillmar Test Kitchen");
    await waitFor(
      async () =>
        ((await cloud.requests()) as RecordedRequest[]).filter(
          (r) => r.method === "GET" && r.path === PROFILE,
        ).length >= 2,
      "the frame's profile reads",
    );
    await cloud.clearRequests();
    await (await this.dashboard.button("Application Settings")).click();
    await this.dashboard.shown('section[aria-label="Printer Configuration"]');
    // Sections still loading grow the page when they arrive and move the
    // buttons below them away from a press.
    await waitFor(
      async () => this.browser.execute(() => !document.querySelector(".settings-loading")),
      "the sections' reads",
    );
  }

  text(): Promise<string> {
    return this.browser.execute(() => document.body.innerText);
  }

  async sections(): Promise<string[]> {
    return this.browser.execute(() =>
      Array.from(document.querySelectorAll(".settings-page section[aria-label]")).map(
        (s) => s.getAttribute("aria-label") ?? "",
      ),
    );
  }

  async navigation(): Promise<string[]> {
    return this.browser.execute(() =>
      Array.from(document.querySelectorAll('nav[aria-label="Settings sections"] button')).map(
        (b) => b.textContent ?? "",
      ),
    );
  }

  /** Hands a file to the logo chooser, as the system's file dialog would. */
  async uploadLogo(path: string) {
    await this.browser.execute(() => {
      const input = document.querySelector<HTMLInputElement>('input[aria-label="Logo file"]');
      if (input) input.hidden = false;
    });
    await (await this.browser.$('input[aria-label="Logo file"]')).setValue(path);
  }

  async logoSource(): Promise<string | null> {
    return this.browser.execute(
      () => document.querySelector('img[alt="Restaurant logo"]')?.getAttribute("src") ?? null,
    );
  }

  async switchAccount() {
    await (await this.dashboard.buttonShowing("Switch Account")).click();
    const dialog = await this.dashboard.dialog("Clear Data & Sign Out");
    await (await dialog.$("button=Yes, Sign Out")).click();
  }
}

describe("the settings page", () => {
  let cloud: RemoteCloud;
  const files = mkdtempSync(join(tmpdir(), "quillmar-logo-"));
  const { binary, cloudUrl } = cloudHost();
  const apps = dashboardApps(binary);

  const launch = async (profile?: App["profile"]) => {
    const { app, dashboard } = await apps.launch(profile);
    return { app, dashboard, settings: new SettingsPage(app, dashboard) };
  };
  const sent = async (method: string, path: string) =>
    ((await cloud.requests()) as RecordedRequest[]).filter(
      (r) => r.method === method && r.path === path,
    );

  beforeAll(() => {
    cloud = connectCloud(cloudUrl);
  });
  beforeEach(() => cloud.reset());
  afterAll(async () => {
    await apps.stopAll();
    rmSync(files, { recursive: true, force: true });
  });

  it("shows the owner the restaurant and a logo once uploaded", async () => {
    const { dashboard, settings } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await settings.openFromSidebar(cloud);
    const profile = await dashboard.shown('section[aria-label="Profile Details"]');
    await waitFor(
      async () => (await profile.getText()).includes("Quillmar Test Kitchen"),
      "the restaurant's name",
    );
    expect(await sent("GET", PROFILE)).not.toHaveLength(0);
    expect(await settings.navigation()).toEqual([
      "Profile",
      "Preferences",
      "GST & Charges",
      "QR self-ordering",
      "Printer",
    ]);

    const file = join(files, "kitchen-logo.png");
    writeFileSync(file, LOGO_PNG);
    await settings.uploadLogo(file);
    await waitFor(async () => (await sent("POST", LOGO)).length > 0, "the logo upload");
    const [upload] = await sent("POST", LOGO);
    expect(bodyText(upload)).toMatch(/name="file"; filename="kitchen-logo\.png"/);
    await waitFor(
      async () => (await settings.logoSource())?.endsWith(LOGO_PNG.toString("base64")) === true,
      "the uploaded logo in the avatar",
    );
  });

  it("shows a staff member only the printer section and reads no profile for them", async () => {
    const { dashboard, settings } = await launch();
    await dashboard.signIn("9876543210", "staff-pass", "employee");
    await settings.openFromSidebar(cloud);

    expect(await settings.sections()).toEqual(["Printer Configuration", "About & Legal"]);
    expect(await settings.navigation()).toEqual(["Printer"]);
    expect(await settings.text()).not.toContain("pending change(s)");
    await dashboard.buttonShowing("Switch Account");
    expect(await sent("GET", PROFILE)).toEqual([]);
  });

  it("switches account: the log-in screen, and the offline order gone after a restart", async () => {
    const { app, dashboard, settings } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    expect(await app.invoke("save_offline_order", { order })).toEqual({ ok: true, value: null });
    await settings.openFromSidebar(cloud);

    await settings.switchAccount();
    await waitFor(async () => (await dashboard.path()) === "/login", "the log-in screen");
    expect(await dashboard.stored("authToken")).toBeNull();

    const profile = app.profile;
    await apps.stopAll();
    const again = await launch(profile);
    expect(await again.app.invoke("get_offline_orders", {})).toEqual({ ok: true, value: [] });
    expect(await again.dashboard.stored("authToken")).toBeNull();
  });
});
