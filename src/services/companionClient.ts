// Calls of the companion delivery-platform service on this machine, on the
// page's one HTTP client (inside the desktop host: over the HTTP bridge).
// The companion is not the cloud back end: the session token never goes to
// it. Each call names its one extra header: `accept` for the order calls,
// the JSON content type for the history and menu calls.
import { isAxiosError, type Method } from "axios";
import { ONLINE_ORDERS_API_BASE } from "../config/companionConfig";
import type { Logger } from "../utils/logger";
import { apiV1Client, logFailure } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

export interface CompanionRequest {
  /** Query parameters; null and absent values are left out. */
  params?: Record<string, string | number | null | undefined>;
  /** The body; absent sends none. */
  data?: unknown;
  /** Send `accept: application/json` rather than the JSON content type. */
  accept?: boolean;
}

/** The companion's client: its own address, no session token, no time limit of its own. */
const companionAPI = apiV1Client((error) => error, {
  timeout: 0,
  root: () => ONLINE_ORDERS_API_BASE,
  withToken: false,
});

/** One companion call; `path` is below /api/v1. Answers the decoded body. */
export async function companionCall<T>(
  method: Method,
  path: string,
  { params, data, accept = false }: CompanionRequest = {},
): Promise<T> {
  const accepting = accept ? { json: false, headers: { accept: "application/json" } } : {};
  return (await companionAPI.request<T>({ method, path, params, data, ...accepting })).data;
}

/** Logs a failed call by its message and status alone, and passes it on unchanged. */
export function loggedAndPassedOn(log: Logger, what: string) {
  return (error: unknown): never => {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    logFailure(log, `${what} failed: ${errorText(error, String(error))}`, status);
    throw error;
  };
}
