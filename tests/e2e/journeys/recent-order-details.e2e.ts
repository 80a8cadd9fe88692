// A completed order's details from the recent-orders view in the real
// window, against the run's fixture cloud (its seed menu names the dishes):
//   - the owner opens a completed order paid in two parts: the popup names
//     the dishes from the menu, shows the split payment and offers cancel
//     and refund; "Cancel & Refund" voids the bill, reads the order and
//     writes it back refunded, reports it and the row reloads Refunded;
//   - an employee opens the same order and is offered neither.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";

const PANEER_TIKKA = 1;
const MASALA_CHAI = 4;

describe("a recent order's details, cancel and refund", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let orderId: number;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const row = () => `[data-order-id="ORD-${orderId}"]`;
  const popup = () => `[role="dialog"][aria-label="ORD-${orderId}"]`;
  const popupText = () =>
    app.browser.execute((selector) => document.querySelector(selector)?.textContent ?? "", popup());
  /** Signs in, opens the recent view and the order's details once its dishes show. */
  const openDetails = async (identifier: string, password: string, type: "owner" | "employee") => {
    ({ app, dashboard } = await launch());
    await dashboard.signIn(identifier, password, type);
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
    await (await dashboard.shown(row())).click();
    await dashboard.shown(popup());
    await waitFor(async () => (await popupText()).includes("Masala Chai"), "the order's dishes");
  };

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    orderId = await cloud.addOrder({
      table_no: "3",
      items: [
        { menu_item_id: PANEER_TIKKA, quantity: 2 },
        { menu_item_id: MASALA_CHAI, quantity: 1 },
      ],
      total_amount: 150,
    });
    // The bill as the final-bill screen stores it: cash and UPI.
    const billed = await fetch(`${cloudUrl}/api/v1/billing/finalize`, {
      method: "POST",
      headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
      body: JSON.stringify({
        order_id: orderId,
        subtotal: 150,
        discount_value: 0,
        discount_type: "amount",
        service_charge: 0,
        cgst: 0,
        sgst: 0,
        igst: 0,
        tip: 0,
        total: 150,
        paid_amount: 150,
        change_given: 0,
        payments: [
          { payment_mode: "cash", amount: 100 },
          { payment_mode: "upi", amount: 50 },
        ],
      }),
    });
    expect(billed.status).toBe(200);
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("the owner sees the split bill and refunds the order", async () => {
    await openDetails("owner@quillmar.test", "owner-pass", "owner");
    const shown = await popupText();
    expect(shown).toContain("Paneer Tikka");
    expect(shown).toContain("Payment: SPLIT: CASH (₹100.00), UPI (₹50.00)");
    expect(shown).toContain("Cancel Order");

    await cloud.clearRequests();
    const details = await dashboard.shown(popup());
    await (await details.$("button*=Cancel & Refund")).click();
    await dashboard.alertShows(`Order #ORD-${orderId} has been cancelled and refunded`);

    const writes = (await cloud.requests()).filter(
      (r) => r.path.includes(`/${orderId}`) && r.method !== "GET",
    );
    expect(writes.map((r) => `${r.method} ${r.path}`)).toEqual([
      `POST /api/v1/billing/void/by-order/${orderId}`,
      `PUT /api/v1/orders/${orderId}`,
    ]);
    expect(JSON.parse(writes[0].body)).toEqual({ reason: "" });
    expect(JSON.parse(writes[1].body)).toMatchObject({ id: orderId, status: "refunded" });
    const reads = (await cloud.requests()).filter((r) => r.method === "GET");
    expect(reads.map((r) => r.path)).toContain(`/api/v1/orders/${orderId}`);
    expect(await app.browser.$(popup()).isExisting()).toBe(false);
    await waitFor(
      async () =>
        (await (await app.browser.$(`${row()} .recent-row__badge`)).getText()) === "Refunded",
      "the row refunded",
    );
    await stopAll();
  });

  it("an employee is offered no cancel or refund", async () => {
    await openDetails("9876543210", "staff-pass", "employee");
    const shown = await popupText();
    expect(shown).toContain("Paneer Tikka");
    expect(shown).not.toContain("Cancel Order");
    expect(shown).not.toContain("Cancel & Refund");
  });
});
