// Permission ids of the page and the rules that read them. The session keeps
// the employee's grant in local storage `userPermissions` as a JSON array of
// ids; `accountType` "owner" marks an owner, who passes every test.

export const USER_PERMISSIONS_KEY = "userPermissions";
export const ACCOUNT_TYPE_KEY = "accountType";
/** Window event raised by code that rewrites `userPermissions` in this window. */
export const PERMISSIONS_UPDATED_EVENT = "permissionsUpdated";

/** The ids the sidebar and routes ask for. A grant may hold others (see below). */
export type PermissionId =
  | "orders"
  | "menu"
  | "inventory"
  | "analytics"
  | "documents"
  | "staff"
  | "support"
  | "settings"
  | "recipes";

const SERVER_NAMES: Readonly<Record<string, PermissionId>> = {
  Orders: "orders",
  Menu: "menu",
  Inventory: "inventory",
  Analytics: "analytics",
  Reports: "documents",
  "Staff Management": "staff",
  "Customer Data": "support",
  Settings: "settings",
};

/** The cloud back end's permission name as a page id; other names in lower case. */
export function permissionIdFromServerName(name: string): string {
  // Own keys only: a name such as "toString" is not in the table.
  return Object.hasOwn(SERVER_NAMES, name) ? SERVER_NAMES[name] : name.toLowerCase();
}

/** The ids held by a JSON array text; anything else (absent, not an array, unreadable) is none. */
export function parsePermissionList(text: string | null): string[] {
  if (text === null) return [];
  try {
    return toList(JSON.parse(text));
  } catch {
    return [];
  }
}

/**
 * The list after a `storage` event carrying `newValue` for `userPermissions`:
 * undefined means "keep the list" (key removed, emptied, or unreadable text).
 */
export function permissionListAfterStorageChange(newValue: string | null): string[] | undefined {
  if (!newValue) return undefined;
  try {
    return toList(JSON.parse(newValue));
  } catch {
    return undefined;
  }
}

// Non-text entries can never equal an id, so they are dropped.
function toList(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((id): id is string => typeof id === "string") : [];
}

export function isOwner(accountType: string | null): boolean {
  return accountType === "owner";
}

/** Owners pass every test; employees when their list holds `id` exactly (case-sensitive). */
export function passesPermission(
  accountType: string | null,
  permissions: readonly string[],
  id: string,
): boolean {
  return isOwner(accountType) || permissions.includes(id);
}
