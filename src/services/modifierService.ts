// Modifier groups and options, kept only in the cloud back end: no cache, no
// offline copy, no queue. Every failure reaches the caller as
// `CloudApiError` of the "modifier" service; a 401 answer also ends the session, as for menus.
import { isAxiosError, type Method } from "axios";
import type {
  ItemWithModifiers,
  ModifierGroup,
  ModifierGroupAttachment,
  ModifierGroupCreateRequest,
  ModifierGroupUpdateRequest,
  ModifierOption,
  ModifierOptionCreateRequest,
  ModifierOptionUpdateRequest,
} from "../types/modifier";
import { createLogger } from "../utils/logger";
import { apiV1, failingAs, integerIdPath } from "./cloudApiV1";

const log = createLogger("ModifierService");

// The modifier endpoints live on the shared /api/v1 client.
const modifierAPI = apiV1;

const itemPath = (id: number | string) => integerIdPath("modifier", "menu item", id);
const groupPath = (id: number | string) => integerIdPath("modifier", "modifier group", id);
const optionPath = (id: number | string) => integerIdPath("modifier", "modifier option", id);

/** One request of an operation; ids are checked before anything is sent. */
function operation<T>(
  name: string,
  fallback: string,
  method: Method,
  path: () => string,
  data?: unknown,
): Promise<T> {
  return failingAs("modifier", log, name, fallback, () =>
    modifierAPI.send<T>(method, path(), data),
  );
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The back end has no global list here (an older one): 404 or 405. */
const hasNoSuchEndpoint = (error: unknown) =>
  isAxiosError(error) && (error.response?.status === 404 || error.response?.status === 405);

/** The list answer: `{groups: [...]}`, a bare list, or nothing. */
function groupList(answer: unknown): ModifierGroup[] {
  if (isRecord(answer) && Array.isArray(answer.groups)) return answer.groups as ModifierGroup[];
  return Array.isArray(answer) ? (answer as ModifierGroup[]) : [];
}

/**
 * A live global group of this account: `menu_item_id` present and null, a
 * `user_id` that is not null (an absent one passes), not deleted.
 */
const isListedGlobal = (group: ModifierGroup) =>
  "menu_item_id" in group &&
  group.menu_item_id === null &&
  group.user_id !== null &&
  !group.deleted;

/**
 * The global groups met on the Default menu's items. A group attached to
 * several items is listed once: the last copy, at the place of the first.
 */
async function globalGroupsFromLatestMenu(): Promise<ModifierGroup[]> {
  let menu: unknown;
  try {
    menu = await modifierAPI.send<unknown>("GET", "/menu/latest");
  } catch (error) {
    if (hasNoSuchEndpoint(error)) return [];
    throw error;
  }
  const items = isRecord(menu) && Array.isArray(menu.items) ? menu.items : [];
  const byId = new Map<number, ModifierGroup>();
  for (const item of items) {
    const groups =
      isRecord(item) && Array.isArray(item.modifier_groups) ? item.modifier_groups : [];
    for (const group of groups as ModifierGroup[]) {
      if (isListedGlobal(group)) byId.set(group.id, group);
    }
  }
  return [...byId.values()];
}

export class ModifierService {
  static getItemModifiers(menuItemId: number | string): Promise<ItemWithModifiers> {
    return operation(
      "getItemModifiers",
      "Failed to get item modifiers",
      "GET",
      () => `/menu/item/${itemPath(menuItemId)}/modifiers`,
    );
  }

  /** The account's global groups; a back end without the list is scanned through its menu. */
  static getGlobalModifierGroups(): Promise<ModifierGroup[]> {
    return failingAs(
      "modifier",
      log,
      "getGlobalModifierGroups",
      "Failed to get global modifier groups",
      async () => {
        try {
          return groupList(await modifierAPI.send<unknown>("GET", "/menu/modifier-groups"));
        } catch (error) {
          if (hasNoSuchEndpoint(error)) return globalGroupsFromLatestMenu();
          throw error;
        }
      },
    );
  }

  static createGlobalModifierGroup(data: ModifierGroupCreateRequest): Promise<ModifierGroup> {
    return operation(
      "createGlobalModifierGroup",
      "Failed to create global modifier group",
      "POST",
      () => "/menu/modifier-group",
      data,
    );
  }

  static createItemBoundModifierGroup(
    menuItemId: number | string,
    data: ModifierGroupCreateRequest,
  ): Promise<ModifierGroup> {
    return operation(
      "createItemBoundModifierGroup",
      "Failed to create item-bound modifier group",
      "POST",
      () => `/menu/item/${itemPath(menuItemId)}/modifier-group`,
      data,
    );
  }

  /** The body is always the empty object. */
  static attachGlobalGroupToItem(
    menuItemId: number | string,
    groupId: number | string,
  ): Promise<ModifierGroupAttachment> {
    return operation(
      "attachGlobalGroupToItem",
      "Failed to attach global modifier group to item",
      "POST",
      () => `/menu/item/${itemPath(menuItemId)}/attach-modifier-group/${groupPath(groupId)}`,
      {},
    );
  }

  static updateModifierGroup(
    groupId: number | string,
    data: ModifierGroupUpdateRequest,
  ): Promise<ModifierGroup> {
    return operation(
      "updateModifierGroup",
      "Failed to update modifier group",
      "PUT",
      () => `/menu/modifier-group/${groupPath(groupId)}`,
      data,
    );
  }

  /** Marks the group deleted; answers the group. */
  static deleteModifierGroup(groupId: number | string): Promise<ModifierGroup> {
    return operation(
      "deleteModifierGroup",
      "Failed to delete modifier group",
      "DELETE",
      () => `/menu/modifier-group/${groupPath(groupId)}`,
    );
  }

  static addModifierOption(
    groupId: number | string,
    data: ModifierOptionCreateRequest,
  ): Promise<ModifierOption> {
    return operation(
      "addModifierOption",
      "Failed to add modifier option",
      "POST",
      () => `/menu/modifier-group/${groupPath(groupId)}/option`,
      data,
    );
  }

  static updateModifierOption(
    optionId: number | string,
    data: ModifierOptionUpdateRequest,
  ): Promise<ModifierOption> {
    return operation(
      "updateModifierOption",
      "Failed to update modifier option",
      "PUT",
      () => `/menu/modifier-option/${optionPath(optionId)}`,
      data,
    );
  }

  /** Marks the option deleted; answers the option. */
  static deleteModifierOption(optionId: number | string): Promise<ModifierOption> {
    return operation(
      "deleteModifierOption",
      "Failed to delete modifier option",
      "DELETE",
      () => `/menu/modifier-option/${optionPath(optionId)}`,
    );
  }
}
