import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { ToastProvider } from "../../context/ToastContext";
import { deferred } from "../../testing/deferred";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import type { ProxyRequestArgs } from "../../types/proxy";
import { NewStaffShift } from "./NewStaffShift";

const pinSetting = vi.hoisted(() => ({ pin: "2468" }));
vi.mock("../../config/staffPin", () => ({
  isStaffPinSet: () => pinSetting.pin !== "",
  matchesStaffPin: (typed: string) => pinSetting.pin !== "" && typed === pinSetting.pin,
}));

const NOW = new Date(2026, 4, 6, 10, 0, 0);

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["setTimeout", "clearTimeout", "Date"] });
  localStorage.setItem("authToken", "tok-1");
  pinSetting.pin = "2468";
  // Off-Duty spans x 0–100, On-Duty x 200–300; everything else has no area.
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
    this: HTMLElement,
  ) {
    const column = this.classList.contains("staff-drop-area")
      ? this.closest("section")?.getAttribute("aria-label")
      : undefined;
    const left = column === "Off-Duty" ? 0 : column === "On-Duty" ? 200 : -1000;
    return { left, right: left + 100, top: 0, bottom: 500, x: left, y: 0 } as DOMRect;
  });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const employee = (
  id: number,
  full_name: string,
  designation: string,
  permissions: string[] = [],
) => ({
  id,
  full_name,
  designation,
  phone: "98",
  email: `${id}@x.in`,
  permissions,
});

const session = (login: string, logout: string | null, minutes?: number) => ({
  date: "2026-05-06",
  status: "",
  login_timestamp: login,
  logout_timestamp: logout,
  no_of_minutes_worked: minutes,
});

const STAFF = [
  employee(7, "Asha Rao", "Chef", ["Orders", "Menu"]),
  employee(8, "ravi kumar teja", "Waiter"),
  employee(9, "Meena", "Cashier"),
];

type Route = (
  request: ProxyRequestArgs,
  body: unknown,
) => CloudReply | Promise<CloudReply> | undefined;

/** Asha on duty (one open, one closed session), Ravi off, Meena's attendance failing. */
function installBoard(route: Route = () => undefined) {
  return installFakeCloud((request) => {
    const path = new URL(request.url).pathname.replace("/api/v1", "");
    const body = request.body ? JSON.parse(request.body) : undefined;
    const own = route({ ...request, url: path }, body);
    if (own) return own;
    if (path === "/employees/") return { body: STAFF };
    const one = path.match(/^\/employees\/(\d+)\/$/);
    if (one) return { body: STAFF.find((e) => e.id === Number(one[1])) };
    const attendance = path.match(/^\/employees_v2\/(\d+)\/attendance_sessions$/);
    if (attendance?.[1] === "7")
      return {
        body: {
          success: true,
          data: {
            date: "2026-05-06",
            total_sessions: 2,
            sessions: [
              session("2026-05-06T03:00:00Z", "2026-05-06T05:15:00Z", 135),
              session("2026-05-06T06:00:00Z", null, 0),
            ],
          },
        },
      };
    if (attendance?.[1] === "8")
      return {
        body: { success: true, data: { sessions: [session("2026-05-06T03:00:00Z", "x", 0)] } },
      };
    if (attendance) return { status: 500, body: { detail: "down" } };
    return { body: {} };
  });
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));

async function renderBoard() {
  render(
    <LanguageProvider>
      <ToastProvider>
        <NewStaffShift />
      </ToastProvider>
    </LanguageProvider>,
  );
  await settle();
}

const column = (name: "Off-Duty" | "On-Duty") => within(screen.getByRole("region", { name }));
const names = (name: "Off-Duty" | "On-Duty") =>
  column(name)
    .queryAllByText((_, el) => el?.classList.contains("staff-name") ?? false)
    .map((el) => el.textContent);
const card = (name: string) => screen.getByText(name).closest(".staff-card") as HTMLElement;
const calls = (cloud: ReturnType<typeof installFakeCloud>, method: string, part: string) =>
  cloud.requests().filter((r) => r.method === method && r.url.includes(part));

function drag(name: string, toX: number) {
  fireEvent.mouseDown(card(name), { button: 0, clientX: 50, clientY: 50 });
  fireEvent.mouseMove(document, { clientX: toX, clientY: 60 });
  fireEvent.mouseUp(document, { clientX: toX, clientY: 60 });
}

describe("loading the board", () => {
  it("sorts by today's open sessions, leaving a failed read off duty", async () => {
    const cloud = installBoard();
    await renderBoard();
    expect(names("On-Duty")).toEqual(["Asha Rao"]);
    expect(names("Off-Duty")).toEqual(["ravi kumar teja", "Meena"]);
    expect(within(card("ravi kumar teja")).getByText("RK")).toBeInTheDocument();
    expect(within(card("Meena")).getByText("M")).toBeInTheDocument();
    expect(within(card("Meena")).getByText("Available")).toBeInTheDocument();
    expect(calls(cloud, "GET", "attendance_sessions?specific_date=2026-05-06")).toHaveLength(3);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows the error text with Retry, and Retry loads again", async () => {
    let fail = true;
    installBoard((request) =>
      fail && request.url === "/employees/" ? { status: 500, body: {} } : undefined,
    );
    await renderBoard();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Failed to load staff members. Please try again.",
    );
    expect(screen.getByRole("button", { name: "Add Staff" })).toBeEnabled();
    fail = false;
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    await settle();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(names("On-Duty")).toEqual(["Asha Rao"]);
  });
});

describe("clocking in and out by dragging", () => {
  it("moves Ravi on duty at once and clocks him in from the desktop", async () => {
    const cloud = installBoard();
    await renderBoard();
    drag("ravi kumar teja", 250);
    expect(names("On-Duty")).toEqual(["Asha Rao", "ravi kumar teja"]);
    await settle();
    const [call] = calls(cloud, "POST", "/employees_v2/8/employee_online");
    expect(JSON.parse(call.body!)).toEqual({
      timestamp: NOW.toISOString(),
      location: "Desktop App",
      device_id: "desktop-client",
    });
  });

  it("clocks Asha out with the desktop note", async () => {
    const cloud = installBoard();
    await renderBoard();
    drag("Asha Rao", 50);
    expect(names("Off-Duty")).toEqual(["ravi kumar teja", "Meena", "Asha Rao"]);
    await settle();
    const [call] = calls(cloud, "POST", "/employees_v2/7/employee_offline");
    expect(JSON.parse(call.body!)).toEqual({
      timestamp: NOW.toISOString(),
      notes: "Clocked out via Desktop App",
    });
  });

  it.each([
    ["its own column", 50],
    ["outside both columns", 150],
  ])("does nothing on a drop on %s", async (_, x) => {
    const cloud = installBoard();
    await renderBoard();
    drag("Meena", x);
    await settle();
    expect(names("Off-Duty")).toEqual(["ravi kumar teja", "Meena"]);
    expect(calls(cloud, "POST", "/employees_v2/")).toEqual([]);
  });

  it("ends the drag when the pointer leaves the screen", async () => {
    const cloud = installBoard();
    await renderBoard();
    fireEvent.mouseDown(card("Meena"), { button: 0, clientX: 50, clientY: 50 });
    fireEvent.mouseMove(document, { clientX: 250, clientY: 60 });
    expect(document.querySelector(".staff-drag-copy")).toHaveTextContent("Meena");
    expect(column("On-Duty").getByText("Asha Rao").closest(".staff-drop-area")).toHaveClass(
      "highlighted",
    );
    fireEvent.mouseLeave(document.querySelector(".new-staff-shift")!);
    expect(document.querySelector(".staff-drag-copy")).toBeNull();
    fireEvent.mouseUp(document, { clientX: 250, clientY: 60 });
    await settle();
    expect(names("Off-Duty")).toEqual(["ravi kumar teja", "Meena"]);
    expect(calls(cloud, "POST", "/employees_v2/")).toEqual([]);
  });

  it("puts the card back after a failed clock-in and names the employee", async () => {
    const alert = vi.spyOn(window, "alert").mockImplementation(() => {});
    installBoard((request) =>
      request.url.endsWith("/employee_online") ? { status: 500, body: {} } : undefined,
    );
    await renderBoard();
    drag("ravi kumar teja", 250);
    await settle();
    expect(alert).toHaveBeenCalledWith("Failed to mark ravi kumar teja online. Please try again.");
    expect(names("Off-Duty")).toEqual(["ravi kumar teja", "Meena"]);
    expect(names("On-Duty")).toEqual(["Asha Rao"]);
  });
});

function openFromMenu(name: string, entry: string) {
  fireEvent.contextMenu(card(name), { clientX: 10, clientY: 10 });
  fireEvent.click(screen.getByRole("menuitem", { name: entry }));
}

describe("the PIN prompt before an employee's details", () => {
  const pinBox = () => screen.getByLabelText("PIN") as HTMLInputElement;
  const type = (value: string) => fireEvent.change(pinBox(), { target: { value } });
  const confirm = () => fireEvent.click(screen.getByRole("button", { name: "Confirm" }));

  it("takes digits only, at most four, and opens the details on the staff PIN", async () => {
    installBoard();
    await renderBoard();
    openFromMenu("Asha Rao", "View Details");
    const prompt = screen.getByRole("dialog", { name: "Security Verification" });
    expect(within(prompt).getByText("Asha Rao").tagName).toBe("STRONG");
    expect(pinBox()).toHaveFocus();
    expect(pinBox()).toHaveAttribute("placeholder", "★ ★ ★ ★");
    type("2a4");
    expect(pinBox().value).toBe("24");
    type("2468");
    type("24681");
    expect(pinBox().value).toBe("2468");
    confirm();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByRole("region", { name: "View Staff Details" })).toBeInTheDocument();
  });

  it.each([
    ["three digits", "246"],
    ["a wrong PIN", "1357"],
  ])("stays open on %s", async (_, typed) => {
    installBoard();
    await renderBoard();
    openFromMenu("Asha Rao", "View Details");
    type(typed);
    confirm();
    expect(screen.getByRole("dialog", { name: "Security Verification" })).toBeInTheDocument();
    expect(screen.queryByRole("region", { name: "View Staff Details" })).toBeNull();
  });

  it("says so and never opens the form while no PIN is set", async () => {
    pinSetting.pin = "";
    installBoard();
    await renderBoard();
    openFromMenu("Asha Rao", "View Details");
    expect(screen.getByText("Staff PIN is not set")).toBeInTheDocument();
    type("0000");
    confirm();
    expect(screen.queryByRole("region", { name: "View Staff Details" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("the permissions dialog", () => {
  const dialog = () => within(screen.getByRole("dialog", { name: /^Access Permissions: / }));
  const untickAll = () =>
    dialog()
      .getAllByRole("checkbox")
      .filter((box) => (box as HTMLInputElement).checked)
      .forEach((box) => fireEvent.click(box));

  async function saveEmpty(name: string, route: Route) {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    const alert = vi.spyOn(window, "alert").mockImplementation(() => {});
    const cloud = installBoard(route);
    await renderBoard();
    openFromMenu(name, "Access Permissions");
    await settle();
    untickAll();
    fireEvent.click(dialog().getByRole("button", { name: "Save" }));
    await settle();
    return { cloud, alert };
  }

  it("ticks the employee's names and saves a change with setPermissions", async () => {
    const cloud = installBoard((request, body) =>
      request.url === "/employees/7/permissions"
        ? { body: employee(7, "Asha Rao", "Chef", body as string[]) }
        : undefined,
    );
    await renderBoard();
    openFromMenu("Asha Rao", "Access Permissions");
    await settle();
    const ticked = dialog()
      .getAllByRole("checkbox")
      .filter((box) => (box as HTMLInputElement).checked)
      .map((box) => box.parentElement?.textContent);
    expect(ticked).toEqual(["Orders", "Menu"]);
    fireEvent.click(dialog().getByRole("checkbox", { name: "Inventory" }));
    fireEvent.click(dialog().getByRole("button", { name: "Save" }));
    await settle();
    expect(JSON.parse(calls(cloud, "POST", "/employees/7/permissions")[0].body!)).toEqual([
      "Orders",
      "Menu",
      "Inventory",
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("clears by removing the current names, never with an empty setPermissions", async () => {
    const { cloud } = await saveEmpty("Asha Rao", (request) =>
      request.method === "DELETE" ? { body: employee(7, "Asha Rao", "Chef") } : undefined,
    );
    expect(window.confirm).toHaveBeenCalledWith(
      "No permissions selected. This staff member will have no special access. Continue?",
    );
    expect(calls(cloud, "POST", "/permissions")).toEqual([]);
    const [removal] = calls(cloud, "DELETE", "/employees/7/permissions/");
    expect(JSON.parse(removal.body!)).toEqual(["Orders", "Menu"]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("only reads an employee who holds none", async () => {
    const { cloud } = await saveEmpty("Meena", () => undefined);
    expect(calls(cloud, "DELETE", "/permissions")).toEqual([]);
    expect(calls(cloud, "POST", "/permissions")).toEqual([]);
    // Once on opening, once for the current names, once for the record.
    expect(calls(cloud, "GET", "/employees/9/")).toHaveLength(3);
  });

  it("keeps the dialog open on an empty answer and says why", async () => {
    const { alert } = await saveEmpty("Asha Rao", (request) =>
      request.method === "DELETE" ? { text: "" } : undefined,
    );
    expect(alert).toHaveBeenCalledWith("Failed to get employee data after updating permissions");
    expect(dialog().getByRole("button", { name: "Save" })).toBeEnabled();
  });
});

describe("today's attendance", () => {
  it("shows each session with its status, times and duration", async () => {
    installBoard();
    await renderBoard();
    fireEvent.doubleClick(card("Asha Rao"));
    await settle();
    const dialog = within(screen.getByRole("dialog", { name: "Today's Attendance: Asha Rao" }));
    expect(dialog.getByText("Date: 2026-05-06")).toBeInTheDocument();
    expect(dialog.getByText("Completed")).toBeInTheDocument();
    expect(dialog.getByText("Active")).toBeInTheDocument();
    expect(dialog.getByText("Clock Out: ---")).toBeInTheDocument();
    expect(dialog.getAllByText(/^Duration:/).map((el) => el.textContent)).toEqual([
      "Duration: 2h 15m",
    ]);
  });

  it("says so when the read fails", async () => {
    installBoard();
    await renderBoard();
    fireEvent.doubleClick(card("Meena"));
    await settle();
    expect(screen.getByText("Failed to load attendance records")).toBeInTheDocument();
  });
});

describe("answers that arrive after their dialog has gone", () => {
  // Asha's read is held back; Ravi's (holding "Reports") may be held too.
  function holdAsha(holdRavi: boolean) {
    const asha = deferred<CloudReply>();
    const ravi = deferred<CloudReply>();
    const cloud = installBoard((request) => {
      if (request.method !== "GET") return undefined;
      if (request.url === "/employees/7/") return asha.promise;
      if (request.url === "/employees/8/") {
        const record = { body: employee(8, "ravi kumar teja", "Waiter", ["Reports"]) };
        if (!holdRavi) return record;
        return ravi.promise.then(() => record);
      }
      return undefined;
    });
    return { cloud, asha, ravi };
  }
  const ticked = () =>
    within(screen.getByRole("dialog", { name: /^Access Permissions: / }))
      .getAllByRole("checkbox")
      .filter((box) => (box as HTMLInputElement).checked)
      .map((box) => box.parentElement?.textContent);

  it.each([
    ["after Ravi's own answer", false],
    ["before Ravi's own answer", true],
  ])(
    "Asha's permissions arriving %s never tick Ravi's dialog, and Save stores Ravi's",
    async (_, holdRavi) => {
      const { cloud, asha, ravi } = holdAsha(holdRavi);
      await renderBoard();
      openFromMenu("Asha Rao", "Access Permissions");
      fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
      openFromMenu("ravi kumar teja", "Access Permissions");
      await settle();
      asha.resolve({ body: employee(7, "Asha Rao", "Chef", ["Orders", "Menu"]) });
      await settle();
      const save = screen.getByRole("button", { name: "Save" });
      if (holdRavi) {
        expect(save).toBeDisabled();
        ravi.resolve({});
        await settle();
      }
      expect(
        screen.getByRole("dialog", { name: "Access Permissions: ravi kumar teja" }),
      ).toBeInTheDocument();
      expect(ticked()).toEqual(["Reports"]);
      fireEvent.click(screen.getByRole("button", { name: "Save" }));
      await settle();
      expect(calls(cloud, "POST", "/permissions").map((c) => [c.url, JSON.parse(c.body!)])).toEqual(
        [[expect.stringContaining("/employees/8/permissions"), ["Reports"]]],
      );
    },
  );

  it.each([
    [
      "sessions",
      { body: { success: true, data: { sessions: [session("2026-05-06T06:00:00Z", null)] } } },
    ],
    ["failure", { status: 500, body: {} }],
  ] as [string, CloudReply][])(
    "Asha's late attendance %s never lands in Ravi's attendance dialog",
    async (_, late) => {
      const held = deferred<CloudReply>();
      let boardLoaded = false;
      installBoard((request) =>
        boardLoaded && request.url.startsWith("/employees_v2/7/") ? held.promise : undefined,
      );
      await renderBoard();
      boardLoaded = true;
      fireEvent.doubleClick(card("Asha Rao"));
      fireEvent.click(screen.getByRole("button", { name: "Close" }));
      fireEvent.doubleClick(card("ravi kumar teja"));
      await settle();
      held.resolve(late);
      await settle();
      const dialog = within(
        screen.getByRole("dialog", { name: "Today's Attendance: ravi kumar teja" }),
      );
      expect(dialog.getByText("Completed")).toBeInTheDocument();
      expect(dialog.queryByText("Active")).toBeNull();
      expect(dialog.queryByText("Failed to load attendance records")).toBeNull();
    },
  );
});

describe("the staff views", () => {
  it("opens Staff Reports for all employees after an employee's details", async () => {
    installBoard();
    await renderBoard();
    openFromMenu("Asha Rao", "View Details");
    fireEvent.change(screen.getByLabelText("PIN"), { target: { value: "2468" } });
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    fireEvent.click(screen.getByRole("button", { name: "Staff Reports" }));
    await settle();
    expect(screen.getByText("Select a staff member to view documents.")).toBeInTheDocument();
  });
});

describe("the frame's keys", () => {
  it.each<[string, () => void]>([
    ["the context menu", () => fireEvent.contextMenu(card("Meena"))],
    ["the PIN prompt", () => openFromMenu("Meena", "View Details")],
    ["the permissions dialog", () => openFromMenu("Meena", "Access Permissions")],
    ["the attendance dialog", () => fireEvent.doubleClick(card("Meena"))],
  ])("stay away from the frame while %s is open", async (_, open) => {
    installBoard();
    await renderBoard();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(frame).toHaveBeenCalledTimes(1);
    open();
    await settle();
    fireEvent.keyDown(document.body, { key: "Escape" });
    fireEvent.keyDown(document.body, { key: "s" });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });
});
