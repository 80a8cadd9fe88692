import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFixtureCompanion } from "../testing/companionHost";
import { installFakeCloud } from "../testing/fakeCloud";
import { restaurantProfile } from "../testing/profile";
import { rejectionOf } from "../testing/rejection";
import type { CustomerPreferences } from "./customerService";
import { offlineCustomerService } from "./offlineCustomerService";
import {
  RESTAURANT_ID_KEY,
  onlineOrderActionsService as actions,
  parseEstimatedTime,
} from "./onlineOrderActionsService";
import { onlineOrderDetailsService as details } from "./onlineOrderDetailsService";
import { onlineOrderHistoryService as history } from "./onlineOrderHistoryService";

vi.mock("./offlineCustomerService", () => ({
  offlineCustomerService: { getCustomerDetails: vi.fn() },
}));

function profileWith(preferences: Partial<CustomerPreferences>) {
  const profile = restaurantProfile();
  profile.preferences = { ...profile.preferences, ...preferences };
  vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(null);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("estimated time texts", () => {
  it.each([
    ["40 Mnts", 40],
    ["30 minutes", 30],
    ["45", 45],
    ["45 mins", 45],
    ["", 30],
    ["abc", 30],
    ["1 Minute", 1],
    ["  20mnt ", 20],
    ["15 min 30", 15],
  ])("%j is %i minutes", (text, minutes) => {
    expect(parseEstimatedTime(text)).toBe(minutes);
  });
});

describe("order actions through the companion", () => {
  const fixture = useFixtureCompanion();
  const sent = () => {
    const [request, ...more] = fixture.companion.requests();
    expect(more).toEqual([]);
    return request;
  };

  it.each([
    [
      "zomato",
      () => actions.acceptOrder("zomato", "9001"),
      "/zomato/orders/accept_order",
      "order_id=9001&delivery_time=30",
    ],
    [
      "swiggy",
      () => actions.acceptOrder("swiggy", "SW-1001", 15),
      "/swiggy/orders/accept",
      "order_id=SW-1001&prep_time=15",
    ],
    [
      "zomato",
      () => actions.markOrderReady("zomato", "9002"),
      "/zomato/orders/mark_ready",
      "order_id=9002",
    ],
    [
      "swiggy",
      () => actions.markOrderReady("swiggy", "SW-1002"),
      "/swiggy/orders/ready",
      "order_id=SW-1002",
    ],
    [
      "zomato",
      () => actions.rejectOrder("zomato", "9003", "Z-77"),
      "/zomato/orders/reject",
      "restaurant_id=Z-77&order_id=9003",
    ],
  ])("%s: posts {} and answers the companion's reply", async (_, act, path, query) => {
    const answer = await act();
    expect(answer).toMatchObject({ success: true, order_id: query.match(/order_id=([^&]+)/)![1] });
    const request = sent();
    expect(request).toMatchObject({ method: "POST", path: `/api/v1${path}`, query, body: "{}" });
    expect(request.headers.accept).toBe("application/json");
    expect(request.headers.authorization).toBeUndefined();
  });

  it.each([
    [
      "the profile's platform id",
      { zomato_id: "Z-PROFILE", swiggy_id: "S-PROFILE" },
      "R-STORED",
      "Z-PROFILE",
      "S-PROFILE",
    ],
    [
      "the stored id without one",
      { zomato_id: "", swiggy_id: null },
      "R-STORED",
      "R-STORED",
      "R-STORED",
    ],
  ])(
    "a rejection without a restaurant id sends %s",
    async (_, preferences, stored, zomatoId, swiggyId) => {
      profileWith(preferences);
      localStorage.setItem(RESTAURANT_ID_KEY, stored);
      await actions.rejectOrder("zomato", "9001");
      await actions.rejectOrder("swiggy", "SW-1001");
      expect(fixture.companion.requests().map((r) => r.query)).toEqual([
        `restaurant_id=${zomatoId}&order_id=9001`,
        `restaurant_id=${swiggyId}&order_id=SW-1001`,
      ]);
    },
  );

  it("a rejection with no restaurant id anywhere names none and fails as the companion refuses", async () => {
    vi.mocked(offlineCustomerService.getCustomerDetails).mockRejectedValue(
      new Error("store closed"),
    );
    const error = await rejectionOf(actions.rejectOrder("swiggy", "SW-1001"), Error);
    expect(error.message).toBe("Failed to reject Swiggy order: restaurant_id is required");
    expect(sent().query).toBe("order_id=SW-1001");
  });

  it("passes details on with their platform", async () => {
    expect(await details.fetchOrderDetails("zomato", "9001")).toMatchObject({
      status: "success",
      order: { id: 9001 },
      platform: "zomato",
    });
    expect(await details.fetchOrderDetails("swiggy", "SW-1002")).toMatchObject({
      order_id: "SW-1002",
      platform: "swiggy",
    });
    for (const request of fixture.companion.requests()) {
      expect(request.headers.accept).toBe("application/json");
    }
  });

  it.each([
    ["fetchOrderDetails", () => details.fetchOrderDetails("ubereats", "1")],
    ["acceptOrder", () => actions.acceptOrder("ubereats", "1")],
    ["markOrderReady", () => actions.markOrderReady("Zomato", "1")],
    ["rejectOrder", () => actions.rejectOrder("", "1", "R")],
  ])("%s refuses another platform without a call", async (_, call) => {
    const error = await rejectionOf(call(), Error);
    expect(error.message).toMatch(/^Unsupported platform: (ubereats|Zomato|)$/);
    expect(fixture.companion.requests()).toEqual([]);
  });
});

describe("order operation failures", () => {
  it.each([
    ["Failed to fetch Zomato order details: ", () => details.fetchZomatoOrderDetails("1")],
    ["Failed to fetch Swiggy order details: ", () => details.fetchSwiggyOrderDetails("1")],
    ["Failed to accept Zomato order: ", () => actions.acceptOrder("zomato", "1")],
    ["Failed to accept Swiggy order: ", () => actions.acceptOrder("swiggy", "1")],
    ["Failed to mark Zomato order as ready: ", () => actions.markOrderReady("zomato", "1")],
    ["Failed to mark Swiggy order as ready: ", () => actions.markOrderReady("swiggy", "1")],
    ["Failed to reject Zomato order: ", () => actions.rejectOrder("zomato", "1", "R")],
    ["Failed to reject Swiggy order: ", () => actions.rejectOrder("swiggy", "1", "R")],
    ["Failed to fetch Swiggy order history: ", () => history.getSwiggyOrderHistory("R")],
    ["Failed to fetch Zomato order history: ", () => history.getZomatoOrderHistory("R")],
    ["Failed to fetch Zomato order history: ", () => history.getZomatoOrderHistoryWithDetails("R")],
  ])("%s then the companion's message, else the transport's text", async (prefix, call) => {
    installFakeCloud(() => ({ status: 409, body: { message: "Order already accepted" } }));
    expect((await rejectionOf(call(), Error)).message).toBe(`${prefix}Order already accepted`);
    installFakeCloud(() => ({ status: 502, body: { detail: "not read" } }));
    expect((await rejectionOf(call(), Error)).message).toBe(
      `${prefix}Request failed with status 502`,
    );
    expect(console.error).toHaveBeenCalledWith(
      expect.stringContaining(`${prefix}Request failed with status 502 (status 502)`),
    );
  });
});
