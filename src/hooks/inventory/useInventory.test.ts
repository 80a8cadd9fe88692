import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { InventoryService } from "../../services/inventoryService";
import { useFixtureCloud } from "../../testing/fixtureHost";
import { searchInventory, useInventory } from "./useInventory";
import type { InventorySearchResult } from "../../types/recipe";

describe("inventory search and loading", () => {
  const fixture = useFixtureCloud();
  afterEach(() => vi.restoreAllMocks());

  const result = (id: number, sku: string, name: string): InventorySearchResult => ({
    id,
    sku,
    skuCode: sku,
    name,
    category: "Dry",
  });

  describe("searchInventory", () => {
    const items = [
      result(1, "SKU12", "Rice"),
      result(2, "sku1", "Milk"),
      result(3, "SKU-OIL", "Mustard oil"),
    ];

    it.each([
      ["sku1", [1, 2]],
      ["OIL", [3]],
      ["  ", [1, 2, 3]],
      [" oil", [3]],
      ["rice ", []],
    ])("%j finds %j", (query, ids) => {
      expect(searchInventory(query, items).map((i) => i.id)).toEqual(ids);
    });
  });

  describe("useInventory", () => {
    it("loads the items as search results", async () => {
      const { result: hook } = renderHook(() => useInventory());
      await act(() => hook.current.loadInventoryItems());
      expect(hook.current.allInventoryItems).toEqual([
        {
          id: 1,
          name: "Basmati Rice",
          sku: "SKU-RICE",
          skuCode: "SKU-RICE",
          category: "Grains",
          unit: "kg",
          quantity: 4,
          currentStock: 4,
        },
      ]);
      expect([hook.current.loading, hook.current.error]).toEqual([false, null]);
    });

    it("a failed load empties the list and says so", async () => {
      vi.spyOn(console, "error").mockImplementation(() => {});
      const { result: hook } = renderHook(() => useInventory());
      await act(() => hook.current.loadInventoryItems());
      fixture.cloud.addRule({ path: "/api/v1/inventory/items/", status: 401 });
      await act(() => hook.current.loadInventoryItems());
      expect(hook.current.allInventoryItems).toEqual([]);
      expect([hook.current.loading, hook.current.error]).toEqual([
        false,
        "Failed to load inventory items",
      ]);
    });

    it("shows loading while the list is read", async () => {
      let finish: (items: []) => void = () => {};
      vi.spyOn(InventoryService, "getInventoryItems").mockReturnValue(
        new Promise((done) => (finish = done)),
      );
      const { result: hook } = renderHook(() => useInventory());
      let load: Promise<void> = Promise.resolve();
      act(() => {
        load = hook.current.loadInventoryItems();
      });
      expect(hook.current.loading).toBe(true);
      await act(async () => {
        finish([]);
        await load;
      });
      expect(hook.current.loading).toBe(false);
    });
  });
});
