// The host's commands, typed: the only place where command names are strings.
import { invokeRaw } from "./bridge";
import type {
  PrintKOTData,
  PrintReceiptData,
  PrintTokenSlipData,
  PrinterDevice,
} from "../../types/printer";
import type {
  CachedOrderRow,
  LocalMenuItem,
  MenuPendingChange,
  MenuSyncStatus,
  OfflineOrderRecord,
} from "../../types/offlineStores";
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
  /**
   * Opens a report (.xlsx, .pdf or .csv) that this program saved into the
   * Downloads folder with the desktop's default application for it; any
   * other path is refused by name.
   */
  open_saved_file: (args: { path: string }) => null;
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
  /**
   * Printers. Every `printer` argument is a `PrinterDevice`; a saved record
   * may carry the page's own keys, which the host ignores. A failure rejects
   * with the host's error text.
   */
  discover_bluetooth_printers: (args: NoArgs) => PrinterDevice[];
  discover_usb_printers: (args: NoArgs) => PrinterDevice[];
  discover_network_printers: (args: NoArgs) => PrinterDevice[];
  /** The system's print queues, typed by their ports. */
  get_system_printers: (args: NoArgs) => PrinterDevice[];
  /** Whether the printer can be reached; a Bluetooth printer stays connected. */
  connect_printer: (args: { printer: PrinterDevice }) => boolean;
  /** Prints the host's fixed test page. */
  test_printer: (args: { printer: PrinterDevice }) => boolean;
  reconnect_bluetooth_printer: (args: { printer: PrinterDevice }) => boolean;
  disconnect_bluetooth_printer: (args: { printer: PrinterDevice }) => boolean;
  /** Never fails: false when the printer is not connected or cannot be asked. */
  check_bluetooth_printer_status: (args: { printer: PrinterDevice }) => boolean;
  /** A picture (data URL or bare Base64) as raster lines; no paper size: 576 dots. */
  print_image: (args: {
    printer: PrinterDevice;
    base64Image: string;
    paperSize?: string | null;
  }) => boolean;
  print_kot: (args: { printer: PrinterDevice; data: PrintKOTData }) => boolean;
  print_receipt_with_logo: (args: { printer: PrinterDevice; data: PrintReceiptData }) => boolean;
  print_token_slip: (args: { printer: PrinterDevice; data: PrintTokenSlipData }) => boolean;
  /** Finished ESC/POS text made by the page. */
  print_receipt_text: (args: {
    printer: PrinterDevice;
    text: string;
    paperSize?: string | null;
  }) => boolean;
  /** Text to a printer named by its three texts rather than a `PrinterDevice`. */
  print_text: (args: {
    printerName: string;
    printerAddress: string;
    printerType: string;
    text: string;
  }) => boolean;
  /** A picture as the printer's raster command bytes; `paperSize` is required. */
  process_image_for_printer: (args: { base64Image: string; paperSize: string }) => number[];
  /** Menu store: opens (and creates) the store file. */
  init_menu_database: (args: NoArgs) => string;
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
  /** Empty a whole store: orders (with the profile cache), menu, customer, table layout. */
  clear_database: (args: NoArgs) => null;
  clear_menu_database: (args: NoArgs) => string;
  clear_customer_database: (args: NoArgs) => string;
  clear_all_table_layout_data: (args: NoArgs) => string;
}

export function invoke<K extends keyof Commands>(
  command: K,
  args: Parameters<Commands[K]>[0] | NoArgs,
): Promise<ReturnType<Commands[K]>> {
  return invokeRaw(command, args as Record<string, unknown>) as Promise<ReturnType<Commands[K]>>;
}
