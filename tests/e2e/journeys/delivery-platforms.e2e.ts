// The delivery-platform services in the real window against the run's
// fixture companion service, called through the end-to-end page's test hooks
// (no screen shows platform status yet): the status probes leave through the
// web view's own requests, carrying the page's origin, while the order reads
// go through the host's proxy_request, which sends none; a platform that logs
// in later is reported online by the next 30 s probe, once.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCompanion, PAGE_ORIGIN, type RemoteCompanion } from "../../fixtures/companion.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import type { OnlineOrder, PlatformStatus } from "../../../src/types/onlineOrders";
import { cloudHost, startApp, waitFor, waitForE2eHooks, type App } from "../harness";

type Message = Omit<PlatformStatus, "lastChecked">;
type Recorder = Window & { platformMessages?: Message[] };

function companionUrl(): string {
  const url = process.env.QUILLMAR_E2E_COMPANION_URL;
  if (!url) throw new Error("run the journeys through tests/e2e/run.sh");
  return url;
}

describe("delivery platforms in the window", () => {
  let app: App;
  let companion: RemoteCompanion;

  const messages = () => app.browser.execute(() => (window as Recorder).platformMessages ?? []);

  beforeAll(async () => {
    companion = connectCompanion(companionUrl());
    app = await startApp({ binary: cloudHost().binary });
  });
  afterAll(async () => {
    await app?.browser.execute(() => window.__QUILLMAR_E2E__?.platformStatus.stopMonitoring());
    await app?.stop();
  });
  beforeEach(async () => {
    await companion.reset();
    await waitForE2eHooks(app);
  });

  it("probes by the web view, reads orders over the bridge, and hears a later login once", async () => {
    await companion.setLogin("swiggy", "logged_in");
    await companion.setLogin("zomato", "failing");

    await app.browser.execute(() => {
      const page = window as Recorder;
      page.platformMessages = [];
      const status = (window.__QUILLMAR_E2E__ as E2eHooks).platformStatus;
      status.subscribe(({ platform, isOnline, errorMessage }) =>
        page.platformMessages!.push(
          errorMessage ? { platform, isOnline, errorMessage } : { platform, isOnline },
        ),
      );
      status.startMonitoring();
    });
    await waitFor(async () => (await messages()).length >= 3, "Swiggy reported online", 10_000);
    await waitFor(
      async () =>
        (await companion.requests()).filter((r) => r.path === "/api/v1/zomato/login").length > 0,
      "the Zomato probe",
    );
    expect(await messages()).toEqual([
      { platform: "swiggy", isOnline: false },
      { platform: "zomato", isOnline: false },
      { platform: "swiggy", isOnline: true },
    ]);
    expect(
      await app.browser.execute(() => {
        const status = window.__QUILLMAR_E2E__!.platformStatus;
        return [status.getSwiggyStatus(), status.getZomatoStatus()];
      }),
    ).toEqual([true, false]);
    const probes = await companion.requests();
    expect(probes.map((r) => r.path).sort()).toEqual([
      "/api/v1/swiggy/login",
      "/api/v1/zomato/login",
    ]);
    for (const probe of probes) {
      expect(probe.method).toBe("POST");
      expect(probe.headers.accept).toBe("application/json");
      expect(probe.headers.origin).toBe(PAGE_ORIGIN);
    }

    await companion.clearRequests();
    const orders = await app.browser.executeAsync<OnlineOrder[] | string, []>((done) => {
      window
        .__QUILLMAR_E2E__!.onlineOrders.fetchAllOnlineOrders()
        .then(done, (e: Error) => done(e.message));
    });
    expect(Array.isArray(orders), String(orders)).toBe(true);
    const list = orders as OnlineOrder[];
    const summary = (o: OnlineOrder) => [
      o.id,
      o.platform,
      o.status,
      o.itemsCount,
      o.amount,
      o.timeRemaining,
    ];
    expect(list.slice(0, 3).map(summary).sort()).toEqual([
      ["9001", "zomato", "action_required", 5, 620, "00 Mnts"],
      ["9002", "zomato", "preparing", 1, 320, "00 Mnts"],
      ["9003", "zomato", "ready", 4, 120, "00 Mnts"],
    ]);
    expect(list.slice(3).map(summary)).toEqual([
      ["SW-1001", "swiggy", "action_required", 4, 260, "00 Mnts"],
      ["SW-1002", "swiggy", "preparing", 1, 220, "00 Mnts"],
    ]);
    expect(list.find((o) => o.id === "9001")).toMatchObject({
      customerName: "Diner 9001",
      otp: "1001",
      cartItems: [
        {
          item_id: "z-11",
          name: "Paneer Butter Masala",
          quantity: 2,
          total: 500,
          sub_total: 250,
          is_veg: "1",
        },
        {
          item_id: "z-12",
          name: "Butter Naan",
          quantity: 3,
          total: 120,
          sub_total: 40,
          is_veg: "1",
        },
      ],
    });
    const reads = await companion.requests();
    expect(reads.map((r) => r.path).sort()).toEqual([
      "/api/v1/swiggy/orders",
      "/api/v1/zomato/order/details",
      "/api/v1/zomato/order/details",
      "/api/v1/zomato/order/details",
      "/api/v1/zomato/orders/current",
    ]);
    for (const read of reads) {
      expect(read.headers.origin).toBeUndefined();
      expect(read.headers.accept).toBe("application/json");
      expect(read.headers.authorization).toBeUndefined();
    }

    // The next timer probe, up to 30 s after the start, finds Zomato logged in.
    await companion.setLogin("zomato", "logged_in");
    await waitFor(async () => (await messages()).length >= 4, "Zomato reported online", 40_000);
    expect((await messages()).slice(3)).toEqual([{ platform: "zomato", isOnline: true }]);
    // A further probe with the same answers tells nobody anything.
    await app.browser.executeAsync((done) => {
      void window.__QUILLMAR_E2E__!.platformStatus.checkAllPlatforms().then(() => done(null));
    });
    expect(await messages()).toHaveLength(4);
  }, 90_000);
});
