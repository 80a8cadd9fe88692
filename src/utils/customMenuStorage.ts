// Custom menu sets as browser storage keeps them: the list of sets under
// `customMenuSets`, in creation order, and each set's items under
// `customMenuItems_{id}`. A key whose text is not a JSON array counts as
// unreadable and is left as it is; nothing here ever removes a key, so a set
// that a cloud menu replaced keeps its stored items.
import type { MenuItemResponse, MenuSet } from "../types/menu";

const CUSTOM_MENU_SETS_KEY = "customMenuSets";

function customMenuItemsKey(setId: string): string {
  return `customMenuItems_${setId}`;
}

/** A stored list: its array, "unparsable", or "absent" (no key). */
export type StoredList<T> =
  { kind: "present"; list: T[] } | { kind: "unparsable" } | { kind: "absent" };

function readList<T>(key: string): StoredList<T> {
  const text = localStorage.getItem(key);
  if (text === null) return { kind: "absent" };
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? { kind: "present", list: value as T[] } : { kind: "unparsable" };
  } catch {
    return { kind: "unparsable" };
  }
}

/** The stored custom sets; empty when the key is absent or unreadable. */
export function readCustomMenuSets(): MenuSet[] {
  const stored = readList<MenuSet>(CUSTOM_MENU_SETS_KEY);
  return stored.kind === "present" ? stored.list : [];
}

/** Throws when storage refuses the write (quota). */
export function writeCustomMenuSets(sets: readonly MenuSet[]): void {
  localStorage.setItem(CUSTOM_MENU_SETS_KEY, JSON.stringify(sets));
}

export function readCustomMenuItems(setId: string): StoredList<MenuItemResponse> {
  return readList<MenuItemResponse>(customMenuItemsKey(setId));
}

/** Throws when storage refuses the write (quota). */
export function writeCustomMenuItems(setId: string, items: readonly MenuItemResponse[]): void {
  localStorage.setItem(customMenuItemsKey(setId), JSON.stringify(items));
}

/** Whether a set of this id is in the stored custom sets (read anew). */
export function isLocalCustomMenuSet(setId: string): boolean {
  return readCustomMenuSets().some((set) => set.id === setId);
}
