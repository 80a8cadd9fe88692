// The QR settings' files: a unit's code turned into a JPEG picture, a safe
// file name for it, and the saving of bytes into the user's Downloads folder.
import { invoke } from "../../lib/native/commands";
import { desktop } from "../../lib/native/desktop";
import { createLogger } from "../../utils/logger";

const log = createLogger("SettingsQrOrdering");

const JPEG_QUALITY = 0.95;

/** Every character other than ASCII letters, digits, "-" and "_" becomes "_". */
export const qrJpgName = (label: string) => `qr_${label.replace(/[^A-Za-z0-9_-]/g, "_")}.jpg`;

export const qrSheetName = (now: number) => `quillmar_qr_tables_${now}.pdf`;

/** A step of the JPEG making that failed, with the text the owner is shown. */
export class QrPictureError extends Error {}

function decode(source: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const picture = new Image();
    picture.onload = () => resolve(picture);
    picture.onerror = () => reject(new QrPictureError("Failed to decode QR code source."));
    picture.src = source;
  });
}

/** The PNG data URL drawn on white and encoded as JPEG bytes. */
export async function pngToJpeg(dataUrl: string): Promise<Uint8Array> {
  const picture = await decode(dataUrl);
  const canvas = document.createElement("canvas");
  canvas.width = picture.naturalWidth;
  canvas.height = picture.naturalHeight;
  const context = canvas.getContext("2d");
  if (!context) throw new QrPictureError("Failed to generate JPEG canvas context.");
  // JPEG has no transparency: a see-through pixel would turn black.
  context.fillStyle = "#FFFFFF";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(picture, 0, 0);
  const blob = await new Promise<Blob | null>((done) =>
    canvas.toBlob(done, "image/jpeg", JPEG_QUALITY),
  );
  if (!blob) throw new QrPictureError("Failed to compress canvas to blob.");
  return new Uint8Array(await blob.arrayBuffer());
}

/**
 * Writes `bytes` as `name` into Downloads, or under the next free name
 * beside a file of that name; the full path written.
 */
export async function saveToDownloads(name: string, bytes: Uint8Array): Promise<string> {
  const path = await desktop.join(await desktop.downloadDir(), name);
  return desktop.writeFile(path, bytes);
}

/**
 * Shows the saved file in its folder. Only the host's own command with the
 * path just written: no shell, no folder opened as an address. A failure is
 * only logged.
 */
export function showInFolder(path: string): void {
  invoke("show_in_folder", { path }).catch((error: unknown) =>
    log.warn(`Showing the saved file failed: ${String(error)}`),
  );
}

/**
 * Whether a unit's link may go to the system browser: web addresses only.
 * Anything else (mail, telephone, files, scripts) is refused before the host is asked.
 */
export function isWebAddress(url: string): boolean {
  try {
    const { protocol } = new URL(url);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}
