// The item lists of the menu screen's sets: platform items turned into menu
// records, cloud and store lists put in screen order, and the copies an
// import makes for a new custom set.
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

/** An item copied into a custom set by an import. */
export type ImportedCopy = MenuItemResponse & { _customMenuId: string; _tempId: string };

/** Deep copies keeping each source id, tagged with the new set and `{setId}_{ms}_{index}`. */
export function importedCopies(
  items: readonly MenuItemResponse[],
  setId: string,
  importedAt: number,
): ImportedCopy[] {
  return items.map((item, index) => ({
    ...(JSON.parse(JSON.stringify(item)) as MenuItemResponse),
    _customMenuId: setId,
    _tempId: `${setId}_${importedAt}_${index}`,
  }));
}

/** What the cloud gets to create an imported copy; its picture stays behind. */
export function importCreateRequest(copy: MenuItemResponse): MenuItemCreateRequest {
  return {
    dish_name: copy.dish_name,
    category: copy.category,
    price: copy.price,
    description: copy.description ?? "",
    is_combo: copy.is_combo ?? false,
    is_mrp: copy.is_mrp ?? false,
    temp_client_id: `imported-${Date.now()}-${Math.random()}`,
    food_type: copy.food_type ?? "veg",
  };
}
