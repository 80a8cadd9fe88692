import axios, {
  AxiosError,
  type CreateAxiosDefaults,
  type InternalAxiosRequestConfig,
} from "axios";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../../config/apiConfig";
import { installFakeHost } from "../../testing/fakeHost";
import type { ProxyRequestArgs, ProxyResponse } from "../../types/proxy";
import { installNativeTransport, nativeProxyAdapter } from "./nativeProxyAdapter";

type Reply = Partial<ProxyResponse> | string;

/** A host whose `proxy_request` answers from `reply`; records what the page sent. */
function cloudHost(reply: (args: ProxyRequestArgs, index: number) => Reply = () => ({})) {
  let index = 0;
  const host = installFakeHost({
    proxy_request: (args) => {
      const r = reply(args as unknown as ProxyRequestArgs, index++);
      if (typeof r === "string") return r;
      return JSON.stringify({ status: 200, data: "", headers: {}, isBase64: false, ...r });
    },
  });
  return { sent: () => host.calls.map((c) => c.args as unknown as ProxyRequestArgs) };
}

/** An axios instance whose transport is the HTTP bridge, as the page's client is inside the shell. */
function bridgeClient(config: CreateAxiosDefaults = {}) {
  const instance = axios.create(config);
  installNativeTransport(instance.defaults);
  return instance;
}

/** Calls the transport directly, without axios's own transforms. */
function callAdapter(config: Record<string, unknown>) {
  return nativeProxyAdapter(config as unknown as InternalAxiosRequestConfig);
}

const AXIOS_ACCEPT = "application/json, text/plain, */*";

afterEach(() => {
  vi.restoreAllMocks();
});

describe("request URL", () => {
  it.each([
    [
      "service base and path",
      `${CLOUD_BASE_URL}/api/v1`,
      "/customer/",
      `${CLOUD_BASE_URL}/api/v1/customer/`,
    ],
    [
      "base with a trailing slash",
      `${CLOUD_BASE_URL}/api/v1/`,
      "customer/",
      `${CLOUD_BASE_URL}/api/v1/customer/`,
    ],
    [
      "typed path on the /api base",
      "/api",
      "/api/v1/users/exists",
      `${CLOUD_BASE_URL}/api/v1/users/exists`,
    ],
    ["no base, leading slash", "", "/api/v1/menu", `${CLOUD_BASE_URL}/api/v1/menu`],
    ["no base, no leading slash", "", "api/v1/menu", `${CLOUD_BASE_URL}/api/v1/menu`],
    [
      "absolute URL ignores the base",
      `${CLOUD_BASE_URL}/api/v1`,
      "http://127.0.0.1:32567/api/v1/orders",
      "http://127.0.0.1:32567/api/v1/orders",
    ],
    [
      "only the first /api/api/ collapses",
      "",
      "https://h.test/api/api/api/api/x",
      "https://h.test/api/api/api/x",
    ],
  ])("%s", async (_, baseURL, url, expected) => {
    const host = cloudHost();
    await bridgeClient({ baseURL }).get(url);
    expect(host.sent()[0].url).toBe(expected);
  });

  it.each([
    [
      { ids: [1, 2], q: "a b", skip: null },
      "https://h.test/x",
      "https://h.test/x?ids=1&ids=2&q=a+b",
    ],
    [{ y: 2, z: undefined }, "https://h.test/x?a=1", "https://h.test/x?a=1&y=2"],
    [{ a: null, b: undefined }, "https://h.test/x", "https://h.test/x"],
    [{ t: "10:30", s: "ü&=" }, "https://h.test/x", "https://h.test/x?t=10%3A30&s=%C3%BC%26%3D"],
    [{ flag: false, n: 0, list: [] }, "https://h.test/x", "https://h.test/x?flag=false&n=0"],
  ])("encodes params %j", async (params, url, expected) => {
    const host = cloudHost();
    await bridgeClient().get(url, { params });
    expect(host.sent()[0].url).toBe(expected);
  });

  it.each([
    [undefined, "GET"],
    ["patch", "PATCH"],
    ["Delete", "DELETE"],
  ])("sends method %s as %s", async (method, expected) => {
    const host = cloudHost();
    await callAdapter({ url: "https://h.test/x", method, headers: {} });
    expect(host.sent()[0].method).toBe(expected);
  });
});

describe("request headers", () => {
  it.each([
    [
      "GET without data",
      "get",
      undefined,
      {},
      { "Content-Type": "application/json", Accept: AXIOS_ACCEPT },
    ],
    [
      "POST without data",
      "post",
      undefined,
      {},
      { "Content-Type": "application/json", Accept: AXIOS_ACCEPT },
    ],
    [
      "POST with a text body",
      "post",
      "hello",
      {},
      { "Content-Type": "application/json", Accept: AXIOS_ACCEPT },
    ],
    [
      "a caller's header",
      "put",
      { a: 1 },
      { Authorization: "Bearer t-1", "X-Client": "pos" },
      {
        "Content-Type": "application/json",
        Accept: AXIOS_ACCEPT,
        Authorization: "Bearer t-1",
        "X-Client": "pos",
      },
    ],
  ])("%s", async (_, method, data, headers, expected) => {
    const host = cloudHost();
    await bridgeClient().request({ url: "https://h.test/x", method, data, headers });
    expect(host.sent()[0].headers).toEqual(expected);
  });

  it.each([
    [
      "a lower-case content type replaces the default",
      { "content-type": "text/plain" },
      { "content-type": "text/plain" },
    ],
    [
      "absent values are skipped, others become text",
      { "X-None": null, "X-Undefined": undefined, "x-count": 5 },
      { "Content-Type": "application/json", "x-count": "5" },
    ],
    [
      "the last of same-named headers wins",
      { "X-Mode": "a", "x-mode": "b" },
      { "Content-Type": "application/json", "x-mode": "b" },
    ],
  ])("%s", async (_, headers, expected) => {
    const host = cloudHost();
    await callAdapter({ url: "https://h.test/x", headers });
    expect(host.sent()[0].headers).toEqual(expected);
  });
});

describe("request body", () => {
  it.each([
    ["an empty text", ""],
    ["zero", 0],
    ["false", false],
    ["null", null],
    ["no data", undefined],
  ])("sends no body for %s", async (_, data) => {
    const host = cloudHost();
    await bridgeClient().post("https://h.test/x", data);
    const sent = host.sent()[0];
    expect(sent).not.toHaveProperty("body");
    expect(sent).not.toHaveProperty("bodyBytes");
  });

  it.each([
    ["a text unchanged", "plain text", "plain text"],
    ["an object as JSON", { a: 1, b: "x" }, '{"a":1,"b":"x"}'],
    ["an array as JSON", [1, 2], "[1,2]"],
    ["a number as JSON", 42, "42"],
    ["true as JSON", true, "true"],
  ])("sends %s", async (_, data, body) => {
    const host = cloudHost();
    await bridgeClient().post("https://h.test/x", data);
    expect(host.sent()[0]).toMatchObject({ body });
    expect(host.sent()[0]).not.toHaveProperty("bodyBytes");
  });

  it("sends form data as multipart bytes with its boundary, never as text", async () => {
    const host = cloudHost();
    const form = new FormData();
    form.append("dish_name", "Paneer Tikka");
    form.append(
      "dish_image",
      new File([Uint8Array.of(0x89, 0x50, 0x00, 0xff)], "p.png", { type: "image/png" }),
    );
    await bridgeClient().post("https://h.test/menu/items/7/image", form, {
      headers: { "content-type": "multipart/form-data" },
    });

    const sent = host.sent()[0];
    expect(sent).not.toHaveProperty("body");
    expect(
      Object.keys(sent.headers ?? {}).filter((k) => k.toLowerCase() === "content-type"),
    ).toEqual(["Content-Type"]);
    const boundary = /^multipart\/form-data; boundary=(----WebKitFormBoundary[0-9a-z]+)$/.exec(
      sent.headers?.["Content-Type"] ?? "",
    )?.[1];
    expect(boundary).toBeDefined();
    const text = (s: string) => [...new TextEncoder().encode(s)];
    expect(sent.bodyBytes).toEqual([
      ...text(
        `--${boundary}\r\nContent-Disposition: form-data; name="dish_name"\r\n\r\nPaneer Tikka\r\n`,
      ),
      ...text(
        `--${boundary}\r\nContent-Disposition: form-data; name="dish_image"; filename="p.png"\r\n`,
      ),
      ...text("Content-Type: image/png\r\n\r\n"),
      0x89,
      0x50,
      0x00,
      0xff,
      ...text(`\r\n--${boundary}--\r\n`),
    ]);
  });
});

describe("reply decoding", () => {
  it.each([
    ["an empty array", "[]", false, []],
    ["an object", ' {"a": [1]} ', false, { a: [1] }],
    ["blanks as null", "  ", false, null],
    ["an empty body as null", "", false, null],
    ["plain text", "OK", false, "OK"],
    ["a brace that is not JSON", "{not json", false, "{not json"],
    ["Base64 without a blob request", "iVBORw0KGgo=", true, "iVBORw0KGgo="],
  ])("decodes %s", async (_, data, isBase64, expected) => {
    cloudHost(() => ({ data, isBase64 }));
    const response = await callAdapter({ url: "https://h.test/x", headers: {} });
    expect(response.data).toEqual(expected);
  });

  it.each([
    [
      "Base64 bytes with their type",
      { data: "JVBERi0xLjQK/w==", isBase64: true, headers: { "content-type": "application/pdf" } },
      "application/pdf",
      [0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x34, 0x0a, 0xff],
    ],
    [
      "text as UTF-8 bytes, default type",
      { data: "hé" },
      "application/octet-stream",
      [0x68, 0xc3, 0xa9],
    ],
    [
      "the type under Content-Type",
      { data: "x", headers: { "Content-Type": "text/csv" } },
      "text/csv",
      [0x78],
    ],
    [
      "bad Base64 as an empty blob",
      { data: "@@not base64@@", isBase64: true, headers: { "content-type": "image/png" } },
      "image/png",
      [],
    ],
  ])("gives a blob request %s", async (_, reply, type, bytes) => {
    cloudHost(() => reply);
    const response = await bridgeClient().get("https://h.test/bill.pdf", { responseType: "blob" });
    expect(response.data).toBeInstanceOf(Blob);
    expect(response.data.type).toBe(type);
    expect([...new Uint8Array(await response.data.arrayBuffer())]).toEqual(bytes);
  });

  it("answers status, lower-case headers and the request configuration", async () => {
    cloudHost(() => ({ status: 201, data: '{"id":3}', headers: { "x-request-id": "r1" } }));
    const response = await bridgeClient().post("https://h.test/items", { name: "Tea" });
    expect(response).toMatchObject({
      status: 201,
      statusText: "OK",
      data: { id: 3 },
      request: {},
    });
    expect(response.headers["x-request-id"]).toBe("r1");
    expect(response.config.url).toBe("https://h.test/items");
  });
});

describe("redirects", () => {
  const START = "https://api.test/api/v1/start";

  /** First reply is the redirect; the target answers 200. */
  function redirectOnce(status: number, location: string | undefined) {
    const headers: Record<string, string> = location === undefined ? {} : { location };
    return cloudHost((_, i) => (i === 0 ? { status, headers } : { data: '{"done":true}' }));
  }

  it.each([
    ["GET", 301, "GET"],
    ["GET", 302, "GET"],
    ["GET", 303, "GET"],
    ["GET", 307, "GET"],
    ["GET", 308, "GET"],
    ["POST", 307, "POST"],
    ["POST", 308, "POST"],
    ["PUT", 307, "PUT"],
    ["PATCH", 308, "PATCH"],
    ["DELETE", 307, "DELETE"],
  ])("follows %s after %i as %s", async (method, status, followedAs) => {
    const host = redirectOnce(status, "/api/v1/next");
    const data = method === "GET" ? undefined : { a: 1 };
    const response = await bridgeClient().request({ url: START, method, data });
    expect(response.data).toEqual({ done: true });
    const [first, second] = host.sent();
    expect(second.url).toBe("https://api.test/api/v1/next");
    expect(second.method).toBe(followedAs);
    expect(second.body).toBe(first.body);
  });

  it.each([
    ["POST", 301],
    ["POST", 302],
    ["POST", 303],
    ["PUT", 302],
    ["PATCH", 303],
    ["DELETE", 301],
  ])("refuses to turn %s after %i into a GET", async (method, status) => {
    const host = redirectOnce(status, "/login");
    const failure = await bridgeClient()
      .request({ url: START, method, data: { a: 1 } })
      .catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(Error);
    expect(axios.isAxiosError(failure)).toBe(false);
    expect((failure as Error).message).toBe(
      `${method} request received ${status} redirect. This would convert to GET and lose data. Check API endpoint configuration.`,
    );
    expect(host.sent()).toHaveLength(1);
  });

  it("drops the body when a 302 turns the request into a GET", async () => {
    const host = redirectOnce(302, "/login");
    await callAdapter({ url: START, method: "options", data: "x", headers: {} });
    expect(host.sent()[1]).toEqual({
      url: "https://api.test/login",
      method: "GET",
      headers: { "Content-Type": "application/json" },
    });
  });

  it.each([
    ["a path on the same origin", START, "/login", "https://api.test/login", true],
    ["a relative path", START, "../other?z=1", "https://api.test/api/other?z=1", true],
    [
      "an absolute URL on the same origin",
      START,
      "https://api.test/v2",
      "https://api.test/v2",
      true,
    ],
    ["https to http, raised to https", START, "http://api.test/v2", "https://api.test/v2", true],
    ["http to http", "http://api.test/a", "http://api.test/b", "http://api.test/b", true],
    ["another host", START, "https://cdn.test/file", "https://cdn.test/file", false],
    ["another port", START, "https://api.test:8443/v2", "https://api.test:8443/v2", false],
    ["http to https", "http://api.test/a", "https://api.test/b", "https://api.test/b", false],
  ])(
    "follows %s, keeping Authorization only on the same origin",
    async (_, from, location, target, keeps) => {
      const host = redirectOnce(302, location);
      await bridgeClient().get(from, { headers: { authorization: "Bearer t-1" } });
      const second = host.sent()[1];
      expect(second.url).toBe(target);
      expect(second.headers?.authorization).toBe(keeps ? "Bearer t-1" : undefined);
    },
  );

  it("reads a Location header written in its own case", async () => {
    const host = cloudHost((_, i) => (i === 0 ? { status: 302, headers: { Location: "/b" } } : {}));
    await bridgeClient().get(START);
    expect(host.sent()[1].url).toBe("https://api.test/b");
  });

  it("does not append the query parameters to the Location again", async () => {
    const host = redirectOnce(302, "/api/v1/next?page=2");
    await bridgeClient().get(START, { params: { page: 1 } });
    expect(host.sent().map((s) => s.url)).toEqual([
      `${START}?page=1`,
      "https://api.test/api/v1/next?page=2",
    ]);
  });

  it("treats a redirect without a location as the HTTP error it is", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    redirectOnce(302, undefined);
    const failure = await bridgeClient()
      .get(START)
      .catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(AxiosError);
    expect((failure as AxiosError).message).toBe("Request failed with status 302");
    expect((failure as AxiosError).response?.status).toBe(302);
    expect(warn).toHaveBeenCalledOnce();
  });

  it.each([
    [9, "follows nine redirects", 10],
    [Infinity, "fails at the tenth", 10],
  ])("with %s redirects in a row it %s", async (redirects, _, calls) => {
    const host = cloudHost((_, i) =>
      i < redirects ? { status: 302, headers: { location: `/hop/${i + 1}` } } : { data: "end" },
    );
    const outcome = await bridgeClient()
      .get(START)
      .then((r) => r.data as unknown)
      .catch((e: Error) => e.message);
    expect(outcome).toBe(redirects === 9 ? "end" : "[NativeAdapter] Too many redirects (max 10)");
    expect(host.sent()).toHaveLength(calls);
  });
});

describe("failures", () => {
  /** How services tell the failures apart. */
  function shapeOf(failure: unknown) {
    if (axios.isAxiosError(failure) && failure.response) {
      return {
        kind: "http",
        message: failure.message,
        status: failure.response.status,
        data: failure.response.data,
      };
    }
    if (axios.isAxiosError(failure) && failure.request)
      return { kind: "no answer", message: failure.message };
    return { kind: "transport", message: (failure as Error).message };
  }

  it.each([
    [
      "a 404 with detail",
      () => ({ status: 404, data: '{"detail":"Menu item not found"}' }),
      {
        kind: "http",
        message: "Request failed with status 404",
        status: 404,
        data: { detail: "Menu item not found" },
      },
    ],
    [
      "a 500 with message",
      () => ({ status: 500, data: '{"message":"Database down"}' }),
      {
        kind: "http",
        message: "Request failed with status 500",
        status: 500,
        data: { message: "Database down" },
      },
    ],
    [
      "a 401 with no body",
      () => ({ status: 401 }),
      { kind: "http", message: "Request failed with status 401", status: 401, data: null },
    ],
    [
      "a bridge rejection with a text",
      () => {
        throw "error sending request for url (https://h.test/x): connection refused";
      },
      {
        kind: "no answer",
        message:
          "Failed to invoke proxy_request: error sending request for url (https://h.test/x): connection refused",
      },
    ],
    [
      "a bridge rejection with an error",
      () => {
        throw new Error("Unsupported method: HEAD");
      },
      { kind: "no answer", message: "Failed to invoke proxy_request: Unsupported method: HEAD" },
    ],
  ])("gives %s its shape", async (_, reply, expected) => {
    cloudHost(reply);
    const failure = await bridgeClient()
      .get("https://h.test/x")
      .catch((e: unknown) => e);
    expect(shapeOf(failure)).toEqual(expected);
    expect((failure as AxiosError).config?.url).toBe("https://h.test/x");
  });

  it("fails with the parser's message when the answer is not JSON", async () => {
    cloudHost(() => "<html>");
    const failure = await bridgeClient()
      .get("https://h.test/x")
      .catch((e: unknown) => e);
    expect(shapeOf(failure)).toMatchObject({ kind: "transport" });
    expect((failure as Error).message).toMatch(/^Failed to parse proxy response: \S/);
  });

  it("stops reporting HTTP errors only for 2xx, whatever validateStatus says", async () => {
    cloudHost(() => ({ status: 404 }));
    const failure = await bridgeClient({ validateStatus: () => true })
      .get("https://h.test/x")
      .catch((e: unknown) => e);
    expect(shapeOf(failure)).toMatchObject({ kind: "http", status: 404 });
  });
});
