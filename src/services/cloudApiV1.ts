// The /api/v1 endpoints that the menu and modifier services share: the
// request settings on the page's one client, the integer check of ids that
// go into paths, and the one reading of a failure as a service's own error.
//
// A 401 answer ends the session (the token goes and /login loads as a new
// page) and the call still fails with status 401. Failures are logged by
// message and status only: an answer body may hold customer data.
import { isAxiosError, type AxiosError, type AxiosRequestConfig, type Method } from "axios";
import { errorMessage, http } from "../api-client/http";
import { getApiBaseUrl } from "../config/apiConfig";
import { isBridgeInvokeFailure } from "../lib/native/nativeProxyAdapter";
import type { Logger } from "../utils/logger";
import { AuthService } from "./authService";

/** The common shape of the services' own error types. */
export class CloudApiError extends Error {
  constructor(
    message: string,
    /** The answer's HTTP status; 0 when the request was sent and no answer came. */
    public status?: number,
    /** The body of the error answer. */
    public details?: unknown,
  ) {
    super(message);
  }
}

/** An error type of a service: a message, the answer's status (0: no answer) and its body. */
export type ServiceErrorType<E extends Error> = new (
  message: string,
  status?: number,
  details?: unknown,
) => E;

/** The API base followed by /api/v1. */
export const apiV1Base = () => `${getApiBaseUrl()}/api/v1`;

export const NO_BASE_URL = "The cloud API address is not set";

/** A client of /api/v1; `path` is below /api/v1 and carries any query already encoded. */
export interface ApiV1Client {
  send<T>(method: Method, path: string, data?: unknown): Promise<T>;
  /**
   * GET `path` as a file answer: its bytes typed `type`, the format asked
   * for, whatever type the server claimed (a page never opens a server's
   * HTML or script under a document's name).
   */
  receiveFile(path: string, type: string): Promise<Blob>;
}

/**
 * A client of /api/v1 with the JSON requests of the cloud services: the API
 * base read per request, a service's time limit and its reading of a 401.
 * With `baseRequired` an empty API base fails the call before it is sent.
 */
export function apiV1Client(
  onUnauthorized: (error: AxiosError) => Error,
  {
    timeout = 30_000,
    baseRequired = false,
    /** The prefix of `path`, read per request; /api/v1 under the API base by default. */
    root = apiV1Base,
  }: { timeout?: number; baseRequired?: boolean; root?: () => string } = {},
): ApiV1Client {
  async function request<T>(config: AxiosRequestConfig): Promise<T> {
    // A service that must not guess where the cloud is fails before sending.
    if (baseRequired && getApiBaseUrl() === "") throw new Error(NO_BASE_URL);
    const answer = await http.request<T>({
      // Only axios's own transport honours it; over the HTTP bridge the host's limit holds.
      timeout,
      headers: { "Content-Type": "application/json" },
      onUnauthorized,
      ...config,
      baseURL: root(),
    });
    return answer.data;
  }
  return {
    send: <T>(method: Method, path: string, data?: unknown) =>
      request<T>({ method, url: path, data }),
    async receiveFile(path: string, type: string): Promise<Blob> {
      const file = await request<Blob>({ method: "GET", url: path, responseType: "blob" });
      return new Blob([file], { type });
    },
  };
}

/** The 401 reading of the services whose 401 ends the whole log-in; the call still fails. */
export function logOutOnUnauthorized(this: void, error: AxiosError): AxiosError {
  AuthService.logout();
  return error;
}

/** The client of the services whose 401 removes the token and loads /login. */
export const apiV1 = apiV1Client(AuthService.endSessionOnUnauthorized);

/**
 * An id as the decimal number a path takes. Anything but an integer is
 * refused with `ErrorType` before a request is made, so no text reaches the path.
 */
export function integerIdPath<E extends Error>(
  ErrorType: ServiceErrorType<E>,
  what: string,
  id: number | string,
): string {
  const number = typeof id === "number" ? id : /^-?\d+$/.test(id) ? Number(id) : NaN;
  if (!Number.isSafeInteger(number)) {
    throw new ErrorType(`Invalid ${what} id: ${JSON.stringify(id)}`);
  }
  return String(number);
}

/** An id as one path segment, percent-encoded: it never adds a path step or a query. */
export const pathSegment = (id: number | string): string => encodeURIComponent(String(id));

const NO_ANSWER = "Cannot connect to server. Please check your connection.";

function ownMessage(error: unknown): string | undefined {
  return error instanceof Error && error.message !== "" ? error.message : undefined;
}

/** The message of an error answer; the general rule is `detail`, `message`, the default. */
export type AnswerText = (error: AxiosError, fallback: string) => string;

function asServiceError<E extends Error>(
  ErrorType: ServiceErrorType<E>,
  error: unknown,
  fallback: string,
  answerText: AnswerText,
): E {
  if (error instanceof ErrorType) return error;
  if (isAxiosError(error)) {
    if (error.response) {
      const { status, data } = error.response;
      return new ErrorType(answerText(error, fallback), status, data ?? undefined);
    }
    // The host could not even take the request: its own text, no status.
    if (error.request && !isBridgeInvokeFailure(error)) return new ErrorType(NO_ANSWER, 0);
  }
  return new ErrorType(ownMessage(error) ?? fallback);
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
    const message = ownMessage(error) ?? String(error);
    report(`${operation} failed: ${message}${status === undefined ? "" : ` (status ${status})`}`);
    throw error;
  }
}

/** Runs one operation; any failure is logged and raised as `ErrorType`. */
export async function failingAs<E extends Error & { status?: number }, T>(
  ErrorType: ServiceErrorType<E>,
  log: Logger,
  operation: string,
  fallback: string,
  run: () => Promise<T>,
  answerText: AnswerText = errorMessage,
): Promise<T> {
  try {
    return await run();
  } catch (error) {
    const failure = asServiceError(ErrorType, error, fallback, answerText);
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
  errorMessage(error, transportText(error), ["message"]);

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
      logFailure(log, `${prefix}${ownMessage(error) ?? String(error)}`);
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
