// The host's commands, typed: the only place where command names are strings.
import { invokeRaw } from "./bridge";
import type { ProxyRequestArgs } from "../../types/proxy";
import type {
  BackendLabel,
  BackendTable,
  LayoutPendingChange,
  LayoutSyncStatus,
  TableLayoutResponse,
} from "../../types/tableLayout";

type NoArgs = Record<string, never>;

export interface Commands {
  show_in_folder: (args: { path: string }) => null;
  /** One HTTP request; answers the JSON text of a `ProxyResponse`. */
  proxy_request: (args: ProxyRequestArgs) => string;
  /** A picture as a data URL text ("data:<type>;base64,<data>"). */
  fetch_image_as_base64: (args: { imageUrl: string }) => string;
  /** Streams a file into the Downloads folder; answers the saved path. */
  download_file_to_downloads: (args: { url: string; filename: string }) => string;
  /** Orders store key/value cache. */
  save_customer_cache: (args: { key: string; data: string }) => string;
  get_customer_cache: (args: { key: string }) => string | null;
  /** Customer store: the restaurant profile as a JSON text. */
  save_customer_details_local: (args: { details: string }) => string;
  /** Customer store: texts answer JSON where noted; the page parses them. */
  init_customer_database: (args: NoArgs) => string;
  get_local_customer_details: (args: NoArgs) => string;
  save_customer_preferences_local: (args: { preferences: string }) => string;
  add_pending_customer_change: (args: { changeType: string; data: string }) => string;
  /** JSON text of the queue, oldest first. */
  get_pending_customer_changes: (args: NoArgs) => string;
  remove_synced_customer_change: (args: { id: number }) => string;
  increment_customer_change_retry_count: (args: { id: number }) => string;
  /** Empties the whole queue. */
  mark_customer_synced: (args: NoArgs) => string;
  update_customer_sync_timestamp: (args: NoArgs) => string;
  /** JSON text of the sync status. */
  get_customer_sync_status: (args: NoArgs) => string;
  /** Table-layout store. */
  init_table_layout_database: (args: NoArgs) => string;
  save_table_layout_local: (args: { tables: BackendTable[]; labels: BackendLabel[] }) => string;
  get_local_table_layout: (args: NoArgs) => TableLayoutResponse;
  /** Answers the new change's id. */
  add_pending_table_layout_change: (args: { changeType: string; data: string }) => number;
  get_pending_table_layout_changes: (args: NoArgs) => LayoutPendingChange[];
  remove_synced_table_layout_change: (args: { changeId: number }) => string;
  increment_table_layout_change_retry_count: (args: { changeId: number }) => string;
  update_table_layout_sync_timestamp: (args: NoArgs) => string;
  get_table_layout_sync_status: (args: NoArgs) => LayoutSyncStatus;
}

export function invoke<K extends keyof Commands>(
  command: K,
  args: Parameters<Commands[K]>[0] | NoArgs,
): Promise<ReturnType<Commands[K]>> {
  return invokeRaw(command, args as Record<string, unknown>) as Promise<ReturnType<Commands[K]>>;
}
