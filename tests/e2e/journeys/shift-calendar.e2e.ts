// The shift calendar in the real window, in UTC, as the owner, against the
// run's fixture cloud back end. The page is opened from the staff board: its
// header's View Shift for everyone, Asha's context menu for her alone, and
// its Back returns to the board. Shifts are seeded through
// the back end: Asha's night from 11:30 PM today, Ravi's kitchen day, and a
// shift of an employee removed afterwards. The calendar shows the first two
// on today's cell, the role filter narrows them, and locked to Asha the
// employee filter is off. The assignment dialog refuses a night that
// overlaps Asha's without sending anything, then saves two nights of next
// month at once, reloads half a second after the answers and closes.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { Dashboard } from "../dashboard";
import { cloudHost, startApp, waitFor, type App } from "../harness";
import { StaffBoard } from "../staffBoard";

const SHIFTS = "/api/v1/shifts/";
const EMPLOYEES = "/api/v1/employees/";
const OWNER_TOKEN = "owner-token";

/** A request to the fixture as the owner; the answer's JSON, if any. */
async function asOwner(method: string, path: string, body?: unknown): Promise<unknown> {
  const answer = await fetch(`${cloudHost().cloudUrl}${path}`, {
    method,
    headers: { Authorization: `Bearer ${OWNER_TOKEN}`, "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(answer.ok).toBe(true);
  return answer.status === 204 ? undefined : answer.json();
}

const now = new Date();
const Y = now.getUTCFullYear();
const M = now.getUTCMonth();
const D = now.getUTCDate();
const at = (year: number, month: number, day: number, hour: number, minute = 0) =>
  new Date(Date.UTC(year, month, day, hour, minute)).toISOString();
/** "Mar 10, 2025" of a UTC day, as the calendar labels its cells. */
const cellLabel = (year: number, month: number, day: number) =>
  new Date(Date.UTC(year, month, day)).toLocaleDateString("en-US", {
    month: "short",
    day: "numeric",
    year: "numeric",
    timeZone: "UTC",
  });
const next = M === 11 ? { year: Y + 1, month: 0 } : { year: Y, month: M + 1 };
const nextMonthName = new Date(Date.UTC(next.year, next.month, 1)).toLocaleString("en-US", {
  month: "long",
  timeZone: "UTC",
});

describe("the shift calendar in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  let dashboard: Dashboard;
  let board: StaffBoard;

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    await asOwner("POST", EMPLOYEES, {
      full_name: "Meena Iyer",
      designation: "Kitchen Staff",
      password: "meena-pass",
    });
    const leaver = (await asOwner("POST", EMPLOYEES, {
      full_name: "Gone Soon",
      designation: "Cleaner",
      password: "gone-pass",
    })) as { id: number };
    await asOwner("POST", SHIFTS, {
      employee_id: 7,
      shift_type: "Full Day",
      start_datetime: at(Y, M, D, 23, 30),
      end_datetime: at(Y, M, D + 1, 7, 30),
      notes: "ROLE:Chef",
    });
    await asOwner("POST", SHIFTS, {
      employee_id: 8,
      shift_type: "Full Day",
      start_datetime: at(Y, M, D, 9),
      end_datetime: at(Y, M, D, 17),
      notes: "ROLE:Kitchen Staff | prep",
    });
    await asOwner("POST", SHIFTS, {
      employee_id: leaver.id,
      shift_type: "Hourly",
      start_datetime: at(Y, M, D, 10),
      end_datetime: at(Y, M, D, 12),
    });
    await asOwner("DELETE", `${EMPLOYEES}${leaver.id}/`);

    app = await startApp({ binary: cloudHost().binary, env: { TZ: "UTC" } });
    dashboard = new Dashboard(app);
    board = new StaffBoard(app, dashboard);
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await board.open("Asha Rao");
  });
  afterAll(async () => {
    await app?.stop();
  });

  const $ = (selector: string) => app.browser.$(selector);
  const cell = (label: string) => $(`[role="gridcell"][aria-label="${label}"]`);
  const dialog = () => $('[role="dialog"]');
  const inDialog = async (selector: string) => (await dialog()).$(selector);
  const group = async (label: string) => inDialog(`[role="group"][aria-label="${label}"]`);
  const today = cellLabel(Y, M, D);

  /** Waits until the element's text holds `text`; that text (a toast may go soon after). */
  async function waitForText(selector: () => ReturnType<typeof $>, text: string, what: string) {
    let seen = "";
    await waitFor(
      async () => {
        try {
          seen = await (await selector()).getText();
          return seen.includes(text);
        } catch {
          return false; // drawn again between finding and reading it: look again
        }
      },
      what,
      15_000,
    );
    return seen;
  }

  it("shows today's shifts of current employees and narrows them by role", async () => {
    await (await dashboard.buttonShowing("View Shift")).click();
    await waitForText(() => cell(today), "Ravi Kumar:", "today's badges");
    const badges = await (await cell(today)).getText();
    expect(badges).toContain("Asha Rao: 11:30 PM - 7:30 AM");
    expect(badges).toContain("Ravi Kumar: 9:00 AM - 5:00 PM");
    expect(badges).not.toContain("Gone Soon");
    expect(await (await $(".view-shift__day-list")).getText()).not.toContain("Gone Soon");

    await (await $('select[aria-label="Role filter"]')).selectByVisibleText("Kitchen Staff");
    await waitFor(
      async () => !(await (await cell(today)).getText()).includes("Asha Rao"),
      "Asha's badge to go",
    );
    expect(await (await cell(today)).getText()).toContain("Ravi Kumar: 9:00 AM - 5:00 PM");
  });

  it("locked to Asha: the employee filter is off, a clash is refused and two nights are saved at once", async () => {
    await (await $('button[aria-label="Back"]')).click();
    await board.shown();
    await board.fromMenu("Asha Rao", "View Shift");
    await waitForText(() => cell(today), "Asha Rao:", "Asha's badge");
    const employeeFilter = await $('select[aria-label="Employee filter"]');
    expect(await employeeFilter.isEnabled()).toBe(false);
    expect(await (await $(".view-shift__toolbar")).getText()).toContain(
      "Showing shifts for Asha Rao",
    );

    await cloud.addRule({ path: SHIFTS, method: "POST", delayMs: 300 });
    await cloud.clearRequests();
    await (await $("button=+ Assign / Modify Shift")).click();
    await (await dialog()).waitForDisplayed({ timeout: 15_000 });
    await (await inDialog("select")).selectByVisibleText("Asha Rao");
    await (await (await group("Start Time")).$("button=10")).click();
    await (await (await group("Start Time")).$("button=PM")).click();
    await (await (await group("End Time")).$("button=6")).click();
    await (await (await group("End Time")).$("button=AM")).click();
    expect(await (await (await group("Start Time")).$("output")).getText()).toBe("10:00 PM");
    expect(await (await (await group("End Time")).$("output")).getText()).toBe("6:00 AM");

    await (await inDialog("button=Save Shift")).click();
    const clash = await waitForText(
      () => $(".toast-stack"),
      "Shift Conflict Detected",
      "the clash toast",
    );
    expect(clash).toContain("(11:30 PM - 7:30 AM)");
    const posts = async () =>
      (await cloud.requests()).filter(
        (r: RecordedRequest) => r.method === "POST" && r.path === SHIFTS,
      );
    expect(await posts()).toEqual([]);

    const picker = await group("Start Date");
    await (await picker.$('button[aria-current="date"]')).click();
    await (await picker.$('button[aria-label="Next month"]')).click();
    for (const day of [10, 11]) {
      await (await picker.$(`button[aria-label="${day} ${nextMonthName} ${next.year}"]`)).click();
    }
    await (await inDialog("button=Save Shift")).click();
    await waitForText(() => $(".toast-stack"), "Successfully assigned 2 shifts!", "the success");
    await waitFor(
      async () => !(await (await dialog()).isExisting()),
      "the dialog to close",
      15_000,
    );

    const sent = await posts();
    // Sent together, so they may arrive in either order.
    const bodies = sent
      .map((r) => JSON.parse(r.body) as { start_datetime: string })
      .sort((a, b) => a.start_datetime.localeCompare(b.start_datetime));
    expect(bodies).toEqual(
      [10, 11].map((day) => ({
        employee_id: 7,
        shift_type: "Full Day",
        start_datetime: at(next.year, next.month, day, 22),
        end_datetime: at(next.year, next.month, day + 1, 6),
        notes: "ROLE:Chef",
      })),
    );
    const arrivals = sent.map((r) => Date.parse(r.receivedAt));
    expect(Math.abs(arrivals[1] - arrivals[0])).toBeLessThan(300);
    const reload = (await cloud.requests()).find(
      (r: RecordedRequest) => r.method === "GET" && r.path === SHIFTS,
    );
    expect(reload).toBeDefined();
    // Answered 300 ms after arrival, then half a second's pause.
    expect(Date.parse(reload!.receivedAt) - Math.max(...arrivals)).toBeGreaterThanOrEqual(800);

    await (await $('.view-shift__month-bar__header button[aria-label="Next month"]')).click();
    for (const day of [10, 11]) {
      await waitForText(
        () => cell(cellLabel(next.year, next.month, day)),
        "Asha Rao: 10:00 PM - 6:00 AM",
        `the badge of the ${day}th`,
      );
    }
  }, 240_000); // each click waits on a busy machine's window
});
