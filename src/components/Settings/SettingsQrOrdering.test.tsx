import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../context/ToastContext";
import { QrOrderingService } from "../../services/qrOrderingService";
import { deferred } from "../../testing/deferred";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import type { QrSettings, QrTable } from "../../types/qrOrdering";
import { ToastContainer } from "../ToastContainer";
import { SettingsQrOrdering } from "./SettingsQrOrdering";
import { pngToJpeg } from "./qrFiles";

vi.mock("../../services/qrOrderingService", async (original) => ({
  ...(await original<typeof import("../../services/qrOrderingService")>()),
  QrOrderingService: {
    getSettings: vi.fn(),
    updateSettings: vi.fn(),
    listTables: vi.fn(),
    createTables: vi.fn(),
    importTablesFromLayout: vi.fn(),
    updateTable: vi.fn(),
    getQrPngAsDataUrl: vi.fn(),
    downloadQrSheetPdf: vi.fn(),
  },
}));
// The browser's canvas is not in the test page; the drawing is the host page's own.
vi.mock("./qrFiles", async (original) => ({
  ...(await original<typeof import("./qrFiles")>()),
  pngToJpeg: vi.fn(),
}));

const service = vi.mocked(QrOrderingService);
const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xe0]);

const SETTINGS: QrSettings = {
  enabled: true,
  geofence_enabled: true,
  latitude: null,
  longitude: null,
  radius_m: 250,
  otp_required: false,
  max_items_per_order: 20,
  max_open_orders_per_session: 3,
  pending_expiry_minutes: 15,
  location_set: false,
};

function unit(id: number, label: string, fields: Partial<QrTable> = {}): QrTable {
  return {
    id,
    table_label: label,
    unit_type: "table",
    display_label: `Table ${label}`,
    slug: `s${id}`,
    url: `https://order.quillmar.test/q/s${id}`,
    active: true,
    created_at: "2026-01-01T09:00:00Z",
    ...fields,
  };
}

let host: FakeHost;

async function show(units: QrTable[] = []) {
  service.getSettings.mockResolvedValue(SETTINGS);
  service.listTables.mockResolvedValue(units);
  render(
    <ToastProvider>
      <SettingsQrOrdering />
      <ToastContainer />
    </ToastProvider>,
  );
  await screen.findByRole("switch", { name: "Enable QR self-ordering" });
}

const unitTitle = (of: QrTable) => of.display_label ?? `Table ${of.table_label}`;

const labelsField = () => screen.getByRole("textbox", { name: "New labels" });

beforeEach(() => {
  host = installFakeHost({
    "path:resolve_directory": () => "/home/cook/Downloads",
    "path:join": ({ paths }) => (paths as string[]).join("/"),
    "fs:write_file": ({ path }) => path,
    "shell:open": () => null,
    show_in_folder: () => null,
  });
  service.createTables.mockResolvedValue([]);
  service.updateSettings.mockImplementation(async (update) => ({ ...SETTINGS, ...update }));
});
afterEach(() => vi.resetAllMocks());

describe("loading", () => {
  it("without settings offers a retry that loads them", async () => {
    service.getSettings.mockRejectedValueOnce(new Error("")).mockResolvedValue(SETTINGS);
    service.listTables.mockResolvedValue([]);
    render(
      <ToastProvider>
        <SettingsQrOrdering />
        <ToastContainer />
      </ToastProvider>,
    );
    expect(await screen.findByText("QR ordering settings are currently unavailable.")).toBeTruthy();
    expect(screen.getByText("Failed to load QR ordering settings")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByRole("switch", { name: "Enable QR self-ordering" })).toBeTruthy();
    expect(
      screen.getByText(
        "Set restaurant coordinates below — guests cannot place geofenced orders until set.",
      ),
    ).toBeTruthy();
  });
});

describe("the geofence", () => {
  it.each([
    ["91", "78.4", "250", null],
    ["17.4", "-181", "250", null],
    ["north", "78.4", "250", null],
    ["17.4326", "78.4071", "", { latitude: 17.4326, longitude: 78.4071, radius_m: 250 }],
    ["-90", "180", "75", { latitude: -90, longitude: 180, radius_m: 75 }],
  ])("latitude %s, longitude %s, radius %j sends %o", async (lat, lng, radius, sent) => {
    await show();
    const set = async (name: RegExp, text: string) => {
      const field = screen.getByLabelText(name);
      await userEvent.clear(field);
      if (text) await userEvent.type(field, text);
    };
    await set(/^Latitude/, lat);
    await set(/^Longitude/, lng);
    await set(/^Radius/, radius);
    await userEvent.click(screen.getByRole("button", { name: "Save Location" }));
    if (sent === null) {
      expect(await screen.findByText("Invalid Input")).toBeTruthy();
      expect(service.updateSettings).not.toHaveBeenCalled();
    } else {
      expect(await screen.findByText("Restaurant geofence location saved")).toBeTruthy();
      expect(service.updateSettings).toHaveBeenCalledWith(sent);
    }
  });
});

describe("adding units", () => {
  it.each([
    ["All", "T1, ,T2,", ["T1", "T2"], "table"],
    ["Tables", "T9", ["T9"], "table"],
    ["Rooms", "R".repeat(15), ["R".repeat(15)], "room"],
  ])("on %s, %j creates %o of type %s", async (tab, typed, labels, type) => {
    await show();
    await userEvent.click(screen.getByRole("tab", { name: tab }));
    await userEvent.type(labelsField(), typed);
    await userEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(service.createTables).toHaveBeenCalledWith(labels, type);
    expect(await screen.findByText(`Added ${labels.length} new ${type}(s)`)).toBeTruthy();
    expect((labelsField() as HTMLInputElement).value).toBe("");
  });

  it("refuses a room label over 15 characters before sending", async () => {
    await show();
    await userEvent.click(screen.getByRole("tab", { name: "Rooms" }));
    await userEvent.type(labelsField(), `101, ${"R".repeat(16)}`);
    await userEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(
      await screen.findByText(`Room labels must be 15 characters or less: ${"R".repeat(16)}`),
    ).toBeTruthy();
    expect(service.createTables).not.toHaveBeenCalled();
  });

  it.each([
    ["all already there", [], ["T1", "T2", "T3"], "Imported 0 table(s), 3 already existed"],
    ["one new", [unit(1, "T1")], [], "Imported 1 table(s)"],
  ])("an import with %s reports it", async (_, created, skipped, message) => {
    service.importTablesFromLayout.mockResolvedValue({
      created,
      skipped_existing_labels: skipped,
    });
    await show();
    await userEvent.click(screen.getByRole("button", { name: "Import from table layout" }));
    expect(await screen.findByText(message)).toBeTruthy();
  });

  it("shows each filter's empty text and disables the sheet without units", async () => {
    await show();
    expect(screen.getByText("No QR tables or rooms created yet.")).toBeTruthy();
    expect(
      (screen.getByRole("button", { name: "Download printable QR sheet" }) as HTMLButtonElement)
        .disabled,
    ).toBe(true);
    await userEvent.click(screen.getByRole("tab", { name: "Rooms" }));
    expect(screen.getByText("No QR rooms created yet.")).toBeTruthy();
  });
});

describe("a unit's files and link", () => {
  it("saves the code as a JPEG named after the label and shows it in its folder on click", async () => {
    service.getQrPngAsDataUrl.mockResolvedValue("data:image/png;base64,AA==");
    vi.mocked(pngToJpeg).mockResolvedValue(JPEG);
    await show([unit(5, "5/A", { display_label: "Table 5/A" })]);

    await userEvent.click(screen.getByRole("button", { name: "Download QR JPG" }));

    const toast = await screen.findByText(
      "Downloaded QR for Table 5/A in JPG format. (Click to view file)",
    );
    expect(service.getQrPngAsDataUrl).toHaveBeenCalledWith(5, 16);
    const path = "/home/cook/Downloads/qr_Table_5_A.jpg";
    expect(host.calls).toContainEqual({
      command: "fs:write_file",
      args: { path, data: Array.from(JPEG) },
    });
    await userEvent.click(toast);
    expect(host.calls).toContainEqual({ command: "show_in_folder", args: { path } });
  });

  it("shows the file the host wrote, beside an earlier one of the name, in its folder", async () => {
    host = installFakeHost({
      "path:resolve_directory": () => "/home/cook/Downloads",
      "path:join": ({ paths }) => (paths as string[]).join("/"),
      "fs:write_file": () => "/home/cook/Downloads/qr_T1 (1).jpg",
      show_in_folder: () => null,
    });
    service.getQrPngAsDataUrl.mockResolvedValue("data:image/png;base64,AA==");
    vi.mocked(pngToJpeg).mockResolvedValue(JPEG);
    await show([unit(1, "T1")]);

    await userEvent.click(screen.getByRole("button", { name: "Download QR JPG" }));
    await userEvent.click(await screen.findByText(/\(Click to view file\)$/));
    expect(host.calls).toContainEqual({
      command: "show_in_folder",
      args: { path: "/home/cook/Downloads/qr_T1 (1).jpg" },
    });
  });

  it("saves the sheet under the time's name, or says why not", async () => {
    vi.spyOn(Date, "now").mockReturnValue(1_767_000_000_000);
    service.downloadQrSheetPdf
      .mockRejectedValueOnce(new Error(""))
      .mockResolvedValue(new Uint8Array([0x25, 0x50]));
    await show([unit(1, "T1")]);
    const sheet = screen.getByRole("button", { name: "Download printable QR sheet" });
    await userEvent.click(sheet);
    expect(await screen.findByText("Failed to download QR printable sheet")).toBeTruthy();
    await userEvent.click(sheet);
    expect(await screen.findByText("Download Complete")).toBeTruthy();
    expect(host.calls).toContainEqual({
      command: "fs:write_file",
      args: {
        path: "/home/cook/Downloads/quillmar_qr_tables_1767000000000.pdf",
        data: [0x25, 0x50],
      },
    });
  });

  it.each([
    ["https://order.quillmar.test/q/a", true],
    ["http://order.quillmar.test/q/a", true],
    ["mailto:owner@quillmar.test", false],
    ["tel:+911234", false],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
  ])("the link %s goes to the browser: %s", async (url, opened) => {
    await show([unit(1, "T1", { url })]);
    await userEvent.click(
      within(screen.getByRole("listitem", { name: "Table T1" })).getByRole("link"),
    );
    const opens = host.calls.filter((c) => c.command === "shell:open");
    expect(opens).toEqual(opened ? [{ command: "shell:open", args: { path: url } }] : []);
    if (!opened) expect(await screen.findByText("Open Failed")).toBeTruthy();
  });
});

describe("a preview's late answer", () => {
  const A = unit(1, "T1");
  const B = unit(2, "T2");
  const SHOWN_PICTURE = "data:image/png;base64,Qg==";

  it.each([
    { name: "a failure of T1's, with T2's preview open since", late: "fails", next: B },
    { name: "T1's picture, with T2's preview open since", late: "answers", next: B },
    { name: "a failure of T1's, with T1's preview opened again", late: "fails", next: A },
  ] as const)("$name leaves the preview shown as it is", async ({ late, next }) => {
    const first = deferred<string>();
    service.getQrPngAsDataUrl
      .mockImplementationOnce(() => first.promise)
      .mockResolvedValueOnce(SHOWN_PICTURE);
    await show([A, B]);
    const preview = async (of: QrTable) => {
      await userEvent.click(
        within(screen.getByRole("listitem", { name: unitTitle(of) })).getByRole("button", {
          name: "Preview QR Code",
        }),
      );
      return screen.getByRole("dialog", { name: unitTitle(of) });
    };
    await userEvent.click(within(await preview(A)).getByRole("button", { name: "Close" }));
    const shown = await preview(next);
    await within(shown).findByRole("img");

    if (late === "fails") first.reject(new Error("gone"));
    else first.resolve("data:image/png;base64,QQ==");
    await act(() => first.promise.catch(() => undefined));

    expect(screen.getByRole("dialog", { name: unitTitle(next) })).toBe(shown);
    expect(within(shown).getByRole("img")).toHaveAttribute("src", SHOWN_PICTURE);
    expect(screen.queryByText("Preview Error")).toBeNull();
  });
});
