// The employee documents page's rules apart from its drawing: type labels,
// the file name a saved document may take, which kinds the preview frame
// shows, saving bytes to a file, the report's date range and its figures.
import { isDesktopHost } from "../../lib/native/bridge";
import { desktop, type DialogFilter } from "../../lib/native/desktop";
import { DOCUMENT_TYPES } from "../../types/staff";
import { toYmd } from "../../domain/staff/staffDetailsForm";

/** The label of a stored document type. */
export function getDocumentTypeLabel(docType: string | null | undefined): string {
  if (!docType) return "Document";
  const known = DOCUMENT_TYPES.find((type) => type.value === docType.toUpperCase());
  return known ? known.label : docType.replace(/_/g, " ");
}

const MAX_NAME = 120;
// eslint-disable-next-line no-control-regex
const CONTROL = /[\u0000-\u001f\u007f]/g;

/**
 * A name the back end proposes, made safe to put in a folder: only its base
 * name (after the last slash or backslash), without control characters, at
 * most 120 characters with the extension kept. Nothing usable left gives
 * "document-{id}" and the extension of the content type.
 */
export function safeFileName(name: string, documentId: number, extension: string): string {
  const base = (name.split(/[/\\]/).pop() ?? "").replace(CONTROL, "").trim();
  if (base === "" || base === "." || base === "..") return `document-${documentId}${extension}`;
  if (base.length <= MAX_NAME) return base;
  const dot = base.lastIndexOf(".");
  const ext = dot > 0 && base.length - dot <= 16 ? base.slice(dot) : "";
  return base.slice(0, MAX_NAME - ext.length) + ext;
}

const INLINE_IMAGES = ["image/png", "image/jpeg", "image/webp", "image/gif"];

export type PreviewKind = "inline" | "text" | "download-only";

/**
 * How the sandboxed preview frame may show a content type: plain pictures as
 * they are, text re-typed as plain text so that it is never run as a page,
 * everything else (PDF, HTML, SVG, Word) only offered for download. The web
 * view draws PDF with a viewer of scripts, which a frame without scripts
 * never runs, and the frame keeps its sandbox whole.
 */
export function previewKind(contentType: string | undefined): PreviewKind {
  const type = (contentType ?? "").split(";")[0].trim().toLowerCase();
  if (INLINE_IMAGES.includes(type)) return "inline";
  if (type === "text/plain") return "text";
  return "download-only";
}

/** The save dialog's filters: the name's own kind first, then any file. */
function saveFilters(fileName: string): DialogFilter[] {
  const dot = fileName.lastIndexOf(".");
  const extension = dot >= 0 ? fileName.slice(dot + 1).toLowerCase() : "";
  const name =
    extension === "pdf"
      ? "PDF Files"
      : ["png", "jpg", "jpeg"].includes(extension)
        ? "Image Files"
        : "All Files";
  return [
    { name, extensions: [extension || "*"] },
    { name: "All Files", extensions: ["*"] },
  ];
}

const BROWSER_URL_RELEASE_MS = 1000;

/**
 * Saves the bytes under the name and tells whether they were saved. In the
 * desktop host the save dialog proposes the Downloads folder; a cancel is
 * silent; a failure is told in the message box.
 */
export async function saveBlobToFile(blob: Blob, fileName: string): Promise<boolean> {
  if (!isDesktopHost()) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName;
    link.style.display = "none";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), BROWSER_URL_RELEASE_MS);
    return true;
  }
  try {
    let defaultPath = fileName;
    try {
      defaultPath = await desktop.join(await desktop.downloadDir(), fileName);
    } catch {
      // No Downloads folder: the dialog proposes the bare name.
    }
    const path = await desktop.save({
      defaultPath,
      canCreateDirectories: true,
      filters: saveFilters(fileName),
    });
    if (!path) return false;
    await desktop.writeFile(path, new Uint8Array(await blob.arrayBuffer()));
    return true;
  } catch (error) {
    const reason =
      (error instanceof Error && error.message) ||
      (error !== undefined && error !== null && String(error)) ||
      "Unknown error";
    window.alert(`Failed to save document: ${reason}\n\nPlease try again.`);
    return false;
  }
}

export interface DateRange {
  start: Date | null;
  end: Date | null;
}

/** A click on a day of the range calendar. */
export function clickRangeDay({ start, end }: DateRange, day: Date): DateRange {
  if (!start || end) return { start: day, end: null };
  if (day < start) return { start: day, end: start };
  return { start, end: day };
}

const shortDay = (day: Date) => day.toLocaleDateString("en-US", { month: "short", day: "numeric" });

/** The field's text after Confirm: "Jan 5 - Jan 12", the start alone, or unchanged. */
export function rangeText({ start, end }: DateRange, current: string): string {
  if (start && end) return `${shortDay(start)} - ${shortDay(end)}`;
  if (start) return shortDay(start);
  return current;
}

/** What the attendance report asks for. */
export function reportParams(
  { start, end }: DateRange,
  today: Date,
): { specific_date: string } | { start_date: string; end_date: string } {
  if (start && end) return { start_date: toYmd(start), end_date: toYmd(end) };
  return { specific_date: toYmd(start ?? today) };
}

/** "2h 15m" for 135 minutes; "-" for none. */
export function formatDuration(minutes: number | null | undefined): string {
  if (!minutes) return "-";
  return `${Math.floor(minutes / 60)}h ${Math.floor(minutes % 60)}m`;
}
