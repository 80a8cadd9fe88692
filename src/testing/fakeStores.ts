// In-memory stand-ins for the host's customer and table-layout stores, with
// the commands' argument names and answer shapes: the customer store answers
// JSON texts, the table-layout store JSON values. Rows are public so a test
// can seed and inspect them.
import type { LayoutPendingChange, TableLayoutResponse } from "../types/tableLayout";

type Handlers = Record<string, (args: Record<string, unknown>) => unknown>;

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
