import { describe, expect, it, vi } from "vitest";
import { installFakeCloud } from "../testing/fakeCloud";
import { rejectionOf } from "../testing/rejection";
import { billingService } from "./billingService";
import { NO_BASE_URL } from "./cloudApiV1";
import { orderApiService } from "./orderApiService";

// An address left empty at build time.
vi.mock("../config/apiConfig", async (original) => ({
  ...(await original<typeof import("../config/apiConfig")>()),
  getApiBaseUrl: () => "",
}));

describe("without a cloud address", () => {
  it.each([
    ["an order read", () => orderApiService.getOrderById(1)],
    ["a bill read", () => billingService.getBillingByOrderId(1)],
  ])("%s fails before anything is sent", async (_, call) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const cloud = installFakeCloud();
    expect((await rejectionOf(call(), Error)).message).toBe(NO_BASE_URL);
    expect(cloud.requests()).toEqual([]);
  });
});
