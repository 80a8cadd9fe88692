import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { billingService } from "../../services/billingService";
import { entryToRecord, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { installFixtureHost, useFixtureCloud } from "../../testing/fixtureHost";
import {
  fakeOrdersStore,
  fakeTableLayoutStore,
  type FakeOrdersStore,
  type FakeTableLayoutStore,
} from "../../testing/fakeStores";
import { stubNetwork } from "../../testing/network";
import { rejectionOf } from "../../testing/rejection";
import {
  TOKEN_CHECK_IN_PAYMENT_RULES,
  cloudPaymentOrder,
  completeCheckInOrder,
  loadPaymentOrder,
  type Settlement,
} from "./checkInPayment";
import { CHECK_IN_ORDERS_KEY, type RecentOrderItem } from "./recentOrderRows";

const row = (id: string, fields: Partial<RecentOrderItem> = {}): RecentOrderItem => ({
  id,
  orderDate: "",
  totalAmount: 100,
  itemCount: 1,
  status: "check_in",
  orderType: "dine-in",
  createdAt: new Date(0),
  isOffline: false,
  isCheckIn: true,
  ...fields,
});

const checkInEntry = (tempId: string): OfflineOrderEntry => ({
  tempId,
  orderData: {
    items: [{ menu_item_id: 5, quantity: 2, selected_modifiers: [] }],
    table_no: "4",
    order_type: "dine_in",
    status: "check_in",
  },
  status: "check_in",
  isCheckIn: true,
  timestamp: 1,
  retryCount: 0,
  displayId: tempId,
  tableNo: "4",
  orderType: "dine_in",
  totalAmount: 150,
  billSubtotal: 127.12,
  billCgst: 11.44,
  billSgst: 11.44,
  billRoundOff: 0,
});

interface Cloud {
  order?: unknown;
  finalizeFails?: boolean;
}

let orders: FakeOrdersStore;
let layout: FakeTableLayoutStore;
let fake: FakeCloud;

function install(local: OfflineOrderEntry[] = [], cloud: Cloud = {}) {
  orders = fakeOrdersStore(local.map(entryToRecord));
  layout = fakeTableLayoutStore();
  layout.layout = {
    tables: [
      { id: "t4", label: "4", x: 0, y: 0, status: "occupied" },
      { id: "t5", label: "5", x: 1, y: 0, status: "occupied" },
    ],
    labels: [{ id: "l1", text: "Patio", x: 0, y: 2 }],
  };
  fake = installFakeCloud(
    ({ method, url }): CloudReply => {
      const path = new URL(url).pathname;
      if (method === "POST" && path.endsWith("/billing/finalize")) {
        return cloud.finalizeFails
          ? { status: 500, body: { message: "ledger closed" } }
          : { body: { id: 1 } };
      }
      if (method === "POST" && path.endsWith("/orders"))
        return { body: { id: 301, status: "in_progress" } };
      if (path.match(/\/orders\/\d+$/))
        return { body: "order" in cloud ? cloud.order : { id: 57 } };
      return { status: 404, body: {} };
    },
    { ...orders.commands, ...layout.commands },
  );
}

const bodies = (method: string, end: string) =>
  fake
    .requests()
    .filter((r) => r.method === method && new URL(r.url).pathname.endsWith(end))
    .map((r) => JSON.parse(r.body ?? "null"));

const settle = (fields: Partial<Settlement> & Pick<Settlement, "paymentOrder" | "row">) =>
  completeCheckInOrder(
    { mode: "cash", loyaltyPhone: null, split: null, online: true, ...fields },
    async () => {},
  );

beforeEach(() => {
  billingService.clearCache();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  fake?.host.uninstall();
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("payment order of a cloud Check-In order", () => {
  it.each<[string, unknown[], number]>([
    ["priced lines", [{ menu_item_id: 5, quantity: 2, item_price: 50 }], 100],
    ["unpriced lines: the row's total", [{ menu_item_id: 5, quantity: 2 }], 100],
  ])("charges %s with the default taxes", async (_, items, subtotal) => {
    install([], { order: { id: 57, items, table_no: 4, order_type: "takeaway" } });
    const order = await cloudPaymentOrder(57, 100);
    expect(order).toEqual({
      orderData: {
        items: [{ menu_item_id: 5, quantity: 2 }],
        table_no: "4",
        order_instructions: "",
        order_type: "takeaway",
        status: "checked_in",
        backend_order_id: 57,
      },
      totalAmount: 118,
      billSubtotal: subtotal,
      billCgst: 9,
      billSgst: 9,
      billServiceCharge: 0,
      billDiscount: 0,
      billTip: 0,
      billRoundOff: 0,
      itemCount: 1,
    });
  });

  it.each<[string, RecentOrderItem, string]>([
    [
      "an empty cloud answer",
      row("ORD-57"),
      "Failed to load order 57 from backend: Order 57 not found in backend",
    ],
    [
      "a local row without temp id",
      row("T1"),
      "Check-In order not found in localStorage and no tempId available",
    ],
    [
      "a local order not stored",
      row("T1", { tempId: "T1" }),
      "Check-In order with tempId T1 not found in offline storage",
    ],
  ])("fails on %s", async (_, checkInRow, text) => {
    install([], { order: null });
    const error = await rejectionOf(loadPaymentOrder(checkInRow), Error);
    expect(error.message).toBe(text);
  });
});

describe("token mode", () => {
  const record = {
    orderId: 57,
    timestamp: 1,
    orderType: "take-away",
    tableNo: "",
    finalTotal: 121,
    subtotal: 100,
    cgst: 9,
    sgst: 9,
    roundOff: 3,
  };

  it("charges the Check-In record's final total, reading no billing settings", async () => {
    install([], { order: { id: 57, items: [{ menu_item_id: 5, quantity: 3 }], table_no: 9 } });
    localStorage.setItem(CHECK_IN_ORDERS_KEY, JSON.stringify({ "57": record }));
    const order = await loadPaymentOrder(
      row("ORD-57", { totalAmount: 500 }),
      TOKEN_CHECK_IN_PAYMENT_RULES,
    );
    expect(order).toMatchObject({
      orderData: {
        items: [{ menu_item_id: 5, quantity: 3 }],
        table_no: "9",
        order_type: "take_away",
        status: "in_progress",
        backend_order_id: 57,
      },
      totalAmount: 121,
      billSubtotal: 100,
      billRoundOff: 3,
      itemCount: 1,
    });
    expect(fake.requests().map((r) => new URL(r.url).pathname)).toEqual(["/api/v1/orders/57"]);
  });

  it("settles without writing the order's type first", async () => {
    install();
    await settle({
      paymentOrder: {
        orderData: { order_type: "dine_in", backend_order_id: 57 },
        totalAmount: 121,
      },
      row: row("ORD-57"),
      rules: TOKEN_CHECK_IN_PAYMENT_RULES,
    });
    expect(bodies("PUT", "/orders/57")).toEqual([]);
    expect(bodies("POST", "/billing/finalize")[0]).toMatchObject({ order_id: 57, total: 121 });
  });

  it("treats a cloud order without a record as a local-store Check-In", async () => {
    install([checkInEntry("T7")]);
    const order = await loadPaymentOrder(
      row("ORD-57", { tempId: "T7" }),
      TOKEN_CHECK_IN_PAYMENT_RULES,
    );
    expect(order.totalAmount).toBe(150);
  });
});

describe("settling online", () => {
  it("splits 100 cash and 50 UPI on 150 into two payments of the order", async () => {
    install();
    localStorage.setItem(
      CHECK_IN_ORDERS_KEY,
      JSON.stringify({ "57": { orderId: 57, timestamp: 1 } }),
    );
    const paymentOrder = {
      orderData: { order_type: "dine_in" as const, backend_order_id: 57 },
      totalAmount: 150,
      billSubtotal: 127.12,
      billCgst: 11.44,
      billSgst: 11.44,
    };
    const outcome = await settle({
      paymentOrder,
      row: row("ORD-57"),
      mode: "split",
      split: {
        payments: [
          { payment_mode: "cash", amount: 100 },
          { payment_mode: "upi", amount: 50 },
        ],
        paidSum: 150,
        changeGiven: 0,
      },
    });
    expect(outcome).toEqual({ kind: "completed", cloudId: 57 });
    expect(bodies("PUT", "/orders/57")[0].order_type).toBe("dine_in");
    expect(bodies("POST", "/billing/finalize")).toEqual([
      {
        order_id: 57,
        subtotal: 127.12,
        discount_value: 0,
        discount_type: "amount",
        service_charge: 0,
        cgst: 11.44,
        sgst: 11.44,
        igst: 0,
        tip: 0,
        round_off_amount: 0,
        total: 150,
        paid_amount: 150,
        change_given: 0,
        payments: [
          { payment_mode: "cash", amount: 100, reference: "ORD-57" },
          { payment_mode: "upi", amount: 50, reference: "ORD-57" },
        ],
      },
    ]);
    expect(localStorage.getItem(CHECK_IN_ORDERS_KEY)).toBe("{}");
  });

  it("creates a local Check-In order in the cloud with the loyalty phone, then deletes it", async () => {
    install([checkInEntry("T7")]);
    await settle({
      paymentOrder: checkInEntry("T7"),
      row: row("T7", { tempId: "T7" }),
      mode: "card",
      loyaltyPhone: "9876543210",
    });
    const [created] = bodies("POST", "/orders");
    expect(created).toMatchObject({
      status: "in_progress",
      loyalty_customer_phone: "9876543210",
      table_no: "4",
      temp_client_id: "T7",
    });
    expect(created).not.toHaveProperty("backend_order_id");
    expect(bodies("POST", "/billing/finalize")[0]).toMatchObject({
      order_id: 301,
      total: 150,
      paid_amount: 150,
      payments: [{ payment_mode: "card", amount: 150, reference: "ORD-301" }],
    });
    expect(orders.orders.size).toBe(0);
  });

  it("keeps the Check-In order and its record when the bill fails", async () => {
    install([checkInEntry("T7")], { finalizeFails: true });
    const record = JSON.stringify({ T7: { orderId: 0, timestamp: 1 } });
    localStorage.setItem(CHECK_IN_ORDERS_KEY, record);
    const error = await rejectionOf(
      settle({ paymentOrder: checkInEntry("T7"), row: row("T7", { tempId: "T7" }) }),
      Error,
    );
    expect(error.message).toBe("Failed to finalize billing: ledger closed");
    expect([...orders.orders.keys()]).toEqual(["T7"]);
    expect(localStorage.getItem(CHECK_IN_ORDERS_KEY)).toBe(record);
  });
});

describe("settling offline", () => {
  it("records the payment over the Check-In order and frees its table", async () => {
    stubNetwork(false);
    install([checkInEntry("T7")]);
    vi.useFakeTimers({ now: new Date("2026-12-17T10:00:00Z"), toFake: ["Date"] });
    try {
      await settle({
        paymentOrder: checkInEntry("T7"),
        row: row("T7", { tempId: "T7" }),
        mode: "upi",
        online: false,
      });
    } finally {
      vi.useRealTimers();
    }
    expect(fake.requests()).toEqual([]);
    expect([...orders.orders.values()]).toEqual([
      {
        temp_id: "T7",
        order_data: JSON.stringify({
          items: [{ menu_item_id: 5, quantity: 2, selected_modifiers: [] }],
          table_no: "4",
          order_type: "dine_in",
          status: "in_progress",
          backend_order_id: null,
        }),
        status: "offline_completed",
        timestamp: Date.parse("2026-12-17T10:00:00Z"),
        retry_count: 0,
        display_id: "T7",
        total_amount: 150,
        item_count: 1,
        table_no: "4",
        order_type: "dine_in",
        created_at: "2026-12-17T10:00:00.000Z",
        bill_subtotal: 127.12,
        bill_cgst: 11.44,
        bill_sgst: 11.44,
        bill_service_charge: 0,
        bill_discount: 0,
        bill_tip: 0,
        bill_round_off: 0,
        bill_payment_mode: "upi",
        is_finalized: true,
        is_check_in: false,
      },
    ]);
    expect(layout.layout.tables.map((t) => [t.label, t.status])).toEqual([
      ["4", "available"],
      ["5", "occupied"],
    ]);
    expect(layout.layout.labels).toEqual([{ id: "l1", text: "Patio", x: 0, y: 2 }]);
  });

  it("keeps a cloud order's id and its row id when offline", async () => {
    stubNetwork(false);
    install();
    await settle({
      paymentOrder: {
        orderData: { items: [], status: "checked_in", backend_order_id: 57 },
        totalAmount: 118,
      },
      row: row("ORD-57"),
      online: false,
    });
    const [stored] = [...orders.orders.values()];
    expect(stored.temp_id).toMatch(/^OFFLINE-\d+$/);
    expect(stored.display_id).toBe("57");
    expect(JSON.parse(stored.order_data).backend_order_id).toBe(57);
  });
});

describe("a Check-In paid again after a lost answer or a lost id: one order, one bill", () => {
  const fixture = useFixtureCloud();
  const T7 = { ...checkInEntry("T7"), timestamp: Date.now() };
  const ROW = row("T7", { tempId: "T7" });

  /** One press of the dialog's Cash: the payment order read as the dialog reads it, then settled. */
  const pay = async () => {
    try {
      const paymentOrder = await loadPaymentOrder(ROW);
      return (
        await completeCheckInOrder(
          { paymentOrder, row: ROW, mode: "cash", loyaltyPhone: null, split: null, online: true },
          async () => {},
        )
      ).kind;
    } catch (error) {
      return (error as Error).message;
    }
  };

  it.each<[string, (store: FakeOrdersStore) => void, string]>([
    [
      "the store refuses to keep the created id, and the bill fails",
      (store) => {
        store.failing.add("save_offline_order");
        fixture.cloud.addRule({
          method: "POST",
          path: "/api/v1/billing/finalize",
          status: 500,
          body: { message: "ledger locked" },
          times: 1,
        });
      },
      "Failed to finalize billing: ledger locked",
    ],
    [
      "the creation's answer is lost",
      () => fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", drop: true, times: 1 }),
      "Failed to post order: ",
    ],
    [
      "the finalise's answer is lost",
      () =>
        fixture.cloud.addRule({
          method: "POST",
          path: "/api/v1/billing/finalize",
          drop: true,
          times: 1,
        }),
      "Failed to finalize billing: ",
    ],
    [
      "the store refuses to keep the created id, and the finalise's answer is lost",
      (store) => {
        store.failing.add("save_offline_order");
        fixture.cloud.addRule({
          method: "POST",
          path: "/api/v1/billing/finalize",
          drop: true,
          times: 1,
        });
      },
      "Failed to finalize billing: ",
    ],
  ])("%s", async (_, fault, firstFailure) => {
    const store = fakeOrdersStore([entryToRecord(T7)]);
    installFixtureHost(fixture.cloud, store.commands);
    fault(store);

    const first = await pay();
    const second = await pay();

    expect(first.startsWith(firstFailure)).toBe(true);
    expect(second).toBe("completed");
    const orders = fixture.cloud.orders();
    expect(orders.map((o) => [o.temp_client_id, o.items.map((l) => l.quantity)])).toEqual([
      ["T7", [2]],
    ]);
    expect(fixture.cloud.bills().map((b) => [b.order_id, b.total])).toEqual([[orders[0].id, 150]]);
    expect(store.orders.size).toBe(0);
  });
});
