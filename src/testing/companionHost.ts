// The fixture companion service for page tests: `proxy_request` and the
// web view's `fetch` both reach it in place of the built-in companion
// address, so the page's real transport and probes run against it.
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { startCompanion, type Companion } from "../../tests/fixtures/companion.mjs";
import { proxyRequest, type LoopbackProxyArgs } from "../../tests/fixtures/loopback-proxy.mjs";
import { ONLINE_ORDERS_API_BASE } from "../config/companionConfig";
import { installFakeHost, type FakeHost } from "./fakeHost";

/** A `proxy_request` handler that carries companion calls to the fixture. */
export function companionProxy(companion: Companion) {
  return (args: Record<string, unknown>): Promise<string> => {
    const request = args as unknown as LoopbackProxyArgs;
    return proxyRequest({
      ...request,
      url: request.url.replace(ONLINE_ORDERS_API_BASE, companion.apiBase),
    });
  };
}

// Taken before any test stubs it.
const realFetch = globalThis.fetch;

/** The real `fetch`, with companion addresses carried to the fixture. */
function companionFetch(companion: Companion): typeof fetch {
  return (input, init) =>
    realFetch(String(input).replace(ONLINE_ORDERS_API_BASE, companion.apiBase), init);
}

/**
 * The fixture companion for one `describe`: started once, reset before each
 * test with the loopback host installed and `fetch` pointed at it.
 */
export function useFixtureCompanion(): { readonly companion: Companion; readonly host: FakeHost } {
  const fixture = {} as { companion: Companion; host: FakeHost };
  beforeAll(async () => {
    fixture.companion = await startCompanion();
  });
  afterAll(() => fixture.companion.close());
  beforeEach(() => {
    fixture.companion.reset();
    fixture.host = installFakeHost({ proxy_request: companionProxy(fixture.companion) });
    vi.stubGlobal("fetch", companionFetch(fixture.companion));
  });
  return fixture;
}
