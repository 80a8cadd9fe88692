// The page's single owner of the log-in state. It talks to the cloud back
// end's user endpoints and version check, keeps a log-in's result in local
// storage, and answers every other module's questions about the current
// user. Static members only: the state lives in local storage alone, so any
// screen or service may call it at any time.
//
// Every network operation rejects with a `CloudApiError` of "auth". A
// failure is told apart by the transport's shapes: an HTTP answer (status and body), a request
// that got no answer (status 0), or anything else (no status).
// Nothing here logs a token, password, one-time password or identifier.
import { isAxiosError, type AxiosError } from "axios";
import { UsersApi } from "../api-client/api";
import { http, SESSION_TOKEN_KEY, sessionToken } from "../api-client/http";
import type {
  AccountType,
  SendOtpRequest,
  UserExistsResponse,
  UserLoginRequest,
  UserLoginResponse,
} from "../api-client/models";
import { APP_VERSION } from "../config/version";
import {
  ACCOUNT_TYPE_KEY,
  parsePermissionList,
  permissionIdFromServerName,
  USER_PERMISSIONS_KEY,
} from "../utils/permissions";
import { errorText } from "../utils/errorText";
import { CloudApiError, isCloudError } from "../api-client/cloudError";

const KEYS = {
  token: SESSION_TOKEN_KEY,
  user: "userDetails",
  accountType: ACCOUNT_TYPE_KEY,
  email: "userEmail",
  permissions: USER_PERMISSIONS_KEY,
} as const;

/** The error of every network operation of `AuthService`: a `CloudApiError` of "auth". */
const authError = (message: string, status?: number, details?: unknown) =>
  new CloudApiError(message, status, details, "auth");

export interface VersionCheckResponse {
  is_update_required: boolean;
  latest_version: string;
  download_url: string | null;
  is_mandatory: boolean;
  release_notes: string | null;
}

/** The stored log-in answer; some back ends also put the user's own `id` in it. */
export type CurrentUser = UserLoginResponse & { id?: number };

/** The back end's permission names as the page's ids; unknown names lower-cased, order kept. */
export function normalizePermissions(names: readonly string[]): string[] {
  return names.map(permissionIdFromServerName);
}

// ---- failure classification ----

interface FailureRules {
  /** HTTP answer without a `detail` or `message` text. */
  fallback: string;
  /** The request was sent and no answer came. */
  noAnswer: string;
  /** Any other failure without a message of its own. */
  other: string;
  /** Replaces the general HTTP rule for the statuses it knows. */
  byStatus?: (status: number, error: AxiosError) => CloudApiError | undefined;
}

/** A non-empty text member of an answer body, if the body is an object. */
function textField(body: unknown, key: string): string | undefined {
  if (typeof body !== "object" || body === null) return undefined;
  const value = (body as Record<string, unknown>)[key];
  return typeof value === "string" && value !== "" ? value : undefined;
}

function validationError(error: AxiosError): CloudApiError {
  const body = error.response?.data;
  const detail =
    typeof body === "object" && body !== null ? (body as { detail?: unknown }).detail : undefined;
  const message =
    Array.isArray(detail) && detail.length > 0
      ? `Validation error: ${detail
          .map(
            (entry) =>
              textField(entry, "msg") ?? textField(entry, "message") ?? JSON.stringify(entry),
          )
          .join(", ")}`
      : "Invalid request data. Please check your input.";
  return authError(message, 422, body);
}

const NO_CONNECTION = "Cannot connect to server. Please check your internet connection.";

const RULES = {
  checkUserExists: {
    fallback: "Failed to check user",
    noAnswer: "Cannot connect to Quillmar server. Please check your internet connection.",
    other: "An unexpected error occurred",
  },
  sendOtp: {
    fallback: "Failed to send OTP",
    noAnswer: "Cannot connect to server. Please check your connection.",
    other: "Failed to send OTP",
  },
  login: {
    fallback: "Login failed",
    noAnswer: NO_CONNECTION,
    other: "An unexpected error occurred during login",
    byStatus: (status, error) => {
      if (status === 422) return validationError(error);
      if (status === 404) return authError("User not found. Please check your email address.", 404);
      return undefined;
    },
  },
  verifyOtp: {
    fallback: "OTP verification failed",
    noAnswer: NO_CONNECTION,
    other: "An unexpected error occurred during OTP verification",
    byStatus: (status, error) => {
      const body = error.response?.data;
      if (status === 400) return authError("Invalid OTP. Please try again.", 400, body);
      if (status === 404) return authError("User not found or OTP expired.", 404, body);
      if (status === 422) return validationError(error);
      return undefined;
    },
  },
  checkAppVersion: {
    fallback: "Version check failed",
    noAnswer: NO_CONNECTION,
    other: "Version check failed",
  },
  changePassword: {
    fallback: "Failed to change password",
    noAnswer: NO_CONNECTION,
    other: "Failed to change password",
    byStatus: (status, error) =>
      status === 400
        ? authError(
            errorText(error, "Invalid password", { answer: ["detail", "message"], own: false }),
            400,
            error.response?.data,
          )
        : undefined,
  },
} satisfies Record<string, FailureRules>;

function toAuthError(error: unknown, rules: FailureRules): CloudApiError {
  if (isCloudError(error, "auth")) return error;
  if (isAxiosError(error)) {
    if (error.response) {
      const { status, data } = error.response;
      return (
        rules.byStatus?.(status, error) ??
        authError(
          errorText(error, rules.fallback, { answer: ["detail", "message"], own: false }),
          status,
          data,
        )
      );
    }
    if (error.request) return authError(rules.noAnswer, 0);
  }
  return authError(textField(error, "message") ?? rules.other);
}

async function classified<T>(rules: FailureRules, run: () => Promise<T>): Promise<T> {
  try {
    return await run();
  } catch (error) {
    throw toAuthError(error, rules);
  }
}

// ---- requests ----

// The session's own requests go on `http` itself, not on the services' shared
// client (`apiV1Client` in cloudApiV1): that client ends a session through
// this module, so sending on it from here would close an import circle.
const JSON_HEADERS = { "Content-Type": "application/json" } as const;

/** The client adds the token itself; this only refuses to send without one. */
function requireToken(): void {
  if (!AuthService.getToken()) {
    throw authError("No authentication token found. Please login again.", 401);
  }
}

// What a 401 answer means to the two requests that read one their own way.
const invalidCredentials = () =>
  authError("Invalid credentials. Please check your email and password.", 401);
const wrongCurrentPassword = (error: AxiosError) =>
  authError("Current password is incorrect", 401, error.response?.data);

/** A log-in goes without a session token, even while a stale one is stored. */
async function postLogin(
  request: UserLoginRequest,
  onUnauthorized?: (error: AxiosError) => CloudApiError,
): Promise<UserLoginResponse> {
  // On `http` itself, as the session's requests are (see above).
  const { data } = await http.post<UserLoginResponse>("/api/v1/users/login", request, {
    headers: JSON_HEADERS,
    withToken: false,
    onUnauthorized,
  });
  return data;
}

function hasToken(
  answer: UserLoginResponse | null | undefined,
): answer is UserLoginResponse & { token: string } {
  return typeof answer?.token === "string" && answer.token !== "";
}

/** Writes the five keys, in this order. */
function startSession(identifier: string, answer: UserLoginResponse & { token: string }): void {
  const permissions: unknown = answer.actor?.permissions;
  const ids = Array.isArray(permissions)
    ? normalizePermissions(permissions.filter((p): p is string => typeof p === "string"))
    : [];
  localStorage.setItem(KEYS.token, answer.token);
  localStorage.setItem(KEYS.user, JSON.stringify(answer));
  localStorage.setItem(KEYS.accountType, answer.account_type || "owner");
  localStorage.setItem(KEYS.email, identifier);
  localStorage.setItem(KEYS.permissions, JSON.stringify(ids));
}

function versionPart(part: string): number {
  const n = Number.parseInt(part, 10);
  return Number.isNaN(n) ? 0 : n;
}

const isNonZero = (value: unknown): value is number => typeof value === "number" && value !== 0;

export class AuthService {
  static checkUserExists(identifier: string): Promise<UserExistsResponse> {
    return classified(RULES.checkUserExists, async () => {
      const { data } = await new UsersApi().checkUserExistsApiV1UsersExistsGet(identifier);
      return data;
    });
  }

  /** True when the back end answered 200. */
  static sendOtp(identifier: string, accountType?: AccountType): Promise<boolean> {
    return classified(RULES.sendOtp, async () => {
      const request: SendOtpRequest = accountType
        ? { identifier, account_type: accountType }
        : { identifier };
      const { status } = await new UsersApi().sendOtpApiV1UsersSendOtpPost(request);
      return status === 200;
    });
  }

  /** An answer without a token stores nothing and is still returned. */
  static login(
    identifier: string,
    password: string,
    accountType?: AccountType,
  ): Promise<UserLoginResponse> {
    return classified(RULES.login, async () => {
      const answer = await postLogin(
        { identifier, password, mode: "password", account_type: accountType ?? "owner" },
        invalidCredentials,
      );
      if (hasToken(answer)) startSession(identifier, answer);
      return answer;
    });
  }

  /** Unlike `login`, an answer without a token is a failure. */
  static verifyOtp(
    identifier: string,
    otp: string,
    accountType?: AccountType,
  ): Promise<UserLoginResponse> {
    return classified(RULES.verifyOtp, async () => {
      const answer = await postLogin({
        identifier,
        otp,
        account_type: accountType ?? "owner",
        mode: "otp",
      });
      if (!hasToken(answer)) {
        throw authError("No authentication token received. Please try again.", 400);
      }
      startSession(identifier, answer);
      return answer;
    });
  }

  static checkAppVersion(): Promise<VersionCheckResponse> {
    return classified(RULES.checkAppVersion, async () => {
      requireToken();
      // On `http` itself, as the session's requests are (see "requests").
      const { data } = await http.post<VersionCheckResponse>(
        "/api/v1/app/version-check",
        { client_version: APP_VERSION },
        { headers: JSON_HEADERS },
      );
      return data;
    });
  }

  /** 1, -1 or 0 by dotted numeric parts; a missing or non-numeric part counts as 0. */
  static compareVersions(first: string, second: string): number {
    const a = first.split(".").map(versionPart);
    const b = second.split(".").map(versionPart);
    for (let i = 0; i < Math.max(a.length, b.length); i++) {
      const x = a[i] ?? 0;
      const y = b[i] ?? 0;
      if (x !== y) return x > y ? 1 : -1;
    }
    return 0;
  }

  static changePassword(oldPassword: string, newPassword: string): Promise<void> {
    return classified(RULES.changePassword, async () => {
      requireToken();
      // On `http` itself, as the session's requests are (see "requests").
      await http.put(
        "/api/v1/users/change-password",
        { old_password: oldPassword, new_password: newPassword },
        { headers: JSON_HEADERS, onUnauthorized: wrongCurrentPassword },
      );
    });
  }

  /** Ends the log-in state without moving the page. */
  static clearAuth(): void {
    for (const key of Object.values(KEYS)) localStorage.removeItem(key);
  }

  /**
   * The 401 reading (`onUnauthorized`) of the services that end the session on
   * one: the token goes, /login loads as a new page, and the caller still gets
   * the answer's error to turn into its own.
   */
  static endSessionOnUnauthorized(this: void, error: AxiosError): AxiosError {
    localStorage.removeItem(KEYS.token);
    window.location.assign("/login");
    return error;
  }

  /** Ends the log-in state and reloads the page at /login, discarding all in-memory state. */
  static logout(): void {
    AuthService.clearAuth();
    window.location.assign("/login");
  }

  /** The stored log-in answer; null when absent or unreadable. */
  static getCurrentUser(): CurrentUser | null {
    const text = localStorage.getItem(KEYS.user);
    if (text === null) return null;
    try {
      const user: unknown = JSON.parse(text);
      return typeof user === "object" && user !== null ? (user as CurrentUser) : null;
    } catch {
      return null;
    }
  }

  /** A non-empty stored token; there is no expiry check. */
  static isAuthenticated(): boolean {
    return Boolean(localStorage.getItem(KEYS.token));
  }

  static getToken(): string | null {
    return sessionToken();
  }

  static getAccountType(): string | null {
    return localStorage.getItem(KEYS.accountType);
  }

  static getUserEmail(): string | null {
    return localStorage.getItem(KEYS.email);
  }

  /** A branch's own actor id, else the owner's id, else the user's id; null when none is set. */
  static getUserId(): number | null {
    const user = AuthService.getCurrentUser();
    const actor = user?.actor;
    if (actor?.franchise_role === "branch" && isNonZero(actor.id)) return actor.id;
    if (isNonZero(user?.owner_id)) return user.owner_id;
    if (isNonZero(user?.id)) return user.id;
    return null;
  }

  /** The stored permission ids; empty when absent or unreadable. Never fails. */
  static getPermissions(): string[] {
    return parsePermissionList(localStorage.getItem(KEYS.permissions));
  }
}
