import axios, { AxiosError, type AxiosRequestConfig } from "axios";
import { describe, expect, it } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { nativeProxyAdapter } from "../lib/native/nativeProxyAdapter";
import { installFakeHost } from "../testing/fakeHost";
import type { ProxyRequestArgs } from "../types/proxy";
import { http } from "./http";

/** A host whose cloud answers every request with `status` and `body`. */
function cloudHost(status = 200, body: unknown = {}) {
  const host = installFakeHost({
    proxy_request: () =>
      JSON.stringify({ status, data: JSON.stringify(body), headers: {}, isBase64: false }),
  });
  return { sent: () => host.calls.map((c) => c.args as unknown as ProxyRequestArgs) };
}

/** The config a request reaches its transport with; the request itself is never sent. */
async function configSeenByTransport(config: AxiosRequestConfig = {}) {
  const failure: unknown = await http
    .get("/api/v1/x", { ...config, signal: AbortSignal.abort() })
    .catch((e: unknown) => e);
  if (!axios.isCancel(failure) || !failure.config) throw new Error("the request was not stopped");
  return failure.config;
}

describe("transport", () => {
  it("inside the desktop shell is the HTTP bridge, decided per request", async () => {
    const inBrowser = await configSeenByTransport();
    expect(inBrowser.adapter).toEqual(axios.defaults.adapter);
    expect(inBrowser.baseURL).toBe("/api");

    installFakeHost({});
    const inShell = await configSeenByTransport();
    expect(inShell.adapter).toBe(nativeProxyAdapter);
    expect(inShell.baseURL).toBe(CLOUD_BASE_URL);
  });

  it.each([
    ["a path", "/api/v1/menu", `${CLOUD_BASE_URL}/api/v1/menu`],
    ["an absolute URL", "http://127.0.0.1:32567/orders", "http://127.0.0.1:32567/orders"],
  ])("sends %s against the API base", async (_, url, expected) => {
    const { sent } = cloudHost();
    await http.get(url);
    expect(sent()[0].url).toBe(expected);
  });
});

describe("turn", () => {
  // A press's request must leave before the render the press set off, which
  // React runs in the first microtask after the press's handler.
  it.each<[string, AxiosRequestConfig]>([
    ["a GET", { method: "GET" }],
    ["a DELETE without a body", { method: "DELETE" }],
  ])("%s reaches the bridge within the caller's own turn", (_name, config) => {
    const { sent } = cloudHost();
    void http.request({ url: "/api/v1/menu/item/7/modifiers", ...config });
    expect(sent().map((request) => request.method)).toEqual([config.method]);
  });
});

describe("session token", () => {
  it.each<[string, string | null, AxiosRequestConfig, string | undefined]>([
    ["with a session", "tok-1", {}, "Bearer tok-1"],
    ["without a session", null, {}, undefined],
    ["with an empty stored token", "", {}, undefined],
    ["for a request without the token", "tok-1", { withToken: false }, undefined],
    [
      "under the caller's own Authorization",
      "tok-1",
      { headers: { Authorization: "Bearer other" } },
      "Bearer other",
    ],
  ])("%s", async (_, token, config, expected) => {
    if (token !== null) localStorage.setItem("authToken", token);
    const { sent } = cloudHost();
    await http.get("/api/v1/x", config);
    expect(sent()[0].headers?.Authorization).toBe(expected);
  });
});

describe("401 rule", () => {
  const rule = () => new Error("signed out");

  it.each<[string, number, AxiosRequestConfig, string]>([
    ["a 401 with a rule throws the rule's error", 401, { onUnauthorized: rule }, "signed out"],
    ["a 401 without one stays axios's", 401, {}, "Request failed with status 401"],
    ["a 403 ignores the rule", 403, { onUnauthorized: rule }, "Request failed with status 403"],
  ])("%s", async (_, status, config, message) => {
    cloudHost(status);
    const failure = await http.get("/api/v1/x", config).catch((e: unknown) => e);
    expect(failure).toMatchObject({ message });
    expect(failure instanceof AxiosError).toBe(message !== "signed out");
  });
});
