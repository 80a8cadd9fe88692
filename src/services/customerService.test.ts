import { afterEach, describe, expect, it, vi } from "vitest";
import { http } from "../api-client/http";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeHost } from "../testing/fakeHost";
import { restaurantProfile as profile } from "../testing/profile";
import type { ProxyRequestArgs } from "../types/proxy";
import customerService from "./customerService";

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const API = `${CLOUD_BASE_URL}/api/v1`;
const LOGO_URL = `${CLOUD_BASE_URL}/static/uploads/prod/logos/r1.png`;
const LOGO_DATA = "data:image/png;base64,iVBORw0KGgo=";

type Reply = { status?: number; body?: unknown } | "no answer";

interface HostOptions {
  /** The cloud's answer to each request. */
  reply?: (request: ProxyRequestArgs) => Reply;
  /** The orders store's cache, by key. */
  cache?: Record<string, string>;
  /** `fetch_image_as_base64` fails. */
  imageFails?: boolean;
}

/** The desktop host: the cloud behind `proxy_request`, the cache and the picture fetch. */
function desktop({ reply = () => ({}), cache = {}, imageFails = false }: HostOptions = {}) {
  const host = installFakeHost({
    proxy_request: (args) => {
      const r = reply(args as unknown as ProxyRequestArgs);
      if (r === "no answer") throw new Error("connection refused");
      const data = r.body === undefined ? "" : JSON.stringify(r.body);
      return JSON.stringify({ status: r.status ?? 200, data, headers: {}, isBase64: false });
    },
    get_customer_cache: ({ key }) => cache[key as string] ?? null,
    save_customer_cache: () => "ok",
    save_customer_details_local: () => "ok",
    fetch_image_as_base64: () => {
      if (imageFails) throw new Error("Failed to fetch image: 404");
      return LOGO_DATA;
    },
  });
  const requests = () =>
    host.calls
      .filter((c) => c.command === "proxy_request")
      .map((c) => c.args as unknown as ProxyRequestArgs);
  /** The native calls other than HTTP requests, in order. */
  const commands = () => host.calls.filter((c) => c.command !== "proxy_request");
  return { host, requests, commands };
}

describe("getCustomerDetails", () => {
  it("reads the profile with the bearer token and caches it with its logo", async () => {
    localStorage.setItem("authToken", "tok-1");
    const answer = profile("logos/r1.png");
    const { requests, commands } = desktop({ reply: () => ({ body: answer }) });

    await expect(customerService.getCustomerDetails()).resolves.toEqual(answer);

    expect(requests()).toEqual([
      expect.objectContaining({
        method: "GET",
        url: `${API}/customer/`,
        headers: expect.objectContaining({
          "Content-Type": "application/json",
          Authorization: "Bearer tok-1",
        }),
      }),
    ]);
    await vi.waitFor(() => expect(commands()).toHaveLength(4));
    expect(commands()).toEqual([
      {
        command: "save_customer_cache",
        args: { key: "customer_details", data: JSON.stringify(answer) },
      },
      { command: "get_customer_cache", args: { key: "logo_logos/r1.png" } },
      { command: "fetch_image_as_base64", args: { imageUrl: LOGO_URL } },
      { command: "save_customer_cache", args: { key: "logo_logos/r1.png", data: LOGO_DATA } },
    ]);
  });

  it("starts no logo fetch for a profile without a logo, and sends no token without a session", async () => {
    const { requests, commands } = desktop({ reply: () => ({ body: profile() }) });

    await customerService.getCustomerDetails();

    await vi.waitFor(() => expect(commands()).toHaveLength(1));
    expect(commands()[0].command).toBe("save_customer_cache");
    expect(requests()[0].headers).not.toHaveProperty("Authorization");
  });

  it.each<[string, Reply, Record<string, string>, string | null]>([
    [
      "offline, with a cached profile",
      "no answer",
      { customer_details: JSON.stringify(profile()) },
      null,
    ],
    [
      "offline, without one",
      "no answer",
      {},
      "Failed to fetch customer details: Failed to invoke proxy_request: connection refused",
    ],
    [
      "answered 500 with a message, without a cached profile",
      { status: 500, body: { message: "database down" } },
      {},
      "Failed to fetch customer details: database down",
    ],
    [
      "answered 500, with an unreadable cached profile",
      { status: 500 },
      { customer_details: "{not json" },
      "Failed to fetch customer details: Request failed with status 500",
    ],
  ])("%s", async (_, reply, cache, message) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const { commands } = desktop({ reply: () => reply, cache });

    const outcome = customerService.getCustomerDetails();

    if (message === null) await expect(outcome).resolves.toEqual(profile());
    else await expect(outcome).rejects.toThrow(message);
    expect(commands()).toEqual([
      { command: "get_customer_cache", args: { key: "customer_details" } },
    ]);
  });
});

describe("cacheProfileAfterLogin", () => {
  it("in the desktop host reads the profile with the new token and caches it, without waiting", async () => {
    localStorage.setItem("authToken", "tok-new");
    const { requests, commands } = desktop({ reply: () => ({ body: profile() }) });

    expect(customerService.cacheProfileAfterLogin()).toBeUndefined();
    expect(commands()).toEqual([]);

    await vi.waitFor(() => expect(commands()).toHaveLength(1));
    expect(commands()[0]).toEqual({
      command: "save_customer_cache",
      args: { key: "customer_details", data: JSON.stringify(profile()) },
    });
    expect(requests()).toEqual([
      expect.objectContaining({
        method: "GET",
        url: `${API}/customer/`,
        headers: expect.objectContaining({ Authorization: "Bearer tok-new" }),
      }),
    ]);
  });

  it("only logs a failed read", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    desktop({ reply: () => ({ status: 500 }) });

    customerService.cacheProfileAfterLogin();

    await vi.waitFor(() =>
      expect(warn).toHaveBeenCalledWith(
        expect.stringContaining("The restaurant profile was not cached after log-in"),
      ),
    );
  });

  it("in a plain browser sends nothing", async () => {
    const sent: unknown[] = [];
    const recording = http.interceptors.request.use((config) => {
      sent.push(config.url);
      throw new Error("no network in this test");
    });
    try {
      customerService.cacheProfileAfterLogin();
      await new Promise((resolve) => setTimeout(resolve, 0));
      expect(sent).toEqual([]);
    } finally {
      http.interceptors.request.eject(recording);
    }
  });
});

describe("updateCustomerPreferences", () => {
  it("puts the whole object and answers the body as it comes", async () => {
    localStorage.setItem("authToken", "tok-2");
    const preferences = { ...profile().preferences, theme: "Default Dark", zomato_id: null };
    const { requests } = desktop({ reply: () => ({ body: { status: "updated" } }) });

    await expect(customerService.updateCustomerPreferences(preferences)).resolves.toEqual({
      status: "updated",
    });

    expect(requests()).toEqual([
      expect.objectContaining({
        method: "PUT",
        url: `${API}/customer/preferences`,
        body: JSON.stringify(preferences),
        headers: expect.objectContaining({ Authorization: "Bearer tok-2" }),
      }),
    ]);
  });

  it.each<[Reply, string]>([
    [{ status: 422, body: { message: "bad theme" } }, "Failed to update preferences: bad theme"],
    [{ status: 500 }, "Failed to update preferences: Request failed with status 500"],
    [
      "no answer",
      "Failed to update preferences: Failed to invoke proxy_request: connection refused",
    ],
  ])("fails on %j with %s", async (reply, message) => {
    desktop({ reply: () => reply });
    await expect(customerService.updateCustomerPreferences({ cgst: 5 })).rejects.toThrow(message);
  });
});

describe("uploadCustomerLogo", () => {
  const multipartText = (request: ProxyRequestArgs) =>
    new TextDecoder().decode(new Uint8Array(request.bodyBytes ?? []));

  it.each([
    ["a nameless blob as logo.png", new Blob(["PNG"], { type: "image/png" }), "logo.png"],
    [
      "a file under its own name",
      new File(["JPG"], "front.jpg", { type: "image/jpeg" }),
      "front.jpg",
    ],
  ])("sends %s in the part `file`", async (_, file, filename) => {
    localStorage.setItem("authToken", "tok-3");
    const { requests } = desktop({ reply: () => ({ body: profile() }) });

    await customerService.uploadCustomerLogo(file);

    const [request] = requests();
    expect(request).toMatchObject({ method: "POST", url: `${API}/customer/details/logo` });
    expect(request.body).toBeUndefined();
    expect(request.headers?.["Content-Type"]).toMatch(/^multipart\/form-data; boundary=/);
    expect(request.headers?.Authorization).toBe("Bearer tok-3");
    expect(multipartText(request)).toContain(
      `Content-Disposition: form-data; name="file"; filename="${filename}"\r\nContent-Type: ${file.type}\r\n\r\n${await file.text()}\r\n`,
    );
  });

  it("stores the new profile and replaces the cached logo", async () => {
    const answer = profile("logos/r1.png");
    const { commands } = desktop({
      reply: () => ({ body: answer }),
      cache: { "logo_logos/r1.png": "data:image/png;base64,OLD" },
    });

    await expect(customerService.uploadCustomerLogo(new Blob(["PNG"]))).resolves.toEqual(answer);

    await vi.waitFor(() => expect(commands()).toHaveLength(4));
    expect(commands()).toEqual([
      {
        command: "save_customer_cache",
        args: { key: "customer_details", data: JSON.stringify(answer) },
      },
      { command: "save_customer_details_local", args: { details: JSON.stringify(answer) } },
      { command: "fetch_image_as_base64", args: { imageUrl: LOGO_URL } },
      { command: "save_customer_cache", args: { key: "logo_logos/r1.png", data: LOGO_DATA } },
    ]);
  });

  it("fails with the service's message and caches nothing", async () => {
    const { commands } = desktop({
      reply: () => ({ status: 413, body: { message: "too large" } }),
    });

    await expect(customerService.uploadCustomerLogo(new Blob(["PNG"]))).rejects.toThrow(
      "Failed to upload logo: too large",
    );
    expect(commands()).toEqual([]);
  });
});

describe("deleteCustomerLogo", () => {
  it.each([301, 404, 405])(
    "repeats a DELETE answered %i once with a trailing slash",
    async (status) => {
      // A redirect without a location reaches the service as the HTTP answer it is.
      vi.spyOn(console, "warn").mockImplementation(() => undefined);
      const { requests, commands } = desktop({
        reply: (request) => (request.url.endsWith("/logo") ? { status } : { body: profile() }),
      });

      await expect(customerService.deleteCustomerLogo()).resolves.toEqual(profile());

      expect(requests().map((r) => [r.method, r.url])).toEqual([
        ["DELETE", `${API}/customer/details/logo`],
        ["DELETE", `${API}/customer/details/logo/`],
      ]);
      await vi.waitFor(() => expect(commands()).toHaveLength(2));
      expect(commands().map((c) => c.command)).toEqual([
        "save_customer_cache",
        "save_customer_details_local",
      ]);
    },
  );

  it.each<[string, Reply, string]>([
    ["500", { status: 500, body: { message: "locked" } }, "Failed to remove logo: locked"],
    ["401", { status: 401 }, "Failed to remove logo: Request failed with status 401"],
    [
      "no answer",
      "no answer",
      "Failed to remove logo: Failed to invoke proxy_request: connection refused",
    ],
  ])("does not repeat a DELETE that failed with %s", async (_, reply, message) => {
    const { requests, commands } = desktop({ reply: () => reply });

    await expect(customerService.deleteCustomerLogo()).rejects.toThrow(message);
    expect(requests()).toHaveLength(1);
    expect(commands()).toEqual([]);
  });

  it("fails with the second answer when the trailing-slash DELETE fails too", async () => {
    desktop({ reply: () => ({ status: 404, body: { message: "no logo" } }) });
    await expect(customerService.deleteCustomerLogo()).rejects.toThrow(
      "Failed to remove logo: no logo",
    );
  });
});

describe("fetchLogoImage", () => {
  const CACHED = "data:image/png;base64,CACHED";

  it("answers the cached picture without fetching", async () => {
    const { commands } = desktop({ cache: { "logo_logos/r1.png": CACHED } });

    await expect(customerService.fetchLogoImage("logos/r1.png")).resolves.toBe(CACHED);
    expect(commands().map((c) => c.command)).toEqual(["get_customer_cache"]);
  });

  it.each([
    ["forceRefresh skips the cache", { "logo_logos/r1.png": CACHED }, { forceRefresh: true }, []],
    ["an empty cache entry is a miss", { "logo_logos/r1.png": "" }, {}, ["get_customer_cache"]],
  ])("%s and replaces the entry", async (_, cache, options, before) => {
    const { commands } = desktop({ cache });

    await expect(customerService.fetchLogoImage("logos/r1.png", options)).resolves.toBe(LOGO_DATA);

    await vi.waitFor(() => expect(commands()).toHaveLength(before.length + 2));
    expect(commands()).toEqual([
      ...before.map((command) => expect.objectContaining({ command })),
      { command: "fetch_image_as_base64", args: { imageUrl: LOGO_URL } },
      { command: "save_customer_cache", args: { key: "logo_logos/r1.png", data: LOGO_DATA } },
    ]);
  });

  it("passes a failed fetch on and caches nothing", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { commands } = desktop({ imageFails: true });

    await expect(customerService.fetchLogoImage("logos/r1.png")).rejects.toThrow(
      "Failed to fetch image: 404",
    );
    expect(commands().map((c) => c.command)).toEqual([
      "get_customer_cache",
      "fetch_image_as_base64",
    ]);
  });

  it("in a plain browser fails on a status outside 2xx, calling no native command", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const fetch = vi.fn(async () => new Response("", { status: 404 }));
    vi.stubGlobal("fetch", fetch);

    await expect(customerService.fetchLogoImage("logos/r1.png")).rejects.toThrow(
      "Failed to fetch logo: 404",
    );
    expect(fetch).toHaveBeenCalledWith(
      expect.stringMatching(/\/static\/uploads\/prod\/logos\/r1\.png$/),
      {
        headers: { Accept: "image/*" },
      },
    );
  });
});
