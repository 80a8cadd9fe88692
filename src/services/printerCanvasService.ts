// The restaurant's printer canvas settings as the cloud back end keeps them
// (GET and PUT /printer-canvas), on the restaurant profile's client. The
// server form differs from the stored one; the canvas page converts between
// them. A failure is logged by its message and status only (never the
// request's settings or headers, which carry the token) and passed on.
import { isAxiosError } from "axios";
import { createLogger } from "../utils/logger";
import { logFailure } from "./cloudApiV1";
import { profileAPI } from "./customerService";
import { errorText } from "../utils/errorText";

const log = createLogger("PrinterCanvasService");

const PRINTER_CANVAS = "/printer-canvas";

/** The KOT member of the server form; every key may be missing. */
export interface PrinterCanvasApiKotConfig {
  quickbillaction?: string;
  showlogo?: boolean;
  defaultprintcopies?: number;
  /** The address switch as the page writes it. */
  showadress?: boolean;
  /** Read only: older writers' spelling, used when `showadress` is absent or null. */
  showaddress?: boolean;
  printformat?: string;
}

export interface PrinterCanvasApiBillConfig {
  showlogo?: boolean;
  showadress?: boolean;
  showaddress?: boolean;
  singleline?: boolean;
  showmobilenumber?: boolean;
  printformat?: string;
}

export interface PrinterCanvasApiConfig {
  kot?: PrinterCanvasApiKotConfig;
  bill?: PrinterCanvasApiBillConfig;
}

function logged(what: string, error: unknown): unknown {
  const message = errorText(error, String(error));
  const status = isAxiosError(error) ? error.response?.status : undefined;
  logFailure(log, `${what} ${message}`, status);
  return error;
}

/** An empty answer body reads as no settings. */
const orEmpty = (body: unknown): PrinterCanvasApiConfig =>
  (body === "" || body === null || body === undefined ? {} : body) as PrinterCanvasApiConfig;

export async function fetchPrinterCanvasConfig(): Promise<PrinterCanvasApiConfig> {
  try {
    return orEmpty(await profileAPI.send<unknown>("GET", PRINTER_CANVAS));
  } catch (error) {
    throw logged("Error fetching printer canvas settings:", error);
  }
}

/** Sends both members whole; the answer as it comes, or {} when empty. */
export async function updatePrinterCanvasConfig(
  config: PrinterCanvasApiConfig,
): Promise<PrinterCanvasApiConfig> {
  try {
    return orEmpty(await profileAPI.send<unknown>("PUT", PRINTER_CANVAS, config));
  } catch (error) {
    throw logged("Error updating printer canvas settings:", error);
  }
}

export const printerCanvasService = { fetchPrinterCanvasConfig, updatePrinterCanvasConfig };
