import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { testStayPayload } from "../testing/hotel";
import { stubNavigation } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import { CloudApiError } from "../api-client/cloudError";
import {
  fetchRoomAvailability,
  fetchRooms,
  fetchRoomTypes,
  hotelApiService,
} from "./hotelApiService";

const NO_CACHE = {
  "Cache-Control": "no-cache, no-store, must-revalidate",
  Pragma: "no-cache",
  Expires: "0",
};

const PAYLOAD = testStayPayload({ room_id: 4, advance_paid: 500 });

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "owner-token");
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
  localStorage.clear();
});

/** Path with query, lower-case-free header map and parsed body of the one request sent. */
async function sent(call: () => Promise<unknown>, reply: CloudReply = { body: [] }) {
  const cloud = installFakeCloud(() => reply);
  await call();
  const [request] = cloud.requests();
  const url = new URL(request.url);
  return {
    method: request.method,
    path: url.pathname + url.search,
    headers: request.headers ?? {},
    body: request.body ? (JSON.parse(request.body) as unknown) : undefined,
  };
}

describe("requests", () => {
  it.each([
    [
      "active stays, default status",
      () => hotelApiService.fetchActiveStays(),
      "GET",
      "/api/v1/stays/active?status=checked_in",
      undefined,
      true,
    ],
    [
      "active stays of a status",
      () => hotelApiService.fetchActiveStays("reserved"),
      "GET",
      "/api/v1/stays/active?status=reserved",
      undefined,
      true,
    ],
    [
      "active stays, empty status",
      () => hotelApiService.fetchActiveStays(""),
      "GET",
      "/api/v1/stays/active",
      undefined,
      true,
    ],
    [
      "a new stay",
      () => hotelApiService.createStay(PAYLOAD),
      "POST",
      "/api/v1/stays",
      PAYLOAD,
      true,
    ],
    [
      "a check-in at a given time",
      () => hotelApiService.checkInStay(7, "2026-03-10T08:00:00.000Z"),
      "POST",
      "/api/v1/stays/7/check-in",
      { actual_check_in: "2026-03-10T08:00:00.000Z" },
      true,
    ],
    [
      "a cancellation",
      () => hotelApiService.cancelStay(7),
      "POST",
      "/api/v1/stays/7/cancel",
      undefined,
      true,
    ],
    ["rooms", () => fetchRooms(), "GET", "/api/v1/rooms?active_only=false", undefined, false],
    [
      "room types",
      () => fetchRoomTypes(),
      "GET",
      "/api/v1/rooms/types?active_only=false",
      undefined,
      false,
    ],
    [
      "availability",
      () => fetchRoomAvailability("2026-03-10", "2026-03-12", 2),
      "GET",
      "/api/v1/rooms/availability?from=2026-03-10&to=2026-03-12&room_type_id=2",
      undefined,
      true,
    ],
  ])("%s", async (_name, call, method, path, body, noCache) => {
    const request = await sent(call);
    expect(request).toMatchObject({ method, path, body });
    expect(request.headers).toMatchObject({
      "Content-Type": "application/json",
      Authorization: "Bearer owner-token",
    });
    for (const [name, value] of Object.entries(NO_CACHE)) {
      expect(request.headers[name]).toBe(noCache ? value : undefined);
    }
  });

  it("sends no bearer without a log-in, and checks in at the current UTC time by default", async () => {
    localStorage.clear();
    vi.useFakeTimers({ now: new Date("2026-03-10T08:15:00Z"), toFake: ["Date"] });
    const request = await sent(() => hotelApiService.checkInStay(7), { body: {} });
    expect(request.headers.Authorization).toBeUndefined();
    expect(request.body).toEqual({ actual_check_in: "2026-03-10T08:15:00.000Z" });
  });
});

describe("failures", () => {
  it.each<[string, CloudReply, string]>([
    [
      "a validation answer: the entries' messages",
      { status: 422, body: { detail: [{ msg: "A" }, { msg: "B" }] } },
      "createStay: A; B",
    ],
    [
      "a validation entry without msg as JSON",
      { status: 422, body: { detail: [{ msg: "A" }, { loc: ["body"] }] } },
      'createStay: A; {"loc":["body"]}',
    ],
    [
      "the answer's message first",
      { status: 500, body: { message: "Down", detail: "x" } },
      "createStay: Down",
    ],
    [
      "the answer's detail text",
      { status: 409, body: { detail: "Room taken" } },
      "createStay: Room taken",
    ],
    [
      "neither: the transport's text",
      { status: 503, body: {} },
      "createStay: Request failed with status 503",
    ],
    [
      "no answer at all",
      "no answer",
      "createStay: Failed to invoke proxy_request: connection refused",
    ],
  ])("%s", async (_name, reply, text) => {
    installFakeCloud(() => reply);
    const error = await rejectionOf(hotelApiService.createStay(PAYLOAD), CloudApiError);
    expect(error.message).toBe(text);
  });

  it("a 401 to a stay operation ends the log-in and still fails", async () => {
    const assign = stubNavigation();
    localStorage.setItem("user", "{}");
    installFakeCloud(() => ({ status: 401, body: { detail: "Not authenticated" } }));
    const error = await rejectionOf(hotelApiService.cancelStay(3), CloudApiError);
    expect(error.message).toBe("cancelStay: Not authenticated");
    expect(error.status).toBe(401);
    expect(assign).toHaveBeenCalledWith("/login");
    expect(localStorage.getItem("authToken")).toBeNull();
  });

  it("a 401 to a room read fails as it is, the log-in kept", async () => {
    const assign = stubNavigation();
    installFakeCloud(() => ({ status: 401, body: { detail: "Not authenticated" } }));
    const error = await fetchRooms().then(
      () => undefined,
      (e: unknown) => e as { response?: { status: number } },
    );
    expect(error?.response?.status).toBe(401);
    expect(assign).not.toHaveBeenCalled();
    expect(localStorage.getItem("authToken")).toBe("owner-token");
  });
});
