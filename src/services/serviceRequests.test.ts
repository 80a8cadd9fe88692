// What each cloud and companion call of the services puts on the wire and
// how it reads the answers, recorded through both transports: the HTTP
// bridge inside the desktop host (the `proxy_request` arguments) and axios's
// own transport in a plain browser (the request as that transport gets it,
// its time limit included). Every call meets a success, an error answer, a
// 401 and no answer at all; the record holds what went out, what the call
// answered or the error it failed with (class, text, status, body, service),
// the session left behind, where the page was sent and what was logged.
//
// The records are kept in the snapshot beside this file: a change to how a
// service sends a request or reads a failure shows there.
import {
  AxiosError,
  AxiosHeaders,
  isAxiosError,
  type AxiosAdapter,
  type InternalAxiosRequestConfig,
} from "axios";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { http } from "../api-client/http";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { ONLINE_ORDERS_API_BASE } from "../config/companionConfig";
import { FAQ_SOURCE_URL } from "../config/support";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { stubNavigation } from "../testing/fixtureHost";
import type { ProxyRequestArgs } from "../types/proxy";
import type { StaffCreateData } from "../types/staff";
import { billingService } from "./billingService";
import { companionCall } from "./companionClient";
import customerService from "./customerService";
import { DashboardService } from "./dashboardService";
import { fetchHighSpeedFromServer, pushHighSpeedToServer } from "./highSpeedService";
import {
  fetchRoomAvailability,
  fetchRooms,
  fetchRoomTypes,
  hotelApiService,
} from "./hotelApiService";
import { InventoryService } from "./inventoryService";
import { InventoryTransferService } from "./inventoryTransferService";
import loyaltyService from "./loyaltyService";
import { MenuService } from "./menuService";
import { getOrdersHistory, historyWindow } from "./orderApiService";
import { fetchPrinterCanvasConfig, updatePrinterCanvasConfig } from "./printerCanvasService";
import { reportService } from "./reportService";
import { staffService } from "./staffService";
import { fetchFaqDocument } from "./supportService";
import { updateTableLayout } from "./tableLayoutService";

/** The host's profile cache, empty, taking every write. */
const PROFILE_CACHE = {
  get_customer_cache: () => null,
  save_customer_cache: () => undefined,
  save_customer_details_local: () => undefined,
};

/** One answer the call meets; `none` is a request that got no answer. */
type Reply = { status: number; body: unknown } | "none";

const REPLIES: Record<string, Reply> = {
  ok: { status: 200, body: { id: 7, name: "answer", items: [] } },
  error: { status: 500, body: { detail: "the detail", message: "the message" } },
  unauthorized: { status: 401, body: { detail: "Not authenticated" } },
  none: "none",
};

interface Case {
  name: string;
  call: () => Promise<unknown>;
  /** The answers it meets, when not all of `REPLIES`. */
  replies?: string[];
  /** Success body, when the call needs one of its own shape. */
  ok?: unknown;
}

const NOW = new Date("2026-03-04T05:06:07.000Z");

const EMPLOYEE: StaffCreateData = {
  full_name: "Asha Rao",
  phone: "9000000001",
  designation: "Chef",
  email: "asha@example.com",
  communication_address: "1 Lane",
  permanent_address: "2 Road",
  gender: "Female",
  employee_type: "Full-time",
  joining_date: "2026-01-02",
  salary: 20000,
  password: "secret-1",
  permissions: ["Orders"],
};

const picture = () => new File([new Uint8Array([1, 2, 3])], "dish.png", { type: "image/png" });

const CASES: Case[] = [
  // services already on the shared client
  { name: "billing settings", call: () => billingService.getBillingSettings() },
  { name: "billing void", call: () => billingService.voidBillingByOrderId(41, "wrong table") },
  { name: "daily sales view", call: () => reportService.getDailySalesReport("2026-03-04") },
  {
    name: "daily sales file",
    call: () => reportService.downloadDailySalesReportPDF("2026-03-04"),
    replies: ["ok", "error", "none"],
  },
  {
    name: "dashboard figures",
    call: () => DashboardService.getKPIData("2026-03-01", "2026-03-04"),
    replies: ["ok", "unauthorized"],
  },
  { name: "table layout write", call: () => updateTableLayout([], []), replies: ["ok", "error"] },
  // restaurant profile and its settings
  { name: "profile read", call: () => customerService.getCustomerDetails() },
  {
    name: "profile preferences",
    call: () => customerService.updateCustomerPreferences({ theme: "dark", cgst: 2.5 }),
  },
  { name: "profile logo upload", call: () => customerService.uploadCustomerLogo(picture()) },
  {
    name: "profile logo removal",
    call: () => customerService.deleteCustomerLogo(),
    replies: ["ok", "error", "unauthorized", "none", "missing"],
  },
  { name: "printer canvas read", call: () => fetchPrinterCanvasConfig() },
  {
    name: "printer canvas write",
    call: () => updatePrinterCanvasConfig({ kot: { showlogo: true }, bill: { singleline: false } }),
  },
  { name: "high-speed read", call: () => fetchHighSpeedFromServer() },
  { name: "high-speed write", call: () => pushHighSpeedToServer(true) },
  // loyalty
  {
    name: "loyalty find or create",
    call: () => loyaltyService.findOrCreateCustomer({ phone: "9876543210", name: "Ravi" }),
    replies: ["ok", "error", "unauthorized", "none", "forbidden"],
  },
  { name: "loyalty balance", call: () => loyaltyService.getCustomerBalance("+91 98765 43210") },
  {
    name: "loyalty adjust",
    call: () => loyaltyService.adjustPoints({ phone: "9876543210", points_delta: 5, reason: "r" }),
    replies: ["ok", "error", "unauthorized", "none", "forbidden"],
  },
  {
    name: "loyalty customers",
    call: () => loyaltyService.getAllCustomers(3, 20, 40),
    replies: ["ok", "error", "forbidden"],
  },
  // companion service
  {
    name: "companion query, JSON type",
    call: () => companionCall("GET", "/zomato/history", { params: { restaurant_id: 4, x: null } }),
  },
  {
    name: "companion body, accept",
    call: () => companionCall("POST", "/zomato/order/accept", { data: {}, accept: true }),
  },
  {
    name: "companion bare, accept",
    call: () => companionCall("POST", "/swiggy/login", { accept: true }),
  },
  // stock transfers
  {
    name: "transfer destinations",
    call: () => InventoryTransferService.getTransferDestinations(),
  },
  {
    name: "transfer create",
    call: () =>
      InventoryTransferService.createTransfer({
        destination_user_id: 2,
        items: [{ inventory_item_id: 5, quantity: 1.5 }],
      } as never),
  },
  {
    name: "transfer franchise list",
    call: () =>
      InventoryTransferService.getFranchiseTransfers({ status: "pending", limit: 10, offset: 0 }),
  },
  {
    name: "transfer branch list",
    call: () => InventoryTransferService.getBranchTransfers(8, { start_date: "2026-01-01" }),
  },
  {
    name: "transfer accept",
    call: () => InventoryTransferService.acceptTransfer(3, { notes: "fine" } as never),
    replies: ["ok", "error"],
  },
  { name: "transfer return", call: () => InventoryTransferService.returnTransfer(3) },
  // hotel
  { name: "stays active", call: () => hotelApiService.fetchActiveStays() },
  {
    name: "stay create",
    call: () => hotelApiService.createStay({ room_id: 4, guest_name: "G" } as never),
  },
  { name: "stay check-in", call: () => hotelApiService.checkInStay(6) },
  { name: "stay cancel", call: () => hotelApiService.cancelStay(6), replies: ["ok", "error"] },
  { name: "rooms", call: () => fetchRooms() },
  { name: "room types", call: () => fetchRoomTypes(), replies: ["ok", "error"] },
  { name: "room availability", call: () => fetchRoomAvailability("2026-03-01", "2026-03-02", 2) },
  // stock
  { name: "stock wastage", call: () => InventoryService.recordWastage(5, 2, "spilt") },
  { name: "stock receive", call: () => InventoryService.receiveStock(5, 3, "Supplier", "") },
  { name: "menu link create", call: () => InventoryService.linkMenuItem(5, 9, 2) },
  { name: "menu links of an item", call: () => InventoryService.getLinksByInventoryItem(5) },
  { name: "menu link update", call: () => InventoryService.updateLink(11, 3) },
  { name: "menu link delete", call: () => InventoryService.deleteLink(11) },
  // order history
  {
    name: "orders history",
    call: () => getOrdersHistory("custom", "2026-03-04", "2026-03-01", "2026-03-03"),
  },
  // staff
  { name: "staff list", call: () => staffService.getAllEmployees(), ok: [] },
  { name: "staff one", call: () => staffService.getEmployeeById(3) },
  { name: "staff create", call: () => staffService.createEmployee(EMPLOYEE) },
  { name: "staff delete", call: () => staffService.deleteEmployee(3), replies: ["ok", "error"] },
  {
    name: "staff permissions set",
    call: () => staffService.setPermissions(3, ["Orders", "Menu"]),
    replies: ["ok", "error", "unauthorized", "none", "invalid"],
  },
  {
    name: "staff permissions remove",
    call: () => staffService.removePermissions(3, ["Menu"]),
    replies: ["ok", "error"],
  },
  {
    name: "staff shifts",
    call: () => staffService.getShifts({ employee_id: 3, from_date: "2026-01-01" }),
    replies: ["ok", "error"],
  },
  {
    name: "staff shift create",
    call: () =>
      staffService.createShift({
        employee_id: 3,
        shift_type: "morning",
        start_datetime: "2026-01-01T08:00:00",
        end_datetime: "2026-01-01T16:00:00",
      } as never),
    replies: ["ok", "error"],
  },
  { name: "staff documents", call: () => staffService.getStaffDocuments(3) },
  {
    name: "staff document upload",
    call: () => staffService.uploadStaffDocument(3, picture(), "id_proof", "front"),
  },
  { name: "staff document download", call: () => staffService.downloadStaffDocument(9) },
  {
    name: "staff document view",
    call: () => staffService.viewStaffDocument(9),
    replies: ["ok", "error"],
  },
  {
    name: "staff online",
    call: () =>
      staffService.markEmployeeOnline(3, { timestamp: NOW.toISOString(), location: "Front" }),
    replies: ["ok", "error"],
  },
  {
    name: "staff offline",
    call: () => staffService.markEmployeeOffline(3, { timestamp: NOW.toISOString() }),
    replies: ["ok", "error"],
  },
  {
    name: "staff attendance",
    call: () =>
      staffService.getAttendanceSessions(3, { start_date: "2026-01-01", end_date: "x&y" }),
  },
  // menu picture, support document
  {
    name: "menu picture upload",
    call: () => MenuService.uploadMenuItemImage(12, picture()),
    replies: ["ok", "error", "unauthorized"],
  },
  { name: "FAQ document", call: () => fetchFaqDocument(), replies: ["ok", "error", "none", "faq"] },
];

/** Answers only some calls meet. */
const EXTRA_REPLIES: Record<string, Reply> = {
  missing: { status: 404, body: { detail: "Not Found" } },
  forbidden: { status: 403, body: { detail: "Forbidden" } },
  invalid: { status: 422, body: { detail: [{ msg: "field required" }, { loc: ["body"] }] } },
  faq: { status: 200, body: "Product FAQs\n1. Q: How do I start? A: Press the start button." },
};

const replyOf = (name: string): Reply => REPLIES[name] ?? EXTRA_REPLIES[name]!;

/** The answer's body as the server sends it: a text stays text, anything else is JSON. */
const bodyText = (body: unknown) => (typeof body === "string" ? body : JSON.stringify(body));

/** A form body as its entries, files by name, type and size. */
function formEntries(form: FormData): unknown[] {
  return [...form.entries()].map(([name, value]) =>
    typeof value === "string"
      ? [name, value]
      : [name, { file: value.name, type: value.type, size: value.size }],
  );
}

function bridgeRecord(args: ProxyRequestArgs): unknown {
  const { bodyBytes, ...rest } = args;
  return bodyBytes ? { ...rest, bodyBytes: String.fromCharCode(...bodyBytes) } : rest;
}

function browserRecord(config: InternalAxiosRequestConfig): unknown {
  const data: unknown = config.data;
  return {
    method: config.method?.toUpperCase(),
    url: http.getUri(config),
    headers: AxiosHeaders.from(config.headers).toJSON(),
    body: data instanceof FormData ? { form: formEntries(data) } : data,
    timeout: config.timeout,
    responseType: config.responseType,
    withCredentials: config.withCredentials,
  };
}

/** axios's own transport answering `reply`, rejecting as it does on a status it refuses. */
function browserAdapter(reply: Reply, seen: unknown[]): AxiosAdapter {
  return async (config) => {
    seen.push(browserRecord(config));
    if (reply === "none") {
      throw new AxiosError("Network Error", AxiosError.ERR_NETWORK, config, {});
    }
    const response = {
      status: reply.status,
      statusText: "",
      data: bodyText(reply.body),
      headers: { "content-type": "application/json" },
      config,
      request: {},
    };
    if (config.validateStatus && !config.validateStatus(reply.status)) {
      throw new AxiosError(
        `Request failed with status code ${reply.status}`,
        reply.status < 500 ? AxiosError.ERR_BAD_REQUEST : AxiosError.ERR_BAD_RESPONSE,
        config,
        {},
        response,
      );
    }
    return response;
  };
}

const bridgeReply = (reply: Reply): CloudReply =>
  reply === "none" ? "no answer" : { status: reply.status, text: bodyText(reply.body) };

async function outcomeOf(run: Promise<unknown>): Promise<unknown> {
  try {
    const value = await run;
    if (value instanceof Blob) return { blob: { type: value.type, size: value.size } };
    if (typeof value === "object" && value !== null && "blob" in value) {
      const { blob, ...rest } = value as { blob: Blob };
      return { value: { ...rest, blob: { type: blob.type, size: blob.size } } };
    }
    return { value: value ?? null };
  } catch (error) {
    const e = error as Error & { status?: number; details?: unknown; service?: string };
    return {
      error: {
        class: e.constructor.name,
        message: e.message,
        status: e.status ?? null,
        answerStatus: isAxiosError(error) ? (error.response?.status ?? null) : null,
        details: e.details ?? null,
        service: e.service ?? null,
        cause: e.cause instanceof Error ? e.cause.constructor.name : null,
      },
    };
  }
}

/** The addresses this build was made with, so the records hold for any build. */
function portable(record: unknown): unknown {
  const { start, end } = historyWindow("custom", "2026-03-04", "2026-03-01", "2026-03-03");
  const text = JSON.stringify(record)
    .replaceAll(FAQ_SOURCE_URL, "<faq>")
    .replaceAll(ONLINE_ORDERS_API_BASE, "<companion>")
    .replaceAll(CLOUD_BASE_URL, "<cloud>")
    .replaceAll(encodeURIComponent(start.toISOString()), "<window start>")
    .replaceAll(encodeURIComponent(end.toISOString()), "<window end>");
  // A multipart boundary is drawn anew for every body.
  const boundary = /boundary=([-\w]+)/.exec(text)?.[1];
  return JSON.parse(boundary ? text.replaceAll(boundary, "<boundary>") : text) as unknown;
}

async function drive(where: "desktop" | "browser", c: Case, replyName: string) {
  localStorage.setItem("authToken", "owner-token");
  localStorage.setItem("userDetails", JSON.stringify({ token: "owner-token" }));
  const navigated = stubNavigation();
  const lines: string[] = [];
  for (const level of ["log", "warn", "error"] as const) {
    vi.spyOn(console, level).mockImplementation((...line: unknown[]) => {
      lines.push(`${level}: ${line.map(String).join(" ")}`);
    });
  }
  const reply =
    replyName === "ok" && c.ok !== undefined ? { status: 200, body: c.ok } : replyOf(replyName);
  let sent: () => unknown[];
  if (where === "desktop") {
    const cloud = installFakeCloud(() => bridgeReply(reply), PROFILE_CACHE);
    sent = () => cloud.requests().map(bridgeRecord);
  } else {
    const seen: unknown[] = [];
    const original = http.defaults.adapter;
    http.defaults.adapter = browserAdapter(reply, seen);
    sent = () => seen;
    afterDrive = () => {
      http.defaults.adapter = original;
    };
  }
  const outcome = await outcomeOf(c.call());
  const record = {
    sent: sent(),
    ...(outcome as object),
    token: localStorage.getItem("authToken"),
    navigatedTo: navigated.mock.calls.map(([to]) => to as unknown),
    logged: lines,
  };
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  delete window.__QUILLMAR__;
  afterDrive();
  localStorage.clear();
  return portable(record);
}

let afterDrive = () => {};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  afterDrive();
  afterDrive = () => {};
  vi.useRealTimers();
});

describe("what each service call sends and how it reads the answer", () => {
  it.each(CASES.map((c) => [c.name, c] as const))("%s", async (_name, c) => {
    const record: Record<string, unknown> = {};
    for (const where of ["desktop", "browser"] as const) {
      for (const reply of c.replies ?? Object.keys(REPLIES)) {
        record[`${where}, ${reply}`] = await drive(where, c, reply);
      }
    }
    expect(record).toMatchSnapshot();
  });
});
