// The staff details form's rules, apart from its drawing: the checks before
// an add, the salary read from free text, the employee record sent, the
// texts of a failed add or deletion, the date forms shown and the joining-
// date calendar's month moves.
import { isAxiosError } from "axios";
import type { StaffCreateData } from "../../types/staff";
import type { AlertType } from "../../types/feedback";
import { errorText } from "../../utils/errorText";

export interface StaffFormData {
  email: string;
  fullName: string;
  mobile: string;
  designation: string;
  commAddress: string;
  permAddress: string;
  joiningDate: string;
  salary: string;
  gender: string;
  employeeType: string;
  role: string;
  password: string;
}

/** The employee's details as the staff screen gives them for view mode. */
export interface StaffViewData {
  name: string;
  email: string;
  mobile: string;
  designation: string;
  commAddress: string;
  permAddress: string;
  joiningDate: string;
  salary: string;
  gender: string;
  employeeType: string;
  role: string;
}

export interface AlertText {
  type: AlertType;
  title: string;
  message: string;
}

export const BASE_DESIGNATIONS = ["Manager", "Assistant Manager", "Chef", "Waiter"] as const;
export const ADD_DESIGNATION = "__add_new__";
export const VIEW_ROLES = ["Server", "Kitchen Staff", "Head Staff", "Manager"] as const;

/** Stored employee type, add-mode key, view-mode text. */
export const EMPLOYEE_TYPES = [
  { value: "Full_Time", key: "staff.details.fullTime", view: "Full-time" },
  { value: "Part_Time", key: "staff.details.partTime", view: "Part-time" },
  { value: "Contract", key: "", view: "Contract" },
] as const;

export function emptyForm(data?: StaffViewData | null): StaffFormData {
  return {
    email: data?.email ?? "",
    fullName: data?.name ?? "",
    mobile: data?.mobile ?? "",
    designation: data?.designation ?? "",
    commAddress: data?.commAddress ?? "",
    permAddress: data?.permAddress ?? "",
    joiningDate: data?.joiningDate ?? "",
    salary: data?.salary ?? "",
    gender: data?.gender ?? "",
    employeeType: data?.employeeType ?? "",
    role: data?.role ?? "",
    password: "",
  };
}

/** The first failed check of an add, in the order the user is told; none when all pass. */
export function checkForm(form: StaffFormData): AlertText | null {
  // Only a text with no character at all is empty: blanks are content.
  const { fullName, email, mobile, designation, password } = form;
  if (!fullName || !email || !mobile || !designation || !password) {
    return {
      type: "warning",
      title: "Missing Fields",
      message:
        "Please fill in all required fields: Full Name, Email, Mobile, Designation, and Password",
    };
  }
  if (!form.gender)
    return { type: "warning", title: "Missing Field", message: "Please select a Gender" };
  if (!form.employeeType)
    return { type: "warning", title: "Missing Field", message: "Please select an Employee Type" };
  if (!form.joiningDate)
    return { type: "warning", title: "Missing Field", message: "Please select a Joining Date" };
  return null;
}

const LEADING_NUMBER = /^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/;

/** The longest leading decimal number of the text, else 0: "25,000" gives 25. */
export function parseSalary(text: string): number {
  const match = LEADING_NUMBER.exec(text);
  if (!match) return 0;
  const value = Number(match[1]);
  return Number.isFinite(value) ? value : 0;
}

/** The record sent to create the employee; nothing is trimmed. */
export function employeeRecord(form: StaffFormData, permissions: string[]): StaffCreateData {
  return {
    full_name: form.fullName,
    phone: form.mobile,
    designation: form.designation,
    email: form.email,
    communication_address: form.commAddress || "",
    permanent_address: form.permAddress || "",
    gender: form.gender,
    employee_type: form.employeeType,
    joining_date: form.joiningDate,
    salary: parseSalary(form.salary),
    status: "Active",
    can_login: false,
    password: form.password,
    permissions: [...permissions],
  };
}

export function outcomeAlert(uploaded: number, failedNames: string[]): AlertText {
  if (failedNames.length > 0) {
    return {
      type: "warning",
      title: "Staff Added with Warnings",
      message: `Staff member added successfully! However, ${failedNames.length} document(s) failed to upload: ${failedNames.join(", ")}. You can upload them later from the staff details page.`,
    };
  }
  if (uploaded > 0) {
    return {
      type: "success",
      title: "Success",
      message: `Staff member added successfully with ${uploaded} document(s) uploaded!`,
    };
  }
  return { type: "success", title: "Success", message: "Staff member added successfully!" };
}

type Fields = Record<string, unknown>;
const isRecord = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown): string => (typeof value === "string" ? value : "");

/** The back end's answer the error carries, when it carries one. */
export function answerOf(error: unknown): Fields | undefined {
  if (isAxiosError(error)) {
    const data: unknown = error.response?.data;
    return isRecord(data) ? data : undefined;
  }
  if (isRecord(error) && isRecord(error.details)) return error.details;
  return undefined;
}

function validationList(detail: unknown[]): string {
  return detail
    .map((entry) => {
      const fields = isRecord(entry) ? entry : {};
      const loc = Array.isArray(fields.loc) ? fields.loc.map(String).join(".") : "";
      return `${loc}: ${text(fields.msg)}`;
    })
    .join(", ");
}

const DUPLICATE = /duplicate|already exists|unique constraint/i;
const ADD_FAILED = "Failed to add staff member";

/** The "Error" alert of a failed add, or "Staff Already Exists" for a duplicate. */
export function addFailureAlert(error: unknown): AlertText {
  const answer = answerOf(error);
  let message: string;
  if (answer) {
    const detail = answer.detail;
    message = Array.isArray(detail)
      ? validationList(detail)
      : (isRecord(detail) && text(detail.msg)) ||
        text(detail) ||
        text(answer.message) ||
        text(answer.error) ||
        ADD_FAILED;
  } else {
    message = (error instanceof Error && error.message) || ADD_FAILED;
  }
  if (DUPLICATE.test(message)) {
    return {
      type: "error",
      title: "Staff Already Exists",
      message:
        "A staff member with this Email or Mobile number already exists. Please use a different Email or Mobile number.",
    };
  }
  return { type: "error", title: "Error", message };
}

export interface DeleteButton {
  label: string;
  confirmTitle: string;
  confirmText: string;
  success: string;
  prefix: string;
  fallback: string;
}

// None of the three sends anything but the deletion: the page has no call
// that mails an employee's details.
export const DELETE_BUTTONS: DeleteButton[] = [
  {
    label: "Send Employee Details To My Email & Delete",
    confirmTitle: "Send & Delete Employee",
    confirmText: "Are you sure you want to send employee details to email and delete?",
    success: "Employee deleted successfully",
    prefix: "Failed to delete employee: ",
    fallback: "Failed to delete employee",
  },
  {
    label: "Remove Employee Details?",
    confirmTitle: "Remove Employee",
    confirmText: "Are you sure you want to remove this employee?",
    success: "Employee removed successfully",
    prefix: "Failed to remove employee: ",
    fallback: "Failed to remove employee",
  },
  {
    label: "Delete",
    confirmTitle: "Delete Employee",
    confirmText: "Are you sure you want to delete this employee? This action cannot be undone.",
    success: "Employee deleted successfully",
    prefix: "Failed to delete employee: ",
    fallback: "Failed to delete employee",
  },
];

export function deleteFailureMessage(button: DeleteButton, error: unknown): string {
  const answer = answerOf(error) ?? {};
  const detail = answer.detail;
  const reason =
    text(answer.message) ||
    text(answer.error) ||
    (typeof detail === "string" ? detail : detail !== undefined ? JSON.stringify(detail) : "") ||
    errorText(error, "") ||
    button.fallback;
  return button.prefix + reason;
}

const YMD = /^(\d{4})-(\d{2})-(\d{2})$/;

/** "January 6, 2026" for the stored day, the same in every time zone; other text unchanged. */
export function formatLongDate(value: string): string {
  const match = YMD.exec(value);
  if (!match) return value;
  const day = new Date(Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])));
  if (Number.isNaN(day.getTime()) || day.getUTCDate() !== Number(match[3])) return value;
  return day.toLocaleDateString("en-US", {
    year: "numeric",
    month: "long",
    day: "numeric",
    timeZone: "UTC",
  });
}

const two = (n: number) => String(n).padStart(2, "0");

/** "01/06/26 03:45 PM" in local time. */
export function formatViewStamp(now: Date): string {
  const hours = now.getHours() % 12 || 12;
  const period = now.getHours() < 12 ? "AM" : "PM";
  return `${two(now.getMonth() + 1)}/${two(now.getDate())}/${two(now.getFullYear() % 100)} ${two(hours)}:${two(now.getMinutes())} ${period}`;
}

/** The local calendar day as YYYY-MM-DD. */
export function toYmd(day: Date): string {
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}

/** The same day of the month in the given month, or that month's last day when shorter. */
export function inMonth(day: Date, year: number, month: number): Date {
  const last = new Date(year, month + 1, 0).getDate();
  return new Date(year, month, Math.min(day.getDate(), last));
}

/** One month back (-1) or forward (+1), across year ends. */
export function moveMonth(day: Date, step: -1 | 1): Date {
  return inMonth(day, day.getFullYear(), day.getMonth() + step);
}

/** Leading empty cells (the weekday of day 1, Sunday 0), then the days. */
export function monthGrid(year: number, month: number): (number | null)[] {
  const lead = new Date(year, month, 1).getDay();
  const length = new Date(year, month + 1, 0).getDate();
  return [...Array.from({ length: lead }, () => null), ...Array.from({ length }, (_, i) => i + 1)];
}

export function viewEmployeeType(stored: string): string {
  return EMPLOYEE_TYPES.find((type) => type.value === stored)?.view ?? "";
}

export function viewRole(role: string): string {
  return (VIEW_ROLES as readonly string[]).includes(role) ? role : "";
}
