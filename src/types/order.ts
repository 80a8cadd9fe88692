// The order records of the page: cart lines and their chosen modifiers, bill
// totals, and the cloud order as it is sent and as it comes back.

export type ApiOrderType = "dine_in" | "takeaway" | "delivery";

export type PaymentMethod = "cash" | "card" | "upi";

export type KOTStatus = "pending" | "printed";

/** Statuses a cloud order can be given. */
export type OrderStatus =
  "in_progress" | "checked_in" | "completed" | "admin_modified" | "parked" | "refunded";

/** One modifier option chosen for a cart line. */
export interface SelectedModifier {
  optionId: number;
  name: string;
  /** `override` takes the dish price's place; `addon` is added per unit of the option. */
  priceType: "override" | "addon";
  price: number;
  quantity: number;
  /** Empty on lines rebuilt from a stored order. */
  groupName: string;
}

/** One cart line; several lines may carry the same menu item with different modifiers. */
export interface OrderItemModel {
  cartLineId: string;
  /** The menu item's id as text. */
  menuId: string;
  name: string;
  quantity: number;
  unitPrice: number;
  /** The price per unit after modifiers; only on lines that have modifiers. */
  effectiveUnitPrice?: number;
  totalPrice: number;
  status: KOTStatus;
  /** The price already includes taxes: no GST on the line. */
  isMrpInclusive: boolean;
  category?: string;
  /** The line has already gone to the kitchen. */
  isPrinted?: boolean;
  /** The quantity already sent to the kitchen; a printed line cannot drop below it. */
  originalQuantity?: number;
  /** Absent rather than empty. */
  selectedModifiers?: SelectedModifier[];
}

/** The totals of a bill, each rounded to 2 decimals; `finalTotal` is whole rupees. */
export interface BillCalculation {
  subtotal: number;
  discount: number;
  serviceCharge: number;
  tip: number;
  cgst: number;
  sgst: number;
  roundingAdj: number;
  finalTotal: number;
}

export interface OrderApiRequestItem {
  menu_item_id: number;
  quantity: number;
  temp_client_id?: string;
  /** Absent on a token sale's line without modifiers. */
  selected_modifiers?: { modifier_option_id: number; quantity: number }[];
}

/** A cart line as an order carries it for display (receipts, offline lists). */
export interface OrderFullItem {
  name: string;
  quantity: number;
  unitPrice: number;
  totalPrice: number;
  category?: string;
  menuId: string;
  selectedModifiers: SelectedModifier[];
}

/** The body of an order creation. */
export interface OrderApiRequest {
  items: OrderApiRequestItem[];
  table_no: string | null;
  order_instructions: string | null;
  order_type: ApiOrderType;
  temp_client_id: string | null;
  status: OrderStatus;
  loyalty_customer_phone: string | null;
  fullItems?: OrderFullItem[];
}

export interface HistoryOrderItemModifier {
  id: number;
  modifier_option_id: number;
  name_snapshot: string;
  price_type_snapshot: "override" | "addon";
  price_at_order_time: number;
  quantity: number;
}

/** An order line as the cloud back end holds it. */
export interface HistoryOrderItem {
  id: number;
  order_id: number;
  menu_item_id: number;
  quantity: number;
  item_status: string;
  created_at: string;
  updated_at: string;
  deleted: boolean;
  temp_client_id?: string | null;
  item_price?: number;
  unit_price?: number;
  price?: number;
  modifiers?: HistoryOrderItemModifier[];
  menu_item_name?: string;
}

/** A cloud order as it comes back. */
export interface OrderApiResponse {
  id: number;
  sequence_no?: number;
  user_id: string;
  items: HistoryOrderItem[];
  table_no: string | number | null;
  order_instructions: string | null;
  order_type: string;
  temp_client_id: string | null;
  status: string;
  created_at: string;
  updated_at: string;
  loyalty_customer_phone?: string | null;
}

/** An order of a date window, with `timestamp` added by the page. */
export interface HistoryOrder {
  id: number;
  sequence_no?: number;
  table_no: number | null;
  order_instructions: string | null;
  status: "in_progress" | "completed" | "admin_modified" | "parked" | "refunded";
  order_type: string;
  deleted: boolean;
  temp_client_id: string | null;
  items: HistoryOrderItem[];
  created_at: string;
  updated_at: string;
  total_amount?: number;
  order_id?: number;
  /** Milliseconds since the epoch of `updated_at`, else of `created_at`. */
  timestamp: number;
}
