// Order ids and the kept cart in the real window against the run's fixture
// cloud back end: the first dish of a cart draws a device-made id shown by
// its last three digits, a dish with modifier groups adds a line at the price
// its choices give, ten digits in the diner panel attach the loyalty
// programme's diner, and after a host restart on the same profile the cart
// and its id come back.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  connectCloud,
  modifierGroup,
  modifierOption,
  type RemoteCloud,
} from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import {
  cartQuantities,
  dashboardApps,
  fixtureDish,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";

const PIZZA_GROUPS = [
  modifierGroup(1, 16, 1, "Size", "multiple", true, [
    modifierOption(1, 1, "Regular", "override", 150),
    modifierOption(2, 1, "Slice", "override", 20),
  ]),
];

const DINER = "9000000001";

describe("order ids and the kept cart", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const quantityFields = () => cartQuantities(app);
  const shownId = () =>
    app.browser.execute(
      () => document.querySelector('[data-testid="order-id"]')?.textContent ?? null,
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await serveMenu(
      cloud,
      ["default"],
      [fixtureDish(14, "apple pie", "Desserts"), fixtureDish(16, "pizza", "Mains", { price: 100 })],
    );
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/menu/item/16/modifiers",
      status: 200,
      body: {
        menu_item_id: 16,
        dish_name: "pizza",
        base_price: 100,
        modifier_groups: PIZZA_GROUPS,
      },
    });
    await serveNoModifiers(cloud, 14);
    // The seeded diner, worth 15,400 rupees so far.
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/loyalty/balance",
      status: 200,
      body: { customer_id: 1, points_balance: 15_400, balance: "50.00" },
    });
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("draws the id with the first line and shows its short form", async () => {
    await dashboard.pickDish("Apple Pie");
    await waitFor(async () => (await shownId()) !== null, "the order id");
    expect(await shownId()).toBe("ID: 001");
    // The kept cart is written just after the change is drawn.
    const keptTempId = async () =>
      JSON.parse((await dashboard.stored("persistedCart")) ?? "{}").tempOrderId as unknown;
    await waitFor(async () => typeof (await keptTempId()) === "string", "the kept temp id");
    expect(await keptTempId()).toMatch(/^POS[0-9A-Z]{4}\d{6}001$/);
  });

  it("adds a dish with modifiers at the price its choices give", async () => {
    await dashboard.pickDish("Pizza");
    const dialog = await dashboard.shown('[role="dialog"][aria-label="pizza"]');
    await (await dashboard.shown('input[type="checkbox"]')).click();
    const boxes = await dialog.$$('input[type="checkbox"]');
    await boxes[1].click();
    await (await dashboard.button("More Slice")).click();
    await (await dialog.$("button=Add to Order")).click();
    await waitFor(async () => (await quantityFields()).length === 2, "the modifier line");
    const totals = await app.browser.execute(() =>
      Array.from(document.querySelectorAll(".cart-row__total")).map((t) => t.textContent),
    );
    expect(totals[1]).toBe("₹190");
    expect(await shownId()).toBe("ID: 001");
  });

  it("attaches the loyalty programme's diner at ten digits", async () => {
    await cloud.clearRequests();
    await (await dashboard.button("Add / view customer")).click();
    await (await dashboard.shown('input[aria-label="Customer mobile number"]')).setValue(DINER);
    const panel = await dashboard.shown('section[aria-label="Customer"]');
    await waitFor(async () => (await panel.getText()).includes("LTV: ₹15.4K"), "the diner's LTV");
    expect(await panel.getText()).toContain(`Meera (${DINER})`);
    const loyalty = (await cloud.requests()).filter((r) => r.path.startsWith("/api/v1/loyalty/"));
    expect(loyalty.map((r) => [r.method, r.path, r.query])).toEqual([
      ["POST", "/api/v1/loyalty/customer/find-or-create", ""],
      ["GET", "/api/v1/loyalty/balance", `phone=${DINER}`],
    ]);
    expect(JSON.parse(loyalty[0].body)).toEqual({ phone: DINER, name: "" });
  });

  it("brings the cart and its id back after a restart", async () => {
    const kept = JSON.parse((await dashboard.stored("persistedCart")) ?? "{}");
    const profile = app.profile;
    await app.stop();
    ({ app, dashboard } = await launch(profile));
    await dashboard.open();
    await waitFor(async () => (await quantityFields()).length === 2, "the kept cart lines", 15_000);
    expect(await quantityFields()).toEqual([
      { name: "Quantity of Apple Pie", value: "1" },
      { name: "Quantity of Pizza", value: "1" },
    ]);
    expect(await shownId()).toBe("ID: 001");
    const restored = JSON.parse((await dashboard.stored("persistedCart")) ?? "{}");
    expect(restored.tempOrderId).toBe(kept.tempOrderId);
  });
});
