import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  offlineCustomerService,
  type CustomerSyncResult,
} from "../services/offlineCustomerService";
import { offlineTableLayoutService } from "../services/offlineTableLayoutService";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { fakeCustomerStore, fakeTableLayoutStore } from "../testing/fakeStores";
import { stubNetwork } from "../testing/network";
import { useCustomerSync } from "./useCustomerSync";
import { storeTimeAsDate, useTableLayoutSync } from "./useTableLayoutSync";

const PROFILE = { id: 1, user_id: 1, details: {}, preferences: {} };

/** The cloud answers `reply` (by default at once); both stores are in memory. */
function desktop(reply: () => CloudReply | Promise<CloudReply> = () => ({ body: PROFILE })) {
  const customer = fakeCustomerStore();
  const layout = fakeTableLayoutStore();
  const cloud = installFakeCloud(reply, {
    ...customer.commands,
    ...layout.commands,
    get_customer_cache: () => null,
    save_customer_cache: () => "ok",
  });
  const count = (command: string) => cloud.host.calls.filter((c) => c.command === command).length;
  return { customer, layout, count };
}

/** Moves the fake clock, then lets every host call that became due settle. */
const advance = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
    await new Promise((resolve) => setImmediate(resolve));
  });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe.each([
  ["useCustomerSync", useCustomerSync, () => vi.spyOn(offlineCustomerService, "syncWithServer")],
  [
    "useTableLayoutSync",
    useTableLayoutSync,
    () => vi.spyOn(offlineTableLayoutService, "syncWithServer"),
  ],
])("%s", (_, useHook, spyReplay) => {
  it.each([
    ["mounted online", true],
    ["mounted offline", false],
  ])("%s: 'online' starts a replay 2000 ms later", async (__, startOnline) => {
    const network = stubNetwork(startOnline);
    desktop();
    const replay = spyReplay();
    const { result } = renderHook(() => useHook());
    await advance(0);
    expect(result.current.isOnline).toBe(startOnline);

    act(() => network.set(false));
    expect(result.current.isOnline).toBe(false);
    act(() => network.set(true));
    expect(result.current.isOnline).toBe(true);
    await advance(1999);
    expect(replay).not.toHaveBeenCalled();
    await advance(1);
    expect(replay).toHaveBeenCalledTimes(1);
  });

  it("stops listening when unmounted", async () => {
    const network = stubNetwork(true);
    desktop();
    const replay = spyReplay();
    const { unmount } = renderHook(() => useHook());
    act(() => network.set(true));
    unmount();
    await advance(5000);
    expect(replay).not.toHaveBeenCalled();
  });
});

describe("useCustomerSync", () => {
  it("prepares the store, reads the status once and never on a timer", async () => {
    stubNetwork(true);
    const { customer, count } = desktop();
    customer.commands.add_pending_customer_change({ changeType: "update_preferences", data: "{}" });
    const { result } = renderHook(() => useCustomerSync());
    await advance(0);

    expect(count("init_customer_database")).toBe(1);
    expect(result.current.syncStatus).toEqual({
      last_synced: null,
      pending_changes: 1,
      is_syncing: false,
    });
    await advance(60_000);
    expect(count("get_customer_sync_status")).toBe(1);
  });

  it("refuses a second replay while one runs, and any replay offline", async () => {
    const network = stubNetwork(true);
    let answer: ((reply: CloudReply) => void) | undefined;
    desktop(() => new Promise<CloudReply>((resolve) => (answer = resolve)));
    const { result } = renderHook(() => useCustomerSync());
    await advance(0);

    let first!: Promise<CustomerSyncResult>;
    await act(async () => {
      first = result.current.triggerSync();
    });
    expect(result.current.syncStatus.is_syncing).toBe(true);
    let second: CustomerSyncResult | undefined;
    await act(async () => {
      second = await result.current.triggerSync();
    });
    expect(second).toEqual({ success: false, message: "Sync already in progress" });

    await vi.waitFor(() => expect(answer).toBeDefined());
    let done: CustomerSyncResult | undefined;
    await act(async () => {
      answer!({ body: PROFILE });
      done = await first;
    });
    expect(done).toEqual({ success: true, message: "Already up to date" });

    network.set(false, { announce: false });
    let offline: CustomerSyncResult | undefined;
    await act(async () => {
      offline = await result.current.triggerSync();
    });
    expect(offline).toEqual({ success: false, message: "Cannot sync while offline" });
  });
});

describe("useTableLayoutSync", () => {
  it("reads the status every 10 s and shows the last sync as a date", async () => {
    stubNetwork(true);
    const { layout, count } = desktop();
    layout.lastSync = "2026-12-17 09:30:15";
    const { result } = renderHook(() => useTableLayoutSync());
    await advance(0);
    expect(result.current.lastSync).toEqual(new Date("2026-12-17T09:30:15Z"));
    expect(result.current.pendingChanges).toBe(0);

    layout.commands.add_pending_table_layout_change({ changeType: "update_layout", data: "{}" });
    await advance(10_000);
    expect(count("get_table_layout_sync_status")).toBe(2);
    expect(result.current.pendingChanges).toBe(1);
  });

  it("starts no second replay while its own runs", async () => {
    stubNetwork(true);
    let answer: ((reply: CloudReply) => void) | undefined;
    const { layout } = desktop(() => new Promise<CloudReply>((resolve) => (answer = resolve)));
    layout.commands.add_pending_table_layout_change({
      changeType: "update_layout",
      data: JSON.stringify({ tables: [], labels: [] }),
    });
    const replay = vi.spyOn(offlineTableLayoutService, "syncWithServer");
    const { result } = renderHook(() => useTableLayoutSync());
    await advance(0);

    let first!: Promise<void>;
    await act(async () => {
      first = result.current.syncNow();
    });
    expect(result.current.isSyncing).toBe(true);
    await act(async () => {
      await result.current.syncNow();
    });
    expect(replay).toHaveBeenCalledTimes(1);

    await vi.waitFor(() => expect(answer).toBeDefined());
    await act(async () => {
      answer!({ body: { tables: [], labels: [] } });
      await first;
    });
    expect(result.current.isSyncing).toBe(false);
    expect(result.current.pendingChanges).toBe(0);
  });

  it.each([
    [null, null],
    ["2026-12-17 09:30:15", "2026-12-17T09:30:15.000Z"],
    ["2026-12-17T09:30:15+05:30", "2026-12-17T04:00:15.000Z"],
    ["not a time", null],
  ])("reads the store time %s as %s", (text, iso) => {
    expect(storeTimeAsDate(text)?.toISOString() ?? null).toBe(iso);
  });
});
