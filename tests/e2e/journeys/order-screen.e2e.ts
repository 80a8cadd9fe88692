// The order screen in the real window against the run's fixture cloud back
// end: after log-in the menu-set list leads with "default" and leaves the
// token-mode set out, the grid keeps the menu's order, a dish picked twice
// gives one cart line of 2 after one modifiers request (answered 404), and
// picking another set reads that set's menu.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import {
  cartQuantities,
  dashboardApps,
  fixtureDish,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";

const DISHES = [
  fixtureDish(11, "7 Up", "Beverages"),
  fixtureDish(12, "zebra cake", "Desserts"),
  fixtureDish(13, "50 Token", "Token"),
  fixtureDish(14, "apple pie", "Desserts"),
  fixtureDish(15, "Sold Out Soup", "Soups", { availability_status: "Sold Out" }),
];

describe("the order screen", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const cardLabels = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll("[data-menu-index]")).map(
        (card) => card.getAttribute("aria-label") ?? "",
      ),
    );
  const card = (name: string) => app.browser.$(`[data-menu-index][aria-label="${name}"]`);
  const quantityFields = () => cartQuantities(app);
  const requestsTo = async (path: string) =>
    (await cloud.requests()).filter((request) => request.path === path);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await serveMenu(cloud, ["Token", "Drinks", "default"], DISHES);
    await serveNoModifiers(cloud, 14);
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("leads the set list with default, without Token, and keeps the menu's order", async () => {
    // The grid may be drawn again while the menu settles: wait for the final order.
    const expected = JSON.stringify(["Apple Pie", "Zebra Cake", "7 Up"]);
    await waitFor(
      async () => JSON.stringify(await cardLabels()) === expected,
      "the three dishes in menu order",
      15_000,
    );

    const menuSets = await app.browser.$('button[title="Select menu category"]');
    await waitFor(async () => (await menuSets.getText()).includes("default"), "default active");
    await menuSets.click();
    const options = await app.browser.execute(() =>
      Array.from(document.querySelectorAll('[role="option"]')).map((o) => o.textContent),
    );
    expect(options).toEqual(["default ✓", "Drinks"]);
    await menuSets.click();
  });

  it("gives a dish picked twice one line of 2 after one modifiers request", async () => {
    await cloud.clearRequests();
    await (await card("Apple Pie")).click();
    await waitFor(async () => (await quantityFields()).length === 1, "the first cart line");
    await (await card("Apple Pie")).click();
    await waitFor(async () => (await quantityFields())[0]?.value === "2", "the line's quantity 2");
    expect(await quantityFields()).toEqual([{ name: "Quantity of Apple Pie", value: "2" }]);
    expect(await requestsTo("/api/v1/menu/item/14/modifiers")).toHaveLength(1);
  });

  it("reads the menu of the set picked", async () => {
    await cloud.clearRequests();
    await (await app.browser.$('button[title="Select menu category"]')).click();
    await (await app.browser.$('[role="option"]=Drinks')).click();
    await waitFor(
      async () =>
        (await requestsTo("/api/v1/menu/latest")).some((r) => r.query === "menu_category=Drinks"),
      "the Drinks menu read",
    );
  });
});
