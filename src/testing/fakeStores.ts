// In-memory stand-ins for the host's menu and orders stores, answering their
// commands the way the stores do, for page tests on the fake host. A command
// named in `failing` fails with "disk I/O error" until removed.
import type {
  CachedOrderRow,
  LocalMenuItem,
  MenuPendingChange,
  OfflineOrderRecord,
} from "../types/offlineStores";
import type { Handler } from "./fakeHost";

export interface FakeMenuStore {
  /** The rows, deleted ones included, by local id. */
  rows: Map<number, LocalMenuItem>;
  changes: MenuPendingChange[];
  lastSync: string | null;
  failing: Set<string>;
  commands: Record<string, Handler>;
}

const failIfAsked = (failing: Set<string>, name: string, handler: Handler): Handler => {
  return (args) => {
    if (failing.has(name)) throw new Error("disk I/O error");
    return handler(args);
  };
};

const withFailures = (failing: Set<string>, handlers: Record<string, Handler>) =>
  Object.fromEntries(
    Object.entries(handlers).map(([name, h]) => [name, failIfAsked(failing, name, h)]),
  );

export function fakeMenuStore(initial: LocalMenuItem[] = []): FakeMenuStore {
  let nextId = 1;
  let nextChangeId = 1;
  const store: FakeMenuStore = {
    rows: new Map(),
    changes: [],
    lastSync: null,
    failing: new Set(),
    commands: {},
  };
  const insert = (item: LocalMenuItem) => {
    const row = { ...item, id: nextId++ };
    store.rows.set(row.id, row);
    return row;
  };
  const queue = (
    itemId: number | null,
    serverId: number | null | undefined,
    operation: string,
    data: string,
  ) => {
    const id = nextChangeId++;
    store.changes.push({
      id,
      item_id: itemId,
      server_id: serverId ?? null,
      operation,
      data,
      created_at: new Date().toISOString(),
      retry_count: 0,
    });
    return id;
  };
  for (const item of initial) insert(item);

  store.commands = withFailures(store.failing, {
    get_local_menu_items: () =>
      [...store.rows.values()].filter((r) => !r.deleted).sort((a, b) => b.id! - a.id!),
    bulk_save_menu_items: ({ items }) => {
      for (const item of items as LocalMenuItem[]) {
        for (const [id, row] of store.rows) {
          if (row.server_id === item.server_id) store.rows.delete(id);
        }
        insert(item);
      }
      return "Menu items saved successfully";
    },
    save_menu_item: ({ item }) => {
      const given = item as LocalMenuItem;
      const known = given.id !== undefined && given.id !== null;
      const row = known ? given : insert(given);
      if (known) store.rows.set(given.id!, { ...given });
      // The row keeps the flag sent; the answer and the queued copy say "not synced".
      const answer = { ...given, id: row.id, synced: false };
      queue(row.id!, given.server_id, known ? "UPDATE" : "CREATE", JSON.stringify(answer));
      return answer;
    },
    add_pending_sync_change: ({ itemId, serverId, operation, data }) =>
      queue(
        (itemId as number | undefined) ?? null,
        serverId as number | undefined,
        operation as string,
        data as string,
      ),
    delete_local_menu_item: ({ id, serverId }) => {
      const row = store.rows.get(id as number);
      if (row) store.rows.set(row.id!, { ...row, deleted: true, synced: false });
      queue(id as number, serverId as number | undefined, "DELETE", JSON.stringify({ id }));
      return "Menu item deleted locally";
    },
    mark_menu_item_synced: ({ id, serverId }) => {
      const row = store.rows.get(id as number);
      if (row) store.rows.set(row.id!, { ...row, synced: true, server_id: serverId as number });
      return "Menu item marked as synced";
    },
    get_pending_sync_changes: () => store.changes.map((c) => ({ ...c })),
    remove_synced_change: ({ id }) => {
      store.changes = store.changes.filter((c) => c.id !== id);
      return "Change removed";
    },
    increment_change_retry_count: ({ id }) => {
      const change = store.changes.find((c) => c.id === id);
      if (change) change.retry_count += 1;
      return "Retry count incremented";
    },
    get_menu_sync_status: () => ({
      pending_changes: store.changes.length,
      last_sync: store.lastSync,
      is_syncing: false,
    }),
    update_sync_timestamp: () => {
      store.lastSync = new Date().toISOString();
      return "Sync timestamp updated";
    },
  });
  return store;
}

export interface FakeOrdersStore {
  orders: Map<string, OfflineOrderRecord>;
  cached: CachedOrderRow[];
  failing: Set<string>;
  commands: Record<string, Handler>;
}

export function fakeOrdersStore(initial: OfflineOrderRecord[] = []): FakeOrdersStore {
  const store: FakeOrdersStore = {
    orders: new Map(initial.map((r) => [r.temp_id, r])),
    cached: [],
    failing: new Set(),
    commands: {},
  };
  store.commands = withFailures(store.failing, {
    save_offline_order: ({ order }) => {
      const record = order as OfflineOrderRecord;
      // The store's record requires these; a missing one is refused as it is there.
      if (typeof record.retry_count !== "number") {
        throw new Error("invalid args `order`: missing field `retry_count`");
      }
      store.orders.set(record.temp_id, { ...record });
      return "Order saved";
    },
    get_offline_orders: () =>
      [...store.orders.values()].sort((a, b) => b.timestamp - a.timestamp).map((r) => ({ ...r })),
    delete_offline_order: ({ tempId }) => {
      store.orders.delete(tempId as string);
      return "Order deleted";
    },
    save_cached_online_orders: ({ orders }) => {
      store.cached = [...(orders as CachedOrderRow[])];
      return "Cached orders saved";
    },
    get_cached_online_orders: () => store.cached.map((r) => ({ ...r })),
  });
  return store;
}
