// Diners' loyalty points in the cloud back end: find or create a diner by
// phone, read a balance, credit the points of a finalised bill, list the
// diners. Errors go to the caller with the back end's `detail`; a 401 does not
// end the session here. The page credits points by one rule only and never
// redeems them.
import { isAxiosError, type Method } from "axios";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { createLogger } from "../utils/logger";
import { apiV1Client, logFailure } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

const log = createLogger("LoyaltyService");

// The build-time address, fixed when the module loads.
const LOYALTY_API_BASE = `${CLOUD_BASE_URL}/api/v1`;

/** Every request gives up after 15 s; a 401 is the caller's to read. */
const loyaltyAPI = apiV1Client((error) => error, { timeout: 15_000, root: () => LOYALTY_API_BASE });

export interface LoyaltyCustomer {
  customer_id: number;
  phone: string;
  name: string;
  age?: number;
  gender?: string;
  points_balance: number;
  /** True when this call has just created the diner. */
  is_new?: boolean;
}

export interface LoyaltyBalance {
  customer_id: number;
  points_balance: number;
  /** A decimal number as text: the diner's money balance. */
  balance: string;
}

export interface FindOrCreateRequest {
  phone: string;
  /** Always sent; empty for a plain lookup. */
  name: string;
  age?: number;
  gender?: string;
}

export interface AdminAdjustRequest {
  phone: string;
  /** Positive to credit. */
  points_delta: number;
  reason: string;
}

export interface CreditResult {
  success: boolean;
  pointsCredited: number;
}

const FORBIDDEN = "Forbidden - caller is not an admin";

/** A failure text fit for the log: any run of ten or more digits (a diner's phone) is masked. */
export function withoutPhone(text: string): string {
  return text.replace(/\d{10,}/g, "[phone]");
}

/** The answer's `detail`, else the transport's text; with `forbidden`, that text on a 403. */
function failureText(error: unknown, forbidden?: string): string {
  if (forbidden && isAxiosError(error) && error.response?.status === 403) return forbidden;
  return errorText(error, String(error), { answer: ["detail"] });
}

async function send<T>(
  prefix: string,
  method: Method,
  path: string,
  data?: unknown,
  forbidden?: string,
): Promise<T> {
  try {
    return await loyaltyAPI.send<T>(method, path, data);
  } catch (error) {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    const failure = new Error(`${prefix}${failureText(error, forbidden)}`);
    logFailure(log, withoutPhone(failure.message), status);
    throw failure;
  }
}

export function findOrCreateCustomer(request: FindOrCreateRequest): Promise<LoyaltyCustomer> {
  return send(
    "Failed to find/create customer: ",
    "POST",
    "/loyalty/customer/find-or-create",
    request,
  );
}

export function getCustomerBalance(phone: string): Promise<LoyaltyBalance> {
  const query = new URLSearchParams({ phone });
  return send("Failed to get balance: ", "GET", `/loyalty/balance?${query.toString()}`);
}

/** The back end answers 204 No Content. */
export async function adjustPoints(request: AdminAdjustRequest): Promise<void> {
  await send("Failed to adjust points: ", "POST", "/loyalty/admin/adjust", request, FORBIDDEN);
}

/** `restaurantId` goes along only when it is a finite number, `limit` and `offset` when given. */
export function getAllCustomers(
  restaurantId?: number,
  limit?: number,
  offset?: number,
): Promise<LoyaltyCustomer[]> {
  const query = new URLSearchParams();
  if (restaurantId !== undefined && Number.isFinite(restaurantId)) {
    query.set("restaurant_id", String(restaurantId));
  }
  if (limit !== undefined) query.set("limit", String(limit));
  if (offset !== undefined) query.set("offset", String(offset));
  const search = query.toString();
  return send(
    "Failed to get customers: ",
    "GET",
    `/loyalty/admin/customers${search ? `?${search}` : ""}`,
    undefined,
    FORBIDDEN,
  );
}

/**
 * One point per `rate` rupees of a finalised bill, rounded down. Under one
 * point nothing is sent. Never throws: a refused credit is logged and
 * answered as not done, and the bill is not affected.
 */
export async function creditOrderPoints(
  phone: string,
  orderId: number,
  orderTotal: number,
  rate = 10,
): Promise<CreditResult> {
  const points = Math.floor(orderTotal / rate);
  if (points <= 0) return { success: true, pointsCredited: 0 };
  try {
    // String() writes the shortest form: 741, 741.5, 741.25.
    await adjustPoints({
      phone,
      points_delta: points,
      reason: `Order #${orderId} - ₹${String(orderTotal)}`,
    });
    return { success: true, pointsCredited: points };
  } catch (error) {
    log.warn(`creditOrderPoints: ${errorText(error, String(error))}`);
    return { success: false, pointsCredited: 0 };
  }
}

const loyaltyService = {
  findOrCreateCustomer,
  getCustomerBalance,
  adjustPoints,
  getAllCustomers,
  creditOrderPoints,
};

export default loyaltyService;
