// The host's commands, typed: the only place where command names are strings.
import { invokeRaw } from "./bridge";
import type {
  CachedOrderRow,
  LocalMenuItem,
  MenuPendingChange,
  MenuSyncStatus,
  OfflineOrderRecord,
} from "../../types/offlineStores";
import type { ProxyRequestArgs } from "../../types/proxy";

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
  /** Menu store: a save queues an UPDATE (item with an id) or a CREATE itself. */
  get_local_menu_items: (args: NoArgs) => LocalMenuItem[];
  bulk_save_menu_items: (args: { items: LocalMenuItem[] }) => string;
  save_menu_item: (args: { item: LocalMenuItem }) => LocalMenuItem;
  delete_local_menu_item: (args: { id: number; serverId?: number | null }) => string;
  mark_menu_item_synced: (args: { id: number; serverId?: number | null }) => string;
  add_pending_sync_change: (args: {
    itemId?: number | null;
    serverId?: number | null;
    operation: string;
    data: string;
  }) => number;
  get_pending_sync_changes: (args: NoArgs) => MenuPendingChange[];
  remove_synced_change: (args: { id: number }) => string;
  increment_change_retry_count: (args: { id: number }) => string;
  get_menu_sync_status: (args: NoArgs) => MenuSyncStatus;
  update_sync_timestamp: (args: NoArgs) => string;
  /** Orders store: offline orders, newest first, and the cached cloud orders. */
  save_offline_order: (args: { order: OfflineOrderRecord }) => string;
  get_offline_orders: (args: NoArgs) => OfflineOrderRecord[];
  delete_offline_order: (args: { tempId: string }) => string;
  save_cached_online_orders: (args: { orders: CachedOrderRow[] }) => string;
  get_cached_online_orders: (args: NoArgs) => CachedOrderRow[];
}

export function invoke<K extends keyof Commands>(
  command: K,
  args: Parameters<Commands[K]>[0] | NoArgs,
): Promise<ReturnType<Commands[K]>> {
  return invokeRaw(command, args as Record<string, unknown>) as Promise<ReturnType<Commands[K]>>;
}
