// The settings sections in the real window against the fixture cloud: the
// owner saves a theme and high-speed mode (the profile's other preferences
// kept) and the theme survives a restart; a GST rate is saved with the rest
// of the preferences; the password is changed after a wrong try and the new
// one signs in.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { AppThemes } from "../../../src/theme/themes";
import { cloudHost, sentTo, startApp, waitFor, waitForE2eHooks, type App } from "../harness";

const ORIGIN = "quillmar://app.localhost";
const PREFERENCES = "/api/v1/customer/preferences";
const HIGH_SPEED = "/api/v1/settings/high-speed";

/** The settings route as the owner meets it. */
class SettingsScreen {
  constructor(
    private readonly app: App,
    private readonly cloud: RemoteCloud,
  ) {}

  private get browser() {
    return this.app.browser;
  }

  async signIn(identifier: string, password: string): Promise<unknown> {
    await waitForE2eHooks(this.app);
    return this.browser.executeAsync(
      (id, pass, done) => {
        (window.__QUILLMAR_E2E__ as E2eHooks).authService.login(id, pass, "owner").then(
          () => done(null),
          (e: Error) => done(e.message),
        );
      },
      identifier,
      password,
    );
  }

  sent(method: string, path: string) {
    return sentTo(this.cloud, method, path);
  }

  /** Opens the settings route and waits until the profile's preferences reached the sections. */
  async open() {
    await this.browser.url(`${ORIGIN}/dashboard/settings`);
    const cgst = await this.inSection("GST & Charges", 'select[aria-label="CGST (%)"]');
    await waitFor(async () => (await cgst.getValue()) === "2.5", "the profile's CGST");
  }

  private async inSection(section: string, selector: string) {
    const element = await this.browser.$(`section[aria-label="${section}"] ${selector}`);
    await element.waitForDisplayed({ timeout: 15_000 });
    // Mid-window, clear of the page's sticky bottom bar.
    await this.browser.execute((e) => e.scrollIntoView({ block: "center" }), element);
    return element;
  }

  async choose(section: string, label: string, text: string) {
    await (
      await this.inSection(section, `select[aria-label="${label}"]`)
    ).selectByVisibleText(text);
  }

  async toggle(section: string, label: string) {
    await (await this.inSection(section, `button[role="switch"][aria-label="${label}"]`)).click();
  }

  async save(section: string) {
    await (await this.inSection(section, "button.settings-save-bar__save")).click();
  }

  async primaryColour(): Promise<string> {
    return this.browser.execute(() =>
      getComputedStyle(document.documentElement).getPropertyValue("--color-primary").trim(),
    );
  }

  async changePassword(current: string, next: string) {
    const dialog = await this.browser.$('[role="dialog"][aria-labelledby="password-dialog-title"]');
    if (!(await dialog.isDisplayed())) {
      const profile = await this.browser.$('section[aria-label="Profile Details"]');
      const row = await profile.$("button*=Change Password");
      await this.browser.execute((e) => e.scrollIntoView({ block: "center" }), row);
      await row.waitForClickable({ timeout: 15_000 });
      await row.click();
      await dialog.waitForDisplayed({ timeout: 15_000 });
    }
    for (const [name, value] of [
      ["current", current],
      ["next", next],
      ["confirm", next],
    ]) {
      await (await dialog.$(`input[name="${name}"]`)).setValue(value);
    }
    await (await dialog.$('button[type="submit"]')).click();
    return dialog;
  }
}

describe("the settings sections", () => {
  let cloud: RemoteCloud;
  const apps: App[] = [];
  const { binary, cloudUrl } = cloudHost();

  const launch = async (profile?: App["profile"]) => {
    const app = await startApp({ binary, profile });
    apps.push(app);
    return { app, settings: new SettingsScreen(app, cloud) };
  };
  const stopAll = async () => {
    while (apps.length) await apps.pop()?.stop();
  };

  beforeAll(() => {
    cloud = connectCloud(cloudUrl);
  });
  beforeEach(() => cloud.reset());
  afterAll(stopAll);

  it("saves the theme and high-speed mode, keeping the other preferences", async () => {
    await cloud.setPreferences({ attendance_method: "fingerprint" });
    const { app, settings } = await launch();
    expect(await settings.signIn("owner@quillmar.test", "owner-pass")).toBeNull();
    await settings.open();

    await settings.choose("Preferences", "Theme", "Sunset Orange");
    await settings.toggle("Preferences", "High Speed Mode");
    await settings.save("Preferences");

    await waitFor(async () => (await settings.sent("POST", HIGH_SPEED)).length > 0, "the POST");
    const [put] = await settings.sent("PUT", PREFERENCES);
    expect(JSON.parse(put.body ?? "{}")).toMatchObject({
      theme: "Sunset Orange",
      language: "English",
      attendance_method: "fingerprint",
    });
    const [post] = await settings.sent("POST", HIGH_SPEED);
    expect(JSON.parse(post.body ?? "{}")).toEqual({ is_high_speed: true });
    await waitFor(
      async () =>
        (await app.browser.execute(() => localStorage.getItem("high-speed-enabled"))) === "true",
      "high speed stored",
    );

    const profile = app.profile;
    await stopAll();
    const again = await launch(profile);
    await again.app.browser.url(`${ORIGIN}/dashboard`);
    await waitFor(
      async () => (await again.settings.primaryColour()) === AppThemes.sunsetOrange.colors.primary,
      "the Sunset Orange theme after a restart",
    );
  });

  it("saves a GST rate and changes the password after a wrong try", async () => {
    const { settings, app } = await launch();
    expect(await settings.signIn("owner@quillmar.test", "owner-pass")).toBeNull();
    await settings.open();

    await settings.choose("GST & Charges", "SGST (%)", "9%");
    await settings.save("GST & Charges");
    await waitFor(async () => (await settings.sent("PUT", PREFERENCES)).length > 0, "the PUT");
    const [put] = await settings.sent("PUT", PREFERENCES);
    expect(JSON.parse(put.body ?? "{}")).toEqual({
      theme: "Default Light",
      language: "English",
      attendance_method: "manual",
      cgst: 2.5,
      sgst: 9,
      service_charge: 0,
      discount_type: "percentage",
      discount_value: 0,
      default_kot_copies: 1,
      quick_bill_default_action: "print",
    });
    const saved = await app.browser.$('[role="alertdialog"]');
    await saved.waitForDisplayed({ timeout: 15_000 });
    await saved.waitForDisplayed({ reverse: true, timeout: 15_000 });

    const dialog = await settings.changePassword("not-the-password", "new-pass-1");
    const error = await dialog.$('[role="alert"]');
    await error.waitForDisplayed({ timeout: 15_000 });
    expect(await error.getText()).toBe("Current password is incorrect");

    await settings.changePassword("owner-pass", "new-pass-1");
    await dialog.waitForDisplayed({ reverse: true, timeout: 15_000 });
    expect(await settings.signIn("owner@quillmar.test", "new-pass-1")).toBeNull();
  });
});
