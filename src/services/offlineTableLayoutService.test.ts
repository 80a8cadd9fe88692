import { beforeEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/deferred";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { fakeTableLayoutStore, type FakeTableLayoutStore } from "../testing/fakeStores";
import { stubNetwork, type NetworkStub } from "../testing/network";
import type { TableLayoutResponse } from "../types/tableLayout";
import { OfflineTableLayoutService } from "./offlineTableLayoutService";

const layout = (label: string): TableLayoutResponse => ({
  tables: [{ id: `t${label}`, label, x: 10, y: 20, status: "available" }],
  labels: [{ id: "l1", text: "Bar", x: 0, y: 0 }],
});
const ONE = layout("1");
const TWO = layout("2");
const THREE = layout("3");

let store: FakeTableLayoutStore;
let network: NetworkStub;
let service: OfflineTableLayoutService;

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  store = fakeTableLayoutStore();
  network = stubNetwork(true);
  service = new OfflineTableLayoutService();
  return () => vi.restoreAllMocks();
});

/** The cloud answers each request with `reply`; the store's commands answer as `store`. */
function cloud(
  reply: Parameters<typeof installFakeCloud>[0] = () => ({ body: ONE }),
  commands = {},
) {
  const fake = installFakeCloud(reply, { ...store.commands, ...commands });
  const pushed = () =>
    fake
      .requests()
      .filter((r) => r.method === "POST")
      .map((r) => JSON.parse(r.body ?? "null") as unknown);
  return { ...fake, pushed };
}

const queued = () => store.queue.map((c) => [c.change_type, JSON.parse(c.data), c.retry_count]);

describe("reading the layout", () => {
  it("online: the cloud's layout, saved locally", async () => {
    cloud(() => ({ body: TWO }));
    await expect(service.getTableLayout()).resolves.toEqual(TWO);
    expect(store.layout).toEqual(TWO);
  });

  it.each([
    ["offline", false, () => ({ body: TWO })],
    ["online with a failing cloud", true, () => ({ status: 502 })],
  ] satisfies [string, boolean, () => CloudReply][])(
    "%s: the local layout",
    async (_, online, reply) => {
      network.set(online, { announce: false });
      store.layout = ONE;
      cloud(reply);
      await expect(service.getTableLayout()).resolves.toEqual(ONE);
    },
  );

  it("offline with an empty store: an empty layout", async () => {
    network.set(false, { announce: false });
    cloud(undefined, {
      get_local_table_layout: () => {
        throw new Error("Failed to query tables: no such table: table_items");
      },
    });
    await expect(service.getTableLayout()).resolves.toEqual({ tables: [], labels: [] });
  });

  it("prepares the store once, and again after a failure", async () => {
    let failures = 1;
    const { host } = cloud(undefined, {
      init_table_layout_database: () => {
        if (failures-- > 0) throw new Error("Failed to open database: unable to open");
        return "Table layout database initialized successfully";
      },
    });
    network.set(false, { announce: false });

    await expect(service.getTableLayout()).rejects.toThrow("Failed to open database");
    await service.getTableLayout();
    await service.updateTableLayout(ONE.tables, ONE.labels);

    expect(host.calls.filter((c) => c.command === "init_table_layout_database")).toHaveLength(2);
  });
});

describe("changing the layout", () => {
  it("offline: saved locally and one whole layout queued", async () => {
    network.set(false, { announce: false });
    const { requests } = cloud();
    const before = (await service.getSyncStatus()).pending_changes;

    await service.updateTableLayout(TWO.tables, TWO.labels);

    expect(store.layout).toEqual(TWO);
    expect(queued()).toEqual([["update_layout", TWO, 0]]);
    expect((await service.getSyncStatus()).pending_changes).toBe(before + 1);
    expect(requests()).toEqual([]);
  });

  it("online: pushed, nothing queued", async () => {
    const { pushed } = cloud();
    await service.updateTableLayout(TWO.tables, TWO.labels);
    expect(pushed()).toEqual([TWO]);
    expect(store.queue).toEqual([]);
  });

  it("online with a failing push: queued, and still succeeds", async () => {
    const { pushed } = cloud(() => ({ status: 500, body: { detail: "boom" } }));
    await expect(service.updateTableLayout(TWO.tables, TWO.labels)).resolves.toBeUndefined();
    expect(pushed()).toEqual([TWO]);
    expect(queued()).toEqual([["update_layout", TWO, 0]]);
  });

  it("a failing queue is ignored, a failing local save is not", async () => {
    network.set(false, { announce: false });
    cloud(undefined, {
      add_pending_table_layout_change: () => {
        throw new Error("Failed to add pending change: disk full");
      },
    });
    await expect(service.updateTableLayout(TWO.tables, TWO.labels)).resolves.toBeUndefined();

    cloud(undefined, {
      save_table_layout_local: () => {
        throw new Error("Failed to insert table: disk full");
      },
    });
    await expect(service.updateTableLayout(THREE.tables, THREE.labels)).rejects.toThrow(
      "Failed to insert table: disk full",
    );
    expect(store.queue).toEqual([]);
  });
});

describe("replaying the queue", () => {
  const queue = (...layouts: TableLayoutResponse[]) => {
    for (const l of layouts) {
      store.commands.add_pending_table_layout_change({
        changeType: "update_layout",
        data: JSON.stringify(l),
      });
    }
  };

  it("pushes three queued layouts in order and empties the queue", async () => {
    queue(ONE, TWO, THREE);
    const { pushed } = cloud();

    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      syncedCount: 3,
      failedCount: 0,
    });

    expect(pushed()).toEqual([ONE, TWO, THREE]);
    expect(store.queue).toEqual([]);
    expect(store.lastSync).not.toBeNull();
  });

  it("a change failing every replay survives five and goes on the sixth", async () => {
    queue(ONE);
    cloud(() => ({ status: 500 }));
    for (let replay = 1; replay <= 5; replay++) {
      await expect(service.syncWithServer()).resolves.toEqual({
        success: true,
        syncedCount: 0,
        failedCount: 1,
      });
      expect(queued()).toEqual([["update_layout", ONE, replay]]);
    }
    await expect(service.syncWithServer()).resolves.toMatchObject({ failedCount: 1 });
    expect(store.queue).toEqual([]);
  });

  it("a change of another kind stays untouched and uncounted; bad data counts as failed", async () => {
    store.commands.add_pending_table_layout_change({ changeType: "move_table", data: "{}" });
    store.commands.add_pending_table_layout_change({ changeType: "update_layout", data: "{oops" });
    const { pushed } = cloud();

    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      syncedCount: 0,
      failedCount: 1,
    });

    expect(pushed()).toEqual([]);
    expect(store.queue.map((c) => [c.change_type, c.retry_count])).toEqual([
      ["move_table", 0],
      ["update_layout", 1],
    ]);
  });

  it("an empty queue records the time", async () => {
    cloud();
    await expect(service.syncWithServer()).resolves.toEqual({
      success: true,
      syncedCount: 0,
      failedCount: 0,
    });
    expect(store.lastSync).not.toBeNull();
  });

  it("a failing store command ends the replay with the counts so far", async () => {
    queue(ONE, TWO);
    let first = true;
    cloud(
      () => {
        const reply = first ? { body: ONE } : { status: 500 };
        first = false;
        return reply;
      },
      {
        increment_table_layout_change_retry_count: () => {
          throw new Error("Failed to increment retry count: database is locked");
        },
      },
    );
    await expect(service.syncWithServer()).resolves.toEqual({
      success: false,
      syncedCount: 1,
      failedCount: 0,
    });
    expect(store.lastSync).toBeNull();
  });

  it("is refused offline and while a replay runs", async () => {
    queue(ONE);
    let answer: ((reply: CloudReply) => void) | undefined;
    const { pushed } = cloud(
      () => new Promise<CloudReply>((resolve) => (answer = resolve)) as never,
    );
    const first = service.syncWithServer();
    const refused = { success: false, syncedCount: 0, failedCount: 0 };

    await expect(service.syncWithServer()).resolves.toEqual(refused);
    await vi.waitFor(() => expect(answer).toBeDefined());
    answer!({ body: ONE });
    await expect(first).resolves.toMatchObject({ success: true, syncedCount: 1 });

    network.set(false, { announce: false });
    queue(TWO);
    await expect(service.syncWithServer()).resolves.toEqual(refused);
    expect(pushed()).toEqual([ONE]);
  });
});

describe("the newest edit wins", () => {
  /** A cloud that keeps the last layout posted to it and answers it to a read. */
  function holdingCloud(initial: TableLayoutResponse, commands = {}) {
    let held = initial;
    const fake = cloud((r) => {
      if (r.method === "POST") held = JSON.parse(r.body ?? "null") as TableLayoutResponse;
      return { body: held };
    }, commands);
    return { ...fake, held: () => held };
  }

  const offline = () => network.set(false, { announce: false });
  const online = () => network.set(true, { announce: false });

  it("a layout queued while the direct upload is under way is newer and stays queued", async () => {
    const answer = deferred<CloudReply>();
    const { pushed } = cloud(() => answer.promise);
    offline();
    await service.updateTableLayout(ONE.tables, ONE.labels);
    online();
    const direct = service.updateTableLayout(TWO.tables, TWO.labels);
    await vi.waitFor(() => expect(pushed()).toEqual([TWO]));
    offline();
    await service.updateTableLayout(THREE.tables, THREE.labels);

    answer.resolve({ body: TWO });
    await direct;

    expect(queued()).toEqual([["update_layout", THREE, 0]]);
  });

  it.each([
    ["reading the queue", "get_pending_table_layout_changes"],
    ["removing a change", "remove_synced_table_layout_change"],
  ])("a failure %s after a direct upload is ignored", async (_, command) => {
    const { held } = holdingCloud(ONE, {
      [command]: () => {
        throw new Error("database is locked");
      },
    });
    offline();
    await service.updateTableLayout(ONE.tables, ONE.labels);
    online();

    await expect(service.updateTableLayout(TWO.tables, TWO.labels)).resolves.toBeUndefined();

    expect(held()).toEqual(TWO);
    expect(queued()).toEqual([["update_layout", ONE, 0]]);
  });

  it.each([
    ["nothing queued: the cloud's layout, saved locally", [], TWO],
    ["a layout queued: the local one, kept", [["update_layout", JSON.stringify(ONE)]], ONE],
    ["only a change of another kind queued: the cloud's layout", [["move_table", "{}"]], TWO],
  ] satisfies [string, [string, string][], TableLayoutResponse][])(
    "an online read with %s",
    async (_, changes, expected) => {
      store.layout = ONE;
      for (const [changeType, data] of changes) {
        store.commands.add_pending_table_layout_change({ changeType, data });
      }
      cloud(() => ({ body: TWO }));

      await expect(service.getTableLayout()).resolves.toEqual(expected);
      expect(store.layout).toEqual(expected);
    },
  );

  it("an online read keeps the local layout when the queue cannot be read", async () => {
    store.layout = ONE;
    cloud(() => ({ body: TWO }), {
      get_pending_table_layout_changes: () => {
        throw new Error("Failed to query pending changes: database is locked");
      },
    });
    await expect(service.getTableLayout()).resolves.toEqual(ONE);
    expect(store.layout).toEqual(ONE);
  });

  it("a layout edited offline survives an online read and reaches the cloud at the next Sync", async () => {
    const { held } = holdingCloud(ONE);
    offline();
    await service.updateTableLayout(TWO.tables, TWO.labels);
    online();

    await expect(service.getTableLayout()).resolves.toEqual(TWO);
    await service.syncWithServer();

    expect(held()).toEqual(TWO);
    await expect(service.getTableLayout()).resolves.toEqual(TWO);
  });
});

describe("sync status", () => {
  it("falls back to nothing pending when the store cannot be prepared", async () => {
    cloud(undefined, {
      init_table_layout_database: () => {
        throw new Error("Failed to open database: unable to open");
      },
    });
    await expect(service.getSyncStatus()).resolves.toEqual({ last_sync: null, pending_changes: 0 });
  });
});
