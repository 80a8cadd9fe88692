// KOTs and parked orders in the real window against the run's fixture cloud
// and two loopback printers: a kitchen printer kept for "Main Course" KOTs
// and a counter kept for quick bills. A KOT of a main course and a drink
// creates the order "in_progress" under the cart's temp id and only the
// kitchen receives a ticket: the order id, the cloud's token number and the
// dish, not the drink. A temp id refused three times as a duplicate is
// drawn anew each time. Parking creates a "parked" order and prints
// nothing. With no printer saved the KOT asks to configure one and takes
// the cart along to the settings page.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { bodiesSentTo, cloudHost, waitFor, type App } from "../harness";
import {
  cartOf as fillCart,
  cartQuantities,
  dashboardApps,
  fixtureDish,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

describe("kitchen tickets and parked orders", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let kitchen: LoopbackPrinter;
  let counter: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const posts = () =>
    bodiesSentTo<{ status: string; temp_client_id: string }>(cloud, "POST", "/api/v1/orders");
  const cartLines = async () => (await cartQuantities(app)).length;
  const press = async (label: string) => (await dashboard.buttonShowing(label)).click();
  const heldTempId = async () =>
    (JSON.parse((await dashboard.stored("persistedCart")) ?? "{}") as { tempOrderId?: string })
      .tempOrderId;

  /** Saves the two loopback printers, both marked connected. */
  const saveBothPrinters = () =>
    savePrinters(app, [
      {
        ...networkPrinter(kitchen.port, "80mm"),
        name: "Kitchen",
        isConnected: true,
        printMethod: "kot",
        categories: ["Main Course"],
      },
      {
        ...networkPrinter(counter.port, "80mm"),
        name: "Counter",
        isConnected: true,
        printMethod: "quick bill",
      },
    ]);

  /** Fills the cart with `dishes` and waits until the cart holds them and its temp id. */
  async function cartOf(...dishes: string[]) {
    await fillCart(app, dashboard, ...dishes);
    // The kept cart is written after each change is drawn, and briefly holds
    // a null temp id before the first line's id is drawn: wait for the id.
    await waitFor(async () => typeof (await heldTempId()) === "string", "the kept temp id");
    return (await heldTempId())!;
  }

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await serveMenu(
      cloud,
      ["default"],
      [
        fixtureDish(21, "butter chicken", "Main Course"),
        fixtureDish(22, "sweet lassi", "Beverages"),
      ],
    );
    await serveNoModifiers(cloud, 21);
    await serveNoModifiers(cloud, 22);
    kitchen = await loopbackPrinter();
    counter = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await saveBothPrinters();
  });
  afterAll(async () => {
    await stopAll();
    kitchen?.server.close();
    counter?.server.close();
    await cloud.reset();
  });

  it("a KOT creates the order in progress and only the kitchen gets its dish", async () => {
    const tempId = await cartOf("Butter Chicken", "Sweet Lassi");
    await cloud.clearRequests();
    await press("Print KOT");
    await kitchen.closed(15_000);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    expect(await posts()).toEqual([
      expect.objectContaining({ status: "in_progress", temp_client_id: tempId }),
    ]);
    const ticket = kitchen.received().toString("latin1");
    expect(ticket).toContain("KOT No: 101");
    expect(ticket).toContain("Token: 1");
    expect(ticket).toContain("Butter Chicken");
    expect(ticket).not.toContain("Sweet Lassi");
    expect(counter.received().length).toBe(0);
  });

  it("draws a new temp id for each of three duplicates: four posts, four ids", async () => {
    await cloud.addRule({
      method: "POST",
      path: "/api/v1/orders",
      status: 400,
      body: { message: "Duplicate entry 'POS' for key 'orders.temp_client_id'" },
      times: 3,
    });
    const tempId = await cartOf("Butter Chicken");
    await cloud.clearRequests();
    await press("Print KOT");
    await kitchen.closed(15_000, 2);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    const ids = (await posts()).map((body) => body.temp_client_id);
    expect(ids).toHaveLength(4);
    expect(ids[0]).toBe(tempId);
    expect(new Set(ids).size).toBe(4);
    expect(kitchen.received().toString("latin1")).toContain("KOT No: 102");
  });

  it("parking creates a parked order and prints nothing", async () => {
    const printedBefore = kitchen.received().length;
    await cartOf("Butter Chicken");
    await cloud.clearRequests();
    await press("Park Order");
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    expect(await posts()).toEqual([expect.objectContaining({ status: "parked" })]);
    expect(kitchen.received().length).toBe(printedBefore);
    expect(counter.received().length).toBe(0);
  });

  it("with no printer saved, Yes, Proceed opens the printer settings and keeps the cart", async () => {
    await app.browser.execute(() => localStorage.removeItem("connectedPrinters"));
    await cartOf("Sweet Lassi");
    await cloud.clearRequests();
    await press("Print KOT");
    await dashboard.dialog("Printer Not Assigned");
    await press("Yes, Proceed");
    await waitFor(async () => (await dashboard.path()) === "/dashboard/settings", "the settings");

    const kept = JSON.parse((await dashboard.stored("persistedCart")) ?? "{}") as {
      activeOrder?: { name: string }[];
    };
    expect(kept.activeOrder?.map((line) => line.name)).toEqual(["Sweet Lassi"]);
    expect(await posts()).toEqual([]);
  });
});
