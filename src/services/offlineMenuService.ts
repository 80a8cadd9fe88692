// The menu online or offline. Online, reads and changes go to the cloud menu
// service and the default menu is copied into the host's menu store; offline,
// the copy is read and item changes are saved there with a queue of pending
// changes, which a replay sends to the cloud once the network is back.
//
// Online means the web view's network flag as the tracker below last saw it.
// One replay runs at a time: a second request is refused or skipped, never
// queued. Outside the desktop host every operation goes to the cloud alone.
//
// A queued change leaves the queue only when it was sent, when the cloud says
// the item already exists, or when it is a CREATE with no name or price.
import type {
  MenuItemCreateRequest,
  MenuItemResponse,
  MenuItemUpdateRequest,
  MenuResponse,
} from "../types/menu";
import type { LocalMenuItem, MenuPendingChange } from "../types/offlineStores";
import { isDesktopHost } from "../lib/native/bridge";
import { invoke } from "../lib/native/commands";
import { createLogger } from "../utils/logger";
import { MenuService } from "./menuService";
import { errorText } from "../utils/errorText";

const log = createLogger("OfflineMenuService");

export type NetworkListener = (online: boolean) => void;

/**
 * The page's one view of the network: the web view's flag at page load, then
 * each window "online" / "offline" event. Listeners hear every event, in the
 * order they registered.
 */
class NetworkStatusTracker {
  private online: boolean;
  private listeners: NetworkListener[] = [];

  constructor(target: Window = window) {
    this.online = target.navigator.onLine;
    target.addEventListener("online", () => this.set(true));
    target.addEventListener("offline", () => this.set(false));
  }

  isOnline(): boolean {
    return this.online;
  }

  addListener(listener: NetworkListener): void {
    this.listeners.push(listener);
  }

  removeListener(listener: NetworkListener): void {
    this.listeners = this.listeners.filter((l) => l !== listener);
  }

  private set(online: boolean): void {
    this.online = online;
    for (const listener of [...this.listeners]) listener(online);
  }
}

const networkStatus = new NetworkStatusTracker();

export interface SyncStatus {
  pending_changes: number;
  last_sync?: string | null;
  is_syncing: boolean;
}

export interface SyncResult {
  success: boolean;
  message: string;
}

const OFFLINE_UPDATE_UNKNOWN =
  "Cannot update item offline: Item not found in local database. Please go online to update this item.";
const OFFLINE_READ_FAILED = "Cannot load menu items: offline and local database unavailable";

// ---- the two row mappings ----

const nowIso = () => new Date().toISOString();
const present = <T>(value: T | null | undefined): value is T =>
  value !== null && value !== undefined;

/** A cloud item as a store row: synced, with the cloud's id as `server_id` and no local id. */
export function cloudItemToLocal(item: Partial<MenuItemResponse>): LocalMenuItem {
  const serverId = parseInt(String(item.id), 10);
  return {
    server_id: Number.isNaN(serverId) ? null : serverId,
    menu_id: item.menu_id,
    s_no: item.s_no,
    dish_name: item.dish_name ?? "",
    category: item.category ?? "Main Course",
    description: item.description,
    price: item.price ?? 0,
    dish_image: item.dish_image,
    availability_status: (item.availability_status ?? "AVAILABLE").toUpperCase(),
    highlight_status: item.highlight_status,
    is_combo: item.is_combo ?? false,
    is_mrp: item.is_mrp ?? false,
    food_type: item.food_type ?? "veg",
    created_at: item.created_at,
    updated_at: item.updated_at,
    deleted: item.deleted ?? false,
    synced: true,
  };
}

/** A store row as a cloud item: its id is the cloud's id when it has one, else the local id. */
export function localItemToCloud(row: LocalMenuItem): MenuItemResponse {
  const optional = {
    ...(present(row.description) ? { description: row.description } : {}),
    ...(present(row.dish_image) ? { dish_image: row.dish_image } : {}),
    ...(present(row.highlight_status) ? { highlight_status: row.highlight_status } : {}),
  };
  return {
    id: String(row.server_id ?? row.id ?? "0"),
    menu_id: row.menu_id || 1,
    s_no: row.s_no ?? 0,
    created_at: row.created_at ?? nowIso(),
    updated_at: row.updated_at ?? nowIso(),
    dish_name: row.dish_name,
    category: row.category,
    price: row.price,
    availability_status: row.availability_status,
    is_combo: row.is_combo,
    is_mrp: row.is_mrp,
    food_type: row.food_type as MenuItemResponse["food_type"],
    deleted: row.deleted,
    ...optional,
  };
}

// ---- store helpers ----

const saveCloudItems = (items: Partial<MenuItemResponse>[]) =>
  invoke("bulk_save_menu_items", { items: items.map(cloudItemToLocal) });

/**
 * The stored row of an item id. Screens name items by the id they were given,
 * the cloud's id whenever the row has one, and local ids drift from cloud ids
 * as the copy is refreshed; so a cloud id is matched first, a local id second.
 */
async function findStored(itemId: number | string): Promise<LocalMenuItem | undefined> {
  const id = Number(itemId);
  const rows = await invoke("get_local_menu_items", {});
  return rows.find((r) => r.server_id === id) ?? rows.find((r) => r.id === id);
}

/** The rows a screen can use: rows without price or category are left out. */
const usableRows = (rows: LocalMenuItem[]) =>
  rows.filter((r) => present(r.price) && present(r.category));

/** The failure's own non-empty text; undefined without one (a log line shows it so). */
const failureText = (error: unknown): string | undefined =>
  errorText(error, "", { nonEmpty: true }) || undefined;

// ---- replay ----

const DUPLICATE_MARKS = ["already exists", "same name"];

/**
 * True when the cloud refused a change because the item is already there:
 * the failure's message, the `detail` of its answer body (or of the failure
 * itself), or the whole body, names it in any case.
 */
export function isAlreadyThere(error: unknown): boolean {
  const texts: string[] = [];
  if (error instanceof Error) texts.push(error.message);
  if (typeof error === "object" && error !== null) {
    const { details, detail } = error as { details?: unknown; detail?: unknown };
    const bodyDetail = (details as { detail?: unknown } | null | undefined)?.detail;
    for (const value of [bodyDetail, detail]) {
      if (present(value)) texts.push(typeof value === "string" ? value : JSON.stringify(value));
    }
    if (present(details)) texts.push(JSON.stringify(details));
  }
  const all = texts.join("\n").toLowerCase();
  return DUPLICATE_MARKS.some((mark) => all.includes(mark));
}

type ChangeData = Partial<LocalMenuItem> & { temp_client_id?: string };

/** The fields of a queued UPDATE that go to the cloud. */
const updateFields = (serverId: number, data: ChangeData): MenuItemUpdateRequest => ({
  id: String(serverId),
  dish_name: data.dish_name,
  category: data.category,
  description: data.description ?? undefined,
  price: data.price,
  availability_status: data.availability_status?.toLowerCase(),
  is_mrp: data.is_mrp,
  food_type: data.food_type as MenuItemUpdateRequest["food_type"],
});

/**
 * A queued CREATE goes to the default menu. The cloud answers with the whole
 * menu, so the change's own `temp_client_id` picks the new item out of it.
 */
async function sendCreate(change: MenuPendingChange, data: ChangeData): Promise<void> {
  const tempClientId = `menu-change-${change.id}-${change.created_at}`;
  const menu = await MenuService.createMenuItem("Default", {
    dish_name: data.dish_name ?? "",
    category: data.category ?? "Main Course",
    description: data.description ?? undefined,
    price: Number(data.price),
    is_combo: data.is_combo,
    is_mrp: data.is_mrp,
    food_type: data.food_type as MenuItemCreateRequest["food_type"],
    temp_client_id: tempClientId,
  });
  const created = menu.items?.find((i) => i.temp_client_id === tempClientId);
  if (created && present(change.item_id)) {
    await invoke("mark_menu_item_synced", {
      id: change.item_id,
      serverId: parseInt(created.id, 10),
    });
  } else if (!created) {
    log.warn(`created item of queued change ${change.id} not found in the cloud's answer`);
  }
}

/** Sends one change; true when it is done with (sent, or to be dropped), false when left alone. */
async function sendChange(change: MenuPendingChange): Promise<boolean> {
  const serverId = change.server_id;
  switch (change.operation) {
    case "UPDATE": {
      if (!present(serverId)) return false;
      const data = JSON.parse(change.data) as ChangeData;
      await MenuService.updateMenuItem(serverId, updateFields(serverId, data));
      if (present(change.item_id)) {
        await invoke("mark_menu_item_synced", { id: change.item_id, serverId });
      }
      return true;
    }
    case "DELETE":
      if (!present(serverId)) return false;
      await MenuService.deleteMenuItem(serverId);
      return true;
    case "CREATE": {
      const data = JSON.parse(change.data) as ChangeData;
      const valid = (data.dish_name ?? "").trim() !== "" && Number(data.price) > 0;
      if (valid) await sendCreate(change, data);
      return true;
    }
    default:
      return false;
  }
}

async function replayChange(change: MenuPendingChange): Promise<void> {
  try {
    if (await sendChange(change)) await invoke("remove_synced_change", { id: change.id });
  } catch (error) {
    const dropped = isAlreadyThere(error);
    log.warn(
      `queued change ${change.id} (${change.operation}) failed${dropped ? ", item already there: dropped" : ""}: ${failureText(error) ?? String(error)}`,
    );
    try {
      await invoke(dropped ? "remove_synced_change" : "increment_change_retry_count", {
        id: change.id,
      });
    } catch (storeError) {
      log.warn(`queued change ${change.id} not updated: ${String(storeError)}`);
    }
  }
}

// ---- the service ----

export class OfflineMenuService {
  private static syncing = false;
  private static syncEndListeners = new Set<() => void>();

  static isOnline(): boolean {
    return networkStatus.isOnline();
  }

  static addNetworkListener(listener: NetworkListener): void {
    networkStatus.addListener(listener);
  }

  static removeNetworkListener(listener: NetworkListener): void {
    networkStatus.removeListener(listener);
  }

  /**
   * Called whenever a replay ends, whoever started it: a screen that was told
   * "Sync already in progress", or whose read started one in the background,
   * learns here that its status is stale.
   */
  static addSyncEndListener(listener: () => void): void {
    this.syncEndListeners.add(listener);
  }

  static removeSyncEndListener(listener: () => void): void {
    this.syncEndListeners.delete(listener);
  }

  /**
   * The menu's items. A category or a forced read goes to the cloud while
   * online; a category's items are never stored, since the store keeps one
   * list for all menus (offline, any category answers every stored item).
   * Reading the store while online also starts a background replay.
   */
  static async getAllMenuItems(
    forceRefresh = false,
    menuCategory?: string,
  ): Promise<MenuItemResponse[]> {
    if (!isDesktopHost()) return MenuService.getAllMenuItems(menuCategory);
    const online = this.isOnline();
    if ((menuCategory || forceRefresh) && online) {
      try {
        const items = await MenuService.getAllMenuItems(menuCategory);
        if (!menuCategory) await saveCloudItems(items);
        return items;
      } catch (error) {
        if (menuCategory) return [];
        log.warn(`fresh menu read failed, reading the copy: ${failureText(error)}`);
      }
    }
    try {
      const rows = usableRows(await invoke("get_local_menu_items", {}));
      if (rows.length === 0 && online) {
        let items: MenuItemResponse[];
        try {
          items = await MenuService.getAllMenuItems(menuCategory);
        } catch {
          return [];
        }
        if (items.length > 0 && !menuCategory) await saveCloudItems(items);
        return items;
      }
      if (online && !this.syncing && !forceRefresh) {
        this.replay().catch((error: unknown) => {
          log.warn(`background menu sync failed: ${failureText(error)}`);
        });
      }
      return rows.map(localItemToCloud);
    } catch (error) {
      log.warn(`menu store unavailable: ${failureText(error) ?? String(error)}`);
      if (!online) throw new Error(OFFLINE_READ_FAILED);
      const items = await MenuService.getAllMenuItems(menuCategory);
      if (!menuCategory) await saveCloudItems(items);
      return items;
    }
  }

  /** Online only; nothing is stored: the caller reloads with a forced read. */
  static async createMenuItem(
    menuCategory: string,
    request: MenuItemCreateRequest,
  ): Promise<MenuResponse> {
    const dishName = (request.dish_name ?? "").trim();
    if (dishName === "") throw new Error("Item name is required and cannot be empty");
    const raw: unknown = request.price;
    const price = typeof raw === "string" ? parseFloat(raw) : raw;
    if (typeof price !== "number" || Number.isNaN(price) || price <= 0) {
      throw new Error("Valid price is required (must be a positive number)");
    }
    if (!this.isOnline()) {
      throw new Error("Cannot create menu items while offline. Please connect to the internet.");
    }
    return MenuService.createMenuItem(menuCategory, { ...request, dish_name: dishName, price });
  }

  /**
   * Online: the cloud changes the item and the stored copy follows as a best
   * effort. Offline: the stored row changes and, for an item the cloud knows,
   * the request is queued as given.
   */
  static async updateMenuItem(
    itemId: number,
    request: Omit<MenuItemUpdateRequest, "id"> & { id?: string },
  ): Promise<MenuItemResponse> {
    if (!isDesktopHost() || this.isOnline()) {
      const answer = await MenuService.updateMenuItem(itemId, { ...request, id: String(itemId) });
      if (isDesktopHost()) await this.followCloudChange(itemId, answer);
      return answer;
    }
    const stored = await findStored(itemId);
    if (!stored) throw new Error(OFFLINE_UPDATE_UNKNOWN);
    const changed: LocalMenuItem = {
      ...stored,
      dish_name: request.dish_name || stored.dish_name,
      category: request.category || stored.category,
      food_type: request.food_type || stored.food_type,
      description: "description" in request ? request.description : stored.description,
      price: request.price ? request.price : stored.price,
      availability_status: request.availability_status
        ? request.availability_status.toUpperCase()
        : stored.availability_status,
      is_mrp: "is_mrp" in request && request.is_mrp !== undefined ? request.is_mrp : stored.is_mrp,
      updated_at: nowIso(),
      synced: false,
    };
    const saved = await invoke("save_menu_item", { item: changed });
    if (present(stored.server_id)) {
      await invoke("add_pending_sync_change", {
        itemId: saved.id,
        serverId: stored.server_id,
        operation: "UPDATE",
        data: JSON.stringify(request),
      });
    }
    return localItemToCloud(saved);
  }

  private static async followCloudChange(itemId: number, answer: MenuItemResponse): Promise<void> {
    try {
      const stored = await findStored(itemId);
      if (!stored) return;
      await invoke("save_menu_item", {
        item: {
          ...cloudItemToLocal(answer),
          id: stored.id,
          server_id: stored.server_id,
          synced: true,
        },
      });
    } catch (error) {
      log.warn(`stored copy of item ${itemId} not updated: ${failureText(error)}`);
    }
  }

  /**
   * A stored item is marked deleted (the store queues the DELETE) and, online,
   * deleted in the cloud at once; a failure there waits for the replay. An
   * item the store never held is deleted in the cloud, or left alone offline.
   */
  static async deleteMenuItem(itemId: number): Promise<void> {
    if (!isDesktopHost()) return MenuService.deleteMenuItem(itemId);
    const stored = await findStored(itemId);
    const online = this.isOnline();
    if (!stored) {
      if (online) await MenuService.deleteMenuItem(itemId);
      return;
    }
    await invoke("delete_local_menu_item", { id: stored.id!, serverId: stored.server_id });
    if (online && present(stored.server_id)) {
      try {
        await MenuService.deleteMenuItem(stored.server_id);
      } catch (error) {
        log.warn(
          `cloud delete of item ${stored.server_id} left to the replay: ${failureText(error)}`,
        );
      }
    }
  }

  /** Online only; the answer's items replace the stored copy as a best effort. */
  static async uploadMenuItemImage(
    itemId: number | string,
    file: Blob,
  ): Promise<Partial<MenuResponse>> {
    if (!this.isOnline()) throw new Error("Image upload requires internet connection");
    const answer = await MenuService.uploadMenuItemImage(itemId, file);
    if (!answer.items?.length || !isDesktopHost()) return answer;
    try {
      await saveCloudItems(answer.items);
    } catch (error) {
      log.warn(`uploaded menu not stored: ${failureText(error)}`);
    }
    return answer;
  }

  static async getSyncStatus(): Promise<SyncStatus> {
    try {
      if (!isDesktopHost()) throw new Error("no host");
      const status = await invoke("get_menu_sync_status", {});
      return { ...status, is_syncing: this.syncing };
    } catch {
      return { pending_changes: 0, is_syncing: false };
    }
  }

  static async manualSync(): Promise<SyncResult> {
    if (!isDesktopHost()) return { success: false, message: "Sync only available in desktop app" };
    if (!this.isOnline()) return { success: false, message: "No internet connection" };
    if (this.syncing) return { success: false, message: "Sync already in progress" };
    try {
      await this.replay();
      return { success: true, message: "Sync completed successfully" };
    } catch (error) {
      return { success: false, message: failureText(error) ?? "Sync failed" };
    }
  }

  /**
   * Sends the queue as it stood before anything was downloaded, oldest first;
   * then the cloud's menu replaces the copy and the sync time is recorded.
   */
  private static async replay(): Promise<void> {
    if (this.syncing) return;
    this.syncing = true;
    try {
      const changes = await invoke("get_pending_sync_changes", {});
      for (const change of changes) await replayChange(change);
      await saveCloudItems(await MenuService.getAllMenuItems());
      await invoke("update_sync_timestamp", {});
    } finally {
      this.syncing = false;
      for (const listener of [...this.syncEndListeners]) listener();
    }
  }
}
