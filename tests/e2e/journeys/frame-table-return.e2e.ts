// A loaded order survives a visit to another screen, in the real window
// against the run's fixture cloud and one loopback printer: table 5 picked
// on the floor plan, then table 7's parked order loaded from Recent Orders
// and a dish added; S opens the settings and Esc comes back. The frame still
// holds table 5, which is no new pick: the cart shows table 7's order with
// the added dish, and its KOT updates that order and prints the dish.
// Table 5 picked again on the floor plan afterwards is a new pick: a fresh
// order for table 5.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { TableLayoutResponse } from "../../../src/types/tableLayout";
import { bodiesSentTo, cloudHost, waitFor, type App } from "../harness";
import {
  cartQuantities,
  dashboardApps,
  PLAIN_BILLING,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

// Dishes of the fixture's seeded "Default" menu.
const PANEER_TIKKA = 1;
const DAL_MAKHANI = 3;
const LAYOUT_PATH = "/api/v1/table-layout/";
const LAYOUT: TableLayoutResponse = {
  tables: ["5", "7"].map((label, i) => ({
    id: `t${label}`,
    label,
    x: 50 + i * 120,
    y: 50,
    status: "available",
  })),
  labels: [],
};

describe("a loaded order and the frame's table", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const cartLines = async () => (await cartQuantities(app)).length;
  const tableShown = async () => (await dashboard.shown(".bill-pane__table")).getText();
  const table = (n: number) => dashboard.shown(`[role="button"][aria-label="Table ${n}"]`);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setPreferences(PLAIN_BILLING);
    await serveNoModifiers(cloud, DAL_MAKHANI);
    const seeded = await fetch(`${cloudUrl}${LAYOUT_PATH}`, {
      method: "POST",
      headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
      body: JSON.stringify(LAYOUT),
    });
    expect(seeded.status).toBe(200);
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

  it("S then Esc keeps table 7's loaded order and its added dish; its KOT prints it", async () => {
    const parked = await cloud.addOrder({
      table_no: "7",
      status: "parked",
      items: [{ menu_item_id: PANEER_TIKKA, quantity: 1 }],
    });
    await dashboard.shown('nav[aria-label="Sidebar"]');
    await app.browser.keys("F7");
    await (await table(5)).click();
    await waitFor(async () => (await tableShown()) === "5", "table 5 on the bill pane");

    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
    await (await dashboard.shown(`[data-order-id="ORD-${parked}"]`)).click();
    await dashboard.shows(`Order #${parked} loaded successfully`);
    await waitFor(async () => (await cartLines()) === 1, "the loaded order's line");
    await dashboard.pickDish("Dal Makhani");
    await waitFor(async () => (await cartLines()) === 2, "the added dish");

    await app.browser.keys("s");
    await waitFor(async () => (await dashboard.path()) === "/dashboard/settings", "the settings");
    await app.browser.keys("Escape");
    await waitFor(async () => (await dashboard.path()) === "/dashboard", "the order screen");
    await waitFor(async () => (await cartLines()) === 2, "the loaded order's two lines");
    expect(await tableShown()).toBe("7");

    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Print KOT")).click();
    await printer.closed(15_000, 1);
    expect(printer.received().toString("latin1")).toContain("Dal Makhani");
    const [put] = await bodiesSentTo<{ status: string; items: { menu_item_id: number }[] }>(
      cloud,
      "PUT",
      `/api/v1/orders/${parked}`,
    );
    expect(put.status).toBe("in_progress");
    expect(put.items.map((l) => l.menu_item_id)).toEqual([PANEER_TIKKA, DAL_MAKHANI]);
  });

  it("table 5 picked again on the floor plan starts a fresh order for it", async () => {
    const parked = await cloud.addOrder({
      table_no: "7",
      status: "parked",
      items: [{ menu_item_id: DAL_MAKHANI, quantity: 1 }],
    });
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
    await (await dashboard.shown(`[data-order-id="ORD-${parked}"]`)).click();
    await dashboard.shows(`Order #${parked} loaded successfully`);
    await waitFor(async () => (await cartLines()) === 1, "the loaded order's line");
    expect(await tableShown()).toBe("7");

    await app.browser.keys("F7");
    await (await table(5)).click();
    await waitFor(async () => (await tableShown()) === "5", "table 5 on the bill pane");
    await waitFor(async () => (await cartLines()) === 0, "an empty cart for table 5");
  });
});
