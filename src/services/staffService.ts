// The restaurant's employees, their permissions, shifts, documents and
// attendance: the staff screens' one way to the cloud back end.
//
// The service keeps no state and checks only what would reach a request
// line: ids must be integers and query values are percent-encoded. Every
// call is one request; failures go to the caller as they came (a 401
// included), apart from the permission and upload texts below. Nothing here
// logs a body or a header: they carry the token, passwords and personal data.
import { isAxiosError, type Method, type ResponseType } from "axios";
import { DEFAULT_EMPLOYEE_PASSWORD } from "../config/staffConfig";
import { isDesktopHost } from "../lib/native/bridge";
import { invoke } from "../lib/native/commands";
import { buildMultipart } from "../lib/native/multipart";
import {
  mapEmployeeToUI,
  type AttendanceDates,
  type AttendanceSessionsResponse,
  type ClockInData,
  type ClockOutData,
  type DownloadedStaffDocument,
  type Shift,
  type ShiftCreateRequest,
  type ShiftFilters,
  type StaffCreateData,
  type StaffDetails,
  type StaffDocumentListItem,
  type StaffDocumentListResponse,
  type StaffDocumentResponse,
  type StaffForUI,
} from "../types/staff";
import { AuthService } from "./authService";
import { CloudApiError } from "../api-client/cloudError";
import { apiV1Base, apiV1Client } from "./cloudApiV1";

/** Where a request without an answer in a plain browser gives up. */
const BROWSER_TIMEOUT_MS = 15_000;

export const NO_UPLOAD_TOKEN = "Authentication token not found. Please log in again.";
export const PASSWORD_REQUIRED = "A login password is required to create an employee";
const UPLOAD_DONE = "Document uploaded successfully";

type Fields = Record<string, unknown>;

const isRecord = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);

interface StaffRequest {
  method: Method;
  path: string;
  data?: unknown;
  responseType?: ResponseType;
}

/** Form data carries its own multipart type; a JSON type would make axios turn it into JSON. */
const isForm = (data: unknown) => typeof FormData !== "undefined" && data instanceof FormData;

/**
 * The service's client: /api/v1 below the API base, JSON bodies, the session
 * token when one is stored, a 401 the caller's to read. Inside the desktop
 * shell the HTTP bridge carries it under the host's own limit; in a browser
 * axios's transport gives up after 15 s.
 */
const client = apiV1Client((error) => error, { timeout: BROWSER_TIMEOUT_MS });

const staffAPI = {
  request<T>({ method, path, data, responseType }: StaffRequest) {
    return client.request<T>({ method, path, data, responseType, json: !isForm(data) });
  },

  async send<T>(method: Method, path: string, data?: unknown): Promise<T> {
    return (await staffAPI.request<T>({ method, path, data })).data;
  },
};

/** An id as the decimal number a path takes; anything else is refused before a request. */
function idPath(value: unknown): string {
  const number =
    typeof value === "number"
      ? value
      : typeof value === "string" && /^\d+$/.test(value)
        ? Number(value)
        : NaN;
  if (!Number.isSafeInteger(number)) throw new Error(`Invalid id: ${String(value)}`);
  return String(number);
}

/** "?name=value&…" of the values given, each percent-encoded; "" when none is. */
function query(params: Record<string, string | number | undefined | null>): string {
  const pairs = Object.entries(params)
    .filter(([, value]) => value !== undefined && value !== null && value !== "")
    .map(([name, value]) => `${encodeURIComponent(name)}=${encodeURIComponent(String(value))}`);
  return pairs.length > 0 ? `?${pairs.join("&")}` : "";
}

/** A failure text of an answer member: texts as they are, `msg` of entries, else JSON. */
function describe(value: unknown): string {
  if (value === undefined || value === null) return "";
  if (typeof value === "string") return value;
  if (Array.isArray(value)) return value.map(describe).join(", ");
  if (isRecord(value) && typeof value.msg === "string") return value.msg;
  return JSON.stringify(value);
}

/** The error of a rewritten failure: its text, the answer's status and body. */
const staffError = (message: string, status?: number, details?: unknown) =>
  new CloudApiError(message, status, details, "staff");

const hasBody = (data: unknown) => data !== undefined && data !== null && data !== "";

/** A refused permission change as "Backend error: …"; one without an answer body unchanged. */
function backendError(error: unknown): unknown {
  if (!isAxiosError(error) || !error.response || !hasBody(error.response.data)) return error;
  const { status, data } = error.response;
  const body: Fields = isRecord(data) ? data : {};
  const detail = body.detail;
  const text =
    (isRecord(detail) && describe(detail.msg)) ||
    describe(detail) ||
    describe(body.message) ||
    "Unknown backend error";
  return staffError(`Backend error: ${text}`, status, data);
}

// ---- documents ----

/** The document list in one shape, whatever shape the answer had. */
function normalizeDocumentList(answer: unknown, staffId: number): StaffDocumentListResponse {
  if (isRecord(answer) && "success" in answer)
    return answer as unknown as StaffDocumentListResponse;
  if (isRecord(answer) && Array.isArray(answer.documents)) {
    const documents = answer.documents as StaffDocumentListItem[];
    const ownId = typeof answer.staff_id === "number" ? answer.staff_id : 0;
    const count = answer.total_count;
    return {
      success: true,
      data: {
        staff_id: ownId !== 0 ? ownId : staffId,
        documents,
        total_count: typeof count === "number" ? count : documents.length,
      },
    };
  }
  const documents = Array.isArray(answer) ? (answer as StaffDocumentListItem[]) : [];
  return {
    success: true,
    data: { staff_id: staffId, documents, total_count: documents.length },
  };
}

/** A file's name in a header line: no double quote, CR or LF. */
const headerSafe = (name: string) => name.replace(/["\r\n]/g, "");

/** The file name a disposition header gives, or undefined. */
function getFilenameFromContentDisposition(disposition: unknown): string | undefined {
  if (typeof disposition !== "string") return undefined;
  const found = /filename\*?=/i.exec(disposition);
  if (!found) return undefined;
  let rest = disposition.slice(found.index + found[0].length);
  if (rest.startsWith("UTF-8''")) rest = rest.slice("UTF-8''".length);
  else if (rest.startsWith('"')) rest = rest.slice(1);
  const run = /^[^";]+/.exec(rest)?.[0];
  if (!run) return undefined;
  const raw = run.trim().replace(/"/g, "");
  let name = raw;
  try {
    name = decodeURIComponent(raw);
  } catch {
    // A broken escape: the name as it was sent.
  }
  // A decoded name may hold line breaks; they never reach a file name.
  name = name.replace(/[\r\n]/g, "");
  return name === "" ? undefined : name;
}

const EXTENSIONS: [string, string][] = [
  ["pdf", ".pdf"],
  ["jpeg", ".jpg"],
  ["png", ".png"],
  ["text", ".txt"],
  ["word", ".doc"],
];

/** The extension for a content type, the first fitting entry winning; "" for none. */
export function getExtensionFromContentType(contentType: string | undefined): string {
  const type = (contentType ?? "").toLowerCase();
  return EXTENSIONS.find(([part]) => type.includes(part))?.[1] ?? "";
}

function headerText(headers: unknown, lower: string, mixed: string): string | undefined {
  if (!isRecord(headers)) return undefined;
  const value = headers[lower] ?? headers[mixed];
  return typeof value === "string" ? value : undefined;
}

async function readDocument(
  documentId: number,
  segment: "download" | "view",
): Promise<DownloadedStaffDocument> {
  const id = idPath(documentId);
  const answer = await staffAPI.request<unknown>({
    method: "GET",
    path: `/staff/documents/${id}/${segment}`,
    responseType: "blob",
  });
  const headers: unknown = answer.headers;
  const disposition = headerText(headers, "content-disposition", "Content-Disposition");
  const contentType = headerText(headers, "content-type", "Content-Type");
  const blob =
    answer.data instanceof Blob
      ? answer.data
      : new Blob([typeof answer.data === "string" ? answer.data : ""], { type: contentType });
  const filename =
    getFilenameFromContentDisposition(disposition) ??
    `document-${id}${getExtensionFromContentType(contentType)}`;
  return { blob, filename, ...(contentType === undefined ? {} : { contentType }) };
}

interface UploadFile {
  name?: string;
  type?: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

function readEnvelope(answer: unknown): { status: number; body: unknown } {
  const envelope: unknown = typeof answer === "string" ? parsedJson(answer) : answer;
  if (!isRecord(envelope) || typeof envelope.status !== "number") {
    throw new Error("Failed to read the upload answer");
  }
  const data = envelope.data;
  if (envelope.isBase64 === true || typeof data !== "string")
    return { status: envelope.status, body: data };
  const trimmed = data.trim();
  const looksJson = trimmed.startsWith("{") || trimmed.startsWith("[");
  const parsed = looksJson ? parsedJson(data) : undefined;
  return { status: envelope.status, body: parsed === undefined ? data : parsed };
}

function parsedJson(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

async function uploadThroughHost(
  staffId: string,
  file: UploadFile,
  docType: string,
  description: string | undefined,
): Promise<StaffDocumentResponse> {
  const token = AuthService.getToken();
  if (!token) throw new Error(NO_UPLOAD_TOKEN);
  const url = `${apiV1Base().replace(/\/$/, "")}/staff/${staffId}/documents/upload`;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const part = {
    name: headerSafe(file.name || "document"),
    type: file.type || "application/octet-stream",
    size: bytes.length,
    arrayBuffer: async () => bytes.buffer,
  };
  const entries: [string, unknown][] = [["doc_type", docType]];
  if (description) entries.push(["description", description]);
  entries.push(["file", part]);
  const body = await buildMultipart({ entries: () => entries, append: () => {} });
  const answer = await invoke("proxy_request", {
    url,
    method: "POST",
    headers: {
      "Content-Type": `multipart/form-data; boundary=${body.boundary}`,
      Authorization: `Bearer ${token}`,
    },
    bodyBytes: Array.from(body.bytes),
  });

  const { status, body: result } = readEnvelope(answer);
  if (status < 200 || status > 299) {
    const fields: Fields = isRecord(result) ? result : {};
    const text = describe(fields.detail) || describe(fields.message) || describe(result) || "";
    throw staffError(text || `Upload failed with status ${status}`, status, result);
  }
  if (typeof result === "object" && result !== null) return result as StaffDocumentResponse;
  return { success: true, message: UPLOAD_DONE };
}

// ---- the service ----

class StaffService {
  async getAllEmployees(): Promise<StaffForUI[]> {
    const answer = await staffAPI.send<unknown>("GET", "/employees/");
    return Array.isArray(answer) ? (answer as StaffDetails[]).map(mapEmployeeToUI) : [];
  }

  /** The employee, or null when the answer is empty. */
  async getEmployeeById(id: number): Promise<StaffForUI | null> {
    const answer = await staffAPI.send<unknown>("GET", `/employees/${idPath(id)}/`);
    return isRecord(answer) ? mapEmployeeToUI(answer as unknown as StaffDetails) : null;
  }

  async getEmployeePermissions(id: number): Promise<string[]> {
    return (await this.getEmployeeById(id))?.permissions ?? [];
  }

  /**
   * Creates an employee; "Active", false and the configured default password
   * stand in for a status, log-in switch and password not given. Without any
   * password the call is refused and nothing is sent.
   */
  async createEmployee(employee: StaffCreateData): Promise<StaffDetails> {
    const password = employee.password || DEFAULT_EMPLOYEE_PASSWORD;
    if (!password) throw new Error(PASSWORD_REQUIRED);
    const body = {
      full_name: employee.full_name,
      phone: employee.phone,
      designation: employee.designation,
      email: employee.email,
      communication_address: employee.communication_address,
      permanent_address: employee.permanent_address,
      gender: employee.gender,
      employee_type: employee.employee_type,
      joining_date: employee.joining_date,
      salary: Number(employee.salary),
      status: employee.status || "Active",
      can_login: employee.can_login ?? false,
      password,
      permissions: employee.permissions,
    };
    return staffAPI.send<StaffDetails>("POST", "/employees/", body);
  }

  async deleteEmployee(id: number): Promise<void> {
    await staffAPI.send<unknown>("DELETE", `/employees/${idPath(id)}/`);
  }

  /** Replaces the employee's permissions; the back end refuses an empty list. */
  async setPermissions(id: number, permissions: string[]): Promise<StaffDetails> {
    const path = `/employees/${idPath(id)}/permissions`;
    try {
      return await staffAPI.send<StaffDetails>("POST", path, permissions);
    } catch (error) {
      throw backendError(error);
    }
  }

  async removePermissions(id: number, permissions: string[]): Promise<StaffDetails> {
    return staffAPI.send<StaffDetails>(
      "DELETE",
      `/employees/${idPath(id)}/permissions/`,
      permissions,
    );
  }

  async getShifts(filters: ShiftFilters = {}): Promise<Shift[]> {
    const { employee_id, from_date, to_date } = filters;
    return staffAPI.send<Shift[]>("GET", `/shifts/${query({ employee_id, from_date, to_date })}`);
  }

  async createShift(shift: ShiftCreateRequest): Promise<Shift> {
    return staffAPI.send<Shift>("POST", "/shifts/", shift);
  }

  async getStaffDocuments(staffId: number): Promise<StaffDocumentListResponse> {
    const id = idPath(staffId);
    const answer = await staffAPI.send<unknown>("GET", `/staff/${id}/documents`);
    return normalizeDocumentList(answer, Number(id));
  }

  async uploadStaffDocument(
    staffId: number,
    file: File | Blob,
    docType: string,
    description?: string,
  ): Promise<StaffDocumentResponse> {
    const id = idPath(staffId);
    if (isDesktopHost()) return uploadThroughHost(id, file, docType, description);
    const form = new FormData();
    form.append("file", file);
    form.append("doc_type", docType);
    if (description !== undefined) form.append("description", description);
    return staffAPI.send<StaffDocumentResponse>("POST", `/staff/${id}/documents/upload`, form);
  }

  downloadStaffDocument(documentId: number): Promise<DownloadedStaffDocument> {
    return readDocument(documentId, "download");
  }

  viewStaffDocument(documentId: number): Promise<DownloadedStaffDocument> {
    return readDocument(documentId, "view");
  }

  async markEmployeeOnline(employeeId: number, clockIn: ClockInData): Promise<unknown> {
    const { timestamp, location, device_id } = clockIn;
    return staffAPI.send<unknown>("POST", `/employees_v2/${idPath(employeeId)}/employee_online`, {
      timestamp,
      location,
      device_id,
    });
  }

  async markEmployeeOffline(employeeId: number, clockOut: ClockOutData): Promise<unknown> {
    const { timestamp, notes } = clockOut;
    return staffAPI.send<unknown>("POST", `/employees_v2/${idPath(employeeId)}/employee_offline`, {
      timestamp,
      notes,
    });
  }

  async getAttendanceSessions(
    employeeId: number,
    dates: AttendanceDates = {},
  ): Promise<AttendanceSessionsResponse> {
    const { specific_date, start_date, end_date } = dates;
    return staffAPI.send<AttendanceSessionsResponse>(
      "GET",
      `/employees_v2/${idPath(employeeId)}/attendance_sessions${query({ specific_date, start_date, end_date })}`,
    );
  }
}

export const staffService = new StaffService();
