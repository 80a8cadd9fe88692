// Records of the host's menu and orders stores as their commands exchange
// them: snake_case keys, absent values as null in answers.

/** A row of the menu store; `id` is the local row id, `server_id` the cloud item's id. */
export interface LocalMenuItem {
  id?: number | null;
  server_id?: number | null;
  menu_id?: number | null;
  s_no?: number | null;
  dish_name: string;
  category: string;
  description?: string | null;
  price: number;
  dish_image?: string | null;
  availability_status: string;
  highlight_status?: string | null;
  is_combo: boolean;
  is_mrp: boolean;
  food_type: string;
  created_at?: string | null;
  updated_at?: string | null;
  deleted: boolean;
  synced: boolean;
}

/** One queued menu change; `data` is the JSON text it was queued with. */
export interface MenuPendingChange {
  id: number;
  item_id: number | null;
  server_id: number | null;
  /** "CREATE", "UPDATE" or "DELETE" when the store wrote it; any text the page queued. */
  operation: string;
  data: string;
  created_at: string;
  retry_count: number;
}

export interface MenuSyncStatus {
  pending_changes: number;
  last_sync?: string | null;
  is_syncing: boolean;
}

/** A row of the orders store's offline orders; `order_data` is the order request as JSON text. */
export interface OfflineOrderRecord {
  temp_id: string;
  order_data: string;
  status: string;
  timestamp: number;
  retry_count: number;
  display_id?: string | null;
  total_amount?: number | null;
  item_count?: number | null;
  table_no?: string | null;
  order_type?: string | null;
  created_at?: string | null;
  bill_subtotal?: number | null;
  bill_cgst?: number | null;
  bill_sgst?: number | null;
  bill_service_charge?: number | null;
  bill_discount?: number | null;
  bill_tip?: number | null;
  bill_round_off?: number | null;
  bill_payment_mode?: string | null;
  is_finalized?: boolean | null;
  is_check_in?: boolean | null;
  kot_printed?: boolean | null;
}

/** A cached cloud order: its id, its JSON text, its status and an ISO 8601 time. */
export interface CachedOrderRow {
  id: string;
  data: string;
  status: string;
  created_at: string;
}
