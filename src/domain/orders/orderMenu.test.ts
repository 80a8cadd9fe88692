import { describe, expect, it } from "vitest";
import { dish } from "../../testing/orderScreen";
import type { MenuItemResponse } from "../../types/menu";
import {
  categoryButtons,
  dishesShown,
  menuSetsFrom,
  orderableDishes,
  titleCase,
  type GridFilters,
} from "./orderMenu";

describe("menu sets", () => {
  it.each([
    [
      ["Token", "Drinks", "default"],
      ["default", "Drinks"],
    ],
    [["Token"], ["Token"]],
    [[], ["Default"]],
    [
      ["Zebra Bar", "DEFAULT", "Ac Menu"],
      ["DEFAULT", "Ac Menu", "Zebra Bar"],
    ],
  ])("%j offers %j", (names, offered) => {
    expect(menuSetsFrom(names).map((set) => set.name)).toEqual(offered);
  });

  it("makes each name an id in lower case with its blanks as one dash", () => {
    expect(menuSetsFrom(["Ac  Menu\tTwo"])).toEqual([{ id: "ac-menu-two", name: "Ac  Menu\tTwo" }]);
  });
});

describe("dishes that can be ordered", () => {
  const names = (dishes: MenuItemResponse[]) => orderableDishes(dishes).map((d) => d.dish_name);

  it.each<[string, Partial<MenuItemResponse>, boolean]>([
    ["price 0", { price: 0 }, true],
    ["status in lower case", { availability_status: "available" }, true],
    ["price −1", { price: -1 }, false],
    ["no price", { price: undefined as unknown as number }, false],
    ["deleted", { deleted: true }, false],
    ["sold out", { availability_status: "Sold Out" }, false],
    ["status in mixed case", { availability_status: "Available" }, false],
  ])("%s: kept %s", (_, fields, kept) => {
    expect(names([dish(1, "Tea", fields)])).toEqual(kept ? ["Tea"] : []);
  });

  it("sorts by trimmed name: names with a leading digit after the others, nameless last", () => {
    const dishes = [
      dish(1, ""),
      dish(2, "7 Up"),
      dish(3, "zebra Cake"),
      dish(4, "  apple Pie"),
      dish(5, "Banana"),
      dish(6, "10 Spice"),
    ];
    expect(names(dishes)).toEqual(["  apple Pie", "Banana", "zebra Cake", "10 Spice", "7 Up", ""]);
  });
});

describe("dishes shown in the grid", () => {
  const menu = [
    dish(1, "Paneer Tikka", { category: "Starters", description: "Smoky cottage cheese" }),
    dish(2, "Chicken 65", { category: "Starters", food_type: "non_veg" }),
    dish(3, "Masala Chai", { category: "Beverages" }),
    dish(4, "50 Token", { category: "Token" }),
    dish(5, "Egg Curry", { category: "Mains", food_type: "egg" }),
  ];
  const all: GridFilters = { selectedCategory: "all", selectedFoodType: "all", searchQuery: "" };
  const shown = (filters: Partial<GridFilters>, hidden: string[] = []) =>
    dishesShown(menu, (dishes) => dishes.filter((d) => !hidden.includes(d.category)), {
      ...all,
      ...filters,
    }).map((d) => d.id);

  it.each<[string, Partial<GridFilters>, string[], string[]]>([
    ["everything but the token dish", {}, [], ["1", "2", "3", "5"]],
    ["a token dish even when its category is chosen", { selectedCategory: "Token" }, [], []],
    ["nothing of a hidden category", {}, ["Starters"], ["3", "5"]],
    ["one category", { selectedCategory: "Starters" }, [], ["1", "2"]],
    ["one food type", { selectedFoodType: "non_veg" }, [], ["2"]],
    ["a search in the description, any case", { searchQuery: "SMOKY" }, [], ["1"]],
    ["a search in the category", { searchQuery: "bever" }, [], ["3"]],
    ["all tests at once", { selectedCategory: "Starters", selectedFoodType: "veg" }, [], ["1"]],
  ])("shows %s", (_, filters, hidden, ids) => {
    expect(shown(filters, hidden)).toEqual(ids);
  });
});

describe("category buttons", () => {
  it("lists each category once in order of first appearance, without hidden ones", () => {
    const menu = [
      dish(1, "A", { category: "Mains" }),
      dish(2, "B", { category: "Starters" }),
      dish(3, "C", { category: "Mains" }),
      dish(4, "D", { category: "Desserts" }),
    ];
    expect(categoryButtons(menu, (category) => category === "Starters")).toEqual([
      "Mains",
      "Desserts",
    ]);
  });
});

it.each([
  ["paneer TIKKA", "Paneer Tikka"],
  ["butter  naan", "Butter  Naan"],
  ["7 up", "7 Up"],
])("writes %j as %j", (name, shown) => {
  expect(titleCase(name)).toBe(shown);
});
