// The cloud back end's rooms and guest stays: the hotel API service with the
// four stay operations, and the three room reads of the reservations screen.
//
// Every call goes to /api/v1 on the page's one HTTP client, as JSON, with the
// session token as a bearer token when one is stored. The stay operations
// and the availability read ask that no cache answers them.
//
// A stay operation's failure is a `CloudApiError` whose text is the
// operation's name, ": " and the server's reason; a 401 answer to one of them
// ends the whole log-in (`AuthService.logout`) and the call still fails. The
// room reads pass the transport's error on unchanged and never log out: the
// screen shows their failure itself.
import { isAxiosError, type Method } from "axios";
import type {
  CreateStayPayload,
  Room,
  RoomAvailability,
  RoomType,
  Stay,
  StayStatus,
} from "../types/hotel";
import { createLogger } from "../utils/logger";
import { CloudApiError } from "../api-client/cloudError";
import { apiV1Client, logFailure, logOutOnUnauthorized, pathSegment } from "./cloudApiV1";

const log = createLogger("HotelApiService");

/** Asks every cache on the way to pass the request to the server. */
const NO_CACHE_HEADERS = {
  "Cache-Control": "no-cache, no-store, must-revalidate",
  Pragma: "no-cache",
  Expires: "0",
};

/** The room reads' client: a 401 is the caller's to read. No time limit on either. */
const roomsAPI = apiV1Client((error) => error, { timeout: 0 });
/** The stay operations' client: a 401 ends the whole log-in and the call still fails. */
const staysAPI = apiV1Client(logOutOnUnauthorized, { timeout: 0 });

interface Request {
  method: Method;
  path: string;
  params?: Record<string, string | number | boolean>;
  data?: unknown;
  noCache?: boolean;
}

async function send<T>({ method, path, params, data, noCache }: Request, client = roomsAPI) {
  const headers = noCache ? NO_CACHE_HEADERS : undefined;
  return (await client.request<T>({ method, path, params, data, headers })).data;
}

const jsonText = (value: unknown): string => JSON.stringify(value) ?? String(value);

/** A validation answer's entries: each `msg`, or the entry as JSON when it has none. */
function validationText(entries: unknown[]): string {
  return entries
    .map((entry) => {
      const msg = (entry as { msg?: unknown } | null)?.msg;
      return typeof msg === "string" ? msg : jsonText(entry);
    })
    .join("; ");
}

/** The reason of a failed stay operation, without its name. */
function hotelErrorReason(error: unknown): string {
  if (isAxiosError(error) && error.response) {
    const body: unknown = error.response.data;
    const fields =
      typeof body === "object" && body !== null ? (body as Record<string, unknown>) : {};
    if (Array.isArray(fields.detail)) return validationText(fields.detail);
    if (typeof fields.message === "string" && fields.message !== "") return fields.message;
    if (typeof fields.detail === "string" && fields.detail !== "") return fields.detail;
    if (fields.detail !== undefined && fields.detail !== null) return jsonText(fields.detail);
    return error.message;
  }
  if (error instanceof Error && error.message !== "") return error.message;
  if (typeof error === "string" && error !== "") return error;
  return "Unknown error";
}

async function operation<T>(name: string, request: Request): Promise<T> {
  try {
    return await send<T>({ ...request, noCache: true }, staysAPI);
  } catch (error) {
    const response = isAxiosError(error) ? error.response : undefined;
    const failure = new CloudApiError(
      `${name}: ${hotelErrorReason(error)}`,
      response?.status,
      response?.data,
    );
    logFailure(log, failure.message, response?.status);
    throw failure;
  }
}

/** The stays of the restaurant's rooms. One instance: `hotelApiService`. */
class HotelApiService {
  /** The stays of one status; an empty status asks for the back end's default list. */
  fetchActiveStays(status: StayStatus | "" = "checked_in"): Promise<Stay[]> {
    return operation("fetchActiveStays", {
      method: "GET",
      path: "/stays/active",
      params: status === "" ? undefined : { status },
    });
  }

  createStay(payload: CreateStayPayload): Promise<Stay> {
    return operation("createStay", { method: "POST", path: "/stays", data: payload });
  }

  /** `actualCheckIn` defaults to now, as an ISO 8601 text in UTC. */
  checkInStay(stayId: number, actualCheckIn?: string): Promise<Stay> {
    return operation("checkInStay", {
      method: "POST",
      path: `/stays/${pathSegment(stayId)}/check-in`,
      data: { actual_check_in: actualCheckIn ?? new Date().toISOString() },
    });
  }

  cancelStay(stayId: number): Promise<Stay> {
    return operation("cancelStay", {
      method: "POST",
      path: `/stays/${pathSegment(stayId)}/cancel`,
    });
  }
}

export const hotelApiService = new HotelApiService();

/** Every room, inactive ones included. */
export function fetchRooms(): Promise<Room[]> {
  return send<Room[]>({ method: "GET", path: "/rooms", params: { active_only: false } });
}

/** Every room type, inactive ones included. */
export function fetchRoomTypes(): Promise<RoomType[]> {
  return send<RoomType[]>({ method: "GET", path: "/rooms/types", params: { active_only: false } });
}

/** The rooms of a type and whether each is free from `from` to `to` (YYYY-MM-DD). */
export function fetchRoomAvailability(
  from: string,
  to: string,
  roomTypeId: number,
): Promise<RoomAvailability[]> {
  return send<RoomAvailability[]>({
    method: "GET",
    path: "/rooms/availability",
    params: { from, to, room_type_id: roomTypeId },
    noCache: true,
  });
}
