import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import type { ProxyRequestArgs } from "../types/proxy";
import {
  BillingService,
  DEFAULT_BILLING_SETTINGS,
  type BillingFinalizeRequest,
  type BillingSettings,
} from "./billingService";
import { getCustomerBalance } from "./loyaltyService";
import { orderApiService } from "./orderApiService";

const jsonBody = (request: ProxyRequestArgs): unknown => JSON.parse(request.body ?? "null");

const WITH_SERVICE_CHARGE: BillingSettings = {
  cgst_percentage: 9,
  sgst_percentage: 9,
  igst_percentage: 0,
  service_charge_percentage: 5,
  service_charge_type: "percentage",
  enable_service_charge: true,
};

function finalizeRequest(fields: Partial<BillingFinalizeRequest> = {}): BillingFinalizeRequest {
  return {
    order_id: 101,
    subtotal: 700,
    discount_value: 0,
    discount_type: "amount",
    service_charge: 0,
    cgst: 63,
    sgst: 63,
    igst: 0,
    total: 826,
    tip: 0,
    paid_amount: 826,
    change_given: 0,
    payments: [{ payment_mode: "cash", amount: 826, reference: "ORD-101" }],
    ...fields,
  };
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("settings bill", () => {
  const service = new BillingService();

  it.each([
    [
      "a 10 % discount and a 5 % service charge, taxed after both",
      [1000, 10, "percentage", 0, WITH_SERVICE_CHARGE],
      { discount_value: 100, service_charge: 45, cgst: 85.05, sgst: 85.05, total: 1115 },
      -0.1,
    ],
    [
      "a fixed service charge of 50 rupees",
      [
        1000,
        10,
        "percentage",
        0,
        { ...WITH_SERVICE_CHARGE, service_charge_type: "fixed", service_charge_percentage: 50 },
      ],
      { discount_value: 100, service_charge: 50, cgst: 85.5, sgst: 85.5, total: 1121 },
      0,
    ],
    [
      "no settings passed: the defaults",
      [250],
      { discount_value: 0, service_charge: 0, cgst: 22.5, sgst: 22.5, total: 295 },
      0,
    ],
    [
      "a discount amount and a tip, the tip untaxed",
      [500, 100, "amount", 20, DEFAULT_BILLING_SETTINGS],
      { discount_value: 100, service_charge: 0, cgst: 36, sgst: 36, total: 492 },
      0,
    ],
  ] as [string, Parameters<BillingService["calculateBillingAmounts"]>, object, number][])(
    "%s",
    (_, args, amounts, roundOff) => {
      const bill = service.calculateBillingAmounts(...args);
      expect(bill).toMatchObject({ ...amounts, discount_type: "amount", igst: 0 });
      expect(bill.round_off_amount).toBe(roundOff);
    },
  );

  it("takes the defaults, not cached settings, when none are passed", async () => {
    installFakeCloud(() => ({ body: { ...WITH_SERVICE_CHARGE, cgst_percentage: 2.5 } }));
    const cached = new BillingService();
    await cached.getBillingSettings();
    expect(cached.calculateBillingAmounts(250).total).toBe(295);
  });
});

describe("billing over the bridge", () => {
  it("a failed settings read answers the defaults until the cache is cleared", async () => {
    const replies: CloudReply[] = [{ status: 500 }, { body: WITH_SERVICE_CHARGE }];
    const cloud = installFakeCloud(() => replies.shift() ?? {});
    const service = new BillingService();
    await expect(service.getBillingSettings()).resolves.toEqual(DEFAULT_BILLING_SETTINGS);
    await expect(service.getBillingSettings()).resolves.toEqual(DEFAULT_BILLING_SETTINGS);
    expect(cloud.requests()).toHaveLength(1);
    service.clearCache();
    await expect(service.getBillingSettings()).resolves.toEqual(WITH_SERVICE_CHARGE);
    expect(cloud.requests()).toHaveLength(2);
  });

  it.each([
    [
      "getBillingByOrderId",
      (s: BillingService) => s.getBillingByOrderId(9),
      "GET",
      "/billing/by-order/9",
      "Failed to fetch billing details: ",
    ],
    [
      "voidBillingByOrderId",
      (s: BillingService) => s.voidBillingByOrderId(9),
      "POST",
      "/billing/void/by-order/9",
      "Failed to void billing: ",
    ],
    [
      "finalizeBilling",
      (s: BillingService) => s.finalizeBilling(finalizeRequest()),
      "POST",
      "/billing/finalize",
      "Failed to finalize billing: ",
    ],
  ])(
    "%s fails with its prefix and the message, else the transport's text",
    async (_, call, method, path, prefix) => {
      const replies: CloudReply[] = [
        { status: 400, body: { message: "Order already billed" } },
        { status: 422, body: { detail: "explains itself elsewhere" } },
      ];
      const cloud = installFakeCloud(() => replies.shift() ?? {});
      const service = new BillingService();
      expect((await rejectionOf(call(service), Error)).message).toBe(
        `${prefix}Order already billed`,
      );
      expect((await rejectionOf(call(service), Error)).message).toBe(
        `${prefix}Request failed with status 422`,
      );
      expect(cloud.requests().map((r) => [r.method, new URL(r.url).pathname])).toEqual([
        [method, `/api/v1${path}`],
        [method, `/api/v1${path}`],
      ]);
    },
  );

  it.each([
    ["absent", undefined, null, 0, 0],
    ["null", null, null, 0, 0],
    ["NaN", NaN, null, 0, 0],
    ["to be rounded", 0.125, null, 0.13, 0.13],
    ["answered by the back end", 0.4, 0.5, 0.4, 0.5],
    ["answered as text", 0.4, "0.50", 0.4, 0.5],
  ])("finalises with a round-off %s", async (_, roundOff, answered, sent, result) => {
    const cloud = installFakeCloud((r) =>
      r.url.endsWith("/billing/finalize")
        ? { body: { id: 1, order_id: 101, round_off_amount: answered } }
        : { body: { id: 101, loyalty_customer_phone: null } },
    );
    const request = finalizeRequest({ discount_type: "percentage", discount_value: 10 });
    if (roundOff !== undefined) request.round_off_amount = roundOff;
    const bill = await new BillingService().finalizeBilling(request);
    expect(bill.round_off_amount).toBe(result);
    expect(jsonBody(cloud.requests()[0])).toEqual({
      ...request,
      discount_type: "amount",
      discount_value: 10,
      round_off_amount: sent,
    });
  });
});

it.each([
  ["a number", 826, 826],
  ["text", "826.00", 826],
  ["absent", undefined, 826],
  ["unreadable text", "n/a", 826],
])("a bill total answered as %s reads as a number", async (_, answered, total) => {
  installFakeCloud((r) =>
    r.url.endsWith("/billing/finalize")
      ? { body: { id: 1, order_id: 101, total: answered } }
      : { body: { id: 101, loyalty_customer_phone: null } },
  );
  const bill = await new BillingService().finalizeBilling(finalizeRequest({ total: 826 }));
  expect(bill.total).toBe(total);
});

describe("against the fixture cloud back end", () => {
  const fixture = useFixtureCloud();

  async function orderFor(phone: string | null): Promise<number> {
    const order = await orderApiService.postOrder({
      items: [{ menu_item_id: 1, quantity: 1, selected_modifiers: [] }],
      table_no: null,
      order_instructions: null,
      order_type: "dine_in",
      temp_client_id: null,
      status: "in_progress",
      loyalty_customer_phone: phone,
    });
    fixture.cloud.clearRequests();
    return order.id;
  }

  const paths = () => fixture.cloud.requests().map((r) => `${r.method} ${r.path}`);

  it("reads the settings once until the cache is cleared", async () => {
    const service = new BillingService();
    await expect(service.getBillingSettings()).resolves.toEqual(WITH_SERVICE_CHARGE);
    await service.getBillingSettings();
    expect(paths()).toEqual(["GET /api/v1/settings/billing"]);
    service.clearCache();
    await service.getBillingSettings();
    expect(paths()).toHaveLength(2);
  });

  it.each([
    ["a 10-digit phone earns one point per 10 rupees", "9000000001", true, 120 + 82],
    ["a 5-digit phone earns nothing", "90000", false, 120],
    ["no phone earns nothing", null, false, 120],
  ])("%s", async (_, phone, adjusted, balance) => {
    const id = await orderFor(phone);
    const bill = await new BillingService().finalizeBilling(finalizeRequest({ order_id: id }));
    expect([bill.order_id, bill.total, bill.round_off_amount]).toEqual([id, 826, 0]);
    expect(paths().includes("POST /api/v1/loyalty/admin/adjust")).toBe(adjusted);
    await expect(orderApiService.getOrderById(id)).resolves.toMatchObject({ status: "completed" });
    const adjust = fixture.cloud.requests().find((r) => r.path === "/api/v1/loyalty/admin/adjust");
    if (adjust) {
      expect(JSON.parse(adjust.body)).toEqual({
        phone: "9000000001",
        points_delta: 82,
        reason: `Order #${id} - ₹826`,
      });
    }
    await expect(getCustomerBalance("9000000001")).resolves.toMatchObject({
      points_balance: balance,
    });
  });

  it("a refused credit still answers the bill", async () => {
    const id = await orderFor("9000000001");
    localStorage.setItem("authToken", "staff-token");
    const bill = await new BillingService().finalizeBilling(finalizeRequest({ order_id: id }));
    expect(bill.order_id).toBe(id);
    const adjust = fixture.cloud.requests().find((r) => r.path === "/api/v1/loyalty/admin/adjust");
    expect(adjust).toBeDefined();
  });

  it("reads and voids an order's bill", async () => {
    const id = await orderFor(null);
    const service = new BillingService();
    await service.finalizeBilling(finalizeRequest({ order_id: id }));
    await expect(service.getBillingByOrderId(id)).resolves.toMatchObject({ total: 826 });
    await service.voidBillingByOrderId(id, "wrong table");
    const error = await rejectionOf(service.getBillingByOrderId(id), Error);
    expect(error.message).toBe("Failed to fetch billing details: Billing not found");
  });

  describe("a bill finalised once, whatever answer is lost", () => {
    const FINALIZE = "POST /api/v1/billing/finalize";
    const READ = (id: number) => `GET /api/v1/billing/by-order/${id}`;
    const finalizeFault = (fault: { drop: true } | { status: number; body: unknown }) =>
      fixture.cloud.addRule({
        method: "POST",
        path: "/api/v1/billing/finalize",
        times: 1,
        ...fault,
      });

    it.each<[string, (service: BillingService, id: number) => Promise<unknown>, boolean, string[]]>(
      [
        ["a first bill is sent without a read", async () => {}, false, [FINALIZE]],
        [
          "a finalise whose answer was lost: its bill is read and answered",
          (service, id) => {
            finalizeFault({ drop: true });
            return service.finalizeBilling(finalizeRequest({ order_id: id })).catch(() => {});
          },
          false,
          ["read"],
        ],
        [
          "a finalise refused with its answer: no bill is read, so it is sent again",
          (service, id) => {
            finalizeFault({ status: 500, body: { message: "ledger locked" } });
            return service.finalizeBilling(finalizeRequest({ order_id: id })).catch(() => {});
          },
          false,
          ["read", FINALIZE],
        ],
        [
          "an earlier try the caller names, billed on another page",
          (_, id) => new BillingService().finalizeBilling(finalizeRequest({ order_id: id })),
          true,
          ["read"],
        ],
        ["an earlier try the caller names, never billed", async () => {}, true, ["read", FINALIZE]],
      ],
    )("%s", async (_, before, triedBefore, sent) => {
      const id = await orderFor(null);
      const service = new BillingService();
      await before(service, id);
      fixture.cloud.clearRequests();
      const beforeBill = vi.fn(async () => {});

      const bill = await service.finalizeOnce(
        finalizeRequest({ order_id: id }),
        triedBefore,
        beforeBill,
      );

      expect(paths().filter((p) => p !== `GET /api/v1/orders/${id}`)).toEqual(
        sent.map((p) => (p === "read" ? READ(id) : p)),
      );
      expect(beforeBill).toHaveBeenCalledTimes(sent.includes(FINALIZE) ? 1 : 0);
      expect([bill.order_id, bill.total]).toEqual([id, 826]);
      expect(fixture.cloud.bills().map((b) => b.order_id)).toEqual([id]);
    });
  });

  it("a 401 ends the session and fails the call", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    const error = await rejectionOf(new BillingService().getBillingByOrderId(1), Error);
    expect(error.message).toBe("Failed to fetch billing details: Request failed with status 401");
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });
});
