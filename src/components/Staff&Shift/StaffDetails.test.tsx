import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { staffService } from "../../services/staffService";
import { answerError } from "../../testing/answerError";
import { PICKER_DELAY_MS, StaffDetails, type StaffDetailsProps } from "./StaffDetails";
import {
  addFailureAlert,
  checkForm,
  emptyForm,
  formatLongDate,
  formatViewStamp,
  moveMonth,
  parseSalary,
  type StaffViewData,
} from "../../domain/staff/staffDetailsForm";

const zone = process.env.TZ;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  vi.setSystemTime(new Date(2026, 0, 6, 15, 45));
});

afterEach(() => {
  process.env.TZ = zone;
  // An alert that outlived its view holds the frame's keys until it is closed.
  document
    .querySelectorAll<HTMLElement>('.detached-alert button[aria-label="Close"]')
    .forEach((close) => fireEvent.click(close));
  document.body.innerHTML = "";
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("form rules", () => {
  const filled = {
    ...emptyForm(),
    fullName: "   ",
    email: "a@b",
    mobile: "1",
    designation: "Chef",
    password: "p",
    gender: "Male",
    employeeType: "Contract",
    joiningDate: "2026-01-06",
  };

  it.each([
    [{ email: "" }, "Missing Fields"],
    [{ password: "" }, "Missing Fields"],
    [{ gender: "" }, "Please select a Gender"],
    [{ gender: "", employeeType: "" }, "Please select a Gender"],
    [{ employeeType: "" }, "Please select an Employee Type"],
    [{ joiningDate: "" }, "Please select a Joining Date"],
  ])("checks in order: %j fails with %s", (change, text) => {
    const alert = checkForm({ ...filled, ...change });
    expect(`${alert?.title} ${alert?.message}`).toContain(text);
  });

  it("takes blanks as content", () => {
    expect(checkForm(filled)).toBeNull();
  });

  it.each([
    ["", 0],
    ["12.5k", 12.5],
    ["abc", 0],
    ["-5", -5],
    ["25,000", 25],
    ["  1e3x", 1000],
    [".5", 0.5],
  ])("reads salary %j as %d", (text, value) => {
    expect(parseSalary(text)).toBe(value);
  });

  it.each<[unknown, string, string]>([
    [answerError({ detail: "DUPLICATE key" }), "Staff Already Exists", "already exists"],
    [answerError({ detail: { msg: "bad phone" } }), "Error", "bad phone"],
    [
      answerError({
        detail: [
          { loc: ["body", "email"], msg: "not an email" },
          { loc: ["body", "phone"], msg: "too long" },
        ],
      }),
      "Error",
      "body.email: not an email, body.phone: too long",
    ],
    [answerError({ error: "unique constraint failed" }), "Staff Already Exists", "Email or Mobile"],
    [answerError({}), "Error", "Failed to add staff member"],
    [new Error("Network Error"), "Error", "Network Error"],
    ["odd", "Error", "Failed to add staff member"],
  ])("tells a failed add %#", (error, title, text) => {
    const alert = addFailureAlert(error);
    expect(alert.title).toBe(title);
    expect(alert.message).toContain(text);
  });

  it.each([
    ["2026-01-31", 1, "2026-02-28"],
    ["2024-01-31", 1, "2024-02-29"],
    ["2026-03-31", -1, "2026-02-28"],
    ["2026-12-15", 1, "2027-01-15"],
    ["2026-01-15", -1, "2025-12-15"],
  ] as const)("moves %s by %d month to %s", (from, step, to) => {
    const [y, m, d] = from.split("-").map(Number);
    const moved = moveMonth(new Date(y, m - 1, d), step);
    expect([moved.getFullYear(), moved.getMonth() + 1, moved.getDate()]).toEqual(
      to.split("-").map(Number),
    );
  });

  it.each(["UTC", "America/Los_Angeles", "Pacific/Kiritimati"])(
    "shows the stored day as itself in %s",
    (tz) => {
      process.env.TZ = tz;
      expect(formatLongDate("2026-01-06")).toBe("January 6, 2026");
      expect(formatLongDate("soon")).toBe("soon");
    },
  );

  it("stamps the view as month/day/year hours:minutes", () => {
    expect(formatViewStamp(new Date(2026, 0, 6, 15, 45))).toBe("01/06/26 03:45 PM");
    expect(formatViewStamp(new Date(2026, 0, 6, 0, 5))).toBe("01/06/26 12:05 AM");
  });
});

function mount(overrides: Partial<StaffDetailsProps> = {}) {
  const calls: string[] = [];
  const props: StaffDetailsProps = {
    onClose: vi.fn(() => calls.push("close")),
    onStaffAdded: vi.fn(() => calls.push("added")),
    onOpenAssignShift: vi.fn(),
    onOpenEmployeeDocuments: vi.fn(),
    ...overrides,
  };
  const view = render(
    <LanguageProvider>
      <StaffDetails {...props} />
    </LanguageProvider>,
  );
  return { ...view, props, calls };
}

async function settle() {
  await act(async () => {
    await vi.runAllTimersAsync();
  });
}

function fillRequired() {
  const type = (placeholder: string, value: string) =>
    fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });
  type("Email Address *", "kiran@example.test");
  type("Login Password *", "secret");
  type("Full Name *", "Kiran Das");
  type("Mobile Number *", "9876543210");
  fireEvent.change(screen.getByLabelText("Designation"), { target: { value: "Chef" } });
  fireEvent.change(screen.getByLabelText("Gender"), { target: { value: "Male" } });
  fireEvent.change(screen.getByLabelText("Employee Type"), { target: { value: "Full_Time" } });
  fireEvent.change(screen.getByLabelText("Salary (Fixed Amount) *"), {
    target: { value: "25,000" },
  });
  fireEvent.click(screen.getByPlaceholderText("Select Joining Date"));
  fireEvent.click(screen.getByRole("button", { name: "OK" }));
}

async function queue(label: string, name: string) {
  fireEvent.click(screen.getByRole("button", { name: "Upload Documents" }));
  const input = screen.getByTestId<HTMLInputElement>("staff-document-input");
  const clicked = vi.spyOn(input, "click").mockImplementation(() => {});
  fireEvent.click(screen.getByRole("button", { name: label }));
  expect(clicked).not.toHaveBeenCalled();
  act(() => vi.advanceTimersByTime(PICKER_DELAY_MS));
  expect(clicked).toHaveBeenCalledTimes(1);
  fireEvent.change(input, { target: { files: [new File(["x"], name)] } });
  expect(input.value).toBe("");
  expect(screen.getByRole("alertdialog")).toHaveTextContent(
    `"${name}" will be uploaded as ${label} when you save the staff member.`,
  );
  fireEvent.click(screen.getByRole("button", { name: "OK" }));
  await settle();
}

describe("adding a staff member", () => {
  it("sends the untrimmed record, uploads in queue order and names the failures", async () => {
    const create = vi
      .spyOn(staffService, "createEmployee")
      .mockResolvedValue({ id: 7 } as Awaited<ReturnType<typeof staffService.createEmployee>>);
    const uploads: string[] = [];
    vi.spyOn(staffService, "uploadStaffDocument").mockImplementation(async (id, file, type) => {
      uploads.push(`${id} ${(file as File).name} ${type}`);
      if ((file as File).name !== "a.pdf") throw new Error("refused");
      return {} as never;
    });
    const { calls } = mount();
    fillRequired();
    fireEvent.click(screen.getByRole("button", { name: "Menu" }));
    fireEvent.click(screen.getByRole("button", { name: "Orders" }));
    fireEvent.click(screen.getByRole("button", { name: "Inventory" }));
    fireEvent.click(screen.getByRole("button", { name: "Inventory" }));
    await queue("Resume", "b.pdf");
    await queue("Aadhaar Card", "a.pdf");
    await queue("PAN Card", "c.pdf");

    fireEvent.click(screen.getByRole("button", { name: "Add Staff Member" }));
    await settle();

    expect(create).toHaveBeenCalledWith({
      full_name: "Kiran Das",
      phone: "9876543210",
      designation: "Chef",
      email: "kiran@example.test",
      communication_address: "",
      permanent_address: "",
      gender: "Male",
      employee_type: "Full_Time",
      joining_date: "2026-01-06",
      salary: 25,
      status: "Active",
      can_login: false,
      password: "secret",
      permissions: ["Menu", "Orders"],
    });
    expect(uploads).toEqual(["7 b.pdf RESUME", "7 a.pdf AADHAR", "7 c.pdf PAN"]);
    expect(calls).toEqual(["added", "close"]);
    const alert = screen.getByRole("alertdialog");
    expect(alert).toHaveTextContent("Staff Added with Warnings");
    expect(alert).toHaveTextContent("2 document(s) failed to upload: b.pdf, c.pdf.");
  });

  it("keeps the form when the answer has no id, and uploads nothing", async () => {
    vi.spyOn(staffService, "createEmployee").mockResolvedValue({} as never);
    const upload = vi.spyOn(staffService, "uploadStaffDocument");
    const { calls } = mount();
    fillRequired();
    await queue("Resume", "cv.pdf");
    fireEvent.click(screen.getByRole("button", { name: "Add Staff Member" }));
    await settle();
    expect(upload).not.toHaveBeenCalled();
    expect(calls).toEqual([]);
    expect(screen.getByRole("alertdialog")).toHaveTextContent(
      "Staff created but ID not returned from server",
    );
    expect(screen.getByPlaceholderText("Full Name *")).toHaveValue("Kiran Das");
    expect(screen.getByRole("button", { name: "Add Staff Member" })).toBeEnabled();
  });

  it("locks the footer while the add runs and reports a plain success", async () => {
    let finish: (value: unknown) => void = () => {};
    vi.spyOn(staffService, "createEmployee").mockReturnValue(
      new Promise((resolve) => (finish = resolve)) as never,
    );
    mount();
    fillRequired();
    fireEvent.click(screen.getByRole("button", { name: "Add Staff Member" }));
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Add Staff Member" })).toBeDisabled();
    finish({ id: 3 });
    await settle();
    expect(screen.getByRole("alertdialog")).toHaveTextContent("Staff member added successfully!");
  });

  it("adds a typed designation once and selects it", () => {
    mount();
    fireEvent.change(screen.getByLabelText("Designation"), { target: { value: "__add_new__" } });
    const dialog = screen.getByRole("dialog", { name: "Add New Designation" });
    const field = within(dialog).getByPlaceholderText("Enter designation name");
    expect(within(dialog).getByRole("button", { name: "Add" })).toBeDisabled();
    fireEvent.change(field, { target: { value: " Sous Chef " } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(screen.getByLabelText("Designation")).toHaveValue("Sous Chef");
    fireEvent.change(screen.getByLabelText("Designation"), { target: { value: "__add_new__" } });
    fireEvent.change(screen.getByPlaceholderText("Enter designation name"), {
      target: { value: "Sous Chef" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(screen.getByRole("dialog", { name: "Add New Designation" })).toBeInTheDocument();
  });
});

describe("viewing a staff member", () => {
  const data: StaffViewData = {
    name: "Asha",
    email: "asha@example.test",
    mobile: "1",
    designation: "Chef",
    commAddress: "",
    permAddress: "",
    joiningDate: "2026-01-06",
    salary: "100",
    gender: "Female",
    employeeType: "Intern",
    role: "Chef",
  };

  it.each([
    ["Intern", "Chef", "Employee Type *", "Role *"],
    ["Full_Time", "Manager", "Full-time", "Manager"],
    ["Part_Time", "Server", "Part-time", "Server"],
  ])("shows type %s and role %s as %s and %s", (employeeType, role, typeText, roleText) => {
    mount({ staffId: 4, staffData: { ...data, employeeType, role } });
    const shown = (label: string) => {
      const select = screen.getByLabelText<HTMLSelectElement>(label);
      return select.options[select.selectedIndex].text;
    };
    expect(shown("Employee Type")).toBe(typeText);
    expect(shown("Role")).toBe(roleText);
    expect(screen.getByLabelText("Joining Date")).toHaveValue("January 6, 2026");
    expect(screen.getByText("01/06/26 03:45 PM")).toBeInTheDocument();
  });

  it.each([
    ["Delete", { message: "in use" }, "Failed to delete employee: in use"],
    ["Remove Employee Details?", {}, "Failed to remove employee: Request failed"],
  ])("tells a refused %s", async (label, answer, text) => {
    vi.spyOn(staffService, "deleteEmployee").mockRejectedValue(answerError(answer));
    const { calls } = mount({ staffId: 4, staffData: data });
    fireEvent.click(screen.getByRole("button", { name: label }));
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    await settle();
    expect(screen.getByRole("alertdialog")).toHaveTextContent(text);
    expect(calls).toEqual([]);
  });

  it("deletes after the confirmation and the alert outlives the view", async () => {
    const remove = vi.spyOn(staffService, "deleteEmployee").mockResolvedValue();
    const { calls, unmount } = mount({ staffId: 4, staffData: data });
    fireEvent.click(
      screen.getByRole("button", { name: "Send Employee Details To My Email & Delete" }),
    );
    expect(screen.getByRole("alertdialog")).toHaveTextContent(
      "Are you sure you want to send employee details to email and delete?",
    );
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    await settle();
    expect(remove).toHaveBeenCalledWith(4);
    expect(calls).toEqual(["added", "close"]);
    unmount();
    expect(screen.getByRole("alertdialog")).toHaveTextContent("Employee deleted successfully");
  });
});

describe("the alert that outlives the view", () => {
  const FRAME_KEYS = ["s", "a", "w", "b", "F7"];
  const data = { ...emptyForm(), name: "Asha" } as unknown as StaffViewData;

  it.each<[string, () => ReturnType<typeof mount>, () => void]>([
    [
      "adding an employee",
      () => {
        vi.spyOn(staffService, "createEmployee").mockResolvedValue({ id: 3 } as never);
        return mount();
      },
      () => {
        fillRequired();
        fireEvent.click(screen.getByRole("button", { name: "Add Staff Member" }));
      },
    ],
    [
      "deleting an employee",
      () => {
        vi.spyOn(staffService, "deleteEmployee").mockResolvedValue();
        return mount({ staffId: 4, staffData: data });
      },
      () => {
        fireEvent.click(screen.getByRole("button", { name: "Delete" }));
        fireEvent.click(screen.getByRole("button", { name: "OK" }));
      },
    ],
  ])("after %s holds the frame's keys until it is closed", async (_, open, finish) => {
    const { unmount } = open();
    finish();
    await settle();
    unmount();
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    for (const key of FRAME_KEYS) fireEvent.keyDown(document.body, { key });
    expect(frame).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    await settle();
    expect(screen.queryByRole("alertdialog")).toBeNull();
    fireEvent.keyDown(document.body, { key: "s" });
    expect(frame).toHaveBeenCalledTimes(1);
    document.removeEventListener("keydown", frame);
  });
});
