import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import { swiggyHistoryItem } from "../../testing/platformHistory";
import {
  cloudOrderToRow,
  filterRows,
  localOrderToRow,
  mergeRows,
  platformOrderToRow,
  STANDARD_RECENT_ROWS,
  TOKEN_RECENT_ROWS,
  uniqueTables,
  withinRecentWindow,
  type CloudOrderRecord,
  type RecentOrderItem,
  type RowFilters,
} from "./recentOrderRows";

const NOW = new Date("2026-12-17T12:00:00Z");
const hoursAgo = (h: number) => new Date(NOW.getTime() - h * 3_600_000).toISOString();

beforeEach(() => vi.useFakeTimers({ now: NOW, toFake: ["Date"] }));
afterEach(() => vi.useRealTimers());

const cloud = (fields: CloudOrderRecord = {}): CloudOrderRecord => ({
  id: 57,
  status: "completed",
  order_type: "dine_in",
  table_no: null,
  temp_client_id: null,
  items: [],
  created_at: hoursAgo(2),
  updated_at: hoursAgo(1),
  ...fields,
});

const local = (
  fields: Partial<OfflineOrderEntry> = {},
  data: Record<string, unknown> = {},
): OfflineOrderEntry => ({
  tempId: "T1",
  orderData: { items: [], order_type: "dine_in", ...data },
  status: "pending_create",
  timestamp: NOW.getTime() - 60_000,
  retryCount: 0,
  ...fields,
});

const row = (id: string, fields: Partial<RecentOrderItem> = {}): RecentOrderItem => ({
  id,
  orderDate: "",
  totalAmount: 0,
  itemCount: 0,
  status: "in_progress",
  orderType: "dine-in",
  createdAt: NOW,
  isOffline: false,
  isCheckIn: false,
  ...fields,
});

describe("cloud orders as rows", () => {
  it("sums item_price, else unit_price, else price, times quantity without total_amount", () => {
    const items = [
      { item_price: 150, quantity: 1 },
      { unit_price: 150, quantity: 1 },
      { price: 40, quantity: 2 },
    ];
    const r = cloudOrderToRow(cloud({ items }), {});
    expect(r.totalAmount.toFixed(2)).toBe("380.00");
    expect(r.itemCount).toBe(3);
    expect(cloudOrderToRow(cloud({ items, total_amount: 0 }), {}).totalAmount).toBe(380);
    expect(cloudOrderToRow(cloud({ items, total_amount: 412.5 }), {}).totalAmount).toBe(412.5);
  });

  it.each([
    ["checked_in", "check_in"],
    ["admin_modified", "cancelled"],
    ["completed", "completed"],
    ["refunded", "refunded"],
    ["parked", "parked"],
    ["served", "in_progress"],
    ["whatever", "in_progress"],
  ])("status %s shows as %s", (status, shown) => {
    expect(cloudOrderToRow(cloud({ status }), {}).status).toBe(shown);
  });

  it("takes a Check-In record's type and temp id; turns every _ into - on its own type", () => {
    const record = { orderId: 57, timestamp: 0, orderType: "TAKE_AWAY", tempClientId: "TK-9" };
    const checkedIn = cloudOrderToRow(cloud({ status: "completed" }), { "57": record });
    expect(checkedIn).toMatchObject({ status: "check_in", isCheckIn: true, orderType: "dine-in" });
    expect(checkedIn.tempId).toBe("TK-9");
    const typed = cloudOrderToRow(cloud({ order_type: "Room_Service_x" }), {});
    expect(typed.orderType).toBe("room-service-x");
  });

  it("is listed at its change time and keeps its creation time; table 0 is no table", () => {
    const r = cloudOrderToRow(cloud({ table_no: 0 }), {});
    expect(r.createdAt.toISOString()).toBe(hoursAgo(1));
    expect(r.rawCreatedAt?.toISOString()).toBe(hoursAgo(2));
    expect(r.tableNo).toBeUndefined();
    expect(r.id).toBe("ORD-57");
    expect(cloudOrderToRow(cloud({ table_no: 4 }), {}).tableNo).toBe("4");
  });
});

describe("token-mode rows", () => {
  it.each([
    ["T5", undefined],
    ["12", "12"],
    ["07B", "7"],
    [null, undefined],
  ])("table %s reads as %s", (table, tableNo) => {
    expect(cloudOrderToRow(cloud({ table_no: table }), {}, TOKEN_RECENT_ROWS).tableNo).toBe(
      tableNo,
    );
    expect(localOrderToRow(local({}, { table_no: table }), TOKEN_RECENT_ROWS).tableNo).toBe(
      tableNo,
    );
  });

  it("a checked_in order without a Check-In record is in progress", () => {
    const order = cloud({ status: "checked_in" });
    expect(cloudOrderToRow(order, {}, TOKEN_RECENT_ROWS)).toMatchObject({
      status: "in_progress",
      isCheckIn: false,
    });
    expect(cloudOrderToRow(order, {}, STANDARD_RECENT_ROWS).status).toBe("check_in");
  });

  it("a Check-In record makes a Check-In, but its type and temp id are not used", () => {
    const record = { orderId: 57, timestamp: 1, orderType: "takeaway", tempClientId: "CI-1" };
    const order = cloud({ status: "in_progress", order_type: "home_delivery" });
    expect(cloudOrderToRow(order, { "57": record }, TOKEN_RECENT_ROWS)).toMatchObject({
      status: "check_in",
      orderType: "home-delivery",
    });
    expect(cloudOrderToRow(order, { "57": record }, TOKEN_RECENT_ROWS).tempId).toBeUndefined();
  });
});

describe("the 72-hour cut", () => {
  it("keeps changes at or after 72 hours ago, by updated_at else created_at", () => {
    const orders = [
      cloud({ id: 1, created_at: hoursAgo(96), updated_at: hoursAgo(80) }),
      cloud({ id: 2, created_at: hoursAgo(96), updated_at: hoursAgo(10) }),
      cloud({ id: 3, created_at: hoursAgo(72), updated_at: null }),
      cloud({ id: 4, created_at: "not a time", updated_at: undefined }),
    ];
    expect(withinRecentWindow(orders, NOW).map((o) => o.id)).toEqual([2, 3]);
  });
});

describe("local store orders as rows", () => {
  it.each([
    ["the entry's total", { totalAmount: 99 }, {}, 99],
    [
      "the settled bill",
      { isFinalized: true, billSubtotal: 200, billCgst: 9, billSgst: 9, billDiscount: 20 },
      {},
      198,
    ],
    ["the lines", {}, { items: [{ total: 50 }, { unit_price: 30, quantity: 2 }] }, 110],
  ])("totals from %s", (_, fields, data, total) => {
    expect(localOrderToRow(local(fields, data)).totalAmount).toBe(total);
  });

  it.each([
    ["check-in store status", { status: "check_in" }, { status: "completed" }, "check_in"],
    ["check-in flag", { isCheckIn: true, isFinalized: true }, {}, "check_in"],
    ["finalised", { isFinalized: true }, { status: "parked" }, "completed"],
    ["its own parked status", {}, { status: "parked" }, "parked"],
    ["an unknown own status", {}, { status: "served" }, "in_progress"],
  ])("status by %s", (_, fields, data, status) => {
    const r = localOrderToRow(local(fields as Partial<OfflineOrderEntry>, data));
    expect(r.status).toBe(status);
    expect(r.isOffline).toBe(status !== "check_in");
  });

  it("turns only the first _ of its type into -", () => {
    expect(localOrderToRow(local({}, { order_type: "dine_in_x" })).orderType).toBe("dine-in_x");
    expect(localOrderToRow(local({}, { order_type: undefined })).orderType).toBe("dine-in");
  });
});

describe("merging and modified orders", () => {
  const at = (h: number) => new Date(NOW.getTime() - h * 3_600_000);

  it("marks X and X-M1 modified at their creation times; X-M2 keeps its status", () => {
    const rows = mergeRows(
      [
        row("X-M2", { tempId: "X-M2", createdAt: at(1), rawCreatedAt: at(1) }),
        row("X-M1", { tempId: "X-M1", createdAt: at(2), rawCreatedAt: at(3) }),
      ],
      [row("ORD-1", { tempId: "X", status: "completed", createdAt: at(0.5), rawCreatedAt: at(5) })],
    );
    expect(rows.map((r) => [r.id, r.status, r.createdAt])).toEqual([
      ["X-M2", "in_progress", at(1)],
      ["X-M1", "modified", at(3)],
      ["ORD-1", "modified", at(5)],
    ]);
  });

  it("finds a cloud order without a temp id by its number", () => {
    const rows = mergeRows(
      [row("57-M1", { tempId: "57-M1" })],
      [row("ORD-57", { rawCreatedAt: at(4) })],
    );
    expect(rows.find((r) => r.id === "ORD-57")?.status).toBe("modified");
  });

  it("puts local rows first on equal times and keeps both copies of one order", () => {
    const rows = mergeRows(
      [row("T1", { tempId: "T1" })],
      [row("ORD-5", { tempId: "T1" }), row("ORD-6")],
    );
    expect(rows.map((r) => r.id)).toEqual(["T1", "ORD-5", "ORD-6"]);
  });
});

describe("filters", () => {
  const none: RowFilters = {
    tokenItemIds: new Set(),
    statuses: new Set(),
    tables: new Set(),
    search: "",
    isSwiggyEnabled: true,
    isZomatoEnabled: true,
  };
  const ids = (rows: RecentOrderItem[]) => rows.map((r) => r.id);

  it("searches ids, numbers as typed and temp ids", () => {
    const rows = [
      row("ORD-57"),
      row("ORD-157"),
      row("ORD-58", { tempId: "till-570" }),
      row("ORD-99"),
    ];
    expect(ids(filterRows(rows, { ...none, search: "57" }))).toEqual([
      "ORD-57",
      "ORD-157",
      "ORD-58",
    ]);
    expect(ids(filterRows(rows, { ...none, search: "  " }))).toHaveLength(4);
  });

  it("hides cloud rows holding a token item, never rows without lines", () => {
    const rows = [
      row("ORD-1", { _rawItems: [{ menu_item_id: 7 }] }),
      row("ORD-2", { _rawItems: [{ menuItem: { id: 8 } }] }),
      row("T1"),
    ];
    expect(ids(filterRows(rows, { ...none, tokenItemIds: new Set(["7"]) }))).toEqual([
      "ORD-2",
      "T1",
    ]);
  });

  it("in token mode lists only the orders holding a token item, and rows without lines", () => {
    const rows = [
      row("ORD-1", { _rawItems: [{ menu_item_id: 7 }, { menu_item_id: 3 }] }),
      row("ORD-2", { _rawItems: [{ id: 7 }] }),
      row("ORD-3", { _rawItems: [{ menu_item_id: 3 }] }),
      row("ORD-4", { _rawItems: [] }),
      row("T1"),
    ];
    const tokens = new Set(["7"]);
    expect(
      ids(filterRows(rows, { ...none, tokenItemIds: tokens, tokenItemOrders: "only" })),
    ).toEqual(["ORD-1", "ORD-2", "ORD-4", "T1"]);
    expect(ids(filterRows(rows, { ...none, tokenItemIds: tokens }))).not.toContain("ORD-1");
  });

  it("filters by status, table and the platforms in use", () => {
    const rows = [
      row("ORD-1", { status: "parked", tableNo: "2" }),
      row("ORD-2", { tableNo: "3" }),
      row("SWIGGY-1"),
      row("ZOMATO-1"),
    ];
    expect(ids(filterRows(rows, { ...none, statuses: new Set(["parked"]) }))).toEqual(["ORD-1"]);
    expect(ids(filterRows(rows, { ...none, tables: new Set(["3"]) }))).toEqual(["ORD-2"]);
    expect(ids(filterRows(rows, { ...none, isSwiggyEnabled: false }))).not.toContain("SWIGGY-1");
  });

  it("offers tables 2, 10, A1 in that order", () => {
    const rows = ["10", "A1", "2", "10"].map((t, i) => row(`R${i}`, { tableNo: t }));
    expect(uniqueTables(rows)).toEqual(["2", "10", "A1"]);
  });
});

describe("platform history rows", () => {
  it("reads a Swiggy history order", () => {
    const r = platformOrderToRow(swiggyHistoryItem("901", { orderedTime: hoursAgo(3) }), NOW);
    expect(r).toMatchObject({ id: "SWIGGY-901", status: "completed", totalAmount: 420 });
    expect(r).toMatchObject({ orderType: "delivery", itemCount: 2, isOffline: false });
  });

  it.each([
    [
      "nested order",
      {
        platform: "zomato",
        order: {
          id: 77,
          state: "PREPARING",
          createdAt: hoursAgo(2),
          cartDetails: {
            items: { dishes: [{}, {}] },
            total: { amountDetails: { totalCost: 310 } },
          },
        },
      },
      { id: "ZOMATO-77", status: "in_progress", totalAmount: 310, itemCount: 2 },
      hoursAgo(2),
    ],
    [
      "flat details",
      { platform: "zomato", order_id: "78", status: "Delivered", total_amount: 99, items: [{}] },
      { id: "ZOMATO-78", status: "completed", totalAmount: 99, itemCount: 1 },
      NOW.toISOString(),
    ],
  ])("reads Zomato %s", (_, element, expected, time) => {
    const r = platformOrderToRow(element as never, NOW);
    expect(r).toMatchObject(expected);
    expect(r.createdAt.toISOString()).toBe(time);
  });
});
