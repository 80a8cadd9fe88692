// In-memory stand-ins for the host's stores (customer, table layout, menu,
// orders), answering their commands with the stores' argument names and
// answer shapes, for page tests on the fake host. The customer store answers
// JSON texts, the table-layout store JSON values; rows are public so a test
// can seed and inspect them. A menu or orders command named in `failing`
// fails with "disk I/O error" until removed.
import type {
  CachedOrderRow,
  LocalMenuItem,
  MenuPendingChange,
  OfflineOrderRecord,
} from "../types/offlineStores";
import type { Handler } from "./fakeHost";
import type { LayoutPendingChange, TableLayoutResponse } from "../types/tableLayout";

type Handlers = Record<string, Handler>;

export interface QueuedChange {
  id: number;
  change_type: string;
  data: string;
  created_at: string;
  retry_count: number;
}

const NOW = "2026-12-17T10:00:00+00:00";

function queueOf() {
  const rows: QueuedChange[] = [];
  let nextId = 1;
  return {
    rows,
    add(changeType: unknown, data: unknown): number {
      const id = nextId++;
      rows.push({
        id,
        change_type: String(changeType),
        data: String(data),
        created_at: NOW,
        retry_count: 0,
      });
      return id;
    },
    remove(id: unknown) {
      const at = rows.findIndex((r) => r.id === id);
      if (at >= 0) rows.splice(at, 1);
    },
    retry(id: unknown) {
      const row = rows.find((r) => r.id === id);
      if (row) row.retry_count++;
    },
    copy: () => rows.map((r) => ({ ...r })),
  };
}

export interface FakeCustomerStore {
  /** The stored profile text; null before the first save. */
  details: string | null;
  lastSynced: string | null;
  queue: QueuedChange[];
  commands: Handlers;
}

export interface FakeTableLayoutStore {
  layout: TableLayoutResponse;
  lastSync: string | null;
  queue: QueuedChange[];
  commands: Handlers;
}

export function fakeCustomerStore(): FakeCustomerStore {
  const queue = queueOf();
  const store: FakeCustomerStore = {
    details: null,
    lastSynced: null,
    queue: queue.rows,
    commands: {
      init_customer_database: () => "Customer database initialized successfully",
      save_customer_details_local: ({ details }) => {
        store.details = String(details);
        return "Customer details saved locally";
      },
      get_local_customer_details: () => {
        if (store.details === null) throw new Error("No customer details found");
        return store.details;
      },
      save_customer_preferences_local: ({ preferences }) => {
        const doc = store.details
          ? (JSON.parse(store.details) as Record<string, unknown>)
          : { details: {}, id: 0, user_id: 0 };
        store.details = JSON.stringify({ ...doc, preferences: JSON.parse(String(preferences)) });
        return "Preferences saved locally";
      },
      add_pending_customer_change: ({ changeType, data }) => {
        queue.add(changeType, data);
        return "Pending change added";
      },
      get_pending_customer_changes: () => JSON.stringify(queue.copy()),
      remove_synced_customer_change: ({ id }) => {
        queue.remove(id);
        return "Change removed";
      },
      increment_customer_change_retry_count: ({ id }) => {
        queue.retry(id);
        return "Retry count incremented";
      },
      mark_customer_synced: () => {
        queue.rows.splice(0);
        return "Customer marked as synced";
      },
      update_customer_sync_timestamp: () => {
        store.lastSynced = NOW;
        return "Sync timestamp updated";
      },
      get_customer_sync_status: () =>
        JSON.stringify({
          is_syncing: false,
          last_synced: store.lastSynced,
          pending_changes: queue.rows.length,
        }),
    },
  };
  return store;
}

export function fakeTableLayoutStore(): FakeTableLayoutStore {
  const queue = queueOf();
  const store: FakeTableLayoutStore = {
    layout: { tables: [], labels: [] },
    lastSync: null,
    queue: queue.rows,
    commands: {
      init_table_layout_database: () => "Table layout database initialized successfully",
      save_table_layout_local: ({ tables, labels }) => {
        store.layout = { tables, labels } as TableLayoutResponse;
        return "Table layout saved locally";
      },
      get_local_table_layout: () => store.layout,
      add_pending_table_layout_change: ({ changeType, data }) => queue.add(changeType, data),
      get_pending_table_layout_changes: (): LayoutPendingChange[] => queue.copy(),
      remove_synced_table_layout_change: ({ changeId }) => {
        queue.remove(changeId);
        return "Pending change removed";
      },
      increment_table_layout_change_retry_count: ({ changeId }) => {
        queue.retry(changeId);
        return "Retry count incremented";
      },
      update_table_layout_sync_timestamp: () => {
        store.lastSync = "2026-12-17 10:00:00";
        return "Sync timestamp updated";
      },
      get_table_layout_sync_status: () => ({
        last_sync: store.lastSync,
        pending_changes: queue.rows.length,
      }),
    },
  };
  return store;
}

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
