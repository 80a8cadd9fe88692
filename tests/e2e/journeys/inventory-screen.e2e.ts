// The inventory screen in the real window against the fixture cloud: the low
// Basmati Rice row, a new item filled from the SKU catalogue, a frame key kept
// from the frame while the dialog is open, a quantity added to the listed
// item by its typed SKU, copying a SKU, and a branch user's transfer with the
// item chosen beforehand.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, dialogFocused, sentTo, waitFor, type App } from "../harness";
import { BRANCH_USER as BRANCH, dashboardApps, openInventory, type Dashboard } from "../dashboard";

const INVENTORY = "/dashboard/inventory";
const ITEMS = /^\/api\/v1\/inventory\/items\//;

describe("the inventory screen", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const shows = (text: string) => dashboard.shows(text);
  const dialog = () => app.browser.$('[role="dialog"]');
  const field = async (label: string, tag: "input" | "select" = "input") =>
    (await dialog()).$(`label*=${label}`).$(tag);
  // Types over whatever the field holds, once the dialog has stopped moving
  // and has given its first field the focus.
  const typeInto = async (label: string, text: string) => {
    await dashboard.settled();
    await dialogFocused(app);
    const input = await field(label);
    await input.click();
    await app.browser.keys(["Control", "a"]);
    await app.browser.keys(text);
    await waitFor(async () => (await input.getValue()) === text, `${label}: ${text}`);
  };
  const dialogClosed = () =>
    waitFor(
      async () => (await app.browser.$$('[role="dialog"], [role="alertdialog"]').length) === 0,
      "every dialog and alert to close",
      15_000,
    );
  const stockCells = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll("table.inventory-table tbody tr")).map((tr) => ({
        name: tr.children[1]?.textContent ?? "",
        stock: tr.children[3]?.textContent ?? "",
        low: tr.children[3]?.hasAttribute("data-low") ?? false,
      })),
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    ({ app, dashboard } = await openInventory(cloud, launch, [BRANCH]));
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("marks Basmati Rice low", async () => {
    expect(await dashboard.path()).toBe(INVENTORY);
    expect(await stockCells()).toEqual([{ name: "Basmati Rice", stock: "4.00 kg", low: true }]);
  });

  it("adds Milk from the catalogue while the frame's keys stay away", async () => {
    await (await dashboard.buttonShowing("Add New Item")).click();
    await typeInto("Select SKU", "SKU-M");
    await (await app.browser.$("li*=SKU-MILK")).click();
    await waitFor(
      async () => (await (await field("Item Name")).getValue()) === "Milk",
      "Milk filled in",
      15_000,
    );
    expect(await (await field("Item Name")).getAttribute("readonly")).not.toBeNull();
    const category = await field("Category", "select");
    const unit = await field("Unit", "select");
    expect([await category.getValue(), await category.isEnabled()]).toEqual(["Dairy", false]);
    expect([await unit.getValue(), await unit.isEnabled()]).toEqual(["liters", false]);

    // "S" pressed outside the fields opens the settings on any other screen.
    await app.browser.execute(() =>
      document.querySelector<HTMLElement>('[role="dialog"] header button')?.focus(),
    );
    await app.browser.keys("s");
    expect(await dashboard.path()).toBe(INVENTORY);
    expect(await (await dialog()).isDisplayed()).toBe(true);

    await typeInto("Quantity to Add", "5");
    await typeInto("Low Stock Threshold", "1");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Save")).click();
    await shows('New item "Milk" created successfully');
    const posts = await sentTo(cloud, "POST", ITEMS);
    expect(posts).toHaveLength(1);
    expect(JSON.parse(posts[0].body)).toMatchObject({
      sku_code: "SKU-MILK",
      sku_name: "Milk",
      sku_category: "Dairy",
      sku_unit: "liters",
      quantity: 5,
      low_stock_threshold: 1,
    });
    await dialogClosed();
    expect((await stockCells()).map((row) => row.name)).toEqual(["Basmati Rice", "Milk"]);
  });

  it("adds a quantity to the listed item whose SKU was typed", async () => {
    await (await dashboard.buttonShowing("Add New Item")).click();
    await typeInto("Select SKU", "SKU-RICE");
    await app.browser.keys("Tab");
    await shows('Found existing item "Basmati Rice". Adding quantity to this item.');
    await waitFor(
      async () => (await app.browser.$$('[role="alertdialog"]').length) === 0,
      "the notice to close itself",
      15_000,
    );
    await typeInto("Item Name", "Basmati Rice");
    await (await field("Category", "select")).selectByVisibleText("Grains");
    await typeInto("Quantity to Add", "3");
    await (await field("Unit", "select")).selectByVisibleText("kg");
    await typeInto("Low Stock Threshold", "5");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Save")).click();
    await shows('Added 3.00 to "Basmati Rice". New total: 7.00');
    const puts = await sentTo(cloud, "PUT", ITEMS);
    expect(puts.map((r) => r.path)).toEqual(["/api/v1/inventory/items/1"]);
    expect(JSON.parse(puts[0].body)).toMatchObject({ quantity: 3, reason: "correction" });
    expect(await sentTo(cloud, "POST", ITEMS)).toHaveLength(0);
    await dialogClosed();
    // A row replaced by a change's answer shows the stock unformatted until the next visit.
    expect((await stockCells())[0]).toEqual({ name: "Basmati Rice", stock: "7 kg", low: false });
  });

  it("copies a SKU", async () => {
    await (await app.browser.$('button[title="Copy SKU"]')).click();
    await shows("SKU Copied");
    await shows("SKU SKU-RICE copied to clipboard");
  });

  it("takes a branch user to the transfers with the item chosen", async () => {
    await dashboard.signIn(BRANCH.identifier, BRANCH.password, "owner");
    await (await dashboard.button("Inventory Control")).click();
    await shows("Basmati Rice");
    await (await app.browser.$('button[title="Transfer Item"]')).click();
    await waitFor(
      async () => (await dashboard.path()) === "/dashboard/inventory-transfers",
      "the transfers route",
      15_000,
    );
    // The transfers screen takes the item from the navigation and opens its
    // create dialog with the item chosen and locked.
    await shows("New Inventory Transfer");
    const item = await app.browser.$("#transfer-item");
    await waitFor(
      async () => (await item.getText()) === "Basmati Rice (SKU-RICE) — 7 kg",
      "Basmati Rice chosen",
      15_000,
    );
    expect(await item.isEnabled()).toBe(false);
  });
});
