// The cloud back end's menus: menu categories, the items of a menu, item
// changes and item pictures. No cache, no queue: the offline menu layer sits
// above this and calls it for every cloud request.
//
// Every failure reaches the caller as a `CloudApiError` of the "menu"
// service. A 401 answer ends the session (the token goes and /login loads as
// a new page) and still fails the call with status 401; a picture upload is the exception, it only fails.
// Failures are logged by message and status only.
import { sessionToken } from "../api-client/http";
import { getApiBaseUrl } from "../config/apiConfig";
import { isDesktopHost } from "../lib/native/bridge";
import { invoke } from "../lib/native/commands";
import { buildMultipart } from "../lib/native/multipart";
import type {
  MenuItemCreateRequest,
  MenuItemResponse,
  MenuItemUpdateRequest,
  MenuResponse,
} from "../types/menu";
import type { ProxyResponse } from "../types/proxy";
import { createLogger } from "../utils/logger";
import {
  apiV1,
  apiV1Base,
  apiV1Client,
  failingAs,
  integerIdPath,
  type AnswerText,
} from "./cloudApiV1";
import { withinLimit } from "../utils/withinLimit";
import { errorText } from "../utils/errorText";
import { CloudApiError, isCloudError } from "../api-client/cloudError";

const log = createLogger("MenuService");

/** The error of every `MenuService` operation: a `CloudApiError` of the menu service. */
const menuError = (message: string) => new CloudApiError(message, undefined, undefined, "menu");

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A non-empty text member of an answer body, if the body is an object. */
function textField(body: unknown, key: string): string | undefined {
  const value = isRecord(body) ? body[key] : undefined;
  return typeof value === "string" && value !== "" ? value : undefined;
}

const ownMessage = (error: unknown, fallback: string) =>
  errorText(error, fallback, { nonEmpty: true });

// The menu endpoints live on the shared /api/v1 client.
const menuAPI = apiV1;
const menuApiBase = apiV1Base;

/**
 * The browser's picture upload: the session token, no JSON type (the form
 * brings its own), no time limit of the transport (the upload keeps its own),
 * and every status an answer. Its address is whole; the API base goes before
 * it only while that base is relative.
 */
const uploadAPI = apiV1Client((error) => error, { timeout: 0, root: getApiBaseUrl, json: false });

/** "?menu_category=…" percent-encoded as a URI component (a blank is %20), or "" without one. */
function categoryQuery(menuCategory: string | undefined): string {
  return menuCategory ? `?menu_category=${encodeURIComponent(menuCategory)}` : "";
}

const itemIdPath = (id: number | string) => integerIdPath("menu", "menu item", id);

const classified = <T>(
  operation: string,
  fallback: string,
  run: () => Promise<T>,
  answerText?: AnswerText,
): Promise<T> => failingAs("menu", log, operation, fallback, run, answerText);

/** One entry of a validation answer: "body.price: field required". */
function validationEntry(entry: unknown): string {
  const loc = isRecord(entry) && Array.isArray(entry.loc) ? entry.loc.join(".") : "";
  const text = textField(entry, "msg") ?? textField(entry, "message") ?? "Invalid value";
  return `${loc || "Field"}: ${text}`;
}

/** A creation's error answer: a validation list is spelled out entry by entry. */
const creationFailureText: AnswerText = (error, fallback) => {
  const body = error.response?.data;
  const detail = isRecord(body) ? body.detail : undefined;
  if (!Array.isArray(detail))
    return errorText(error, fallback, { answer: ["detail", "message"], own: false });
  if (error.response?.status === 422) {
    return `Validation errors: ${detail.map(validationEntry).join("; ")}`;
  }
  return detail.map((e) => (typeof e === "string" ? e : JSON.stringify(e))).join("; ");
};

// ---- availability casing: upper case on the page, lower case at the back end ----

function withPageAvailability(item: MenuItemResponse): MenuItemResponse {
  const status = item.availability_status ? String(item.availability_status) : "AVAILABLE";
  return { ...item, availability_status: status.toUpperCase() };
}

function withCloudAvailability(data: MenuItemUpdateRequest): MenuItemUpdateRequest {
  return data.availability_status === undefined
    ? { ...data }
    : { ...data, availability_status: data.availability_status.toLowerCase() };
}

// ---- picture upload ----

const UPLOAD_FAILED = "Failed to upload image";
const DESKTOP_UPLOAD_LIMIT = {
  ms: 180_000,
  text: "Upload timeout: Request took longer than 3 minutes. Please check your internet connection and try again.",
};
const BROWSER_UPLOAD_LIMIT = {
  ms: 60_000,
  text: "Upload timeout: Request took longer than 60 seconds",
};

/**
 * Makes up to `maxRetries` + 1 attempts, waiting `delayMs` × 2^n after the
 * failure of attempt n (from 0); the last failure is passed on.
 */
async function retryWithBackoff<T>(
  attempt: () => Promise<T>,
  maxRetries: number,
  delayMs: number,
): Promise<T> {
  for (let n = 0; ; n++) {
    try {
      return await attempt();
    } catch (error) {
      if (n >= maxRetries) throw error;
      await new Promise((resume) => setTimeout(resume, delayMs * 2 ** n));
    }
  }
}

/**
 * `send`, once more 2 s after a failure; a failed attempt, its time limit
 * included, reads "Network error during upload: " and the failure's text.
 */
function attemptTwice<T>(send: () => Promise<T>): Promise<T> {
  return retryWithBackoff(
    async () => {
      try {
        return await send();
      } catch (error) {
        // The bridge reports its failures as bare texts, which carry no message.
        throw menuError(`Network error during upload: ${ownMessage(error, "Unknown error")}`);
      }
    },
    1,
    2000,
  );
}

function parsedJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The failure of an answer outside 200–299; `body` is undefined when it was not JSON. */
function uploadAnswerFailure(status: number, body: unknown): CloudApiError {
  const detail = textField(body, "detail");
  if (status === 403) {
    return menuError(detail ?? "Permission denied. This menu item may not belong to your account.");
  }
  if (detail) return menuError(detail);
  if (body !== undefined && body !== null) return menuError(JSON.stringify(body));
  return menuError(`Upload failed with status ${status}`);
}

/** The result of a successful answer: its `menu` when it wraps one, else the body itself. */
function uploadResult(text: string, parseFailure: string): Partial<MenuResponse> {
  if (text.trim() === "") return {};
  const body = parsedJson(text);
  if (body === undefined) throw menuError(parseFailure);
  if (isRecord(body) && isRecord(body.menu)) return body.menu as Partial<MenuResponse>;
  return body as Partial<MenuResponse>;
}

async function fileBytes(file: Blob): Promise<Uint8Array> {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    throw menuError("Failed to read image file. The file may be corrupted or inaccessible.");
  }
}

function isProxyResponse(value: unknown): value is ProxyResponse {
  return isRecord(value) && typeof value.status === "number";
}

/** Desktop: the multipart bytes are written here and handed to `proxy_request` directly. */
async function uploadThroughHost(url: string, file: Blob): Promise<Partial<MenuResponse>> {
  const token = sessionToken();
  if (!token) throw menuError("Authentication token not found. Please log in again.");
  const bytes = await fileBytes(file);
  const part = {
    name: (file instanceof File && file.name) || "upload.jpg",
    type: file.type || "image/jpeg",
    size: bytes.length,
    arrayBuffer: async () => bytes.buffer,
  };
  const body = await buildMultipart({ entries: () => [["dish_image", part]], append: () => {} });
  const headers = {
    "Content-Type": `multipart/form-data; boundary=${body.boundary}`,
    Authorization: `Bearer ${token}`,
  };
  const args = { url, method: "POST", headers, bodyBytes: Array.from(body.bytes) };
  const answer = await attemptTwice(() =>
    withinLimit(invoke("proxy_request", args), DESKTOP_UPLOAD_LIMIT),
  );

  const parseFailure = "Failed to parse upload response from server";
  const envelope = parsedJson(answer);
  if (!isProxyResponse(envelope)) throw menuError(parseFailure);
  const data = typeof envelope.data === "string" ? envelope.data : "";
  if (envelope.status < 200 || envelope.status > 299) {
    throw uploadAnswerFailure(envelope.status, parsedJson(data));
  }
  return uploadResult(data, parseFailure);
}

/** Browser: a form post whose boundary the browser picks; any answer ends the attempts. */
async function uploadThroughBrowser(url: string, file: Blob): Promise<Partial<MenuResponse>> {
  const form = new FormData();
  form.append("dish_image", file);
  const answer = await attemptTwice(() =>
    withinLimit(
      uploadAPI.request<string>({
        method: "POST",
        path: url,
        data: form,
        responseType: "text",
        validateStatus: () => true,
      }),
      BROWSER_UPLOAD_LIMIT,
    ),
  );
  const text = typeof answer.data === "string" ? answer.data : "";
  if (answer.status < 200 || answer.status > 299) {
    throw uploadAnswerFailure(answer.status, parsedJson(text));
  }
  return uploadResult(text, "Failed to parse server response after upload");
}

async function uploadMenuItemImage(
  menuItemId: number | string,
  imageFile: Blob | null | undefined,
): Promise<Partial<MenuResponse>> {
  try {
    if (!imageFile) throw menuError("No image file provided");
    const url = `${menuApiBase()}/menu/item/${itemIdPath(menuItemId)}/upload`;
    return isDesktopHost()
      ? await uploadThroughHost(url, imageFile)
      : await uploadThroughBrowser(url, imageFile);
  } catch (error) {
    // Upload failures carry their message alone: no status, no answer body.
    const failure = menuError(
      isCloudError(error, "menu") ? error.message : ownMessage(error, UPLOAD_FAILED),
    );
    log.error(`uploadMenuItemImage failed: ${failure.message}`);
    throw failure;
  }
}

// ---- the service ----

export class MenuService {
  /** The menu categories, each name once, in order of first appearance (compared exactly). */
  static getMenuCategories(): Promise<string[]> {
    return classified("getMenuCategories", "Failed to get menu categories", async () => {
      const names = await menuAPI.send<unknown>("GET", "/menu/categories");
      return Array.isArray(names) ? [...new Set(names.map(String))] : [];
    });
  }

  /** The items of a menu ("Default" without a category), availability upper-cased. */
  static getAllMenuItems(menuCategory?: string): Promise<MenuItemResponse[]> {
    return classified("getAllMenuItems", "Failed to get menu items", async () => {
      const menu = await menuAPI.send<Partial<MenuResponse> | null>(
        "GET",
        `/menu/latest${categoryQuery(menuCategory)}`,
      );
      return Array.isArray(menu?.items) ? menu.items.map(withPageAvailability) : [];
    });
  }

  /** The menu as the back end answers it, untouched. */
  static getLatestMenu(menuCategory?: string): Promise<MenuResponse> {
    return classified("getLatestMenu", "Failed to get latest menu", () =>
      menuAPI.send<MenuResponse>("GET", `/menu/latest${categoryQuery(menuCategory)}`),
    );
  }

  /** The whole menu after the creation; the caller finds the new item in its `items`. */
  static createMenuItem(
    menuCategory: string,
    menuItemData: MenuItemCreateRequest,
  ): Promise<MenuResponse> {
    return classified(
      "createMenuItem",
      "Failed to create menu item",
      () =>
        menuAPI.send<MenuResponse>(
          "POST",
          `/menu/item?menu_category=${encodeURIComponent(menuCategory)}`,
          menuItemData,
        ),
      creationFailureText,
    );
  }

  /** Sends availability lower-cased; answers the changed item with it upper-cased. */
  static updateMenuItem(
    menuItemId: number | string,
    menuItemData: MenuItemUpdateRequest,
  ): Promise<MenuItemResponse> {
    return classified("updateMenuItem", "Failed to update menu item", async () => {
      const item = await menuAPI.send<MenuItemResponse>(
        "PUT",
        `/menu/item/${itemIdPath(menuItemId)}`,
        withCloudAvailability(menuItemData),
      );
      return withPageAvailability(item);
    });
  }

  static deleteMenuItem(menuItemId: number | string): Promise<void> {
    return classified("deleteMenuItem", "Failed to delete menu item", async () => {
      await menuAPI.send<unknown>("DELETE", `/menu/item/${itemIdPath(menuItemId)}`);
    });
  }

  /**
   * The menu that holds the item after the upload, or whatever object the
   * back end answered (an empty answer gives {}, without `items`). Tried
   * twice, 2 s apart; a 401 fails the upload without ending the session.
   */
  static uploadMenuItemImage = uploadMenuItemImage;
}
