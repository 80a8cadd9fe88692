import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import type { OrderApiRequest, OrderItemModel } from "../types/order";
import type { ProxyRequestArgs } from "../types/proxy";
import { getOrdersHistory, historyWindow, orderApiService } from "./orderApiService";

const API = `${CLOUD_BASE_URL}/api/v1`;
const jsonBody = (request: ProxyRequestArgs): unknown => JSON.parse(request.body ?? "null");

const STORED = {
  id: 7,
  user_id: "1",
  items: [{ id: 1, order_id: 7, menu_item_id: 3, quantity: 1 }],
  table_no: "4",
  order_instructions: null,
  order_type: "dine_in",
  temp_client_id: "T-1",
  status: "parked",
  created_at: "2025-01-01T09:00:00Z",
  updated_at: "2025-01-01T09:00:00Z",
};

function newOrder(fields: Partial<OrderApiRequest> = {}): OrderApiRequest {
  return {
    items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
    table_no: "5",
    order_instructions: "",
    order_type: "dine_in",
    temp_client_id: "D1-0001",
    status: "in_progress",
    loyalty_customer_phone: null,
    ...fields,
  };
}

function cartLine(menuId: string, quantity: number, modifiers = false): OrderItemModel {
  return {
    cartLineId: `${menuId}-${quantity}-${String(modifiers)}`,
    menuId,
    name: "Dish",
    quantity,
    unitPrice: 10,
    totalPrice: 10 * quantity,
    status: "pending",
    isMrpInclusive: false,
    ...(modifiers
      ? {
          effectiveUnitPrice: 12,
          selectedModifiers: [
            { optionId: 2, name: "Hot", priceType: "addon", price: 2, quantity: 1, groupName: "" },
          ],
        }
      : {}),
  };
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("order service over the bridge", () => {
  it.each([
    ["a message", { status: 500, body: { message: "Duplicate order id" } }, "Duplicate order id"],
    ["a text body", { status: 500, text: "gateway down" }, "gateway down"],
    ["a detail only", { status: 400, body: { detail: "bad" } }, "Request failed with status 400"],
  ] satisfies [string, CloudReply, string][])(
    "a refused creation with %s names it",
    async (_, reply, detail) => {
      installFakeCloud(() => reply);
      const error = await rejectionOf(orderApiService.postOrder(newOrder()), Error);
      expect(error.message).toBe(`Failed to post order: ${detail}`);
    },
  );

  it.each([
    ["getOrderById", () => orderApiService.getOrderById(7), "Failed to fetch order: "],
    [
      "updateOrderStatus",
      () => orderApiService.updateOrderStatus(7, "completed"),
      "Failed to update order: ",
    ],
    [
      "updateOrderType",
      () => orderApiService.updateOrderType(7, "takeaway"),
      "Failed to update order_type: ",
    ],
  ])("%s reads only the answer's message, else the transport's text", async (_, call, prefix) => {
    const replies: CloudReply[] = [
      { body: STORED },
      { status: 409, body: { message: "Order closed" } },
      { body: STORED },
      { status: 500, body: { detail: "ignored" } },
    ];
    // The reads succeed for the updates; a lone read takes the failures.
    const lone = prefix === "Failed to fetch order: ";
    const script = lone ? [replies[1], replies[3]] : replies;
    const cloud = installFakeCloud(() => script.shift() ?? {});
    expect((await rejectionOf(call(), Error)).message).toBe(`${prefix}Order closed`);
    expect((await rejectionOf(call(), Error)).message).toBe(
      `${prefix}Request failed with status 500`,
    );
    expect(cloud.requests()[0]).toMatchObject({ method: "GET", url: `${API}/orders/7` });
  });

  it("an update whose read fails sends no write and fails as the read", async () => {
    const cloud = installFakeCloud(() => ({ status: 404, body: { message: "Order not found" } }));
    const error = await rejectionOf(orderApiService.updateOrderStatus(7, "completed"), Error);
    expect(error.message).toBe("Failed to fetch order: Order not found");
    expect(cloud.requests().map((r) => r.method)).toEqual(["GET"]);
  });

  it("writes the whole order back with only the status or the type replaced", async () => {
    const cloud = installFakeCloud((r) => ({ body: r.method === "GET" ? STORED : { id: 7 } }));
    await orderApiService.updateOrderStatus(7, "in_progress");
    await orderApiService.updateOrderType(7, "delivery");
    const puts = cloud.requests().filter((r) => r.method === "PUT");
    expect(puts.map(jsonBody)).toEqual([
      { ...STORED, status: "in_progress" },
      { ...STORED, order_type: "delivery" },
    ]);
  });

  it("a bridge that cannot be reached passes its own failure", async () => {
    installFakeCloud(() => "no answer");
    const error = await rejectionOf(orderApiService.getOrderById(7), Error);
    expect(error.message).toMatch(/^Failed to fetch order: .*connection refused/);
  });
});

describe("date windows of the order history", () => {
  const zone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "Asia/Kolkata";
  });
  afterAll(() => {
    process.env.TZ = zone;
  });

  // Kolkata is UTC+05:30 all year: local midnight is 18:30 UTC the day before.
  it.each([
    ["daily", [], "2026-12-15T18:30:00.000Z", "2026-12-16T18:29:59.999Z"],
    ["weekly", [], "2026-12-12T18:30:00.000Z", "2026-12-19T18:29:59.999Z"],
    ["monthly", [], "2026-11-30T18:30:00.000Z", "2026-12-31T18:29:59.999Z"],
    ["yearly", [], "2025-12-31T18:30:00.000Z", "2026-12-31T18:29:59.999Z"],
    [
      "custom",
      ["2026-02-27T10:00:00", "2026-03-02T08:00:00"],
      "2026-02-26T18:30:00.000Z",
      "2026-03-02T18:29:59.999Z",
    ],
    ["custom", ["2026-02-27T10:00:00"], "2026-12-15T18:30:00.000Z", "2026-12-16T18:29:59.999Z"],
  ] as const)("%s %j", (period, custom, start, end) => {
    // A Wednesday afternoon, local time: the weekly window starts on the Sunday before.
    const window = historyWindow(period, "2026-12-16T15:00:00", custom[0], custom[1]);
    expect([window.start.toISOString(), window.end.toISOString()]).toEqual([start, end]);
  });

  it.each(["Asia/Kolkata", "America/Los_Angeles"])("a date alone is that day in %s", (tz) => {
    process.env.TZ = tz;
    try {
      const window = historyWindow("custom", "2026-12-16", "2026-12-10", "2026-12-16");
      expect([window.start, window.end].map((d) => [d.getDate(), d.getHours()])).toEqual([
        [10, 0],
        [16, 23],
      ]);
      expect(historyWindow("daily", "2026-12-16").start.getDate()).toBe(16);
    } finally {
      process.env.TZ = "Asia/Kolkata";
    }
  });

  it("asks for the window with a limit of 500 and sorts newest first", async () => {
    sessionStorage.setItem("authToken", "session-token");
    const cloud = installFakeCloud(() => ({
      body: [
        { id: 1, created_at: "2026-12-16T08:00:00Z", updated_at: "2026-12-16T09:00:00Z" },
        { id: 2, created_at: "2026-12-16T10:00:00Z" },
        { id: 3, created_at: "2026-12-16T07:00:00Z", updated_at: "2026-12-16T11:00:00Z" },
      ],
    }));
    const orders = await getOrdersHistory("daily", "2026-12-16T15:00:00");
    expect(orders.map((o) => [o.id, o.timestamp])).toEqual([
      [3, Date.parse("2026-12-16T11:00:00Z")],
      [2, Date.parse("2026-12-16T10:00:00Z")],
      [1, Date.parse("2026-12-16T09:00:00Z")],
    ]);
    const [request] = cloud.requests();
    const url = new URL(request.url);
    expect([url.pathname, Object.fromEntries(url.searchParams)]).toEqual([
      "/api/v1/orders/recent",
      { start: "2026-12-15T18:30:00.000Z", end: "2026-12-16T18:29:59.999Z", limit: "500" },
    ]);
    expect(request.headers?.Authorization).toBe("Bearer session-token");
  });

  it("the local token wins over the session's; an answer that is no list gives none", async () => {
    localStorage.setItem("authToken", "local-token");
    sessionStorage.setItem("authToken", "session-token");
    const cloud = installFakeCloud(() => ({ body: { orders: [] } }));
    await expect(getOrdersHistory("yearly", "2026-12-16")).resolves.toEqual([]);
    expect(cloud.requests()[0].headers?.Authorization).toBe("Bearer local-token");
  });
});

describe("against the fixture cloud back end", () => {
  const fixture = useFixtureCloud();

  it("creates an order with empty texts sent as null and the keys kept", async () => {
    const withoutTempId: Partial<OrderApiRequest> = newOrder({ table_no: "" });
    delete withoutTempId.temp_client_id;
    const created = await orderApiService.postOrder(withoutTempId as OrderApiRequest);
    const [request] = fixture.cloud.requests();
    expect(JSON.parse(request.body)).toEqual({
      ...newOrder(),
      table_no: null,
      order_instructions: null,
      temp_client_id: null,
    });
    expect(request.headers.authorization).toBe("Bearer owner-token");
    await expect(orderApiService.getOrderById(created.id)).resolves.toMatchObject({
      id: created.id,
      status: "in_progress",
    });
  });

  // Stored lines [menu item, quantity]; the cart [menu item, quantity, modifiers?].
  it.each([
    [
      "one dish in two cart lines against one stored line: no line added, the last differing quantity",
      [[1, 1]],
      [
        ["1", 2, true],
        ["1", 3, false],
      ],
      [[1, 3, "cooking", undefined]],
    ],
    [
      "two stored lines of a dish still in the cart: both stay, only the first changes",
      [
        [1, 1],
        [1, 2],
      ],
      [["1", 5, false]],
      [
        [1, 5, "cooking", undefined],
        [1, 2, "cooking", undefined],
      ],
    ],
    [
      "changed modifiers on a stored dish are not sent",
      [[2, 1]],
      [["2", 1, true]],
      [[2, 1, "cooking", undefined]],
    ],
    [
      "a removed dish goes, a new dish comes last with its modifiers",
      [
        [1, 1],
        [2, 1],
      ],
      [
        ["3", 1, true],
        ["2", 1, false],
      ],
      [
        [2, 1, "cooking", undefined],
        [3, 1, "cooking", [{ modifier_option_id: 2, quantity: 1 }]],
      ],
    ],
  ] as [string, [number, number][], [string, number, boolean][], unknown[]][])(
    "%s",
    async (_, stored, cart, expected) => {
      const items = stored.map(([id, quantity]) => ({
        menu_item_id: id,
        quantity,
        selected_modifiers: [],
      }));
      const order = await orderApiService.postOrder(newOrder({ items, status: "parked" }));
      const updated = await orderApiService.updateOrderWithItems(
        order.id,
        cart.map(([id, quantity, modifiers]) => cartLine(id, quantity, modifiers)),
        "in_progress",
      );
      const lines = updated.items as unknown as Record<string, unknown>[];
      expect(
        lines.map((l) => [l.menu_item_id, l.quantity, l.item_status, l.selected_modifiers]),
      ).toEqual(expected);
      expect([updated.status, updated.order_type]).toEqual(["in_progress", "dine_in"]);
    },
  );

  it("a 401 on reading an order ends the session", async () => {
    localStorage.setItem("authToken", "expired");
    localStorage.setItem("user", "{}");
    const assign = stubNavigation();
    const error = await rejectionOf(orderApiService.getOrderById(101), Error);
    expect(error.message).toBe("Failed to fetch order: Request failed with status 401");
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });

  it("a 401 on the history only fails the call", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    const error = await rejectionOf(getOrdersHistory("daily", "2026-12-16T12:00:00"), Error);
    expect(error.message).toBe("Failed to fetch orders: Request failed with status 401");
    expect(localStorage.getItem("authToken")).toBe("expired");
    expect(assign).not.toHaveBeenCalled();
  });

  it("the history holds the orders of the day just created", async () => {
    const created = await orderApiService.postOrder(newOrder());
    const orders = await getOrdersHistory("daily", new Date().toISOString());
    expect(orders.map((o) => o.id)).toEqual([created.id]);
  });
});
