// Calls of the companion delivery-platform service on this machine, on the
// page's one HTTP client (inside the desktop host: over the HTTP bridge).
// The companion is not the cloud back end: the session token never goes to
// it. Each call names its one extra header: `accept` for the order calls,
// the JSON content type for the history and menu calls.
import { isAxiosError, type Method } from "axios";
import { http } from "../api-client/http";
import { ONLINE_ORDERS_API_BASE } from "../config/companionConfig";
import type { Logger } from "../utils/logger";
import { logFailure } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

export interface CompanionRequest {
  /** Query parameters; null and absent values are left out. */
  params?: Record<string, string | number | null | undefined>;
  /** The body; absent sends none. */
  data?: unknown;
  /** Send `accept: application/json` rather than the JSON content type. */
  accept?: boolean;
}

/** One companion call; `path` is below /api/v1. Answers the decoded body. */
export async function companionCall<T>(
  method: Method,
  path: string,
  { params, data, accept = false }: CompanionRequest = {},
): Promise<T> {
  const answer = await http.request<T>({
    baseURL: ONLINE_ORDERS_API_BASE,
    url: path,
    method,
    params,
    data,
    headers: accept ? { accept: "application/json" } : { "Content-Type": "application/json" },
    withToken: false,
  });
  return answer.data;
}

/** Logs a failed call by its message and status alone, and passes it on unchanged. */
export function loggedAndPassedOn(log: Logger, what: string) {
  return (error: unknown): never => {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    logFailure(log, `${what} failed: ${errorText(error, String(error))}`, status);
    throw error;
  };
}
