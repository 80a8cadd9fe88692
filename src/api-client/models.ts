// Records and enumerations of the cloud back end's interface (1.2.0) that
// page code uses. JSON keys are the back end's own.

export const AccountType = { Owner: "owner", Employee: "employee" } as const;
export type AccountType = (typeof AccountType)[keyof typeof AccountType];

export const Theme = {
  DefaultLight: "Default Light",
  DefaultDark: "Default Dark",
  OceanBlue: "Ocean Blue",
  ForestGreen: "Forest Green",
  MintyFresh: "Minty Fresh",
  SunsetOrange: "Sunset Orange",
} as const;
export type Theme = (typeof Theme)[keyof typeof Theme];

export const Language = { English: "English", Hindi: "Hindi", Telugu: "Telugu" } as const;
export type Language = (typeof Language)[keyof typeof Language];

export const Unit = { Kg: "kg", Liters: "liters", Count: "count", Packets: "packets" } as const;
export type Unit = (typeof Unit)[keyof typeof Unit];

export const RequestStatus = {
  RequestCreated: "REQUEST_CREATED",
  Assigned: "ASSIGNED",
  Resolved: "RESOLVED",
} as const;
export type RequestStatus = (typeof RequestStatus)[keyof typeof RequestStatus];

export const PriorityLevel = { Low: "LOW", Medium: "MEDIUM", High: "HIGH" } as const;
export type PriorityLevel = (typeof PriorityLevel)[keyof typeof PriorityLevel];

export interface UserExistsResponse {
  exists: boolean;
  identifier: string;
  account_type?: AccountType;
  ambiguous?: boolean;
  possible_types?: AccountType[];
}

export interface SendOtpRequest {
  identifier: string;
  account_type?: AccountType;
}

export interface UserLoginRequest {
  identifier: string;
  password?: string;
  otp?: string;
  mode?: "password" | "otp";
  account_type?: AccountType;
}

export interface UserLoginResponse {
  status: string;
  token?: string;
  account_type: AccountType;
  owner_id?: number;
  /** Free-form; the session reads `id`, `franchise_role`, `franchise_id` and `permissions`. */
  actor: Record<string, unknown>;
}

export interface InventoryCreateRequest {
  sku_code?: string;
  sku_name?: string;
  sku_category?: string;
  sku_unit?: Unit;
  quantity: number;
  low_stock_threshold?: number;
  supplier?: string;
}

export interface InventoryEditRequest {
  quantity?: number;
  low_stock_threshold?: number;
  supplier?: string;
}

/** An inventory item. */
export interface ApisV1SchemasInventorySchemasInventoryResponse {
  id: number;
  sku_code?: string;
  item_name: string;
  category: string;
  unit: Unit;
  quantity: number;
  low_stock_threshold?: number;
  supplier?: string;
  last_updated: string;
  last_adjusted: string;
}

export interface SKUSchema {
  sku_code: string;
  name: string;
  category: string;
  unit: Unit;
  user_id?: number;
}

export interface ServiceRequestResponse {
  request_id: string;
  user_id?: string;
  message: string;
  status: RequestStatus;
  priority: PriorityLevel;
  created_at: string;
  updated_at: string;
}

export interface LowStockNotification {
  inventory_item_id: number;
  item_name: string;
  quantity: number;
  low_stock_threshold?: number;
}

export interface RecentPaidOrderNotification {
  bill_id: number;
  order_id: number;
  bill_no: string;
  total: number;
  paid_at: string;
}

export interface NotificationsFeed {
  low_stock_items?: LowStockNotification[];
  recent_paid_orders?: RecentPaidOrderNotification[];
  housekeeping_tasks?: Record<string, unknown>[];
}

/** The page reads only `notifications`; the other members are carried as the back end sends them. */
export interface DashboardAnalyticsResponse {
  start: string;
  end: string;
  generated_at: string;
  kpis: Record<string, unknown>;
  ongoing_orders: Record<string, unknown>[];
  notifications: NotificationsFeed;
  panels?: Record<string, unknown>;
}

export interface ValidationError {
  /** Path of the offending field. */
  loc: (string | number)[];
  msg: string;
  type: string;
}

/** Body of a 422 answer. */
export interface HTTPValidationError {
  detail?: ValidationError[];
}
