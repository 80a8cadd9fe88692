// Orders coming back into the order screen in the real window, against the
// run's fixture cloud and companion and one loopback printer kept for every
// print:
//   - a parked order reopened from Recent Orders has no printed line; its KOT
//     writes the order back "in_progress" and prints every line;
//   - a completed order modified and paid in cash is stored as a new order
//     under the source's temp id with "-M1"; only then is the source's bill
//     voided with its reason and the source set to "admin_modified";
//   - a Swiggy order without a diner's name, handed over from the online
//     orders popup, shows "Swiggy Customer"; Accept sends the minutes of its
//     estimated time as `prep_time`, Reject names the restaurant by the
//     profile's own Swiggy id.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { connectCompanion, type RemoteCompanion } from "../../fixtures/companion.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { cartQuantities, dashboardApps, PLAIN_BILLING, type Dashboard } from "../dashboard";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

// Dishes of the fixture's seeded "Default" menu.
const PANEER_TIKKA = 1;
const DAL_MAKHANI = 3;
const SWIGGY_ID = "SW-REST-77";
const SOURCE_TEMP_ID = "POSE2E0101250007";

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

/** A Swiggy order of now as the companion lists it, with no diner's name. */
function namelessSwiggyOrder(order_id: string) {
  const now = new Date().toISOString();
  return {
    order_id,
    last_updated_time: now,
    prep_time_predicted: 25,
    status: { order_status: "ordered", delivery_status: "", ordered_time: now },
    cart: {
      items: [
        {
          item_id: "s-1",
          name: "dal makhani",
          quantity: 2,
          sub_total: 90,
          final_sub_total: 180,
          total: 180,
          category: "",
          sub_category: "",
          is_veg: "1",
        },
      ],
    },
    bill: 180,
    customer: {},
    customer_area: "",
  };
}

describe("resuming, modifying and platform orders", () => {
  let cloud: RemoteCloud;
  let companion: RemoteCompanion;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const press = async (label: string) => (await dashboard.buttonShowing(label)).click();
  const cartLines = async () => (await cartQuantities(app)).length;
  const printedRows = () =>
    app.browser.execute(() => document.querySelectorAll(".cart-row--printed").length);
  const writes = async () =>
    (await cloud.requests())
      .filter((r) => r.method !== "GET" && /^\/api\/v1\/(orders|billing)/.test(r.path))
      .map((r) => ({ call: `${r.method} ${r.path}`, body: r.body ? JSON.parse(r.body) : null }));
  const openRecent = async () => {
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    companion = connectCompanion(companionUrl());
    await cloud.reset();
    await companion.reset();
    await cloud.setPreferences({ ...PLAIN_BILLING, swiggy_id: SWIGGY_ID });
    printer = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await savePrinters(app, [
      { ...networkPrinter(printer.port, "80mm"), isConnected: true, printMethod: "all" },
    ]);
  });
  afterAll(async () => {
    await stopAll();
    printer?.server.close();
    await companion?.reset();
    await cloud.reset();
  });

  it("a parked order comes back unprinted and its KOT sends every line", async () => {
    const parked = await cloud.addOrder({
      table_no: "5",
      status: "parked",
      items: [
        { menu_item_id: PANEER_TIKKA, quantity: 2 },
        { menu_item_id: DAL_MAKHANI, quantity: 1 },
      ],
    });
    await openRecent();
    await (await dashboard.shown(`[data-order-id="ORD-${parked}"]`)).click();
    await dashboard.shows(`Order #${parked} loaded successfully`);
    await waitFor(async () => (await cartLines()) === 2, "the order's two lines");
    expect(await printedRows()).toBe(0);

    await cloud.clearRequests();
    await press("Print KOT");
    await printer.closed(15_000, 1);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);
    const put = (await writes()).find((w) => w.call === `PUT /api/v1/orders/${parked}`);
    expect(put?.body).toMatchObject({ status: "in_progress" });
    const ticket = printer.received().toString("latin1");
    expect(ticket).toContain("Paneer Tikka");
    expect(ticket).toContain("Dal Makhani");
  });

  it("a completed order modified and paid: the copy first, then the void and admin_modified", async () => {
    const source = await cloud.addOrder({
      status: "completed",
      temp_client_id: SOURCE_TEMP_ID,
      items: [{ menu_item_id: DAL_MAKHANI, quantity: 1 }],
    });
    await openRecent();
    const row = await dashboard.shown(`[data-order-id="ORD-${source}"]`);
    await (await row.$('button[aria-label="More Options"]')).click();
    const menu = await dashboard.shown(`[role="dialog"][aria-label="ORD-${source}"]`);
    await (await menu.$("button*=Modify Order")).click();
    await dashboard.shows(`New Temp ID: ${SOURCE_TEMP_ID}-M1`);
    await waitFor(async () => (await cartLines()) === 1, "the copied line");

    await cloud.clearRequests();
    await press("Cash");
    await printer.closed(15_000, 2);
    await waitFor(
      async () => (await writes()).some((w) => w.call === `PUT /api/v1/orders/${source}`),
      "the source let go",
      15_000,
    );
    const calls = await writes();
    expect(calls.map((w) => w.call)).toEqual([
      "POST /api/v1/orders",
      "POST /api/v1/billing/finalize",
      `POST /api/v1/billing/void/by-order/${source}`,
      `PUT /api/v1/orders/${source}`,
    ]);
    expect(calls[0].body).toMatchObject({ temp_client_id: `${SOURCE_TEMP_ID}-M1` });
    expect(calls[2].body).toEqual({ reason: "Order Modified (New Order Created)" });
    expect(calls[3].body).toMatchObject({ id: source, status: "admin_modified" });
  });

  it("a nameless Swiggy order is shown, accepted with its minutes, another rejected for the restaurant", async () => {
    // Switched on only here: with Swiggy on, the recent view opens on its history.
    await cloud.setPreferences({ swiggy_enabled: true });
    await dashboard.open();
    await companion.addRule({
      method: "GET",
      path: "/api/v1/swiggy/orders",
      status: 200,
      body: {
        statusCode: 0,
        statusMessage: "Success",
        restaurantData: [
          {
            restaurantId: "SW-REST-1",
            orders: [namelessSwiggyOrder("SW-1001"), namelessSwiggyOrder("SW-1002")],
          },
        ],
      },
    });
    const take = async (id: string) => {
      await (await dashboard.button("Swiggy (Online)")).click();
      const popup = await dashboard.shown('[role="dialog"][aria-label="Online Orders"]');
      await dashboard.settled();
      await (await popup.$(`button*=#${id}`)).click();
      await (await popup.$('button[aria-label="Close"]')).click();
      await dashboard.shows(`ID: ${id}`);
      await dashboard.shows("Swiggy Customer");
    };

    await take("SW-1001");
    expect(await (await dashboard.shown('select[aria-label="Order type"]')).getValue()).toBe(
      "delivery",
    );
    const minutes = parseInt(
      await (await dashboard.shown('[data-testid="estimated-time"]')).getText(),
      10,
    );
    await companion.clearRequests();
    await press("Accept");
    await dashboard.alertShows("SWIGGY order #SW-1001 has been accepted!");
    const accepted = (await companion.requests()).find((r) =>
      r.path.endsWith("/swiggy/orders/accept"),
    );
    expect(new URLSearchParams(accepted?.query)).toEqual(
      new URLSearchParams({ order_id: "SW-1001", prep_time: String(minutes) }),
    );

    await take("SW-1002");
    await press("Reject");
    await dashboard.alertShows("Are you sure you want to reject SWIGGY order #SW-1002?");
    await press("Yes, Proceed");
    await dashboard.shows("SWIGGY order #SW-1002 has been rejected.");
    const rejected = (await companion.requests()).find((r) =>
      r.path.endsWith("/swiggy/orders/reject"),
    );
    expect(new URLSearchParams(rejected?.query).get("restaurant_id")).toBe(SWIGGY_ID);
  });
});
