import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordedRequest } from "../../tests/fixtures/cloud.mjs";
import { installFakeHost } from "../testing/fakeHost";
import { installFixtureHost, useFixtureCloud } from "../testing/fixtureHost";
import {
  fakeOrdersStore,
  fakeTableLayoutStore,
  type FakeOrdersStore,
  type FakeTableLayoutStore,
} from "../testing/fakeStores";
import { stubNetwork } from "../testing/network";
import { rejectionOf } from "../testing/rejection";
import { billingService } from "./billingService";
import {
  entryToRecord,
  offlineOrderService,
  type OfflineOrderData,
  type OfflineOrderEntry,
} from "./offlineOrderService";
import type { TableLayoutResponse } from "../types/tableLayout";
import { OfflineTableLayoutService } from "./offlineTableLayoutService";
import { getOrdersHistory, orderApiService } from "./orderApiService";
import { tableLayoutService } from "./tableLayoutService";

function entry(
  fields: Partial<OfflineOrderEntry> = {},
  data: Partial<OfflineOrderData> = {},
): OfflineOrderEntry {
  return {
    tempId: "TILL1-0001",
    orderData: {
      items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
      table_no: "4",
      order_instructions: "",
      order_type: "dine_in",
      temp_client_id: "TILL1-0001",
      status: "completed",
      loyalty_customer_phone: null,
      ...data,
    },
    status: "pending_create",
    timestamp: Date.now(),
    retryCount: 0,
    totalAmount: 236,
    billSubtotal: 200,
    billCgst: 18,
    billSgst: 18,
    billPaymentMode: "upi",
    ...fields,
  };
}

let store: FakeOrdersStore;

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  store = fakeOrdersStore();
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe("offline entries in the orders store", () => {
  beforeEach(() => {
    installFakeHost(store.commands);
  });

  it("an entry goes in as the store's record and comes back unchanged", async () => {
    const full = entry({
      displayId: "#12",
      itemCount: 1,
      tableNo: "4",
      orderType: "dine_in",
      createdAt: "2026-01-02T03:04:05.000Z",
      billServiceCharge: 10,
      billDiscount: 5,
      billTip: 2,
      billRoundOff: -0.4,
      isFinalized: true,
      isCheckIn: false,
      kotPrinted: true,
    });

    await offlineOrderService.saveOfflineOrder(full);

    expect(store.orders.get("TILL1-0001")).toEqual({
      temp_id: "TILL1-0001",
      order_data: JSON.stringify(full.orderData),
      status: "pending_create",
      timestamp: full.timestamp,
      retry_count: 0,
      display_id: "#12",
      total_amount: 236,
      item_count: 1,
      table_no: "4",
      order_type: "dine_in",
      created_at: "2026-01-02T03:04:05.000Z",
      bill_subtotal: 200,
      bill_cgst: 18,
      bill_sgst: 18,
      bill_service_charge: 10,
      bill_discount: 5,
      bill_tip: 2,
      bill_round_off: -0.4,
      bill_payment_mode: "upi",
      is_finalized: true,
      is_check_in: false,
      kot_printed: true,
    });
    expect(await offlineOrderService.getOfflineOrder("TILL1-0001")).toEqual(full);
    expect(await offlineOrderService.getOfflineOrder("other")).toBeNull();
  });

  it("a check-in status marks the record a check-in order; completing one deletes it", async () => {
    expect(entryToRecord(entry({ status: "check_in" })).is_check_in).toBe(true);
    await offlineOrderService.saveCheckInOrder(entry({ tempId: "CI-1" }));
    expect(store.orders.get("CI-1")).toMatchObject({ status: "check_in", is_check_in: true });
    await offlineOrderService.completeCheckInOrder("CI-1");
    expect(store.orders.size).toBe(0);
  });

  it("cancelling marks the entry and its order; an unknown temp id changes nothing", async () => {
    await offlineOrderService.saveOfflineOrder(entry());
    await offlineOrderService.cancelOfflineOrder("nobody");
    await offlineOrderService.cancelOfflineOrder("TILL1-0001");

    const cancelled = await offlineOrderService.getOfflineOrder("TILL1-0001");
    expect(cancelled).toEqual({
      ...entry({ timestamp: cancelled!.timestamp }),
      status: "modified",
      orderData: { ...entry().orderData, status: "cancelled" },
    });
    expect(store.orders.size).toBe(1);
  });

  it("a row whose order data is not JSON is skipped and logged by its temp id", async () => {
    await offlineOrderService.saveOfflineOrder(entry({ tempId: "GOOD-1" }));
    store.orders.set("BAD-1", { ...entryToRecord(entry({ tempId: "BAD-1" })), order_data: "{cut" });

    const entries = await offlineOrderService.getOfflineOrders();

    expect(entries.map((e) => e.tempId)).toEqual(["GOOD-1"]);
    expect(console.warn).toHaveBeenCalledWith(expect.stringContaining("BAD-1"));
  });

  it("thousands of rows are read a slice at a time: work queued meanwhile runs before the list is in hand", async () => {
    for (let i = 0; i < 1200; i++) {
      const tempId = `TILL1-${String(i).padStart(4, "0")}`;
      store.orders.set(tempId, entryToRecord(entry({ tempId, timestamp: 1_000_000 + i })));
    }
    let drawn = false;
    setTimeout(() => (drawn = true), 0);

    const entries = await offlineOrderService.getOfflineOrders();

    expect(drawn).toBe(true);
    expect(entries).toHaveLength(1200);
    expect(entries[0].tempId).toBe("TILL1-1199");
    expect(entries[1199].tempId).toBe("TILL1-0000");
  });

  it("a failing store reads as no entries and refuses saves", async () => {
    store.failing.add("get_offline_orders").add("save_offline_order");
    expect(await offlineOrderService.getOfflineOrders()).toEqual([]);
    await expect(offlineOrderService.saveOfflineOrder(entry())).rejects.toThrow("disk I/O error");
  });
});

describe("the cloud-order cache", () => {
  beforeEach(() => {
    installFakeHost(store.commands);
  });

  it.each([
    [
      "id, status and createdAt",
      {
        id: 5,
        orderId: 9,
        status: "completed",
        createdAt: "2026-02-03T04:05:06Z",
        created_at: "x",
      },
      { id: "5", status: "completed", created_at: "2026-02-03T04:05:06.000Z" },
    ],
    [
      "orderId and updated_at",
      { orderId: "A7", updated_at: "2026-02-03T10:00:00+05:30" },
      { id: "A7", status: "unknown", created_at: "2026-02-03T04:30:00.000Z" },
    ],
    [
      "nothing: an empty id, unknown status and the current time",
      {},
      { id: "", status: "unknown", created_at: "2026-07-08T09:10:11.000Z" },
    ],
  ])("a cloud order with %s becomes its row", async (_, order, row) => {
    vi.useFakeTimers({ now: new Date("2026-07-08T09:10:11Z"), toFake: ["Date"] });
    try {
      await offlineOrderService.saveCachedOnlineOrders([order]);
    } finally {
      vi.useRealTimers();
    }
    expect(store.cached).toEqual([{ ...row, data: JSON.stringify(order) }]);
    expect(await offlineOrderService.getCachedOnlineOrders()).toEqual([order]);
  });

  it("an unreadable time fails before anything is stored; a failing store is ignored", async () => {
    const orders = [
      { id: 1, created_at: "2026-01-01T00:00:00Z" },
      { id: 2, created_at: "soon" },
    ];
    await rejectionOf(offlineOrderService.saveCachedOnlineOrders(orders), Error);
    expect(store.cached).toEqual([]);

    store.failing.add("save_cached_online_orders");
    await offlineOrderService.saveCachedOnlineOrders([{ id: 3 }]);
  });

  it("cached rows that do not parse are dropped", async () => {
    store.cached = [
      { id: "1", data: '{"id":1}', status: "completed", created_at: "2026-01-01T00:00:00Z" },
      { id: "2", data: "{cut", status: "completed", created_at: "2026-01-01T00:00:00Z" },
    ];
    expect(await offlineOrderService.getCachedOnlineOrders()).toEqual([{ id: 1 }]);
  });
});

describe("replaying offline orders to the cloud", () => {
  const fixture = useFixtureCloud();
  beforeEach(() => {
    installFixtureHost(fixture.cloud, store.commands);
  });

  const save = (e: OfflineOrderEntry) => offlineOrderService.saveOfflineOrder(e);
  const sync = () => offlineOrderService.syncOfflineOrders(orderApiService);
  const sent = (): string[] =>
    fixture.cloud
      .requests()
      .map((r: RecordedRequest) => `${r.method} ${r.path.replace("/api/v1", "")}`);
  const bodyOf = (method: string, path: string) =>
    JSON.parse(
      fixture.cloud.requests().find((r) => r.method === method && r.path === `/api/v1${path}`)!
        .body,
    ) as Record<string, unknown>;
  const cloudOrders = () => getOrdersHistory("daily", new Date().toISOString());

  it("check-in orders are never sent; a cancelled entry without a cloud id leaves with no call", async () => {
    await save(entry({ tempId: "CI-1", status: "check_in" }));
    await save(entry({ tempId: "CI-2", isCheckIn: true }));
    await save(entry({ tempId: "CX-1", status: "modified" }, { status: "cancelled" }));

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(sent()).toEqual([]);
    expect([...store.orders.keys()].sort()).toEqual(["CI-1", "CI-2"]);
  });

  it("a modified entry with a cloud id voids the bill, then marks the order admin_modified", async () => {
    const order = await orderApiService.postOrder({
      ...entry().orderData,
      status: "in_progress",
    } as never);
    await billingService.finalizeBilling({ ...billOfTotal(order.id, 236) });
    fixture.cloud.clearRequests();
    await save(entry({ status: "modified" }, { status: "cancelled", backend_order_id: order.id }));

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(sent()).toEqual([
      `POST /billing/void/by-order/${order.id}`,
      `GET /orders/${order.id}`,
      `PUT /orders/${order.id}`,
    ]);
    expect(bodyOf("POST", `/billing/void/by-order/${order.id}`)).toEqual({
      reason: "Order Modified Offline",
    });
    expect(bodyOf("PUT", `/orders/${order.id}`).status).toBe("admin_modified");
    expect(store.orders.size).toBe(0);
  });

  it("a completed entry is created in progress, then billed as it was computed offline", async () => {
    await save(entry({ isFinalized: false }));

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });

    const [order] = await cloudOrders();
    expect(bodyOf("POST", "/orders")).toMatchObject({
      status: "in_progress",
      temp_client_id: "TILL1-0001",
      order_instructions: null,
    });
    expect(bodyOf("POST", "/billing/finalize")).toEqual({
      order_id: order.id,
      subtotal: 200,
      discount_value: 0,
      discount_type: "amount",
      service_charge: 0,
      cgst: 18,
      sgst: 18,
      igst: 0,
      total: 236,
      tip: 0,
      round_off_amount: 0,
      paid_amount: 236,
      change_given: 0,
      payments: [{ payment_mode: "upi", amount: 236, reference: `ORD-${order.id}` }],
    });
    expect(store.orders.size).toBe(0);
  });

  it("an entry without temp_client_id is created under its temp id; a parked one stays parked", async () => {
    await save(entry({ tempId: "PARK-1" }, { temp_client_id: null, status: "parked" }));

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(bodyOf("POST", "/orders")).toMatchObject({ status: "parked", temp_client_id: "PARK-1" });
    expect(sent()).not.toContain("POST /billing/finalize");
  });

  it("an answer without an id fails the entry and keeps it", async () => {
    fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", status: 200, body: {} });
    await save(entry());

    expect(await sync()).toEqual({
      synced: 0,
      failed: 1,
      errors: [{ id: "TILL1-0001", error: "API returned invalid response" }],
    });
    expect(store.orders.size).toBe(1);
  });

  it("a failed bill keeps the entry with its cloud id; the next replay only bills", async () => {
    fixture.cloud.addRule({
      method: "POST",
      path: "/api/v1/billing/finalize",
      status: 500,
      body: { message: "ledger locked" },
      times: 1,
    });
    await save(entry());

    const first = await sync();

    const [order] = await cloudOrders();
    expect(first).toEqual({
      synced: 0,
      failed: 1,
      errors: [
        {
          id: "TILL1-0001",
          error: "Order synced but billing failed: Failed to finalize billing: ledger locked",
        },
      ],
    });
    expect((await offlineOrderService.getOfflineOrder("TILL1-0001"))?.orderData).toMatchObject({
      backend_order_id: order.id,
    });

    fixture.cloud.clearRequests();
    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(sent().filter((s) => s.startsWith("POST"))).toEqual(["POST /billing/finalize"]);
    expect(await cloudOrders()).toHaveLength(1);
    expect(await billingService.getBillingByOrderId(order.id)).toMatchObject({ total: 236 });
    expect(store.orders.size).toBe(0);
  });

  it("an order created with its answer lost is found by its temp id and billed, never twice", async () => {
    fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", drop: true, times: 1 });
    await save(entry());

    const first = await sync();
    expect(first).toMatchObject({ synced: 0, failed: 1 });
    expect(first.errors[0].error).toMatch(/^Failed to post order: /);
    expect(store.orders.size).toBe(1);

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    const orders = await cloudOrders();
    expect(orders).toHaveLength(1);
    expect(bodyOf("POST", "/billing/finalize")).toMatchObject({ order_id: orders[0].id });
    expect(sent().filter((s) => s === "POST /billing/finalize")).toHaveLength(1);
    expect(store.orders.size).toBe(0);
  });

  it("a repeated temp id whose order cannot be found fails and keeps the entry", async () => {
    fixture.cloud.addRule({
      method: "POST",
      path: "/api/v1/orders",
      status: 400,
      body: { message: "Duplicate entry 'TILL1-0001' for key 'orders.temp_client_id'" },
    });
    await save(entry());

    const result = await sync();

    expect(result).toMatchObject({ synced: 0, failed: 1 });
    expect(result.errors[0].error).toContain("Duplicate entry");
    expect(sent()).toContain("GET /orders/recent");
    expect(store.orders.size).toBe(1);
  });
});

function billOfTotal(orderId: number, total: number) {
  return {
    order_id: orderId,
    subtotal: total,
    discount_value: 0,
    discount_type: "amount" as const,
    service_charge: 0,
    cgst: 0,
    sgst: 0,
    igst: 0,
    total,
    tip: 0,
    paid_amount: total,
    change_given: 0,
    payments: [{ payment_mode: "cash", amount: total }],
  };
}

describe("what the cloud holds after a replay: each sale once, whole, at most one bill; the newest layout", () => {
  const fixture = useFixtureCloud();
  let layoutStore: FakeTableLayoutStore;
  beforeEach(() => {
    layoutStore = fakeTableLayoutStore();
    installFixtureHost(fixture.cloud, { ...store.commands, ...layoutStore.commands });
  });

  const save = (e: OfflineOrderEntry) => offlineOrderService.saveOfflineOrder(e);
  const sync = () => offlineOrderService.syncOfflineOrders(orderApiService);
  const line = (menuId: number, quantity: number) => ({
    menu_item_id: menuId,
    quantity,
    selected_modifiers: [],
  });

  /** What the cloud holds: each order's status, its lines and how many live bills it has. */
  const holdings = () => {
    const bills = fixture.cloud.bills().filter((b) => !b.voided);
    return fixture.cloud.orders().map((o) => ({
      status: o.status,
      lines: o.items.filter((l) => l.deleted !== true).map((l) => [l.menu_item_id, l.quantity]),
      bills: bills.filter((b) => b.order_id === o.id).length,
    }));
  };

  /** The floor plan's store and cloud service of this page, new for each case. */
  let layouts: OfflineTableLayoutService;
  beforeEach(() => {
    layouts = new OfflineTableLayoutService();
  });
  const layoutOf = (label: string): TableLayoutResponse => ({
    tables: [{ id: `t${label}`, label, x: 10, y: 20, status: "available" }],
    labels: [{ id: "l1", text: "Bar", x: 0, y: 0 }],
  });
  const LAYOUT_A = layoutOf("A");
  const LAYOUT_B = layoutOf("B");

  /** A cloud order taken online earlier: one dish, in progress, no bill. */
  const cloudOrder = () =>
    fixture.cloud.addOrder({ temp_client_id: "ONLINE-1", items: [line(1, 1)] });

  const cases: {
    name: string;
    /** Stores the entries (and sets the cloud's faults); runs before any replay. */
    arrange: () => Promise<void>;
    /** Replays as a till would: once, again after a failure, or two callers at once. */
    replay: () => Promise<unknown>;
    holds: ReturnType<typeof holdings>;
    /** The table layout the cloud holds afterwards, for the cases that change it. */
    holdsLayout?: TableLayoutResponse;
  }[] = [
    {
      name: "a cancelled entry of a cloud order without a bill",
      arrange: async () => {
        const id = cloudOrder();
        await save(entry({ status: "modified" }, { status: "cancelled", backend_order_id: id }));
      },
      replay: sync,
      holds: [{ status: "admin_modified", lines: [[1, 1]], bills: 0 }],
    },
    {
      name: "a cancelled entry whose creation got through with its answer lost",
      arrange: async () => {
        fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", drop: true, times: 1 });
        await save(entry({}, { status: "in_progress" }));
      },
      replay: async () => {
        await sync();
        await offlineOrderService.cancelOfflineOrder("TILL1-0001");
        await sync();
      },
      holds: [{ status: "admin_modified", lines: [[1, 2]], bills: 0 }],
    },
    {
      name: "a resumed cloud order's record stored again from the screen (paid offline from it)",
      arrange: async () => {
        const id = cloudOrder();
        const lines = { items: [line(1, 1), line(2, 1)] };
        await save(
          entry({ isFinalized: false }, { ...lines, status: "in_progress", backend_order_id: id }),
        );
        // The screen builds its record anew from the cart: it knows no cloud id.
        await save(entry({ isFinalized: true }, lines));
      },
      replay: sync,
      holds: [
        {
          status: "completed",
          lines: [
            [1, 1],
            [2, 1],
          ],
          bills: 1,
        },
      ],
    },
    {
      name: "an entry whose creation's answer was lost, stored again from the screen, then cancelled",
      arrange: async () => {
        fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", drop: true, times: 1 });
        await save(entry({}, { status: "in_progress" }));
      },
      replay: async () => {
        await sync();
        await save(entry({}, { status: "in_progress", items: [line(1, 3)] }));
        await offlineOrderService.cancelOfflineOrder("TILL1-0001");
        await sync();
      },
      holds: [{ status: "admin_modified", lines: [[1, 2]], bills: 0 }],
    },
    {
      name: "a resumed cloud order with two dishes added and its KOT sent offline",
      arrange: async () => {
        const id = cloudOrder();
        await save(
          entry(
            { isFinalized: false },
            {
              status: "in_progress",
              backend_order_id: id,
              items: [line(1, 1), line(2, 1), line(3, 2)],
            },
          ),
        );
      },
      replay: sync,
      holds: [
        {
          status: "in_progress",
          lines: [
            [1, 1],
            [2, 1],
            [3, 2],
          ],
          bills: 0,
        },
      ],
    },
    {
      name: "a resumed cloud order with two dishes added and settled offline",
      arrange: async () => {
        const id = cloudOrder();
        await save(
          entry(
            { isFinalized: true },
            { backend_order_id: id, items: [line(1, 1), line(2, 1), line(3, 2)] },
          ),
        );
      },
      replay: sync,
      holds: [
        {
          status: "completed",
          lines: [
            [1, 1],
            [2, 1],
            [3, 2],
          ],
          bills: 1,
        },
      ],
    },
    {
      name: "the finalise's answer lost, then a second replay",
      arrange: async () => {
        fixture.cloud.addRule({
          method: "POST",
          path: "/api/v1/billing/finalize",
          drop: true,
          times: 1,
        });
        await save(entry());
      },
      replay: async () => {
        await sync();
        await sync();
      },
      holds: [{ status: "completed", lines: [[1, 2]], bills: 1 }],
    },
    {
      name: "the till stopped between the finalise and the entry's removal",
      arrange: async () => {
        await save(entry());
        const remove = store.commands.delete_offline_order;
        let stopped = false;
        store.commands.delete_offline_order = (args) => {
          if (stopped) return remove(args);
          stopped = true;
          throw new Error("the till was switched off");
        };
        installFixtureHost(fixture.cloud, store.commands);
      },
      replay: async () => {
        await sync();
        await sync();
      },
      holds: [{ status: "completed", lines: [[1, 2]], bills: 1 }],
    },
    {
      name: "two replays started together",
      arrange: () => save(entry()),
      replay: () => Promise.all([sync(), sync()]),
      holds: [{ status: "completed", lines: [[1, 2]], bills: 1 }],
    },
    {
      name: "a repeat refused with the duplicate named only in the answer's details",
      arrange: async () => {
        fixture.cloud.addOrder({ temp_client_id: "TILL1-0001", items: [line(1, 2)] });
        fixture.cloud.addRule({
          method: "POST",
          path: "/api/v1/orders",
          status: 422,
          body: { details: "Duplicate entry 'TILL1-0001' for key 'orders.temp_client_id'" },
        });
        await save(entry());
      },
      replay: sync,
      holds: [{ status: "completed", lines: [[1, 2]], bills: 1 }],
    },
    {
      name: "layout A queued offline, layout B uploaded directly online, then Sync",
      arrange: async () => {
        const network = stubNetwork(false);
        layoutStore.commands.add_pending_table_layout_change({
          changeType: "move_table",
          data: "{}",
        });
        await layouts.updateTableLayout(LAYOUT_A.tables, LAYOUT_A.labels);
        network.set(true, { announce: false });
        await layouts.updateTableLayout(LAYOUT_B.tables, LAYOUT_B.labels);
      },
      replay: async () => {
        await layouts.syncWithServer();
        expect(layoutStore.layout).toEqual(LAYOUT_B);
        // Only the older whole layouts are superseded; a change of another kind stays.
        expect(layoutStore.queue.map((c) => [c.change_type, c.data])).toEqual([
          ["move_table", "{}"],
        ]);
      },
      holds: [],
      holdsLayout: LAYOUT_B,
    },
  ];

  it.each(cases)("$name", async ({ arrange, replay, holds, holdsLayout }) => {
    await arrange();

    await replay();

    expect(holdings()).toEqual(holds);
    if (holdsLayout) expect(await tableLayoutService.getTableLayout()).toEqual(holdsLayout);
    expect(store.orders.size).toBe(0);
  });

  it("two callers at once share one replay and its result", async () => {
    await save(entry());

    const [first, second] = await Promise.all([sync(), sync()]);

    expect(first).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(second).toBe(first);
  });

  it("an order adopted past the first 500 of its day is billed, not created again", async () => {
    const now = Date.now();
    for (let i = 600; i > 0; i--) {
      fixture.cloud.addOrder({
        temp_client_id: i === 1 ? "TILL1-0001" : `OTHER-${i}`,
        items: [line(1, 2)],
        created_at: new Date(now - i * 10_000).toISOString(),
      });
    }
    await save(entry({ timestamp: now - 86_400_000 }));

    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });

    const orders = fixture.cloud.orders();
    expect(orders).toHaveLength(600);
    const own = orders.find((o) => o.temp_client_id === "TILL1-0001")!;
    expect(fixture.cloud.bills().map((b) => b.order_id)).toEqual([own.id]);
  });

  it("a sale changed on the screen while its replay ran stays for the next replay", async () => {
    await save(entry());
    fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", delayMs: 200, times: 1 });

    const replay = sync();
    await vi.waitFor(() => expect(fixture.cloud.requests()).not.toHaveLength(0));
    await save(entry({}, { items: [line(1, 2), line(4, 1)] }));
    const first = await replay;

    expect(first).toMatchObject({ synced: 0, failed: 1 });
    expect(store.orders.size).toBe(1);
    expect(await sync()).toEqual({ synced: 1, failed: 0, errors: [] });
    expect(holdings()).toEqual([
      {
        status: "completed",
        lines: [
          [1, 2],
          [4, 1],
        ],
        bills: 1,
      },
    ]);
  });
});

describe("the cloud id of an offline order", () => {
  const fixture = useFixtureCloud();
  beforeEach(() => {
    installFixtureHost(fixture.cloud, store.commands);
  });

  const save = (e: OfflineOrderEntry) => offlineOrderService.saveOfflineOrder(e);
  const cloudIdOf = (tempId: string) =>
    offlineOrderService.cloudIdOfOfflineOrder(tempId, orderApiService);
  const posts = () =>
    fixture.cloud.requests().filter((r) => r.method === "POST" && r.path === "/api/v1/orders");
  const idOfTemp = (tempId: string) =>
    fixture.cloud.orders().find((o) => o.temp_client_id === tempId)?.id;
  /** An order taken offline and sent to the kitchen: created in progress, never billed. */
  const kot = (tempId: string, data: Partial<OfflineOrderData> = {}) =>
    entry(
      { tempId, isFinalized: false },
      { temp_client_id: tempId, status: "in_progress", ...data },
    );

  it("an entry still waiting is replayed first and its new order answered", async () => {
    await save(kot("WAIT-1"));

    const id = await cloudIdOf("WAIT-1");

    expect(id).toBe(idOfTemp("WAIT-1"));
    expect(posts()).toHaveLength(1);
    expect(store.orders.size).toBe(0);
  });

  it("an entry that holds its cloud id answers it without a call", async () => {
    const id = fixture.cloud.addOrder({ temp_client_id: "ONLINE-9", items: [] });
    await save(kot("HELD-1", { backend_order_id: id }));

    expect(await cloudIdOf("HELD-1")).toBe(id);
    expect(fixture.cloud.requests()).toEqual([]);
  });

  it.each<[string, boolean]>([
    ["a creation", false],
    ["a resumed order's lines", true],
  ])(
    "asked while a replay sends %s, it answers once that replay is done, with its order",
    async (_, resumed) => {
      const held = resumed
        ? fixture.cloud.addOrder({ temp_client_id: "ONLINE-8", items: [] })
        : null;
      await save(kot("RUN-1", { backend_order_id: held }));
      fixture.cloud.addRule({
        ...(held === null
          ? { method: "POST", path: "/api/v1/orders" }
          : { method: "PUT", path: `/api/v1/orders/${held}` }),
        delayMs: 200,
        times: 1,
      });

      let replayDone = false;
      const replay = offlineOrderService.syncOfflineOrders(orderApiService);
      void replay.then(() => (replayDone = true));
      await vi.waitFor(() => expect(fixture.cloud.requests()).not.toHaveLength(0));
      const id = await cloudIdOf("RUN-1");

      // The caller writes the order's newest state next: no older write of the replay follows it.
      expect(replayDone).toBe(true);
      expect(await replay).toEqual({ synced: 1, failed: 0, errors: [] });
      expect(id).toBe(held ?? idOfTemp("RUN-1"));
      expect(posts()).toHaveLength(held === null ? 1 : 0);
    },
  );

  it("an entry this page's replay sent and removed is answered from memory, without a call", async () => {
    await save(kot("SENT-1"));
    await offlineOrderService.syncOfflineOrders(orderApiService);
    expect(store.orders.size).toBe(0);
    fixture.cloud.clearRequests();

    expect(await cloudIdOf("SENT-1")).toBe(idOfTemp("SENT-1"));
    expect(fixture.cloud.requests()).toEqual([]);
  });

  it.each<[string, number, boolean]>([
    ["six days ago is found in the cloud's history", 6, true],
    ["eight days ago is past the search and not found", 8, false],
  ])("an entry gone, sent by an earlier run %s", async (_, daysAgo, found) => {
    const tempId = `EARLIER-${daysAgo}`;
    const id = fixture.cloud.addOrder({
      temp_client_id: tempId,
      items: [{ menu_item_id: 1, quantity: 1 }],
      created_at: new Date(Date.now() - daysAgo * 86_400_000).toISOString(),
    });

    expect(await cloudIdOf(tempId)).toBe(found ? id : null);
    expect(fixture.cloud.requests().every((r) => r.path === "/api/v1/orders/recent")).toBe(true);
  });

  it("an order the cloud refuses to create answers null; the entry waits", async () => {
    fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", status: 500, body: {} });
    await save(kot("REFUSED-1"));

    expect(await cloudIdOf("REFUSED-1")).toBeNull();
    expect(store.orders.has("REFUSED-1")).toBe(true);
  });
});
