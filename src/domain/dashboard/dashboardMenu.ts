// The dashboard's sidebar entries and the rules that read them: which entries
// a user sees, which inner routes a user may open (and where a refused route
// goes instead), and the header's page title. Pure functions of the frame's
// state, so the sidebar, the header and the route guard always agree. The
// icons are named here and drawn from components/Dashboard/dashboardIcons.ts.
import type { FranchiseInfo } from "../../services/franchiseService";
import { passesPermission, type PermissionId } from "../../utils/permissions";
import type { TranslationKey } from "../../utils/translations/types";

export type SidebarEntryId =
  | "orders"
  | "menu"
  | "inventory"
  | "recipes"
  | "dashboard"
  | "franchise-analytics"
  | "documents"
  | "staff"
  | "support"
  | "printer-canvas"
  | "settings";

export interface SidebarEntry {
  id: SidebarEntryId;
  labelKey: TranslationKey;
  path: string;
  /** What an employee needs to see the entry and open its route; none: everyone. */
  permission?: PermissionId;
}

export const DASHBOARD_PATH = "/dashboard";

/** Every entry, in display order. */
export const allMenuItems: readonly SidebarEntry[] = [
  {
    id: "orders",
    labelKey: "sidebar.orders",
    path: "/dashboard",
    permission: "orders",
  },
  {
    id: "menu",
    labelKey: "sidebar.menu",
    path: "/dashboard/menu",
    permission: "menu",
  },
  {
    id: "inventory",
    labelKey: "sidebar.inventory",
    path: "/dashboard/inventory",
    permission: "inventory",
  },
  {
    id: "recipes",
    labelKey: "sidebar.recipes",
    path: "/dashboard/recipes",
    permission: "recipes",
  },
  {
    id: "dashboard",
    labelKey: "sidebar.dashboard",
    path: "/dashboard/home",
    permission: "analytics",
  },
  {
    id: "franchise-analytics",
    labelKey: "sidebar.franchiseAnalytics",
    path: "/dashboard/franchise-analytics",
  },
  {
    id: "documents",
    labelKey: "sidebar.documents",
    path: "/dashboard/documents",
    permission: "documents",
  },
  {
    id: "staff",
    labelKey: "sidebar.staff",
    path: "/dashboard/staff",
    permission: "staff",
  },
  {
    id: "support",
    labelKey: "sidebar.support",
    path: "/dashboard/support",
    permission: "support",
  },
  {
    id: "printer-canvas",
    labelKey: "sidebar.printerCanvas",
    path: "/dashboard/printer-canvas",
  },
  { id: "settings", labelKey: "sidebar.settings", path: "/dashboard/settings" },
];

/** The franchise as the frame knows it: still being asked, none, or the record. */
export type FranchiseState = "pending" | FranchiseInfo | null;

/** Who is looking: the inputs of every rule below. */
export interface Viewer {
  /** `accountType` as stored; "owner" is an owner, anything else an employee. */
  accountType: string;
  permissions: readonly string[];
  /** The log-in's actor is a franchise branch. */
  isBranchUser: boolean;
  franchise: FranchiseState;
  /** The browser's network flag; absent counts as online. */
  isOnline?: boolean;
}

/** The entries that work from local data, the only ones offered while offline. */
const offlineAllowedIds: readonly SidebarEntryId[] = [
  "orders",
  "menu",
  "printer-canvas",
  "settings",
];

/**
 * The paths open while offline: the landing route exactly, and everything
 * that begins with one of the others. The test is by beginning of text, not
 * by path segment, so "/dashboard/menuX" is open too.
 */
const offlineAllowedPaths = {
  exact: DASHBOARD_PATH,
  prefixes: ["/dashboard/menu", "/dashboard/settings", "/dashboard/printer-canvas"],
} as const;

export function isOfflineAllowedPath(pathname: string): boolean {
  return (
    pathname === offlineAllowedPaths.exact ||
    offlineAllowedPaths.prefixes.some((prefix) => pathname.startsWith(prefix))
  );
}

/**
 * The entries `viewer` sees, in display order: while offline only the
 * offline entries, and of those what the franchise and permission rules let
 * through.
 */
export function getAccessibleMenuItems(viewer: Viewer): SidebarEntry[] {
  const hideFranchise =
    viewer.isBranchUser || viewer.franchise === "pending" || viewer.franchise === null;
  const offline = viewer.isOnline === false;
  return allMenuItems.filter(
    (entry) =>
      !(offline && !offlineAllowedIds.includes(entry.id)) &&
      !(entry.id === "franchise-analytics" && hideFranchise) &&
      (entry.permission === undefined ||
        passesPermission(viewer.accountType, viewer.permissions, entry.permission)),
  );
}

/** "/dashboard/menu/" and "/dashboard/menu" are one route. */
export function trimmed(pathname: string): string {
  return pathname.length > 1 ? pathname.replace(/\/+$/, "") : pathname;
}

export const TRANSFERS_PATH = "/dashboard/inventory-transfers";

// The transfers screen is reached from inventory and needs what it needs.
const ROUTE_PERMISSIONS: ReadonlyMap<string, PermissionId> = new Map([
  ...allMenuItems
    .filter((entry) => entry.permission !== undefined && entry.path !== DASHBOARD_PATH)
    .map((entry) => [entry.path, entry.permission as PermissionId] as const),
  [TRANSFERS_PATH, "inventory"],
]);

/**
 * The franchise rule of the transfers screen, one for its route and for the
 * inventory screen's buttons that lead there: a branch user may open it, and
 * anyone else while the franchise is being asked or once it is known; no one
 * else once it is known that there is none.
 */
export function mayOpenTransfers(viewer: Pick<Viewer, "isBranchUser" | "franchise">): boolean {
  return viewer.isBranchUser || viewer.franchise !== null;
}

export interface RouteRefusal {
  /** Where the visit goes instead. */
  to: string;
  /** The transfers screen refused by its franchise rule, which the user is told. */
  franchiseOnly: boolean;
}

/**
 * Where a visit to `pathname` must go instead, or undefined when `viewer`
 * may stay. A missing permission goes to the landing route; the franchise
 * screens go elsewhere once it is known that there is no franchise (while
 * the answer is pending they stay open).
 */
export function routeRedirect(pathname: string, viewer: Viewer): RouteRefusal | undefined {
  const path = trimmed(pathname);
  const needed = ROUTE_PERMISSIONS.get(path);
  if (needed && !passesPermission(viewer.accountType, viewer.permissions, needed)) {
    return { to: DASHBOARD_PATH, franchiseOnly: false };
  }
  if (
    path === "/dashboard/franchise-analytics" &&
    (viewer.isBranchUser || viewer.franchise === null)
  ) {
    return { to: DASHBOARD_PATH, franchiseOnly: false };
  }
  if (path === TRANSFERS_PATH && !mayOpenTransfers(viewer)) {
    return { to: "/dashboard/inventory", franchiseOnly: true };
  }
  return undefined;
}

export type LandingView = "orders" | "tableLayout";

/** The icon of a sidebar entry, or of a header title no entry gives. */
export type PageIcon = SidebarEntryId | "tableLayout" | "reservations";

export interface PageTitle {
  /** A translation key, or a fixed English text. */
  title: { key: TranslationKey } | { text: string };
  icon: PageIcon;
}

/** The header's title and icon: the first rule that applies. */
export function getPageTitle(
  currentView: LandingView,
  pathname: string,
  visible: readonly SidebarEntry[],
): PageTitle {
  if (currentView === "tableLayout")
    return { title: { text: "Table Layout" }, icon: "tableLayout" };
  if (pathname.includes("/printer-canvas")) {
    return { title: { key: "settings.printerCanvas" }, icon: "printer-canvas" };
  }
  if (pathname.includes("/reservations"))
    return { title: { text: "Reservations" }, icon: "reservations" };
  if (pathname.includes("/settings"))
    return { title: { key: "sidebar.settings" }, icon: "settings" };
  const entry =
    visible.find((e) => e.path === pathname) ?? visible.find((e) => pathname.includes(e.id));
  if (entry) return { title: { key: entry.labelKey }, icon: entry.id };
  return { title: { key: "sidebar.orders" }, icon: "orders" };
}
