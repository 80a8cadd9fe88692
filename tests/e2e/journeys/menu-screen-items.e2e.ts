// The menu screen's items in the real window, against the fixture cloud's
// Default menu (its two pictured dishes, grown to ten dishes and a "Token"
// dish) and the fixture companion's Zomato menu: no Token card, the arrow
// walk of a four-column grid, F2 into the search, the GST, availability,
// delete and edit actions reaching the cloud, S kept from the frame while
// the edit dialog is open, the Zomato switches reaching the companion, and
// the list view kept after a restart. (A bulk file's three creations are in
// menu-item-dialogs.e2e.ts.)
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { connectCompanion } from "../../fixtures/companion.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, dialogFocused, hookCaller, sentTo, waitFor, type App } from "../harness";
import {
  MENU_CARDS as CARDS,
  MENU_ITEMS as AREA,
  MenuScreen,
  TINY_PNG as PNG,
} from "../menuScreen";

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

interface Recorded {
  method: string;
  path: string;
}

describe("menu screen items", () => {
  let app: App;
  let dashboard: Dashboard;
  let menu: MenuScreen;
  let cloud: RemoteCloud;
  const companion = connectCompanion(companionUrl());
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const inPage = hookCaller(() => app);

  /** The focused card's position from 1, or null. */
  const focused = (): Promise<number | null> =>
    app.browser.execute(() => {
      const at = (document.activeElement as HTMLElement | null)?.dataset.menuIndex;
      return at === undefined ? null : Number(at) + 1;
    });
  const cloudSent = async (method: string) =>
    (await sentTo(cloud, method, /^\/api\/v1\/menu\//)).map((r) => r.path);
  const companionSent = async () =>
    ((await companion.requests()) as Recorded[])
      .filter((r) => r.method === "POST")
      .map((r) => r.path);
  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await companion.reset();
    await cloud.setPreferences({ zomato_id: "zom-42", zomato_enabled: true, swiggy_enabled: true });
    await cloud.addRule({
      method: "GET",
      path: "/static/uploads/prod/menu_items/1/paneer-tikka.png",
      status: 200,
      headers: { "Content-Type": "image/png" },
      bodyBase64: PNG,
    });
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.waitForEntries(11);
    const dishes = [
      ...["Veg Soup", "Aloo Tikki", "Jeera Rice", "Naan", "Raita", "Lassi", "Kheer"].map(
        (dish_name) => ({ dish_name, category: "Main Course", price: 50 }),
      ),
      { dish_name: "Token Thali", category: "Token", price: 90 },
    ];
    for (const dish of dishes) {
      await inPage(
        async (hooks, d: { dish_name: string; category: string; price: number }) =>
          hooks.menuService.createMenuItem("Default", d),
        dish,
      );
    }
    menu = new MenuScreen(app, dashboard);
    await menu.open();
    await waitFor(async () => (await menu.cardNames()).length === 10, "ten cards", 15_000);
  });
  afterAll(async () => {
    await stopAll();
  });

  it("shows the pictures and no Token card, and walks a four-column grid by rows", async () => {
    expect(await menu.cardNames()).not.toContain("Token Thali");
    const picture = await (await menu.card("Paneer Tikka")).$("img");
    await picture.waitForDisplayed({ timeout: 5_000 });
    expect(await picture.getAttribute("src")).toMatch(
      /^http:\/\/127\.0\.0\.1:\d+\/static\/uploads\/prod\/menu_items\/1\/paneer-tikka\.png$/,
    );
    // The fixture's seeded bytes are no picture: the card falls back to its placeholder.
    const unreadable = await menu.card("Dal Makhani");
    await waitFor(
      async () => (await unreadable.getText()).includes("No image"),
      "the placeholder of a picture that does not load",
    );

    // The window keeps at least 1000 px, where the area holds five cards a
    // row; narrowed to 700 px it holds four cards of at least 155 px.
    await app.browser.execute((selector) => {
      document.querySelector<HTMLElement>(selector)!.style.width = "700px";
    }, AREA);
    const firstRow = () =>
      app.browser.execute((selector) => {
        const cards = Array.from(document.querySelectorAll(selector));
        const top = cards[0].getBoundingClientRect().top;
        return cards.filter((c) => Math.abs(c.getBoundingClientRect().top - top) <= 1).length;
      }, CARDS);
    await waitFor(async () => (await firstRow()) === 4, "four cards a row");
    // A narrowed area is no window resize; a change of category has the
    // screen count the columns again.
    const starters = await dashboard.shown(
      '//*[@aria-label="categories"]//button[text()="Starters"]',
    );
    await starters.click();
    await waitFor(async () => (await menu.cardNames()).length === 2, "the two Starters cards");
    await starters.click();
    await waitFor(async () => (await menu.cardNames()).length === 10, "ten cards again");

    await (await app.browser.$$(CARDS))[2].click();
    await waitFor(async () => (await focused()) === 3, "the third card focused");
    const seen: (number | null)[] = [];
    for (let i = 0; i < 3; i += 1) {
      await app.browser.keys(["ArrowDown"]);
      seen.push(await focused());
    }
    expect(seen).toEqual([7, 10, null]);
  });

  it("F2 moves into the search, which filters the cards, and back to the card", async () => {
    await (await app.browser.$$(CARDS))[0].click();
    await waitFor(async () => (await focused()) === 1, "the first card focused");
    await app.browser.keys(["F2"]);
    // One key a call: the driver drops the second of two equal keys sent together.
    for (const key of "paneer") await app.browser.keys(key);
    await waitFor(
      async () => (await menu.cardNames()).join() === "Paneer Tikka",
      "only Paneer Tikka",
    );
    await app.browser.keys(["F2"]);
    expect(await focused()).toBe(1);
    await (await app.browser.$('input[aria-label="Search menu items"]')).click();
    for (let i = 0; i < "paneer".length; i += 1) await app.browser.keys("Backspace");
    await waitFor(async () => (await menu.cardNames()).length === 10, "ten cards again");
  });

  it("sends GST, availability, delete and an Enter-opened edit to the cloud; S stays", async () => {
    await cloud.clearRequests();
    const naan = await menu.card("Naan");
    await (await naan.$('button[aria-label="GST"]')).click();
    await waitFor(async () => (await cloudSent("PUT")).length === 1, "the GST PUT");
    await (await naan.$('button[aria-label="Avail"]')).click();
    await waitFor(async () => (await cloudSent("PUT")).length === 2, "the availability PUT");
    await (await naan.$('button[aria-label="Delete item"]')).click();
    await dashboard.dialog("Delete");
    await dashboard.settled();
    await (await dashboard.buttonShowing("OK")).click();
    await waitFor(async () => (await cloudSent("DELETE")).length === 1, "the DELETE");
    await waitFor(async () => !(await menu.cardNames()).includes("Naan"), "Naan gone");
    await menu.alertGone();

    await (await menu.card("Raita")).click();
    await waitFor(async () => (await focused()) !== null, "Raita focused");
    await app.browser.keys(["Enter"]);
    const dialog = await dashboard.shown('[role="dialog"][aria-label="Edit Menu Item"]');
    await dashboard.settled();
    // Its opening focus comes a moment late: let it land before leaving the fields.
    await dialogFocused(app);
    await app.browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await app.browser.keys(["s"]);
    expect(await dashboard.path()).toBe("/dashboard/menu");
    expect(await dialog.isDisplayed()).toBe(true);
    const price = await dialog.$('//label[contains(., "Price")]//input');
    await menu.retype(price, "65");
    await (await dialog.$("button=Save")).click();
    await waitFor(async () => (await cloudSent("PUT")).length === 3, "the edit PUT");
    const puts = (await cloudSent("PUT")).map((path) => path.replace(/\d+$/, "<id>"));
    expect(puts).toEqual(Array(3).fill("/api/v1/menu/item/<id>"));
    // The save ends in an alert that closes by itself; a press made as it
    // appears lands on its backdrop (which closes it) instead of what lies behind.
    await menu.alert("Item Updated");
    await menu.alertGone();
  });

  it("on Zomato, the item and category switches reach the companion", async () => {
    await menu.choose("Zomato");
    await companion.clearRequests();
    const dish = await menu.card("Paneer Butter Masala");
    await (await dish.$('button[aria-label="Avail"]')).click();
    await waitFor(
      async () => (await companionSent()).some((p) => p.endsWith("/zomato/items/out_of_stock")),
      "the item switch",
      15_000,
    );
    await dashboard.shown(AREA);
    await (
      await dashboard.shown('button[role="switch"][title="Hide items in Desserts category"]')
    ).click();
    await waitFor(
      async () => (await companionSent()).some((p) => p.endsWith("/zomato/category/out_of_stock")),
      "the category switch",
      15_000,
    );
    await menu.choose("Default");
    await waitFor(async () => (await menu.cardNames()).includes("Raita"), "Default shown again");
  });

  it("keeps the list view after a restart", async () => {
    await (await dashboard.button("List view")).click();
    await dashboard.shown("table.mm-table");
    const profile = app.profile;
    await stopAll();
    ({ app, dashboard } = await launch(profile));
    menu = new MenuScreen(app, dashboard);
    await dashboard.open();
    await menu.open();
    await dashboard.shown("table.mm-table");
    expect(await dashboard.stored("menuViewMode")).toBe("list");
  });
});
