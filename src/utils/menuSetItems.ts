// The item lists of the menu screen's sets: platform items turned into menu
// records, cloud and store lists put in screen order, the copies an import
// makes for a new custom set, and a custom set's list read again.
import type { MenuItemCreateRequest, MenuItemResponse } from "../types/menu";
import type { OnlineMenuItem } from "../types/onlineMenu";

export type PlatformSetName = "Zomato" | "Swiggy";

/** "Default" in any letter case: the one set read from the store without forcing. */
export function isDefaultSetName(name: string): boolean {
  return name.toLowerCase() === "default";
}

/**
 * A platform item as the screen holds it. An empty category takes the
 * platform's name; `s_no` keeps a numeric platform id, else 0.
 */
export function platformItemToMenuItem(
  item: OnlineMenuItem,
  platform: PlatformSetName,
  loadedAt: string,
): MenuItemResponse {
  const record: MenuItemResponse = {
    id: String(item.id),
    dish_name: item.name,
    price: item.price,
    category: item.category || platform,
    food_type: item.is_veg === true ? "veg" : "non_veg",
    availability_status: item.is_available === false ? "UNAVAILABLE" : "AVAILABLE",
    is_mrp: false,
    is_combo: false,
    menu_id: 0,
    s_no: typeof item.id === "number" ? item.id : 0,
    created_at: loadedAt,
    updated_at: loadedAt,
  };
  if (item.image_url) record.dish_image = item.image_url;
  if (item.description) record.description = item.description;
  return record;
}

/** Availability upper-cased, ordered by the ids' integer values (stable for equal ids). */
export function inScreenOrder(items: readonly MenuItemResponse[]): MenuItemResponse[] {
  return items
    .map((item) =>
      item.availability_status
        ? { ...item, availability_status: item.availability_status.toUpperCase() }
        : item,
    )
    .sort((a, b) => parseInt(String(a.id), 10) - parseInt(String(b.id), 10));
}

/** The id's integer value; a text that is not a number counts as 0. */
function idOrder(item: MenuItemResponse): number {
  const n = parseInt(String(item.id), 10);
  return Number.isNaN(n) ? 0 : n;
}

/** Ordered by the ids' integer values, an id that is not a number counting as 0 (stable). */
export function sortedById(items: readonly MenuItemResponse[]): MenuItemResponse[] {
  return [...items].sort((a, b) => idOrder(a) - idOrder(b));
}

/** An item copied into a custom set by an import. */
export type ImportedCopy = MenuItemResponse & { _customMenuId: string; _tempId: string };

/** An item an import copied into a custom set. */
export function isImportedCopy(item: MenuItemResponse): boolean {
  const tagged = item as MenuItemResponse & { _customMenuId?: unknown; _tempId?: unknown };
  return Boolean(tagged._customMenuId) || Boolean(tagged._tempId);
}

/**
 * An item the cloud knows under no id of its own: an imported copy (it
 * carries its source's id) or a bulk-uploaded row (its id is not a number).
 * Such an item can only be changed in its custom set's stored list.
 */
export function isHeldOnlyInCustomSet(item: MenuItemResponse): boolean {
  return isImportedCopy(item) || !/^\d+$/.test(String(item.id));
}

/**
 * Deep copies keeping each source id, tagged with the new set and
 * `{setId}_{ms}_{index}`. Each copy gets a `temp_client_id` of its own, the
 * one its creation in the cloud is asked with, so the cloud's record can be
 * told as the copy's when the set is read again.
 */
export function importedCopies(
  items: readonly MenuItemResponse[],
  setId: string,
  importedAt: number,
): ImportedCopy[] {
  return items.map((item, index) => ({
    ...(JSON.parse(JSON.stringify(item)) as MenuItemResponse),
    temp_client_id: `imported-${importedAt}-${Math.random()}`,
    _customMenuId: setId,
    _tempId: `${setId}_${importedAt}_${index}`,
  }));
}

/**
 * What the cloud gets to create a copied or uploaded record; its picture
 * stays behind. The record's own `temp_client_id` is sent when it has one,
 * so the created item can be found in the cloud's answer.
 */
export function importCreateRequest(copy: MenuItemResponse): MenuItemCreateRequest {
  return {
    dish_name: copy.dish_name,
    category: copy.category,
    price: copy.price,
    description: copy.description ?? "",
    is_combo: copy.is_combo ?? false,
    is_mrp: copy.is_mrp ?? false,
    temp_client_id: copy.temp_client_id || `imported-${Date.now()}-${Math.random()}`,
    food_type: copy.food_type ?? "veg",
  };
}

/**
 * A custom set's list after its menu was read again (`answer`). The stored
 * list says what the set holds: nothing leaves it, and nothing joins it (an
 * item deleted from the set stays in the cloud menu of its name and must not
 * come back). Each held item that the answer holds too takes the answer's
 * record: a copy is matched by the `temp_client_id` its creation was asked
 * with, since it carries another menu's id, and so becomes the set's own
 * cloud item; any other item by its id. Offline the answer is the local
 * store, which holds neither.
 */
export function reloadedCustomSet(
  held: readonly MenuItemResponse[],
  answer: readonly MenuItemResponse[],
): MenuItemResponse[] {
  const taken = new Set<MenuItemResponse>();
  const sameAs = (item: MenuItemResponse) => (one: MenuItemResponse) =>
    isImportedCopy(item)
      ? Boolean(item.temp_client_id) && one.temp_client_id === item.temp_client_id
      : String(one.id) === String(item.id);
  const list = held.map((item) => {
    const fresh = answer.find((one) => !taken.has(one) && sameAs(item)(one));
    if (!fresh) return item;
    taken.add(fresh);
    return fresh;
  });
  return sortedById(list);
}
