// Staff records: employees, their permissions, scheduled shifts, documents
// and attendance, with the JSON keys the cloud back end uses. Ids are integers.

/** An employee as the cloud back end sends it. */
export interface StaffDetails {
  id: number;
  full_name: string;
  phone: string;
  designation: string;
  email: string;
  communication_address: string;
  permanent_address: string;
  /** "Male", "Female" or "Other". */
  gender: string;
  /** "Full_Time", "Part_Time" or "Contract". */
  employee_type: string;
  /** YYYY-MM-DD. */
  joining_date: string;
  salary: number;
  status: string;
  can_login: boolean;
  permissions?: string[] | null;
}

/** An employee as the screens use it. */
export interface StaffForUI {
  id: number;
  name: string;
  role: string;
  /** The back end sends no picture. */
  image: string | null;
  /** Set by the staff screen from the day's attendance. */
  isOnline: boolean;
  email: string;
  phone: string;
  designation: string;
  communicationAddress: string;
  permanentAddress: string;
  gender: string;
  employeeType: string;
  joiningDate: string;
  salary: number;
  permissions: string[];
}

/** Plain copies; `status` and `can_login` are not carried over. */
export function mapEmployeeToUI(employee: StaffDetails): StaffForUI {
  return {
    id: employee.id,
    name: employee.full_name,
    role: employee.designation,
    image: null,
    isOnline: false,
    email: employee.email,
    phone: employee.phone,
    designation: employee.designation,
    communicationAddress: employee.communication_address,
    permanentAddress: employee.permanent_address,
    gender: employee.gender,
    employeeType: employee.employee_type,
    joiningDate: employee.joining_date,
    salary: employee.salary,
    permissions: employee.permissions ?? [],
  };
}

/** What the page gives to create an employee; the service fills the defaults. */
export type StaffCreateData = Omit<StaffDetails, "id" | "status" | "can_login" | "permissions"> & {
  status?: string;
  can_login?: boolean;
  password?: string;
  permissions: string[];
};

/** The permission names, sent and received unchanged, in the order the screens offer them. */
export const EMPLOYEE_PERMISSIONS = [
  "Orders",
  "Menu",
  "Inventory",
  "Reports",
  "Staff Management",
  "Analytics",
  "Customer Data",
] as const;

export type EmployeePermission = (typeof EMPLOYEE_PERMISSIONS)[number];

/** The kinds of employee document, label and code, in the order the screens offer them. */
export const DOCUMENT_TYPES = [
  { label: "Aadhaar Card", value: "AADHAR" },
  { label: "PAN Card", value: "PAN" },
  { label: "Resume", value: "RESUME" },
  { label: "Contract Agreement", value: "CONTRACT" },
  { label: "Shift History Report", value: "SHIFT_HISTORY" },
  { label: "Salary History Report", value: "SALARY_HISTORY" },
] as const;

export type DocumentType = (typeof DOCUMENT_TYPES)[number]["value"];

/** The kind of a shift; the value is what travels. */
export const ShiftType = {
  Hourly: "Hourly",
  HalfDay: "Half Day",
  FullDay: "Full Day",
} as const;

export type ShiftType = (typeof ShiftType)[keyof typeof ShiftType];

export interface Shift {
  id: number;
  employee_id: number;
  shift_type: ShiftType;
  /** ISO 8601; the page sends UTC with milliseconds and a closing Z. */
  start_datetime: string;
  end_datetime: string;
  /** "ROLE:" and the role, then " | " and the comment when there is one. */
  notes?: string;
}

export interface ShiftCreateRequest {
  employee_id: number;
  shift_type: ShiftType;
  start_datetime: string;
  end_datetime: string;
  notes?: string;
}

/** Filters of the shift list; one not given is left out of the query. */
export interface ShiftFilters {
  employee_id?: number;
  from_date?: string;
  to_date?: string;
}

export interface StaffDocumentEntry {
  document_id: number;
  staff_id: number;
  doc_type: string;
  original_filename: string;
  file_size: number;
  uploaded_at: string;
  description?: string | null;
  uploaded_by_id?: number | null;
  is_verified?: boolean;
}

export type StaffDocumentMetadata = StaffDocumentEntry;
export type StaffDocumentListItem = StaffDocumentEntry;

export interface StaffDocumentResponse {
  success: boolean;
  data?: StaffDocumentMetadata | null;
  message?: string;
}

export interface StaffDocumentListData {
  staff_id: number;
  documents: StaffDocumentListItem[];
  total_count: number;
}

export interface StaffDocumentListResponse {
  success: boolean;
  data?: StaffDocumentListData | null;
  message?: string;
}

/** A document read back: its bytes, a file name that is never empty, and its content type. */
export interface DownloadedStaffDocument {
  blob: Blob;
  filename: string;
  contentType?: string;
}

export interface ClockInData {
  /** The moment as an ISO 8601 text in UTC. */
  timestamp: string;
  location?: string;
  device_id?: string;
}

export interface ClockOutData {
  timestamp: string;
  notes?: string;
}

/** Dates of the sessions read, YYYY-MM-DD: one day, or a period. */
export interface AttendanceDates {
  specific_date?: string;
  start_date?: string;
  end_date?: string;
}

export interface AttendanceSession {
  date: string;
  status: string;
  login_timestamp: string;
  /** Null while the employee is still on duty. */
  logout_timestamp: string | null;
  no_of_minutes_worked?: number;
}

export interface AttendanceSessionsData {
  date: string;
  total_sessions: number;
  sessions: AttendanceSession[];
}

export interface AttendanceSessionsResponse {
  success: boolean;
  message?: string;
  data: AttendanceSessionsData;
}
