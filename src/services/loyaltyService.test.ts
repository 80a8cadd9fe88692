import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import type { ProxyRequestArgs } from "../types/proxy";
import loyaltyService, {
  adjustPoints,
  creditOrderPoints,
  findOrCreateCustomer,
  getAllCustomers,
  getCustomerBalance,
} from "./loyaltyService";

const API = `${CLOUD_BASE_URL}/api/v1`;
const jsonBody = (request: ProxyRequestArgs): unknown => JSON.parse(request.body ?? "null");

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("points of a finalised bill", () => {
  it.each([
    [9.99, 0, undefined],
    [10, 1, "Order #42 - ₹10"],
    [741.25, 74, "Order #42 - ₹741.25"],
    [741, 74, "Order #42 - ₹741"],
    [741.5, 74, "Order #42 - ₹741.5"],
  ])("a total of %s credits %s points", async (total, points, reason) => {
    const cloud = installFakeCloud(() => ({ status: 204 }));
    await expect(creditOrderPoints("9000000001", 42, total)).resolves.toEqual({
      success: true,
      pointsCredited: points,
    });
    const sent = cloud.requests().map(jsonBody);
    expect(sent).toEqual(
      reason === undefined ? [] : [{ phone: "9000000001", points_delta: points, reason }],
    );
  });

  it("a rate of its own divides the total", async () => {
    installFakeCloud(() => ({ status: 204 }));
    await expect(creditOrderPoints("9000000001", 1, 100, 25)).resolves.toEqual({
      success: true,
      pointsCredited: 4,
    });
  });

  it.each([
    ["a refusal", { status: 403, body: { detail: "no" } }],
    ["no answer", "no answer"],
  ] satisfies [string, CloudReply][])("never throws on %s", async (_, reply) => {
    installFakeCloud(() => reply);
    await expect(creditOrderPoints("9000000001", 1, 500)).resolves.toEqual({
      success: false,
      pointsCredited: 0,
    });
  });
});

describe("loyalty over the bridge", () => {
  it.each([
    [
      "findOrCreateCustomer",
      () => findOrCreateCustomer({ phone: "9000000002", name: "" }),
      "Failed to find/create customer: ",
      "Phone invalid",
    ],
    [
      "getCustomerBalance",
      () => getCustomerBalance("9000000002"),
      "Failed to get balance: ",
      "Phone invalid",
    ],
    [
      "adjustPoints",
      () => adjustPoints({ phone: "9000000002", points_delta: 1, reason: "x" }),
      "Failed to adjust points: ",
      "Forbidden - caller is not an admin",
    ],
    [
      "getAllCustomers",
      () => getAllCustomers(),
      "Failed to get customers: ",
      "Forbidden - caller is not an admin",
    ],
  ])("%s names the detail, and its own text on a 403", async (_, call, prefix, forbidden) => {
    const replies: CloudReply[] = [
      { status: 400, body: { detail: "Phone invalid", message: "ignored" } },
      { status: 403, body: { detail: "Phone invalid" } },
      { status: 500, body: { message: "not read" } },
    ];
    installFakeCloud(() => replies.shift() ?? {});
    expect((await rejectionOf(call(), Error)).message).toBe(`${prefix}Phone invalid`);
    expect((await rejectionOf(call(), Error)).message).toBe(`${prefix}${forbidden}`);
    expect((await rejectionOf(call(), Error)).message).toBe(
      `${prefix}Request failed with status 500`,
    );
  });

  it.each([
    [[], "/loyalty/admin/customers"],
    [[7], "/loyalty/admin/customers?restaurant_id=7"],
    [[NaN, 20], "/loyalty/admin/customers?limit=20"],
    [[3, 20, 40], "/loyalty/admin/customers?restaurant_id=3&limit=20&offset=40"],
    [[undefined, undefined, 0], "/loyalty/admin/customers?offset=0"],
  ] as [Parameters<typeof getAllCustomers>, string][])(
    "getAllCustomers %j asks for %s",
    async (args, path) => {
      const cloud = installFakeCloud(() => ({ body: [] }));
      await getAllCustomers(...args);
      expect(cloud.requests().map((r) => r.url)).toEqual([`${API}${path}`]);
    },
  );

  it("sends the token when one is stored and goes without the header otherwise", async () => {
    const cloud = installFakeCloud(() => ({ body: { customer_id: 1 } }));
    await getCustomerBalance("9000000001");
    localStorage.setItem("authToken", "owner-token");
    await getCustomerBalance("9000000001");
    expect(cloud.requests().map((r) => r.headers?.Authorization)).toEqual([
      undefined,
      "Bearer owner-token",
    ]);
    expect(cloud.requests()[0].url).toBe(`${API}/loyalty/balance?phone=9000000001`);
  });

  it("gathers its operations in one default object", () => {
    expect(loyaltyService.creditOrderPoints).toBe(creditOrderPoints);
  });
});

describe("against the fixture cloud back end", () => {
  useFixtureCloud();

  it("creates a diner by phone once, then finds it with its balance", async () => {
    const created = await findOrCreateCustomer({ phone: "9000000002", name: "" });
    expect([created.is_new, created.points_balance]).toEqual([true, 0]);
    const found = await findOrCreateCustomer({ phone: "9000000002", name: "Ravi", age: 30 });
    expect([found.is_new, found.name, found.customer_id]).toEqual([
      false,
      "Ravi",
      created.customer_id,
    ]);
    await expect(getCustomerBalance("9000000001")).resolves.toEqual({
      customer_id: 1,
      points_balance: 120,
      balance: "50.00",
    });
  });

  it("the owner adjusts points; an employee is refused without ending the session", async () => {
    await expect(creditOrderPoints("9000000001", 5, 741.5)).resolves.toEqual({
      success: true,
      pointsCredited: 74,
    });
    await expect(getAllCustomers()).resolves.toMatchObject([{ points_balance: 194 }]);

    localStorage.setItem("authToken", "staff-token");
    const error = await rejectionOf(
      adjustPoints({ phone: "9000000001", points_delta: 1, reason: "x" }),
      Error,
    );
    expect(error.message).toBe("Failed to adjust points: Forbidden - caller is not an admin");
  });

  it("a 401 fails the call and keeps the session", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    const error = await rejectionOf(getCustomerBalance("9000000001"), Error);
    expect(error.message).toBe("Failed to get balance: Not authenticated");
    expect(localStorage.getItem("authToken")).toBe("expired");
    expect(assign).not.toHaveBeenCalled();
  });
});
