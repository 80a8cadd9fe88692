// The floor plan as the cloud back end, the page and the host's table-layout
// store all exchange it: tables and free text labels placed on the plan.

/** A table picked on the floor plan, as the order screen is handed it: its number. */
export type TableRef = string | number;

/** One table on the plan; `x` and `y` are plan coordinates in pixels. */
export interface BackendTable {
  id: string;
  /** The table's number as typed. */
  label: string;
  x: number;
  y: number;
  status: "occupied" | "available" | "reserved";
}

/** One free text label on the plan. */
export interface BackendLabel {
  id: string;
  text: string;
  x: number;
  y: number;
}

export interface TableLayoutResponse {
  tables: BackendTable[];
  labels: BackendLabel[];
}

/** A queued layout change of the host's store; `data` is a whole layout as JSON text. */
export interface LayoutPendingChange {
  id: number;
  change_type: string;
  data: string;
  retry_count: number;
  created_at: string;
}

/** `last_sync` is the store's UTC time text ("YYYY-MM-DD HH:MM:SS"), null before any sync. */
export interface LayoutSyncStatus {
  last_sync: string | null;
  pending_changes: number;
}
