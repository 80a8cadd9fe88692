// The page's client of stock transfers between the members of a franchise
// (the owner and its branches). Every operation is one request on the page's
// one HTTP client to an absolute /api/v1 address, with the session token; it
// keeps nothing between calls and the back end alone decides who may do what.
//
// Without a token nothing is sent and the call fails with "Authentication
// required". Any failed answer is passed on as the client's own error (a 401
// included: the session stays); nothing is retried and no time limit is set.
import type { Method } from "axios";
import { getApiBaseUrl } from "../config/apiConfig";
import { AuthService } from "./authService";
import { apiV1Base, apiV1Client, pathSegment } from "./cloudApiV1";

export type TransferStatus =
  | "pending"
  | "accepted"
  | "partially_accepted"
  | "rejected"
  | "returned"
  | "disposed"
  | "cancelled"
  | "expired";

export type StockDisposition = "return" | "dispose";

export interface InventoryTransfer {
  id: number;
  franchise_id: number;
  from_user_id: number;
  from_label: string;
  to_user_id: number;
  to_label: string;
  source_inventory_item_id: number;
  sku_code: string;
  item_name: string;
  category: string;
  unit: string;
  quantity: number;
  accepted_quantity: number | null;
  status: TransferStatus;
  rejection_reason: string | null;
  expires_at: string | null;
  responded_at: string | null;
  resolved_at: string | null;
  created_at: string;
  updated_at: string;
}

export interface CreateTransferPayload {
  to_user_id: number;
  inventory_item_id: number;
  quantity: number;
  /** A calendar date, YYYY-MM-DD; absent for no expiry. */
  expires_at?: string;
}

export interface AcceptTransferPayload {
  accepted_quantity: number;
  /** Only when less than the whole quantity is taken in. */
  shortfall_disposition?: StockDisposition;
}

export interface RejectTransferPayload {
  reason: string;
  disposition: StockDisposition;
}

export interface TransferDestination {
  user_id: number;
  label: string;
  address: string | null;
  is_main_branch: boolean;
}

export interface TransferListParams {
  status?: TransferStatus | string;
  start_date?: string;
  end_date?: string;
  limit?: number;
  offset?: number;
}

/** Bearer token and JSON type on every request, GETs included. */
function getAuthHeaders(): Record<string, string> {
  const token = AuthService.getToken();
  if (!token) throw new Error("Authentication required");
  return { Authorization: `Bearer ${token}`, "Content-Type": "application/json" };
}

/** The list filters in their fixed order; empty texts and 0 are not sent. */
function listQuery(params: TransferListParams = {}): string {
  const query = new URLSearchParams();
  for (const key of ["status", "start_date", "end_date", "limit", "offset"] as const) {
    const value = params[key];
    if (value !== undefined && value !== null && value !== "" && value !== 0) {
      query.append(key, String(value));
    }
  }
  const text = query.toString();
  return text === "" ? "" : `?${text}`;
}

/**
 * The transfers' client: the token in its own header, no time limit. A path
 * is the whole /api/v1 address; the API base goes before it only while that
 * base is relative.
 */
const transferAPI = apiV1Client((error) => error, {
  timeout: 0,
  root: getApiBaseUrl,
  withToken: false,
});

async function send<T>(method: Method, path: string, data?: unknown): Promise<T> {
  const headers = getAuthHeaders();
  return (await transferAPI.request<T>({ method, path: `${apiV1Base()}${path}`, headers, data }))
    .data;
}

/** A list answer; an empty body is an empty list. */
async function list<T>(path: string): Promise<T[]> {
  const data = await send<T[] | null | "">("GET", path);
  return data === null || data === undefined || data === "" ? [] : data;
}

const action = (id: number, name: string, body: unknown) =>
  send<unknown>("POST", `/inventory/transfers/${pathSegment(id)}/${name}`, body).then(
    () => undefined,
  );

export const InventoryTransferService = {
  getTransferDestinations: (): Promise<TransferDestination[]> =>
    list("/inventory/transfers/destinations"),

  createTransfer: (payload: CreateTransferPayload): Promise<void> =>
    send("POST", "/inventory/transfers/", payload).then(() => undefined),

  getFranchiseTransfers: (params?: TransferListParams): Promise<InventoryTransfer[]> =>
    list(`/inventory/transfers/franchise${listQuery(params)}`),

  getBranchTransfers: (
    branchUserId: number,
    params?: TransferListParams,
  ): Promise<InventoryTransfer[]> =>
    list(`/inventory/transfers/branch/${pathSegment(branchUserId)}${listQuery(params)}`),

  acceptTransfer: (id: number, payload: AcceptTransferPayload): Promise<void> =>
    action(id, "accept", payload),

  rejectTransfer: (id: number, payload: RejectTransferPayload): Promise<void> =>
    action(id, "reject", payload),

  // The three resolutions carry the empty object, never an empty body.
  returnTransfer: (id: number): Promise<void> => action(id, "return", {}),
  disposeTransfer: (id: number): Promise<void> => action(id, "dispose", {}),
  cancelTransfer: (id: number): Promise<void> => action(id, "cancel", {}),
};
