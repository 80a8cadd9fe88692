// The order screen's menu rules: which menu sets are offered, which dishes
// can be ordered and in what order, which of them the grid shows, and the
// category buttons. Pure functions; the screen's hooks hold the state.
import type { MenuItemResponse } from "../../types/menu";

export interface MenuSet {
  id: string;
  name: string;
}

export type FoodTypeFilter = "all" | "veg" | "non_veg" | "egg";

/** The single set offered offline, when the read fails or when the server names none. */
export const DEFAULT_MENU_SET: MenuSet = { id: "default", name: "Default" };

/** The token-mode menu's set and dish category; the standard screen never shows its dishes. */
export const TOKEN = "Token";

/**
 * The offered sets: "default" (any case) first, the rest in locale order,
 * without "Token" unless it is the only one.
 */
export function menuSetsFrom(names: readonly string[]): MenuSet[] {
  if (names.length === 0) return [DEFAULT_MENU_SET];
  const sets = names.map((name) => ({ id: name.toLowerCase().replace(/\s+/g, "-"), name }));
  const isDefault = (set: MenuSet) => set.name.toLowerCase() === "default";
  sets.sort((a, b) => {
    if (isDefault(a) !== isDefault(b)) return isDefault(a) ? -1 : 1;
    return a.name.localeCompare(b.name);
  });
  const withoutToken = sets.filter((set) => set.name !== TOKEN);
  return withoutToken.length > 0 ? withoutToken : sets;
}

const isOrderable = (dish: MenuItemResponse) =>
  dish.deleted !== true &&
  (dish.availability_status === "AVAILABLE" || dish.availability_status === "available") &&
  typeof dish.price === "number" &&
  !Number.isNaN(dish.price) &&
  dish.price >= 0;

const trimmedName = (dish: MenuItemResponse) =>
  typeof dish.dish_name === "string" ? dish.dish_name.trim() : "";

/** 0: a name starting otherwise; 1: a name starting with a digit; 2: no name. */
const nameRank = (name: string) => (name === "" ? 2 : /^\d/.test(name) ? 1 : 0);

/**
 * The dishes that can be ordered, sorted by name: digits after letters,
 * nameless last. Each name is lower-cased once, so thousands of dishes sort
 * in the engine's fast comparison.
 */
export function orderableDishes(dishes: readonly MenuItemResponse[]): MenuItemResponse[] {
  return dishes
    .filter(isOrderable)
    .map((dish) => {
      const name = trimmedName(dish);
      return { dish, rank: nameRank(name), key: name.toLowerCase() };
    })
    .sort((a, b) => a.rank - b.rank || a.key.localeCompare(b.key))
    .map(({ dish }) => dish);
}

export interface GridFilters {
  selectedCategory: string;
  selectedFoodType: FoodTypeFilter;
  searchQuery: string;
}

const lower = (value: unknown) => (typeof value === "string" ? value.toLowerCase() : "");

/**
 * The dishes of the grid, tested in this order: shown by the category
 * filter (`shownByFilter`), not of the token menu, of the chosen category,
 * of the chosen food type, and holding the search text.
 */
export function dishesShown(
  menuItems: readonly MenuItemResponse[],
  shownByFilter: (dishes: readonly MenuItemResponse[]) => MenuItemResponse[],
  { selectedCategory, selectedFoodType, searchQuery }: GridFilters,
): MenuItemResponse[] {
  const wanted = searchQuery.toLowerCase();
  return shownByFilter(menuItems).filter(
    (dish) =>
      dish.category !== TOKEN &&
      (selectedCategory === "all" || dish.category === selectedCategory) &&
      (selectedFoodType === "all" || dish.food_type === selectedFoodType) &&
      (wanted === "" || searchText(dish).includes(wanted)),
  );
}

// The lower-cased name, description and category of a dish, joined by a
// character no typed search holds, made once per dish object: each
// keystroke then costs one \`includes\` per dish.
const searchTexts = new WeakMap<MenuItemResponse, string>();
function searchText(dish: MenuItemResponse): string {
  let text = searchTexts.get(dish);
  if (text === undefined) {
    text = [dish.dish_name, dish.description, dish.category].map(lower).join("\u0000");
    searchTexts.set(dish, text);
  }
  return text;
}

/** The distinct categories in order of first appearance, without those the filter hides. */
export function categoryButtons(
  menuItems: readonly MenuItemResponse[],
  isHidden: (category: string) => boolean,
): string[] {
  const seen = new Set<string>();
  for (const dish of menuItems) {
    const category = typeof dish.category === "string" ? dish.category : "";
    if (!seen.has(category) && !isHidden(category)) seen.add(category);
  }
  return [...seen];
}

/** The whole name in lower case, each piece between single blanks starting in upper case. */
export function titleCase(name: string): string {
  return name
    .toLowerCase()
    .split(" ")
    .map((piece) => piece.charAt(0).toUpperCase() + piece.slice(1))
    .join(" ");
}
