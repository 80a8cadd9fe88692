import { describe, expect, it } from "vitest";
import type { MenuItemResponse } from "../types/menu";
import type { OnlineMenuItem } from "../types/onlineMenu";
import {
  importCreateRequest,
  importedCopies,
  inScreenOrder,
  platformItemToMenuItem,
  reloadedCustomSet,
} from "./menuSetItems";

const LOADED_AT = "2026-12-17T10:00:00.000Z";

function platformItem(fields: Partial<OnlineMenuItem>): OnlineMenuItem {
  return {
    id: "z1",
    name: "Butter Naan",
    price: 60,
    category: "Breads",
    description: "",
    is_veg: true,
    is_available: true,
    image_url: "",
    platform: "zomato",
    ...fields,
  };
}

function item(id: string, fields: Partial<MenuItemResponse> = {}): MenuItemResponse {
  return {
    id,
    menu_id: 1,
    s_no: 0,
    dish_name: `Dish ${id}`,
    category: "Starters",
    price: 100,
    availability_status: "available",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    created_at: LOADED_AT,
    updated_at: LOADED_AT,
    ...fields,
  };
}

describe("platform items as the screen holds them", () => {
  it.each([
    [
      "an unavailable Zomato item without category",
      platformItem({ is_available: false, category: "" }),
      "Zomato" as const,
      { category: "Zomato", availability_status: "UNAVAILABLE", food_type: "veg", s_no: 0 },
    ],
    [
      "a non-veg Swiggy item with a numeric id and a picture",
      platformItem({ id: 77, is_veg: false, image_url: "https://img/x.png", platform: "swiggy" }),
      "Swiggy" as const,
      { id: "77", s_no: 77, food_type: "non_veg", dish_image: "https://img/x.png" },
    ],
    [
      "an empty-category Swiggy item",
      platformItem({ category: "", platform: "swiggy" }),
      "Swiggy" as const,
      { category: "Swiggy", availability_status: "AVAILABLE" },
    ],
  ])("converts %s", (_name, source, platform, expected) => {
    const converted = platformItemToMenuItem(source, platform, LOADED_AT);
    expect(converted).toMatchObject({
      menu_id: 0,
      is_mrp: false,
      is_combo: false,
      created_at: LOADED_AT,
      updated_at: LOADED_AT,
      ...expected,
    });
  });

  it("leaves out an empty picture and description", () => {
    const converted = platformItemToMenuItem(platformItem({}), "Zomato", LOADED_AT);
    expect(converted).not.toHaveProperty("dish_image");
    expect(converted).not.toHaveProperty("description");
  });
});

describe("screen order", () => {
  it("sorts by the ids' integer values and upper-cases availability", () => {
    const ordered = inScreenOrder([
      item("10"),
      item("9", { availability_status: "unavailable" }),
      item("2"),
    ]);
    expect(ordered.map((i) => [i.id, i.availability_status])).toEqual([
      ["2", "AVAILABLE"],
      ["9", "UNAVAILABLE"],
      ["10", "AVAILABLE"],
    ]);
  });
});

describe("imported copies", () => {
  it("deep-copies each item with its id, the new set and a position-stamped temp id", () => {
    const source = [item("4", { description: "hot" }), item("7")];
    const copies = importedCopies(source, "lunch", 1700000000000);
    expect(copies.map((c) => [c.id, c._customMenuId, c._tempId])).toEqual([
      ["4", "lunch", "lunch_1700000000000_0"],
      ["7", "lunch", "lunch_1700000000000_1"],
    ]);
    copies[0].dish_name = "changed";
    expect(source[0].dish_name).toBe("Dish 4");
  });

  it("gives each copy a creation id of its own, which its creation is asked with", () => {
    const source = [
      item("4", { temp_client_id: "temp-1" }),
      item("7", { temp_client_id: "temp-1" }),
    ];
    const copies = importedCopies(source, "lunch", 1700000000000);
    const ids = copies.map((c) => c.temp_client_id);
    expect(ids[0]).toMatch(/^imported-1700000000000-/);
    expect(new Set([...ids, "temp-1"]).size).toBe(3);
    expect(copies.map((c) => importCreateRequest(c).temp_client_id)).toEqual(ids);
  });

  it("asks the cloud for the copy's fields with defaults, never its picture", () => {
    const copy = {
      ...item("4", { dish_image: "a.png", food_type: "egg" }),
      description: undefined,
    };
    const request = importCreateRequest(copy);
    expect(request).toEqual({
      dish_name: "Dish 4",
      category: "Starters",
      price: 100,
      description: "",
      is_combo: false,
      is_mrp: false,
      food_type: "egg",
      temp_client_id: expect.stringMatching(/^imported-\d+-0\.\d+|^imported-\d+-0$/),
    });
  });
});

describe("a custom set read again", () => {
  const copy = (id: string, tempClientId: string, fields: Partial<MenuItemResponse> = {}) => ({
    ...item(id, fields),
    temp_client_id: tempClientId,
    _customMenuId: "tea-time",
    _tempId: `tea-time_1_${tempClientId}`,
  });
  const chai = copy("4", "imported-1-a", { dish_name: "Chai" });
  const samosa = copy("5", "imported-1-b", { dish_name: "Samosa" });
  const bulkRow = item("bulk-1-0", { dish_name: "Lassi" });
  const added = item("30", { dish_name: "Ginger Tea" });
  const names = (list: MenuItemResponse[]) => list.map((i) => `${i.id} ${i.dish_name}`);

  it.each([
    {
      name: "an empty answer (no cloud menu of the name) keeps every held item",
      held: [chai, samosa, bulkRow, added],
      answer: [],
      list: ["bulk-1-0 Lassi", "4 Chai", "5 Samosa", "30 Ginger Tea"],
    },
    {
      name: "a held cloud item takes the answer's record; one the set deleted stays out",
      held: [bulkRow, added],
      answer: [item("30", { dish_name: "Ginger Tea Large" }), item("31", { dish_name: "Bun" })],
      list: ["bulk-1-0 Lassi", "30 Ginger Tea Large"],
    },
    {
      name: "a copy becomes the record its creation made, found by its creation id",
      held: [chai, samosa],
      answer: [item("40", { dish_name: "Chai", temp_client_id: "imported-1-a" })],
      list: ["5 Samosa", "40 Chai"],
    },
    {
      name: "offline, a store item of a copy's source id leaves the copy as it is",
      held: [chai, bulkRow],
      answer: [item("4", { dish_name: "Chai (Default)" }), item("9", { dish_name: "Dal" })],
      list: ["bulk-1-0 Lassi", "4 Chai"],
    },
  ])("$name", ({ held, answer, list }) => {
    const reloaded = reloadedCustomSet(held, answer);
    expect(names(reloaded)).toEqual(list);
  });
});
