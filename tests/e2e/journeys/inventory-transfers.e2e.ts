// The franchise transfers screen in the real window against the fixture
// cloud: a franchise owner sends Sugar from the inventory screen to a branch
// through the create dialog opened with the item chosen, history never opens
// it again, the status filter asks the cloud; the branch takes in 3 of the 5
// kg and disposes of the rest; a failed reload keeps the rows and its toast
// brings fresh ones.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, sentTo, waitFor, type App } from "../harness";
import { BRANCH_USER as BRANCH, dashboardApps, type Dashboard } from "../dashboard";

const TRANSFERS = "/dashboard/inventory-transfers";
const FRANCHISE = {
  id: 1,
  name: "Quillmar Test Group",
  description: null,
  owner_user_id: 1,
  status: "active",
  branches: [],
  created_at: "2026-01-01T09:00:00Z",
  updated_at: "2026-01-01T09:00:00Z",
};
const OWNER = {
  identifier: "franchise@quillmar.test",
  password: "franchise-pass",
  token: "franchise-token",
  owner_id: 1,
  actor: { id: 1, name: "Owner", franchise_role: "owner", franchise_id: 1 },
  franchise: FRANCHISE,
};

describe("the franchise transfers screen", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const shows = (text: string) => dashboard.shows(text);
  const dialogCount = () => app.browser.$$('[role="dialog"]').length;
  // Sets a field as typing would, for fields WebDriver cannot type into (a date).
  const setField = (selector: string, value: string) =>
    app.browser.execute(
      (sel, text) => {
        const input = document.querySelector<HTMLInputElement>(sel)!;
        const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
        setter.call(input, text);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      },
      selector,
      value,
    );
  const typeQuantity = async (text: string) => {
    await (await app.browser.$('[role="dialog"] input[inputmode="decimal"]')).click();
    await app.browser.keys(["Control", "a"]);
    await app.browser.keys(text);
  };
  const qtyOf = (id: number) =>
    app.browser.execute(
      (wanted) =>
        Array.from(document.querySelectorAll("table.transfer-table tbody tr")).find(
          (tr) => tr.children[0]?.textContent === String(wanted),
        )?.children[4]?.textContent ?? null,
      id,
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.addUser(OWNER);
    await cloud.addUser(BRANCH);
    const made = await fetch(`${cloudUrl}/api/v1/inventory/items/`, {
      method: "POST",
      headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
      body: JSON.stringify({
        sku_code: "SUG01",
        sku_name: "Sugar",
        sku_category: "Dry",
        sku_unit: "kg",
        quantity: 12.5,
      }),
    });
    expect(made.status).toBe(200);
    const started = await launch();
    app = started.app;
    dashboard = started.dashboard;
    await dashboard.signIn(OWNER.identifier, OWNER.password, "owner");
    await (await dashboard.button("Inventory Control")).click();
    await shows("Sugar");
  }, 120_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("creates a transfer of Sugar from its row, the item locked", async () => {
    await app.browser.execute(() =>
      Array.from(document.querySelectorAll("tr"))
        .find((tr) => tr.textContent?.includes("SUG01"))
        ?.querySelector<HTMLButtonElement>('button[title="Transfer Item"]')
        ?.click(),
    );
    await shows("New Inventory Transfer");
    expect(await dashboard.path()).toBe(TRANSFERS);
    const item = await app.browser.$("#transfer-item");
    await waitFor(
      async () => (await item.getText()) === "Sugar (SUG01) — 12.5 kg",
      "Sugar chosen",
      15_000,
    );
    expect(await item.isEnabled()).toBe(false);

    await (await app.browser.$("#transfer-branch")).click();
    await (await app.browser.$("li=12 CMH Road — Indiranagar Branch")).click();
    await typeQuantity("13");
    await (await dashboard.buttonShowing("Create Transfer")).click();
    await shows("Quantity cannot exceed available stock (12.5)");

    await typeQuantity("5");
    await setField('[role="dialog"] input[type="date"]', "2026-12-31");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Create Transfer")).click();
    await shows("Transfer created successfully");
    const posts = await sentTo(cloud, "POST", "/api/v1/inventory/transfers/");
    expect(posts).toHaveLength(1);
    expect(Object.keys(JSON.parse(posts[0].body)).sort()).toEqual(
      ["expires_at", "inventory_item_id", "quantity", "to_user_id"].sort(),
    );
    expect(JSON.parse(posts[0].body)).toMatchObject({
      to_user_id: 21,
      quantity: 5,
      expires_at: "2026-12-31",
    });
    await waitFor(
      async () => (await sentTo(cloud, "GET", "/api/v1/inventory/transfers/franchise")).length > 0,
      "the list reloaded",
      15_000,
    );
    const [reload] = await sentTo(cloud, "GET", "/api/v1/inventory/transfers/franchise");
    expect(reload.query).toBe("");
    await waitFor(async () => (await dialogCount()) === 0, "the dialog closed", 15_000);
  });

  it("never opens the dialog again through Back and Forward", async () => {
    await app.browser.back();
    await waitFor(async () => (await dashboard.path()) === "/dashboard/inventory", "back", 15_000);
    await app.browser.forward();
    await waitFor(async () => (await dashboard.path()) === TRANSFERS, "forward", 15_000);
    await shows("Inventory Transfers");
    await shows("New Transfer");
    expect(await dialogCount()).toBe(0);
  });

  it("asks the cloud for pending transfers", async () => {
    await cloud.clearRequests();
    await (await app.browser.$('select[aria-label="Status"]')).selectByVisibleText("Pending");
    await waitFor(
      async () => (await sentTo(cloud, "GET", "/api/v1/inventory/transfers/franchise")).length > 0,
      "the pending list",
      15_000,
    );
    const [asked] = await sentTo(cloud, "GET", "/api/v1/inventory/transfers/franchise");
    expect(asked.query).toBe("status=pending");
  });

  it("lets the branch take in 3 of 5 kg and dispose of the rest", async () => {
    await dashboard.signIn(BRANCH.identifier, BRANCH.password, "owner");
    await app.browser.url(`quillmar://app.localhost${TRANSFERS}`);
    await shows("Sugar");
    await app.browser.execute(() =>
      Array.from(document.querySelectorAll("table.transfer-table tbody tr"))
        .find((tr) => tr.textContent?.includes("Sugar"))
        ?.querySelector<HTMLButtonElement>('button[title="Accept"]')
        ?.click(),
    );
    await shows("Requested Quantity");
    await typeQuantity("3");
    await (await app.browser.$('[role="dialog"] select')).selectByAttribute("value", "dispose");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Accept Transfer")).click();
    await shows("Transfer partially accepted");
    const [accept] = (await cloud.requests()).filter(
      (r) => r.method === "POST" && r.path.endsWith("/accept"),
    );
    expect(JSON.parse(accept.body)).toEqual({
      accepted_quantity: 3,
      shortfall_disposition: "dispose",
    });
    await waitFor(async () => (await qtyOf(2)) === "3/5 kg", "row 3/5 kg", 15_000);
  });

  it("keeps the rows when a reload fails and brings fresh ones on retry", async () => {
    await cloud.addRule({
      path: "/api/v1/inventory/transfers/branch/21",
      method: "GET",
      status: 500,
      body: { message: "down" },
      times: 1,
    });
    await (await dashboard.button("Refresh")).click();
    await shows("Request failed with status 500");
    expect(await qtyOf(2)).toBe("3/5 kg");
    // Meanwhile the shortfall is settled elsewhere: the retry must show it.
    const disposed = await fetch(`${cloudUrl}/api/v1/inventory/transfers/2/dispose`, {
      method: "POST",
      headers: { Authorization: "Bearer branch-token", "Content-Type": "application/json" },
      body: "{}",
    });
    expect(disposed.status).toBe(200);
    await cloud.clearRequests();
    await app.browser.execute(() =>
      Array.from(document.querySelectorAll<HTMLElement>("*"))
        .filter((el) => el.textContent === "Request failed with status 500")
        .pop()
        ?.click(),
    );
    await waitFor(
      async () => (await sentTo(cloud, "GET", "/api/v1/inventory/transfers/branch/21")).length > 0,
      "the retry",
      15_000,
    );
    await waitFor(async () => (await qtyOf(2)) === "5 kg", "fresh rows", 15_000);
    await shows("Disposed");
  });
});
