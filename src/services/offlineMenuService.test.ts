import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import { fakeMenuStore, type FakeMenuStore } from "../testing/fakeStores";
import { rejectionOf } from "../testing/rejection";
import type { MenuItemResponse } from "../types/menu";
import type { ProxyRequestArgs } from "../types/proxy";
import {
  OfflineMenuService,
  cloudItemToLocal,
  isAlreadyThere,
  localItemToCloud,
} from "./offlineMenuService";

const API = `${CLOUD_BASE_URL}/api/v1`;
const T = "2025-01-01T09:00:00+00:00";

function cloudItem(id: number, fields: Partial<MenuItemResponse> = {}): MenuItemResponse {
  return {
    id: String(id),
    menu_id: 1,
    s_no: id,
    dish_name: `Dish ${id}`,
    category: "Starters",
    price: 100 + id,
    availability_status: "AVAILABLE",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    created_at: T,
    updated_at: T,
    ...fields,
  };
}

const stored = (id: number, fields: Partial<MenuItemResponse> = {}) =>
  cloudItemToLocal(cloudItem(id, fields));

type Route = (request: ProxyRequestArgs) => CloudReply | undefined;

/** The cloud: `route` answers first; the latest menu holds `menu`; anything else is 404. */
function cloudWith(menu: MenuItemResponse[], route: Route = () => undefined) {
  return (request: ProxyRequestArgs): CloudReply => {
    const answer = route(request);
    if (answer) return answer;
    if (request.method === "GET" && request.url.startsWith(`${API}/menu/latest`)) {
      return { body: { id: "1", user_id: "1", items: menu, created_at: T, updated_at: T } };
    }
    return { status: 404, body: { detail: "Not Found" } };
  };
}

const setOnline = (online: boolean) =>
  window.dispatchEvent(new Event(online ? "online" : "offline"));

const storedServerIds = (store: FakeMenuStore) =>
  [...store.rows.values()]
    .filter((r) => !r.deleted)
    .map((r) => r.server_id)
    .sort();

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "log").mockImplementation(() => {});
  localStorage.setItem("authToken", "owner-token");
});
afterEach(() => {
  setOnline(true);
  vi.restoreAllMocks();
});

describe("row mappings", () => {
  it("a cloud item without its optional fields gets the stored defaults", () => {
    expect(cloudItemToLocal({ id: "12" })).toEqual({
      server_id: 12,
      dish_name: "",
      category: "Main Course",
      price: 0,
      availability_status: "AVAILABLE",
      is_combo: false,
      is_mrp: false,
      food_type: "veg",
      deleted: false,
      synced: true,
    });
    expect(cloudItemToLocal({ id: "3", availability_status: "unavailable" })).toMatchObject({
      availability_status: "UNAVAILABLE",
    });
  });

  it("a row without a cloud id answers its local id, menu 1 and the current time", () => {
    vi.useFakeTimers({ now: new Date("2026-03-04T05:06:07.000Z") });
    try {
      const row = { ...stored(5), id: 40, server_id: null, menu_id: 0, s_no: null };
      const item = localItemToCloud({ ...row, created_at: null, updated_at: null });
      expect(item).toMatchObject({ id: "40", menu_id: 1, s_no: 0 });
      expect(item.created_at).toBe("2026-03-04T05:06:07.000Z");
      expect(localItemToCloud({ ...row, server_id: null, id: null }).id).toBe("0");
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("reading the menu", () => {
  interface ReadCase {
    online: boolean;
    category?: string;
    rows: number[];
    cloud: MenuItemResponse[] | "fails";
    storeFails?: boolean;
    answer: string[] | Error;
    storedAfter: number[];
  }

  it.each<[string, ReadCase]>([
    [
      "a category while online with the cloud failing answers nothing and keeps the store",
      {
        online: true,
        category: "Evening",
        rows: [1, 2],
        cloud: "fails",
        answer: [],
        storedAfter: [1, 2],
      },
    ],
    [
      "a category while online answers the cloud's items without storing them",
      {
        online: true,
        category: "Evening",
        rows: [],
        cloud: [cloudItem(4)],
        answer: ["4"],
        storedAfter: [],
      },
    ],
    [
      "an empty store while online is filled from the cloud",
      {
        online: true,
        rows: [],
        cloud: [cloudItem(1), cloudItem(2)],
        answer: ["1", "2"],
        storedAfter: [1, 2],
      },
    ],
    [
      "offline, the category Token answers every stored item",
      {
        online: false,
        category: "Token",
        rows: [1, 2, 3],
        cloud: "fails",
        answer: ["1", "2", "3"],
        storedAfter: [1, 2, 3],
      },
    ],
    [
      "offline with the store failing names both",
      {
        online: false,
        rows: [1],
        cloud: "fails",
        storeFails: true,
        answer: new Error("Cannot load menu items: offline and local database unavailable"),
        storedAfter: [1],
      },
    ],
    [
      "online with the store failing answers the cloud",
      {
        online: true,
        rows: [1],
        cloud: [cloudItem(7)],
        storeFails: true,
        answer: ["7"],
        storedAfter: [1, 7],
      },
    ],
  ])("%s", async (_, c) => {
    const store = fakeMenuStore(c.rows.map((id) => stored(id)));
    if (c.storeFails) store.failing.add("get_local_menu_items");
    const fails: Route = () =>
      c.cloud === "fails" ? { status: 500, body: { detail: "menu down" } } : undefined;
    const { host } = installFakeCloud(
      cloudWith(c.cloud === "fails" ? [] : c.cloud, fails),
      store.commands,
    );
    if (!c.online) setOnline(false);

    const read = OfflineMenuService.getAllMenuItems(false, c.category);
    if (c.answer instanceof Error) {
      expect((await rejectionOf(read, Error)).message).toBe(c.answer.message);
    } else {
      expect((await read).map((i) => i.id).sort()).toEqual(c.answer);
    }
    expect(storedServerIds(store)).toEqual(c.storedAfter);
    if (c.category) expect(host.calls.map((x) => x.command)).not.toContain("bulk_save_menu_items");
  });

  it("rows without price or category are left out; a stored read online starts a replay", async () => {
    const store = fakeMenuStore([stored(1), { ...stored(2), price: null as unknown as number }]);
    const { host, requests } = installFakeCloud(cloudWith([cloudItem(1)]), store.commands);

    const items = await OfflineMenuService.getAllMenuItems();

    expect(items.map((i) => i.id)).toEqual(["1"]);
    await vi.waitFor(() => expect(store.lastSync).not.toBeNull());
    const commands = host.calls.map((c) => c.command);
    expect(commands).toContain("get_pending_sync_changes");
    expect(requests().map((r) => r.method)).toEqual(["GET"]);
  });

  it("a forced read goes to the cloud, stores its items and starts no replay", async () => {
    const store = fakeMenuStore([stored(1)]);
    const { host } = installFakeCloud(cloudWith([cloudItem(8), cloudItem(9)]), store.commands);

    const items = await OfflineMenuService.getAllMenuItems(true);

    expect(items.map((i) => i.id)).toEqual(["8", "9"]);
    expect(storedServerIds(store)).toEqual([1, 8, 9]);
    expect(host.calls.map((c) => c.command)).not.toContain("get_pending_sync_changes");
  });
});

describe("changing the menu", () => {
  it("offline, an update keeps a zero price, clears a description given empty and queues the request", async () => {
    const store = fakeMenuStore([stored(7, { price: 250, description: "Smoky" })]);
    installFakeCloud(undefined, store.commands);
    setOnline(false);
    const request = {
      price: 0,
      description: "",
      availability_status: "unavailable",
      dish_name: "",
    };

    const answer = await OfflineMenuService.updateMenuItem(7, request);

    expect(answer).toMatchObject({
      id: "7",
      dish_name: "Dish 7",
      price: 250,
      description: "",
      availability_status: "UNAVAILABLE",
    });
    const row = [...store.rows.values()][0];
    expect(row).toMatchObject({ price: 250, description: "", synced: false });
    // The store queues its own UPDATE for the save; the page queues the request as given.
    expect(store.changes.map((c) => [c.operation, c.server_id])).toEqual([
      ["UPDATE", 7],
      ["UPDATE", 7],
    ]);
    expect(JSON.parse(store.changes[1].data)).toEqual(request);
  });

  it("offline, an update of an item the store does not hold fails and stores nothing", async () => {
    const store = fakeMenuStore([stored(7)]);
    const { host } = installFakeCloud(undefined, store.commands);
    setOnline(false);

    const error = await rejectionOf(OfflineMenuService.updateMenuItem(99, { price: 5 }), Error);

    expect(error.message).toBe(
      "Cannot update item offline: Item not found in local database. Please go online to update this item.",
    );
    expect(host.calls.map((c) => c.command)).toEqual(["get_local_menu_items"]);
    expect(store.changes).toEqual([]);
  });

  it("online, an update goes to the cloud and the stored copy follows with its ids kept", async () => {
    const store = fakeMenuStore([stored(7)]);
    const localId = [...store.rows.keys()][0];
    const { requests } = installFakeCloud(
      cloudWith([], (r) =>
        r.method === "PUT"
          ? { body: cloudItem(7, { price: 300, availability_status: "available" }) }
          : undefined,
      ),
      store.commands,
    );

    const answer = await OfflineMenuService.updateMenuItem(7, { price: 300 });

    expect(answer.price).toBe(300);
    expect(requests().map((r) => [r.method, r.url])).toEqual([["PUT", `${API}/menu/item/7`]]);
    expect(JSON.parse(requests()[0].body ?? "")).toEqual({ price: 300, id: "7" });
    expect(store.rows.get(localId)).toMatchObject({
      id: localId,
      server_id: 7,
      price: 300,
      synced: true,
    });
  });

  it.each([
    ["a blank name", { dish_name: "  ", price: 10 }, "Item name is required and cannot be empty"],
    [
      "a zero price",
      { dish_name: "Tea", price: 0 },
      "Valid price is required (must be a positive number)",
    ],
    [
      "a price text that is no number",
      { dish_name: "Tea", price: "abc" },
      "Valid price is required (must be a positive number)",
    ],
  ])("a creation with %s is refused before anything is sent", async (_, request, text) => {
    const { host } = installFakeCloud();
    const create = OfflineMenuService.createMenuItem("Default", {
      category: "Tea",
      ...(request as { dish_name: string; price: number }),
    });
    expect((await rejectionOf(create, Error)).message).toBe(text);
    expect(host.calls).toEqual([]);
  });

  it("offline, creating an item and uploading a picture are refused with their texts", async () => {
    installFakeCloud();
    setOnline(false);
    const create = OfflineMenuService.createMenuItem("Default", {
      dish_name: "Tea",
      category: "Tea",
      price: "20" as unknown as number,
    });
    expect((await rejectionOf(create, Error)).message).toBe(
      "Cannot create menu items while offline. Please connect to the internet.",
    );
    const upload = OfflineMenuService.uploadMenuItemImage(1, new Blob(["x"]));
    expect((await rejectionOf(upload, Error)).message).toBe(
      "Image upload requires internet connection",
    );
  });

  it("offline, deleting a stored item marks it deleted for the replay; an unknown item is left alone", async () => {
    const store = fakeMenuStore([stored(7)]);
    const { requests } = installFakeCloud(undefined, store.commands);
    setOnline(false);

    await OfflineMenuService.deleteMenuItem(7);
    await OfflineMenuService.deleteMenuItem(99);

    expect(storedServerIds(store)).toEqual([]);
    expect(store.changes.map((c) => [c.operation, c.server_id])).toEqual([["DELETE", 7]]);
    expect(requests()).toEqual([]);
  });
});

describe("replaying the queue", () => {
  const queueOf = (store: FakeMenuStore) =>
    store.changes.map((c) => ({ id: c.id, retries: c.retry_count }));

  it("sends each change by its kind and rule, then refreshes the copy from the cloud", async () => {
    const store = fakeMenuStore([stored(7), stored(8)]);
    const [, eightLocal] = [...store.rows.keys()];
    const add = (serverId: number | undefined, operation: string, data: unknown, itemId?: number) =>
      store.commands.add_pending_sync_change({
        itemId,
        serverId,
        operation,
        data: typeof data === "string" ? data : JSON.stringify(data),
      }) as number;
    const sent = add(7, "UPDATE", {
      dish_name: "Tikka",
      price: 5,
      availability_status: "UNAVAILABLE",
    });
    const duplicate = add(8, "UPDATE", { dish_name: "Chai" }, eightLocal);
    const badJson = add(7, "UPDATE", "{oops");
    const noServerId = add(undefined, "UPDATE", { dish_name: "Local" });
    const otherKind = add(7, "RENAME", {});
    const blankCreate = add(undefined, "CREATE", { dish_name: " ", price: 5 });
    const refusedDelete = add(9, "DELETE", {});
    const { host, requests } = installFakeCloud(
      cloudWith([cloudItem(7), cloudItem(8)], (r) => {
        if (r.url === `${API}/menu/item/8`) {
          return { status: 409, body: { detail: "Item Already Exists in this menu" } };
        }
        if (r.url === `${API}/menu/item/9`) return { status: 500, body: { detail: "try later" } };
        if (r.method === "PUT") return { body: cloudItem(7) };
        return undefined;
      }),
      store.commands,
    );

    expect(await OfflineMenuService.manualSync()).toEqual({
      success: true,
      message: "Sync completed successfully",
    });

    expect(queueOf(store)).toEqual([
      { id: badJson, retries: 1 },
      { id: noServerId, retries: 0 },
      { id: otherKind, retries: 0 },
      { id: refusedDelete, retries: 1 },
    ]);
    expect(
      [sent, duplicate, blankCreate].some((id) => store.changes.some((c) => c.id === id)),
    ).toBe(false);
    expect(requests().map((r) => `${r.method} ${r.url.replace(API, "")}`)).toEqual([
      "PUT /menu/item/7",
      "PUT /menu/item/8",
      "DELETE /menu/item/9",
      "GET /menu/latest",
    ]);
    expect(JSON.parse(requests()[0].body ?? "")).toEqual({
      id: "7",
      dish_name: "Tikka",
      price: 5,
      availability_status: "unavailable",
    });
    // The queue is read before anything is downloaded.
    const commands = host.calls.map((c) =>
      c.command === "proxy_request" ? String(c.args.method) : c.command,
    );
    expect(commands.indexOf("get_pending_sync_changes")).toBeLessThan(commands.indexOf("GET"));
    expect(store.lastSync).not.toBeNull();
    expect((await OfflineMenuService.getSyncStatus()).pending_changes).toBe(4);
  });

  it("a queued CREATE goes to the default menu and marks its row with the new item's id", async () => {
    const store = fakeMenuStore();
    const row = store.commands.save_menu_item({
      item: { ...stored(1), server_id: null, dish_name: "Lassi", price: 60, synced: false },
    }) as { id: number };
    const { requests } = installFakeCloud(
      cloudWith([], (r) => {
        if (r.method !== "POST") return undefined;
        const sent = JSON.parse(r.body ?? "{}") as { temp_client_id: string };
        const created = cloudItem(31, { dish_name: "Lassi", temp_client_id: sent.temp_client_id });
        return { body: { id: "1", user_id: "1", items: [cloudItem(3), created] } };
      }),
      store.commands,
    );

    await OfflineMenuService.manualSync();

    expect(requests()[0].url).toBe(`${API}/menu/item?menu_category=Default`);
    expect(JSON.parse(requests()[0].body ?? "")).toMatchObject({ dish_name: "Lassi", price: 60 });
    expect(store.changes).toEqual([]);
    expect(store.rows.get(row.id)).toMatchObject({ server_id: 31, synced: true });
  });

  it.each([
    ["a failure message", new Error("Item already exists"), true],
    [
      "the answer's detail",
      Object.assign(new Error("x"), { details: { detail: "Same name used" } }),
      true,
    ],
    [
      "the answer body",
      Object.assign(new Error("x"), { details: { errors: ["ALREADY EXISTS"] } }),
      true,
    ],
    ["the failure's own detail", Object.assign(new Error("x"), { detail: "same name" }), true],
    ["none of them", Object.assign(new Error("Conflict"), { details: { detail: "busy" } }), false],
  ])("the duplicate rule reads %s", (_, error, expected) => {
    expect(isAlreadyThere(error)).toBe(expected);
  });

  it("answers why it cannot sync: no host, offline, a replay running, a failing store", async () => {
    expect(await OfflineMenuService.manualSync()).toEqual({
      success: false,
      message: "Sync only available in desktop app",
    });

    const store = fakeMenuStore();
    let release: () => void = () => {};
    const held = new Promise<CloudReply>((resolve) => {
      release = () => resolve({ body: { items: [] } });
    });
    installFakeCloud(() => held, store.commands);
    setOnline(false);
    expect((await OfflineMenuService.manualSync()).message).toBe("No internet connection");
    setOnline(true);

    const first = OfflineMenuService.manualSync();
    expect(await OfflineMenuService.manualSync()).toEqual({
      success: false,
      message: "Sync already in progress",
    });
    expect((await OfflineMenuService.getSyncStatus()).is_syncing).toBe(true);
    release();
    expect((await first).success).toBe(true);

    store.failing.add("get_pending_sync_changes");
    expect(await OfflineMenuService.manualSync()).toEqual({
      success: false,
      message: "disk I/O error",
    });
    store.failing.add("get_menu_sync_status");
    expect(await OfflineMenuService.getSyncStatus()).toEqual({
      pending_changes: 0,
      is_syncing: false,
    });
  });
});
