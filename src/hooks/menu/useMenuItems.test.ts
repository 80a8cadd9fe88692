import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { CloudApiError } from "../../api-client/cloudError";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { MenuItemResponse } from "../../types/menu";
import { useMenuItems } from "./useMenuItems";

const item = (id: string, dish_name: string, extra: Partial<MenuItemResponse> = {}) =>
  ({
    id,
    dish_name,
    category: "Starters",
    price: 100,
    availability_status: "AVAILABLE",
    ...extra,
  }) as MenuItemResponse;

const MENUS: Record<string, MenuItemResponse[] | Error> = {
  Default: [
    item("1", "Paneer Tikka", { description: "Grilled" }),
    item("2", "Chicken 65", { availability_status: "UNAVAILABLE" }),
    item("3", "Old Dal", { deleted: true }),
    item("4", "Local Chai", { availability_status: "Available" }),
  ],
  Evening: [
    item("1", "Paneer Tikka"),
    item("5", "Masala Chai", { availability_status: "available" }),
  ],
  Broken: new Error("menu unavailable"),
};

beforeEach(() => {
  vi.spyOn(OfflineMenuService, "getAllMenuItems").mockImplementation(async (_, menu) => {
    const items = MENUS[menu!];
    if (items instanceof Error) throw items;
    return items;
  });
  return () => vi.restoreAllMocks();
});

async function loaded(menuCategory?: string) {
  const hook = renderHook(() => useMenuItems(menuCategory));
  await act(() => hook.result.current.loadMenuItems());
  return hook.result.current;
}

describe("useMenuItems", () => {
  it("every menu at once: a failed one empty, each item once under its first menu, only the two spellings", async () => {
    vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Broken", "Default", "Evening"]);
    const { menuItems, error } = await loaded();
    expect(error).toBeNull();
    expect(menuItems).toEqual([
      {
        id: "1",
        name: "Paneer Tikka",
        category: "Starters",
        menuCategory: "Default",
        price: 100,
        description: "Grilled",
      },
      {
        id: "5",
        name: "Masala Chai",
        category: "Starters",
        menuCategory: "Evening",
        price: 100,
        description: undefined,
      },
    ]);
  });

  it("one given menu: its items carry its name", async () => {
    const { menuItems } = await loaded("Evening");
    expect(menuItems.map((m) => [m.id, m.menuCategory])).toEqual([
      ["1", "Evening"],
      ["5", "Evening"],
    ]);
    expect(OfflineMenuService.getAllMenuItems).toHaveBeenCalledWith(false, "Evening");
  });

  it("menu names that cannot be read leave an empty list and the error", async () => {
    vi.spyOn(MenuService, "getMenuCategories").mockRejectedValue(
      new CloudApiError("offline", undefined, undefined, "menu"),
    );
    expect(await loaded()).toMatchObject({
      menuItems: [],
      error: "Failed to load menu items",
      loading: false,
    });
  });

  it("keeps loadMenuItems while the menu stays the same", () => {
    const { result, rerender } = renderHook(({ menu }) => useMenuItems(menu), {
      initialProps: { menu: "Default" },
    });
    const first = result.current.loadMenuItems;
    rerender({ menu: "Default" });
    expect(result.current.loadMenuItems).toBe(first);
    rerender({ menu: "Evening" });
    expect(result.current.loadMenuItems).not.toBe(first);
  });
});
