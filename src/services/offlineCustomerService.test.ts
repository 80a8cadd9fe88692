import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { fakeCustomerStore, type FakeCustomerStore } from "../testing/fakeStores";
import { stubNetwork, type NetworkStub } from "../testing/network";
import { restaurantProfile } from "../testing/profile";
import type { ProxyRequestArgs } from "../types/proxy";
import { OfflineCustomerService } from "./offlineCustomerService";

const API = `${CLOUD_BASE_URL}/api/v1`;

const PROFILE = restaurantProfile();

const DARK = { theme: "Default Dark" };
const HINDI = { language: "Hindi" };

let store: FakeCustomerStore;
let network: NetworkStub;
let service: OfflineCustomerService;
let errorLog: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  errorLog = vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  store = fakeCustomerStore();
  network = stubNetwork(true);
  service = new OfflineCustomerService();
});
afterEach(() => {
  vi.restoreAllMocks();
});

/** The cloud's profile endpoints; `preferences` answers each PUT in turn (the last one repeats). */
function cloud(
  preferences: CloudReply[] = [{ body: PROFILE }],
  profile: CloudReply = { body: PROFILE },
) {
  const puts = [...preferences];
  const fake = installFakeCloud(
    (request) => {
      if (request.method === "PUT" && request.url === `${API}/customer/preferences`) {
        return puts.length > 1 ? puts.shift()! : puts[0];
      }
      if (request.method === "GET" && request.url === `${API}/customer/`) return profile;
      return { status: 404, body: { detail: "Not Found" } };
    },
    {
      ...store.commands,
      // The profile service's own cache in the orders store.
      get_customer_cache: () => null,
      save_customer_cache: () => "ok",
    },
  );
  const sent = () =>
    fake
      .requests()
      .filter((r) => r.method === "PUT")
      .map((r: ProxyRequestArgs) => JSON.parse(r.body ?? "null") as unknown);
  return { ...fake, sent };
}

const queuedTypes = () =>
  store.queue.map((c) => [c.change_type, JSON.parse(c.data), c.retry_count]);

describe("reading the profile", () => {
  it.each([
    ["offline with nothing stored", false, null, null],
    ["offline with a stored profile", false, JSON.stringify(PROFILE), PROFILE],
    ["offline with a stored text that is no JSON", false, "{broken", null],
    ["offline with an empty stored text", false, "", null],
    ["online while the cloud and its cache fail", true, JSON.stringify(PROFILE), PROFILE],
  ])("%s", async (_, online, stored, expected) => {
    network.set(online, { announce: false });
    store.details = stored;
    const { requests } = cloud([], { status: 503, body: { message: "down" } });

    await expect(service.getCustomerDetails()).resolves.toEqual(expected);
    expect(requests()).toHaveLength(online ? 1 : 0);
  });

  it("online: answers the cloud profile and keeps it locally", async () => {
    cloud();
    await expect(service.getCustomerDetails()).resolves.toEqual(PROFILE);
    expect(JSON.parse(store.details!)).toEqual(PROFILE);
  });
});

describe("the profile a print reads", () => {
  const NEWER = { ...PROFILE, details: { ...PROFILE.details, restaurant_name: "Newer Name" } };

  it("answers the held copy without waiting on the cloud, then refreshes it behind", async () => {
    store.details = JSON.stringify(PROFILE);
    let answer!: (reply: CloudReply) => void;
    const held = new Promise<CloudReply>((resolve) => (answer = resolve));
    const { requests } = installFakeCloud(async () => held, {
      ...store.commands,
      get_customer_cache: () => null,
      save_customer_cache: () => "ok",
    });

    // Resolves while the cloud's answer is still held back.
    await expect(service.getHeldCustomerDetails()).resolves.toEqual(PROFILE);
    await vi.waitFor(() => expect(requests()).toHaveLength(1));

    answer({ body: NEWER });
    await vi.waitFor(() => expect(JSON.parse(store.details!)).toEqual(NEWER));
    await expect(service.getHeldCustomerDetails()).resolves.toEqual(NEWER);
  });

  it("refreshes from the cloud at most once a minute, and not offline", async () => {
    vi.useFakeTimers({ now: 1_000_000, toFake: ["Date"] });
    try {
      store.details = JSON.stringify(PROFILE);
      const { requests } = cloud();
      for (let i = 0; i < 3; i++) await service.getHeldCustomerDetails();
      await vi.waitFor(() => expect(requests()).toHaveLength(1));
      vi.setSystemTime(1_000_000 + 60_000);
      network.set(false, { announce: false });
      await service.getHeldCustomerDetails();
      network.set(true, { announce: false });
      await service.getHeldCustomerDetails();
      await vi.waitFor(() => expect(requests()).toHaveLength(2));
    } finally {
      vi.useRealTimers();
    }
  });

  it("with nothing held, reads the cloud as getCustomerDetails does", async () => {
    const { requests } = cloud();
    await expect(service.getHeldCustomerDetails()).resolves.toEqual(PROFILE);
    expect(requests()).toHaveLength(1);
    expect(JSON.parse(store.details!)).toEqual(PROFILE);
  });

  it("one action's reader reads the store once for all its asks; the next action reads anew", async () => {
    store.details = JSON.stringify(PROFILE);
    const { host } = cloud();
    const storeReads = () =>
      host.calls.filter((call) => call.command === "get_local_customer_details").length;

    const action = service.heldProfileReader();
    const answers = await Promise.all([action(), action()]);
    await expect(action()).resolves.toEqual(PROFILE);
    expect(answers).toEqual([PROFILE, PROFILE]);
    expect(storeReads()).toBe(1);

    store.details = JSON.stringify({ ...PROFILE, details: { restaurant_name: "Later" } });
    await expect(service.heldProfileReader()()).resolves.toMatchObject({
      details: { restaurant_name: "Later" },
    });
    expect(storeReads()).toBe(2);
  });
});

describe("changing preferences", () => {
  it("offline: saved locally, queued, answered as saved locally", async () => {
    network.set(false, { announce: false });
    store.details = JSON.stringify(PROFILE);
    const { requests } = cloud();
    const before = (await service.getSyncStatus()).pending_changes;

    await expect(service.updateCustomerPreferences(DARK)).resolves.toEqual({
      success: true,
      message: "Preferences saved locally. Will sync when online.",
      preferences: DARK,
    });

    expect((await service.getSyncStatus()).pending_changes).toBe(before + 1);
    expect(queuedTypes()).toEqual([["update_preferences", DARK, 0]]);
    expect((await service.getCustomerDetails())?.preferences).toEqual(DARK);
    expect(requests()).toEqual([]);
  });

  it("online: a refusal fails with the cloud's error after storing and queueing the change", async () => {
    localStorage.setItem("authToken", "secret-token");
    const { sent } = cloud([{ status: 500, body: { message: "Preferences are locked" } }]);

    await expect(service.updateCustomerPreferences(DARK)).rejects.toThrow(
      "Failed to update preferences: Preferences are locked",
    );

    expect(sent()).toEqual([DARK]);
    expect(JSON.parse(store.details!).preferences).toEqual(DARK);
    expect(queuedTypes()).toEqual([["update_preferences", DARK, 0]]);
    // Message and status only: no token, no preferences, no headers.
    const logged = JSON.stringify(errorLog.mock.calls);
    expect(logged).toContain("(status 500)");
    expect(logged).not.toMatch(/secret-token|Default Dark|Authorization/);
  });

  it("one online success after two offline changes empties the whole queue", async () => {
    const { sent } = cloud([{ body: { ...PROFILE, preferences: HINDI } }]);
    network.set(false, { announce: false });
    await service.updateCustomerPreferences(DARK);
    await service.updateCustomerPreferences(HINDI);
    expect(store.queue).toHaveLength(2);

    network.set(true, { announce: false });
    await expect(service.updateCustomerPreferences(HINDI)).resolves.toEqual({
      ...PROFILE,
      preferences: HINDI,
    });

    expect(sent()).toEqual([HINDI]);
    expect(store.queue).toEqual([]);
  });

  it("a failing local save fails the change before anything else", async () => {
    const { requests } = installFakeCloud(() => ({}), {
      ...store.commands,
      save_customer_preferences_local: () => {
        throw new Error("Failed to save preferences: disk I/O error");
      },
    });
    await expect(service.updateCustomerPreferences(DARK)).rejects.toThrow("disk I/O error");
    expect(requests()).toEqual([]);
    expect(store.queue).toEqual([]);
  });
});

describe("replaying the queue", () => {
  it("sends each change, keeps a failed one with its retry count raised, then refreshes", async () => {
    network.set(false, { announce: false });
    const { sent } = cloud([{ status: 500, body: { message: "busy" } }, { body: PROFILE }]);
    await service.updateCustomerPreferences(DARK);
    await service.updateCustomerPreferences(HINDI);
    network.set(true, { announce: false });

    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      message: "Synced 1 change(s) successfully",
    });

    expect(sent()).toEqual([DARK, HINDI]);
    expect(queuedTypes()).toEqual([["update_preferences", DARK, 1]]);
    expect(JSON.parse(store.details!)).toEqual(PROFILE);
    expect(store.lastSynced).not.toBeNull();
  });

  it("removes a change of another kind without sending it", async () => {
    const { sent } = cloud();
    store.commands.add_pending_customer_change({ changeType: "update_logo", data: "{}" });
    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      message: "Synced 1 change(s) successfully",
    });
    expect(sent()).toEqual([]);
    expect(store.queue).toEqual([]);
  });

  it("with an empty queue refreshes the profile and records the time", async () => {
    cloud();
    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      message: "Already up to date",
    });
    expect(JSON.parse(store.details!)).toEqual(PROFILE);
    expect(store.lastSynced).not.toBeNull();
  });

  it("reports a failing refresh in its answer", async () => {
    cloud([], { status: 503, body: { message: "down" } });
    await expect(service.syncWithServer()).resolves.toEqual({
      success: false,
      message: "Failed to fetch customer details: down",
    });
    expect(store.lastSynced).toBeNull();
  });

  it("is refused offline", async () => {
    const { requests } = cloud();
    network.set(false, { announce: false });
    await expect(service.syncWithServer()).resolves.toEqual({
      success: false,
      message: "Cannot sync while offline",
    });
    expect(requests()).toEqual([]);
  });

  it("is refused while a replay runs", async () => {
    let answer: ((reply: CloudReply) => void) | undefined;
    installFakeCloud(() => new Promise<CloudReply>((resolve) => (answer = resolve)), {
      ...store.commands,
      get_customer_cache: () => null,
      save_customer_cache: () => "ok",
    });
    const first = service.syncWithServer();

    await expect(service.syncWithServer()).resolves.toEqual({
      success: false,
      message: "Sync already in progress",
    });

    await vi.waitFor(() => expect(answer).toBeDefined());
    answer!({ body: PROFILE });
    await expect(first).resolves.toMatchObject({ success: true });
  });
});

describe("sync status", () => {
  it("falls back to an empty status when the store fails", async () => {
    installFakeCloud(() => ({}), {
      get_customer_sync_status: () => {
        throw new Error("Failed to get sync status: no such table");
      },
    });
    await expect(service.getSyncStatus()).resolves.toEqual({
      last_synced: null,
      pending_changes: 0,
      is_syncing: false,
    });
  });
});
