// Menu management from end to end in the real window, one host start, against
// the fixture cloud and companion: the owner edits a dish's price and picture
// from its card and syncs; offline the screen works on the local menu store
// and the photo cache and queues a price edit that arrives once the network
// is back; then token mode shows only the Default menu's "Token" items, adds
// a new one as an MRP veg "Token" item, and off again the menu screen hides it.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, dialogFocused, hookCaller, sentTo, waitFor, type App } from "../harness";
import { MenuScreen, TINY_PNG } from "../menuScreen";

const PICTURE = Buffer.from(TINY_PNG, "base64");
const EDIT_DIALOG = '[role="dialog"][aria-label="Edit Menu Item"]';
const SYNC_BUTTON = '//button[contains(., "🔄")]';

describe("menu management in token mode and offline", () => {
  let app: App;
  let dashboard: Dashboard;
  let menu: MenuScreen;
  let cloud: RemoteCloud;
  let files: string;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const inPage = hookCaller(() => app);
  const $ = (selector: string) => app.browser.$(selector);

  const menuSent = (method: string) => sentTo(cloud, method, /^\/api\/v1\/menu\/item/);
  const setOnline = (online: boolean) =>
    app.browser.execute((on) => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => on });
      window.dispatchEvent(new Event(on ? "online" : "offline"));
    }, online);

  async function editPrice(dish: string, price: string) {
    await (await (await menu.card(dish)).$('button[aria-label="Edit item"]')).click();
    const dialog = await dashboard.shown(EDIT_DIALOG);
    await dashboard.settled();
    // The dialog focuses its first field a moment after opening: typing
    // before that would go on in the name.
    await dialogFocused(app);
    await menu.retype(await dialog.$('//label[contains(., "Price")]//input'), price);
    return dialog;
  }

  async function save(dialog: Awaited<ReturnType<typeof editPrice>>) {
    await (await dialog.$("button=Save")).click();
    await menu.alert("Item Updated");
    await menu.alertGone();
  }

  /** Through Settings and back: the menu screen (or its twin) made anew. */
  async function reopenMenu() {
    await (await dashboard.button("Application Settings")).click();
    await dashboard.shown('section[aria-label="Printer Configuration"]');
    await menu.open();
  }

  beforeAll(async () => {
    files = mkdtempSync(join(tmpdir(), "quillmar-token-menu-"));
    writeFileSync(join(files, "fresh-dal.png"), PICTURE);
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);
    await inPage(async (hooks) =>
      hooks.menuService.createMenuItem("Default", {
        dish_name: "Token Thali",
        category: "Token",
        price: 90,
      }),
    );
    menu = new MenuScreen(app, dashboard);
    await menu.open();
    await menu.card("Dal Makhani");
  });
  afterAll(async () => {
    await stopAll();
    rmSync(files, { recursive: true, force: true });
  });

  it("edits a price and a picture from a card, then syncs", async () => {
    await cloud.clearRequests();
    expect(await menu.cardLabels()).not.toContain("Token Thali");
    await save(await editPrice("Dal Makhani", "260"));
    const [put] = await menuSent("PUT");
    expect(JSON.parse(put.body)).toMatchObject({ price: 260 });
    const id = /(\d+)$/.exec(put.path)?.[1] ?? "";
    await cloud.addRule({
      method: "GET",
      path: `/static/uploads/prod/menu_items/${id}/fresh-dal.png`,
      status: 200,
      headers: { "Content-Type": "image/png" },
      bodyBase64: TINY_PNG,
    });

    await (await (await menu.card("Dal Makhani")).$('button[aria-label="Edit item"]')).click();
    const dialog = await dashboard.shown(EDIT_DIALOG);
    await app.browser.execute(() => {
      const input = document.querySelector<HTMLInputElement>('input[aria-label="Picture file"]');
      if (input) input.hidden = false;
    });
    await (await $('input[aria-label="Picture file"]')).setValue(join(files, "fresh-dal.png"));
    await save(dialog);
    const [upload] = await menuSent("POST");
    expect(upload.path).toBe(`/api/v1/menu/item/${id}/upload`);
    expect(
      Buffer.from(upload.body, upload.bodyIsBase64 ? "base64" : "utf8").includes(PICTURE),
    ).toBe(true);
    const picture = await (await menu.card("Dal Makhani")).$("img");
    await picture.waitForDisplayed({ timeout: 15_000 });
    expect(await picture.getAttribute("src")).toMatch(/menu_items\/\d+\/fresh-dal\.png$/);

    await (await dashboard.shown(SYNC_BUTTON)).click();
    await menu.alert("Sync Complete");
    await menu.alertGone();
  });

  it("works offline on the local store and sends the queued edit once back online", async () => {
    await setOnline(false);
    await reopenMenu();
    expect(await menu.chips()).toEqual(["Default"]);
    expect(await menu.cardLabels()).toContain("Dal Makhani");
    const picture = await (await menu.card("Dal Makhani")).$("img");
    await picture.waitForDisplayed({ timeout: 15_000 });
    expect(await picture.getAttribute("src")).toMatch(/^data:image\/png;base64,/);

    await cloud.clearRequests();
    await save(await editPrice("Dal Makhani", "270"));
    expect(await menuSent("PUT")).toHaveLength(0);

    await setOnline(true);
    await waitFor(async () => (await menuSent("PUT")).length === 2, "the queued PUTs", 10_000);
    for (const put of await menuSent("PUT"))
      expect(JSON.parse(put.body)).toMatchObject({ price: 270 });
    // The count clears only when the whole replay has ended: after the PUTs
    // the cloud's menu is read and stored again.
    await waitFor(
      async () => (await (await dashboard.shown(SYNC_BUTTON)).getText()).trim() === "🔄 Sync",
      'the button reading "Sync"',
      15_000,
    );
  });

  it("in token mode shows and adds only Token items; off again the menu screen hides them", async () => {
    const setTokenMode = async () => {
      await (await dashboard.button("Application Settings")).click();
      await (
        await dashboard.shown('button[role="switch"][aria-label="Tokenization Mode"]')
      ).click();
      await (await dashboard.shown("button.settings-save-bar__save")).click();
      await waitFor(
        async () => app.browser.execute(() => !document.querySelector(".settings-save-bar")),
        "the preferences saved",
        15_000,
      );
    };
    await setTokenMode();
    expect(await dashboard.stored("tokenization_enabled")).toBe("true");
    await menu.open();
    await dashboard.shown("span=Category:");
    await dashboard.shown(".mm-token-category__chip=Token");
    expect(await menu.chips()).toEqual([]);
    expect(await menu.cardLabels()).toEqual(["Token Thali"]);

    await cloud.clearRequests();
    await (await dashboard.shown('//button[contains(., "Add New Menu Item")]')).click();
    const form = await dashboard.shown('[role="dialog"][aria-label="Add New Item"]');
    await (await form.$('//label[contains(., "Item Name")]//input')).setValue("Masala Tea");
    await (await form.$('//label[contains(., "Price")]//input')).setValue("20");
    await (await form.$("button=Add Item")).click();
    await waitFor(
      async () => (await menu.cardLabels()).includes("Masala Tea"),
      "Masala Tea shown",
      15_000,
    );
    const [post] = await menuSent("POST");
    expect(post.query).toBe("menu_category=Default");
    expect(JSON.parse(post.body)).toMatchObject({
      dish_name: "Masala Tea",
      category: "Token",
      is_mrp: true,
      food_type: "veg",
    });
    // The add reads the set again, then the sets, which read it once more:
    // the cards come and go until both reads are done.
    await waitFor(
      async () => (await menu.cardLabels()).join() === "Token Thali,Masala Tea",
      "only the two Token items",
      15_000,
    );

    await setTokenMode();
    expect(await dashboard.stored("tokenization_enabled")).toBe("false");
    await menu.open();
    await menu.card("Dal Makhani");
    expect(await menu.cardLabels()).not.toContain("Masala Tea");
  });
});
