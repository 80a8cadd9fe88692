// A fake desktop host whose `proxy_request` is the loopback proxy to the
// fixture cloud back end: the page's real transport runs end to end. The
// page addresses the built-in cloud address; the proxy carries it to the fixture.
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { startCloud, type Cloud } from "../../tests/fixtures/cloud.mjs";
import { proxyRequest, type LoopbackProxyArgs } from "../../tests/fixtures/loopback-proxy.mjs";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeHost, type FakeHost, type Handler } from "./fakeHost";

/** `commands` answers other host commands (a store, for example). */
export function installFixtureHost(cloud: Cloud, commands: Record<string, Handler> = {}): FakeHost {
  return installFakeHost({
    ...commands,
    proxy_request: (args) => {
      const request = args as unknown as LoopbackProxyArgs;
      return proxyRequest({ ...request, url: request.url.replace(CLOUD_BASE_URL, cloud.url) });
    },
  });
}

/** Page loads are recorded instead of made. */
export function stubNavigation() {
  const assign = vi.fn();
  vi.stubGlobal("location", { ...window.location, assign });
  return assign;
}

/**
 * The fixture cloud back end for one `describe`: started once, reset before
 * each test with `token` stored as the session and the loopback host installed.
 */
export function useFixtureCloud(token = "owner-token"): { readonly cloud: Cloud } {
  const fixture = {} as { cloud: Cloud };
  beforeAll(async () => {
    fixture.cloud = await startCloud();
  });
  afterAll(() => fixture.cloud.close());
  beforeEach(() => {
    fixture.cloud.reset();
    localStorage.setItem("authToken", token);
    installFixtureHost(fixture.cloud);
  });
  return fixture;
}
