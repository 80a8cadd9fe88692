import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import {
  clickRangeDay,
  formatDuration,
  getDocumentTypeLabel,
  previewKind,
  rangeText,
  reportParams,
  safeFileName,
  saveBlobToFile,
} from "./employeeDocuments";

let host: FakeHost | undefined;
afterEach(() => {
  host?.uninstall();
  host = undefined;
  vi.restoreAllMocks();
});

describe("document names and kinds", () => {
  it.each([
    ["aadhar", "Aadhaar Card"],
    ["ID_PROOF", "ID PROOF"],
    ["", "Document"],
    [null, "Document"],
  ])("labels type %j as %s", (type, label) => {
    expect(getDocumentTypeLabel(type)).toBe(label);
  });

  it.each([
    ["../../x.pdf", "x.pdf"],
    ["a\\b.pdf", "b.pdf"],
    ["..", "document-7.pdf"],
    [".", "document-7.pdf"],
    ["", "document-7.pdf"],
    ["in\u0007voice.pdf", "invoice.pdf"],
    [`${"n".repeat(200)}.pdf`, `${"n".repeat(116)}.pdf`],
  ])("keeps only a safe base name of %j", (name, safe) => {
    expect(safeFileName(name, 7, ".pdf")).toBe(safe);
  });

  it.each([
    ["application/pdf", "download-only"],
    ["image/png", "inline"],
    ["text/plain; charset=utf-8", "text"],
    ["text/html", "download-only"],
    ["image/svg+xml", "download-only"],
    [undefined, "download-only"],
  ])("previews %s as %s", (type, kind) => {
    expect(previewKind(type)).toBe(kind);
  });
});

describe("saving a document in the desktop host", () => {
  let alerted: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    alerted = vi.fn();
    vi.spyOn(window, "alert").mockImplementation(alerted);
  });

  function install(answers: { downloads?: () => string; save?: string | null }) {
    host = installFakeHost({
      "path:resolve_directory": answers.downloads ?? (() => "/home/u/Downloads"),
      "path:join": (args) => (args.paths as string[]).join("/"),
      "dialog:save": () => answers.save ?? null,
      "fs:write_file": () => null,
    });
    return host;
  }

  const optionsOf = (fake: FakeHost) =>
    fake.calls.find((call) => call.command === "dialog:save")?.args.options;

  it("proposes the name in Downloads with its kind first and writes the bytes", async () => {
    const fake = install({ save: "/home/u/Downloads/document-7.pdf" });
    await expect(saveBlobToFile(new Blob(["%PDF"]), "document-7.pdf")).resolves.toBe(true);
    expect(optionsOf(fake)).toEqual({
      defaultPath: "/home/u/Downloads/document-7.pdf",
      canCreateDirectories: true,
      filters: [
        { name: "PDF Files", extensions: ["pdf"] },
        { name: "All Files", extensions: ["*"] },
      ],
    });
    expect(fake.calls.at(-1)).toEqual({
      command: "fs:write_file",
      args: { path: "/home/u/Downloads/document-7.pdf", data: [37, 80, 68, 70] },
    });
  });

  it("offers any file for a name without extension, bare when Downloads fails", async () => {
    const fake = install({
      downloads: () => {
        throw "no folder";
      },
    });
    await expect(saveBlobToFile(new Blob(["x"]), "document-9")).resolves.toBe(false);
    expect(optionsOf(fake)).toMatchObject({
      defaultPath: "document-9",
      filters: [
        { name: "All Files", extensions: ["*"] },
        { name: "All Files", extensions: ["*"] },
      ],
    });
    expect(fake.calls.some((call) => call.command === "fs:write_file")).toBe(false);
    expect(alerted).not.toHaveBeenCalled();
  });

  it("tells a failed write", async () => {
    host = installFakeHost({
      "path:resolve_directory": () => "/d",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "dialog:save": () => "/etc/x.png",
      "fs:write_file": () => {
        throw "forbidden path: /etc/x.png";
      },
    });
    await expect(saveBlobToFile(new Blob(["x"]), "x.png")).resolves.toBe(false);
    expect(alerted).toHaveBeenCalledWith(
      "Failed to save document: forbidden path: /etc/x.png\n\nPlease try again.",
    );
  });
});

describe("report range and figures", () => {
  const day = (d: number) => new Date(2026, 0, d);

  it("orders two clicks into a range and one click asks for that day", () => {
    const range = clickRangeDay(clickRangeDay({ start: null, end: null }, day(12)), day(5));
    expect(range).toEqual({ start: day(5), end: day(12) });
    expect(rangeText(range, "")).toBe("Jan 5 - Jan 12");
    expect(reportParams(range, day(20))).toEqual({
      start_date: "2026-01-05",
      end_date: "2026-01-12",
    });
    const single = clickRangeDay(range, day(3));
    expect(single).toEqual({ start: day(3), end: null });
    expect(reportParams(single, day(20))).toEqual({ specific_date: "2026-01-03" });
    expect(reportParams({ start: null, end: null }, day(20))).toEqual({
      specific_date: "2026-01-20",
    });
  });

  it.each([
    [135, "2h 15m"],
    [0, "-"],
    [undefined, "-"],
    [59, "0h 59m"],
  ])("shows %j minutes as %s", (minutes, text) => {
    expect(formatDuration(minutes)).toBe(text);
  });
});
