// Delivery-platform orders as the page keeps them, and the companion
// service's answers as far as the page reads them (other members pass through).

export type PlatformType = "swiggy" | "zomato";

export type OnlineOrderStatus = "action_required" | "preparing" | "ready" | "completed";

/** One line of an `OnlineOrder`. */
export interface CartItem {
  item_id: string;
  name: string;
  quantity: number;
  /** The line total. */
  total: number;
  sub_total: number;
  category: string;
  sub_category?: string;
  is_veg?: string;
}

/** A current platform order, normalised for the online-orders list. */
export interface OnlineOrder {
  id: string;
  platform: PlatformType;
  /** Local time of day, "1:05 P.M". */
  time: string;
  itemsCount: number;
  amount: number;
  /** Minutes left, "05 Mnts". */
  timeRemaining: string;
  status: OnlineOrderStatus;
  cartItems?: CartItem[];
  customerName?: string;
  customerArea?: string;
  /** Zomato only: the hand-over code and the order's delivery, payment and hand-over facts. */
  otp?: string;
  deliveryMode?: string;
  paymentMethod?: string;
  expectedHandOverTime?: string;
}

export interface OrderItem {
  id: string;
  name: string;
  quantity: number;
  price: number;
  total_price?: number;
  special_instructions?: string;
  modifiers?: { name: string; price: number }[];
}

export interface CustomerDetails {
  name: string;
  phone?: string;
  address?: string;
  latitude?: number;
  longitude?: number;
}

export interface DeliveryDetails {
  type: "delivery" | "pickup" | "dine_in";
  address?: string;
  instructions?: string;
  estimated_time?: string;
  delivery_partner?: string;
  tracking_url?: string;
}

/**
 * One platform order's details: the flat form below, or the Zomato wrapped
 * form {status, order}; either comes back with `platform` set.
 */
export interface OrderDetails {
  id?: string;
  order_id?: string;
  platform: PlatformType;
  status?: string;
  order_time?: string;
  created_at?: string;
  items?: OrderItem[];
  customer?: CustomerDetails;
  delivery?: DeliveryDetails;
  total_amount?: number;
  subtotal?: number;
  tax?: number;
  delivery_charges?: number;
  discount?: number;
  payment_method?: string;
  payment_status?: string;
  preparation_time?: number;
  remaining_time?: string;
  special_instructions?: string;
  [key: string]: unknown;
}

/** The answer of accept, ready and reject. */
export interface OrderActionResponse {
  success: boolean;
  message?: string;
  order_id?: string;
  status?: string;
  [key: string]: unknown;
}

/** One Swiggy history order. */
export interface OrderHistoryItem {
  orderId: string;
  platform: PlatformType;
  orderStatus: string;
  orderedTime: string;
  deliveredTime?: string;
  totalAmount: number;
  /** The number of lines, not the sum of their quantities. */
  itemCount: number;
  items: { name: string; itemId: number; quantity: number; price: number; isVeg: boolean }[];
  gst: number;
  discount: number;
  serviceCharge: number;
}

// ---- companion answers ----

export interface ZomatoCategory {
  count: number;
  entities: { tab_id: number; updated_timestamp: string }[];
}

export const ZOMATO_CATEGORIES = [
  "new_orders",
  "preparing_orders",
  "ready_orders",
  "dispatched_orders",
  "returned_orders",
] as const;

export type ZomatoCategoryName = (typeof ZOMATO_CATEGORIES)[number];

/** The five Zomato categories merged into one record. */
export type ZomatoOrdersResponse = Record<ZomatoCategoryName, ZomatoCategory>;

export interface ZomatoDish {
  id: string | number;
  name: string;
  quantity: number;
  unitCost: number;
  totalCost: number;
  metadata?: { tags?: string[] };
}

export interface ZomatoOrder {
  id: string | number;
  createdAt: string;
  handoverDetails?: { time?: number };
  cartDetails?: {
    items?: { dishes?: ZomatoDish[] };
    total?: { amountDetails?: { totalCost?: number } };
  };
  creator?: { originalName?: string; name?: string; address?: { locality?: string } };
  otp?: string;
  deliveryMode?: string;
  paymentMethod?: string;
  expectedHandOverTime?: string;
  state?: string;
  [key: string]: unknown;
}

/** The Zomato order-details answer; `status` is "success" on success. */
export interface ZomatoOrderDetailsResponse {
  status?: string;
  order?: ZomatoOrder;
  [key: string]: unknown;
}

export interface SwiggyCartLine {
  item_id: string;
  name: string;
  quantity?: number;
  sub_total?: number;
  final_sub_total?: number;
  total?: number;
  category?: string;
  sub_category?: string;
  is_veg?: string;
}

export interface SwiggyOrder {
  order_id: string;
  last_updated_time?: string;
  prep_time_predicted?: number;
  status?: { order_status?: string; delivery_status?: string; ordered_time?: string };
  cart?: { items?: SwiggyCartLine[] };
  bill?: number;
  customer?: { customer_name?: string };
  customer_area?: string;
}

export interface SwiggyOrdersResponse {
  statusCode: number;
  statusMessage: string;
  restaurantData?: { restaurantId?: string | number; orders?: SwiggyOrder[] }[];
}

export interface SwiggyHistoryOrder {
  order_id: string;
  status?: { order_status?: string; ordered_time?: string; delivered_time?: string };
  bill?: number;
  gst?: number;
  discount?: number;
  serviceCharge?: number;
  cart?: {
    items?: { name: string; item_id: number; quantity: number; total: number; is_veg: boolean }[];
  };
}

export interface SwiggyHistoryResponse {
  items_per_page?: number;
  pages?: {
    statusCode?: number;
    statusMessage?: string;
    data?: { statusCode?: number; restId?: string; data?: { objects?: SwiggyHistoryOrder[] } }[];
  }[];
}

export interface ZomatoHistoryResponse {
  items_per_page?: number;
  pages?: { orders?: number[] }[];
}

/** A status message of the platform status service. */
export interface PlatformStatus {
  platform: PlatformType;
  isOnline: boolean;
  lastChecked: Date;
  errorMessage?: string;
}
