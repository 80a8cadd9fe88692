import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordedRequest } from "../../tests/fixtures/cloud.mjs";
import { useFixtureCloud } from "../testing/fixtureHost";
import { AUTH_FAILED, AUTH_REQUIRED, InventoryService } from "./inventoryService";

// Local times below are read in India (UTC+05:30).
process.env.TZ = "Asia/Kolkata";
const NOW = new Date("2026-02-03T04:05:06.789Z");
const NOW_LOCAL = "03/02/2026 09:35";

const ITEMS = "/api/v1/inventory/items/";
describe("InventoryService against the fixture cloud", () => {
  const fixture = useFixtureCloud();

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(NOW);
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    localStorage.clear();
  });

  const answer = (path: string, status: number, body?: unknown, method?: string) =>
    fixture.cloud.addRule({ path, status, body, method });
  const sent = (): RecordedRequest[] => fixture.cloud.requests();
  const only = (): RecordedRequest => {
    const requests = sent();
    expect(requests).toHaveLength(1);
    return requests[0];
  };
  const failureText = (call: Promise<unknown>) =>
    call.then(
      () => "no failure",
      (e: Error) => e.message,
    );

  describe("reading items", () => {
    const record = (fields: Record<string, unknown>) => ({
      id: 17,
      item_name: "Basmati Rice",
      category: "Grains",
      quantity: 12.5,
      unit: "kg",
      sku_code: "SKU-RICE",
      low_stock_threshold: 5,
      supplier: "Local Mart",
      last_adjusted: "2025-03-05T08:37:00Z",
      ...fields,
    });

    it("maps a list record with two decimals and a bearer token", async () => {
      answer(ITEMS, 200, [record({})]);
      await expect(InventoryService.getInventoryItems()).resolves.toEqual([
        {
          id: 17,
          name: "Basmati Rice",
          category: "Grains",
          stock: "12.50 kg",
          lastAdjusted: "05/03/2025 14:07",
          sku: "SKU-RICE",
          status: "active",
          currentStock: 12.5,
          totalStock: 12.5,
          quantity: "12.5",
          unit: "kg",
          lowStockThreshold: 5,
          threshold: 5,
          supplier: "Local Mart",
        },
      ]);
      expect(only().headers.authorization).toBe("Bearer owner-token");
    });

    it.each([
      ["no SKU code", { sku_code: undefined }, { sku: "SKU17" }],
      ["no unit", { unit: undefined, quantity: "3" }, { unit: "count", stock: "3.00 units" }],
      ["no quantity", { quantity: null }, { currentStock: 0, stock: "0.00 kg", quantity: "0" }],
      ["threshold 0", { low_stock_threshold: 0 }, { threshold: 2, lowStockThreshold: 2 }],
      ["threshold null", { low_stock_threshold: null }, { threshold: 2, lowStockThreshold: 2 }],
      ["no threshold", { low_stock_threshold: undefined }, { threshold: 2 }],
      [
        "no name or category",
        { item_name: "", category: null },
        { name: "Unnamed Item", category: "Uncategorized" },
      ],
      ["no supplier", { supplier: null }, { supplier: "" }],
      [
        "a later last_updated",
        { last_updated: "2025-03-06T10:00:00Z" },
        { lastAdjusted: "06/03/2025 15:30" },
      ],
      [
        "a later createdAt behind an unreadable time",
        { last_adjusted: "not a time", createdAt: "2025-01-02T00:00:00Z" },
        { lastAdjusted: "02/01/2025 05:30" },
      ],
      ["no usable time", { last_adjusted: "" }, { lastAdjusted: NOW_LOCAL }],
    ])("list: %s", async (_, fields, expected) => {
      answer(ITEMS, 200, [record(fields)]);
      const [item] = await InventoryService.getInventoryItems();
      expect(item).toMatchObject(expected);
    });

    it.each([
      [500, { detail: "boom" }],
      [200, { not: "a list" }],
    ])("a %s answer that is no list gives [] quietly", async (status, body) => {
      answer(ITEMS, status, body);
      await expect(InventoryService.getInventoryItems()).resolves.toEqual([]);
    });

    it("a 401 fails with its text and keeps the session", async () => {
      answer(ITEMS, 401, { detail: "Not authenticated" });
      expect(await failureText(InventoryService.getInventoryItems())).toBe(AUTH_FAILED);
      expect(localStorage.getItem("authToken")).toBe("owner-token");
    });

    it("without any token the list goes without the header; auth_token is the fallback", async () => {
      localStorage.removeItem("authToken");
      await failureText(InventoryService.getInventoryItems());
      localStorage.setItem("auth_token", "old-token");
      await failureText(InventoryService.getInventoryItems());
      expect(sent().map((r) => r.headers.authorization)).toEqual([undefined, "Bearer old-token"]);
    });

    it("the answer of a change keeps its quantity text and reads the camelCase keys", async () => {
      answer("/api/v1/inventory/items/4", 200, {
        id: 4,
        itemName: "Ghee",
        low_stock_threshold: 0,
        skuCode: "SKU-GHEE",
        lowStockThreshold: 3,
        quantity: 12.5,
        unit: "kg",
        lastUpdated: "2025-03-05T08:37:00Z",
      });
      await expect(InventoryService.updateInventoryItem(4, {})).resolves.toMatchObject({
        name: "Ghee",
        sku: "SKU-GHEE",
        threshold: 3,
        stock: "12.5 kg",
        quantity: "12.5",
        lastAdjusted: "05/03/2025 14:07",
      });
    });
  });

  describe("what changes send", () => {
    it("a create sends both key sets in their order, unit lower-cased, blank supplier left out", async () => {
      const item = await InventoryService.createInventoryItem({
        itemName: "Olive Oil",
        category: "Oils",
        unit: "Liters",
        quantity: 2,
        supplier: "  ",
        skuCode: "SKU-OIL",
      });
      expect(only().body).toBe(
        '{"sku_code":"SKU-OIL","quantity":2,"item_name":"Olive Oil","category":"Oils",' +
          '"unit":"liters","sku_name":"Olive Oil","sku_category":"Oils","sku_unit":"liters"}',
      );
      expect(item).toMatchObject({ name: "Olive Oil", stock: "2 liters", lastAdjusted: NOW_LOCAL });
    });

    it.each([
      ["no change with a reason", { quantity: 0, reason: "theft" }, {}],
      [
        "a loss with a padded reason",
        { quantity: -2.5, reason: " theft " },
        { quantity: -2.5, reason: "theft" },
      ],
      ["a gain without a reason", { quantity: 1, reason: "  " }, { quantity: 1 }],
      [
        "threshold and an emptied supplier, name never",
        { lowStockThreshold: 4, supplier: "", itemName: "New" },
        { low_stock_threshold: 4, supplier: "" },
      ],
    ])("an edit: %s", async (_, change, body) => {
      await InventoryService.updateInventoryItem(1, change);
      const request = only();
      expect([request.method, request.path]).toEqual(["PUT", "/api/v1/inventory/items/1"]);
      expect(JSON.parse(request.body)).toEqual(body);
    });

    it("wastage and receiving stamp the time in UTC and leave out empty texts", async () => {
      await InventoryService.recordWastage(1, 1.5, "");
      await InventoryService.receiveStock(1, 2, "", "crate");
      expect(sent().map((r) => [r.path, JSON.parse(r.body)])).toEqual([
        [
          "/api/v1/inventory/items/wastage",
          { inventory_item_id: 1, quantity: 1.5, local_created_at: "2026-02-03T04:05:06.789Z" },
        ],
        [
          "/api/v1/inventory/items/1/receive",
          { quantity: 2, notes: "crate", local_created_at: "2026-02-03T04:05:06.789Z" },
        ],
      ]);
    });

    it("the links: create with one portion by default, list, change, delete", async () => {
      await InventoryService.linkMenuItem(1, "m-9");
      const [link] = await InventoryService.getLinksByInventoryItem(1);
      await InventoryService.updateLink(link.id, 2);
      await InventoryService.deleteLink(link.id);
      expect(sent().map((r) => `${r.method} ${r.path} ${r.body}`)).toEqual([
        'POST /api/v1/inventory/menu-item-link/ {"menu_item_id":"m-9","inventory_item_id":1,"quantity_per_order":1}',
        "GET /api/v1/inventory/menu-item-link/by-inventory/1 ",
        'PUT /api/v1/inventory/menu-item-link/1 {"quantity_per_order":2}',
        "DELETE /api/v1/inventory/menu-item-link/1 ",
      ]);
      await expect(InventoryService.getLinksByInventoryItem(1)).resolves.toEqual([]);
    });

    it("an id is one path segment", async () => {
      await InventoryService.getLinksByInventoryItem("12/x" as unknown as number);
      expect(only().path).toBe("/api/v1/inventory/menu-item-link/by-inventory/12%2Fx");
    });

    it.each([
      ["a", "/api/v1/inventory/skus/", ""],
      [" a ", "/api/v1/inventory/skus/", ""],
      ["ab", "/api/v1/inventory/skus/autocomplete", "pattern=ab"],
      [" ab", "/api/v1/inventory/skus/autocomplete", "pattern=+ab"],
    ])("searchSKUs(%j) asks %s", async (query, path, search) => {
      await InventoryService.searchSKUs(query);
      expect([only().path, only().query]).toEqual([path, search]);
    });

    it.each([
      ["Bearer x", "Bearer x"],
      ["x", "Bearer x"],
    ])("the SKU calls send a stored %j as %j", async (stored, header) => {
      localStorage.setItem("authToken", stored);
      await InventoryService.searchSKUs();
      expect(only().headers.authorization).toBe(header);
    });

    it("getSKUByCode answers the first record, whatever its code", async () => {
      await expect(InventoryService.getSKUByCode("Milk")).resolves.toMatchObject({
        sku_code: "SKU-MILK",
      });
      answer("/api/v1/inventory/skus/", 200, [{ sku_code: "OTHER" }, { sku_code: "SKU-X" }]);
      await expect(InventoryService.getSKUByCode("SKU-X")).resolves.toEqual({ sku_code: "OTHER" });
      expect(sent()[0].query).toBe("query=Milk");
    });
  });

  describe("failures", () => {
    const WASTAGE = "/api/v1/inventory/items/wastage";
    const RECEIVE = "/api/v1/inventory/items/1/receive";

    it.each([
      [400, { detail: "Only 4 kg in stock" }, "Only 4 kg in stock", "Only 4 kg in stock"],
      [
        400,
        {},
        "Invalid wastage data. Check quantity and stock availability.",
        "Invalid receive data. Check quantity.",
      ],
      [401, { detail: "Not authenticated" }, AUTH_FAILED, AUTH_FAILED],
      [404, { detail: "Item not found" }, "Inventory item not found.", "Inventory item not found."],
      [
        500,
        { detail: "boom" },
        "Server error. Please try again later.",
        "Server error. Please try again later.",
      ],
      [422, { detail: [] }, "Request failed with status 422", "Request failed with status 422"],
    ])("wastage and receiving answered %s", async (status, body, wastage, receive) => {
      answer(WASTAGE, status, body);
      answer(RECEIVE, status, body);
      expect(await failureText(InventoryService.recordWastage(1, 1, "damage"))).toBe(wastage);
      expect(await failureText(InventoryService.receiveStock(1, 1, "", ""))).toBe(receive);
    });

    it("the fixture refuses wastage above the stock with its own text", async () => {
      expect(await failureText(InventoryService.recordWastage(1, 9, "expired"))).toBe(
        "Only 4 kg in stock",
      );
    });

    it("without a token nothing is sent", async () => {
      localStorage.removeItem("authToken");
      const results = await Promise.all([
        failureText(InventoryService.recordWastage(1, 1, "")),
        failureText(InventoryService.receiveStock(1, 1, "", "")),
        failureText(InventoryService.linkMenuItem(1, 2)),
        failureText(InventoryService.updateLink(1, 2)),
        failureText(InventoryService.deleteLink(1)),
        InventoryService.searchSKUs("ab"),
        InventoryService.getSKUByCode("SKU-RICE"),
        InventoryService.getLinksByInventoryItem(1),
      ]);
      expect(results).toEqual([
        AUTH_REQUIRED,
        AUTH_REQUIRED,
        "Failed to link menu item",
        "Failed to update link",
        "Failed to delete link",
        [],
        null,
        [],
      ]);
      expect(sent()).toEqual([]);
    });

    it("a link refused with a detail list gives its messages joined", async () => {
      answer("/api/v1/inventory/menu-item-link/", 422, {
        detail: [{ msg: "bad menu item" }, { message: "bad quantity" }, { code: 7 }],
      });
      expect(await failureText(InventoryService.linkMenuItem(1, 2, 0))).toBe(
        'bad menu item, bad quantity, {"code":7}',
      );
    });

    it.each([
      ["a detail text", 400, { detail: "Stock would go negative" }, "Stock would go negative"],
      ["a blank detail", 400, { detail: " " }, "Failed to update inventory item"],
      ["a 401", 401, { detail: "Not authenticated" }, AUTH_FAILED],
    ])("an edit answered with %s", async (_, status, body, text) => {
      answer("/api/v1/inventory/items/1", status, body);
      expect(await failureText(InventoryService.updateInventoryItem(1, { quantity: 1 }))).toBe(
        text,
      );
    });

    it.each([
      [
        422,
        { detail: [{ loc: ["body", "quantity"], msg: "Field required" }, { msg: "odd" }] },
        "Validation error: body.quantity: Field required, unknown: odd",
      ],
      [422, { detail: [] }, "Failed to create inventory item"],
      [401, {}, AUTH_FAILED],
    ])("a create answered %s", async (status, body, text) => {
      answer(ITEMS, status, body, "POST");
      const create = InventoryService.createInventoryItem({
        itemName: "Salt",
        category: "Spices",
        unit: "kg",
        quantity: 1,
      });
      expect(await failureText(create)).toBe(text);
    });

    it.each([
      [404, "Failed to delete inventory item"],
      [401, AUTH_FAILED],
    ])("a delete answered %s", async (status, text) => {
      answer("/api/v1/inventory/items/1", status, {}, "DELETE");
      expect(await failureText(InventoryService.deleteInventoryItem(1))).toBe(text);
    });

    it("logs message and status, never the token", async () => {
      answer(WASTAGE, 500, { detail: "boom" });
      await failureText(InventoryService.recordWastage(1, 1, ""));
      const lines = vi.mocked(console.error).mock.calls.flat().map(String);
      expect(lines).toEqual([
        "[InventoryService] Recording wastage failed: Request failed with status 500 (status 500)",
      ]);
    });
  });
});
