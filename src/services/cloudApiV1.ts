// The services' one way to send a request: `apiV1Client`, on the page's one
// client, with a service's root, time limit, token, content type and 401
// reading as options; the integer check of ids that go into paths, and the
// readings of a failure as a service's own error.
//
// A 401 answer ends the session (the token goes and /login loads as a new
// page) and the call still fails with status 401. Failures are logged by
// message and status only: an answer body may hold customer data.
import {
  isAxiosError,
  type AxiosError,
  type AxiosResponse,
  type AxiosResponseTransformer,
  type Method,
  type ResponseType,
} from "axios";
import { CloudApiError, type CloudService } from "../api-client/cloudError";
import { http } from "../api-client/http";
import { getApiBaseUrl } from "../config/apiConfig";
import { isBridgeInvokeFailure } from "../lib/native/nativeProxyAdapter";
import { errorText } from "../utils/errorText";
import type { Logger } from "../utils/logger";
import { AuthService } from "./authService";

/** The API base followed by /api/v1. */
export const apiV1Base = () => `${getApiBaseUrl()}/api/v1`;

export const NO_BASE_URL = "The cloud API address is not set";

/**
 * One request of a client. `path` is below the client's root and carries any
 * query already encoded; a whole address (scheme and host) stands as it is.
 */
export interface ApiV1Request {
  method: Method;
  path: string;
  data?: unknown;
  /** Query parameters the transport appends; null and absent values are left out. */
  params?: Record<string, string | number | boolean | null | undefined>;
  /** Headers beside the client's JSON content type; a same-named one replaces it. */
  headers?: Record<string, string>;
  /** False: no JSON content type on this request (form data brings its own type). */
  json?: boolean;
  responseType?: ResponseType;
  /** The statuses that answer rather than fail; 200–299 unless given. */
  validateStatus?: (status: number) => boolean;
  transformResponse?: AxiosResponseTransformer[];
}

/** A client of /api/v1 (or of its own root); `path` is below the root and carries any query already encoded. */
export interface ApiV1Client {
  send<T>(method: Method, path: string, data?: unknown): Promise<T>;
  /** One request, answered whole: status and headers with the body. */
  request<T>(request: ApiV1Request): Promise<AxiosResponse<T>>;
  /**
   * GET `path` as a file answer: its bytes typed `type`, the format asked
   * for, whatever type the server claimed (a page never opens a server's
   * HTML or script under a document's name).
   */
  receiveFile(path: string, type: string): Promise<Blob>;
}

export interface ApiV1Options {
  /** The time limit of axios's own transport; 0 for none. */
  timeout?: number;
  /** An empty API base fails the call before it is sent. */
  baseRequired?: boolean;
  /** The prefix of `path`, read per request; /api/v1 under the API base by default. */
  root?: () => string;
  /** False: the session token does not go along (a caller's own Authorization header may). */
  withToken?: boolean;
  /** False: no request of the client names the JSON content type. */
  json?: boolean;
}

/**
 * A client of /api/v1 with the JSON requests of the cloud services: the API
 * base read per request, a service's time limit and its reading of a 401.
 * A service with another root, no token or no JSON type says so in `options`.
 */
export function apiV1Client(
  onUnauthorized: (error: AxiosError) => Error,
  {
    timeout = 30_000,
    baseRequired = false,
    root = apiV1Base,
    withToken = true,
    json: clientJson = true,
  }: ApiV1Options = {},
): ApiV1Client {
  async function request<T>({
    method,
    path,
    json = clientJson,
    headers,
    ...rest
  }: ApiV1Request): Promise<AxiosResponse<T>> {
    // A service that must not guess where the cloud is fails before sending.
    if (baseRequired && getApiBaseUrl() === "") throw new Error(NO_BASE_URL);
    return http.request<T>({
      method,
      url: path,
      // Only axios's own transport honours it; over the HTTP bridge the host's limit holds.
      timeout,
      headers: { ...(json ? JSON_CONTENT : {}), ...headers },
      onUnauthorized,
      ...(withToken ? {} : { withToken }),
      ...rest,
      baseURL: root(),
    });
  }
  return {
    request,
    send: async <T>(method: Method, path: string, data?: unknown) =>
      (await request<T>({ method, path, data })).data,
    async receiveFile(path: string, type: string): Promise<Blob> {
      const file = await request<Blob>({ method: "GET", path, responseType: "blob" });
      return new Blob([file.data], { type });
    },
  };
}

const JSON_CONTENT = { "Content-Type": "application/json" };

/** The 401 reading of the services whose 401 ends the whole log-in; the call still fails. */
export function logOutOnUnauthorized(this: void, error: AxiosError): AxiosError {
  AuthService.logout();
  return error;
}

/** The client of the services whose 401 removes the token and loads /login. */
export const apiV1 = apiV1Client(AuthService.endSessionOnUnauthorized);

/**
 * An id as the decimal number a path takes. Anything but an integer is
 * refused with a `CloudApiError` of `service` before a request is made, so no text reaches the path.
 */
export function integerIdPath(
  service: CloudService | undefined,
  what: string,
  id: number | string,
): string {
  const number = typeof id === "number" ? id : /^-?\d+$/.test(id) ? Number(id) : NaN;
  if (!Number.isSafeInteger(number)) {
    throw new CloudApiError(
      `Invalid ${what} id: ${JSON.stringify(id)}`,
      undefined,
      undefined,
      service,
    );
  }
  return String(number);
}

/** An id as one path segment, percent-encoded: it never adds a path step or a query. */
export const pathSegment = (id: number | string): string => encodeURIComponent(String(id));

const NO_ANSWER = "Cannot connect to server. Please check your connection.";

const ownMessage = (error: unknown, fallback: string) =>
  errorText(error, fallback, { nonEmpty: true });

/** The message of an error answer; the general rule is `detail`, `message`, the default. */
export type AnswerText = (error: AxiosError, fallback: string) => string;

/** The general rule: the answer's `detail`, then its `message`, else the fallback. */
const answerDetailOrMessage: AnswerText = (error, fallback) =>
  errorText(error, fallback, { answer: ["detail", "message"], own: false });

function asServiceError(
  service: CloudService,
  error: unknown,
  fallback: string,
  answerText: AnswerText,
): CloudApiError {
  if (error instanceof CloudApiError && error.service === service) return error;
  if (isAxiosError(error)) {
    if (error.response) {
      const { status, data } = error.response;
      return new CloudApiError(answerText(error, fallback), status, data ?? undefined, service);
    }
    // The host could not even take the request: its own text, no status.
    if (error.request && !isBridgeInvokeFailure(error)) {
      return new CloudApiError(NO_ANSWER, 0, undefined, service);
    }
  }
  return new CloudApiError(ownMessage(error, fallback), undefined, undefined, service);
}

/** Logs a failure by its message and status alone: the request carries the token. */
export function logFailure(log: Logger, message: string, status?: number): void {
  log.error(`${message}${status === undefined ? "" : ` (status ${status})`}`);
}

/**
 * Runs one operation; a failure is reported through `report` by message and
 * status (the request carries the token) and passed on unchanged.
 */
export async function reportedAndPassedOn<T>(
  report: (message: string) => void,
  operation: string,
  run: () => Promise<T>,
): Promise<T> {
  try {
    return await run();
  } catch (error) {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    const message = ownMessage(error, String(error));
    report(`${operation} failed: ${message}${status === undefined ? "" : ` (status ${status})`}`);
    throw error;
  }
}

/** Runs one operation; any failure is logged and raised as a `CloudApiError` of `service`. */
export async function failingAs<T>(
  service: CloudService,
  log: Logger,
  operation: string,
  fallback: string,
  run: () => Promise<T>,
  answerText: AnswerText = answerDetailOrMessage,
): Promise<T> {
  try {
    return await run();
  } catch (error) {
    const failure = asServiceError(service, error, fallback, answerText);
    logFailure(log, `${operation} failed: ${failure.message}`, failure.status);
    throw failure;
  }
}

/**
 * The client of the order and billing services: a 401 ends the whole log-in
 * (`AuthService.logout`) and the call still fails; an empty API base fails
 * the call before it is sent.
 */
export const apiV1LoggingOut = apiV1Client(logOutOnUnauthorized, { baseRequired: true });

/** The transport's own text of a failed request ("Request failed with status 500"). */
const transportText = (error: AxiosError): string => error.message;

/** The answer's `message`, else the transport's text. */
export const messageOrTransport: AnswerText = (error) =>
  errorText(error, transportText(error), { answer: ["message"], own: false });

/**
 * Runs one operation of a service whose failure texts are `prefix` and a
 * detail: an HTTP failure becomes a `CloudApiError` with that text, its status
 * and body; any other failure passes unchanged. Logged by message and status.
 */
export async function prefixedFailure<T>(
  log: Logger,
  prefix: string,
  run: () => Promise<T>,
  detail: AnswerText = messageOrTransport,
): Promise<T> {
  return prefixed(log, prefix, run, detail, () => true);
}

/**
 * As `prefixedFailure`, but only an error answer (a status outside 200–299)
 * takes the prefix; the bridge's own failures, a sent request without an
 * answer among them, pass with their own text.
 */
export async function prefixedHttpFailure<T>(
  log: Logger,
  prefix: string,
  run: () => Promise<T>,
  detail: AnswerText = messageOrTransport,
): Promise<T> {
  return prefixed(log, prefix, run, detail, (error) => error.response !== undefined);
}

async function prefixed<T>(
  log: Logger,
  prefix: string,
  run: () => Promise<T>,
  detail: AnswerText,
  takesPrefix: (error: AxiosError) => boolean,
): Promise<T> {
  try {
    return await run();
  } catch (error) {
    if (!isAxiosError(error) || !takesPrefix(error)) {
      logFailure(log, `${prefix}${ownMessage(error, String(error))}`);
      throw error;
    }
    const { status, data } = error.response ?? {};
    const failure = new CloudApiError(
      `${prefix}${detail(error, transportText(error))}`,
      status,
      data,
    );
    logFailure(log, failure.message, status);
    throw failure;
  }
}
