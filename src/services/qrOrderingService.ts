// The cloud's QR self-ordering administration: pending guest orders and
// their accept or reject, the QR settings, the QR units and their pictures.
//
// Requests go through the shared /api/v1 client; the session token goes along
// only when one is stored. A failure is logged as a warning by message and
// status and passed on unchanged (a 401 included: the caller decides).
import type { Method } from "axios";
import { errorText } from "../utils/errorText";
import type {
  QrAcceptResponse,
  QrImportResult,
  QrPendingOrder,
  QrSettings,
  QrSettingsUpdate,
  QrTable,
  QrTableUpdate,
  QrUnitType,
} from "../types/qrOrdering";
import { createLogger } from "../utils/logger";
import { apiV1Client, integerIdPath, reportedAndPassedOn } from "./cloudApiV1";

const log = createLogger("QrOrderingService");

const qrAPI = apiV1Client((error) => error);

const logged = <T>(operation: string, run: () => Promise<T>): Promise<T> =>
  reportedAndPassedOn((message) => log.warn(message), operation, run);

const call = <T>(operation: string, method: Method, path: string, data?: unknown) =>
  logged(operation, () => qrAPI.send<T>(method, path, data));

/** An id that goes into a path: an integer, else refused before any request. */
const idPath = (what: string, id: number) => integerIdPath(undefined, what, id);

async function dataUrlOf(picture: Blob): Promise<string> {
  const bytes = new Uint8Array(await picture.arrayBuffer());
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return `data:${picture.type};base64,${btoa(binary)}`;
}

/**
 * The text a screen shows for a failed call: the back end's `detail` or
 * `message`, else the error's own text, else `fallback`.
 */
export const failureText = (error: unknown, fallback: string): string =>
  errorText(error, fallback, { answer: ["detail", "message"], nonEmpty: true });

export const QrOrderingService = {
  getPendingOrders: () =>
    call<QrPendingOrder[]>("Reading pending QR orders", "GET", "/qr/admin/orders/pending/"),

  acceptOrder: (id: number) =>
    logged("Accepting a QR order", async () =>
      qrAPI.send<QrAcceptResponse>("POST", `/qr/admin/orders/${idPath("guest order", id)}/accept/`),
    ),

  rejectOrder: (id: number, reason?: string | null) =>
    logged("Rejecting a QR order", async () =>
      qrAPI.send<QrPendingOrder>("POST", `/qr/admin/orders/${idPath("guest order", id)}/reject/`, {
        reason: reason ?? null,
      }),
    ),

  getSettings: () => call<QrSettings>("Reading QR settings", "GET", "/qr/admin/settings/"),

  updateSettings: (update: QrSettingsUpdate) =>
    call<QrSettings>("Saving QR settings", "PUT", "/qr/admin/settings/", update),

  listTables: () => call<QrTable[]>("Reading QR units", "GET", "/qr/admin/tables/"),

  createTables: (labels: string[], unitType: QrUnitType = "table") =>
    call<QrTable[]>("Adding QR units", "POST", "/qr/admin/tables/", {
      table_labels: labels,
      unit_type: unitType,
    }),

  importTablesFromLayout: () =>
    call<QrImportResult>(
      "Importing QR units from the layout",
      "POST",
      "/qr/admin/tables/import-from-layout/",
    ),

  updateTable: (id: number, update: QrTableUpdate) =>
    logged("Updating a QR unit", async () =>
      qrAPI.send<QrTable>("PATCH", `/qr/admin/tables/${idPath("QR unit", id)}/`, update),
    ),

  /** The unit's code as a PNG data URL, read with the session (never loaded by address). */
  getQrPngAsDataUrl: (id: number, scale = 8) =>
    logged("Reading a QR picture", async () => {
      const path = `/qr/admin/tables/${idPath("QR unit", id)}/qr.png`;
      const scaleText = integerIdPath(undefined, "scale", scale);
      return dataUrlOf(await qrAPI.receiveFile(`${path}?scale=${scaleText}`, "image/png"));
    }),

  /** The bytes of the printable A4 sheet of every unit. */
  downloadQrSheetPdf: () =>
    logged("Reading the QR sheet", async () => {
      const sheet = await qrAPI.receiveFile("/qr/admin/tables/qr-sheet.pdf", "application/pdf");
      return new Uint8Array(await sheet.arrayBuffer());
    }),
};

export default QrOrderingService;
