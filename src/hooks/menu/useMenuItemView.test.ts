import { describe, expect, it } from "vitest";
import type { MenuItemResponse } from "../../types/menu";
import { ALL_CATEGORIES, menuCategoryList, shownMenuItems } from "./useMenuItemView";

const dish = (dish_name: string, category?: string, description = "") =>
  ({ id: dish_name, dish_name, category, description, price: 10 }) as MenuItemResponse;

const ITEMS = [
  dish("Tea", "b"),
  dish("Soup", "B", "veg broth"),
  dish("Plain"),
  dish("Coupon", "Token"),
];
const allOn = (items: readonly MenuItemResponse[]) => [...items];

describe("menu item filters", () => {
  it("lists the categories in code-unit order, the empty one first and Token kept", () => {
    expect(menuCategoryList(ITEMS)).toEqual([ALL_CATEGORIES, "", "B", "Token", "b"]);
  });

  it.each([
    {
      name: "everything but Token",
      category: ALL_CATEGORIES,
      search: "  ",
      shown: ["Tea", "Soup", "Plain"],
    },
    { name: "Token never", category: "Token", search: "", shown: [] },
    { name: "the exact category", category: "b", search: "", shown: ["Tea"] },
    {
      name: "a trimmed search over the description",
      category: ALL_CATEGORIES,
      search: " VEG ",
      shown: ["Soup"],
    },
  ])("shows $name", ({ category, search, shown }) => {
    expect(shownMenuItems(ITEMS, allOn, category, search).map((i) => i.dish_name)).toEqual(shown);
  });

  it("applies the set's category switches first", () => {
    const hideB = (items: readonly MenuItemResponse[]) => items.filter((i) => i.category !== "B");
    expect(shownMenuItems(ITEMS, hideB, ALL_CATEGORIES, "").map((i) => i.dish_name)).toEqual([
      "Tea",
      "Plain",
    ]);
  });
});
