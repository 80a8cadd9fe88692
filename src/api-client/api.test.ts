import axios from "axios";
import { beforeAll, describe, expect, it } from "vitest";
import { installFakeHost } from "../testing/fakeHost";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installNativeTransport } from "../lib/native/nativeProxyAdapter";
import type { ProxyRequestArgs } from "../types/proxy";
import {
  DashboardAnalyticsApi,
  InventoryItemsApi,
  InventorySKUsApi,
  ServiceRequestsApi,
  UsersApi,
} from "./api";
import { RequiredError } from "./base";
import { Configuration } from "./configuration";
import type { InventoryEditRequest, RequestStatus } from "./models";

// The page's client picks the bridge by itself; an instance a test makes for
// a base URL of its own gets it from axios's defaults.
beforeAll(() => installNativeTransport(axios.defaults));

function cloudHost() {
  const host = installFakeHost({
    proxy_request: () => JSON.stringify({ status: 200, data: "[]", headers: {}, isBase64: false }),
  });
  return { sent: () => host.calls.map((c) => c.args as unknown as ProxyRequestArgs) };
}

const AUTH = "Bearer token-1";

describe("operations", () => {
  it.each<[string, () => Promise<unknown>, string, string, string | undefined, string | undefined]>(
    [
      [
        "user existence, sent without Authorization",
        () => new UsersApi().checkUserExistsApiV1UsersExistsGet("a b@x.test"),
        "GET",
        "/api/v1/users/exists?identifier=a+b%40x.test",
        undefined,
        undefined,
      ],
      [
        "one-time password",
        () =>
          new UsersApi().sendOtpApiV1UsersSendOtpPost({
            identifier: "9876543210",
            account_type: "employee",
          }),
        "POST",
        "/api/v1/users/send-otp",
        undefined,
        '{"identifier":"9876543210","account_type":"employee"}',
      ],
      [
        "analytics with only the notifications flag",
        () =>
          new DashboardAnalyticsApi().getDashboardAnalyticsApiV1DashboardAnalyticsGet(
            "2025-01-01T00:00:00Z",
            new Date(Date.UTC(2025, 0, 2)),
            undefined,
            true,
            undefined,
            undefined,
            undefined,
            undefined,
            AUTH,
          ),
        "GET",
        "/api/v1/dashboard/analytics?start=2025-01-01T00%3A00%3A00Z&end=2025-01-02T00%3A00%3A00.000Z&include_notifications=true",
        AUTH,
        undefined,
      ],
      [
        "analytics with every argument, in order",
        () =>
          new DashboardAnalyticsApi().getDashboardAnalyticsApiV1DashboardAnalyticsGet(
            "s",
            "e",
            false,
            true,
            30,
            "day",
            5,
            false,
            AUTH,
          ),
        "GET",
        "/api/v1/dashboard/analytics?start=s&end=e&include_ongoing_orders=false&include_notifications=true&recent_paid_minutes=30&granularity=day&limit_top_items=5&include_extended=false",
        AUTH,
        undefined,
      ],
      [
        "service requests by status",
        () =>
          new ServiceRequestsApi().listServiceRequestsByStatusApiV1ServiceRequestsStatusStatusGet(
            "REQUEST_CREATED",
            AUTH,
          ),
        "GET",
        "/api/v1/service-requests/status/REQUEST_CREATED",
        AUTH,
        undefined,
      ],
      [
        "a path argument URI-encoded",
        () =>
          new ServiceRequestsApi().listServiceRequestsByStatusApiV1ServiceRequestsStatusStatusGet(
            "A B/C" as RequestStatus,
          ),
        "GET",
        "/api/v1/service-requests/status/A%20B%2FC",
        undefined,
        undefined,
      ],
      [
        "inventory list",
        () => new InventoryItemsApi().listItemsApiV1InventoryItemsGet(AUTH),
        "GET",
        "/api/v1/inventory/items/",
        AUTH,
        undefined,
      ],
      [
        "inventory create",
        () =>
          new InventoryItemsApi().createItemApiV1InventoryItemsPost(
            { quantity: 3, sku_code: "SKU-1" },
            AUTH,
          ),
        "POST",
        "/api/v1/inventory/items/",
        AUTH,
        '{"quantity":3,"sku_code":"SKU-1"}',
      ],
      [
        "inventory edit, extra keys included",
        () =>
          new InventoryItemsApi().editItemApiV1InventoryItemsItemIdPut(
            12,
            { quantity: 5, reason: "recount" } as InventoryEditRequest,
            AUTH,
          ),
        "PUT",
        "/api/v1/inventory/items/12",
        AUTH,
        '{"quantity":5,"reason":"recount"}',
      ],
      [
        "inventory delete without a token",
        () => new InventoryItemsApi().deleteItemApiV1InventoryItemsItemIdDelete(12, null),
        "DELETE",
        "/api/v1/inventory/items/12",
        undefined,
        undefined,
      ],
      [
        "SKUs without filters",
        () =>
          new InventorySKUsApi().listSkusApiV1InventorySkusGet(
            undefined,
            undefined,
            undefined,
            AUTH,
          ),
        "GET",
        "/api/v1/inventory/skus/",
        AUTH,
        undefined,
      ],
      [
        "SKUs with every filter",
        () => new InventorySKUsApi().listSkusApiV1InventorySkusGet("ri ce", "Grains", "kg", AUTH),
        "GET",
        "/api/v1/inventory/skus/?query=ri+ce&category=Grains&unit=kg",
        AUTH,
        undefined,
      ],
      [
        "SKU autocomplete",
        () => new InventorySKUsApi().autocompleteSkuApiV1InventorySkusAutocompleteGet("pa", AUTH),
        "GET",
        "/api/v1/inventory/skus/autocomplete?pattern=pa",
        AUTH,
        undefined,
      ],
    ],
  )("%s", async (_, call, method, pathAndQuery, authorization, body) => {
    const host = cloudHost();
    await call();
    const [sent] = host.sent();
    expect(sent.method).toBe(method);
    expect(sent.url).toBe(`${CLOUD_BASE_URL}${pathAndQuery}`);
    expect(sent.headers?.Authorization).toBe(authorization);
    expect(sent.body).toBe(body);
    expect(sent.headers?.["Content-Type"]).toBe("application/json");
  });

  it.each<[string, () => Promise<unknown>, string]>([
    [
      "an absent identifier",
      () => new UsersApi().checkUserExistsApiV1UsersExistsGet(undefined as unknown as string),
      "Required parameter identifier was null or undefined when calling checkUserExistsApiV1UsersExistsGet.",
    ],
    [
      "an absent OTP request",
      () => new UsersApi().sendOtpApiV1UsersSendOtpPost(null as never),
      "Required parameter sendOtpRequest was null or undefined when calling sendOtpApiV1UsersSendOtpPost.",
    ],
    [
      "an absent end",
      () =>
        new DashboardAnalyticsApi().getDashboardAnalyticsApiV1DashboardAnalyticsGet(
          "s",
          null as never,
        ),
      "Required parameter end was null or undefined when calling getDashboardAnalyticsApiV1DashboardAnalyticsGet.",
    ],
    [
      "an absent edit body",
      () => new InventoryItemsApi().editItemApiV1InventoryItemsItemIdPut(12, undefined as never),
      "Required parameter inventoryEditRequest was null or undefined when calling editItemApiV1InventoryItemsItemIdPut.",
    ],
    [
      "an absent item id",
      () => new InventoryItemsApi().deleteItemApiV1InventoryItemsItemIdDelete(null as never),
      "Required parameter itemId was null or undefined when calling deleteItemApiV1InventoryItemsItemIdDelete.",
    ],
    [
      "an absent pattern",
      () =>
        new InventorySKUsApi().autocompleteSkuApiV1InventorySkusAutocompleteGet(undefined as never),
      "Required parameter pattern was null or undefined when calling autocompleteSkuApiV1InventorySkusAutocompleteGet.",
    ],
  ])("fails on %s without sending anything", async (_, call, message) => {
    const host = cloudHost();
    const failure = await call().catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(RequiredError);
    expect(failure).toMatchObject({ name: "RequiredError", message });
    expect(host.sent()).toEqual([]);
  });
});

describe("base path and request options", () => {
  const exists = (api: UsersApi) => api.checkUserExistsApiV1UsersExistsGet("x");

  it.each<[string, () => UsersApi, string]>([
    [
      "the page's API base",
      () => new UsersApi(),
      `${CLOUD_BASE_URL}/api/v1/users/exists?identifier=x`,
    ],
    [
      "the configuration's base path",
      () => new UsersApi(new Configuration({ basePath: "https://staging.test" })),
      "https://staging.test/api/v1/users/exists?identifier=x",
    ],
    [
      "the class's base path",
      () => new UsersApi(undefined, "https://other.test"),
      "https://other.test/api/v1/users/exists?identifier=x",
    ],
    [
      "the development base /api, collapsed in the shell",
      () => new UsersApi(new Configuration({ basePath: "/api" })),
      `${CLOUD_BASE_URL}/api/v1/users/exists?identifier=x`,
    ],
    [
      "an instance's own base URL, the path alone",
      () =>
        new UsersApi(
          new Configuration({ basePath: "https://ignored.test" }),
          undefined,
          axios.create({ baseURL: "https://instance.test" }),
        ),
      "https://instance.test/api/v1/users/exists?identifier=x",
    ],
  ])("runs against %s", async (_, api, url) => {
    const host = cloudHost();
    await exists(api());
    expect(host.sent()[0].url).toBe(url);
  });

  it("authorises nothing from the configuration's credentials or the stored session alone", async () => {
    localStorage.setItem("authToken", "tok-1");
    const host = cloudHost();
    const configuration = new Configuration({
      accessToken: "t",
      apiKey: "k",
      username: "u",
      password: "p",
    });
    await new InventoryItemsApi(configuration).listItemsApiV1InventoryItemsGet();
    expect(Object.keys(host.sent()[0].headers ?? {}).map((k) => k.toLowerCase())).not.toContain(
      "authorization",
    );
  });

  it.each([
    ["the configuration's headers", undefined, "pos", AUTH],
    ["per-call headers over them", { headers: { "X-Client": "desk" } }, "desk", AUTH],
    [
      "a per-call Authorization over the argument",
      { headers: { Authorization: "Bearer other" } },
      "pos",
      "Bearer other",
    ],
  ])("applies %s", async (_, options, client, authorization) => {
    const host = cloudHost();
    const configuration = new Configuration({ baseOptions: { headers: { "X-Client": "pos" } } });
    await new InventoryItemsApi(configuration).listItemsApiV1InventoryItemsGet(AUTH, options);
    expect(host.sent()[0].headers).toMatchObject({
      "X-Client": client,
      Authorization: authorization,
    });
  });

  it("answers the response with the decoded body", async () => {
    installFakeHost({
      proxy_request: () =>
        JSON.stringify({
          status: 200,
          data: '{"exists":true,"identifier":"x"}',
          headers: {},
          isBase64: false,
        }),
    });
    const response = await new UsersApi().checkUserExistsApiV1UsersExistsGet("x");
    expect(response.data).toEqual({ exists: true, identifier: "x" });
  });
});
