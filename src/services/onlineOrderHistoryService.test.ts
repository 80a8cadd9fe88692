import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { companionProxy, useFixtureCompanion } from "../testing/companionHost";
import { installFakeCloud } from "../testing/fakeCloud";
import { installFakeHost } from "../testing/fakeHost";
import { onlineOrderHistoryService } from "./onlineOrderHistoryService";

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("platform order histories", () => {
  const fixture = useFixtureCompanion();

  it("walks Swiggy's pages into history items", async () => {
    const history = await onlineOrderHistoryService.getSwiggyOrderHistory("SW-REST-1");

    expect(history.map((h) => h.orderId)).toEqual(["SW-901", "SW-902", "SW-903"]);
    expect(history[0]).toEqual({
      orderId: "SW-901",
      platform: "swiggy",
      orderStatus: "delivered",
      orderedTime: "2025-01-01T09:00:00+00:00",
      deliveredTime: "2025-01-01T09:45:00+00:00",
      totalAmount: 220,
      itemCount: 2,
      items: [
        { name: "Masala Dosa", itemId: 1, quantity: 2, price: 180, isVeg: true },
        { name: "Filter Coffee", itemId: 2, quantity: 1, price: 40, isVeg: true },
      ],
      gst: 12.5,
      discount: 0,
      serviceCharge: 0,
    });
    const [request] = fixture.companion.requests();
    expect(request).toMatchObject({
      path: "/api/v1/swiggy/orderHistory",
      query: "restaurant_id=SW-REST-1",
    });
    expect(request.headers["content-type"]).toBe("application/json");
  });

  it("counts missing pages and entries as empty", async () => {
    installFakeCloud(() => ({ body: { pages: [{ statusCode: 0 }, { data: [{ data: {} }] }] } }));
    expect(await onlineOrderHistoryService.getSwiggyOrderHistory("R")).toEqual([]);
    installFakeCloud(() => ({ body: {} }));
    expect(await onlineOrderHistoryService.getSwiggyOrderHistory("R")).toEqual([]);
    expect(await onlineOrderHistoryService.getZomatoOrderHistoryWithDetails("R")).toEqual([]);
  });

  it("reads Zomato's history details five at a time; a failed read is left out", async () => {
    // For each details read: how many had ended when it was sent.
    const endedWhenSent: number[] = [];
    let ended = 0;
    const proxy = companionProxy(fixture.companion);
    installFakeHost({
      proxy_request: async (args) => {
        const details = String(args.url).includes("/zomato/order/details");
        if (details) endedWhenSent.push(ended);
        try {
          return await proxy(args);
        } finally {
          if (details) ended++;
        }
      },
    });
    fixture.companion.addRule({
      path: "/api/v1/zomato/order/details",
      query: "order_id=7007",
      status: 500,
      body: { message: "order archived" },
    });

    const orders = await onlineOrderHistoryService.getZomatoOrderHistoryWithDetails("ZR-1");

    expect(endedWhenSent).toEqual([0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 10, 10]);
    const ids = [7001, 7002, 7003, 7004, 7005, 7006, 7008, 7009, 7010, 7011, 7012];
    expect(orders.map((o) => (o.order as { id: number }).id)).toEqual(ids);
    expect(orders[0]).toMatchObject({ status: "success", platform: "zomato" });
  });

  it("gives Zomato's history ids as texts in page order", async () => {
    const ids = await onlineOrderHistoryService.getZomatoOrderHistory("ZR-1");
    expect(ids).toEqual(Array.from({ length: 12 }, (_, i) => String(7001 + i)));
    expect(fixture.companion.requests()[0].query).toBe("restaurant_id=ZR-1");
  });
});
