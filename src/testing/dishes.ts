// Dishes as the menu answers them, for page tests of the order screen.
import type { MenuItemResponse } from "../types/menu";

/** An available veg dish of the "Starters" category with a numeric id; `fields` override. */
export function dish(id: string | number, name: string, fields: Partial<MenuItemResponse> = {}) {
  const value: MenuItemResponse = {
    id: String(id),
    menu_id: 1,
    created_at: "2025-01-01T09:00:00+00:00",
    updated_at: "2025-01-01T09:00:00+00:00",
    s_no: Number(id) || 0,
    dish_name: name,
    category: "Starters",
    price: 100,
    availability_status: "AVAILABLE",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    ...fields,
  };
  return value;
}
