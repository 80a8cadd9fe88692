import { describe, expect, it } from "vitest";
import type { AttendanceSessionsResponse } from "../../types/staff";
import {
  formatDuration,
  initialsOf,
  isOnDuty,
  permissionFailureText,
  PERMISSIONS_SAVE_FAILED,
  viewShown,
  type OpenViews,
} from "./staffBoard";

const day = (sessions: unknown[]) =>
  ({ success: true, data: { date: "2026-05-06", total_sessions: 0, sessions } }) as
    AttendanceSessionsResponse | undefined;

describe("cards", () => {
  it.each([
    ["ravi kumar teja", "RK"],
    ["Meena", "M"],
    ["  Asha   Rao ", "AR"],
    ["", ""],
  ])("%j has the initials %j", (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });

  it.each([
    [
      "one open and one closed session",
      [{ logout_timestamp: "x" }, { logout_timestamp: null }],
      true,
    ],
    ["only a closed session", [{ logout_timestamp: "x" }], false],
    ["a session without a clock-out field", [{ login_timestamp: "x" }], false],
    ["no sessions", [], false],
  ])("%s → on duty %s", (_, sessions, onDuty) => {
    expect(isOnDuty(day(sessions))).toBe(onDuty);
  });

  it("takes an answer without sessions for off duty", () => {
    expect(isOnDuty({} as AttendanceSessionsResponse)).toBe(false);
  });
});

describe("attendance duration", () => {
  it.each([
    [135, "2h 15m"],
    [60, "1h 0m"],
    [5, "0h 5m"],
    [0, null],
    [undefined, null],
  ])("%s minutes → %s", (minutes, text) => {
    expect(formatDuration(minutes)).toBe(text);
  });
});

describe("the view in the board's place", () => {
  const none: OpenViews = {
    showAssignShift: false,
    showEmployeeDocuments: false,
    showStaffDetails: false,
    showViewShift: false,
  };
  it.each<[Partial<OpenViews>, string]>([
    [{}, "board"],
    [{ showViewShift: true }, "calendar"],
    [{ showViewShift: true, showStaffDetails: true }, "details"],
    [{ showStaffDetails: true, showEmployeeDocuments: true }, "documents"],
    [{ showStaffDetails: true, showEmployeeDocuments: true, showAssignShift: true }, "assignShift"],
    [{ showViewShift: true, showAssignShift: true }, "assignShift"],
  ])("%j shows %s", (open, view) => {
    expect(viewShown({ ...none, ...open })).toBe(view);
  });
});

describe("a failed permission save's text", () => {
  const answered = (data: unknown) => Object.assign(new Error(""), { response: { data } });
  it.each([
    ["the failure's message", new Error("Backend error: nope"), "Backend error: nope"],
    ["detail.msg of the body", answered({ detail: { msg: "bad name" } }), "bad name"],
    ["the body's detail", answered({ detail: "refused" }), "refused"],
    ["the body's message", answered({ message: "later" }), "later"],
    ["the fixed text", answered({}), PERMISSIONS_SAVE_FAILED],
    ["the fixed text for a non-error", "boom", PERMISSIONS_SAVE_FAILED],
  ])("%s", (_, failure, text) => {
    expect(permissionFailureText(failure)).toBe(text);
  });
});
