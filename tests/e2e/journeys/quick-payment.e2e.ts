// Quick payment in the real window against the run's fixture cloud (orders,
// bills, loyalty) and a loopback printer saved for quick bills, with the
// restaurant at 5 % CGST and 5 % SGST. Cash on a two-line cart with the
// loyalty diner attached creates the order "in_progress" under the diner's
// phone, finalises its bill with one cash payment of the whole total,
// credits the diner and prints the bill with the order id and the cloud's
// token number; the cart empties. With the printer's port closed the
// payment still finalises once, warns that the receipt was not printed and
// clears the cart, so a second press cannot bill the sale again.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { bodiesSentTo, cloudHost, sentTo, waitFor, type App } from "../harness";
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
  closedPort,
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

const DINER = "9000000001";

interface Finalized {
  order_id: number;
  discount_type: string;
  igst: number;
  total: number;
  payments: { payment_mode: string; amount: number; reference: string }[];
}

describe("quick payment", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let counter: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const cartLines = async () => (await cartQuantities(app)).length;
  const savePrinterAt = (port: number) =>
    savePrinters(app, [
      { ...networkPrinter(port, "80mm"), isConnected: true, printMethod: "quick bill" },
    ]);
  const cartOf = (...dishes: string[]) => fillCart(app, dashboard, ...dishes);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setPreferences(PLAIN_BILLING);
    await serveMenu(
      cloud,
      ["default"],
      [
        fixtureDish(31, "masala dosa", "Main Course"),
        fixtureDish(32, "filter coffee", "Beverages"),
      ],
    );
    await serveNoModifiers(cloud, 31);
    await serveNoModifiers(cloud, 32);
    counter = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await savePrinterAt(counter.port);
  });
  afterAll(async () => {
    await stopAll();
    counter?.server.close();
    await cloud.reset();
  });

  it("Cash creates the order, finalises one cash payment, credits the diner and prints", async () => {
    await cartOf("Masala Dosa", "Filter Coffee");
    await (await dashboard.button("Add / view customer")).click();
    await (await dashboard.shown('input[aria-label="Customer mobile number"]')).setValue(DINER);
    const panel = await dashboard.shown('section[aria-label="Customer"]');
    await waitFor(async () => (await panel.getText()).includes(DINER), "the attached diner");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Cash")).click();
    await counter.closed(15_000);
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);

    const [order] = await bodiesSentTo<{ status: string; loyalty_customer_phone: string }>(
      cloud,
      "POST",
      "/api/v1/orders",
    );
    expect(order).toMatchObject({ status: "in_progress", loyalty_customer_phone: DINER });
    const [bill] = await bodiesSentTo<Finalized>(cloud, "POST", "/api/v1/billing/finalize");
    expect(bill).toMatchObject({ discount_type: "amount", igst: 0 });
    expect(bill.payments).toEqual([
      { payment_mode: "cash", amount: bill.total, reference: `ORD-${bill.order_id}` },
    ]);
    expect(await sentTo(cloud, "POST", "/api/v1/loyalty/admin/adjust")).toHaveLength(1);

    const printed = counter.received().toString("latin1");
    expect(printed).toContain(`ORDER ID: ${bill.order_id}`);
    // The first order since the reset: the cloud's token number 1.
    expect(printed).toContain("Token: 1");
    expect(printed).toContain("PAYMENT: cash");
  });

  it("with the printer's port closed the bill is finalised once, the toast warns and the cart clears", async () => {
    await savePrinterAt(await closedPort());
    await cartOf("Masala Dosa");
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Cash")).click();
    await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);
    await dashboard.shows("Receipt not printed");

    expect(await sentTo(cloud, "POST", "/api/v1/orders")).toHaveLength(1);
    expect(await sentTo(cloud, "POST", "/api/v1/billing/finalize")).toHaveLength(1);
  });
});
