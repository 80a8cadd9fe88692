// How an operation of the typed cloud client turns its arguments into one
// axios request: required-argument check, path, flattened query, headers
// (operation, then configuration, then per call), body and final URL.
import type {
  AxiosInstance,
  AxiosResponse,
  RawAxiosRequestConfig,
  RawAxiosRequestHeaders,
} from "axios";
import { RequiredError, type RequestArgs } from "./base";
import type { Configuration } from "./configuration";

/** Operation paths are parsed against this base; it is never contacted. */
export const DUMMY_BASE_URL = "https://example.com";

export function assertParamExists(functionName: string, paramName: string, value: unknown): void {
  if (value === null || value === undefined) {
    throw new RequiredError(
      paramName,
      `Required parameter ${paramName} was null or undefined when calling ${functionName}.`,
    );
  }
}

function setFlattenedQueryParams(search: URLSearchParams, parameter: unknown, key = ""): void {
  if (parameter === null || parameter === undefined) return;
  if (typeof parameter === "object") {
    if (Array.isArray(parameter)) {
      for (const item of parameter) setFlattenedQueryParams(search, item, key);
    } else {
      for (const [name, value] of Object.entries(parameter)) {
        setFlattenedQueryParams(search, value, key ? `${key}.${name}` : name);
      }
    }
    return;
  }
  search.append(key, String(parameter));
}

/** Adds query objects to `url`: dotted names for nested members, a repeated name per array element. */
export function setSearchParams(url: URL, ...objects: unknown[]): void {
  const search = new URLSearchParams(url.search);
  setFlattenedQueryParams(search, objects);
  url.search = search.toString();
}

function headerValue(headers: RawAxiosRequestConfig["headers"], name: string): string {
  for (const [key, value] of Object.entries(headers ?? {})) {
    if (key.toLowerCase() === name.toLowerCase() && value !== null && value !== undefined) {
      return String(value);
    }
  }
  return "";
}

/**
 * Text bodies go unchanged; other values become JSON when the request's
 * content type is JSON (always, without a configuration); anything else,
 * such as form data, is passed on as it is.
 */
export function serializeDataIfNeeded(
  value: unknown,
  requestOptions: RawAxiosRequestConfig,
  configuration?: Configuration,
): unknown {
  const nonString = typeof value !== "string";
  const needsSerialization =
    nonString && configuration
      ? configuration.isJsonMime(headerValue(requestOptions.headers, "Content-Type"))
      : nonString;
  return needsSerialization ? JSON.stringify(value !== undefined ? value : {}) : value || "";
}

export function toPathString(url: URL): string {
  return url.pathname + url.search + url.hash;
}

/**
 * Runs the request on `axios`: the path follows the configuration's base
 * path, else the API class's, unless the instance has a base URL of its own.
 */
export function createRequestFunction(
  axiosArgs: RequestArgs,
  globalAxios: AxiosInstance,
  basePath: string,
  configuration?: Configuration,
) {
  return <T>(axios: AxiosInstance = globalAxios, classBasePath: string = basePath) =>
    axios.request<T, AxiosResponse<T>>({
      ...axiosArgs.options,
      url:
        (axios.defaults.baseURL ? "" : (configuration?.basePath ?? classBasePath)) + axiosArgs.url,
    });
}

/** What one operation sends, before configuration and per-call options. */
export interface OperationRequest {
  operation: string;
  method: "GET" | "POST" | "PUT" | "DELETE";
  /** Path template; `{name}` is replaced by the URI-encoded argument. */
  path: string;
  pathParams?: Record<string, string | number>;
  /** Arguments that must be neither null nor absent. */
  required?: Record<string, unknown>;
  /** Query arguments in order; absent ones are left out, dates sent as ISO 8601. */
  query?: Record<string, unknown>;
  /** Present for operations with a JSON body. */
  body?: { value: unknown };
  /** Sent unchanged as "Authorization" when neither null nor absent. */
  authorization?: string | null;
}

export function buildRequestArgs(
  request: OperationRequest,
  configuration: Configuration | undefined,
  options: RawAxiosRequestConfig = {},
): RequestArgs {
  for (const [name, value] of Object.entries(request.required ?? {})) {
    assertParamExists(request.operation, name, value);
  }
  let path = request.path;
  for (const [name, value] of Object.entries(request.pathParams ?? {})) {
    path = path.replace(`{${name}}`, encodeURIComponent(String(value)));
  }
  const url = new URL(path, DUMMY_BASE_URL);
  const baseOptions = configuration?.baseOptions;
  const requestOptions: RawAxiosRequestConfig = {
    method: request.method,
    // The page client's session token stays off unless the options ask for it.
    withToken: false,
    ...baseOptions,
    ...options,
  };

  const headers: RawAxiosRequestHeaders = {};
  if (request.body) headers["Content-Type"] = "application/json";
  if (request.authorization !== null && request.authorization !== undefined) {
    headers["Authorization"] = String(request.authorization);
  }

  const query: Record<string, unknown> = {};
  for (const [name, value] of Object.entries(request.query ?? {})) {
    if (value !== undefined) query[name] = value instanceof Date ? value.toISOString() : value;
  }
  setSearchParams(url, query);

  requestOptions.headers = { ...headers, ...baseOptions?.headers, ...options.headers };
  if (request.body) {
    requestOptions.data = serializeDataIfNeeded(request.body.value, requestOptions, configuration);
  }
  return { url: toPathString(url), options: requestOptions };
}
