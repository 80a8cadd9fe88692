import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { LoginAnswer } from "../../tests/fixtures/companion.mjs";
import { useFixtureCompanion } from "../testing/companionHost";
import type { PlatformStatus } from "../types/onlineOrders";
import {
  API_TIMEOUT_MS,
  CHECK_INTERVAL_MS,
  OnlinePlatformStatusService,
  reportsOnline,
} from "./onlinePlatformStatusService";

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

/** The messages a subscriber received, without their times. */
function recorder(service: OnlinePlatformStatusService) {
  const messages: Omit<PlatformStatus, "lastChecked">[] = [];
  service.subscribe(({ lastChecked, ...message }) => {
    expect(lastChecked).toBeInstanceOf(Date);
    messages.push(message);
  });
  return messages;
}

describe("what a login answer says", () => {
  it.each([
    [{ status: { loggedIn: true } }, true],
    [{ status: { status: "success" } }, true],
    [{ details: { status: "success" } }, true],
    [{ statusCode: 0, statusMessage: "Success" }, true],
    [{ restaurantData: [{ restaurantId: 1 }] }, true],
    [{}, false],
    [{ status: { loggedIn: "true" } }, false],
    [{ statusCode: 0, statusMessage: "Error" }, false],
    [{ restaurantData: [] }, false],
    [{ status: "success" }, false],
    [[{ status: { loggedIn: true } }], false],
    ["success", false],
    [null, false],
  ])("%j is online: %s", (body, online) => {
    expect(reportsOnline(body)).toBe(online);
  });
});

describe("platform probes against the companion", () => {
  const fixture = useFixtureCompanion();
  let service: OnlinePlatformStatusService;
  beforeEach(() => {
    service = new OnlinePlatformStatusService();
  });

  it.each([
    ["logged_in", true],
    ["logged_out", false],
    ["failing", false],
  ] satisfies [LoginAnswer, boolean][])(
    "a login answering %s gives online %s",
    async (answer, online) => {
      fixture.companion.setLogin("swiggy", answer);
      fixture.companion.setLogin("zomato", answer);
      await service.checkAllPlatforms();
      expect([service.getSwiggyStatus(), service.getZomatoStatus()]).toEqual([online, online]);
    },
  );

  it("probes each login with a bodiless POST that accepts JSON", async () => {
    await service.checkAllPlatforms();
    const probes = fixture.companion.requests();
    expect(probes.map((r) => r.path).sort()).toEqual([
      "/api/v1/swiggy/login",
      "/api/v1/zomato/login",
    ]);
    for (const probe of probes) {
      expect(probe).toMatchObject({ method: "POST", body: "" });
      expect(probe.headers.accept).toBe("application/json");
      // The web view's own request, not the HTTP bridge.
      expect(fixture.host.calls).toEqual([]);
    }
  });

  it("an answer that is not JSON gives offline", async () => {
    fixture.companion.addRule({ path: "/api/v1/swiggy/login", status: 200, body: "welcome" });
    await service.checkAllPlatforms();
    expect(service.getSwiggyStatus()).toBe(false);
    expect(service.getZomatoStatus()).toBe(true);
  });

  it("tells subscribers of changes only, each once, with the abort's text for a silent login", async () => {
    const messages = recorder(service);
    await service.checkAllPlatforms();
    await service.checkAllPlatforms();
    // Two checks with the same answers: one message per platform, in the order the probes end.
    expect(messages).toHaveLength(4);
    expect(messages.slice(2)).toEqual(
      expect.arrayContaining([
        { platform: "swiggy", isOnline: true },
        { platform: "zomato", isOnline: true },
      ]),
    );

    const abortText = await fetch(fixture.companion.url, { signal: AbortSignal.abort() }).then(
      () => "",
      (e: Error) => e.message,
    );
    fixture.companion.setLogin("zomato", "silent");
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const check = service.checkAllPlatforms();
    await vi.advanceTimersByTimeAsync(API_TIMEOUT_MS);
    await check;
    expect(messages.slice(4)).toEqual([
      { platform: "zomato", isOnline: false, errorMessage: abortText },
    ]);
    expect(abortText).not.toBe("");
  });

  it("a subscriber added before any answer hears both platforms offline at once", () => {
    const messages = recorder(service);
    expect(messages).toEqual([
      { platform: "swiggy", isOnline: false },
      { platform: "zomato", isOnline: false },
    ]);
    expect(fixture.companion.requests()).toEqual([]);
  });

  it("skips a failing subscriber; an unsubscribed one hears nothing more", async () => {
    const failing = vi.fn(() => {
      throw new Error("render failed");
    });
    service.subscribe(failing);
    const messages = recorder(service);
    const gone: PlatformStatus[] = [];
    service.subscribe((m) => gone.push(m))();
    fixture.companion.setLogin("zomato", "logged_out");

    await service.checkAllPlatforms();

    expect(failing).toHaveBeenCalledTimes(3);
    expect(messages.slice(2)).toEqual([{ platform: "swiggy", isOnline: true }]);
    expect(gone).toHaveLength(2);
    expect(console.error).toHaveBeenCalledWith(
      "[OnlinePlatformStatusService] A platform status subscriber failed: render failed",
    );
  });
});

describe("monitoring", () => {
  it("checks at once on every start and every 30 s while a caller is left", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    const service = new OnlinePlatformStatusService();
    const check = vi.spyOn(service, "checkAllPlatforms").mockResolvedValue();

    service.stopMonitoring();
    service.startMonitoring();
    service.startMonitoring();
    service.stopMonitoring();
    expect(check).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(CHECK_INTERVAL_MS);
    expect(check).toHaveBeenCalledTimes(3);

    service.stopMonitoring();
    await vi.advanceTimersByTimeAsync(3 * CHECK_INTERVAL_MS);
    expect(check).toHaveBeenCalledTimes(3);
    expect(vi.getTimerCount()).toBe(0);
  });
});
