// The menu records as the menu code names them: the cloud back end's own
// records (api-client/models). A menu is named by its menu category
// ("Default" unless given); an item's `category` is its dish category inside
// that menu. Availability travels in lower case and is upper case on the
// page (MenuService converts). Items read from elsewhere than the cloud (the
// local store, bulk files, cloned menus) may lack any field, so screens read
// them through MenuItemUIAdapter.
export { ApiFoodType } from "../api-client/models";
export type {
  MenuItemCreateRequest,
  MenuItemResponse,
  MenuItemUpdateRequest,
  MenuResponse,
} from "../api-client/models";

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
