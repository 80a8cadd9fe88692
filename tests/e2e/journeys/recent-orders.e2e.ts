// The order screen's "Recent Orders" tab in the real window, against the
// run's fixture cloud back end and companion service:
//   - the cloud's five-day read (start, end, limit 500) lists the orders
//     changed within 72 hours newest first, one without total_amount at the
//     sum of its lines; an order waiting in the local store is posted by the
//     automatic sync at once ("Sync Complete: 1");
//   - with order creation failing, a second waiting order stays silently
//     (badge 1) and the sync button reports "Sync Failed: 1";
//   - with Swiggy in the profile and logged in, "🟠 Swiggy" swaps in its history.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { connectCompanion, type RemoteCompanion } from "../../fixtures/companion.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, fixtureDish, serveMenu, type Dashboard } from "../dashboard";

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

const hoursAgo = (h: number) => new Date(Date.now() - h * 3_600_000).toISOString();

const line = (menu_item_id: number, item_price: number) => ({
  id: menu_item_id * 10,
  menu_item_id,
  quantity: 1,
  item_price,
  item_status: "served",
});

const cloudOrder = (id: number, changedHoursAgo: number, fields: Record<string, unknown> = {}) => ({
  id,
  sequence_no: id - 70,
  user_id: "1",
  status: "completed",
  order_type: "dine_in",
  table_no: "4",
  temp_client_id: null,
  deleted: false,
  items: [line(21, 120)],
  total_amount: 120,
  created_at: hoursAgo(96),
  updated_at: hoursAgo(changedHoursAgo),
  ...fields,
});

/** A waiting order as the orders store keeps it. */
const waitingOrder = (tempId: string) => ({
  temp_id: tempId,
  order_data: JSON.stringify({
    items: [{ menu_item_id: 11, quantity: 2, selected_modifiers: [] }],
    order_type: "takeaway",
    status: "in_progress",
    temp_client_id: tempId,
  }),
  status: "pending_create",
  timestamp: Date.now(),
  retry_count: 0,
  total_amount: 122,
});

describe("the recent orders view", () => {
  let cloud: RemoteCloud;
  let companion: RemoteCompanion;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const rowIds = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll("[data-order-id]")).map((row) =>
        row.getAttribute("data-order-id"),
      ),
    );
  const alertText = () =>
    app.browser.execute(() => document.querySelector('[role="alertdialog"]')?.textContent ?? "");
  const posted = async (tempId: string) =>
    (await cloud.requests()).filter(
      (r) => r.method === "POST" && r.path === "/api/v1/orders" && r.body.includes(tempId),
    );
  const syncButton = () => dashboard.button("Sync Offline Orders");

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    companion = connectCompanion(companionUrl());
    await cloud.reset();
    await companion.reset();
    await companion.setLogin("swiggy", "logged_in");
    await cloud.setPreferences({ swiggy_enabled: true, swiggy_id: "SW-REST-1" });
    // Every menu set, "Token" too, answers this dish: cloud orders holding it
    // would be hidden as token orders, so theirs hold other dishes.
    await serveMenu(cloud, ["default"], [fixtureDish(11, "Masala Chai", "Beverages")]);
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/orders/recent",
      status: 200,
      body: [
        cloudOrder(71, 80),
        cloudOrder(72, 10),
        cloudOrder(73, 2, {
          total_amount: undefined,
          items: [line(21, 150), line(22, 150), line(23, 80)],
        }),
      ],
    });
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.shown('[role="tab"][aria-selected="true"]');
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
    await companion.reset();
  });

  it("lists the last 72 h newest first and syncs a waiting order at once", async () => {
    expect(
      await app.invoke("save_offline_order", { order: waitingOrder("TILL-E2E-1") }),
    ).toMatchObject({
      ok: true,
    });
    await cloud.clearRequests();
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();

    await waitFor(async () => (await posted("TILL-E2E-1")).length === 1, "the order posted");
    await waitFor(
      async () => (await alertText()).includes("Sync Complete: 1"),
      "the sync alert",
      15_000,
    );
    await waitFor(
      async () => JSON.stringify(await rowIds()) === JSON.stringify(["ORD-73", "ORD-72"]),
      "the cloud rows newest first, the 80-hour one left out",
    );
    const total = await app.browser.$('[data-order-id="ORD-73"] .recent-row__total');
    expect(await total.getText()).toBe("₹380.00");
    expect(await app.invoke("get_offline_orders", {})).toEqual({ ok: true, value: [] });

    const read = (await cloud.requests()).find((r) => r.path === "/api/v1/orders/recent");
    const query = Object.fromEntries(new URLSearchParams(read!.query));
    const window = await app.browser.execute(() => {
      const n = new Date();
      return {
        start: new Date(n.getFullYear(), n.getMonth(), n.getDate() - 5).toISOString(),
        end: new Date(n.getFullYear(), n.getMonth(), n.getDate(), 23, 59, 59, 999).toISOString(),
      };
    });
    expect(query).toEqual({ ...window, limit: "500" });
  });

  it("keeps an order the cloud refuses, silently, until the sync button reports it", async () => {
    await cloud.addRule({
      method: "POST",
      path: "/api/v1/orders",
      status: 500,
      body: { message: "database down" },
    });
    await waitFor(async () => (await alertText()) === "", "the earlier alert closed", 10_000);
    expect(
      await app.invoke("save_offline_order", { order: waitingOrder("TILL-E2E-2") }),
    ).toMatchObject({
      ok: true,
    });
    await (await dashboard.button("Refresh Orders")).click();

    await waitFor(async () => (await posted("TILL-E2E-2")).length >= 1, "the silent attempt");
    await waitFor(async () => (await syncButton()).isEnabled(), "the run over");
    const badge = await app.browser.$('[data-testid="offline-count"]');
    expect(await badge.getText()).toBe("1");
    expect(await alertText()).toBe("");

    await (await syncButton()).click();
    await waitFor(async () => (await alertText()).includes("Sync Failed: 1"), "the failure alert");
  });

  it("swaps in Swiggy's history from its button", async () => {
    await waitFor(async () => (await alertText()) === "", "the alert closed", 10_000);
    const swiggy = await dashboard.shown('button[title="View Swiggy Recent Orders"]');
    await waitFor(() => swiggy.isEnabled(), "Swiggy online and configured", 15_000);
    await swiggy.click();
    await waitFor(async () => (await rowIds()).length === 3, "the Swiggy rows", 15_000);
    expect((await rowIds()).sort()).toEqual(["SWIGGY-SW-901", "SWIGGY-SW-902", "SWIGGY-SW-903"]);
    const history = (await companion.requests()).find((r) =>
      r.path.endsWith("/swiggy/orderHistory"),
    );
    expect(history?.query).toBe("restaurant_id=SW-REST-1");
  });
});
