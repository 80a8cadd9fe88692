// The token-mode order screen in the real window against the run's fixture
// cloud, with two loopback printers: one that takes everything ("all") and
// one kept for KOTs ("kot"). Only the menu's "Token" items are offered;
// three Token 50 and two Token 20 paid by Cash post one "in_progress" order,
// settle it with no charges for 190, and print five slips on the "all"
// printer and nothing on the "kot" one. Save Order bills with the
// restaurant's GST but without its 10 % service charge and prints nothing.
// A new cart checked in by the F key
// never reaches the cloud: its bill names the temp id and the orders store
// keeps it as a check-in order.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { bodiesSentTo, cloudHost, sentTo, waitFor, waitForE2eHooks, type App } from "../harness";
import { dashboardApps, PLAIN_BILLING, fixtureDish, serveMenu, type Dashboard } from "../dashboard";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

const CUT = Buffer.from([0x1d, 0x56, 0x42, 0x00]);

interface Finalized {
  order_id: number;
  subtotal: number;
  cgst: number;
  sgst: number;
  service_charge: number;
  discount_value: number;
  round_off_amount: number;
  total: number;
  paid_amount: number;
}

const occurrences = (bytes: Buffer, part: Buffer | string) => {
  let count = 0;
  for (let at = bytes.indexOf(part); at !== -1; at = bytes.indexOf(part, at + 1)) count++;
  return count;
};

describe("token-mode orders", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let counter: LoopbackPrinter;
  let kitchen: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const tokenCart = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll<HTMLInputElement>("input[data-qty-input]")).map(
        (field) => `${field.dataset.qtyInput}×${field.value}`,
      ),
    );
  const cartIs = (wanted: string[]) =>
    waitFor(
      async () => JSON.stringify(await tokenCart()) === JSON.stringify(wanted),
      `the cart ${wanted.join(", ") || "empty"}`,
      15_000,
    );
  const shownDishes = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll("[data-menu-index]")).map((card) =>
        card.getAttribute("aria-label"),
      ),
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.setPreferences({ ...PLAIN_BILLING, service_charge: 10 });
    await serveMenu(
      cloud,
      ["Default", "Token"],
      [
        fixtureDish(41, "Token 50", "Token", { price: 50 }),
        fixtureDish(42, "Token 20", "Token", { price: 20 }),
        fixtureDish(43, "masala dosa", "Main Course"),
      ],
    );
    counter = await loopbackPrinter();
    kitchen = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await waitForE2eHooks(app);
    await app.browser.execute(() => localStorage.setItem("tokenization_enabled", "true"));
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await savePrinters(app, [
      { ...networkPrinter(counter.port, "80mm"), isConnected: true, printMethod: "all" },
      { ...networkPrinter(kitchen.port, "80mm"), isConnected: true, printMethod: "kot" },
    ]);
  });
  afterAll(async () => {
    await stopAll();
    counter?.server.close();
    kitchen?.server.close();
    await cloud.reset();
  });

  it("offers only the token items", async () => {
    await dashboard.shown('[data-menu-index][aria-label="Token 50"]');
    await waitFor(async () => (await shownDishes()).length === 2, "the two token cards");
    expect(await shownDishes()).toEqual(["Token 20", "Token 50"]);
    await dashboard.shown("button.orders-category--active=Token");
  });

  it("Cash sells five tokens: one order settled at 190 with no charges, five slips on the bill printer", async () => {
    for (let unit = 0; unit < 3; unit++) {
      await dashboard.pickDish("Token 50");
      await cartIs([`41×${unit + 1}`]);
    }
    for (let unit = 0; unit < 2; unit++) {
      await dashboard.pickDish("Token 20");
      await cartIs(["41×3", `42×${unit + 1}`]);
    }
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Cash")).click();
    await counter.closed(15_000);
    await dashboard.shows("Tokens issued: 5");
    await cartIs([]);

    const [order] = await bodiesSentTo<{ status: string; items: unknown[] }>(
      cloud,
      "POST",
      "/api/v1/orders",
    );
    expect(order).toMatchObject({
      status: "in_progress",
      items: [
        expect.objectContaining({ menu_item_id: 41, quantity: 3 }),
        expect.objectContaining({ menu_item_id: 42, quantity: 2 }),
      ],
    });
    const [bill] = await bodiesSentTo<Finalized>(cloud, "POST", "/api/v1/billing/finalize");
    expect(bill).toMatchObject({
      subtotal: 190,
      cgst: 0,
      sgst: 0,
      service_charge: 0,
      discount_value: 0,
      round_off_amount: 0,
      total: 190,
      paid_amount: 190,
    });

    const slips = counter.received();
    expect(occurrences(slips, CUT)).toBe(5);
    expect(occurrences(slips, `Order ID: ${bill.order_id}`)).toBe(5);
    expect(occurrences(slips, "50 RUPEES")).toBe(3);
    expect(occurrences(slips, "20 RUPEES")).toBe(2);
    expect(kitchen.received()).toHaveLength(0);
  });

  it("Save Order posts the tokens in progress and bills GST only, printing nothing", async () => {
    const before = counter.received().length;
    for (let unit = 0; unit < 2; unit++) {
      await dashboard.pickDish("Token 50");
      await cartIs([`41×${unit + 1}`]);
    }
    await cloud.clearRequests();
    await (await dashboard.buttonShowing("Save Order")).click();
    await (await dashboard.shown("button.pmd-method--cash")).click();
    await dashboard.shows("Order Saved");
    await cartIs([]);

    const [order] = await bodiesSentTo<{ status: string }>(cloud, "POST", "/api/v1/orders");
    expect(order).toMatchObject({ status: "in_progress" });
    const [bill] = await bodiesSentTo<Finalized>(cloud, "POST", "/api/v1/billing/finalize");
    expect(bill).toMatchObject({
      subtotal: 100,
      cgst: 5,
      sgst: 5,
      service_charge: 0,
      discount_value: 0,
      total: 110,
      paid_amount: 110,
    });
    expect(counter.received().length).toBe(before);
    expect(kitchen.received()).toHaveLength(0);
  });

  it("F checks a new cart in on the device: no order posted, the bill names the temp id", async () => {
    const before = counter.received().length;
    await dashboard.pickDish("Token 20");
    await cartIs(["42×1"]);
    await cloud.clearRequests();
    await app.browser.keys("f");
    const checkIn = await dashboard.shown("button.abd-pay--check_in");
    await dashboard.settled();
    await checkIn.click();
    await counter.closed(15_000, 2);
    await dashboard.shows("Temp Bill ID: ");
    await cartIs([]);

    expect(await sentTo(cloud, "POST", "/api/v1/orders")).toHaveLength(0);
    const bill = counter.received().subarray(before).toString("latin1");
    const tempId = /ORDER ID: #CHK-(\S+)/.exec(bill)?.[1];
    expect(tempId).toBeDefined();
    expect(bill).toContain("PAYMENT: CHECK-IN");
    const stored = await app.invoke("get_offline_orders", {});
    expect(stored.ok).toBe(true);
    const orders = (stored as { value: { temp_id: string; status: string }[] }).value;
    expect(orders.find((o) => o.temp_id === tempId)).toMatchObject({ status: "check_in" });
    expect(kitchen.received()).toHaveLength(0);
  });
});
