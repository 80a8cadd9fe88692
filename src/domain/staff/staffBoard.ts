// The staff board's rules that need no screen: cards, who is on duty, the
// attendance texts, which view stands in the board's place and what the
// views are handed.
import type { AttendanceSession, AttendanceSessionsResponse, StaffForUI } from "../../types/staff";
import type { StaffViewData } from "./staffDetailsForm";
import { errorText } from "../../utils/errorText";

/** A card of the board. */
export interface StaffMember extends StaffForUI {
  initials: string;
}

export const LOAD_FAILED = "Failed to load staff members. Please try again.";
export const PERMISSIONS_READ_FAILED = "Failed to get employee data after updating permissions";
export const PERMISSIONS_SAVE_FAILED =
  "Failed to save permissions. Please check the backend logs for details.";
export const NO_PERMISSIONS_CONFIRM =
  "No permissions selected. This staff member will have no special access. Continue?";
export const CLOCK_IN = { location: "Desktop App", device_id: "desktop-client" } as const;
export const CLOCK_OUT_NOTE = "Clocked out via Desktop App";

/** First letters of the blank-separated words, upper case, at most two. */
export function initialsOf(name: string): string {
  return name
    .split(" ")
    .filter((word) => word !== "")
    .map((word) => word[0])
    .join("")
    .toUpperCase()
    .slice(0, 2);
}

export const toMember = (staff: StaffForUI, isOnline: boolean): StaffMember => ({
  ...staff,
  isOnline,
  initials: initialsOf(staff.name ?? ""),
});

/**
 * On duty while one of the day's sessions is still open: its clock-out is
 * null. A session that carries no clock-out field at all does not count.
 */
export function isOnDuty(answer: AttendanceSessionsResponse | undefined): boolean {
  const sessions = answer?.data?.sessions;
  return Array.isArray(sessions) && sessions.some((s) => s.logout_timestamp === null);
}

/** The session's own status, else whether it was closed. */
export const sessionStatus = (session: AttendanceSession): string =>
  session.status || (session.logout_timestamp ? "Completed" : "Active");

/** "2h 15m"; nothing for a missing or zero count. */
export function formatDuration(minutes: number | undefined | null): string | null {
  if (!minutes) return null;
  return `${Math.floor(minutes / 60)}h ${minutes % 60}m`;
}

/** A moment's local time of day, or "---" when there is none. */
export const localTime = (iso: string | null | undefined): string =>
  iso ? new Date(iso).toLocaleTimeString() : "---";

/** Which view the board's place shows: the first open one of these, in this order. */
export type StaffView = "assignShift" | "documents" | "details" | "calendar" | "board";

export interface OpenViews {
  showAssignShift: boolean;
  showEmployeeDocuments: boolean;
  showStaffDetails: boolean;
  showViewShift: boolean;
}

export function viewShown(open: OpenViews): StaffView {
  if (open.showAssignShift) return "assignShift";
  if (open.showEmployeeDocuments) return "documents";
  if (open.showStaffDetails) return "details";
  if (open.showViewShift) return "calendar";
  return "board";
}

/** The details form's values, made afresh from the card; every missing value empty. */
export function staffDataOf(member: StaffMember | undefined): StaffViewData | null {
  if (!member) return null;
  const text = (value: unknown) => (typeof value === "string" ? value : "");
  return {
    name: text(member.name),
    email: text(member.email),
    mobile: text(member.phone),
    designation: text(member.designation) || text(member.role),
    commAddress: text(member.communicationAddress),
    permAddress: text(member.permanentAddress),
    joiningDate: text(member.joiningDate),
    salary: member.salary ? String(member.salary) : "",
    gender: text(member.gender),
    employeeType: text(member.employeeType),
    role: text(member.role),
  };
}

/** A failed permission save's text: its message, else the answer body's detail or message. */
export function permissionFailureText(error: unknown): string {
  const message = errorText(error, "");
  if (message) return message;
  const body = (error as { response?: { data?: unknown } } | null)?.response?.data;
  if (typeof body === "object" && body !== null) {
    const { detail, message: bodyMessage } = body as { detail?: unknown; message?: unknown };
    const msg = (detail as { msg?: unknown } | null)?.msg;
    for (const candidate of [msg, detail, bodyMessage])
      if (typeof candidate === "string" && candidate) return candidate;
  }
  return PERMISSIONS_SAVE_FAILED;
}
