// The page's one client of the restaurant's stock: inventory items, the SKU
// catalogue, receiving, wastage and the links between menu items and stock.
// It keeps nothing between calls: each call reads the API base and the token
// anew. Items and SKUs go through the typed cloud client, built per call; the
// wastage, receive and link requests go on the services' shared cloud client.
//
// No answer ends the session: a 401 is reported as "Authentication failed.
// Please log in again." (or only logged) and the caller decides. Nothing is
// retried. Failures are logged by message and status alone: the request
// carries the token.
import { isAxiosError, type Method } from "axios";
import { InventoryItemsApi, InventorySKUsApi } from "../api-client/api";
import { Configuration } from "../api-client/configuration";
import { sessionToken } from "../api-client/http";
import type { InventoryCreateRequest, InventoryEditRequest, SKUSchema } from "../api-client/models";
import { getApiBaseUrl } from "../config/apiConfig";
import { apiV1Base, apiV1Client, logFailure, pathSegment } from "./cloudApiV1";
import { createLogger } from "../utils/logger";
import { errorText } from "../utils/errorText";

const log = createLogger("InventoryService");

/** The page's record of one stock item. */
export interface InventoryItem {
  id: number;
  name: string;
  category: string;
  /** Quantity and unit as shown, such as "12.50 kg". */
  stock: string;
  /** Local "dd/MM/yyyy HH:mm" of the latest change. */
  lastAdjusted: string;
  sku: string;
  status: "active";
  currentStock: number;
  totalStock: number;
  quantity?: string;
  unit?: string;
  lowStockThreshold?: number;
  supplier?: string;
  threshold: number;
}

export interface CreateInventoryRequest {
  itemName: string;
  category: string;
  unit: string;
  /** The opening stock. */
  quantity: number;
  lowStockThreshold?: number;
  supplier?: string;
  skuCode?: string;
}

export interface UpdateInventoryRequest {
  /** A signed change of the stock, not a new total. */
  quantity?: number;
  lowStockThreshold?: number;
  supplier?: string;
  reason?: string;
  /** Accepted and never sent: name, category and unit do not change after creation. */
  itemName?: string;
  category?: string;
  unit?: string;
}

/** An entry of the SKU catalogue, handed on as it arrives. */
export type InventorySku = SKUSchema & Record<string, unknown>;

/** How much of an inventory item one order of a menu item uses; handed on as it arrives. */
export interface MenuItemLink {
  id: number;
  menu_item_id: number | string;
  inventory_item_id: number;
  quantity_per_order: number;
  menu_item_name?: string;
}

/** An item record as the back end answers it; single records may use the camelCase keys. */
type ItemRecord = Record<string, unknown>;

export const AUTH_FAILED = "Authentication failed. Please log in again.";
export const AUTH_REQUIRED = "Authentication required. Please log in.";
const DEFAULT_THRESHOLD = 2;

/** The stored token: `authToken`, else the older `auth_token`; null without one. */
function storedToken(): string | null {
  return sessionToken() || localStorage.getItem("auth_token") || null;
}

const bearer = (token: string) => `Bearer ${token}`;

/** The SKU operations keep a stored value that already is a bearer header. */
const skuAuthorization = (token: string) => (token.startsWith("Bearer ") ? token : bearer(token));

const configuration = () => new Configuration({ basePath: getApiBaseUrl() });

const statusOf = (error: unknown): number | undefined =>
  isAxiosError(error) ? error.response?.status : undefined;

const answerOf = (error: unknown): Record<string, unknown> => {
  const data: unknown = isAxiosError(error) ? error.response?.data : undefined;
  return typeof data === "object" && data !== null ? (data as Record<string, unknown>) : {};
};

/**
 * The text of a `detail` answer: a non-blank text as it is, a non-empty list
 * as its elements' `msg` (else `message`, else the element as JSON) joined by ", ".
 */
function detailText(error: unknown): string | undefined {
  const { detail } = answerOf(error);
  if (typeof detail === "string") return detail.trim() === "" ? undefined : detail;
  if (!Array.isArray(detail) || detail.length === 0) return undefined;
  return detail
    .map((entry: unknown) => {
      const e = (typeof entry === "object" && entry !== null ? entry : {}) as Record<
        string,
        unknown
      >;
      if (typeof e.msg === "string") return e.msg;
      if (typeof e.message === "string") return e.message;
      return JSON.stringify(entry);
    })
    .join(", ");
}

/** A 422 `detail` list as "Validation error: loc.parts: msg, …". */
function validationText(error: unknown): string | undefined {
  const { detail } = answerOf(error);
  if (statusOf(error) !== 422 || !Array.isArray(detail) || detail.length === 0) return undefined;
  const entries = detail.map((entry: unknown) => {
    const e = (entry ?? {}) as { loc?: unknown; msg?: unknown };
    const where = Array.isArray(e.loc) && e.loc.length > 0 ? e.loc.join(".") : "unknown";
    return `${where}: ${String(e.msg)}`;
  });
  return `Validation error: ${entries.join(", ")}`;
}

/** Logs a failure and answers the error the caller gets. */
function failure(operation: string, error: unknown, text: string): Error {
  logFailure(
    log,
    `${operation} failed: ${errorText(error, String(error), { nonEmpty: true })}`,
    statusOf(error),
  );
  return new Error(text);
}

// ---- mapping ----

const present = (value: unknown) => value !== undefined && value !== null && value !== "";

function decimal(value: unknown): number {
  if (value === undefined || value === null) return 0;
  const number = typeof value === "number" ? value : Number.parseFloat(String(value));
  return Number.isNaN(number) ? 0 : number;
}

/** A threshold; missing, null, 0 or unreadable reads as 2. */
function threshold(value: unknown): number {
  const number = decimal(value);
  return number === 0 ? DEFAULT_THRESHOLD : number;
}

const TIME_KEYS = [
  "last_adjusted",
  "lastAdjusted",
  "last_updated",
  "lastUpdated",
  "created_at",
  "createdAt",
] as const;

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** Local "dd/MM/yyyy HH:mm". */
function formatDateTime(date: Date): string {
  const day = `${twoDigits(date.getDate())}/${twoDigits(date.getMonth() + 1)}/${date.getFullYear()}`;
  return `${day} ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
}

/** The latest readable time of the record (ties keep the earlier key), else now. */
function getLatestTimestamp(record: ItemRecord): string {
  let latest: Date | undefined;
  for (const key of TIME_KEYS) {
    const value = record[key];
    if (typeof value !== "string" || value === "") continue;
    const time = new Date(value);
    if (Number.isNaN(time.getTime())) continue;
    if (!latest || time.getTime() > latest.getTime()) latest = time;
  }
  return formatDateTime(latest ?? new Date());
}

const firstText = (...values: unknown[]): string | undefined =>
  values.find((v): v is string => typeof v === "string" && v !== "");

function itemFields(record: ItemRecord, name: string, sku: string, thresholdValue: number) {
  const currentStock = decimal(record.quantity);
  return {
    id: Number(record.id),
    name,
    category: firstText(record.category) ?? "Uncategorized",
    lastAdjusted: getLatestTimestamp(record),
    sku,
    status: "active" as const,
    currentStock,
    totalStock: currentStock,
    unit: firstText(record.unit) ?? "count",
    lowStockThreshold: thresholdValue,
    threshold: thresholdValue,
    supplier: firstText(record.supplier) ?? "",
  };
}

/** A record of the item list: stock with two decimals ("12.50 kg"). */
function transformListItem(record: ItemRecord): InventoryItem {
  const fields = itemFields(
    record,
    firstText(record.item_name) ?? "Unnamed Item",
    firstText(record.sku_code) ?? `SKU${String(record.id)}`,
    threshold(record.low_stock_threshold),
  );
  const unitText = firstText(record.unit) ?? "units";
  return {
    ...fields,
    quantity: String(fields.currentStock),
    stock: `${fields.currentStock.toFixed(2)} ${unitText}`,
  };
}

/**
 * The answer of a change (create, edit, wastage, receive): the stock text
 * shows the quantity exactly as answered ("12.5 kg") until the list reloads.
 */
function transformApiResponseToItem(record: ItemRecord): InventoryItem {
  const fields = itemFields(
    record,
    firstText(record.item_name, record.itemName, record.name) ?? "Unnamed Item",
    firstText(record.sku_code, record.skuCode) ?? `SKU${String(record.id)}`,
    // 0 counts as missing here too: the camelCase key gets its turn.
    threshold(decimal(record.low_stock_threshold) || record.lowStockThreshold),
  );
  const raw = present(record.quantity) ? String(record.quantity as string | number) : "0";
  const unitText = firstText(record.unit) ?? "units";
  return { ...fields, quantity: raw, stock: `${raw} ${unitText}` };
}

// ---- request bodies ----

/** The create body, keys in the order the back end documents; both key sets carry the same values. */
function createBody(
  data: CreateInventoryRequest,
): InventoryCreateRequest & Record<string, unknown> {
  const unit = data.unit.toLowerCase();
  const body: Record<string, unknown> = {};
  if (data.skuCode !== undefined) body.sku_code = data.skuCode;
  body.quantity = data.quantity;
  body.item_name = data.itemName;
  body.category = data.category;
  body.unit = unit;
  body.sku_name = data.itemName;
  body.sku_category = data.category;
  body.sku_unit = unit;
  if (data.lowStockThreshold !== undefined) body.low_stock_threshold = data.lowStockThreshold;
  if (data.supplier !== undefined && data.supplier.trim() !== "") body.supplier = data.supplier;
  return body as InventoryCreateRequest & Record<string, unknown>;
}

/** The edit body: a reason goes only with a non-zero change. */
function editBody(data: UpdateInventoryRequest): InventoryEditRequest & { reason?: string } {
  const body: InventoryEditRequest & { reason?: string } = {};
  const changes = data.quantity !== undefined && data.quantity !== 0;
  if (changes) body.quantity = data.quantity;
  if (data.lowStockThreshold !== undefined) body.low_stock_threshold = data.lowStockThreshold;
  if (data.supplier !== undefined) body.supplier = data.supplier;
  const reason = data.reason?.trim();
  if (changes && reason) body.reason = reason;
  return body;
}

/**
 * The client of the wastage, receive and link requests: the caller's token in
 * its own header, no time limit. A path is the whole /api/v1 address; the API
 * base goes before it only while that base is relative.
 */
const stockAPI = apiV1Client((error) => error, {
  timeout: 0,
  root: getApiBaseUrl,
  withToken: false,
});

/** A JSON request on the page's client; the caller has the token already. */
async function sendJson<T>(
  method: Method,
  path: string,
  token: string,
  data?: unknown,
): Promise<T> {
  const headers = { Authorization: bearer(token) };
  return (await stockAPI.request<T>({ method, path: `${apiV1Base()}${path}`, headers, data })).data;
}

/**
 * A wastage or receive request, stamped with the device's time in UTC. Without
 * a token nothing is sent; the failure texts differ only in their 400 and fallback.
 */
async function stockChange(
  operation: string,
  path: string,
  body: Record<string, unknown>,
  texts: { invalid: string; fallback: string },
): Promise<InventoryItem> {
  const token = storedToken();
  if (!token) throw new Error(AUTH_REQUIRED);
  const stamped = { ...body, local_created_at: new Date().toISOString() };
  try {
    return transformApiResponseToItem(await sendJson<ItemRecord>("POST", path, token, stamped));
  } catch (error) {
    throw failure(operation, error, stockChangeText(error, texts.invalid, texts.fallback));
  }
}

function stockChangeText(error: unknown, invalid: string, fallback: string): string {
  switch (statusOf(error)) {
    case 400:
      return errorText(error, invalid, { answer: ["detail"], own: false });
    case 401:
      return AUTH_FAILED;
    case 404:
      return "Inventory item not found.";
    case 500:
      return "Server error. Please try again later.";
    default:
      return errorText(error, fallback, { nonEmpty: true });
  }
}

/**
 * One change of an item through the typed client, with the bearer header when
 * a token is stored (without one the request goes bare). A 401 fails with
 * AUTH_FAILED, any other failure with `text`.
 */
async function itemRequest<T>(
  operation: string,
  text: (error: unknown) => string,
  run: (api: InventoryItemsApi, authorization: string | undefined) => Promise<T>,
): Promise<T> {
  const token = storedToken();
  try {
    return await run(new InventoryItemsApi(configuration()), token ? bearer(token) : undefined);
  } catch (error) {
    throw failure(operation, error, statusOf(error) === 401 ? AUTH_FAILED : text(error));
  }
}

export class InventoryService {
  /** Every item; a 401 fails, any other failure answers [] so the screen shows an empty stock. */
  static async getInventoryItems(): Promise<InventoryItem[]> {
    const token = storedToken();
    try {
      const answer = await new InventoryItemsApi(configuration()).listItemsApiV1InventoryItemsGet(
        token ? bearer(token) : undefined,
      );
      const records: unknown = answer.data;
      if (!Array.isArray(records)) return [];
      return records.map((r) => transformListItem(r as ItemRecord));
    } catch (error) {
      const status = statusOf(error);
      logFailure(
        log,
        `Listing inventory items failed: ${errorText(error, "", { nonEmpty: true })}`,
        status,
      );
      if (status === 401) throw new Error(AUTH_FAILED);
      return [];
    }
  }

  static async createInventoryItem(data: CreateInventoryRequest): Promise<InventoryItem> {
    const answer = await itemRequest(
      "Creating an inventory item",
      (error) => validationText(error) ?? "Failed to create inventory item",
      (api, authorization) =>
        api.createItemApiV1InventoryItemsPost(createBody(data), authorization),
    );
    return transformApiResponseToItem(answer.data as unknown as ItemRecord);
  }

  static async updateInventoryItem(
    id: number,
    data: UpdateInventoryRequest,
  ): Promise<InventoryItem> {
    const answer = await itemRequest(
      "Updating an inventory item",
      (error) => detailText(error) ?? "Failed to update inventory item",
      (api, authorization) =>
        api.editItemApiV1InventoryItemsItemIdPut(id, editBody(data), authorization),
    );
    return transformApiResponseToItem(answer.data as unknown as ItemRecord);
  }

  static async deleteInventoryItem(id: number): Promise<void> {
    await itemRequest(
      "Deleting an inventory item",
      () => "Failed to delete inventory item",
      (api, authorization) => api.deleteItemApiV1InventoryItemsItemIdDelete(id, authorization),
    );
  }

  static recordWastage(
    inventoryItemId: number,
    quantity: number,
    reason: string,
  ): Promise<InventoryItem> {
    const body: Record<string, unknown> = { inventory_item_id: inventoryItemId, quantity };
    if (reason) body.reason = reason;
    return stockChange("Recording wastage", "/inventory/items/wastage", body, {
      invalid: "Invalid wastage data. Check quantity and stock availability.",
      fallback: "Failed to record wastage.",
    });
  }

  static receiveStock(
    inventoryItemId: number,
    quantity: number,
    supplier: string,
    notes: string,
  ): Promise<InventoryItem> {
    const body: Record<string, unknown> = { quantity };
    if (supplier) body.supplier = supplier;
    if (notes) body.notes = notes;
    const path = `/inventory/items/${pathSegment(inventoryItemId)}/receive`;
    return stockChange("Receiving stock", path, body, {
      invalid: "Invalid receive data. Check quantity.",
      fallback: "Failed to receive stock.",
    });
  }

  /** The whole catalogue for a query shorter than 2 characters after trimming, else its autocomplete. */
  static async searchSKUs(query = ""): Promise<InventorySku[]> {
    const token = storedToken();
    if (!token) return [];
    const skus = new InventorySKUsApi(configuration());
    try {
      const answer =
        query.trim().length < 2
          ? await skus.listSkusApiV1InventorySkusGet(
              undefined,
              undefined,
              undefined,
              skuAuthorization(token),
            )
          : await skus.autocompleteSkuApiV1InventorySkusAutocompleteGet(
              query,
              skuAuthorization(token),
            );
      return (answer.data ?? []) as InventorySku[];
    } catch (error) {
      logFailure(
        log,
        `Searching SKUs failed: ${errorText(error, "", { nonEmpty: true })}`,
        statusOf(error),
      );
      return [];
    }
  }

  /** The first catalogue record the back end finds for `code`, whatever its own code. */
  static async getSKUByCode(code: string): Promise<InventorySku | null> {
    const token = storedToken();
    if (!token) return null;
    try {
      const answer = await new InventorySKUsApi(configuration()).listSkusApiV1InventorySkusGet(
        code,
        undefined,
        undefined,
        skuAuthorization(token),
      );
      return ((answer.data ?? [])[0] as InventorySku | undefined) ?? null;
    } catch (error) {
      logFailure(
        log,
        `Reading an SKU failed: ${errorText(error, "", { nonEmpty: true })}`,
        statusOf(error),
      );
      return null;
    }
  }

  static async linkMenuItem(
    inventoryItemId: number,
    menuItemId: number | string,
    quantityPerOrder = 1,
  ): Promise<void> {
    const body = {
      menu_item_id: menuItemId,
      inventory_item_id: inventoryItemId,
      quantity_per_order: quantityPerOrder,
    };
    await InventoryService.changeLink("Linking a menu item", "Failed to link menu item", (token) =>
      sendJson("POST", "/inventory/menu-item-link/", token, body),
    );
  }

  static async getLinksByInventoryItem(inventoryItemId: number): Promise<MenuItemLink[]> {
    const token = storedToken();
    if (!token) return [];
    try {
      const path = `/inventory/menu-item-link/by-inventory/${pathSegment(inventoryItemId)}`;
      return (await sendJson<MenuItemLink[] | null>("GET", path, token)) ?? [];
    } catch (error) {
      logFailure(
        log,
        `Reading menu item links failed: ${errorText(error, "", { nonEmpty: true })}`,
        statusOf(error),
      );
      return [];
    }
  }

  static async updateLink(linkId: number, quantityPerOrder: number): Promise<void> {
    await InventoryService.changeLink("Updating a link", "Failed to update link", (token) =>
      sendJson("PUT", `/inventory/menu-item-link/${pathSegment(linkId)}`, token, {
        quantity_per_order: quantityPerOrder,
      }),
    );
  }

  static async deleteLink(linkId: number): Promise<void> {
    await InventoryService.changeLink("Deleting a link", "Failed to delete link", (token) =>
      sendJson("DELETE", `/inventory/menu-item-link/${pathSegment(linkId)}`, token),
    );
  }

  /** A link change: without a token nothing is sent and the fallback text is the failure. */
  private static async changeLink(
    operation: string,
    fallback: string,
    run: (token: string) => Promise<unknown>,
  ): Promise<void> {
    const token = storedToken();
    if (!token) throw new Error(fallback);
    try {
      await run(token);
    } catch (error) {
      throw failure(operation, error, detailText(error) ?? fallback);
    }
  }
}
