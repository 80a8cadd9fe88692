import { isAxiosError } from "axios";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { useFixtureCompanion } from "../testing/companionHost";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { rejectionOf } from "../testing/rejection";
import type { SwiggyOrder, ZomatoOrderDetailsResponse } from "../types/onlineOrders";
import type { ProxyRequestArgs } from "../types/proxy";
import {
  formatOrderTime,
  formatTimeRemaining,
  mergeZomatoCategories,
  onlineOrdersService,
  swiggyListStatus,
} from "./onlineOrdersService";

const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "UTC";
});
afterAll(() => {
  process.env.TZ = zone;
});
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const NOW = new Date("2025-03-01T10:00:00Z");
const minutesBefore = (minutes: number) => new Date(NOW.getTime() - minutes * 60_000);

describe("time texts", () => {
  it.each([
    [13, 5, "1:05 P.M"],
    [0, 7, "12:07 A.M"],
    [12, 0, "12:00 P.M"],
    [9, 30, "9:30 A.M"],
    [23, 59, "11:59 P.M"],
  ])("%i:%i is %s", (hours, minutes, text) => {
    expect(formatOrderTime(new Date(2025, 0, 1, hours, minutes))).toBe(text);
  });

  it.each([
    ["5 minutes left", 30, minutesBefore(25), "05 Mnts"],
    ["a fresh 2-hour order", 120, NOW, "120 Mnts"],
    ["an overdue order", 20, minutesBefore(45), "00 Mnts"],
    ["a part minute counted as not yet elapsed", 30, new Date(NOW.getTime() - 59_000), "30 Mnts"],
  ])("%s shows %s", (_, preparation, placed, text) => {
    expect(formatTimeRemaining(placed, preparation, NOW.getTime())).toBe(text);
  });
});

describe("Swiggy list status", () => {
  it.each([
    ["ordered", "", "action_required"],
    ["NEW", "", "action_required"],
    ["preparing", "", "preparing"],
    ["Accepted", "", "preparing"],
    ["ready", "", "ready"],
    ["picked_up", "ASSIGNED", "ready"],
    ["accepted", "assigned", "preparing"],
    ["something_else", "", "action_required"],
    ["", "", "action_required"],
    ["Delivered", "", undefined],
    ["COMPLETED", "", undefined],
    ["ready", "delivered", undefined],
  ])("order %j with delivery %j is %s", (order, delivery, status) => {
    expect(swiggyListStatus(order, delivery)).toBe(status);
  });
});

function swiggyOrder(fields: Partial<SwiggyOrder> = {}): SwiggyOrder {
  return {
    order_id: "S1",
    status: { order_status: "ordered", ordered_time: "2025-03-01T09:50:00Z" },
    prep_time_predicted: 15,
    cart: { items: [{ item_id: "i1", name: "Dosa", quantity: 2, total: 180, sub_total: 90 }] },
    bill: 190,
    customer: { customer_name: "Asha" },
    customer_area: "Jayanagar",
    ...fields,
  };
}

const swiggyAnswer = (...orders: SwiggyOrder[]) => ({
  statusCode: 0,
  statusMessage: "Success",
  restaurantData: [{ restaurantId: "R1", orders }],
});

describe("Swiggy normalisation", () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
  });

  it("turns an order into an online order", () => {
    expect(onlineOrdersService.transformSwiggyOrders(swiggyAnswer(swiggyOrder()))).toEqual([
      {
        id: "S1",
        platform: "swiggy",
        time: "9:50 A.M",
        itemsCount: 2,
        amount: 190,
        timeRemaining: "05 Mnts",
        status: "action_required",
        cartItems: [
          {
            item_id: "i1",
            name: "Dosa",
            quantity: 2,
            total: 180,
            sub_total: 90,
            category: "",
            sub_category: undefined,
            is_veg: undefined,
          },
        ],
        customerName: "Asha",
        customerArea: "Jayanagar",
      },
    ]);
  });

  it.each([
    ["total", { total: 50, final_sub_total: 40, sub_total: 30 }, 50],
    ["final_sub_total when total is 0", { total: 0, final_sub_total: 40, sub_total: 30 }, 40],
    ["sub_total when both are missing", { sub_total: 30 }, 30],
  ])("a line's total is %s", (_, amounts, total) => {
    const order = swiggyOrder({ cart: { items: [{ item_id: "i", name: "x", ...amounts }] } });
    const [converted] = onlineOrdersService.transformSwiggyOrders(swiggyAnswer(order));
    expect(converted.cartItems?.[0].total).toBe(total);
    expect(converted.itemsCount).toBe(0);
  });

  it.each([
    ["ordered_time", swiggyOrder(), "9:50 A.M", "05 Mnts"],
    [
      "last_updated_time without ordered_time, 30 minutes without a prediction",
      swiggyOrder({
        status: { order_status: "ordered" },
        last_updated_time: "2025-03-01T09:40:00Z",
        prep_time_predicted: 0,
      }),
      "9:40 A.M",
      "10 Mnts",
    ],
    [
      "now without either",
      swiggyOrder({ status: { order_status: "ordered" } }),
      "10:00 A.M",
      "15 Mnts",
    ],
  ])("the order time is %s", (_, order, time, timeRemaining) => {
    const [converted] = onlineOrdersService.transformSwiggyOrders(swiggyAnswer(order));
    expect(converted).toMatchObject({ time, timeRemaining });
  });

  it("passes over answers and restaurants without orders, and orders that do not convert", () => {
    expect(
      onlineOrdersService.transformSwiggyOrders({ statusCode: -1, statusMessage: "Error" }),
    ).toEqual([]);
    const answer = {
      statusCode: 0,
      statusMessage: "Success",
      restaurantData: [
        { restaurantId: "R0" },
        {
          restaurantId: "R1",
          orders: [
            swiggyOrder({ order_id: "bad", status: { order_status: "new", ordered_time: "soon" } }),
            swiggyOrder({ order_id: "S2", status: { order_status: "delivered" } }),
            swiggyOrder({ order_id: "S3" }),
          ],
        },
      ],
    };
    const ids = onlineOrdersService.transformSwiggyOrders(answer).map((o) => o.id);
    expect(ids).toEqual(["S3"]);
  });
});

function zomatoDetails(
  id: number,
  fields: Record<string, unknown> = {},
): ZomatoOrderDetailsResponse {
  return {
    status: "success",
    order: {
      id,
      createdAt: "2025-03-01T09:55:00Z",
      cartDetails: {
        items: {
          dishes: [
            { id: "d1", name: "Thali", quantity: 2, unitCost: 100, totalCost: 200 },
            {
              id: "d2",
              name: "Lassi",
              quantity: 1,
              unitCost: 60,
              totalCost: 60,
              metadata: { tags: ["veg"] },
            },
          ],
        },
        total: { amountDetails: { totalCost: 275 } },
      },
      creator: { name: "R", address: { locality: "HSR" } },
      otp: "7788",
      deliveryMode: "PICKUP",
      paymentMethod: "CASH",
      expectedHandOverTime: "10:20",
      ...fields,
    },
  };
}

const category = (...ids: number[]) => ({
  count: ids.length,
  entities: ids.map((tab_id) => ({ tab_id, updated_timestamp: "" })),
});

const orderIdOf = (request: ProxyRequestArgs) => new URL(request.url).searchParams.get("order_id");

describe("Zomato orders", () => {
  it("merges the categories: a later element wins, a missing one stays empty", () => {
    const merged = mergeZomatoCategories([
      { new_orders: category(1), ready_orders: category(2) },
      { new_orders: category(3) },
    ]);
    expect(merged).toEqual({
      new_orders: category(3),
      preparing_orders: category(),
      ready_orders: category(2),
      dispatched_orders: category(),
      returned_orders: category(),
    });
    expect(mergeZomatoCategories({ new_orders: category(1) }).new_orders).toEqual(category());
  });

  it("normalises each order from its details, status by category", async () => {
    vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
    installFakeCloud((r) => ({
      body:
        orderIdOf(r) === "1"
          ? zomatoDetails(1, { handoverDetails: { time: 10 } })
          : zomatoDetails(2),
    }));
    const orders = await onlineOrdersService.transformZomatoOrders(
      mergeZomatoCategories([{ preparing_orders: category(1), returned_orders: category(2) }]),
    );
    expect(orders.find((o) => o.id === "1")).toEqual({
      id: "1",
      platform: "zomato",
      time: "9:55 A.M",
      itemsCount: 3,
      amount: 275,
      timeRemaining: "05 Mnts",
      status: "preparing",
      cartItems: [
        {
          item_id: "d1",
          name: "Thali",
          quantity: 2,
          total: 200,
          sub_total: 100,
          category: "",
          sub_category: "",
          is_veg: "0",
        },
        {
          item_id: "d2",
          name: "Lassi",
          quantity: 1,
          total: 60,
          sub_total: 60,
          category: "",
          sub_category: "",
          is_veg: "1",
        },
      ],
      customerName: "R",
      customerArea: "HSR",
      otp: "7788",
      deliveryMode: "PICKUP",
      paymentMethod: "CASH",
      expectedHandOverTime: "10:20",
    });
    // Without hand-over minutes the order has 30.
    expect(orders.find((o) => o.id === "2")).toMatchObject({
      status: "completed",
      timeRemaining: "25 Mnts",
    });
  });

  it("lists orders in the order their details arrive; failed and unsuccessful reads are left out", async () => {
    let releaseFirst!: () => void;
    const firstHeld = new Promise<void>((release) => (releaseFirst = release));
    const replies: Record<string, () => Promise<CloudReply>> = {
      "1": async () => {
        await firstHeld;
        return { body: zomatoDetails(1) };
      },
      "2": async () => {
        releaseFirst();
        return { body: zomatoDetails(2) };
      },
      "3": async () => ({ status: 500, body: { message: "gone" } }),
      "4": async () => ({ body: { status: "failed", order: zomatoDetails(4).order } }),
      "5": async () => "no answer",
    };
    const cloud = installFakeCloud((r) => replies[orderIdOf(r)!]());
    const orders = await onlineOrdersService.transformZomatoOrders(
      mergeZomatoCategories([{ new_orders: category(1, 2, 3), ready_orders: category(4, 5) }]),
    );
    expect(orders.map((o) => o.id)).toEqual(["2", "1"]);
    expect(cloud.requests().map(orderIdOf)).toEqual(["1", "2", "3", "4", "5"]);
  });

  it("an empty list reads no details", async () => {
    const cloud = installFakeCloud();
    expect(await onlineOrdersService.transformZomatoOrders(mergeZomatoCategories([]))).toEqual([]);
    expect(cloud.requests()).toEqual([]);
  });
});

describe("current orders from the companion", () => {
  const fixture = useFixtureCompanion();
  const requestsTo = (path: string) =>
    fixture.companion.requests().filter((r) => r.path === `/api/v1${path}`);

  it("gives the seeded orders of both platforms, Zomato first, through the bridge", async () => {
    const orders = await onlineOrdersService.fetchAllOnlineOrders();

    const zomato = orders.slice(0, 3).sort((a, b) => a.id.localeCompare(b.id));
    expect(zomato.map((o) => [o.id, o.status, o.itemsCount, o.amount])).toEqual([
      ["9001", "action_required", 5, 620],
      ["9002", "preparing", 1, 320],
      ["9003", "ready", 4, 120],
    ]);
    expect(zomato[0]).toMatchObject({
      platform: "zomato",
      time: "9:00 A.M",
      timeRemaining: "00 Mnts",
      customerName: "Diner 9001",
      customerArea: "Indiranagar",
      otp: "1001",
    });
    expect(
      orders.slice(3).map((o) => [o.id, o.platform, o.status, o.itemsCount, o.amount]),
    ).toEqual([
      ["SW-1001", "swiggy", "action_required", 4, 260],
      ["SW-1002", "swiggy", "preparing", 1, 220],
    ]);

    const lists = [...requestsTo("/zomato/orders/current"), ...requestsTo("/swiggy/orders")];
    const details = requestsTo("/zomato/order/details");
    expect(details.map((r) => r.query).sort()).toEqual([
      "order_id=9001",
      "order_id=9002",
      "order_id=9003",
    ]);
    for (const request of [...lists, ...details]) {
      expect(request.headers.accept).toBe("application/json");
      expect(request.headers.authorization).toBeUndefined();
      expect(request.headers.origin).toBeUndefined();
    }
  });

  it.each([
    ["Zomato's", "/api/v1/zomato/orders/current", ["SW-1001", "SW-1002"]],
    ["Swiggy's", "/api/v1/swiggy/orders", ["9001", "9002", "9003"]],
  ])("a failed read of %s list leaves the other platform's orders", async (_, path, ids) => {
    fixture.companion.addRule({ path, status: 502, body: { message: "down" } });
    const orders = await onlineOrdersService.fetchAllOnlineOrders();
    expect(orders.map((o) => o.id).sort()).toEqual(ids);
  });

  it("one platform's orders fail with the transport's error when its read fails", async () => {
    fixture.companion.addRule({ path: "/api/v1/zomato/orders/current", status: 500, body: {} });
    const error = await rejectionOf(onlineOrdersService.fetchPlatformOrders("zomato"), Error);
    expect(error.message).toBe("Request failed with status 500");
    const other = await onlineOrdersService.fetchPlatformOrders("ubereats");
    expect(other.map((o) => o.platform)).toEqual(["swiggy", "swiggy"]);
  });

  it.each([
    ["Swiggy", () => onlineOrdersService.loginSwiggy(), "/swiggy/login"],
    ["Zomato", () => onlineOrdersService.loginZomato(), "/zomato/login"],
  ])("the %s login posts without a body and passes a failure on", async (_, login, path) => {
    await login();
    const [sent] = requestsTo(path);
    expect(sent).toMatchObject({ method: "POST", body: "" });
    expect(sent.headers.accept).toBe("application/json");

    fixture.companion.addRule({
      path: `/api/v1${path}`,
      status: 500,
      body: { message: "captcha" },
    });
    const error = await rejectionOf(login(), Error);
    expect(isAxiosError(error) && error.response?.data).toEqual({ message: "captcha" });
  });
});
