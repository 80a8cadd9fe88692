// The offline menu and order services in the real window, against the run's
// fixture cloud back end, through the end-to-end page's test hooks (no screen
// uses them yet). Offline is the web view's network flag stubbed to false
// with the window's "offline" event, as a dropped network shows it.
//   - A menu read online fills menu_offline.db; an edit made offline is
//     queued, survives a restart of the host and reaches the cloud as PUTs
//     when a sync runs, leaving the queue empty.
//   - A settled order whose creation answer is lost (the fixture runs the
//     POST, then drops the connection) fails its first replay; the second
//     finds the order by its temp_client_id and bills it: one order, one
//     bill in the cloud, nothing left in the store.
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import type {
  OfflineOrderEntry,
  OfflineSyncResult,
} from "../../../src/services/offlineOrderService";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";

type Outcome = { ok: true; value: unknown } | { ok: false; failure: string };

const TOKEN = "owner-token";

describe("offline menu and orders in the window", () => {
  let app: App | undefined;
  let cloud: RemoteCloud;
  let cloudUrl: string;
  const binary = () => cloudHost().binary;

  /** A started window with the session token and the network flag as given. */
  async function open(online: boolean, profile?: App["profile"]): Promise<App> {
    const started = await startApp({ binary: binary(), profile });
    app = started;
    await waitForE2eHooks(started);
    await setNetwork(started, online);
    await started.browser.execute((t) => localStorage.setItem("authToken", t), TOKEN);
    return started;
  }

  const setNetwork = (a: App, online: boolean) =>
    a.browser.execute((up) => {
      Object.defineProperty(navigator, "onLine", { configurable: true, get: () => up });
      window.dispatchEvent(new Event(up ? "online" : "offline"));
    }, online);

  // Each page call answers {ok, value} or {ok: false, failure}: a WebDriver
  // client would take a result with an `error` member for a protocol error.
  const menuRead = (a: App) =>
    a.browser.executeAsync<Outcome, []>((done) => {
      window.__QUILLMAR_E2E__!.offlineMenuService.getAllMenuItems().then(
        (value) => done({ ok: true, value }),
        (e: Error) => done({ ok: false, failure: e.message }),
      );
    });

  const menuEdit = (a: App, id: number, change: Record<string, unknown>) =>
    a.browser.executeAsync<Outcome, [number, Record<string, unknown>]>(
      (itemId, request, done) => {
        window.__QUILLMAR_E2E__!.offlineMenuService.updateMenuItem(itemId, request).then(
          (value) => done({ ok: true, value }),
          (e: Error) => done({ ok: false, failure: e.message }),
        );
      },
      id,
      change,
    );

  const menuSync = (a: App) =>
    a.browser.executeAsync<Outcome, []>((done) => {
      window.__QUILLMAR_E2E__!.offlineMenuService.manualSync().then(
        (value) => done({ ok: true, value }),
        (e: Error) => done({ ok: false, failure: e.message }),
      );
    });

  const saveEntry = (a: App, entry: OfflineOrderEntry) =>
    a.browser.executeAsync<Outcome, [OfflineOrderEntry]>((e, done) => {
      window.__QUILLMAR_E2E__!.offlineOrderService.saveOfflineOrder(e).then(
        () => done({ ok: true, value: null }),
        (error: Error) => done({ ok: false, failure: error.message }),
      );
    }, entry);

  const ordersReplay = (a: App) =>
    a.browser.executeAsync<Outcome, []>((done) => {
      const h = window.__QUILLMAR_E2E__ as E2eHooks;
      h.offlineOrderService.syncOfflineOrders(h.orderApiService).then(
        (value) => done({ ok: true, value }),
        (e: Error) => done({ ok: false, failure: e.message }),
      );
    });

  const valueOf = (outcome: Outcome): unknown => {
    if (!outcome.ok) throw new Error(`page call failed: ${outcome.failure}`);
    return outcome.value;
  };

  const hostValue = async (a: App, command: string): Promise<unknown> => {
    const r = await a.invoke(command);
    if (!r.ok) throw new Error(`${command} failed: ${r.error}`);
    return r.value;
  };

  const requestsOf = async (method: string, path: string): Promise<RecordedRequest[]> =>
    (await cloud.requests()).filter((r) => r.method === method && r.path === path);

  /** The fixture's answer to a read with the owner's token. */
  async function cloudRead(path: string): Promise<{ status: number; body: unknown }> {
    const res = await fetch(`${cloudUrl}/api/v1${path}`, {
      headers: { Authorization: `Bearer ${TOKEN}` },
    });
    return { status: res.status, body: await res.json() };
  }

  beforeAll(() => {
    cloudUrl = cloudHost().cloudUrl;
    cloud = connectCloud(cloudUrl);
  });
  beforeEach(async () => {
    await cloud.reset();
  });
  afterEach(async () => {
    await app?.stop();
    app = undefined;
  });

  it("an offline menu edit survives a restart and reaches the cloud at the next sync", async () => {
    const first = await open(true);
    const read = valueOf(await menuRead(first));
    expect((read as { id: string }[]).map((i) => i.id).sort()).toEqual(["1", "2", "3"]);
    const stored = (await hostValue(first, "get_local_menu_items")) as { server_id: number }[];
    expect(stored.map((r) => r.server_id).sort()).toEqual([1, 2, 3]);

    await setNetwork(first, false);
    const edited = valueOf(
      await menuEdit(first, 3, { price: 275, description: "Slow-cooked overnight" }),
    );
    expect(edited).toMatchObject({ id: "3", price: 275, description: "Slow-cooked overnight" });
    expect(await requestsOf("PUT", "/api/v1/menu/item/3")).toEqual([]);

    const profile = first.profile;
    await first.stop();
    const again = await open(true, profile);
    const queued = (await hostValue(again, "get_pending_sync_changes")) as {
      operation: string;
      server_id: number;
    }[];
    expect(queued.length).toBeGreaterThan(0);
    expect(queued.every((c) => c.operation === "UPDATE" && c.server_id === 3)).toBe(true);

    expect(valueOf(await menuSync(again))).toEqual({
      success: true,
      message: "Sync completed successfully",
    });

    const puts = await requestsOf("PUT", "/api/v1/menu/item/3");
    expect(puts.length).toBe(queued.length);
    for (const put of puts) {
      expect(JSON.parse(put.body)).toMatchObject({ id: "3", price: 275 });
    }
    expect(await hostValue(again, "get_pending_sync_changes")).toEqual([]);
    const status = (await hostValue(again, "get_menu_sync_status")) as { last_sync: string | null };
    expect(status.last_sync).not.toBeNull();
    const menu = await cloudRead("/menu/latest");
    const items = (menu.body as { items: { id: string; price: number; description: string }[] })
      .items;
    expect(items.find((i) => i.id === "3")).toMatchObject({
      price: 275,
      description: "Slow-cooked overnight",
    });
  });

  it("an order whose creation answer was lost is adopted and billed once", async () => {
    const a = await open(true);
    const entry: OfflineOrderEntry = {
      tempId: "E2E-TILL-0001",
      orderData: {
        items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
        table_no: "7",
        order_instructions: "",
        order_type: "dine_in",
        temp_client_id: "E2E-TILL-0001",
        status: "completed",
        loyalty_customer_phone: null,
      },
      status: "pending_create",
      timestamp: Date.now(),
      retryCount: 0,
      totalAmount: 420,
      billSubtotal: 356,
      billCgst: 32,
      billSgst: 32,
      billPaymentMode: "cash",
    };
    valueOf(await saveEntry(a, entry));
    await cloud.addRule({ method: "POST", path: "/api/v1/orders", drop: true, times: 1 });

    const first = valueOf(await ordersReplay(a)) as OfflineSyncResult;
    expect(first).toMatchObject({ synced: 0, failed: 1 });
    expect(first.errors[0]).toMatchObject({ id: "E2E-TILL-0001" });
    expect(first.errors[0].error).toMatch(/^Failed to post order: /);
    expect(((await hostValue(a, "get_offline_orders")) as unknown[]).length).toBe(1);

    expect(valueOf(await ordersReplay(a))).toEqual({ synced: 1, failed: 0, errors: [] });

    const posts = await requestsOf("POST", "/api/v1/orders");
    expect(
      posts.map((p) => (JSON.parse(p.body) as { temp_client_id: string }).temp_client_id),
    ).toEqual(["E2E-TILL-0001", "E2E-TILL-0001"]);
    const day = 24 * 3600 * 1000;
    const window = `start=${new Date(Date.now() - day).toISOString()}&end=${new Date(Date.now() + day).toISOString()}`;
    const orders = (await cloudRead(`/orders/recent?${window}`)).body as {
      id: number;
      status: string;
    }[];
    expect(orders).toHaveLength(1);
    expect(orders[0].status).toBe("completed");
    expect(await requestsOf("POST", "/api/v1/billing/finalize")).toHaveLength(1);
    const bill = await cloudRead(`/billing/by-order/${orders[0].id}`);
    expect(bill).toMatchObject({ status: 200, body: { order_id: orders[0].id, total: 420 } });
    expect(bill.body).toMatchObject({
      payments: [{ payment_mode: "cash", amount: 420, reference: `ORD-${orders[0].id}` }],
    });
    expect(await hostValue(a, "get_offline_orders")).toEqual([]);
  });
});
