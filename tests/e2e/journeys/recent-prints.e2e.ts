// Reprints, KOTs and Check-In payment from the recent-orders view in the real
// window, against the run's fixture cloud (its seed menu: Dal Makhani now at
// 160) and a loopback TCP printer saved in `connectedPrinters`:
//   - online, F10 on a completed order prints its dishes at today's price
//     with the bill's own total; a local Check-In order paid by Cash creates
//     the cloud order in progress, finalises its bill and leaves the store;
//   - offline (no automatic sync then), "Print KOT" on a parked local order
//     prints the KOT and the row turns In Progress; with the printer's port
//     closed the order stays Parked and "Printer Not Connected" shows; a
//     Check-In order paid offline leaves an "offline_completed" entry and
//     frees its table in the local layout.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, type Dashboard } from "../dashboard";
import {
  closedPort,
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

const DAL_MAKHANI = 3;
const minutesAgo = (m: number) => new Date(Date.now() - m * 60_000).toISOString();

const COMPLETED = {
  id: 57,
  sequence_no: 9,
  user_id: "1",
  status: "completed",
  order_type: "dine_in",
  table_no: "2",
  temp_client_id: null,
  deleted: false,
  items: [{ id: 570, menu_item_id: DAL_MAKHANI, quantity: 2, item_price: 150 }],
  total_amount: 354,
  created_at: minutesAgo(30),
  updated_at: minutesAgo(20),
};

const BILL = {
  id: 5,
  order_id: 57,
  subtotal: 300,
  discount_value: 0,
  discount_type: "amount",
  service_charge: 0,
  cgst: 27,
  sgst: 27,
  igst: 0,
  tip: 0,
  round_off_amount: 0,
  total: 354,
  paid_amount: 354,
  change_given: 0,
  payments: [{ payment_mode: "card", amount: 354 }],
  created_at: minutesAgo(20),
  updated_at: minutesAgo(20),
};

/** A local order as the orders store keeps it. */
const localOrder = (tempId: string, status: "parked" | "check_in") => ({
  temp_id: tempId,
  order_data: JSON.stringify({
    items: [{ menu_item_id: DAL_MAKHANI, quantity: 1, selected_modifiers: [] }],
    table_no: "4",
    order_type: "dine_in",
    status,
  }),
  status: status === "check_in" ? "check_in" : "pending_create",
  timestamp: Date.now(),
  retry_count: 0,
  table_no: "4",
  order_type: "dine_in",
  ...(status === "check_in"
    ? {
        is_check_in: true,
        total_amount: 189,
        bill_subtotal: 160,
        bill_cgst: 14.4,
        bill_sgst: 14.4,
        bill_round_off: 0.2,
      }
    : { total_amount: 160 }),
});

describe("reprints, KOTs and Check-In payment in the recent view", () => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  let printer: LoopbackPrinter;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const row = (id: string) => `[data-order-id="${id}"]`;
  const badge = async (id: string) =>
    (await app.browser.$(`${row(id)} .recent-row__badge`)).getText();
  const alertText = () =>
    app.browser.execute(() => document.querySelector('[role="alertdialog"]')?.textContent ?? "");
  const alertShows = (text: string) =>
    waitFor(async () => (await alertText()).includes(text), `the alert "${text}"`, 15_000);
  const stored = async () =>
    ((await app.invoke("get_offline_orders", {})) as { value: Record<string, unknown>[] }).value;
  const storedStatus = async (tempId: string) => {
    const order = (await stored()).find((o) => o.temp_id === tempId);
    return order && (JSON.parse(order.order_data as string) as { status: string }).status;
  };
  const save = async (order: unknown) =>
    expect(await app.invoke("save_offline_order", { order })).toMatchObject({ ok: true });
  const refresh = async () => {
    await (await dashboard.button("Refresh Orders")).click();
    await dashboard.shown(".recent-list");
  };
  const rowMenuEntry = async (id: string, entry: string) => {
    await (await dashboard.shown(`${row(id)} button[aria-label="More Options"]`)).click();
    const menu = await dashboard.shown(`[role="dialog"][aria-label="${id}"]`);
    await (await menu.$(`button*=${entry}`)).click();
  };
  const payCheckIn = async (id: string, button: string) => {
    await (await dashboard.shown(row(id))).click();
    await dashboard.shown('[role="dialog"][aria-label="Complete Check-In Payment"]');
    await dashboard.settled();
    await (await dashboard.shown(`button*=${button}`)).click();
  };
  const setNetwork = (online: boolean) =>
    app.browser.execute((up) => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => up });
      window.dispatchEvent(new Event(up ? "online" : "offline"));
    }, online);
  const connectedPrinter = (port: number) => [
    { ...networkPrinter(port, "80mm"), name: "Counter", isConnected: true, printMethod: "all" },
  ];

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/orders/recent",
      status: 200,
      body: [COMPLETED],
    });
    await cloud.addRule({ method: "GET", path: "/api/v1/orders/57", status: 200, body: COMPLETED });
    await cloud.addRule({
      method: "GET",
      path: "/api/v1/billing/by-order/57",
      status: 200,
      body: BILL,
    });
    printer = await loopbackPrinter();
    ({ app, dashboard } = await launch());
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await savePrinters(app, connectedPrinter(printer.port));
    await dashboard.shown('[role="tab"][aria-selected="true"]');
  });
  afterAll(async () => {
    await stopAll();
    printer?.server.close();
    await cloud.reset();
  });

  it("F10 reprints a completed order's dishes at today's price with the bill's total", async () => {
    await (await dashboard.shown('button[role="tab"]=Recent Orders')).click();
    // Opening the row selects it and shows its details; F10 acts once they are closed.
    await (await dashboard.shown(row("ORD-57"))).click();
    const details = await dashboard.shown('[role="dialog"][aria-label="ORD-57"]');
    await (await details.$('button[aria-label="Close"]')).click();
    await app.browser.keys(["F10"]);
    await printer.closed(15_000);
    await alertShows("Sent to all bill printers (Quick Bill + Finalise Bill)");

    const bill = printer.received().toString("latin1");
    expect(bill).toMatch(/Dal Makhani +2 +160 +320\.00/);
    expect(bill).toContain("TOTAL AMOUNT                         Rs 354.00");
  });

  it("a local Check-In order paid by Cash is created, billed and leaves the store", async () => {
    await save(localOrder("CI-TABLE4-1", "check_in"));
    await refresh();
    await cloud.clearRequests();
    await payCheckIn("CI-TABLE4-1", "Cash");
    await alertShows("Payment Complete");

    const writes = (await cloud.requests()).filter((r) => r.method === "POST");
    expect(writes.map((r) => r.path)).toEqual(["/api/v1/orders", "/api/v1/billing/finalize"]);
    const created = JSON.parse(writes[0].body) as { status: string };
    expect(created.status).toBe("in_progress");
    const orderId = (await cloud.requests())
      .find((r) => r.method === "GET" && /\/orders\/\d+$/.test(r.path))!
      .path.split("/")
      .pop();
    expect(JSON.parse(writes[1].body)).toEqual({
      order_id: Number(orderId),
      subtotal: 160,
      discount_value: 0,
      discount_type: "amount",
      service_charge: 0,
      cgst: 14.4,
      sgst: 14.4,
      igst: 0,
      tip: 0,
      round_off_amount: 0.2,
      total: 189,
      paid_amount: 189,
      change_given: 0,
      payments: [{ payment_mode: "cash", amount: 189, reference: `ORD-${orderId}` }],
    });
    expect(await stored()).toEqual([]);
  });

  it("offline, Print KOT on a parked order prints it and the order turns In Progress", async () => {
    await setNetwork(false);
    await cloud.clearRequests();
    await save(localOrder("PARK-1", "parked"));
    const before = printer.received().length;
    await refresh();
    await waitFor(async () => (await badge("PARK-1")) === "Parked", "the parked row");

    await rowMenuEntry("PARK-1", "Print KOT");
    await printer.closed(15_000, 2);
    await waitFor(async () => (await badge("PARK-1")) === "In Progress", "the row in progress");
    expect(printer.received().subarray(before).toString("latin1")).toContain("Dal Makhani");
    expect(await storedStatus("PARK-1")).toBe("in_progress");
    expect((await cloud.requests()).filter((r) => r.method === "POST")).toEqual([]);
  });

  it("offline, with the printer's port closed the order stays Parked", async () => {
    await savePrinters(app, connectedPrinter(await closedPort()));
    await save(localOrder("PARK-2", "parked"));
    await refresh();
    await rowMenuEntry("PARK-2", "Print KOT");
    await alertShows("Printer Not Connected");
    expect(await badge("PARK-2")).toBe("Parked");
    expect(await storedStatus("PARK-2")).toBe("parked");
  });

  it("offline, a Check-In payment is kept for sync and frees its table", async () => {
    expect(await app.invoke("init_table_layout_database", {})).toMatchObject({ ok: true });
    const table = (label: string) => ({ id: `t${label}`, label, x: 0, y: 0, status: "occupied" });
    expect(
      await app.invoke("save_table_layout_local", { tables: [table("4"), table("5")], labels: [] }),
    ).toMatchObject({ ok: true });
    await save(localOrder("CI-TABLE4-2", "check_in"));
    await refresh();
    await payCheckIn("CI-TABLE4-2", "Cash");
    await alertShows("Payment Saved");

    const entry = (await stored()).find((o) => o.temp_id === "CI-TABLE4-2");
    expect(entry).toMatchObject({
      status: "offline_completed",
      is_finalized: true,
      is_check_in: false,
      bill_payment_mode: "cash",
      total_amount: 189,
    });
    const layout = (await app.invoke("get_local_table_layout", {})) as {
      value: { tables: { label: string; status: string }[] };
    };
    expect(layout.value.tables.map((t) => [t.label, t.status])).toEqual([
      ["4", "available"],
      ["5", "occupied"],
    ]);
  });
});
