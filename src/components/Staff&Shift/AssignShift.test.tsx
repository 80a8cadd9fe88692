import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import type { ProxyRequestArgs } from "../../types/proxy";
import { AssignShift, type AssignShiftProps } from "./AssignShift";
import {
  buildShift,
  formatTime24Hour,
  monthCells,
  nearestPosition,
  type Period,
} from "../../domain/staff/shiftTime";

const zone = process.env.TZ;
let alerted: ReturnType<typeof vi.fn>;

beforeEach(() => {
  vi.useFakeTimers();
  alerted = vi.fn();
  vi.spyOn(window, "alert").mockImplementation(alerted);
  localStorage.setItem("authToken", "tok-1");
});

afterEach(() => {
  process.env.TZ = zone;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("clock times and shifts", () => {
  it.each<[number | null, number, Period, string]>([
    [12, 30, "AM", "00:30"],
    [12, 30, "PM", "12:30"],
    [1, 5, "AM", "01:05"],
    [11, 55, "PM", "23:55"],
    [null, 30, "PM", ""],
  ])("writes %s:%s %s as %j", (hour, minute, period, text) => {
    expect(formatTime24Hour(hour, minute, period)).toBe(text);
  });

  it.each<[string, string, string, string, string, number, string]>([
    [
      "UTC",
      "09:00",
      "13:55",
      "2025-03-10T09:00:00.000Z",
      "2025-03-10T13:55:00.000Z",
      55 / 60 + 4,
      "Hourly",
    ],
    [
      "UTC",
      "09:00",
      "14:00",
      "2025-03-10T09:00:00.000Z",
      "2025-03-10T14:00:00.000Z",
      5,
      "Half Day",
    ],
    [
      "UTC",
      "09:00",
      "17:00",
      "2025-03-10T09:00:00.000Z",
      "2025-03-10T17:00:00.000Z",
      8,
      "Full Day",
    ],
    [
      "UTC",
      "09:00",
      "09:00",
      "2025-03-10T09:00:00.000Z",
      "2025-03-11T09:00:00.000Z",
      24,
      "Full Day",
    ],
    [
      "UTC",
      "22:00",
      "06:00",
      "2025-03-10T22:00:00.000Z",
      "2025-03-11T06:00:00.000Z",
      8,
      "Full Day",
    ],
    [
      "Asia/Kolkata",
      "09:00",
      "17:00",
      "2025-03-10T03:30:00.000Z",
      "2025-03-10T11:30:00.000Z",
      8,
      "Full Day",
    ],
    [
      "Asia/Kolkata",
      "22:00",
      "06:00",
      "2025-03-10T16:30:00.000Z",
      "2025-03-11T00:30:00.000Z",
      8,
      "Full Day",
    ],
  ])("in %s, %s to %s on 10 March runs from %s to %s", (tz, start, end, from, to, hours, type) => {
    process.env.TZ = tz;
    const shift = buildShift(new Date(2025, 2, 10), start, end);
    expect(shift).toEqual({
      start_datetime: from,
      end_datetime: to,
      shift_type: type,
      hours: expect.closeTo(hours, 9) as number,
    });
  });

  it("begins the month on Monday with no cells after the last day", () => {
    // March 2025 begins on a Saturday; February 2026 on a Sunday.
    expect(monthCells(2025, 2)).toEqual([null, null, null, null, null, ...range(1, 31)]);
    expect(monthCells(2026, 1).slice(0, 7)).toEqual([null, null, null, null, null, null, 1]);
    expect(monthCells(2024, 0)[0]).toBe(1);
  });

  it.each([
    [0, -100, 0],
    [100, 0, 3],
    [0, 100, 6],
    [-100, 0, 9],
    [-5, -100, 0],
    [50, -50, 2],
  ])("points from the centre by (%s, %s) to position %s", (dx, dy, position) => {
    expect(nearestPosition(dx, dy)).toBe(position);
  });
});

function range(from: number, to: number): number[] {
  return Array.from({ length: to - from + 1 }, (_, i) => from + i);
}

function renderPage(props: Partial<AssignShiftProps> = {}) {
  const onBack = vi.fn();
  render(
    <LanguageProvider>
      <AssignShift staffName="Asha Rao" staffRole="Chef" staffId={7} onBack={onBack} {...props} />
    </LanguageProvider>,
  );
  return onBack;
}

const clock = (label: "Start Time" | "End Time") =>
  within(screen.getByRole("group", { name: label }));
const calendar = () => within(screen.getByRole("group", { name: "Start Date" }));
const day = (name: string) => calendar().getByRole("button", { name });
const click = (element: HTMLElement) => fireEvent.click(element);

/** Sets a clock by clicks: hour, then (after the face switch) minute, then the half of the day. */
function setTime(label: "Start Time" | "End Time", hour: number, minute: number, period: Period) {
  click(clock(label).getByRole("button", { name: String(hour) }));
  act(() => vi.advanceTimersByTime(300));
  click(clock(label).getByRole("button", { name: String(minute).padStart(2, "0") }));
  click(clock(label).getByRole("button", { name: period }));
}

const centre = (label: "Start Time" | "End Time") =>
  clock(label).getByRole("status", { name: `${label} chosen` }).textContent;

async function save() {
  click(screen.getByRole("button", { name: "Save Shift" }));
  await act(() => vi.advanceTimersByTimeAsync(0));
}

describe("the date picker", () => {
  beforeEach(() => vi.setSystemTime(new Date(2025, 0, 31, 12, 0)));

  it("opens on today, chosen, and a first click unpicks it", () => {
    renderPage();
    expect(calendar().getByText("January 2025")).toBeInTheDocument();
    const today = day("31 January 2025");
    expect(today).toHaveAttribute("aria-pressed", "true");
    expect(today).toHaveAttribute("aria-current", "date");
    click(today);
    expect(day("31 January 2025")).toHaveAttribute("aria-pressed", "false");
  });

  it("moves from 31 January to February and keeps days across months", () => {
    renderPage();
    click(calendar().getByRole("button", { name: "Next month" }));
    expect(calendar().getByText("February 2025")).toBeInTheDocument();
    expect(calendar().queryByRole("button", { name: "29 February 2025" })).toBeNull();
    click(day("10 February 2025"));
    click(calendar().getByRole("button", { name: "Next month" }));
    click(calendar().getByRole("button", { name: "Previous month" }));
    click(calendar().getByRole("button", { name: "Previous month" }));
    expect(day("31 January 2025")).toHaveAttribute("aria-pressed", "true");
    click(calendar().getByRole("button", { name: "Next month" }));
    expect(day("10 February 2025")).toHaveAttribute("aria-pressed", "true");
    expect(calendar().getAllByText("Mo")).toHaveLength(1);
  });
});

describe("the clock faces", () => {
  it("switches to minutes 300 ms after an hour, even after a switch by hand", () => {
    renderPage();
    expect(centre("Start Time")).toBe("--:-- --");
    click(clock("Start Time").getByRole("button", { name: "9" }));
    click(clock("Start Time").getByRole("button", { name: "Minute" }));
    click(clock("Start Time").getByRole("button", { name: "Hour" }));
    act(() => vi.advanceTimersByTime(299));
    expect(clock("Start Time").getByRole("button", { name: "9" })).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    click(clock("Start Time").getByRole("button", { name: "05" }));
    click(clock("Start Time").getByRole("button", { name: "PM" }));
    expect(centre("Start Time")).toBe("9:05 PM");
    act(() => vi.advanceTimersByTime(300));
    expect(clock("Start Time").getByRole("button", { name: "9" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
  });

  it("highlights the number nearest the pointer until it leaves", () => {
    renderPage();
    // jsdom puts the face at the origin with no size: the pointer is its offset.
    const face = screen.getByTestId("End Time face");
    fireEvent.mouseMove(face, { clientX: 100, clientY: 0 });
    expect(clock("End Time").getByRole("button", { name: "3" })).toHaveClass("is-hovered");
    fireEvent.mouseLeave(face);
    expect(clock("End Time").getByRole("button", { name: "3" })).not.toHaveClass("is-hovered");
  });

  it("leaves the time empty when a minute or PM comes before any hour", async () => {
    const { requests } = installFakeCloud();
    renderPage();
    click(clock("Start Time").getByRole("button", { name: "Minute" }));
    click(clock("Start Time").getByRole("button", { name: "30" }));
    click(clock("Start Time").getByRole("button", { name: "PM" }));
    setTime("End Time", 5, 0, "PM");
    expect(centre("Start Time")).toBe("--:-- --");
    await save();
    expect(alerted).toHaveBeenCalledWith("Please select start and end times");
    expect(requests()).toEqual([]);
  });
});

describe("saving", () => {
  beforeEach(() => {
    process.env.TZ = "Asia/Kolkata";
    vi.setSystemTime(new Date(2025, 2, 9, 12, 0));
  });

  const shiftsOf = (requests: ProxyRequestArgs[]) =>
    requests.map((r) => JSON.parse(r.body ?? "null") as Record<string, unknown>);

  /** Chooses 10–12 March in place of today, 10 PM to 6 AM, and a comment. */
  function fillIn(comment: string) {
    click(day("9 March 2025"));
    for (const d of [10, 11, 12]) click(day(`${d} March 2025`));
    setTime("Start Time", 10, 0, "PM");
    setTime("End Time", 6, 0, "AM");
    fireEvent.change(screen.getByPlaceholderText("Add any comments or notes here..."), {
      target: { value: comment },
    });
  }

  it("sends one shift per day, each after the answer to the one before", async () => {
    const answers: ((reply: CloudReply) => void)[] = [];
    const { requests } = installFakeCloud(
      () => new Promise<CloudReply>((done) => answers.push(done)),
    );
    const onBack = renderPage();
    fillIn("  Stock count ");
    await save();
    expect(requests()).toHaveLength(1);
    answers[0]({ body: { id: 1 } });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(requests()).toHaveLength(2);
    answers[1]({ status: 400, body: { detail: "Shift overlaps an existing shift" } });
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(requests()).toHaveLength(3);
    answers[2]({ body: { id: 3 } });
    await act(() => vi.advanceTimersByTimeAsync(0));

    expect(alerted).toHaveBeenCalledWith("2 shift(s) saved, 1 failed. Please retry failed dates.");
    expect(onBack).toHaveBeenCalledTimes(1);
    expect(shiftsOf(requests())).toEqual(
      [10, 11, 12].map((d) => ({
        employee_id: 7,
        shift_type: "Full Day",
        start_datetime: `2025-03-${d}T16:30:00.000Z`,
        end_datetime: `2025-03-${d + 1}T00:30:00.000Z`,
        notes: "ROLE:Chef |   Stock count ",
      })),
    );
  });

  it("a second press while the days are being sent sends each day once", async () => {
    const answers: ((reply: CloudReply) => void)[] = [];
    const { requests } = installFakeCloud(
      () => new Promise<CloudReply>((done) => answers.push(done)),
    );
    renderPage();
    fillIn("");
    await save();
    const idleWhileSending = screen
      .getByRole("button", { name: "Save Shift" })
      .hasAttribute("disabled");
    await save();
    for (let at = 0; at < answers.length; at++) {
      answers[at]({ body: { id: at + 1 } });
      await act(() => vi.advanceTimersByTimeAsync(0));
    }
    expect(shiftsOf(requests()).map((s) => s.start_datetime)).toEqual(
      [10, 11, 12].map((d) => `2025-03-${d}T16:30:00.000Z`),
    );
    expect(alerted).toHaveBeenCalledTimes(1);
    expect(idleWhileSending).toBe(true);
  });

  it("stays open when every day fails, and a blank comment leaves the role alone", async () => {
    const { requests } = installFakeCloud(() => ({ status: 500, body: { detail: "down" } }));
    const onBack = renderPage();
    fillIn("   ");
    await save();
    expect(alerted).toHaveBeenCalledWith(
      "Failed to save shifts. Please check the times and try again.",
    );
    expect(onBack).not.toHaveBeenCalled();
    expect(shiftsOf(requests()).map((s) => s.notes)).toEqual([
      "ROLE:Chef",
      "ROLE:Chef",
      "ROLE:Chef",
    ]);
    expect(day("10 March 2025")).toHaveAttribute("aria-pressed", "true");
  });

  it("saves all and names the staff member", async () => {
    installFakeCloud(() => ({ body: { id: 1 } }));
    const onBack = renderPage();
    setTime("Start Time", 9, 0, "AM");
    setTime("End Time", 5, 0, "PM");
    await save();
    expect(alerted).toHaveBeenCalledWith("Successfully assigned 1 shift(s) to Asha Rao");
    expect(onBack).toHaveBeenCalledTimes(1);
  });

  it("with no day chosen sends nothing, counts 0 and leaves", async () => {
    const { requests } = installFakeCloud();
    const onBack = renderPage();
    click(day("9 March 2025"));
    setTime("Start Time", 9, 0, "AM");
    setTime("End Time", 5, 0, "PM");
    await save();
    expect(alerted).toHaveBeenCalledWith("Successfully assigned 0 shift(s) to Asha Rao");
    expect(onBack).toHaveBeenCalledTimes(1);
    expect(requests()).toEqual([]);
  });

  it.each<[string, Partial<AssignShiftProps>, boolean, string]>([
    ["no name", { staffName: "" }, true, "Invalid staff data"],
    ["no role", { staffRole: "" }, true, "Invalid staff data"],
    ["no times", {}, false, "Please select start and end times"],
    ["no id", { staffId: null }, true, "Staff ID not found. Please go back and try again."],
    ["id 0", { staffId: 0 }, true, "Staff ID not found. Please go back and try again."],
  ])("with %s says so and sends nothing", async (_, props, withTimes, message) => {
    const { requests } = installFakeCloud();
    const onBack = renderPage(props);
    if (withTimes) {
      setTime("Start Time", 9, 0, "AM");
      setTime("End Time", 5, 0, "PM");
    }
    await save();
    expect(alerted.mock.calls).toEqual([[message]]);
    expect([requests(), onBack.mock.calls]).toEqual([[], []]);
  });

  it.each(["Cancel", "Back"])("leaves by %s without saving", (name) => {
    const { requests } = installFakeCloud();
    const onBack = renderPage();
    click(screen.getByRole("button", { name }));
    expect(onBack).toHaveBeenCalledTimes(1);
    expect(requests()).toEqual([]);
    expect(screen.getByRole("textbox", { name: "Employee" })).toHaveValue("Asha Rao");
  });
});
