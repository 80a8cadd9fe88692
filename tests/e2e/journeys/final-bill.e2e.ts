// The final bill in the real window against the run's fixture cloud (orders,
// bills) and a loopback printer saved for final bills. A ₹500 MRP dish is
// finalised through the billing dialog and split into cash 200 and UPI 300:
// the order is created "in_progress", its bill finalised with two payments
// under the order's reference and 500 paid, and the printer gets the bill
// with the order id and "PAYMENT: SPLIT". A Check-In of a new cart creates
// the order "checked_in" and prints its bill as a check-in.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { bodiesSentTo, cloudHost, waitFor, type App } from "../harness";
import {
  cartOf as fillCart,
  cartQuantities,
  dashboardApps,
  PLAIN_BILLING,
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

interface Finalized {
  order_id: number;
  total: number;
  paid_amount: number;
  payments: { payment_mode: string; amount: number; reference: string }[];
}

describe("final bill", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let counter: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const cartLines = async () => (await cartQuantities(app)).length;
  const cartOf = (...dishes: string[]) => fillCart(app, dashboard, ...dishes);

  /** Opens the billing dialog on the cart once it has finished scaling in. */
  async function finaliseBill() {
    await (await dashboard.buttonShowing("Finalise Bill")).click();
    await dashboard.shown('[role="dialog"] .abd-title');
    await dashboard.settled();
  }

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setPreferences(PLAIN_BILLING);
    await serveMenu(
      cloud,
      ["default"],
      [fixtureDish(41, "veg thali", "Main Course", { price: 500, is_mrp: true })],
    );
    await serveNoModifiers(cloud, 41);
    counter = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await savePrinters(app, [
      { ...networkPrinter(counter.port, "80mm"), isConnected: true, printMethod: "finalise bill" },
    ]);
  });
  afterAll(async () => {
    await stopAll();
    counter?.server.close();
    await cloud.reset();
  });

  it("a split of cash 200 and UPI 300 finalises two payments and prints the split bill", async () => {
    await cartOf("Veg Thali");
    await cloud.clearRequests();
    await finaliseBill();
    await (await dashboard.buttonShowing("Split Payment")).click();
    await (await dashboard.shown("#split-cash")).setValue("200");
    await (await dashboard.shown("#split-upi")).setValue("300");
    await (await dashboard.buttonShowing("✓ Confirm Payment")).click();
    await counter.closed(15_000);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    const orders = await bodiesSentTo<{ status: string }>(cloud, "POST", "/api/v1/orders");
    expect(orders.map((o) => o.status)).toEqual(["in_progress"]);
    const [bill] = await bodiesSentTo<Finalized>(cloud, "POST", "/api/v1/billing/finalize");
    expect(bill).toMatchObject({ total: 500, paid_amount: 500 });
    expect(bill.payments).toEqual([
      { payment_mode: "cash", amount: 200, reference: `ORD-${bill.order_id}` },
      { payment_mode: "upi", amount: 300, reference: `ORD-${bill.order_id}` },
    ]);
    const printed = counter.received().toString("latin1");
    expect(printed).toContain(`ORDER ID: ${bill.order_id}`);
    expect(printed).toContain("PAYMENT: SPLIT");
    await dashboard.shows("Payment Complete!");
  });

  it("a Check-In of a new cart creates the order checked in and prints it as such", async () => {
    await cartOf("Veg Thali");
    await cloud.clearRequests();
    await finaliseBill();
    await (await dashboard.buttonShowing("Check-In")).click();
    await counter.closed(15_000, 2);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    const orders = await bodiesSentTo<{ status: string }>(cloud, "POST", "/api/v1/orders");
    expect(orders.map((o) => o.status)).toEqual(["checked_in"]);
    expect(await bodiesSentTo(cloud, "POST", "/api/v1/billing/finalize")).toEqual([]);
    expect(counter.received().toString("latin1")).toContain("PAYMENT: CHECK-IN");
    await dashboard.shows("Check-In Successful");
  });
});
