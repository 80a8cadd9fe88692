// Records of the cloud's QR self-ordering administration, keyed as exchanged.

export type QrUnitType = "table" | "room";

/** A line of a guest order. */
export interface QrOrderItemSnapshot {
  menu_item_id: number;
  dish_name: string;
  /** Unit price. */
  price: number;
  quantity: number;
}

/** A guest's phone order awaiting a decision. */
export interface QrPendingOrder {
  id: number;
  table_label: string;
  unit_type: QrUnitType;
  /** A ready-made title such as "Table T1" or "Room 101". */
  display_label: string;
  items: QrOrderItemSnapshot[];
  total_amount: number;
  instructions: string | null;
  customer_name: string | null;
  customer_phone: string | null;
  location_verified: boolean;
  distance_m: number | null;
  created_at: string;
  expires_at: string;
  /** Seconds until expiry when the back end answered. */
  seconds_left: number;
}

export interface QrAcceptedOrderItem {
  id: number;
  menu_item_id: number;
  quantity: number;
  item_status: string;
  menu_item_name: string | null;
  item_price: number | null;
}

export interface QrAcceptResponse {
  guest_order: QrPendingOrder;
  order: {
    id: number;
    /** The order's running number, used as its token. */
    sequence_no: number;
    table_no: string | null;
    order_instructions: string | null;
    status: string;
    order_type: string;
    created_at: string;
    items: QrAcceptedOrderItem[];
  };
  /** The guest order had been accepted before; `order` is the one made then. */
  already_accepted: boolean;
}

/** A QR code unit: a table or a room. */
export interface QrTable {
  id: number;
  table_label: string;
  unit_type: QrUnitType;
  display_label: string;
  /** The unit's token in the guest address; a new one invalidates the printed code. */
  slug: string;
  /** The guest ordering address the code encodes. */
  url: string;
  active: boolean;
  created_at: string;
}

export interface QrSettings {
  enabled: boolean;
  geofence_enabled: boolean;
  latitude: number | null;
  longitude: number | null;
  radius_m: number;
  otp_required: boolean;
  max_items_per_order: number;
  max_open_orders_per_session: number;
  pending_expiry_minutes: number;
  /** Read only. */
  location_set: boolean;
}

export type QrSettingsUpdate = Partial<Omit<QrSettings, "location_set">>;

export interface QrTableUpdate {
  table_label?: string;
  unit_type?: QrUnitType;
  active?: boolean;
  /** Asks for a new slug. */
  rotate_slug?: boolean;
}

export interface QrImportResult {
  created: QrTable[];
  skipped_existing_labels: string[];
}
