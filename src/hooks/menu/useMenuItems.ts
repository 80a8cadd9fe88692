// The available menu items for the recipe assignment and the inventory links:
// one menu's, or every menu's at once with each item under the first menu
// that lists it.
import { useCallback } from "react";
import { useListHolder } from "../useListHolder";
import { MenuService } from "../../services/menuService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import type { MenuItem, MenuItemResponse } from "../../types/menu";

interface Found {
  item: MenuItemResponse;
  menu: string;
}

// Only the two exact spellings count: a local "Available" is left out.
const isAvailable = ({ item }: Found) =>
  !item.deleted &&
  (item.availability_status === "AVAILABLE" || item.availability_status === "available");

async function itemsOfEveryMenu(): Promise<Found[]> {
  const names = await MenuService.getMenuCategories();
  const lists = await Promise.all(
    names.map((name) =>
      OfflineMenuService.getAllMenuItems(false, name).catch((): MenuItemResponse[] => []),
    ),
  );
  const seen = new Set<string>();
  return names.flatMap((menu, at) =>
    lists[at].flatMap((item) => {
      const id = String(item.id);
      if (seen.has(id)) return [];
      seen.add(id);
      return [{ item, menu }];
    }),
  );
}

async function availableItems(menuCategory?: string): Promise<MenuItem[]> {
  const found = menuCategory
    ? (await OfflineMenuService.getAllMenuItems(false, menuCategory)).map((item) => ({
        item,
        menu: menuCategory,
      }))
    : await itemsOfEveryMenu();
  return found.filter(isAvailable).map(({ item, menu }) => ({
    id: String(item.id),
    name: item.dish_name,
    category: item.category,
    menuCategory: menu,
    price: item.price,
    description: item.description,
  }));
}

/** `loadMenuItems` stays the same while `menuCategory` does. */
export function useMenuItems(menuCategory?: string) {
  const read = useCallback(() => availableItems(menuCategory), [menuCategory]);
  const {
    list: menuItems,
    loading,
    error,
    load,
  } = useListHolder(read, "Failed to load menu items");
  return { menuItems, loading, error, loadMenuItems: load };
}
