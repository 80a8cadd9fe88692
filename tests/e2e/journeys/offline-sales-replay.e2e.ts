// Sales made while the network is down reach the cloud once, and whole, in
// the real window against the run's fixture cloud and one loopback printer:
// a cloud order resumed from Recent Orders gets a dish and its KOT offline,
// is opened again from its offline row and paid by Cash, and a second cart
// is paid by Cash offline. When the network returns, the recent orders view
// replays both; the fixture runs the first bill's finalise and loses its
// answer. After the replays the cloud holds the resumed order with both its
// dishes and the second sale, each with exactly one bill, and nothing waits
// on the till.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, sentTo, waitFor, type App } from "../harness";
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

describe("offline sales replayed to the cloud", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const press = async (label: string) => (await dashboard.buttonShowing(label)).click();
  const cartLines = async () => (await cartQuantities(app)).length;
  const openRecent = async () => {
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
  };
  const waiting = async () =>
    ((await app.invoke("get_offline_orders", {})) as { value: unknown[] }).value;

  // The web view's network flag, as a dropped or returning network shows it.
  const setNetwork = (online: boolean) =>
    app.browser.execute((up) => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => up });
      window.dispatchEvent(new Event(up ? "online" : "offline"));
    }, online);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setPreferences(PLAIN_BILLING);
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
    await cloud.reset();
  });

  it("a resumed order's offline KOT and payment and an offline cash sale: every line, one bill each", async () => {
    const resumed = await cloud.addOrder({
      table_no: "5",
      status: "in_progress",
      items: [{ menu_item_id: PANEER_TIKKA, quantity: 1 }],
    });
    await openRecent();
    await (await dashboard.shown(`[data-order-id="ORD-${resumed}"]`)).click();
    await dashboard.shows(`Order #${resumed} loaded successfully`);
    await waitFor(async () => (await cartLines()) === 1, "the resumed order's line");

    await setNetwork(false);
    await dashboard.pickDish("Dal Makhani");
    await waitFor(async () => (await cartLines()) === 2, "the added dish");
    await press("Print KOT");
    await printer.closed(15_000, 1);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);
    expect(printer.received().toString("latin1")).toContain("Dal Makhani");

    // The cashier settles the resumed order from its offline row, as the till now shows it.
    const [kot] = (await waiting()) as { temp_id: string }[];
    await openRecent();
    await (await dashboard.shown(`[data-order-id="${kot.temp_id}"]`)).click();
    await dashboard.shows(`Order #${kot.temp_id} loaded successfully`);
    await waitFor(async () => (await cartLines()) === 2, "the resumed order's two lines");
    await press("Cash");
    await dashboard.alertShows("Offline Payment Saved");
    // The success alert closes by itself; the next dish is picked once it is gone.
    await waitFor(
      async () =>
        !(await app.browser.execute(() => !!document.querySelector('[role="alertdialog"]'))),
      "the alert closed",
      15_000,
    );
    await waitFor(async () => (await cartLines()) === 0, "the settled order cleared", 15_000);

    await dashboard.pickDish("Paneer Tikka");
    await waitFor(async () => (await cartLines()) === 1, "the second cart");
    await press("Cash");
    await waitFor(async () => (await cartLines()) === 0, "the paid cart cleared", 15_000);
    expect(await waiting()).toHaveLength(2);

    await cloud.addRule({
      method: "POST",
      path: "/api/v1/billing/finalize",
      drop: true,
      times: 1,
    });
    await cloud.clearRequests();
    await setNetwork(true);
    await openRecent();
    await waitFor(async () => (await waiting()).length === 0, "the offline list emptied", 60_000);

    const orders = (await cloud.orders()).map((o) => ({
      id: o.id,
      status: o.status,
      lines: o.items.map((l) => [l.menu_item_id, l.quantity]),
    }));
    expect(orders).toEqual([
      {
        id: resumed,
        status: "completed",
        lines: [
          [PANEER_TIKKA, 1],
          [DAL_MAKHANI, 1],
        ],
      },
      { id: expect.any(Number), status: "completed", lines: [[PANEER_TIKKA, 1]] },
    ]);
    const bills = (await cloud.bills()).filter((b) => !b.voided).map((b) => b.order_id);
    expect(bills.sort((a, b) => a - b)).toEqual([resumed, orders[1].id]);
    expect(await sentTo(cloud, "POST", "/api/v1/billing/finalize")).toHaveLength(2);
  });
});
