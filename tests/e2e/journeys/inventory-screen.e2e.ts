// The inventory screen in the real window against the fixture cloud: the
// low Basmati Rice row, a new item filled from the SKU catalogue, a frame key
// kept from the frame while the dialog is open, and copying a SKU.
import type { ChainablePromiseElement } from "webdriverio";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const INVENTORY = "quillmar://app.localhost/dashboard/inventory";

describe("the inventory screen", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const shows = (text: string) =>
    waitFor(
      async () =>
        app.browser
          .execute((t) => document.body.innerText.includes(t), text)
          .catch(() => false) as Promise<boolean>,
      `"${text}" on the page`,
      15_000,
    );
  const type = async (input: ChainablePromiseElement, text: string) => {
    await input.click();
    for (const key of text) await app.browser.keys(key);
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    const started = await launch();
    app = started.app;
    dashboard = started.dashboard;
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await app.browser.url(INVENTORY);
    await shows("Basmati Rice");
  }, 120_000);
  afterAll(stopAll);

  it("marks the low row and adds Milk from the catalogue", async () => {
    const low = await app.browser.execute(
      () => document.querySelector("td[data-low]")?.textContent ?? "",
    );
    expect(low).toBe("4.00 kg");

    await (await dashboard.buttonShowing("Add New Item")).click();
    await type(app.browser.$('input[placeholder="Click to browse or type to search..."]'), "SKU-M");
    await (await app.browser.$("li*=SKU-MILK")).click();
    const dialog = () => app.browser.$('[role="dialog"]');
    await waitFor(
      async () => (await (await dialog()).$("label*=Item Name").$("input").getValue()) === "Milk",
      "Milk filled in",
      15_000,
    );
    expect(await (await dialog()).$("label*=Unit").$("select").isEnabled()).toBe(false);

    await app.browser.keys("s");
    expect(await dashboard.path()).toBe("/dashboard/inventory");

    await type((await dialog()).$("label*=Quantity to Add").$("input"), "5");
    await type((await dialog()).$("label*=Low Stock Threshold").$("input"), "1");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Save")).click();
    await shows('New item "Milk" created successfully');
    const posts = (await cloud.requests()).filter(
      (r) => r.method === "POST" && r.path === "/api/v1/inventory/items/",
    );
    expect(posts).toHaveLength(1);
  });

  it("copies a SKU", async () => {
    await waitFor(
      async () => (await app.browser.$$('[role="dialog"]').length) === 0,
      "the alert to close",
      15_000,
    );
    await (await app.browser.$('button[title="Copy SKU"]')).click();
    await shows("SKU Copied");
  });
});
