// One press is one write, in the real window against the fixture cloud: a
// double click on "Adjust" for a wastage of 3 kg of Basmati Rice (4 kg in
// stock), with the cloud holding the first request's answer until the double
// click is over, so the second click lands while the first request runs. The
// cloud records one adjustment and its stock goes down by 3, not twice.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, sentTo, waitFor, type App } from "../harness";
import { dashboardApps, openInventory, type Dashboard } from "../dashboard";

const WASTAGE = "/api/v1/inventory/items/wastage";

describe("adjusting stock", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const riceStock = () =>
    app.browser.execute(() => {
      const row = Array.from(document.querySelectorAll("table.inventory-table tbody tr")).find(
        (tr) => tr.children[1]?.textContent?.trim() === "Basmati Rice",
      );
      return row?.children[3]?.textContent ?? "";
    });

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    ({ app, dashboard } = await openInventory(cloud, launch));
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("a double click on Adjust writes off 3 kg once", async () => {
    const row = await dashboard.shown('//tr[td[normalize-space()="Basmati Rice"]]');
    await (await row.$('button[aria-label="Adjust Stock"]')).click();
    const dialog = await dashboard.shown('[role="dialog"][aria-labelledby="adjust-stock-title"]');
    await dashboard.settled();
    const quantity = await dialog.$('.inventory-adjust-form input[type="number"]');
    await quantity.setValue("3");
    await waitFor(async () => (await quantity.getValue()) === "3", "the quantity typed");
    await (await dialog.$('.inventory-adjust-form button[aria-haspopup="listbox"]')).click();
    await (await dashboard.shown('[role="option"]=Wastage')).click();
    await dashboard.settled();

    await cloud.clearRequests();
    // Only the first write is held: a second one would be run at once.
    await cloud.addRule({ method: "POST", path: WASTAGE, hold: true, times: 1 });
    await (await dialog.$('.inventory-adjust-form button[type="submit"]')).doubleClick();
    await waitFor(
      async () => (await cloud.held()).some((hold) => hold.path === WASTAGE),
      "the fixture to hold the wastage",
    );
    expect(await cloud.release()).toBe(1);
    await dashboard.alertShows("Stock Adjusted");

    const sent = await sentTo(cloud, "POST", WASTAGE);
    expect(sent).toHaveLength(1);
    expect(JSON.parse(sent[0].body)).toMatchObject({ inventory_item_id: 1, quantity: 3 });
    expect(await cloud.stockAdjustments()).toEqual([
      { inventory_item_id: 1, kind: "wastage", change: -3 },
    ]);
    const stored = await cloud.inventory();
    expect(stored.map(({ id, item_name, quantity }) => ({ id, item_name, quantity }))).toEqual([
      { id: 1, item_name: "Basmati Rice", quantity: 1 },
    ]);
    await waitFor(async () => /^1(\.00)? kg$/.test(await riceStock()), "1 kg left on the page");
  });
});
