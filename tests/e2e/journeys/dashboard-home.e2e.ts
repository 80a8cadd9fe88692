// The dashboard home in the real window, in Indian time, as the owner: the
// A key opens it; a week asks the order history from the local Sunday and
// the KPI panel from the local Monday; a custom range chosen as the 20th then
// the 10th reaches every panel as the 10th to the 20th; a slow daily answer
// overtaken by Weekly is dropped; and a completed order opened from the
// keyboard shows its bill and split payment, and is cancelled and refunded
// by rewriting the stored order with only its status changed.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard, dashboardApps } from "../dashboard";
import { cloudHost, waitFor, type App } from "../harness";
import { ZONE, firstInstant, lastInstant, monday, plusDays, sunday, today } from "../indianDays";

const RECENT = "/api/v1/orders/recent";
const KPIS = "/api/v1/dashboard/kpis";
const PERIOD_PANELS = [
  KPIS,
  RECENT,
  "/api/v1/dashboard/sales",
  "/api/v1/dashboard/menu-performance",
  "/api/v1/dashboard/inventory",
];

/** One call of the fixture's API as the owner; its JSON answer. */
async function asOwner(method: string, path: string, body?: unknown) {
  const answer = await fetch(`${cloudHost().cloudUrl}/api/v1${path}`, {
    method,
    headers: { Authorization: "Bearer owner-token", "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(answer.status).toBe(200);
  return answer.json() as Promise<Record<string, unknown> & { id: number }>;
}

const rangeOf = (request: RecordedRequest) => {
  const query = new URLSearchParams(request.query);
  return { start: query.get("start"), end: query.get("end") };
};

describe("the dashboard home in the window", () => {
  let cloud: RemoteCloud;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary, { TZ: ZONE });
  let app: App;
  let dashboard: Dashboard;
  let completed = 0;

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    // Three orders of today; the middle one is billed with a split payment.
    const line = (menu_item_id: number) => ({ menu_item_id, quantity: 1 });
    await asOwner("POST", "/orders", { items: [line(1)], table_no: 2 });
    const billed = await asOwner("POST", "/orders", { items: [line(1), line(2)], table_no: 4 });
    completed = billed.id;
    await asOwner("POST", "/billing/finalize", {
      order_id: completed,
      subtotal: 500,
      cgst: 0,
      sgst: 0,
      service_charge: 0,
      discount_value: 0,
      tip: 0,
      total: 500,
      payments: [
        { payment_mode: "cash", amount: 300 },
        { payment_mode: "upi", amount: 200 },
      ],
    });
    await asOwner("POST", "/orders", { items: [line(2)], table_no: 0 });
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  const $ = (selector: string) => app.browser.$(selector);
  const recorded = async (path: string) =>
    ((await cloud.requests()) as RecordedRequest[]).filter((r) => r.path === path);
  const rows = () =>
    app.browser.execute(() =>
      Array.from(document.querySelectorAll(".orders-history__row")).map(
        (row) => row.getAttribute("aria-label") ?? "",
      ),
    );
  const period = async (label: string) => {
    await (
      await dashboard.shown(`//*[contains(@class,"dashboard-home__periods")]/button[.="${label}"]`)
    ).click();
  };

  it("opens on A; a week asks orders from the local Sunday and KPIs from the local Monday", async () => {
    await dashboard.shown('nav[aria-label="Sidebar"]');
    // Letters typed into a field stay there: the key goes to the page itself.
    await app.browser.execute(() => (document.activeElement as HTMLElement | null)?.blur());
    await app.browser.keys("a");
    await waitFor(async () => (await dashboard.path()) === "/dashboard/home", "the home route");
    await dashboard.shown(".orders-history__rows");

    await cloud.clearRequests();
    await period("Weekly");
    await waitFor(async () => (await recorded(RECENT)).length === 1, "the weekly orders");
    await waitFor(async () => (await recorded(KPIS)).length === 1, "the weekly KPIs");
    const [orders] = await recorded(RECENT);
    const query = new URLSearchParams(orders.query);
    expect(query.get("start")).toBe(firstInstant(sunday));
    expect(query.get("end")).toBe(lastInstant(plusDays(sunday, 6)));
    expect(query.get("limit")).toBe("500");
    expect(rangeOf((await recorded(KPIS))[0])).toEqual({
      start: firstInstant(monday),
      end: lastInstant(plusDays(monday, 6)),
    });
    await waitFor(async () => (await rows()).length === 3, "the week's three orders");
  });

  it("applies the 20th then the 10th to every panel as the 10th to the 20th", async () => {
    await period("Custom Range");
    await (await dashboard.shown(".dashboard-home__range")).click();
    const picker = await dashboard.shown('.date-picker[role="dialog"]');
    await dashboard.settled();
    const month = await app.browser.execute(
      () =>
        document
          .querySelector<HTMLElement>(".date-picker .calendar-day:not(.calendar-day--outside)")
          ?.dataset.day?.slice(0, 7) ?? "",
    );
    await (await picker.$(`button[data-day="${month}-20"]`)).click();
    await (await picker.$(`button[data-day="${month}-10"]`)).click();
    await cloud.clearRequests();
    await (await picker.$("button=Apply Range")).click();

    const asked = async () =>
      ((await cloud.requests()) as RecordedRequest[]).filter((r) => PERIOD_PANELS.includes(r.path));
    await waitFor(
      async () => new Set((await asked()).map((r) => r.path)).size === PERIOD_PANELS.length,
      "every panel's request",
    );
    for (const request of await asked()) {
      expect([request.path, rangeOf(request)]).toEqual([
        request.path,
        { start: firstInstant(`${month}-10`), end: lastInstant(`${month}-20`) },
      ]);
    }
  });

  it("drops a daily answer that Weekly overtook: the week's rows stay", async () => {
    await cloud.addRule({
      path: RECENT,
      status: 200,
      body: [{ id: 999, status: "completed", items: [], total_amount: 10, updated_at: today }],
      delayMs: 1500,
      times: 1,
    });
    await cloud.clearRequests();
    await period("Daily");
    await period("Weekly");
    await waitFor(async () => (await recorded(RECENT)).length === 2, "both order reads");
    await waitFor(async () => (await rows()).length === 3, "the week's rows");
    // The slow answer is held by the fixture: look once it has surely come.
    const asked = Date.parse((await recorded(RECENT))[0].receivedAt);
    await waitFor(async () => Date.now() - asked > 2500, "the slow daily answer to land");
    expect(await rows()).toHaveLength(3);
    expect(await rows()).not.toContain("ORD #999");
  });

  it("opens the completed order from the keyboard and cancels and refunds it", async () => {
    const search = await dashboard.shown('input[aria-label="Search by Order ID..."]');
    await search.click();
    await app.browser.keys(String(completed).slice(0, 2));
    await waitFor(async () => (await rows()).length === 3, "the search's rows");
    // Newest first: the third order, then the billed one.
    expect((await rows())[1]).toBe(`ORD #${completed}`);
    // Tab on from the search field past the two filter lists to the first row.
    const focused = () =>
      app.browser.execute(() => document.activeElement?.getAttribute("aria-label") ?? "");
    for (let presses = 0; presses < 6 && !(await focused()).startsWith("ORD #"); presses++) {
      await app.browser.keys("Tab");
    }
    expect(await focused()).toBe((await rows())[0]);
    await app.browser.keys(["ArrowDown", "Enter"]);

    const window = await dashboard.shown(`[role="dialog"][aria-label*="ORD #${completed}"]`);
    await dashboard.shows("SPLIT: CASH (₹300), UPI (₹200)");
    expect(await window.getText()).toContain("Bill Details");

    const before = await asOwner("GET", `/orders/${completed}`);
    await cloud.clearRequests();
    await dashboard.settled();
    await (await window.$("button=Cancel & Refund")).click();
    const alert = await dashboard.shown('[role="alertdialog"]');
    expect(await alert.getText()).toContain(
      `Order #ORD #${completed} has been cancelled and refunded`,
    );
    const orderCalls = ((await cloud.requests()) as RecordedRequest[]).filter(
      (r) => r.path === `/api/v1/orders/${completed}`,
    );
    expect(orderCalls.map((r) => r.method)).toEqual(["GET", "PUT"]);
    expect(JSON.parse(orderCalls[1].body)).toEqual({ ...before, status: "refunded" });

    // The alert closes by itself after three seconds.
    await alert.waitForExist({ reverse: true, timeout: 15_000 });
    expect(await search.getValue()).toBe(String(completed).slice(0, 2));
    const chip = `.//li[@aria-label="ORD #${completed}"]//*[contains(@class,"orders-history__chip")]`;
    await waitFor(async () => (await (await $(chip)).getText()) === "Refunded", "the refunded row");
  });
});
