import { describe, expect, it } from "vitest";
import { ApiFoodType, type MenuItemResponse } from "../types/menu";
import { FoodTypeHelper } from "./FoodTypeHelper";
import { MenuItemUIAdapter } from "./MenuItemUIAdapter";

/** An item as any source may give it: fields missing or of the wrong kind. */
const raw = (fields: Record<string, unknown>) => fields as unknown as MenuItemResponse;
const read = (fields: Record<string, unknown>) => new MenuItemUIAdapter(raw(fields));

describe("MenuItemUIAdapter", () => {
  it("reads an item without name, dish category and description as empty texts", () => {
    const item = read({ id: "1" });
    expect([item.dishName, item.category, item.description]).toEqual(["", "", ""]);
    expect(MenuItemUIAdapter.searchItems([item], "Coffee")).toEqual([]);
  });

  type Value = "price" | "dishImage" | "hasImage" | "isMrp" | "isAvailable" | "foodType";
  it.each<[string, Record<string, unknown>, Value, unknown]>([
    ["a price written as text", { price: "120" }, "price", 0],
    ["no price", {}, "price", 0],
    ["a numeric price", { price: 99.5 }, "price", 99.5],
    ["a picture path of blanks", { dish_image: "   " }, "dishImage", "   "],
    ["a picture path of blanks", { dish_image: "   " }, "hasImage", false],
    ["an empty picture path", { dish_image: "" }, "dishImage", undefined],
    ["a picture path", { dish_image: "menu/a.jpg" }, "hasImage", true],
    ["no MRP flag", {}, "isMrp", false],
    ["an MRP flag written as text", { is_mrp: "true" }, "isMrp", false],
    ["the MRP flag", { is_mrp: true }, "isMrp", true],
    ["no availability", {}, "isAvailable", true],
    ["an empty availability", { availability_status: "" }, "isAvailable", true],
    ["AVAILABLE", { availability_status: "AVAILABLE" }, "isAvailable", true],
    ["UNAVAILABLE", { availability_status: "UNAVAILABLE" }, "isAvailable", false],
    ["lower-case available", { availability_status: "available" }, "isAvailable", false],
    ["NON_VEG", { food_type: "NON_VEG" }, "foodType", ApiFoodType.NonVeg],
    ["Non-Veg", { food_type: "Non-Veg" }, "foodType", ApiFoodType.Veg],
    ["an empty food type", { food_type: "" }, "foodType", ApiFoodType.Veg],
    ["no food type", {}, "foodType", ApiFoodType.Veg],
  ])("reads %s as %s %j", (_, fields, value, expected) => {
    expect(read(fields)[value]).toEqual(expected);
  });

  it("wraps the item itself, unchanged", () => {
    const item = raw({ id: "4", dish_name: "Lassi", price: "60" });
    const copy = structuredClone(item);
    const [adapter] = MenuItemUIAdapter.fromApiList([item]);
    void [adapter.price, adapter.foodType, adapter.isAvailable];
    expect(adapter.apiItem).toBe(item);
    expect(item).toEqual(copy);
  });

  const items = MenuItemUIAdapter.fromApiList([
    raw({ id: "1", dish_name: "Paneer Tikka", category: "Starters" }),
    raw({ id: "2", dish_name: "Cold Coffee", category: "Beverages" }),
    raw({ id: "3", dish_name: "Hara Bhara Kebab", category: "Starters" }),
    raw({ id: "4", dish_name: "Dal", description: "slow-cooked STARTERS sampler" }),
    raw({ id: "5" }),
  ]);

  it.each([
    ["  starters ", ["1", "3", "4"]],
    ["COFFEE", ["2"]],
    ["   ", ["1", "2", "3", "4", "5"]],
    ["", ["1", "2", "3", "4", "5"]],
    ["biryani", []],
  ])("searching %j keeps %j in their order", (query, ids) => {
    const kept = MenuItemUIAdapter.searchItems(items, query);
    expect(kept.map((adapter) => adapter.apiItem.id)).toEqual(ids);
  });
});

describe("FoodTypeHelper", () => {
  it.each([
    ["veg", "veg"],
    ["VEG", "veg"],
    ["non_veg", "non_veg"],
    ["NON_VEG", "non_veg"],
    ["Egg", "egg"],
    ["non-veg", "veg"],
    ["nonveg", "veg"],
    ["", "veg"],
  ])("reads the text %j as %s", (text, foodType) => {
    expect(FoodTypeHelper.stringToApiFoodType(text)).toBe(foodType);
    expect(FoodTypeHelper.apiFoodTypeToString(text)).toBe(foodType);
  });

  it.each([undefined, null])("reads a missing value (%s) as veg", (value) => {
    expect(FoodTypeHelper.apiFoodTypeToString(value)).toBe(ApiFoodType.Veg);
  });

  it.each([
    [ApiFoodType.Veg, "Veg", "#4CAF50"],
    [ApiFoodType.NonVeg, "Non-Veg", "#F44336"],
    ["EGG", "Egg", "#FF9800"],
    ["Non-Veg", "Veg", "#4CAF50"],
    ["paneer", "Veg", "#4CAF50"],
  ])("labels %j %s in %s", (value, label, color) => {
    expect(FoodTypeHelper.getDisplayName(value)).toBe(label);
    expect(FoodTypeHelper.getColor(value)).toBe(color);
  });

  it("lists veg, non_veg and egg in that order", () => {
    expect(FoodTypeHelper.getAllFoodTypes()).toEqual(["veg", "non_veg", "egg"]);
  });
});
