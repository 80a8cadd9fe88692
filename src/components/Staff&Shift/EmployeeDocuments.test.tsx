import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { APP_LANGUAGE_KEY, LanguageProvider } from "../../context/LanguageContext";
import { staffService } from "../../services/staffService";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import { deferred } from "../../testing/deferred";
import type {
  AttendanceSessionsResponse,
  DownloadedStaffDocument,
  StaffDocumentListResponse,
} from "../../types/staff";
import { EmployeeDocuments, type EmployeeDocumentsProps } from "./EmployeeDocuments";

let host: FakeHost | undefined;
let alerted: ReturnType<typeof vi.fn>;
let created: string[];
let revoked: string[];

beforeEach(() => {
  alerted = vi.fn();
  vi.spyOn(window, "alert").mockImplementation(alerted);
  created = [];
  revoked = [];
  URL.createObjectURL = vi.fn(() => {
    created.push(`blob:${created.length + 1}`);
    return created.at(-1)!;
  });
  URL.revokeObjectURL = vi.fn((url: string) => void revoked.push(url));
});

afterEach(() => {
  host?.uninstall();
  host = undefined;
  localStorage.clear();
  vi.restoreAllMocks();
});

const listOf = (...names: string[]): StaffDocumentListResponse => ({
  success: true,
  data: {
    staff_id: 1,
    total_count: names.length,
    documents: names.map((name, index) => ({
      document_id: 7 + index,
      staff_id: 1,
      doc_type: "AADHAR",
      original_filename: name,
      file_size: 1,
      uploaded_at: "",
    })),
  },
});

const report = (date: string): AttendanceSessionsResponse => ({
  success: true,
  data: { date, total_sessions: 0, sessions: [] },
});

const pdf = (filename: string): DownloadedStaffDocument => ({
  blob: new Blob(["%PDF"], { type: "application/pdf" }),
  filename,
  contentType: "application/pdf",
});

function mount(props: Partial<EmployeeDocumentsProps> = {}) {
  return render(
    <LanguageProvider>
      <EmployeeDocuments onClose={vi.fn()} staffId={1} staffName="Kiran Das" {...props} />
    </LanguageProvider>,
  );
}

const flush = () => act(async () => {});

describe("the document list", () => {
  it("drops a late answer for an employee no longer chosen", async () => {
    const answers = new Map<number, (value: StaffDocumentListResponse) => void>();
    vi.spyOn(staffService, "getStaffDocuments").mockImplementation(
      (id) => new Promise((resolve) => answers.set(id, resolve)),
    );
    mount({
      staffList: [
        { id: 1, name: "Kiran Das", role: "Chef" },
        { id: 2, name: "Asha", role: "Waiter" },
      ],
    });
    fireEvent.click(screen.getByRole("button", { name: "Kiran Das" }));
    fireEvent.click(screen.getByRole("option", { name: "Asha" }));
    await act(async () => answers.get(2)!(listOf("asha.pdf")));
    await act(async () => answers.get(1)!(listOf("kiran.pdf")));
    expect(screen.getByText("asha.pdf")).toBeInTheDocument();
    expect(screen.queryByText("kiran.pdf")).toBeNull();
  });
});

describe("previews and saving", () => {
  beforeEach(() => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf("a.pdf"));
  });

  it.each([
    ["application/pdf", false],
    ["image/png", true],
    ["text/plain; charset=utf-8", true],
    ["text/html", false],
    ["image/svg+xml", false],
  ])("shows %s in a locked frame: %s", async (contentType, framed) => {
    vi.spyOn(staffService, "viewStaffDocument").mockResolvedValue({
      blob: new Blob(["x"], { type: contentType }),
      filename: "a",
      contentType,
    });
    mount();
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "View document" }));
    await flush();
    const frame = document.querySelector("iframe");
    expect(frame !== null).toBe(framed);
    if (frame) expect(frame.getAttribute("sandbox")).toBe("");
    else expect(screen.getByText(/download only/)).toBeInTheDocument();
  });

  it("keeps one object URL, releases it on close and keeps the preview when the save is cancelled", async () => {
    host = installFakeHost({
      "path:resolve_directory": () => "/home/u/Downloads",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "dialog:save": () => null,
    });
    vi.spyOn(staffService, "viewStaffDocument").mockResolvedValue({
      blob: new Blob(["%PDF"], { type: "application/pdf" }),
      filename: "../../evil.pdf",
      contentType: "application/pdf",
    });
    mount();
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "View document" }));
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "View document" }));
    await flush();
    expect(revoked).toEqual(["blob:1"]);
    fireEvent.click(screen.getByRole("button", { name: "Download" }));
    await flush();
    const save = host.calls.find((call) => call.command === "dialog:save");
    expect(save?.args.options).toMatchObject({ defaultPath: "/home/u/Downloads/evil.pdf" });
    expect(screen.getByRole("dialog", { name: "Aadhaar Card" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(revoked).toEqual(["blob:1", "blob:2"]);
  });

  it("offers a card's download as document-{id}.pdf in Downloads", async () => {
    host = installFakeHost({
      "path:resolve_directory": () => "/home/u/Downloads",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "dialog:save": () => "/home/u/Downloads/document-7.pdf",
      "fs:write_file": () => null,
    });
    vi.spyOn(staffService, "downloadStaffDocument").mockResolvedValue({
      blob: new Blob(["%PDF"], { type: "application/pdf" }),
      filename: "document-7.pdf",
      contentType: "application/pdf",
    });
    mount();
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "Download document" }));
    await flush();
    expect(host.calls.at(-1)).toEqual({
      command: "fs:write_file",
      args: { path: "/home/u/Downloads/document-7.pdf", data: [37, 80, 68, 70] },
    });
    expect(alerted).not.toHaveBeenCalled();
  });
});

describe("the attendance report", () => {
  beforeEach(() => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf());
  });

  function pickRange(days: string[], confirm: "Confirm" | "Cancel") {
    fireEvent.click(screen.getByPlaceholderText("Date Range"));
    for (const day of days) fireEvent.click(screen.getByRole("button", { name: day }));
    fireEvent.click(screen.getByRole("button", { name: confirm }));
  }

  it("asks for the confirmed range, and Cancel keeps the range confirmed before", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 0, 20, 10));
    const sessions = vi.spyOn(staffService, "getAttendanceSessions").mockResolvedValue({
      success: true,
      data: {
        date: "",
        total_sessions: 1,
        sessions: [
          {
            date: "2026-01-05",
            status: "Active",
            login_timestamp: "2026-01-05T09:00:00",
            logout_timestamp: null,
            no_of_minutes_worked: 0,
          },
        ],
      },
    });
    mount();
    await flush();
    pickRange(["12", "5"], "Confirm");
    expect(screen.getByPlaceholderText("Date Range")).toHaveValue("Jan 5 - Jan 12");
    pickRange(["3"], "Cancel");
    fireEvent.click(screen.getByText("Attendance & Leave Report"));
    await flush();
    expect(sessions).toHaveBeenLastCalledWith(1, {
      start_date: "2026-01-05",
      end_date: "2026-01-12",
    });
    const cells = screen.getAllByRole("cell").map((cell) => cell.textContent);
    expect(cells.slice(3)).toEqual(["-", "-"]);
    vi.useRealTimers();
  });

  it("opens the attendance report by the card's place in Hindi", async () => {
    localStorage.setItem(APP_LANGUAGE_KEY, "hi");
    const sessions = vi.spyOn(staffService, "getAttendanceSessions").mockResolvedValue({
      success: false,
      message: "none",
      data: { date: "", total_sessions: 0, sessions: [] },
    });
    mount();
    await flush();
    const [attendance, history] = document.querySelectorAll<HTMLElement>(
      ".employee-documents__reports > div",
    );
    expect(attendance).not.toHaveTextContent("Attendance & Leave Report");
    fireEvent.click(history);
    expect(alerted).toHaveBeenCalledWith(expect.stringMatching(/Coming soon$/));
    fireEvent.click(attendance);
    await flush();
    expect(sessions).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("alert")).toHaveTextContent("none");
  });
});

describe("answers that arrive after their dialog has gone", () => {
  const STAFF = [
    { id: 1, name: "Kiran Das", role: "Chef" },
    { id: 2, name: "Asha", role: "Waiter" },
  ];
  const choose = (from: string, to: string) => {
    fireEvent.click(screen.getByRole("button", { name: from }));
    fireEvent.click(screen.getByRole("option", { name: to }));
  };

  it("Kiran's late attendance never fills the report opened for Asha", async () => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf());
    const held = deferred<AttendanceSessionsResponse>();
    vi.spyOn(staffService, "getAttendanceSessions").mockImplementation((id) =>
      id === 1 ? held.promise : Promise.resolve(report("asha-day")),
    );
    mount({ staffList: STAFF });
    await flush();
    fireEvent.click(screen.getByText("Attendance & Leave Report"));
    fireEvent.click(screen.getByRole("button", { name: "Close report" }));
    choose("Kiran Das", "Asha");
    await flush();
    fireEvent.click(screen.getByText("Attendance & Leave Report"));
    await flush();
    await act(async () => held.resolve(report("kiran-day")));
    const dialog = screen.getByRole("dialog", { name: "Attendance & Leave Report" });
    expect(dialog).toHaveTextContent("asha-day");
    expect(dialog).not.toHaveTextContent("kiran-day");
  });

  it.each([
    ["the next document's preview", "PAN Card"],
    ["another employee's page", null],
  ])("a document's late bytes never replace %s", async (_, shown) => {
    const list = listOf("a.pdf", "b.pdf");
    list.data!.documents[1].doc_type = "PAN";
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(list);
    const held = deferred<DownloadedStaffDocument>();
    vi.spyOn(staffService, "viewStaffDocument").mockImplementation((id) =>
      id === 7 ? held.promise : Promise.resolve(pdf("b.pdf")),
    );
    mount({ staffList: STAFF });
    await flush();
    const [first, second] = screen.getAllByRole("button", { name: "View document" });
    fireEvent.click(first);
    if (shown) fireEvent.click(second);
    else choose("Kiran Das", "Asha");
    await flush();
    await act(async () => held.resolve(pdf("a.pdf")));
    expect(screen.queryByRole("dialog", { name: "Aadhaar Card" })).toBeNull();
    if (shown) expect(screen.getByRole("dialog", { name: shown })).toBeInTheDocument();
    else expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("card keys", () => {
  // The page itself holds every card's text: only a focused card counts.
  const focusedCard = () =>
    document.activeElement?.classList.contains("employee-documents__card")
      ? document.activeElement.textContent
      : null;

  it.each([
    [["a.pdf", "b.pdf"], "ArrowDown", "a.pdf"],
    [["a.pdf", "b.pdf"], "ArrowUp", "b.pdf"],
    [[], "ArrowRight", "Attendance & Leave Report"],
    [[], "ArrowLeft", "Shift History Report"],
  ])("with %j listed and no card focused, %s focuses %s", async (names, key, text) => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf(...names));
    mount();
    await flush();
    fireEvent.keyDown(screen.getByRole("heading", { level: 2 }), { key });
    expect(focusedCard()).toContain(text);
  });

  it.each([
    [["a.pdf", "b.pdf"], "ArrowRight", "a.pdf"],
    [[], "ArrowUp", "Shift History Report"],
  ])("with %j listed and the focus on the page body, %s focuses %s", async (names, key, text) => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf(...names));
    mount();
    await flush();
    expect(document.activeElement).toBe(document.body);
    fireEvent.keyDown(document.body, { key });
    expect(focusedCard()).toContain(text);
  });

  it.each<[string, () => void]>([
    ["report", () => fireEvent.click(screen.getByText("Attendance & Leave Report"))],
    ["preview", () => fireEvent.click(screen.getByRole("button", { name: "View document" }))],
  ])("arrows pressed inside the %s dialog stay in it", async (_, open) => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf("a.pdf"));
    vi.spyOn(staffService, "getAttendanceSessions").mockResolvedValue(report("today"));
    vi.spyOn(staffService, "viewStaffDocument").mockResolvedValue({
      blob: new Blob(["x"], { type: "image/png" }),
      filename: "a.png",
      contentType: "image/png",
    });
    mount();
    await flush();
    open();
    await flush();
    const close = screen.getByRole("button", { name: "Close" });
    close.focus();
    for (const key of ["ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight"]) {
      fireEvent.keyDown(close, { key });
      expect(document.activeElement).toBe(close);
    }
  });

  it("moves along the documents and views the focused one with Enter", async () => {
    vi.spyOn(staffService, "getStaffDocuments").mockResolvedValue(listOf("a.pdf", "b.pdf"));
    const view = vi.spyOn(staffService, "viewStaffDocument").mockResolvedValue({
      blob: new Blob(["x"], { type: "image/png" }),
      filename: "b.png",
      contentType: "image/png",
    });
    mount();
    await flush();
    const [first] = screen.getAllByTestId("document-card");
    first.focus();
    fireEvent.keyDown(first, { key: "ArrowRight" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" });
    expect(document.activeElement).toHaveTextContent("b.pdf");
    fireEvent.keyDown(document.activeElement!, { key: "Enter" });
    await flush();
    expect(view).toHaveBeenCalledWith(8);
  });
});
