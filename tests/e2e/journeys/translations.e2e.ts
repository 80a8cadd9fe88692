// The translation tables in the real window against the fixture cloud: the
// language button switches the frame to Telugu at once and a restart keeps
// it; in Telugu and in Hindi no text the frame, the version popup or the
// keyboard shortcuts popover shows is a bare key path, which is what a
// lookup that found no text would leave on screen.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { sidebar } from "../../../src/utils/translations/sections/sidebar";
import { COLUMN } from "../../../src/utils/translations/sections/rows";
import { translations } from "../../../src/utils/translations/translations";
import { leafTexts } from "../../../src/testing/translationLeaves";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, OWNER_ENTRIES, type Dashboard } from "../dashboard";

// Every dotted path the tables know, texts and the sections between. A bare
// section name ("orders", "staff") is also a plain English word of the release
// notes, so only paths with a dot count.
const KEY_PATHS = new Set(
  Object.values(translations).flatMap((table) =>
    leafTexts(table).flatMap(([path]) =>
      path
        .split(".")
        .map((_, i, names) => names.slice(0, i + 1).join("."))
        .filter((prefix) => prefix.includes(".")),
    ),
  ),
);

const entriesIn = (language: keyof typeof COLUMN) =>
  OWNER_ENTRIES.map((name) => sidebar[name][COLUMN[language]]);

/** Every word on screen that is one of the tables' key paths. */
async function keyPathsShown(app: App): Promise<string[]> {
  const text: string = await app.browser.execute(() => document.body.innerText);
  return text
    .split(/\s+/)
    .map((word) => word.replace(/^[^\w]+|[^\w]+$/g, ""))
    .filter((word) => KEY_PATHS.has(word));
}

async function openVersionPopup(app: App, dashboard: Dashboard) {
  await (await dashboard.buttonShowing("v1.73")).click();
  const popup = await app.browser.$('[role="dialog"]');
  await popup.waitForDisplayed({ timeout: 15_000 });
  return popup;
}

/** Opens each of the frame's popups in turn and reads the screen with it open. */
async function expectNoKeyPaths(app: App, dashboard: Dashboard) {
  expect(await keyPathsShown(app)).toEqual([]);

  const popup = await openVersionPopup(app, dashboard);
  // Expanded, so the older releases' headings are on screen too (the popup
  // keeps that state from an earlier opening).
  await dashboard.settled();
  const toggle = await popup.$("button[aria-expanded]");
  if ((await toggle.getAttribute("aria-expanded")) !== "true") await toggle.click();
  await waitFor(
    async () => (await toggle.getAttribute("aria-expanded")) === "true",
    "the older releases shown",
  );
  expect(await keyPathsShown(app)).toEqual([]);
  await dashboard.settled();
  await (await app.browser.$(".version-popup__close")).click();
  await popup.waitForExist({ reverse: true, timeout: 15_000 });

  await (await dashboard.button("Keyboard Shortcuts")).click();
  const shortcuts = await app.browser.$('[role="dialog"].shortcuts-popover');
  await shortcuts.waitForDisplayed({ timeout: 15_000 });
  expect(await keyPathsShown(app)).toEqual([]);
  await dashboard.settled();
  await (await shortcuts.$('button[aria-label="Close shortcuts"]')).click();
  await shortcuts.waitForExist({ reverse: true, timeout: 15_000 });
}

describe("the translation tables on the dashboard", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  beforeAll(() => {
    cloud = connectCloud(cloudUrl);
  });
  beforeEach(() => cloud.reset());
  afterAll(stopAll);

  it("switches to Telugu at once, keeps it over a restart and shows no key path in Telugu or Hindi", async () => {
    // A restaurant without a saved language: only the button sets it, so a
    // late read of the profile cannot put English back before the restart.
    await cloud.setPreferences({ language: "" });
    const { app, dashboard } = await launch();
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    expect(await dashboard.waitForEntries(11)).toEqual(entriesIn("en"));

    await (await dashboard.buttonShowing("English")).click();
    await dashboard.buttonShowing("Telugu");
    await waitFor(
      async () => (await dashboard.sidebarEntries())[0] === sidebar.orders[COLUMN.te],
      "the Telugu sidebar",
    );
    expect(await dashboard.sidebarEntries()).toEqual(entriesIn("te"));
    expect(await dashboard.stored("app-language")).toBe("te");

    const popup = await openVersionPopup(app, dashboard);
    expect(await popup.$("h2").getText()).toBe("Quillmar లో కొత్తవి ఏమిటి");
    const sectionTitles = await popup.$$("h4").map((heading) => heading.getText());
    expect(sectionTitles[0]).toBe("కొత్త ఫీచర్లు");
    await dashboard.settled();
    await (await app.browser.$(".version-popup__close")).click();
    await popup.waitForExist({ reverse: true, timeout: 15_000 });

    const profile = app.profile;
    await stopAll();
    const again = await launch(profile);
    await again.dashboard.open();
    await again.dashboard.buttonShowing("Telugu");
    expect(await again.dashboard.waitForEntries(11)).toEqual(entriesIn("te"));
    await expectNoKeyPaths(again.app, again.dashboard);

    await (await again.dashboard.buttonShowing("Telugu")).click();
    await again.dashboard.buttonShowing("Hindi");
    await waitFor(
      async () => (await again.dashboard.sidebarEntries())[0] === sidebar.orders[COLUMN.hi],
      "the Hindi sidebar",
    );
    expect(await again.dashboard.sidebarEntries()).toEqual(entriesIn("hi"));
    await expectNoKeyPaths(again.app, again.dashboard);
    // Two starts of the host in one journey.
  }, 240_000);
});
