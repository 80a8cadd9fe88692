// Stock adjustment and menu-item links in the real window against the fixture
// cloud: wastage held against the stock on the page, then recorded; goods
// received without a supplier; a frame key kept from the frame while the
// dialog is open; and a link of Basmati Rice to Paneer Tikka created,
// changed and removed.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { bodiesSentTo, cloudHost, dialogFocused, sentTo, waitFor, type App } from "../harness";
import { dashboardApps, openInventory, type Dashboard } from "../dashboard";

const INVENTORY = "/dashboard/inventory";
const LINKS = "Assign Menu Item : Basmati Rice";
const INVENTORY_API = /^\/api\/v1\/inventory\//;
const LINK_API = /^\/api\/v1\/inventory\/menu-item-link\//;

// Each case opens dialogs, lists and alerts that animate in and out: on a
// loaded two-core machine that alone takes most of a minute.
describe("stock adjustment and menu links", { timeout: 120_000 }, () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const shows = (text: string) => dashboard.shows(text);
  const adjustDialog = () =>
    dashboard.shown('[role="dialog"][aria-labelledby="adjust-stock-title"]');
  const linksDialog = (name = LINKS) => dashboard.shown(`[role="dialog"][aria-label="${name}"]`);
  // Presses a control once the popups have stopped moving.
  const press = async (control: { click: () => Promise<unknown> }) => {
    await dashboard.settled();
    await control.click();
  };
  // Types over whatever the field holds.
  const typeInto = async (input: { click: () => Promise<unknown> }, text: string) => {
    await press(input);
    await app.browser.keys(["Control", "a"]);
    await app.browser.keys(text);
  };
  const quantity = async () => (await adjustDialog()).$("label*=Quantity to Adjust").$("input");
  // Counted in the page: an alert leaving mid-count is no stale element.
  const noAlerts = () =>
    waitFor(
      async () =>
        app.browser.execute(() => document.querySelectorAll('[role="alertdialog"]').length === 0),
      "the alert to close itself",
      15_000,
    );
  const stockOfRice = () =>
    app.browser.execute(
      () =>
        document.querySelector("table.inventory-table tbody tr")?.children[3]?.textContent ?? "",
    );
  // Opens the list shown by the button reading `current` and picks `choice`.
  const choose = async (current: string, choice: string) => {
    await press(await (await adjustDialog()).$(`button*=${current}`));
    await press(await (await app.browser.$('[role="listbox"]')).$(`li=${choice}`));
    await (await adjustDialog()).$(`button*=${choice}`).waitForDisplayed({ timeout: 15_000 });
  };
  const adjust = async () => press(await (await adjustDialog()).$("button=Adjust"));
  const openAdjust = async () => {
    await press(await dashboard.button("Adjust Stock"));
    await shows("Adjust Stock: Basmati Rice");
    // The dialog focuses its quantity a moment after opening; typing before
    // then would lose the focus to it.
    await dialogFocused(app);
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    ({ app, dashboard } = await openInventory(cloud, launch));
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("refuses wastage above the stock, then records wastage with its reason", async () => {
    await openAdjust();
    await cloud.clearRequests();
    await typeInto(await quantity(), "5");
    await choose("Correction", "Wastage");
    await adjust();
    await shows("Wastage quantity cannot exceed available stock");
    expect(await sentTo(cloud, "POST", INVENTORY_API)).toHaveLength(0);
    await noAlerts();
    expect(await (await adjustDialog()).isDisplayed()).toBe(true);

    await typeInto(await quantity(), "2");
    await choose("Spoilage", "Quality Issues");
    await adjust();
    await shows("Stock adjusted successfully. Reason: Wastage recorded (Quality Issues)");
    expect(await bodiesSentTo(cloud, "POST", "/api/v1/inventory/items/wastage")).toEqual([
      expect.objectContaining({ inventory_item_id: 1, quantity: 2, reason: "Quality Issues" }),
    ]);
    // A row replaced by a change's answer shows the stock unformatted until the next visit.
    expect(await stockOfRice()).toBe("2 kg");
    await noAlerts();
  });

  it("receives goods with a note and no supplier, the frame's keys kept away", async () => {
    await openAdjust();
    // "S" pressed outside the fields opens the settings on any other screen.
    await dashboard.settled();
    await app.browser.execute(() =>
      document.querySelector<HTMLElement>('[role="dialog"] header button')?.focus(),
    );
    await app.browser.keys("s");
    expect(await dashboard.path()).toBe(INVENTORY);
    expect(await (await adjustDialog()).isDisplayed()).toBe(true);

    await cloud.clearRequests();
    await typeInto(await quantity(), "3");
    await choose("Correction", "Received");
    await typeInto(await (await adjustDialog()).$("textarea"), "evening van");
    await adjust();
    await shows("Stock adjusted successfully. Reason: Stock received");
    const received = await bodiesSentTo(cloud, "POST", "/api/v1/inventory/items/1/receive");
    expect(received).toHaveLength(1);
    expect(received[0]).toMatchObject({ quantity: 3, notes: "evening van" });
    expect(received[0]).not.toHaveProperty("supplier");
    expect(await stockOfRice()).toBe("5 kg");
    await noAlerts();
  });

  it("links Paneer Tikka found by its search", async () => {
    await press(await dashboard.button("Assign Menu Item"));
    await shows("No menu items linked yet");
    await typeInto(
      await (await linksDialog()).$('input[placeholder="Search menu items..."]'),
      "pan",
    );
    await press(await (await linksDialog()).$("button*=Paneer Tikka"));
    await shows("Selected: Paneer Tikka");
    await typeInto(await (await linksDialog()).$("label*=Quantity Per Order").$("input"), "0.25");
    await cloud.clearRequests();
    await press(await (await linksDialog()).$("button=Save"));
    await shows("Menu item linked successfully");
    expect(await bodiesSentTo(cloud, "POST", "/api/v1/inventory/menu-item-link/")).toEqual([
      { menu_item_id: expect.any(Number), inventory_item_id: 1, quantity_per_order: 0.25 },
    ]);
    await noAlerts();
  });

  it("changes the link's quantity", async () => {
    await press(await dashboard.button("Assign Menu Item"));
    await shows("0.25 /order");
    await cloud.clearRequests();
    await press(await (await linksDialog()).$('button[title="Edit quantity"]'));
    const edit = await linksDialog("Edit Link Quantity");
    await typeInto(await edit.$("input"), "0.5");
    await press(await edit.$("button=Save"));
    await shows("Link Updated");
    await shows("0.5 /order");
    expect(await bodiesSentTo(cloud, "PUT", LINK_API)).toEqual([{ quantity_per_order: 0.5 }]);
  });

  it("removes the link", async () => {
    await cloud.clearRequests();
    await press(await (await linksDialog()).$('button[title="Remove link"]'));
    await press(await (await dashboard.dialog("Remove Menu Item Link")).$("button=Remove"));
    await shows("No menu items linked yet");
    expect(await sentTo(cloud, "DELETE", LINK_API)).toHaveLength(1);
  });
});
