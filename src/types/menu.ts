// The menu records as the menu code names them: the cloud back end's own
// records, JSON keys as it sends and takes them. A menu is named by its menu
// category ("Default" unless given); an item's `category` is its dish category inside
// that menu. Availability travels in lower case and is upper case on the
// page (MenuService converts). Items read from elsewhere than the cloud (the
// local store, bulk files, cloned menus) may lack any field, so screens read
// them through MenuItemUIAdapter.
export const ApiFoodType = { Veg: "veg", NonVeg: "non_veg", Egg: "egg" } as const;
export type ApiFoodType = (typeof ApiFoodType)[keyof typeof ApiFoodType];

export interface MenuItemResponse {
  /** The server's numeric id, as text. */
  id: string;
  menu_id: number;
  created_at: string;
  updated_at: string;
  deleted?: boolean;
  temp_client_id?: string;
  s_no: number;
  dish_name: string;
  category: string;
  description?: string;
  price: number;
  /** A path under the media folder. */
  dish_image?: string;
  availability_status: string;
  highlight_status?: string;
  is_combo: boolean;
  is_mrp: boolean;
  food_type: ApiFoodType;
}

export interface MenuResponse {
  id: string;
  user_id: string;
  items: MenuItemResponse[];
  created_at: string;
  updated_at: string;
  deleted?: boolean;
}

export interface MenuItemCreateRequest {
  dish_name: string;
  category: string;
  price: number;
  description?: string;
  is_combo?: boolean;
  is_mrp?: boolean;
  temp_client_id?: string;
  food_type?: ApiFoodType;
}

export interface MenuItemUpdateRequest {
  id: string;
  dish_name?: string;
  category?: string;
  price?: number;
  description?: string;
  is_combo?: boolean;
  is_mrp?: boolean;
  availability_status?: string;
  highlight_status?: string;
  deleted?: boolean;
  food_type?: ApiFoodType;
}

/**
 * One menu set of the menu screen: a cloud menu category, or a custom set
 * kept in browser storage (`customMenuSets`) until the cloud has a category
 * of that name. `id` is the set's key (see `menuSetId`); `isActive` marks the
 * set last switched to or created and is shown only by the current-menu
 * selector; the bar of sets highlights by `id`.
 */
export interface MenuSet {
  id: string;
  name: string;
  isActive: boolean;
}

/**
 * An available menu item with the menu it was found in, as the recipe
 * assignment and the inventory links list it.
 */
export interface MenuItem {
  id: string;
  name: string;
  category: string;
  menuCategory?: string;
  price: number;
  description?: string;
}
