// The page's HTTP transport inside the desktop shell: every axios request
// becomes one `proxy_request` call, whose envelope is decoded back into an
// axios response. The host never follows redirects, so this transport does,
// with the browser's safety rules (no silent POST-to-GET, https kept, the
// session token never sent to another origin).
//
// It rejects in three shapes that services tell apart:
//  - HTTP error: an AxiosError with `response` (status outside 200–299);
//  - no answer: an AxiosError with `request` and no `response` (the bridge
//    call itself failed: connection, time-out, malformed URL);
//  - transport error: a plain Error (unreadable envelope, too many
//    redirects, a redirected POST/PUT/PATCH/DELETE).
// Console lines never carry headers or bodies: Authorization holds the token.
import {
  AxiosError,
  AxiosHeaders,
  isAxiosError,
  type AxiosAdapter,
  type AxiosRequestConfig,
  type AxiosRequestTransformer,
  type AxiosResponse,
  type InternalAxiosRequestConfig,
  type RawAxiosHeaders,
} from "axios";
import { getApiBaseUrl } from "../../config/apiConfig";
import type { ProxyRequestArgs, ProxyResponse } from "../../types/proxy";
import { createLogger } from "../../utils/logger";
import { invoke } from "./commands";
import { buildMultipart, isFormDataLike } from "./multipart";
import { errorText } from "../../utils/errorText";

const INVOKE_FAILED = "Failed to invoke proxy_request: ";

/**
 * Whether `error` is this adapter's own failure to hand the request to the
 * host (the native command itself failed): the request never got out. Such
 * a failure still looks like axios's "sent, no answer", which the session
 * service relies on; services that tell the two apart ask here.
 */
export function isBridgeInvokeFailure(error: unknown): boolean {
  return isAxiosError(error) && !error.response && error.message.startsWith(INVOKE_FAILED);
}

const log = createLogger("NativeAdapter");

const MAX_REDIRECTS = 10;

/** A request as this transport sees it; a redirect chain carries its count. */
export type BridgeRequestConfig = InternalAxiosRequestConfig & { _redirectCount?: number };

const DATA_LOSING_METHODS = new Set(["POST", "PUT", "PATCH", "DELETE"]);
const METHOD_CHANGING_REDIRECTS = new Set([301, 302, 303]);

const isAbsolute = (url: string) => url.startsWith("http") || url.startsWith("//");

function encodeQuery(params: unknown): string {
  if (typeof params !== "object" || params === null) return "";
  const entries =
    params instanceof URLSearchParams ? [...params.entries()] : Object.entries(params);
  const query = new URLSearchParams();
  for (const [name, value] of entries) {
    for (const item of Array.isArray(value) ? value : [value]) {
      if (item !== null && item !== undefined) query.append(name, String(item));
    }
  }
  return query.toString();
}

function buildUrl(config: BridgeRequestConfig): string {
  let url = config.url ?? "";
  const base = config.baseURL ?? "";
  if (base && !isAbsolute(url)) url = `${base.replace(/\/$/, "")}/${url.replace(/^\//, "")}`;
  // A base URL and a path that both carry the API prefix.
  url = url.replace("/api/api/", "/api/");
  if (!isAbsolute(url)) {
    const apiBase = getApiBaseUrl();
    url = url.startsWith("/") ? `${apiBase}${url}` : `${apiBase}/${url}`;
  }
  const query = encodeQuery(config.params);
  if (query) url += `${url.includes("?") ? "&" : "?"}${query}`;
  return url;
}

function plainHeaders(headers: unknown): Record<string, unknown> {
  if (headers instanceof AxiosHeaders) return headers.toJSON(true);
  if (typeof headers !== "object" || headers === null) return {};
  return { ...(headers as Record<string, unknown>) };
}

function removeHeader(headers: Record<string, unknown>, name: string): void {
  const lower = name.toLowerCase();
  for (const key of Object.keys(headers)) if (key.toLowerCase() === lower) delete headers[key];
}

/** JSON content type first; a caller's header replaces any same-named one, whatever its case. */
function requestHeaders(callerHeaders: unknown): Record<string, string> {
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  for (const [name, value] of Object.entries(plainHeaders(callerHeaders))) {
    if (value === null || value === undefined) continue;
    removeHeader(headers, name);
    headers[name] = String(value);
  }
  return headers;
}

/** The body fields of the bridge call; may replace the content type (multipart). */
async function requestBody(
  data: unknown,
  headers: Record<string, string>,
): Promise<Pick<ProxyRequestArgs, "body" | "bodyBytes">> {
  if (!data) return {};
  if (isFormDataLike(data)) {
    const { boundary, bytes } = await buildMultipart(data);
    removeHeader(headers, "content-type");
    headers["Content-Type"] = `multipart/form-data; boundary=${boundary}`;
    return { bodyBytes: Array.from(bytes) };
  }
  return { body: typeof data === "string" ? data : JSON.stringify(data) };
}

function parseEnvelope(answer: unknown): ProxyResponse {
  let raw: unknown = answer;
  if (typeof answer === "string") {
    try {
      raw = JSON.parse(answer);
    } catch (e) {
      throw new Error(
        `Failed to parse proxy response: ${errorText(e, String(e), { objects: true })}`,
      );
    }
  }
  const envelope = raw as Partial<ProxyResponse> | null;
  if (typeof envelope !== "object" || envelope === null || typeof envelope.status !== "number") {
    throw new Error("Failed to parse proxy response: the answer is not a proxy response");
  }
  return {
    status: envelope.status,
    data: envelope.data as string,
    headers: typeof envelope.headers === "object" && envelope.headers ? envelope.headers : {},
    isBase64: envelope.isBase64 === true,
  };
}

function base64ToBytes(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** A blob request always gets a blob: an undecodable body gives an empty one. */
function toBlob(envelope: ProxyResponse): Blob {
  const type =
    envelope.headers["content-type"] ??
    envelope.headers["Content-Type"] ??
    "application/octet-stream";
  try {
    const bytes = envelope.isBase64
      ? base64ToBytes(String(envelope.data))
      : new TextEncoder().encode(
          typeof envelope.data === "string" ? envelope.data : JSON.stringify(envelope.data),
        );
    return new Blob([bytes], { type });
  } catch {
    return new Blob([], { type });
  }
}

function decodeData(envelope: ProxyResponse, responseType: string | undefined): unknown {
  if (responseType === "blob") return toBlob(envelope);
  if (envelope.isBase64 || typeof envelope.data !== "string") return envelope.data;
  const trimmed = envelope.data.trim();
  if (!trimmed) return null;
  if (trimmed.startsWith("{") || trimmed.startsWith("[")) {
    try {
      return JSON.parse(envelope.data);
    } catch {
      return envelope.data;
    }
  }
  return envelope.data;
}

function sameOrigin(a: string, b: string): boolean {
  try {
    const x = new URL(a);
    const y = new URL(b);
    return x.protocol === y.protocol && x.hostname === y.hostname && x.port === y.port;
  } catch {
    return false;
  }
}

/**
 * The request that follows a redirect. Its Location names the whole target,
 * so the original query parameters are not appended again.
 */
function redirectedRequest(
  config: BridgeRequestConfig,
  currentUrl: string,
  method: string,
  status: number,
  location: string,
): BridgeRequestConfig {
  let target = location;
  if (!location.startsWith("http")) {
    try {
      target = new URL(location, currentUrl).toString();
    } catch {
      target = location;
    }
  }
  if (currentUrl.startsWith("https://") && target.startsWith("http://")) {
    target = `https://${target.slice("http://".length)}`;
  }

  let nextMethod = method;
  let data: unknown = config.data;
  if (METHOD_CHANGING_REDIRECTS.has(status)) {
    if (DATA_LOSING_METHODS.has(method)) {
      throw new Error(
        `${method} request received ${status} redirect. This would convert to GET and lose data. Check API endpoint configuration.`,
      );
    }
    nextMethod = "GET";
    data = undefined;
  }

  const headers = plainHeaders(config.headers);
  if (!sameOrigin(currentUrl, target)) removeHeader(headers, "authorization");

  return {
    ...config,
    url: target,
    baseURL: "",
    params: undefined,
    method: nextMethod,
    data,
    headers: new AxiosHeaders(headers as RawAxiosHeaders),
    _redirectCount: (config._redirectCount ?? 0) + 1,
  };
}

async function send(config: BridgeRequestConfig): Promise<AxiosResponse> {
  if ((config._redirectCount ?? 0) >= MAX_REDIRECTS) {
    throw new Error(`[NativeAdapter] Too many redirects (max ${MAX_REDIRECTS})`);
  }
  const url = buildUrl(config);
  const method = (config.method ?? "GET").toUpperCase();
  const headers = requestHeaders(config.headers);
  // Without a body nothing is awaited, so the request is posted in this turn.
  const body = config.data ? await requestBody(config.data, headers) : {};
  const args: ProxyRequestArgs = { url, method, ...body };
  if (Object.keys(headers).length > 0) args.headers = headers;

  let answer: unknown;
  try {
    answer = await invoke("proxy_request", args);
  } catch (reason) {
    throw new AxiosError(
      `${INVOKE_FAILED}${errorText(reason, String(reason), { objects: true })}`,
      AxiosError.ERR_NETWORK,
      config,
      {},
    );
  }
  const envelope = parseEnvelope(answer);
  const data = decodeData(envelope, config.responseType);
  const { status } = envelope;

  if (status >= 300 && status <= 399) {
    const location = envelope.headers["location"] ?? envelope.headers["Location"];
    if (location) return send(redirectedRequest(config, url, method, status, location));
    log.warn(`${status} answer without a location; handled as a reply`);
  }

  const ok = status >= 200 && status <= 299;
  const response: AxiosResponse = {
    data,
    status,
    statusText: ok ? "OK" : "Error",
    headers: envelope.headers,
    config,
    request: {},
  };
  if (!ok) {
    const code =
      status >= 400 && status <= 499 ? AxiosError.ERR_BAD_REQUEST : AxiosError.ERR_BAD_RESPONSE;
    throw new AxiosError(`Request failed with status ${status}`, code, config, {}, response);
  }
  return response;
}

export const nativeProxyAdapter: AxiosAdapter = (config) => send(config);

// axios gives a body-carrying request without a content type its own
// "application/x-www-form-urlencoded" after the request transforms run, which
// would displace this transport's JSON default. Naming JSON first keeps it;
// a caller's content type and axios's own choices for objects, URLSearchParams
// and form data (replaced by the multipart type above) still win.
const keepJsonContentType: AxiosRequestTransformer = (data, headers) => {
  if (!headers.has("Content-Type")) headers.set("Content-Type", "application/json");
  return data;
};

/**
 * Makes the HTTP bridge the transport of `target`: axios defaults (and every
 * instance created from them later) or a single request's config.
 */
export function installNativeTransport(
  target: Pick<AxiosRequestConfig, "adapter" | "transformRequest">,
): void {
  const transforms = target.transformRequest;
  target.adapter = nativeProxyAdapter;
  target.transformRequest = [
    ...(Array.isArray(transforms) ? transforms : transforms ? [transforms] : []),
    keepJsonContentType,
  ];
}
