import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud } from "../testing/fakeCloud";
import type { FakeHost } from "../testing/fakeHost";
import { fakeMenuStore, type FakeMenuStore } from "../testing/fakeStores";
import { useOfflineSync } from "./useOfflineSync";

const LATEST = `${CLOUD_BASE_URL}/api/v1/menu/latest`;

let store: FakeMenuStore;
let host: FakeHost;

const count = (command: string) => host.calls.filter((c) => c.command === command).length;
const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const network = (online: boolean) =>
  act(async () => {
    window.dispatchEvent(new Event(online ? "online" : "offline"));
    await vi.advanceTimersByTimeAsync(0);
  });

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "log").mockImplementation(() => {});
  store = fakeMenuStore();
  ({ host } = installFakeCloud(
    (r) => (r.url === LATEST ? { body: { items: [] } } : { status: 404, body: {} }),
    store.commands,
  ));
});
afterEach(() => {
  window.dispatchEvent(new Event("online"));
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("useOfflineSync", () => {
  it("reads the status on mount and every 30 s until unmounted", async () => {
    store.commands.add_pending_sync_change({ serverId: 1, operation: "UPDATE", data: "{}" });
    const { result, unmount } = renderHook(() => useOfflineSync());
    await advance(0);
    expect(result.current.syncStatus.pending_changes).toBe(1);
    expect(count("get_menu_sync_status")).toBe(1);

    await advance(29_999);
    expect(count("get_menu_sync_status")).toBe(1);
    await advance(1);
    expect(count("get_menu_sync_status")).toBe(2);

    unmount();
    await advance(60_000);
    expect(count("get_menu_sync_status")).toBe(2);
    expect(count("get_pending_sync_changes")).toBe(0);
  });

  it.each([
    [0, false],
    [1, true],
  ])("back online with %i pending changes, a sync starts 2 s later: %s", async (pending, syncs) => {
    for (let i = 0; i < pending; i++) {
      store.commands.add_pending_sync_change({ operation: "UPDATE", data: "{}" });
    }
    const { result } = renderHook(() => useOfflineSync());
    await network(false);
    expect(result.current.isOnline).toBe(false);

    await network(true);
    expect(result.current.isOnline).toBe(true);
    await advance(1999);
    expect(count("get_pending_sync_changes")).toBe(0);
    await advance(1);
    expect(count("get_pending_sync_changes")).toBe(syncs ? 1 : 0);
    if (syncs) expect(store.lastSync).not.toBeNull();
  });

  it("triggerSync records the attempt, syncs and reads the status again", async () => {
    vi.setSystemTime(new Date("2026-05-06T07:08:09Z"));
    const { result } = renderHook(() => useOfflineSync());
    await advance(0);

    let answer: unknown;
    await act(async () => {
      answer = await result.current.triggerSync();
    });

    expect(answer).toEqual({ success: true, message: "Sync completed successfully" });
    expect(result.current.lastSyncAttempt).toEqual(new Date("2026-05-06T07:08:09Z"));
    expect(result.current.syncStatus.last_sync).toBe(store.lastSync);
    // On mount, and when the replay ended.
    expect(count("get_menu_sync_status")).toBe(2);
  });

  it("a screen refused while another's replay runs shows the status once that replay ends", async () => {
    store.commands.add_pending_sync_change({ serverId: 1, operation: "UPDATE", data: "{}" });
    let release: (() => void) | undefined;
    ({ host } = installFakeCloud(async (r) => {
      if (r.url !== LATEST) return { body: { id: "1", dish_name: "Dal" } };
      await new Promise<void>((resolve) => (release = resolve));
      return { body: { items: [] } };
    }, store.commands));
    const first = renderHook(() => useOfflineSync());
    const second = renderHook(() => useOfflineSync());
    await advance(0);

    let running!: Promise<unknown>;
    await act(async () => {
      running = first.result.current.triggerSync();
      await vi.advanceTimersByTimeAsync(0);
    });
    let refused: unknown;
    await act(async () => {
      refused = await second.result.current.triggerSync();
    });
    expect(refused).toEqual({ success: false, message: "Sync already in progress" });
    expect(second.result.current.syncStatus.is_syncing).toBe(true);

    await act(async () => {
      release!();
      await running;
      await vi.advanceTimersByTimeAsync(0);
    });
    for (const screen of [first, second]) {
      expect(screen.result.current.syncStatus).toMatchObject({
        pending_changes: 0,
        is_syncing: false,
      });
    }
  });
});
