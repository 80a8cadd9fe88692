// The page's one HTTP client: every service and the typed cloud client send
// through `http`. Inside the desktop shell a request goes over the HTTP
// bridge, elsewhere over axios's own transport; this is decided per request,
// because the bridge global, not the order in which modules load, says where
// the page runs. A relative path runs against the API base, and the session
// token goes along as a bearer token.
//
// What a service needs beyond that it says per request, never with an axios
// instance of its own: a time limit (`timeout`), no token (`withToken`) and
// its reading of a 401 answer (`onUnauthorized`).
import axios, { isAxiosError } from "axios";
import { getApiBaseUrl } from "../config/apiConfig";
import { isDesktopHost } from "../lib/native/bridge";
import { installNativeTransport } from "../lib/native/nativeProxyAdapter";

declare module "axios" {
  interface AxiosRequestConfig {
    /** Send the session token (the default); false for requests that must go without it. */
    withToken?: boolean;
    /** A 401 answer throws the error this returns in place of axios's own. */
    onUnauthorized?: (error: AxiosError) => Error;
  }
}

/** Where a log-in keeps the session token; the session service writes and clears it. */
export const SESSION_TOKEN_KEY = "authToken";

/** The stored session token; null without a log-in. */
export function sessionToken(): string | null {
  return localStorage.getItem(SESSION_TOKEN_KEY);
}

export const http = axios.create();

// Synchronous, so a request reaches its transport in the caller's own turn:
// a press's request leaves before the render the press set off, not after.
http.interceptors.request.use(
  (config) => {
    if (isDesktopHost()) installNativeTransport(config);
    config.baseURL ??= getApiBaseUrl();
    // A caller's own Authorization header wins over the session's.
    const token = config.withToken === false ? null : sessionToken();
    if (token && !config.headers.has("Authorization")) {
      config.headers.set("Authorization", `Bearer ${token}`);
    }
    return config;
  },
  undefined,
  { synchronous: true },
);

http.interceptors.response.use(undefined, (error: unknown) => {
  if (isAxiosError(error) && error.response?.status === 401 && error.config?.onUnauthorized) {
    throw error.config.onUnauthorized(error);
  }
  throw error;
});
