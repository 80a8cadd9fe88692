// Which dish categories the screens show. Two independent flag maps, both
// kept in browser storage across restarts:
//  - global (`categoryActiveStatus`): the order screen's item grid and category bar;
//  - per menu set (`menuSetCategoryStatus`): one map per menu set of the menu screens.
// A category absent from a map is shown. Entries are only added or flipped,
// never removed. An item without a dish category counts under "".
import { createContext, useCallback, useContext, useEffect, useMemo, useState } from "react";
import type { ReactNode } from "react";
import type { MenuItemResponse } from "../types/menu";
import { MenuItemUIAdapter } from "../utils/MenuItemUIAdapter";

/** Dish category → shown. */
export type CategoryStatus = Record<string, boolean>;
/** Menu set id → that set's flags. */
export type MenuSetCategoryStatus = Record<string, CategoryStatus>;

export interface CategoryFilterValue {
  categoryActiveStatus: CategoryStatus;
  getFilteredMenuItems(items: readonly MenuItemResponse[]): MenuItemResponse[];
  initializeCategoriesFromItems(items: readonly MenuItemResponse[]): void;
  getMenuSetCategoryStatus(menuSetId: string): CategoryStatus;
  handleCategoryToggleForSet(category: string, menuSetId: string): void;
  initializeCategoriesForSet(items: readonly MenuItemResponse[], menuSetId: string): void;
  getFilteredMenuItemsForSet(
    items: readonly MenuItemResponse[],
    menuSetId: string,
  ): MenuItemResponse[];
}

const GLOBAL_KEY = "categoryActiveStatus";
const PER_SET_KEY = "menuSetCategoryStatus";

const CategoryFilterContext = createContext<CategoryFilterValue | null>(null);
CategoryFilterContext.displayName = "CategoryFilterContext";

/** The stored JSON object under `key`; {} when missing or unreadable. */
function readMap<T>(key: string): Record<string, T> {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(key) ?? "{}");
    return typeof value === "object" && value !== null && !Array.isArray(value)
      ? (value as Record<string, T>)
      : {};
  } catch {
    return {};
  }
}

/** Writes the map whenever it is a new one: at start (replacing unreadable text) and after each change. */
function useStoredMap<T>(key: string) {
  const [map, setMap] = useState(() => readMap<T>(key));
  useEffect(() => {
    localStorage.setItem(key, JSON.stringify(map));
  }, [key, map]);
  return [map, setMap] as const;
}

const categoryOf = (item: MenuItemResponse) => new MenuItemUIAdapter(item).category;

const isShown = (flags: CategoryStatus | undefined, item: MenuItemResponse) =>
  flags?.[categoryOf(item)] !== false;

/** `flags` with every missing category of `items` added as shown; `flags` itself when none was missing. */
function withCategoriesOf(
  flags: CategoryStatus,
  items: readonly MenuItemResponse[],
): CategoryStatus {
  const missing = [...new Set(items.map(categoryOf))].filter(
    (category) => !Object.hasOwn(flags, category),
  );
  if (missing.length === 0) return flags;
  return { ...flags, ...Object.fromEntries(missing.map((category) => [category, true])) };
}

export function CategoryFilterProvider({ children }: { children: ReactNode }) {
  const [categoryActiveStatus, setGlobal] = useStoredMap<boolean>(GLOBAL_KEY);
  const [perSet, setPerSet] = useStoredMap<CategoryStatus>(PER_SET_KEY);

  // Every change applies to the latest map, so quick successive changes all count.
  const initializeCategoriesFromItems = useCallback(
    (items: readonly MenuItemResponse[]) => setGlobal((flags) => withCategoriesOf(flags, items)),
    [setGlobal],
  );

  const handleCategoryToggleForSet = useCallback(
    (category: string, menuSetId: string) =>
      setPerSet((sets) => {
        const flags = sets[menuSetId] ?? {};
        return { ...sets, [menuSetId]: { ...flags, [category]: flags[category] === false } };
      }),
    [setPerSet],
  );

  const initializeCategoriesForSet = useCallback(
    (items: readonly MenuItemResponse[], menuSetId: string) =>
      setPerSet((sets) => {
        const flags = sets[menuSetId];
        const next = withCategoriesOf(flags ?? {}, items);
        return flags === next ? sets : { ...sets, [menuSetId]: next };
      }),
    [setPerSet],
  );

  const value = useMemo<CategoryFilterValue>(
    () => ({
      categoryActiveStatus,
      getFilteredMenuItems: (items) => items.filter((item) => isShown(categoryActiveStatus, item)),
      initializeCategoriesFromItems,
      getMenuSetCategoryStatus: (menuSetId) => perSet[menuSetId] ?? {},
      handleCategoryToggleForSet,
      initializeCategoriesForSet,
      getFilteredMenuItemsForSet: (items, menuSetId) =>
        items.filter((item) => isShown(perSet[menuSetId], item)),
    }),
    [
      categoryActiveStatus,
      perSet,
      initializeCategoriesFromItems,
      handleCategoryToggleForSet,
      initializeCategoriesForSet,
    ],
  );

  return <CategoryFilterContext.Provider value={value}>{children}</CategoryFilterContext.Provider>;
}

export function useCategoryFilter(): CategoryFilterValue {
  const value = useContext(CategoryFilterContext);
  if (!value) throw new Error("useCategoryFilter must be used within a CategoryFilterProvider");
  return value;
}
