import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { MenuItemResponse } from "../types/menu";
import {
  CategoryFilterProvider,
  useCategoryFilter,
  type CategoryFilterValue,
  type CategoryStatus,
  type MenuSetCategoryStatus,
} from "./CategoryFilterContext";

const item = (id: string, category?: string) =>
  ({
    id,
    dish_name: `Dish ${id}`,
    ...(category === undefined ? {} : { category }),
  }) as MenuItemResponse;

// Two starters, a main course, one without a dish category, a dessert.
const ITEMS = [
  item("1", "Starters"),
  item("2", "Main Course"),
  item("3"),
  item("4", "Starters"),
  item("5", "Desserts"),
];
const ALL = ["1", "2", "3", "4", "5"];

function mount() {
  return renderHook(() => useCategoryFilter(), { wrapper: CategoryFilterProvider });
}

const toggle = (category: string, set: string) => (f: CategoryFilterValue) =>
  f.handleCategoryToggleForSet(category, set);

/** The ids of the items a filter keeps: "global" for the order screen's, else a menu set's. */
function shown(f: CategoryFilterValue, filter: string): string[] {
  const kept =
    filter === "global"
      ? f.getFilteredMenuItems(ITEMS)
      : f.getFilteredMenuItemsForSet(ITEMS, filter);
  return kept.map((i) => i.id);
}

interface Row {
  stored?: Record<string, string>;
  /** Each step runs in one act, as one event handler would; a step may change several times. */
  steps?: ((f: CategoryFilterValue) => void)[][];
  global: CategoryStatus;
  perSet: MenuSetCategoryStatus;
  shown: Record<string, string[]>;
}

describe("category filter", () => {
  it.each<[string, Row]>([
    [
      "a category never seen is shown by both filters",
      { global: {}, perSet: {}, shown: { global: ALL, default: ALL } },
    ],
    [
      "one toggle of Starters hides it in that set only",
      {
        stored: { menuSetCategoryStatus: '{"zomato":{"Starters":true}}' },
        steps: [[toggle("Starters", "default")]],
        global: {},
        perSet: { zomato: { Starters: true }, default: { Starters: false } },
        shown: { default: ["2", "3", "5"], zomato: ALL, global: ALL },
      },
    ],
    [
      "a second toggle shows it again",
      {
        steps: [[toggle("Starters", "default")], [toggle("Starters", "default")]],
        global: {},
        perSet: { default: { Starters: true } },
        shown: { default: ALL },
      },
    ],
    [
      "two quick toggles in one event cancel out",
      {
        steps: [[toggle("Starters", "default"), toggle("Starters", "default")]],
        global: {},
        perSet: { default: { Starters: true } },
        shown: { default: ALL },
      },
    ],
    [
      "a set's new categories join as shown and a hidden one stays hidden",
      {
        stored: { menuSetCategoryStatus: '{"default":{"Starters":false}}' },
        steps: [[(f) => f.initializeCategoriesForSet([ITEMS[0], ITEMS[1]], "default")]],
        global: {},
        perSet: { default: { Starters: false, "Main Course": true } },
        shown: { default: ["2", "3", "5"] },
      },
    ],
    [
      "an empty list makes an empty map for an unknown set",
      {
        steps: [[(f) => f.initializeCategoriesForSet([], "evening")]],
        global: {},
        perSet: { evening: {} },
        shown: { evening: ALL },
      },
    ],
    [
      "items without a dish category follow the flag of the empty name",
      {
        stored: { menuSetCategoryStatus: '{"default":{"":false}}' },
        steps: [[(f) => f.initializeCategoriesFromItems(ITEMS)]],
        global: { Starters: true, "Main Course": true, "": true, Desserts: true },
        perSet: { default: { "": false } },
        shown: { default: ["1", "2", "4", "5"], global: ALL },
      },
    ],
    [
      "a stored hidden category stays hidden globally when items arrive",
      {
        stored: { categoryActiveStatus: '{"Desserts":false}' },
        steps: [
          [(f) => f.initializeCategoriesFromItems([ITEMS[0]])],
          [(f) => f.initializeCategoriesFromItems(ITEMS)],
        ],
        global: { Desserts: false, Starters: true, "Main Course": true, "": true },
        perSet: {},
        shown: { global: ["1", "2", "3", "4"], default: ALL },
      },
    ],
    [
      "unreadable stored text counts as an empty map and is replaced",
      {
        stored: { categoryActiveStatus: "{not json", menuSetCategoryStatus: "[1,2]" },
        global: {},
        perSet: {},
        shown: { global: ALL },
      },
    ],
  ])("%s", (_, row) => {
    for (const [key, text] of Object.entries(row.stored ?? {})) localStorage.setItem(key, text);
    const { result } = mount();

    for (const step of row.steps ?? []) act(() => step.forEach((change) => change(result.current)));

    expect(result.current.categoryActiveStatus).toEqual(row.global);
    for (const [set, flags] of Object.entries(row.perSet)) {
      expect(result.current.getMenuSetCategoryStatus(set)).toEqual(flags);
    }
    for (const [filter, ids] of Object.entries(row.shown)) {
      expect(shown(result.current, filter)).toEqual(ids);
    }
    // Saved as they stand, whole, under their keys.
    expect(localStorage.getItem("categoryActiveStatus")).toBe(JSON.stringify(row.global));
    expect(localStorage.getItem("menuSetCategoryStatus")).toBe(JSON.stringify(row.perSet));
  });

  it("gives an empty map for a set it has never seen", () => {
    const { result } = mount();
    expect(result.current.getMenuSetCategoryStatus("swiggy")).toEqual({});
  });

  it("writes nothing when every category of the items is already known", () => {
    localStorage.setItem("categoryActiveStatus", '{"Starters":false,"Main Course":true}');
    const { result } = mount();
    const writes = vi.spyOn(Storage.prototype, "setItem");

    act(() => result.current.initializeCategoriesFromItems([ITEMS[0], ITEMS[1], ITEMS[3]]));

    expect(writes).not.toHaveBeenCalled();
    expect(result.current.categoryActiveStatus).toEqual({ Starters: false, "Main Course": true });
  });

  it("keeps the flags for the next start", () => {
    const first = mount();
    act(() => first.result.current.handleCategoryToggleForSet("Desserts", "ac-menu"));
    first.unmount();

    const { result } = mount();
    expect(shown(result.current, "ac-menu")).toEqual(["1", "2", "3", "4"]);
  });

  it("fails outside its provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useCategoryFilter())).toThrow(
      "useCategoryFilter must be used within a CategoryFilterProvider",
    );
  });
});
