import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startCloud, type Cloud } from "../../tests/fixtures/cloud.mjs";
import { proxyRequest, type LoopbackProxyArgs } from "../../tests/fixtures/loopback-proxy.mjs";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import { installFakeHost } from "../testing/fakeHost";
import { CloudApiError } from "../api-client/cloudError";
import { ModifierService } from "./modifierService";
import { rejectionOf } from "../testing/rejection";

let cloud: Cloud;
beforeAll(async () => {
  cloud = await startCloud();
});
afterAll(() => cloud.close());

let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  cloud.reset();
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "owner-token");
  // The page's requests go to the built-in cloud address; the loopback proxy carries them to the fixture.
  installFakeHost({
    proxy_request: (args) => {
      const request = args as unknown as LoopbackProxyArgs;
      return proxyRequest({ ...request, url: request.url.replace(CLOUD_BASE_URL, cloud.url) });
    },
  });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

async function failureOf(call: Promise<unknown>): Promise<CloudApiError> {
  const error = await rejectionOf(call, CloudApiError);
  expect(error.service).toBe("modifier");
  return error;
}

const GROUPS = "/api/v1/menu/modifier-groups";
const LATEST = "/api/v1/menu/latest";
const group = (id: number, fields: Record<string, unknown> = {}) => ({
  id,
  menu_item_id: null,
  user_id: 1,
  name: `Group ${id}`,
  deleted: false,
  options: [],
  ...fields,
});
const ids = (groups: { id: number }[]) => groups.map((g) => g.id);

describe("the global groups", () => {
  it.each<[string, unknown, number[]]>([
    ["a groups field", { groups: [group(1), group(2)] }, [1, 2]],
    ["a bare list", [group(1), group(2)], [1, 2]],
    ["an empty answer", undefined, []],
  ])("read from %s", async (_, body, expected) => {
    cloud.addRule({ path: GROUPS, status: 200, body });
    expect(ids(await ModifierService.getGlobalModifierGroups())).toEqual(expected);
  });

  it("comes from the back end's own list of this account", async () => {
    const groups = await ModifierService.getGlobalModifierGroups();
    expect(groups.map((g) => g.name)).toEqual(["Spice Level"]);
  });

  it.each([404, 405])("on %i scans the Default menu's items instead", async (status) => {
    cloud.addRule({ path: GROUPS, status, body: { detail: "Not Found" } });
    // Seeded: global 1 on items 1, 2, 3; item-bound 2; null user_id 3; deleted 4.
    const groups = await ModifierService.getGlobalModifierGroups();
    expect(ids(groups)).toEqual([1]);
    expect(cloud.requests().map((r) => [r.method, r.path, r.query])).toEqual([
      ["GET", GROUPS, ""],
      ["GET", LATEST, ""],
    ]);
  });

  it("the scan lists a group once, the last copy at its first place, and keeps an absent user_id", async () => {
    const withoutUser = group(7);
    delete (withoutUser as { user_id?: number }).user_id;
    const withoutItem = group(8);
    delete (withoutItem as { menu_item_id?: null }).menu_item_id;
    cloud.addRule({ path: GROUPS, status: 404 });
    cloud.addRule({
      path: LATEST,
      status: 200,
      body: {
        items: [
          { modifier_groups: [group(5, { name: "first" }), withoutItem] },
          { modifier_groups: [withoutUser, group(6, { user_id: null })] },
          {},
          { modifier_groups: [group(5, { name: "last" }), group(9, { menu_item_id: 3 })] },
        ],
      },
    });
    const groups = await ModifierService.getGlobalModifierGroups();
    expect(groups.map((g) => [g.id, g.name])).toEqual([
      [5, "last"],
      [7, "Group 7"],
    ]);
  });

  it("404 on both gives an empty list without an error", async () => {
    cloud.addRule({ path: GROUPS, status: 404 });
    cloud.addRule({ path: LATEST, status: 404 });
    await expect(ModifierService.getGlobalModifierGroups()).resolves.toEqual([]);
    expect(logged).not.toHaveBeenCalled();
  });

  it.each<[string, string, unknown, string]>([
    ["the list", GROUPS, {}, "Failed to get global modifier groups"],
    ["the list", GROUPS, { detail: "Database down", message: "ignored" }, "Database down"],
    ["the scan", LATEST, { message: "Menu unavailable" }, "Menu unavailable"],
  ])("a 500 on %s fails with status 500: %j", async (_, path, body, message) => {
    if (path === LATEST) cloud.addRule({ path: GROUPS, status: 405 });
    cloud.addRule({ path, status: 500, body });
    const error = await failureOf(ModifierService.getGlobalModifierGroups());
    expect([error.message, error.status, error.details]).toEqual([message, 500, body]);
    expect(String(logged.mock.calls[0][0])).toBe(
      `[ModifierService] getGlobalModifierGroups failed: ${message} (status 500)`,
    );
  });
});

describe("operations", () => {
  const newGroup = { name: "Dips", selection_type: "multiple" as const };
  const newOption = { name: "Mint", price_type: "addon" as const, price: 15 };

  it.each<[string, () => Promise<unknown>, string, string, unknown, string]>([
    [
      "getItemModifiers",
      () => ModifierService.getItemModifiers(1),
      "GET",
      "/menu/item/1/modifiers",
      undefined,
      "Failed to get item modifiers",
    ],
    [
      "createGlobalModifierGroup",
      () => ModifierService.createGlobalModifierGroup(newGroup),
      "POST",
      "/menu/modifier-group",
      newGroup,
      "Failed to create global modifier group",
    ],
    [
      "createItemBoundModifierGroup",
      () => ModifierService.createItemBoundModifierGroup(3, newGroup),
      "POST",
      "/menu/item/3/modifier-group",
      newGroup,
      "Failed to create item-bound modifier group",
    ],
    [
      "attachGlobalGroupToItem",
      () => ModifierService.attachGlobalGroupToItem("4", 3),
      "POST",
      "/menu/item/4/attach-modifier-group/3",
      {},
      "Failed to attach global modifier group to item",
    ],
    [
      "updateModifierGroup",
      () => ModifierService.updateModifierGroup(1, { name: "Heat" }),
      "PUT",
      "/menu/modifier-group/1",
      { name: "Heat" },
      "Failed to update modifier group",
    ],
    [
      "deleteModifierGroup",
      () => ModifierService.deleteModifierGroup(2),
      "DELETE",
      "/menu/modifier-group/2",
      undefined,
      "Failed to delete modifier group",
    ],
    [
      "addModifierOption",
      () => ModifierService.addModifierOption(1, newOption),
      "POST",
      "/menu/modifier-group/1/option",
      newOption,
      "Failed to add modifier option",
    ],
    [
      "updateModifierOption",
      () => ModifierService.updateModifierOption(3, { price: 90 }),
      "PUT",
      "/menu/modifier-option/3",
      { price: 90 },
      "Failed to update modifier option",
    ],
    [
      "deleteModifierOption",
      () => ModifierService.deleteModifierOption(4),
      "DELETE",
      "/menu/modifier-option/4",
      undefined,
      "Failed to delete modifier option",
    ],
  ])(
    "%s: %s %s with the token; a failure reads its default text",
    async (_, call, method, path, body, fallback) => {
      await call();
      const [request] = cloud.requests();
      expect([request.method, request.path]).toEqual([method, `/api/v1${path}`]);
      expect(request.headers.authorization).toBe("Bearer owner-token");
      expect(request.body === "" ? undefined : JSON.parse(request.body)).toEqual(body);

      cloud.addRule({ method, path: `/api/v1${path}`, status: 502, body: "Bad Gateway" });
      const error = await failureOf(call());
      expect([error.message, error.status]).toEqual([fallback, 502]);
    },
  );

  it("a group created globally is attached to an item and read back with it", async () => {
    const created = await ModifierService.createGlobalModifierGroup({
      name: "Dips",
      selection_type: "multiple",
    });
    expect(created).toMatchObject({ menu_item_id: null, options: [] });
    await ModifierService.addModifierOption(created.id, {
      name: "Mint",
      price_type: "addon",
      price: 15,
    });
    const attachment = await ModifierService.attachGlobalGroupToItem(3, created.id);
    expect(attachment).toMatchObject({ menu_item_id: 3, group_id: created.id });

    const item = await ModifierService.getItemModifiers(3);
    expect(item.modifier_groups.map((g) => g.name)).toEqual(["Spice Level", "Dips"]);
    expect(item.modifier_groups[1].options.map((o) => [o.name, o.price])).toEqual([["Mint", 15]]);
  });

  it("an error answer's detail is the message", async () => {
    const error = await failureOf(ModifierService.attachGlobalGroupToItem(1, 1));
    expect([error.message, error.status]).toEqual([
      "Modifier group already attached to this item",
      400,
    ]);
  });

  it.each([["12abc"], ["1.5"], [""], ["../1"], [1.5], [Number.NaN]])(
    "the id %j is refused before anything is sent",
    async (id) => {
      const error = await failureOf(ModifierService.deleteModifierOption(id));
      expect(error.status).toBeUndefined();
      expect(error.message).toBe(`Invalid modifier option id: ${JSON.stringify(id)}`);
      expect(cloud.requests()).toEqual([]);
    },
  );

  it("a 401 removes the token, loads /login and still fails with status 401", async () => {
    localStorage.setItem("authToken", "expired");
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign });
    const error = await failureOf(ModifierService.updateModifierGroup(1, { name: "x" }));
    expect(error.status).toBe(401);
    expect(localStorage.getItem("authToken")).toBeNull();
    expect(assign).toHaveBeenCalledWith("/login");
  });
});
