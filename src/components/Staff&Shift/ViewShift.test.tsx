import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { ToastProvider } from "../../context/ToastContext";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import type { ProxyRequestArgs } from "../../types/proxy";
import type { Shift } from "../../types/staff";
import { ToastContainer } from "../ToastContainer";
import {
  failureDetail,
  getMonthDays,
  parseShiftDateTime,
  roleOfShift,
  shiftsClash,
  toShiftBadges,
  uniqueRolesOf,
} from "../../domain/staff/shiftCalendar";
import { ViewShift } from "./ViewShift";

const zone = process.env.TZ;

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.setItem("authToken", "tok-1");
});

afterEach(() => {
  process.env.TZ = zone;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** A loaded employee as the back end answers it. */
const employee = (id: number, full_name: string, designation: string) => ({
  id,
  full_name,
  designation,
  phone: "",
  email: "",
  permissions: [],
});

const EMPLOYEES = [
  employee(7, "Asha Rao", "Chef"),
  employee(8, "Ravi Kumar", "Waiter"),
  employee(9, "Zoe", "bartender"),
  employee(10, "Blank", "  "),
  employee(11, "Nil", ""),
];

const shift = (id: number, employee_id: number, start: string, end: string, notes?: string) =>
  ({
    id,
    employee_id,
    shift_type: "Full Day",
    start_datetime: start,
    end_datetime: end,
    notes,
  }) as Shift;

const staffOf = (list: ReturnType<typeof employee>[]) =>
  list.map((e) => ({ id: e.id, name: e.full_name, role: e.designation })) as never[];

describe("shift badges", () => {
  it.each([
    ["UTC", "2025-03-10T23:30:00Z", "2025-03-11T07:30:00Z", "11:30 PM", "7:30 AM", "2025-03-10"],
    [
      "Asia/Kolkata",
      "2025-03-10T18:00:00.000Z",
      "2025-03-11T02:00:00Z",
      "11:30 PM",
      "7:30 AM",
      "2025-03-10",
    ],
    [
      "Asia/Kolkata",
      "2025-03-10T09:00:00",
      "2025-03-10T17:00:00",
      "9:00 AM",
      "5:00 PM",
      "2025-03-10",
    ],
    [
      "America/New_York",
      "2025-03-10T00:15:00+05:30",
      "2025-03-10T12:00:00-04:00",
      "2:45 PM",
      "12:00 PM",
      "2025-03-09",
    ],
  ])("in %s, %s to %s shows %s - %s on %s", (tz, start, end, from, to, date) => {
    process.env.TZ = tz;
    const [badge] = toShiftBadges(staffOf(EMPLOYEES), [shift(1, 7, start, end)]);
    expect(badge).toEqual({
      id: "1",
      staffName: "Asha Rao",
      startTime: from,
      endTime: to,
      role: "Chef",
      date,
    });
  });

  it.each([
    ["ROLE:Kitchen Staff | night cover", "Kitchen Staff"],
    ["ROLE:  Chef  | x | y", "Chef"],
    ["ROLE:", ""],
    ["ROLE:Chef", "Chef"],
    ["role:Chef", "Waiter"],
    ["just a note", "Waiter"],
    [undefined, "Waiter"],
  ])("notes %j give the role %j", (notes, role) => {
    expect(roleOfShift(notes, "Waiter")).toBe(role);
  });

  it("drops shifts of employees no longer loaded, keeping the answer's order", () => {
    const badges = toShiftBadges(staffOf(EMPLOYEES), [
      shift(3, 8, "2025-03-10T09:00:00", "2025-03-10T17:00:00"),
      shift(2, 99, "2025-03-10T09:00:00", "2025-03-10T17:00:00"),
      shift(1, 7, "2025-03-10T09:00:00", "2025-03-10T17:00:00"),
    ]);
    expect(badges.map((b) => b.id)).toEqual(["3", "1"]);
  });

  it("offers distinct non-blank roles by character codes", () => {
    expect(uniqueRolesOf(staffOf([...EMPLOYEES, employee(12, "Ana", "Chef")]))).toEqual([
      "Chef",
      "Waiter",
      "bartender",
    ]);
  });

  it("reads a zone-less text as local time and refuses what is no date-time", () => {
    process.env.TZ = "Asia/Kolkata";
    expect(parseShiftDateTime("2025-03-10T09:00:00")?.getHours()).toBe(9);
    expect(parseShiftDateTime("yesterday")).toBeNull();
  });
});

describe("the month grid", () => {
  const today = new Date(2025, 2, 15);
  it.each([
    // year, month, leading, trailing, first cell
    [2025, 8, 0, 12, "2025-09-01"], // September 2025 begins on a Monday
    [2027, 1, 0, 14, "2027-02-01"], // a 28-day February beginning on a Monday
    [2025, 0, 2, 9, "2024-12-30"], // January: December days of the year before
    [2025, 11, 0, 11, "2025-12-01"], // December: January days of the year after
  ])("%s-%s: %s leading and %s trailing cells", (year, month, leading, trailing, first) => {
    const cells = getMonthDays(new Date(year, month, 1), today, [], today);
    expect(cells).toHaveLength(42);
    const outside = cells.filter((c) => !c.isCurrentMonth);
    expect(cells.slice(0, leading).every((c) => !c.isCurrentMonth)).toBe(true);
    expect(outside).toHaveLength(leading + trailing);
    const c = cells[0];
    expect(
      `${c.year}-${String(c.month + 1).padStart(2, "0")}-${String(c.date).padStart(2, "0")}`,
    ).toBe(first);
    const last = cells[41];
    expect(last.isCurrentMonth).toBe(trailing === 0);
  });

  it("gives shifts only to shown-month cells from today on", () => {
    const badges = ["2025-03-14", "2025-03-15", "2025-03-31", "2025-04-01"].map((date, i) => ({
      id: String(i),
      staffName: "Asha Rao",
      startTime: "9:00 AM",
      endTime: "5:00 PM",
      role: "Chef",
      date,
    }));
    const cells = getMonthDays(new Date(2025, 2, 1), today, badges, today);
    const withShifts = cells.filter((c) => c.shifts.length > 0).map((c) => c.date);
    expect(withShifts).toEqual([15, 31]);
    expect(cells.filter((c) => c.isToday).map((c) => c.date)).toEqual([15]);
    expect(cells.filter((c) => c.isSelected).map((c) => c.date)).toEqual([15]);
  });
});

describe("the clash test", () => {
  it.each([
    ["09:00", "17:00", "5:00 PM", "11:00 PM", false],
    ["22:00", "10:00", "9:00 AM", "5:00 PM", true],
    ["22:00", "06:00", "9:00 AM", "5:00 PM", false],
    ["05:00", "09:00", "10:00 PM", "6:00 AM", true],
    ["22:00", "02:00", "11:30 PM", "7:30 AM", true],
    ["12:00", "13:00", "12:30 PM", "12:00 AM", true],
    ["00:00", "01:00", "12:30 AM", "2:00 AM", true],
    ["00:00", "00:30", "12:30 AM", "2:00 AM", false],
  ])("new %s-%s against %s-%s: %s", (ns, ne, es, ee, clash) => {
    expect(shiftsClash(ns, ne, { startTime: es, endTime: ee })).toBe(clash);
  });
});

describe("failure details", () => {
  const refused = (data: unknown) =>
    Object.assign(new Error("Request failed"), { response: { data } });
  it.each([
    [refused({ detail: "Shift overlaps an existing shift" }), "Shift overlaps an existing shift"],
    [
      refused({
        detail: [
          { loc: ["body", "start_datetime"], msg: "field required" },
          { loc: ["body", "employee_id"], msg: "not an integer" },
        ],
      }),
      "body.start_datetime: field required, body.employee_id: not an integer",
    ],
    [refused({ detail: "", message: "Not allowed" }), "Not allowed"],
    [refused("<html>"), "Request failed"],
    [{}, "Unknown error"],
  ])("%# reads %j", (error, text) => {
    expect(failureDetail(error)).toBe(text);
  });
});

// ---- the page ----

const NOW = new Date(2025, 2, 10, 12, 0);

interface Backend {
  employees: unknown[];
  shifts: Shift[];
  create?: (request: ProxyRequestArgs) => CloudReply | Promise<CloudReply>;
}

function installBackend(backend: Backend) {
  return installFakeCloud((request) => {
    const path = new URL(request.url).pathname;
    if (request.method === "GET" && path.endsWith("/employees/"))
      return { body: backend.employees };
    if (request.method === "GET" && path.endsWith("/shifts/")) return { body: backend.shifts };
    if (request.method === "POST" && path.endsWith("/shifts/")) {
      return backend.create ? backend.create(request) : { body: { id: 100 } };
    }
    return { status: 404, body: { detail: "Not Found" } };
  });
}

async function renderPage(selectedStaffName?: string | null) {
  const onBack = vi.fn();
  render(
    <LanguageProvider>
      <ToastProvider>
        <ToastContainer />
        <ViewShift onBack={onBack} selectedStaffName={selectedStaffName} />
      </ToastProvider>
    </LanguageProvider>,
  );
  await act(() => vi.advanceTimersByTimeAsync(0));
  return onBack;
}

const click = (element: HTMLElement) => fireEvent.click(element);
const cell = (name: string) => screen.getByRole("gridcell", { name });
const dayList = () => within(screen.getByRole("complementary", { name: "Scheduled Shifts" }));
const dialog = () => within(screen.getByRole("dialog", { name: "Assign / Modify Shift" }));
const picker = () => within(dialog().getByRole("group", { name: "Start Date" }));

/** Today 10 March 2025: Asha overnight from today, Ravi as kitchen staff today, Asha yesterday. */
const SEEDED: Shift[] = [
  shift(1, 7, "2025-03-10T23:30:00", "2025-03-11T07:30:00", "ROLE:Chef | late"),
  shift(2, 8, "2025-03-10T09:00:00", "2025-03-10T17:00:00", "ROLE:Kitchen Staff"),
  shift(3, 7, "2025-03-09T09:00:00", "2025-03-09T17:00:00"),
  shift(4, 42, "2025-03-10T10:00:00", "2025-03-10T12:00:00"),
];

describe("the calendar page", () => {
  beforeEach(() => {
    process.env.TZ = "UTC";
    vi.setSystemTime(NOW);
  });

  it("shows today's badges, the list, and past days in the list only", async () => {
    installBackend({ employees: EMPLOYEES, shifts: SEEDED });
    await renderPage();
    expect(screen.getByText("March 2025")).toBeInTheDocument();
    expect(screen.getByText("Filter by employee")).toBeInTheDocument();
    const today = cell("Mar 10, 2025");
    expect(today).toHaveTextContent("Asha Rao: 11:30 PM - 7:30 AM");
    expect(today).toHaveTextContent("Ravi Kumar: 9:00 AM - 5:00 PM");
    expect(within(today).getByText("Ravi Kumar:").parentElement).toHaveClass("is-kitchen");
    expect(within(today).getByText("Asha Rao:").parentElement).not.toHaveClass("is-kitchen");
    expect(cell("Mar 11, 2025")).not.toHaveTextContent("Asha");
    expect(screen.queryByText(/10:00 AM/)).toBeNull();
    expect(dayList().getByText("Mar 10, 2025")).toBeInTheDocument();
    expect(
      dayList()
        .getAllByRole("heading", { level: 4 })
        .map((h) => h.textContent),
    ).toEqual(["Asha Rao", "Ravi Kumar"]);
    expect(dayList().getByText("Kitchen Staff")).toBeInTheDocument();

    click(cell("Mar 9, 2025"));
    expect(cell("Mar 9, 2025")).not.toHaveTextContent("Asha");
    expect(dayList().getByText("Start Time: 9:00 AM")).toBeInTheDocument();
    expect(dayList().getByText("Chef")).toBeInTheDocument();
  });

  it("filters badges and list by role and by exact name", async () => {
    installBackend({ employees: EMPLOYEES, shifts: SEEDED });
    await renderPage();
    fireEvent.change(screen.getByRole("combobox", { name: "Role filter" }), {
      target: { value: "Chef" },
    });
    expect(cell("Mar 10, 2025")).not.toHaveTextContent("Ravi");
    expect(dayList().queryByText("Ravi Kumar")).toBeNull();
    fireEvent.change(screen.getByRole("combobox", { name: "Role filter" }), {
      target: { value: "all" },
    });
    fireEvent.change(screen.getByRole("combobox", { name: "Employee filter" }), {
      target: { value: "Ravi Kumar" },
    });
    expect(cell("Mar 10, 2025")).not.toHaveTextContent("Asha");
    expect(dayList().getByText("Ravi Kumar")).toBeInTheDocument();
  });

  it("locked to a staff member: the filter is disabled and says whose shifts show", async () => {
    installBackend({ employees: EMPLOYEES, shifts: SEEDED });
    await renderPage("Asha Rao");
    expect(screen.getByRole("combobox", { name: "Employee filter" })).toBeDisabled();
    expect(screen.getByText("Showing shifts for Asha Rao")).toBeInTheDocument();
    expect(cell("Mar 10, 2025")).not.toHaveTextContent("Ravi");
    click(screen.getByRole("button", { name: "+ Assign / Modify Shift" }));
    expect(dialog().getByRole("combobox", { name: "Employee" })).toHaveValue("");
  });

  it("moves months to the 1st and selects a leading cell of the year before", async () => {
    vi.setSystemTime(new Date(2025, 0, 15, 12));
    installBackend({ employees: EMPLOYEES, shifts: [] });
    await renderPage();
    click(cell("Dec 30, 2024"));
    expect(screen.getByText("January 2025")).toBeInTheDocument();
    expect(dayList().getByText("Dec 30, 2024")).toBeInTheDocument();
    expect(dayList().getByText("No shifts scheduled for this day")).toBeInTheDocument();
    click(screen.getByRole("button", { name: "Previous month" }));
    expect(screen.getByText("December 2024")).toBeInTheDocument();
    expect(cell("Dec 30, 2024")).toHaveAttribute("aria-selected", "true");
  });

  it("keeps silent and bare when the load fails", async () => {
    installFakeCloud(() => ({ status: 500, body: { detail: "down" } }));
    await renderPage();
    expect(dayList().getByText("No shifts scheduled for this day")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("the assignment dialog", () => {
  beforeEach(() => {
    process.env.TZ = "UTC";
    vi.setSystemTime(NOW);
  });

  const posts = (requests: ProxyRequestArgs[]) =>
    requests
      .filter((r) => r.method === "POST")
      .map((r) => JSON.parse(r.body ?? "null") as Record<string, unknown>);

  async function open() {
    click(screen.getByRole("button", { name: "+ Assign / Modify Shift" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
  }

  function chooseEmployee(id: string) {
    fireEvent.change(dialog().getByRole("combobox", { name: "Employee" }), {
      target: { value: id },
    });
  }

  /** Chooses the days of March 2025 given, in place of today. */
  function chooseDays(days: number[]) {
    click(picker().getByRole("button", { name: "10 March 2025" }));
    for (const d of days) click(picker().getByRole("button", { name: `${d} March 2025` }));
  }

  function setClock(label: string, hour: number, period: "AM" | "PM") {
    const clock = within(dialog().getByRole("group", { name: label }));
    click(clock.getByRole("button", { name: String(hour) }));
    click(clock.getByRole("button", { name: period }));
    act(() => vi.advanceTimersByTime(300));
  }

  async function save() {
    click(dialog().getByRole("button", { name: "Save Shift" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
  }

  const toastText = () => document.querySelector(".toast-stack")?.textContent ?? "";

  it.each([
    ["", [], "Please select an Employee"],
    ["7", [], "Please select at least one date"],
  ])("with employee %j and days %j says %j", async (id, days, message) => {
    const { requests } = installBackend({ employees: EMPLOYEES, shifts: [] });
    await renderPage();
    await open();
    if (id) chooseEmployee(id);
    chooseDays(days);
    await save();
    expect(toastText()).toContain("Validation Error");
    expect(toastText()).toContain(message);
    expect(posts(requests())).toEqual([]);
  });

  it("opens at 9:00 AM to 5:00 PM on today and closes reset every way", async () => {
    installBackend({ employees: EMPLOYEES, shifts: [] });
    await renderPage();
    for (const close of [
      () => click(dialog().getByRole("button", { name: "Close" })),
      () => click(dialog().getByRole("button", { name: "Cancel" })),
      () => click(screen.getByTestId("assign-shift-overlay")),
    ]) {
      await open();
      expect(dialog().getByRole("status", { name: "Start Time chosen" })).toHaveTextContent(
        "9:00 AM",
      );
      expect(dialog().getByRole("status", { name: "End Time chosen" })).toHaveTextContent(
        "5:00 PM",
      );
      expect(picker().getByRole("button", { name: "10 March 2025" })).toHaveAttribute(
        "aria-pressed",
        "true",
      );
      expect(dialog().getByRole("combobox", { name: "Employee" })).toHaveValue("");
      chooseEmployee("7");
      setClock("Start Time", 3, "PM");
      close();
      expect(screen.queryByRole("dialog")).toBeNull();
    }
  });

  it("sets the role from the employee, offers the role list and empties it with the first option", async () => {
    const { requests } = installBackend({ employees: EMPLOYEES, shifts: [] });
    await renderPage();
    await open();
    chooseEmployee("8");
    const roleButton = dialog().getByRole("button", { name: "Waiter" });
    click(roleButton);
    const list = within(dialog().getByRole("listbox", { name: "Role" }));
    expect(list.getAllByRole("option").map((o) => o.textContent)).toEqual([
      "Chef",
      "Waiter",
      "bartender",
    ]);
    expect(list.getByRole("option", { name: "Waiter" })).toHaveAttribute("aria-selected", "true");
    click(list.getByRole("option", { name: "Chef" }));
    expect(dialog().queryByRole("listbox")).toBeNull();
    chooseEmployee("");
    expect(dialog().getByRole("button", { name: "Select Role" })).toBeInTheDocument();
    chooseEmployee("11");
    fireEvent.change(dialog().getByPlaceholderText("Add any comments or notes here..."), {
      target: { value: " cover " },
    });
    await save();
    chooseEmployee("8");
    fireEvent.change(dialog().getByPlaceholderText("Add any comments or notes here..."), {
      target: { value: "" },
    });
    await save();
    expect(posts(requests()).map((p) => p.notes)).toEqual([" cover ", "ROLE:Waiter"]);
  });

  it("a clash on the second day sends nothing and names the existing shift", async () => {
    const { requests } = installBackend({
      employees: [...EMPLOYEES, employee(12, "Asha Rao", "Cook")],
      shifts: [shift(1, 12, "2025-03-12T23:30:00", "2025-03-13T07:30:00")],
    });
    await renderPage();
    await open();
    chooseEmployee("7");
    chooseDays([11, 12]);
    setClock("Start Time", 10, "PM");
    setClock("End Time", 6, "AM");
    await save();
    expect(toastText()).toContain("Shift Conflict Detected");
    expect(toastText()).toContain(
      `This shift overlaps with an existing shift for Asha Rao on ${new Date(2025, 2, 12).toLocaleDateString()} (11:30 PM - 7:30 AM). Please choose a different time.`,
    );
    expect(posts(requests())).toEqual([]);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
  });

  it("sends every day at once, tells the success, reloads 500 ms later and closes", async () => {
    const answers: ((reply: CloudReply) => void)[] = [];
    const { requests } = installBackend({
      employees: EMPLOYEES,
      shifts: [],
      create: () => new Promise<CloudReply>((done) => answers.push(done)),
    });
    await renderPage();
    await open();
    chooseEmployee("7");
    chooseDays([11, 12, 13]);
    await save();
    expect(posts(requests())).toEqual(
      [11, 12, 13].map((d) => ({
        employee_id: 7,
        shift_type: "Full Day",
        start_datetime: `2025-03-${d}T09:00:00.000Z`,
        end_datetime: `2025-03-${d}T17:00:00.000Z`,
        notes: "ROLE:Chef",
      })),
    );
    for (const answer of [...answers].reverse()) answer({ body: { id: 1 } });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(toastText()).toContain("Successfully assigned 3 shifts!");
    const gets = () => requests().filter((r) => r.method === "GET").length;
    const before = gets();
    await act(() => vi.advanceTimersByTimeAsync(499));
    expect([gets(), screen.queryByRole("dialog") !== null]).toEqual([before, true]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(gets()).toBe(before + 2);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each<[string, number[], CloudReply[], string, string, boolean]>([
    ["one saved", [11], [{ body: { id: 1 } }], "Success", "Successfully assigned 1 shift!", false],
    [
      "partial",
      [11, 12, 13],
      [
        { body: { id: 1 } },
        { status: 400, body: { detail: "Shift overlaps an existing shift" } },
        { status: 500, body: { message: "down" } },
      ],
      "Partial Success",
      `1 assigned, 2 failed for ${new Date(2025, 2, 12).toString()}, ${new Date(2025, 2, 13).toString()}. Shift overlaps an existing shift`,
      false,
    ],
    [
      "none saved",
      [11, 12],
      [
        { status: 422, body: { detail: [{ loc: ["body", "shift_type"], msg: "bad value" }] } },
        { status: 500, body: {} },
      ],
      "Assignment Failed",
      "body.shift_type: bad value",
      true,
    ],
  ])(
    "%s: the toast and whether the dialog stays",
    async (_, days, replies, title, message, stays) => {
      let next = 0;
      installBackend({ employees: EMPLOYEES, shifts: [], create: () => replies[next++] });
      await renderPage();
      await open();
      chooseEmployee("7");
      chooseDays(days);
      await save();
      expect(toastText()).toContain(title);
      expect(toastText()).toContain(message);
      await act(() => vi.advanceTimersByTimeAsync(500));
      expect(screen.queryByRole("dialog") !== null).toBe(stays);
    },
  );

  it("keeps the frame's keys from the frame while open", async () => {
    installBackend({ employees: EMPLOYEES, shifts: [] });
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    try {
      await renderPage();
      await open();
      fireEvent.keyDown(document.body, { key: "Escape" });
      fireEvent.keyDown(document.body, { key: "s" });
      expect(frame).not.toHaveBeenCalled();
      expect(screen.getByRole("dialog")).toBeInTheDocument();
      click(dialog().getByRole("button", { name: "Cancel" }));
      fireEvent.keyDown(document.body, { key: "Escape" });
      expect(frame).toHaveBeenCalledTimes(1);
    } finally {
      document.removeEventListener("keydown", frame);
    }
  });
});
