import { AxiosError } from "axios";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { installFakeHost } from "../testing/fakeHost";
import { useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import { useBrowserTransport } from "../testing/browserTransport";
import type { ProxyRequestArgs } from "../types/proxy";
import type { StaffCreateData } from "../types/staff";
import { NO_UPLOAD_TOKEN, PASSWORD_REQUIRED, staffService as staff } from "./staffService";
import { CloudApiError } from "../api-client/cloudError";

const API = `${CLOUD_BASE_URL}/api/v1`;

beforeEach(() => localStorage.setItem("authToken", "tok-5"));
afterEach(() => localStorage.clear());

const NEW_EMPLOYEE: StaffCreateData = {
  full_name: "Asha Rao",
  phone: "9000000007",
  designation: "Chef",
  email: "asha@quillmar.test",
  communication_address: "1 MG Road",
  permanent_address: "2 MG Road",
  gender: "Female",
  employee_type: "Full_Time",
  joining_date: "2025-03-01",
  salary: 30000,
  password: "pass-7",
  permissions: ["Orders", "Menu"],
};

const SHIFT = {
  employee_id: 7,
  shift_type: "Full Day" as const,
  start_datetime: "2025-03-10T03:30:00.000Z",
  end_datetime: "2025-03-10T11:30:00.000Z",
  notes: "ROLE:Chef",
};

const jsonBody = (request: ProxyRequestArgs): unknown =>
  request.body === undefined ? undefined : JSON.parse(request.body);

describe("the staff requests", () => {
  const file = new File(["x"], "a.pdf", { type: "application/pdf" });
  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    ["getAllEmployees", () => staff.getAllEmployees(), "GET", "/employees/", undefined],
    ["getEmployeeById", () => staff.getEmployeeById(7), "GET", "/employees/7/", undefined],
    [
      "getEmployeePermissions",
      () => staff.getEmployeePermissions(7),
      "GET",
      "/employees/7/",
      undefined,
    ],
    [
      "createEmployee",
      () => staff.createEmployee(NEW_EMPLOYEE),
      "POST",
      "/employees/",
      {
        ...NEW_EMPLOYEE,
        status: "Active",
        can_login: false,
      },
    ],
    ["deleteEmployee", () => staff.deleteEmployee(7), "DELETE", "/employees/7/", undefined],
    [
      "setPermissions",
      () => staff.setPermissions(7, ["Orders"]),
      "POST",
      "/employees/7/permissions",
      ["Orders"],
    ],
    [
      "removePermissions",
      () => staff.removePermissions(7, ["Menu", "Reports"]),
      "DELETE",
      "/employees/7/permissions/",
      ["Menu", "Reports"],
    ],
    ["getShifts", () => staff.getShifts(), "GET", "/shifts/", undefined],
    [
      "getShifts with filters",
      () => staff.getShifts({ employee_id: 7, to_date: "2025-03-31" }),
      "GET",
      "/shifts/?employee_id=7&to_date=2025-03-31",
      undefined,
    ],
    ["createShift", () => staff.createShift(SHIFT), "POST", "/shifts/", SHIFT],
    ["getStaffDocuments", () => staff.getStaffDocuments(7), "GET", "/staff/7/documents", undefined],
    [
      "uploadStaffDocument",
      () => staff.uploadStaffDocument(7, file, "PAN"),
      "POST",
      "/staff/7/documents/upload",
      undefined,
    ],
    [
      "downloadStaffDocument",
      () => staff.downloadStaffDocument(3),
      "GET",
      "/staff/documents/3/download",
      undefined,
    ],
    [
      "viewStaffDocument",
      () => staff.viewStaffDocument(3),
      "GET",
      "/staff/documents/3/view",
      undefined,
    ],
    [
      "markEmployeeOnline",
      () => staff.markEmployeeOnline(7, { timestamp: "2025-03-10T03:30:00.000Z", location: "POS" }),
      "POST",
      "/employees_v2/7/employee_online",
      { timestamp: "2025-03-10T03:30:00.000Z", location: "POS" },
    ],
    [
      "markEmployeeOffline",
      () => staff.markEmployeeOffline(7, { timestamp: "2025-03-10T11:30:00.000Z", notes: "done" }),
      "POST",
      "/employees_v2/7/employee_offline",
      { timestamp: "2025-03-10T11:30:00.000Z", notes: "done" },
    ],
    [
      "getAttendanceSessions",
      () => staff.getAttendanceSessions(7, { start_date: "2025-03-01", end_date: "2025-03-31" }),
      "GET",
      "/employees_v2/7/attendance_sessions?start_date=2025-03-01&end_date=2025-03-31",
      undefined,
    ],
  ])("%s sends one request with its path and body", async (_, call, method, path, body) => {
    const { requests } = installFakeCloud(() => ({}));
    await call();
    const [request, ...more] = requests();
    expect(more).toEqual([]);
    expect([request.method, request.url]).toEqual([method, `${API}${path}`]);
    expect(jsonBody(request)).toEqual(body);
    expect(request.headers?.Authorization).toBe("Bearer tok-5");
  });

  it("sends the creation body in its order, with the defaults", async () => {
    const { requests } = installFakeCloud(() => ({ body: { id: 7 } }));
    const given = { ...NEW_EMPLOYEE, salary: "30000" as unknown as number };
    await expect(staff.createEmployee(given)).resolves.toEqual({ id: 7 });
    expect(Object.keys(jsonBody(requests()[0]) as object)).toEqual([
      "full_name",
      "phone",
      "designation",
      "email",
      "communication_address",
      "permanent_address",
      "gender",
      "employee_type",
      "joining_date",
      "salary",
      "status",
      "can_login",
      "password",
      "permissions",
    ]);
    expect(jsonBody(requests()[0])).toMatchObject({ salary: 30000, status: "Active" });
  });

  it.each([
    ["no password", undefined],
    ["an empty password", ""],
  ])(
    "refuses an employee with %s and no configured default, sending nothing",
    async (_, password) => {
      const { requests } = installFakeCloud(() => ({}));
      await expect(staff.createEmployee({ ...NEW_EMPLOYEE, password })).rejects.toThrow(
        PASSWORD_REQUIRED,
      );
      expect(requests()).toEqual([]);
    },
  );

  it.each([
    ["a text", "7a", "Invalid id: 7a"],
    ["a fraction", 7.5, "Invalid id: 7.5"],
    ["a path step", "7/../1", "Invalid id: 7/../1"],
  ])("refuses %s as an id before any request", async (_, id, message) => {
    const { requests } = installFakeCloud(() => ({}));
    await expect(staff.getEmployeeById(id as number)).rejects.toThrow(message);
    await expect(staff.uploadStaffDocument(id as number, new Blob(["x"]), "PAN")).rejects.toThrow(
      message,
    );
    expect(requests()).toEqual([]);
  });

  it("percent-encodes query values and leaves out those not given", async () => {
    const { requests } = installFakeCloud(() => ({}));
    await staff.getAttendanceSessions(7, { specific_date: "2025-03-10&x=1 y" });
    expect(requests()[0].url).toBe(
      `${API}/employees_v2/7/attendance_sessions?specific_date=2025-03-10%26x%3D1%20y`,
    );
  });
});

describe("the staff answers", () => {
  it("lists employees mapped for the screens, an absent permission list as empty", async () => {
    installFakeCloud(() => ({
      body: [
        {
          ...NEW_EMPLOYEE,
          id: 7,
          status: "Inactive",
          can_login: true,
          permissions: null,
        },
      ],
    }));
    expect(await staff.getAllEmployees()).toEqual([
      {
        id: 7,
        name: "Asha Rao",
        role: "Chef",
        image: null,
        isOnline: false,
        email: "asha@quillmar.test",
        phone: "9000000007",
        designation: "Chef",
        communicationAddress: "1 MG Road",
        permanentAddress: "2 MG Road",
        gender: "Female",
        employeeType: "Full_Time",
        joiningDate: "2025-03-01",
        salary: 30000,
        permissions: [],
      },
    ]);
  });

  it.each<[string, CloudReply]>([
    ["an object", { body: { employees: [] } }],
    ["an empty body", { text: "" }],
  ])("gives no employees for %s", async (_, reply) => {
    installFakeCloud(() => reply);
    await expect(staff.getAllEmployees()).resolves.toEqual([]);
  });

  it("gives no employee and no permissions for an empty answer", async () => {
    installFakeCloud(() => ({ text: "" }));
    await expect(staff.getEmployeeById(7)).resolves.toBeNull();
    await expect(staff.getEmployeePermissions(7)).resolves.toEqual([]);
  });

  const doc = (id: number) => ({
    document_id: id,
    staff_id: 5,
    doc_type: "PAN",
    original_filename: `d${id}.pdf`,
    file_size: 10,
    uploaded_at: "2025-03-01T09:00:00Z",
  });

  it.each<[string, CloudReply, unknown]>([
    [
      "an empty body",
      { text: "" },
      { success: true, data: { staff_id: 5, documents: [], total_count: 0 } },
    ],
    [
      "text",
      { text: "nothing" },
      { success: true, data: { staff_id: 5, documents: [], total_count: 0 } },
    ],
    [
      "staff_id 0 and two documents",
      { body: { staff_id: 0, documents: [doc(1), doc(2)] } },
      { success: true, data: { staff_id: 5, documents: [doc(1), doc(2)], total_count: 2 } },
    ],
    [
      "a total_count of 0",
      { body: { staff_id: 9, documents: [doc(1)], total_count: 0 } },
      { success: true, data: { staff_id: 9, documents: [doc(1)], total_count: 0 } },
    ],
    [
      "a bare list",
      { body: [doc(3)] },
      { success: true, data: { staff_id: 5, documents: [doc(3)], total_count: 1 } },
    ],
    [
      "success false with a message",
      { body: { success: false, message: "No access" } },
      { success: false, message: "No access" },
    ],
  ])("reads a document list of %s", async (_, reply, expected) => {
    installFakeCloud(() => reply);
    await expect(staff.getStaffDocuments(5)).resolves.toEqual(expected);
  });

  it.each<[string, unknown, string]>([
    [
      "detail with msg",
      { detail: { msg: "Permission unknown" } },
      "Backend error: Permission unknown",
    ],
    ["a text detail", { detail: "Permissions required" }, "Backend error: Permissions required"],
    [
      "a list of validation errors",
      { detail: [{ msg: "bad name" }, { msg: "too short" }] },
      "Backend error: bad name, too short",
    ],
    ["a message", { message: "Refused" }, "Backend error: Refused"],
    ["neither", { error: "x" }, "Backend error: Unknown backend error"],
  ])("rewrites a refused permission change with %s", async (_, body, message) => {
    installFakeCloud(() => ({ status: 400, body }));
    const error = await rejectionOf(staff.setPermissions(7, []), CloudApiError);
    expect([error.message, error.status, error.details]).toEqual([message, 400, body]);
    expect(error.service).toBe("staff");
  });

  it("passes other failures on unchanged", async () => {
    installFakeCloud(() => ({ status: 500, text: "" }));
    const bare = await rejectionOf(staff.setPermissions(7, ["Menu"]), AxiosError);
    expect(bare.response?.status).toBe(500);
    installFakeCloud(() => ({ status: 409, body: { detail: "Shift overlaps an existing shift" } }));
    const refused = await rejectionOf(staff.createShift(SHIFT), AxiosError);
    expect(refused.response?.data).toEqual({ detail: "Shift overlaps an existing shift" });
  });
});

describe("document upload inside the desktop shell", () => {
  const encoder = new TextEncoder();
  const BYTES = [0x25, 0x50, 0x44, 0x46, 0x00, 0xff, 0x0d, 0x0a];

  function expectedBody(boundary: string, parts: [string, string][], file: [string, string]) {
    const text = (s: string) => [...encoder.encode(s)];
    return [
      ...parts.flatMap(([name, value]) =>
        text(`--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n${value}\r\n`),
      ),
      ...text(
        `--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="${file[0]}"\r\n` +
          `Content-Type: ${file[1]}\r\n\r\n`,
      ),
      ...BYTES,
      ...text(`\r\n--${boundary}--\r\n`),
    ];
  }

  it.each<[string, Blob, string | undefined, [string, string][], [string, string]]>([
    [
      "without a description",
      new File([new Uint8Array(BYTES)], "pan.pdf", { type: "application/pdf" }),
      "",
      [["doc_type", "PAN"]],
      ["pan.pdf", "application/pdf"],
    ],
    [
      "with a description and a quoted name",
      new File([new Uint8Array(BYTES)], 'my "pan"\r\n.pdf', { type: "application/pdf" }),
      "front side",
      [
        ["doc_type", "PAN"],
        ["description", "front side"],
      ],
      ["my pan.pdf", "application/pdf"],
    ],
    [
      "without a name or a type",
      new Blob([new Uint8Array(BYTES)]),
      undefined,
      [["doc_type", "PAN"]],
      ["document", "application/octet-stream"],
    ],
  ])("sends the exact multipart bytes %s", async (_, file, description, parts, named) => {
    const { requests } = installFakeCloud(() => ({ status: 201, text: "" }));
    await staff.uploadStaffDocument(7, file, "PAN", description);
    await staff.uploadStaffDocument(7, file, "PAN", description);

    const [first, second] = requests();
    expect(Object.keys(first)).toEqual(["url", "method", "headers", "bodyBytes"]);
    expect([first.url, first.method]).toEqual([`${API}/staff/7/documents/upload`, "POST"]);
    expect(Object.keys(first.headers ?? {})).toEqual(["Content-Type", "Authorization"]);
    expect(first.headers?.Authorization).toBe("Bearer tok-5");
    const boundary = /^multipart\/form-data; boundary=(.*)$/.exec(
      first.headers?.["Content-Type"] ?? "",
    )?.[1];
    expect(boundary).toMatch(/^----WebKitFormBoundary[a-z0-9]+$/);
    expect(first.bodyBytes).toEqual(expectedBody(boundary!, parts, named));
    expect(second.headers?.["Content-Type"]).not.toBe(first.headers?.["Content-Type"]);
  });

  it("fails without a session token before any request", async () => {
    localStorage.removeItem("authToken");
    const { requests } = installFakeCloud(() => ({}));
    await expect(staff.uploadStaffDocument(7, new Blob(["x"]), "PAN")).rejects.toThrow(
      NO_UPLOAD_TOKEN,
    );
    expect(requests()).toEqual([]);
  });

  it.each<[string, CloudReply, unknown]>([
    [
      "201 with an empty body",
      { status: 201, text: "" },
      { success: true, message: "Document uploaded successfully" },
    ],
    [
      "200 with text",
      { text: "stored" },
      { success: true, message: "Document uploaded successfully" },
    ],
    [
      "200 with JSON",
      { body: { success: true, data: null, message: "ok" } },
      { success: true, data: null, message: "ok" },
    ],
  ])("answers %s", async (_, reply, expected) => {
    installFakeCloud(() => reply);
    await expect(staff.uploadStaffDocument(7, new Blob(["x"]), "PAN")).resolves.toEqual(expected);
  });

  it.each<[string, CloudReply, string]>([
    ["500 with an empty body", { status: 500, text: "" }, "Upload failed with status 500"],
    ["a detail", { status: 400, body: { detail: "File is empty" } }, "File is empty"],
    ["a message", { status: 413, body: { message: "Too large" } }, "Too large"],
    ["text", { status: 502, text: "Bad gateway" }, "Bad gateway"],
  ])("fails on %s", async (_, reply, message) => {
    installFakeCloud(() => reply);
    await expect(staff.uploadStaffDocument(7, new Blob(["x"]), "PAN")).rejects.toThrow(message);
  });

  it("passes a failure of the host command on with its text", async () => {
    installFakeCloud(() => "no answer");
    await expect(staff.uploadStaffDocument(7, new Blob(["x"]), "PAN")).rejects.toThrow(
      "connection refused",
    );
  });
});

describe("document download and view", () => {
  function hostAnswering(headers: Record<string, string>, data = "%PDF") {
    return installFakeHost({
      proxy_request: async () => JSON.stringify({ status: 200, data, headers, isBase64: false }),
    });
  }

  it.each<[string, Record<string, string>, string]>([
    [
      "a quoted name with a blank",
      { "content-disposition": 'attachment; filename="pay slip.pdf"' },
      "pay slip.pdf",
    ],
    [
      "a UTF-8 name with escapes",
      { "content-disposition": "attachment; filename*=UTF-8''r%C3%A9sum%C3%A9%20v2.pdf" },
      "résumé v2.pdf",
    ],
    ["a broken escape", { "content-disposition": 'inline; FILENAME="100%.pdf"' }, "100%.pdf"],
    [
      "an escaped line break",
      { "content-disposition": "attachment; filename*=UTF-8''a%0D%0Ab.pdf" },
      "ab.pdf",
    ],
    ["a plus sign", { "content-disposition": "attachment; filename=a+b.txt; size=3" }, "a+b.txt"],
    ["no header, a PDF", { "content-type": "application/pdf" }, "document-7.pdf"],
    ["no header, image/jpg", { "content-type": "image/jpg" }, "document-7"],
    [
      "an empty name",
      { "content-disposition": 'attachment; filename=""', "content-type": "image/jpeg" },
      "document-7.jpg",
    ],
    ["no header and no type", {}, "document-7"],
  ])("names the file from %s", async (_, headers, filename) => {
    hostAnswering(headers);
    const answer = await staff.downloadStaffDocument(7);
    expect(answer.filename).toBe(filename);
    expect(answer.contentType).toBe(headers["content-type"]);
  });

  it("gives the bytes typed with the answer's content type", async () => {
    hostAnswering({ "content-type": "application/pdf" }, "%PDF-1.4");
    const { blob } = await staff.viewStaffDocument(7);
    expect(blob.type).toBe("application/pdf");
    expect(await blob.text()).toBe("%PDF-1.4");
  });
});

describe("in a plain browser", () => {
  it("sends through axios's transport with a 15 s limit, and through the host's bridge inside the shell", async () => {
    const seen = useBrowserTransport(() => ({ status: 200, data: "[]" }));
    await staff.getAllEmployees();
    expect(seen[0].timeout).toBe(15_000);
    expect(seen[0].headers.get("Authorization")).toBe("Bearer tok-5");

    const { host } = installFakeCloud(() => ({ body: [] }));
    await staff.getAllEmployees();
    expect(host.calls).toHaveLength(1);
  });

  it("sends no Authorization header when no token is stored", async () => {
    localStorage.removeItem("authToken");
    const seen = useBrowserTransport(() => ({ status: 200, data: "[]" }));
    await staff.getShifts();
    expect(seen[0].headers.has("Authorization")).toBe(false);
  });

  it("posts a document as a form of file, doc_type and description", async () => {
    const seen = useBrowserTransport(() => ({ status: 200, data: '{"success":true}' }));
    const file = new File(["x"], "pan.pdf", { type: "application/pdf" });
    await staff.uploadStaffDocument(7, file, "PAN", "front");
    const form = seen[0].data as FormData;
    expect([...form.keys()]).toEqual(["file", "doc_type", "description"]);
    expect(form.get("file")).toBeInstanceOf(File);
  });
});

describe("against the fixture cloud back end", () => {
  const fixture = useFixtureCloud();
  const BINARY = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x00, 0xff, 0xfe, 0x0d, 0x0a, 0x22]);

  it("keeps a binary document byte for byte and names it back from filename*=", async () => {
    const file = new File([BINARY], "Asha résumé.png", { type: "image/png" });
    const uploaded = await staff.uploadStaffDocument(7, file, "RESUME", "scan");
    expect(uploaded).toMatchObject({
      success: true,
      data: { document_id: 1, staff_id: 7, doc_type: "RESUME", description: "scan", file_size: 10 },
    });

    const listed = await staff.getStaffDocuments(7);
    expect(listed).toMatchObject({ success: true, data: { staff_id: 7, total_count: 1 } });

    const { blob, filename, contentType } = await staff.downloadStaffDocument(1);
    expect([filename, contentType]).toEqual(["Asha résumé.png", "image/png"]);
    expect(new Uint8Array(await blob.arrayBuffer())).toEqual(BINARY);
  });

  it("is refused an empty file, and an empty permission list", async () => {
    await expect(staff.uploadStaffDocument(7, new File([], "e.pdf"), "PAN")).rejects.toThrow(
      "File is empty",
    );
    await expect(staff.setPermissions(7, [])).rejects.toThrow(
      "Backend error: Permissions list cannot be empty",
    );
    expect(fixture.cloud.requests().map((r) => r.path)).toEqual([
      "/api/v1/staff/7/documents/upload",
      "/api/v1/employees/7/permissions",
    ]);
  });

  it("clocks an employee in and out and reads the day's session", async () => {
    await staff.markEmployeeOnline(7, {
      timestamp: "2025-03-10T03:30:00.000Z",
      device_id: "pos-1",
    });
    await staff.markEmployeeOffline(7, { timestamp: "2025-03-10T11:30:00.000Z" });
    const sessions = await staff.getAttendanceSessions(7, { specific_date: "2025-03-10" });
    expect(sessions.data.sessions).toEqual([
      {
        date: "2025-03-10",
        status: "offline",
        login_timestamp: "2025-03-10T03:30:00.000Z",
        logout_timestamp: "2025-03-10T11:30:00.000Z",
        no_of_minutes_worked: 480,
      },
    ]);
  });
});
