import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastContainer } from "../components/ToastContainer";
import { ToastProvider } from "../context/ToastContext";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../testing/fakeCloud";
import { testRoom, testStay, testStayPayload } from "../testing/hotel";
import type { ProxyRequestArgs } from "../types/proxy";
import type { Room, RoomType, Stay } from "../types/hotel";
import { ReservationsScreen } from "./ReservationsScreen";

const TYPES: RoomType[] = [
  {
    id: 1,
    name: "Standard",
    base_tariff: 1000,
    default_rate_plan: "EP",
    max_occupancy: 2,
    active: true,
  },
  {
    id: 2,
    name: "Deluxe",
    base_tariff: 2000,
    default_rate_plan: "CP",
    max_occupancy: 3,
    active: true,
  },
];

interface Backend {
  rooms: Room[];
  stays: Stay[];
  /** Scripted answers by "METHOD /path" (path below /api/v1). */
  replies: Record<string, CloudReply>;
}

let backend: Backend;
let cloud: FakeCloud;

function answer(request: ProxyRequestArgs): CloudReply {
  const url = new URL(request.url);
  const path = url.pathname.replace("/api/v1", "");
  const scripted = backend.replies[`${request.method} ${path}`];
  if (scripted) return scripted;
  if (path === "/rooms") return { body: backend.rooms };
  if (path === "/rooms/types") return { body: TYPES };
  if (path === "/rooms/availability") {
    const type = Number(url.searchParams.get("room_type_id"));
    return {
      body: backend.rooms
        .filter((r) => r.room_type_id === type)
        .map((r) => ({ available: true, room: r })),
    };
  }
  if (path === "/stays/active") {
    return { body: backend.stays.filter((s) => s.status === url.searchParams.get("status")) };
  }
  if (path === "/stays") return { status: 201, body: testStay(99) };
  return { body: {} };
}

const requests = (method: string, path: string) =>
  cloud
    .requests()
    .filter((r) => r.method === method && new URL(r.url).pathname === `/api/v1${path}`);
const bodies = (path: string) =>
  requests("POST", path).map((r) => JSON.parse(r.body ?? "null") as Record<string, unknown>);

function show() {
  cloud = installFakeCloud(answer);
  return render(
    <MemoryRouter initialEntries={["/dashboard/reservations"]}>
      <ToastProvider>
        <Routes>
          <Route path="/dashboard/reservations" element={<ReservationsScreen />} />
          <Route path="/dashboard/room-management" element={<p>default view</p>} />
        </Routes>
        <ToastContainer />
      </ToastProvider>
    </MemoryRouter>,
  );
}

async function shown() {
  show();
  return screen.findByRole("button", { name: "Check Availability" });
}

const toastTexts = () => screen.queryAllByRole("status").map((t) => t.textContent ?? "");
const expectToast = (text: string) =>
  waitFor(() => expect(toastTexts().some((t) => t.includes(text))).toBe(true));

async function fillGuest(user: ReturnType<typeof userEvent.setup>, advance?: string) {
  await user.type(screen.getByLabelText("Guest Name *"), "Ravi");
  await user.type(screen.getByLabelText("Phone Number *"), "9876543210");
  if (advance !== undefined) {
    await user.clear(screen.getByLabelText("Advance Payment (₹)"));
    await user.type(screen.getByLabelText("Advance Payment (₹)"), advance);
  }
}

async function setStay(checkIn: string, checkOut: string) {
  fireEvent.change(screen.getByLabelText("Check-in Date *"), { target: { value: checkIn } });
  fireEvent.change(screen.getByLabelText("Check-out Date *"), { target: { value: checkOut } });
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "owner-token");
  backend = { rooms: [testRoom(1), testRoom(2), testRoom(3)], stays: [], replies: {} };
});
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("loading", () => {
  it("offers the five standard room types when the type read fails", async () => {
    backend.replies["GET /rooms/types"] = { status: 500, body: { detail: "down" } };
    await shown();
    const options = within(screen.getByLabelText("Rooms & Room Type *")).getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual([
      "Standard",
      "Deluxe",
      "Executive",
      "Suite",
      "VIP",
    ]);
  });

  it.each([
    [
      "the answer's detail",
      { status: 500, body: { detail: "Rooms are offline" } },
      "Rooms are offline",
    ],
    [
      "the fixed text",
      { status: 500, body: { message: "x" } },
      "Failed to load reservations screen data.",
    ],
    [
      "a 401 without logging out",
      { status: 401, body: { detail: "Not authenticated" } },
      "Not authenticated",
    ],
  ] as const)("a failed rooms read shows %s and Retry loads again", async (_n, reply, text) => {
    backend.replies["GET /rooms"] = reply;
    show();
    expect(await screen.findByText(text)).toBeTruthy();
    expect(localStorage.getItem("authToken")).toBe("owner-token");
    delete backend.replies["GET /rooms"];
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByRole("button", { name: "Check Availability" })).toBeTruthy();
  });

  it("lists the floors once each, with All Floors first, and goes back to room management", async () => {
    backend.rooms = [
      testRoom(1, { floor: " 2" }),
      testRoom(2, { floor: "1" }),
      testRoom(3, { floor: "2 " }),
    ];
    await shown();
    const floors = within(screen.getByLabelText("Floor")).getAllByRole("option");
    expect(floors.map((o) => o.textContent)).toEqual(["All Floors", "1", "2"]);
    await userEvent.click(screen.getByRole("button", { name: "Back to Room Management" }));
    expect(await screen.findByText("default view")).toBeTruthy();
  });
});

describe("availability", () => {
  it("refuses a stay that ends the day it starts before any read", async () => {
    await shown();
    await setStay("2026-03-10", "2026-03-10");
    await userEvent.click(screen.getByRole("button", { name: "Check Availability" }));
    await expectToast("Check-out date must be after check-in date.");
    expect(requests("GET", "/rooms/availability")).toHaveLength(0);
  });

  it("falls back to the loaded rooms, never offering one that is not clean or is taken", async () => {
    backend.rooms = [
      testRoom(1),
      testRoom(2, { housekeeping_status: "vacant_dirty" }),
      testRoom(3),
    ];
    backend.stays = [
      testStay(5, { room_id: 3, check_in_date: "2026-03-10", check_out_date: "2026-03-12" }),
    ];
    backend.replies["GET /rooms/availability"] = { status: 500, body: {} };
    await shown();
    await setStay("2026-03-11", "2026-03-13");
    await userEvent.click(screen.getByRole("button", { name: "Check Availability" }));
    await expectToast("Filtered locally: 1 rooms matching schedule. Capacity: 2 guests.");
    expect(screen.getByRole("button", { name: "Room 101" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Room 102" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Room 103" })).toBeNull();
  });

  it("three persons in one room of two: create disabled and the occupancy warning", async () => {
    await shown();
    await userEvent.click(screen.getByRole("button", { name: "More: No. of Persons *" }));
    await userEvent.click(screen.getByRole("button", { name: "Check Availability" }));
    const dialog = await screen.findByRole("alertdialog", { name: "Occupancy Warning" });
    expect(dialog.textContent).toContain(
      "3 guests cannot be accommodated in the selected room(s). The maximum capacity is 2.",
    );
    await expectToast("Selected rooms can only accommodate 2 guests.");
    expect(screen.getByRole("button", { name: "Create Reservation" })).toHaveProperty(
      "disabled",
      true,
    );
    expect(
      within(screen.getByLabelText("Booking information")).getByText("Insufficient Capacity"),
    ).toBeTruthy();
  });
});

describe("choosing rooms", () => {
  const summary = (label: string) =>
    screen.getByText(label, { selector: "dt" }).nextElementSibling?.textContent;

  it("keeps the chosen rooms within the number wanted and the party's needs", async () => {
    const user = userEvent.setup();
    await shown();
    await user.click(screen.getByRole("button", { name: "More: No. of Persons *" }));
    for (let i = 0; i < 3; i++) {
      await user.click(screen.getByRole("button", { name: "More: No. of Rooms *" }));
    }
    await user.click(screen.getByRole("button", { name: "Check Availability" }));
    expect(
      await screen.findByText(
        "Only 3 room(s) are available for the selected Room Type and dates. Please reduce the number of rooms or choose different dates.",
      ),
    ).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Fewer: No. of Rooms *" }));
    await user.click(screen.getByRole("button", { name: "Fewer: No. of Rooms *" }));
    expect(summary("Selected Rooms")).toBe("2 (101, 102)");
    expect(summary("Room Tariff / Night")).toBe("₹1,000 (avg)");

    await user.click(screen.getByRole("button", { name: "Room 103" }));
    await expectToast("You can only select 2 rooms. Deselect a room before selecting another.");
    await user.click(screen.getByRole("button", { name: "Room 102" }));
    expect(screen.getByRole("alertdialog", { name: "Occupancy Warning" }).textContent).toContain(
      "Selected rooms cannot accommodate all guests. Please select one more room.",
    );
    expect(screen.getByText("Please select 1 more room(s) to continue.")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Room 103" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(summary("Selected Rooms")).toBe("2 (101, 103)");

    fireEvent.change(screen.getByLabelText("Floor"), { target: { value: "1" } });
    expect(screen.queryByText("Available Rooms")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Reset" }));
    expect(summary("Selected Rooms")).toBe("0");
    expect(screen.getByLabelText<HTMLInputElement>("No. of Rooms *").value).toBe("1");
  });
});

describe("creating", () => {
  it("books one stay per chosen room in order, sharing the advance, then reloads", async () => {
    const user = userEvent.setup();
    await shown();
    await user.click(screen.getByRole("button", { name: "More: No. of Rooms *" }));
    await user.click(screen.getByRole("button", { name: "More: No. of Rooms *" }));
    await setStay("2026-03-10", "2026-03-12");
    await user.click(screen.getByRole("button", { name: "Check Availability" }));
    await expectToast("Found 3 available rooms. Capacity: 6 guests.");
    await fillGuest(user, "1000");
    fireEvent.change(screen.getByLabelText("Booking Source"), { target: { value: "Airbnb" } });
    const roomsBefore = requests("GET", "/rooms").length;
    await user.click(screen.getByRole("button", { name: "Create Reservation" }));
    await expectToast("3 room(s) booked for Ravi: 101, 102, 103");
    const sent = bodies("/stays");
    expect(sent.map((b) => [b.room_id, b.advance_paid])).toEqual([
      [1, 334],
      [2, 333],
      [3, 333],
    ]);
    expect(sent[0]).toEqual(
      testStayPayload({ room_id: 1, advance_paid: 334, notes: "[Source: Airbnb]" }),
    );
    await waitFor(() => expect(requests("GET", "/rooms").length).toBe(roomsBefore + 1));
  });

  it("stops at the first failed stay with its text", async () => {
    const user = userEvent.setup();
    backend.replies["POST /stays"] = {
      status: 422,
      body: { detail: [{ msg: "A" }, { msg: "B" }] },
    };
    await shown();
    await user.click(screen.getByRole("button", { name: "More: No. of Rooms *" }));
    await user.click(screen.getByRole("button", { name: "Check Availability" }));
    await fillGuest(user, "0");
    await user.click(screen.getByRole("button", { name: "Create Reservation" }));
    await expectToast("createStay: A; B");
    expect(bodies("/stays")).toHaveLength(1);
  });

  it.each([
    [
      "an advance above the rent",
      "2001",
      "9876543210",
      "Advance payment (₹2,001) cannot exceed the room rent (₹2,000). Please enter a valid amount.",
    ],
    ["a phone starting with 5", "0", "5876543210", "Phone number must start with 6, 7, 8, or 9."],
  ])("refuses %s and sends nothing", async (_n, advance, phone, text) => {
    const user = userEvent.setup();
    backend.rooms = [testRoom(1, { room_type_id: 2, tariff_per_night: 2000, max_occupancy: 3 })];
    await shown();
    fireEvent.change(screen.getByLabelText("Rooms & Room Type *"), { target: { value: "2" } });
    await setStay("2026-03-10", "2026-03-11");
    await user.click(screen.getByRole("button", { name: "Check Availability" }));
    await user.type(screen.getByLabelText("Guest Name *"), "Ravi");
    fireEvent.paste(screen.getByLabelText("Phone Number *"), {
      clipboardData: { getData: () => phone },
    });
    await user.clear(screen.getByLabelText("Advance Payment (₹)"));
    await user.type(screen.getByLabelText("Advance Payment (₹)"), advance);
    await user.click(screen.getByRole("button", { name: "Create Reservation" }));
    await expectToast(text);
    expect(bodies("/stays")).toHaveLength(0);
  });
});

describe("the phone field", () => {
  it("takes a pasted +91 number as its ten digits and explains a bad one on leaving", async () => {
    await shown();
    const phone = screen.getByLabelText<HTMLInputElement>("Phone Number *");
    fireEvent.paste(phone, { clipboardData: { getData: () => "+91 98765 43210" } });
    expect(phone.value).toBe("9876543210");
    const message = () => screen.queryByRole("alert")?.textContent ?? null;
    await userEvent.clear(phone);
    await userEvent.type(phone, "587654321");
    await userEvent.tab();
    expect(message()).toBe("Phone number must be exactly 10 digits.");
    // The tenth digit checks again; letters never get in.
    await userEvent.type(phone, "0x");
    expect(phone.value).toBe("5876543210");
    expect(message()).toBe("Phone number must start with 6, 7, 8, or 9.");
    await userEvent.type(phone, "{backspace}");
    expect(message()).toBeNull();
  });
});

describe("recent reservations", () => {
  const open = async () => {
    await userEvent.click(screen.getByRole("button", { name: "Recent Reservations" }));
    return screen.findByRole("dialog", { name: "Recent Reservations" });
  };

  it("lists every status newest first, with room, source and money", async () => {
    backend.stays = [
      testStay(3, { status: "checked_in", room_id: 2 }),
      testStay(7, { room_id: 42, nights: 0, tariff_per_night: 1500 }),
      testStay(5, { status: "cancelled", booking_source: "Expedia" }),
    ];
    await shown();
    const dialog = await open();
    await waitFor(() => expect(within(dialog).getAllByRole("listitem")).toHaveLength(3));
    const rows = within(dialog).getAllByRole("listitem");
    expect(rows.map((r) => r.getAttribute("aria-label"))).toEqual([
      "Stay #7",
      "Stay #5",
      "Stay #3",
    ]);
    expect(rows[0].textContent).toContain("Room 42");
    expect(rows[0].textContent).toContain("N/A");
    expect(rows[0].textContent).toContain("Total: ₹1,500");
    expect(rows[0].textContent).toContain("Direct Walk-In");
    expect(rows[1].textContent).toContain("Source: Expedia");
    expect(rows[1].textContent).toContain("Cancelled");
    expect(rows[2].textContent).toContain("Room 102");
    expect(rows[2].textContent).toContain("In House");
    expect(within(rows[2]).queryByRole("button", { name: "Check-In" })).toBeNull();
    expect(requests("GET", "/stays/active").map((r) => new URL(r.url).search)).toEqual([
      "?status=reserved",
      "?status=checked_in",
      "?status=checked_out",
      "?status=cancelled",
      "?status=no_show",
    ]);
  });

  it("leaves out the stays of a status whose read fails", async () => {
    backend.stays = [testStay(3, { status: "checked_in" }), testStay(7)];
    const base = answer;
    cloud = installFakeCloud((request) =>
      request.url.endsWith("status=checked_in") ? { status: 500, body: {} } : base(request),
    );
    render(
      <MemoryRouter>
        <ToastProvider>
          <ReservationsScreen />
        </ToastProvider>
      </MemoryRouter>,
    );
    await screen.findByRole("button", { name: "Check Availability" });
    const dialog = await open();
    await waitFor(() => expect(within(dialog).getAllByRole("listitem")).toHaveLength(1));
  });

  it("fills the form from the stay opened last, its source from its own notes", async () => {
    backend.stays = [
      testStay(8, {
        notes: "[Source: Airbnb] late",
        guest_name: "Meera",
        room_id: 2,
        advance_paid: 700,
      }),
      testStay(6, { notes: "[Source: Expedia]", guest_name: "Arun" }),
    ];
    await shown();
    for (const id of [6, 8]) {
      const dialog = await open();
      const row = await within(dialog).findByRole("listitem", { name: `Stay #${id}` });
      await userEvent.click(within(row).getByRole("button", { name: "View Details" }));
    }
    expect(screen.getByLabelText<HTMLSelectElement>("Booking Source").value).toBe("Airbnb");
    expect(screen.getByLabelText<HTMLInputElement>("Guest Name *").value).toBe("Meera");
    expect(screen.getByLabelText<HTMLInputElement>("Advance Payment (₹)").value).toBe("700");
    expect(screen.getByText("1 (102)")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Create Reservation" })).toHaveProperty(
      "disabled",
      true,
    );
  });

  it("checks in and cancels a reserved stay", async () => {
    backend.stays = [testStay(4)];
    await shown();
    let dialog = await open();
    await userEvent.click(await within(dialog).findByRole("button", { name: "Check-In" }));
    await expectToast("Stay #4 has been marked as In House.");
    expect(bodies("/stays/4/check-in")[0].actual_check_in).toMatch(/^\d{4}-\d\d-\d\dT.*Z$/);

    await screen.findByRole("button", { name: "Check Availability" });
    dialog = await open();
    await userEvent.click(
      await within(dialog).findByRole("button", { name: "Cancel reservation #4" }),
    );
    const cancel = screen.getByRole("dialog", { name: "Cancel & Refund Reservation #BR-4" });
    fireEvent.change(within(cancel).getByLabelText("Refund Type *"), {
      target: { value: "partial" },
    });
    expect(within(cancel).getByText("Max allowed: ₹500")).toBeTruthy();
    await userEvent.click(within(cancel).getByRole("button", { name: "Confirm Cancellation" }));
    await expectToast("Reservation #4 has been cancelled.");
    expect(requests("POST", "/stays/4/cancel")[0].body ?? "").toBe("");
  });
});
