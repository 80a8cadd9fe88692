import { AxiosError } from "axios";
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { http } from "../api-client/http";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import type { MenuItemCreateRequest, MenuItemResponse } from "../types/menu";
import type { ProxyRequestArgs } from "../types/proxy";
import { CloudApiError } from "../api-client/cloudError";
import { MenuService } from "./menuService";
import { stubNavigation, useFixtureCloud } from "../testing/fixtureHost";
import { rejectionOf } from "../testing/rejection";
import { useBrowserTransport, type BrowserAnswer } from "../testing/browserTransport";

let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const API = `${CLOUD_BASE_URL}/api/v1`;

function item(fields: Partial<MenuItemResponse> = {}): MenuItemResponse {
  return {
    id: "7",
    menu_id: 1,
    created_at: "2025-01-01T09:00:00+00:00",
    updated_at: "2025-01-01T09:00:00+00:00",
    s_no: 7,
    dish_name: "Paneer Tikka",
    category: "Starters",
    price: 180,
    availability_status: "available",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    ...fields,
  };
}

function withoutAvailability(full: MenuItemResponse): Partial<MenuItemResponse> {
  const partial: Partial<MenuItemResponse> = { ...full };
  delete partial.availability_status;
  return partial;
}

const menu = (items: unknown[]) => ({
  id: "1",
  user_id: "1",
  items,
  created_at: "2025-01-01T09:00:00+00:00",
  updated_at: "2025-01-01T09:00:00+00:00",
});

/** The call's failure, which must be a CloudApiError of the menu service. */
async function failureOf(call: Promise<unknown>): Promise<CloudApiError> {
  const error = await rejectionOf(call, CloudApiError);
  expect(error.service).toBe("menu");
  return error;
}

const jsonBody = (request: ProxyRequestArgs): unknown => JSON.parse(request.body ?? "null");

describe("reading menus", () => {
  it.each([
    [
      "repeats dropped in first-seen order",
      ["Default", "Zomato", "Default", "Evening"],
      ["Default", "Zomato", "Evening"],
    ],
    ["an empty list", [], []],
    ["an empty answer", undefined, []],
    [
      "names compared exactly",
      ["Default", "default", "Default "],
      ["Default", "default", "Default "],
    ],
  ])("lists the menu categories: %s", async (_, answer, expected) => {
    const { requests } = installFakeCloud(() => ({ body: answer }));
    await expect(MenuService.getMenuCategories()).resolves.toEqual(expected);
    expect(requests()).toMatchObject([{ method: "GET", url: `${API}/menu/categories` }]);
  });

  it("gives a menu's items with availability upper-cased and the rest as received", async () => {
    const withoutStatus = withoutAvailability(item({ id: "2" }));
    installFakeCloud(() => ({
      body: menu([
        item({ id: "1", availability_status: "unavailable" }),
        withoutStatus,
        item({ id: "3", availability_status: "" }),
        item({ id: "4", availability_status: "AVAILABLE" }),
      ]),
    }));

    const items = await MenuService.getAllMenuItems();

    expect(items.map((i) => [i.id, i.availability_status])).toEqual([
      ["1", "UNAVAILABLE"],
      ["2", "AVAILABLE"],
      ["3", "AVAILABLE"],
      ["4", "AVAILABLE"],
    ]);
    expect(items[0]).toEqual(item({ id: "1", availability_status: "UNAVAILABLE" }));
  });

  it.each([
    ["a menu without items", { id: "1", user_id: "1" }],
    ["an empty answer", undefined],
  ])("gives no items for %s", async (_, answer) => {
    installFakeCloud(() => ({ body: answer }));
    await expect(MenuService.getAllMenuItems("Evening")).resolves.toEqual([]);
  });

  it.each([
    [undefined, `${API}/menu/latest`],
    ["Ac Menu", `${API}/menu/latest?menu_category=Ac%20Menu`],
    ["Café & Bar/2?x=1", `${API}/menu/latest?menu_category=Caf%C3%A9%20%26%20Bar%2F2%3Fx%3D1`],
  ])("reads the menu category %j with the query encoded", async (category, url) => {
    const { requests } = installFakeCloud(() => ({ body: menu([]) }));
    await MenuService.getAllMenuItems(category);
    await MenuService.getLatestMenu(category);
    expect(requests().map((r) => [r.method, r.url])).toEqual([
      ["GET", url],
      ["GET", url],
    ]);
  });

  it("gives the latest menu as it came, availability untouched", async () => {
    const answer = menu([item({ availability_status: "unavailable" })]);
    installFakeCloud(() => ({ body: answer }));
    await expect(MenuService.getLatestMenu()).resolves.toEqual(answer);
  });
});

describe("changing items", () => {
  it("creates an item in the named menu with the session's token and answers the menu", async () => {
    localStorage.setItem("authToken", "tok-1");
    const answer = menu([item()]);
    const { requests } = installFakeCloud(() => ({ body: answer }));
    const data = {
      dish_name: "Paneer Tikka",
      category: "Starters",
      price: 180,
      food_type: "veg" as const,
    };

    await expect(MenuService.createMenuItem("Ac Menu", data)).resolves.toEqual(answer);

    const [request] = requests();
    expect(request).toMatchObject({
      method: "POST",
      url: `${API}/menu/item?menu_category=Ac%20Menu`,
      headers: { "Content-Type": "application/json", Authorization: "Bearer tok-1" },
    });
    expect(jsonBody(request)).toEqual(data);
  });

  it.each([
    [
      "upper-case availability lower-cased",
      { id: "12", availability_status: "UNAVAILABLE" },
      { id: "12", availability_status: "unavailable" },
    ],
    [
      "no availability when none is set",
      { id: "12", dish_name: "Dal" },
      { id: "12", dish_name: "Dal" },
    ],
  ])("updates an item: %s", async (_, data, sent) => {
    const { requests } = installFakeCloud(() => ({
      body: item({ id: "12", availability_status: "unavailable" }),
    }));
    const given = { ...data };

    const changed = await MenuService.updateMenuItem(12, data);

    expect(requests()).toMatchObject([{ method: "PUT", url: `${API}/menu/item/12` }]);
    expect(jsonBody(requests()[0])).toEqual(sent);
    expect(data).toEqual(given);
    expect(changed.availability_status).toBe("UNAVAILABLE");
  });

  it("answers an updated item without availability as available", async () => {
    installFakeCloud(() => ({ body: withoutAvailability(item({ id: "12" })) }));
    const changed = await MenuService.updateMenuItem("12", { id: "12", price: 90 });
    expect(changed.availability_status).toBe("AVAILABLE");
  });

  it("deletes an item by its number", async () => {
    const { requests } = installFakeCloud(() => ({ body: { message: "Menu item deleted" } }));
    await expect(MenuService.deleteMenuItem("12")).resolves.toBeUndefined();
    expect(requests()).toMatchObject([{ method: "DELETE", url: `${API}/menu/item/12` }]);
  });

  it("reads the token anew for every request and sends none without a session", async () => {
    const { requests } = installFakeCloud(() => ({ body: [] }));
    localStorage.setItem("authToken", "first");
    await MenuService.getMenuCategories();
    localStorage.setItem("authToken", "second");
    await MenuService.getMenuCategories();
    localStorage.removeItem("authToken");
    await MenuService.getMenuCategories();
    expect(requests().map((r) => r.headers?.Authorization)).toEqual([
      "Bearer first",
      "Bearer second",
      undefined,
    ]);
  });

  const picture = () => new Blob([new Uint8Array([1, 2, 3])], { type: "image/png" });
  it.each([["12abc"], ["1.5"], [""], [" 12"], ["1e3"], ["../12"], [1.5], [Number.NaN]])(
    "refuses the item id %j and sends nothing",
    async (id) => {
      localStorage.setItem("authToken", "tok");
      const { host } = installFakeCloud();
      for (const call of [
        MenuService.updateMenuItem(id, { id: String(id), price: 1 }),
        MenuService.deleteMenuItem(id),
        MenuService.uploadMenuItemImage(id, picture()),
      ]) {
        const error = await failureOf(call);
        expect(error.message).toBe(`Invalid menu item id: ${JSON.stringify(id)}`);
        expect(error.status).toBeUndefined();
      }
      expect(host.calls).toEqual([]);
    },
  );
});

describe("failures", () => {
  const DEFAULTS = [
    ["getMenuCategories", () => MenuService.getMenuCategories(), "Failed to get menu categories"],
    ["getAllMenuItems", () => MenuService.getAllMenuItems(), "Failed to get menu items"],
    ["getLatestMenu", () => MenuService.getLatestMenu(), "Failed to get latest menu"],
    [
      "createMenuItem",
      () => MenuService.createMenuItem("Default", { dish_name: "A", category: "B", price: 1 }),
      "Failed to create menu item",
    ],
    [
      "updateMenuItem",
      () => MenuService.updateMenuItem(3, { id: "3" }),
      "Failed to update menu item",
    ],
    ["deleteMenuItem", () => MenuService.deleteMenuItem(3), "Failed to delete menu item"],
  ] as const;

  it.each(DEFAULTS)("%s: detail over message over its default text", async (_, call, fallback) => {
    const bodies = [{ detail: "Menu locked", message: "Try later" }, { message: "Try later" }, {}];
    installFakeCloud(() => ({ status: 500, body: bodies.shift() }));
    const messages = [];
    for (let i = 0; i < 3; i++) {
      const error = await failureOf(call());
      expect(error.status).toBe(500);
      messages.push(error.message);
    }
    expect(messages).toEqual(["Menu locked", "Try later", fallback]);
  });

  it.each<[string, number, unknown, string]>([
    [
      "a validation answer spelled out",
      422,
      { detail: [{ loc: ["body", "price"], msg: "field required", type: "missing" }] },
      "Validation errors: body.price: field required",
    ],
    [
      "entries without a place or a text",
      422,
      {
        detail: [
          { msg: "bad" },
          { loc: [], message: "worse" },
          { loc: ["query", "menu_category"] },
        ],
      },
      "Validation errors: Field: bad; Field: worse; query.menu_category: Invalid value",
    ],
    [
      "another list joined",
      400,
      { detail: ["Name taken", "Price too high"] },
      "Name taken; Price too high",
    ],
    ["a detail text", 409, { detail: "Duplicate item" }, "Duplicate item"],
    ["a message text", 400, { message: "Bad menu" }, "Bad menu"],
  ])("createMenuItem turns %s into its message", async (_, status, body, message) => {
    installFakeCloud(() => ({ status, body }));
    const error = await failureOf(
      MenuService.createMenuItem("Default", { dish_name: "A", category: "B", price: 1 }),
    );
    expect([error.message, error.status, error.details]).toEqual([message, status, body]);
  });

  it("a request sent without an answer fails with status 0", async () => {
    // axios's own transport when the server never answers: a request, no response.
    const original = http.defaults.adapter;
    http.defaults.adapter = (config) =>
      Promise.reject(new AxiosError("Network Error", AxiosError.ERR_NETWORK, config, {}));
    onTestFinished(() => {
      http.defaults.adapter = original;
    });
    const error = await failureOf(MenuService.getAllMenuItems("Evening"));
    expect([error.message, error.status]).toEqual([
      "Cannot connect to server. Please check your connection.",
      0,
    ]);
  });

  it("a request the host could not take keeps the host's text and has no status", async () => {
    installFakeCloud(() => "no answer");
    const error = await failureOf(MenuService.getAllMenuItems("Evening"));
    expect([error.message, error.status]).toEqual([
      "Failed to invoke proxy_request: connection refused",
      undefined,
    ]);
  });

  it("a failure before any answer keeps its own text and has no status", async () => {
    installFakeCloud(() => "not an envelope");
    const error = await failureOf(MenuService.getMenuCategories());
    expect(error.message).toMatch(/^Failed to parse proxy response: /);
    expect(error.status).toBeUndefined();
  });

  it("a 401 ends the session, loads /login and still fails with status 401", async () => {
    localStorage.setItem("authToken", "expired");
    localStorage.setItem("userDetails", "{}");
    const assign = stubNavigation();
    installFakeCloud(() => ({ status: 401, body: { detail: "Not authenticated" } }));

    const error = await failureOf(MenuService.getMenuCategories());

    expect([error.service, error.message, error.status]).toEqual([
      "menu",
      "Not authenticated",
      401,
    ]);
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(localStorage.getItem("userDetails")).toBe("{}");
    expect(assign).toHaveBeenCalledWith("/login");
    // Message and status only: never the request, whose headers hold the token.
    expect(logged.mock.calls).toEqual([
      ["[MenuService] getMenuCategories failed: Not authenticated (status 401)"],
    ]);
  });
});

const PICTURE = [0xff, 0xd8, 0x00, 0x0d, 0x0a, 0x2d, 0x2d, 0x80, 0xd9];
const CONTENT_TYPE = /^multipart\/form-data; boundary=(----WebKitFormBoundary[0-9a-z]+)$/;
const PERMISSION = "Permission denied. This menu item may not belong to your account.";
const DESKTOP_TIMEOUT =
  "Upload timeout: Request took longer than 3 minutes. Please check your internet connection and try again.";

/** The multipart body the back end must receive for one picture. */
function multipart(boundary: string, filename: string, type: string, bytes: number[]): number[] {
  const text = (s: string) => [...new TextEncoder().encode(s)];
  return [
    ...text(`--${boundary}\r\n`),
    ...text(`Content-Disposition: form-data; name="dish_image"; filename="${filename}"\r\n`),
    ...text(`Content-Type: ${type}\r\n\r\n`),
    ...bytes,
    ...text(`\r\n--${boundary}--\r\n`),
  ];
}

/** A picture whose bytes cannot be read. */
class UnreadableBlob extends Blob {
  override arrayBuffer(): Promise<ArrayBuffer> {
    return Promise.reject(new Error("gone"));
  }
}

describe("picture upload inside the desktop shell", () => {
  it.each([
    [
      "a picture without name and type",
      new Blob([new Uint8Array(PICTURE)]),
      "upload.jpg",
      "image/jpeg",
    ],
    [
      "a name with quotes and a line break",
      new File([new Uint8Array(PICTURE)], 'dal "makhani"\r\n.png', { type: "image/png" }),
      "dal makhani.png",
      "image/png",
    ],
  ])("sends %s as exact multipart bytes with only two headers", async (_, file, filename, type) => {
    localStorage.setItem("authToken", "tok-9");
    const { requests } = installFakeCloud(() => ({ body: { status: "success", menu: menu([]) } }));

    await MenuService.uploadMenuItemImage(5, file);
    await MenuService.uploadMenuItemImage("5", file);

    const [first, second] = requests();
    expect(Object.keys(first)).toEqual(["url", "method", "headers", "bodyBytes"]);
    expect(first).toMatchObject({ url: `${API}/menu/item/5/upload`, method: "POST" });
    expect(Object.keys(first.headers ?? {})).toEqual(["Content-Type", "Authorization"]);
    expect(first.headers?.Authorization).toBe("Bearer tok-9");
    const boundary = CONTENT_TYPE.exec(first.headers?.["Content-Type"] ?? "")?.[1] ?? "";
    expect(boundary).not.toBe("");
    expect(first.bodyBytes).toEqual(multipart(boundary, filename, type, PICTURE));
    // A fresh boundary for every upload.
    expect(second.headers?.["Content-Type"]).not.toBe(first.headers?.["Content-Type"]);
  });

  it.each([
    ["no picture", undefined, "tok", "No image file provided"],
    [
      "no session token",
      new Blob([new Uint8Array(PICTURE)]),
      null,
      "Authentication token not found. Please log in again.",
    ],
    [
      "an unreadable picture",
      new UnreadableBlob([new Uint8Array(PICTURE)]),
      "tok",
      "Failed to read image file. The file may be corrupted or inaccessible.",
    ],
  ])("with %s fails before anything is sent", async (_, file, token, message) => {
    if (token) localStorage.setItem("authToken", token);
    const { host } = installFakeCloud();
    const error = await failureOf(MenuService.uploadMenuItemImage(5, file));
    expect([error.message, error.status, error.details]).toEqual([message, undefined, undefined]);
    expect(host.calls).toEqual([]);
  });

  it("retries a timed-out attempt once, 2 s later, and then fails as a network error", async () => {
    vi.useFakeTimers();
    localStorage.setItem("authToken", "tok");
    const { requests } = installFakeCloud(() => new Promise<CloudReply>(() => {}));

    const outcome = failureOf(
      MenuService.uploadMenuItemImage(5, new Blob([new Uint8Array(PICTURE)])),
    );
    await vi.advanceTimersByTimeAsync(180_000);
    expect(requests()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1_999);
    expect(requests()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(requests()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(180_000);

    const error = await outcome;
    expect(error.message).toBe(`Network error during upload: ${DESKTOP_TIMEOUT}`);
    expect(error.status).toBeUndefined();
  });

  it.each([
    ["an error with a message", new Error("connection refused"), "connection refused"],
    ["a bare text", "error sending request", "Unknown error"],
  ])("a bridge failure twice, %s, fails as a network error", async (_, reason, text) => {
    vi.useFakeTimers();
    localStorage.setItem("authToken", "tok");
    const { requests } = installFakeCloud(() => Promise.reject(reason));
    const outcome = failureOf(
      MenuService.uploadMenuItemImage(5, new Blob([new Uint8Array(PICTURE)])),
    );
    await vi.advanceTimersByTimeAsync(2_000);
    expect((await outcome).message).toBe(`Network error during upload: ${text}`);
    expect(requests()).toHaveLength(2);
  });

  it("takes the answer of the second attempt when the first failed", async () => {
    vi.useFakeTimers();
    localStorage.setItem("authToken", "tok");
    const replies: (() => CloudReply)[] = [
      () => {
        throw new Error("reset by peer");
      },
      () => ({ body: menu([item()]) }),
    ];
    installFakeCloud(() => replies.shift()!());
    const outcome = MenuService.uploadMenuItemImage(5, new Blob([new Uint8Array(PICTURE)]));
    await vi.advanceTimersByTimeAsync(2_000);
    await expect(outcome).resolves.toEqual(menu([item()]));
  });

  it.each<[string, CloudReply, unknown]>([
    ["a success wrapper", { body: { status: "success", menu: menu([item()]) } }, menu([item()])],
    ["the bare menu", { body: menu([item()]) }, menu([item()])],
    ["an empty body", { text: "" }, {}],
    ["a blank body", { text: " \n " }, {}],
  ])("answers the menu from %s", async (_, reply, result) => {
    localStorage.setItem("authToken", "tok");
    installFakeCloud(() => reply);
    await expect(
      MenuService.uploadMenuItemImage(5, new Blob([new Uint8Array(PICTURE)])),
    ).resolves.toEqual(result);
  });

  it.each<[string, CloudReply, string]>([
    ["403 without detail", { status: 403, body: {} }, PERMISSION],
    ["403 with detail", { status: 403, body: { detail: "Not your item" } }, "Not your item"],
    [
      "500 not JSON",
      { status: 500, text: "<html>Bad gateway</html>" },
      "Upload failed with status 500",
    ],
    ["500 with an empty body", { status: 500, text: "" }, "Upload failed with status 500"],
    [
      "500 without detail",
      { status: 500, body: { message: "Disk full" } },
      '{"message":"Disk full"}',
    ],
    [
      "404 with detail",
      { status: 404, body: { detail: "Menu item not found" } },
      "Menu item not found",
    ],
    [
      "401 without ending the session",
      { status: 401, body: { detail: "Not authenticated" } },
      "Not authenticated",
    ],
    ["200 not JSON", { text: "<html>" }, "Failed to parse upload response from server"],
    ["no envelope", "not an envelope", "Failed to parse upload response from server"],
  ])("fails on %s with its message alone, after one attempt", async (_, reply, message) => {
    localStorage.setItem("authToken", "tok");
    const assign = stubNavigation();
    const { requests } = installFakeCloud(() => reply);

    const error = await failureOf(
      MenuService.uploadMenuItemImage(5, new Blob([new Uint8Array(PICTURE)])),
    );

    expect([error.message, error.status, error.details]).toEqual([message, undefined, undefined]);
    expect(requests()).toHaveLength(1);
    expect(localStorage.getItem("authToken")).toBe("tok");
    expect(assign).not.toHaveBeenCalled();
  });
});

describe("picture upload in a browser", () => {
  type Answer = BrowserAnswer;
  const browserTransport = useBrowserTransport;

  it.each([
    ["with a session", "tok-3", "Bearer tok-3"],
    ["without a session", null, undefined],
  ])("posts the picture as a form %s", async (_, token, authorization) => {
    if (token) localStorage.setItem("authToken", token);
    const file = new File([new Uint8Array(PICTURE)], "naan.png", { type: "image/png" });
    const seen = browserTransport(() => ({ status: 200, data: JSON.stringify(menu([])) }));

    await expect(MenuService.uploadMenuItemImage(8, file)).resolves.toEqual(menu([]));

    const [request] = seen;
    expect(request.method).toBe("post");
    expect(request.url).toMatch(/\/api\/v1\/menu\/item\/8\/upload$/);
    expect(request.headers.get("Authorization") ?? undefined).toBe(authorization);
    expect((request.data as FormData).get("dish_image")).toBe(file);
  });

  it.each<[string, Answer, string]>([
    ["403 without detail", { status: 403, data: "" }, PERMISSION],
    ["500 not JSON", { status: 500, data: "<html>" }, "Upload failed with status 500"],
    [
      "200 not JSON",
      { status: 200, data: "<html>" },
      "Failed to parse server response after upload",
    ],
  ])("fails on %s after one attempt", async (_, answer, message) => {
    const seen = browserTransport(() => answer);
    const error = await failureOf(
      MenuService.uploadMenuItemImage(8, new Blob([new Uint8Array(PICTURE)])),
    );
    expect([error.message, error.status]).toEqual([message, undefined]);
    expect(seen).toHaveLength(1);
  });

  it("gives up after two attempts of 60 s", async () => {
    vi.useFakeTimers();
    const seen = browserTransport(() => new Promise<Answer>(() => {}));
    const outcome = failureOf(
      MenuService.uploadMenuItemImage(8, new Blob([new Uint8Array(PICTURE)])),
    );
    await vi.advanceTimersByTimeAsync(60_000 + 2_000 + 60_000);
    expect((await outcome).message).toBe(
      "Network error during upload: Upload timeout: Request took longer than 60 seconds",
    );
    expect(seen).toHaveLength(2);
  });
});

describe("against the fixture cloud back end", () => {
  const fixture = useFixtureCloud();

  it("reads the menu categories and a menu named with a blank", async () => {
    await expect(MenuService.getMenuCategories()).resolves.toEqual([
      "Default",
      "Evening",
      "Ac Menu",
    ]);
    const items = await MenuService.getAllMenuItems("Ac Menu");
    expect(items.map((i) => [i.dish_name, i.price, i.availability_status])).toEqual([
      ["Paneer Tikka", 210, "AVAILABLE"],
    ]);
    expect(fixture.cloud.requests().map((r) => [r.path, r.query])).toEqual([
      ["/api/v1/menu/categories", ""],
      ["/api/v1/menu/latest", "menu_category=Ac%20Menu"],
    ]);
  });

  it("changes availability in the back end's lower case and reads it back in upper case", async () => {
    const changed = await MenuService.updateMenuItem(1, {
      id: "1",
      availability_status: "UNAVAILABLE",
    });
    expect(changed.availability_status).toBe("UNAVAILABLE");
    const stored = await MenuService.getLatestMenu();
    expect(stored.items.find((i) => i.id === "1")?.availability_status).toBe("unavailable");
  });

  it("creates an item, and spells out the back end's validation answer", async () => {
    const created = await MenuService.createMenuItem("Evening", {
      dish_name: "Samosa",
      category: "Snacks",
      price: 25,
    });
    expect(created.items.map((i) => i.dish_name)).toEqual(["Masala Chai", "Samosa"]);

    const error = await failureOf(
      MenuService.createMenuItem("Evening", {
        dish_name: "Vada",
        category: "Snacks",
      } as MenuItemCreateRequest),
    );
    expect([error.message, error.status]).toEqual([
      "Validation errors: body.price: Field required",
      422,
    ]);
  });

  it("deletes an item once; the second time the back end's detail comes back", async () => {
    await MenuService.deleteMenuItem("3");
    const error = await failureOf(MenuService.deleteMenuItem("3"));
    expect([error.message, error.status]).toEqual(["Menu item not found", 404]);
  });

  it("uploads a picture whose bytes reach the back end exactly", async () => {
    const file = new File([new Uint8Array(PICTURE)], 'dal "makhani"\r\n.png', {
      type: "image/png",
    });

    const result = await MenuService.uploadMenuItemImage(3, file);

    expect(result.items?.find((i) => i.id === "3")?.dish_image).toBe(
      "menu_items/3/dal makhani.png",
    );
    const [request] = fixture.cloud.requests();
    expect(request.headers.authorization).toBe("Bearer owner-token");
    const boundary = CONTENT_TYPE.exec(String(request.headers["content-type"]))?.[1] ?? "";
    const received = Buffer.from(request.body, request.bodyIsBase64 ? "base64" : "utf8");
    expect([...received]).toEqual(multipart(boundary, "dal makhani.png", "image/png", PICTURE));
  });

  it("a token the back end refuses ends the session", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = stubNavigation();
    const error = await failureOf(MenuService.getAllMenuItems());
    expect(error.status).toBe(401);
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });
});
