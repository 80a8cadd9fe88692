// The franchise area: whether the signed-in account owns a franchise and
// which branches it has, the KPI figures of every member for a range, and the
// three requests an owner can address to the cloud's operator (to become a
// franchise owner, to add a branch, to dissolve one).
//
// `getMyFranchise` never fails: a missing franchise, a refusal for accounts
// that own none and any other failure all read as "no franchise", so a caller
// never has to catch. A 401 answer ends the whole log-in (/login loads) before
// an operation's own handling. Logs carry messages only.
import { isAxiosError, type AxiosError } from "axios";
import { createLogger } from "../utils/logger";
import type { KPIData } from "./dashboardService";
import { CloudApiError } from "../api-client/cloudError";
import { apiV1Client, logOutOnUnauthorized } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

const log = createLogger("FranchiseService");

export interface FranchiseBranch {
  /** The branch's user account; the id a dissolve request names. */
  user_id: number;
  email: string;
  mobile_number: string | null;
  address: string;
  status: string;
  created_at: string;
  updated_at: string;
}

export interface FranchiseInfo {
  id: number;
  name: string;
  description?: string | null;
  owner_user_id: number;
  status: string;
  branches: FranchiseBranch[];
  created_at: string;
  updated_at: string;
}

/** One member's figures for a range. */
export interface FranchiseAnalyticsBranch {
  branch_user_id: number;
  branch_email: string | null;
  branch_mobile: string | null;
  /** True for the owner's own restaurant. */
  is_owner?: boolean;
  kpis?: KPIData | null;
}

export interface FranchiseAnalyticsResponse {
  franchise_id: number;
  owner_included?: boolean;
  branches: FranchiseAnalyticsBranch[];
}

export interface FranchiseOwnershipRequest {
  proposed_franchise_name: string;
  branch_name: string;
  branch_location: string;
  branch_contact: string;
}

export interface FranchiseBranchAddRequest {
  branch_name: string;
  branch_location: string;
  branch_contact: string;
}

export interface FranchiseBranchDissolveRequest {
  branch_user_id: number;
}

/** The `detail` with which the back end refuses an account that owns no franchise. */
export const FRANCHISE_ACCESS_REQUIRED = "Franchise owner access required";

const franchiseApi = apiV1Client(logOutOnUnauthorized, { timeout: 10_000 });

type Fields = Record<string, unknown>;

const isRecord = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const answerOf = (error: unknown): AxiosError["response"] =>
  isAxiosError(error) ? error.response : undefined;

/** A service error with the answer's status and body, when there was an answer. */
function franchiseError(error: unknown, message: string): CloudApiError {
  const response = answerOf(error);
  return new CloudApiError(message, response?.status, response?.data);
}

/** One entry of a refusal's `detail` list: its `msg`, else its `message`, else its JSON. */
function detailEntry(entry: unknown): string {
  const e = isRecord(entry) ? entry : {};
  if (typeof e.msg === "string") return e.msg;
  if (typeof e.message === "string") return e.message;
  return JSON.stringify(entry);
}

function analyticsErrorText(error: unknown): string {
  const body = answerOf(error)?.data;
  const detail = isRecord(body) ? body.detail : undefined;
  if (Array.isArray(detail)) return detail.map(detailEntry).join("; ");
  if (typeof detail === "string") return detail;
  return errorText(error, String(error ?? "")) || "Failed to fetch franchise analytics";
}

/** Sends one request; a refusal fails with its `detail` text, else the failure's own text. */
async function submit(path: string, body: object, fallback: string): Promise<void> {
  try {
    // Any 2xx answer counts as accepted; its body is not read.
    await franchiseApi.send<unknown>("POST", path, body);
  } catch (error) {
    const data = answerOf(error)?.data;
    const detail = isRecord(data) ? data.detail : undefined;
    throw franchiseError(
      error,
      (typeof detail === "string" && detail) || errorText(error, String(error ?? "")) || fallback,
    );
  }
}

export const FranchiseService = {
  /** The account's franchise; null when it has none or the question could not be answered. */
  async getMyFranchise(): Promise<FranchiseInfo | null> {
    try {
      const answer = await franchiseApi.send<unknown>("GET", "/franchise/my");
      if (!isRecord(answer) || answer.detail === FRANCHISE_ACCESS_REQUIRED) return null;
      return answer as unknown as FranchiseInfo;
    } catch (error) {
      const response = answerOf(error);
      const detail = isRecord(response?.data) ? response.data.detail : undefined;
      // The two everyday "no franchise" answers are not failures worth a log line.
      if (response?.status === 404 || detail === FRANCHISE_ACCESS_REQUIRED) return null;
      log.error(`FranchiseService.getMyFranchise failed: ${errorText(error, String(error ?? ""))}`);
      return null;
    }
  },

  /** The figures of every member for `start`–`end`, the owner's own restaurant included. */
  async getFranchiseAnalytics(start: string, end: string): Promise<FranchiseAnalyticsResponse> {
    // Form-encoded, so each colon of a time travels as %3A; `include_owner` last.
    const query = new URLSearchParams([
      ["start", start],
      ["end", end],
      ["include_owner", "true"],
    ]);
    try {
      return await franchiseApi.send<FranchiseAnalyticsResponse>(
        "GET",
        `/franchise/analytics?${query.toString()}`,
      );
    } catch (error) {
      throw franchiseError(error, analyticsErrorText(error));
    }
  },

  requestFranchiseOwnership(request: FranchiseOwnershipRequest): Promise<void> {
    const body = {
      proposed_franchise_name: request.proposed_franchise_name,
      branch_name: request.branch_name,
      branch_location: request.branch_location,
      branch_contact: request.branch_contact,
    };
    return submit("/franchise/request-ownership", body, "Failed to submit franchise request");
  },

  requestBranchAdd(request: FranchiseBranchAddRequest): Promise<void> {
    const body = {
      branch_name: request.branch_name,
      branch_location: request.branch_location,
      branch_contact: request.branch_contact,
    };
    return submit("/franchise/branch/request-add", body, "Failed to submit branch add request");
  },

  requestBranchDissolve(request: FranchiseBranchDissolveRequest): Promise<void> {
    return submit(
      "/franchise/branch/request-dissolve",
      { branch_user_id: request.branch_user_id },
      "Failed to submit branch dissolve request",
    );
  },
};
