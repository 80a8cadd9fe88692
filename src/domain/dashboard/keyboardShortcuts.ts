// What the keyboard shortcuts popover lists: every shortcut of the program
// with the modules on which it matters, the module of a path, and the
// popover's subtitle and placement for that path. Pure, so the popover and
// its tests read the same rules.

export type ShortcutModule =
  "all" | "orders" | "settings" | "analytics" | "table-layout" | "menu" | "inventory" | "staff";

/** The test print a row runs when chosen (a key of `TestPrints`). */
export type ShortcutAction = "bluetooth" | "network" | "lanUsb";

export interface ShortcutRow {
  /** Shown as written. */
  key: string;
  label: string;
  pages: readonly ShortcutModule[];
  action?: ShortcutAction;
}

const PRINTER_PAGES: readonly ShortcutModule[] = ["orders", "settings"];
const ORDERS: readonly ShortcutModule[] = ["orders"];
const ALL: readonly ShortcutModule[] = ["all"];

/** In display order. Keys of the order screen and the recent orders view are only listed here. */
const allShortcuts: readonly ShortcutRow[] = [
  { key: "B", label: "Bluetooth test print", pages: PRINTER_PAGES, action: "bluetooth" },
  { key: "L", label: "USB test print", pages: PRINTER_PAGES, action: "lanUsb" },
  { key: "W", label: "Network test print", pages: PRINTER_PAGES, action: "network" },
  { key: "Space Bar", label: "USB Test Print", pages: PRINTER_PAGES, action: "lanUsb" },
  { key: "Ctrl+B", label: "Bluetooth printer setup", pages: PRINTER_PAGES },
  { key: "Ctrl+U", label: "USB printer setup", pages: PRINTER_PAGES },
  { key: "Ctrl+N", label: "Network printer setup", pages: PRINTER_PAGES },
  { key: "P", label: "Park orders", pages: ORDERS },
  { key: "F", label: "Final bill", pages: ORDERS },
  { key: "F2", label: "Menu item search", pages: ORDERS },
  { key: "F7", label: "Open table layout", pages: ORDERS },
  { key: "F10", label: "Print duplicate bill", pages: ORDERS },
  { key: "Up", label: "Navigate up", pages: ORDERS },
  { key: "Down", label: "Navigate down", pages: ORDERS },
  { key: "Right", label: "Navigate right", pages: ORDERS },
  { key: "Left", label: "Navigate left", pages: ORDERS },
  { key: "Tab", label: "Change quantity", pages: ORDERS },
  { key: "C", label: "Cash payment", pages: ORDERS },
  { key: "U", label: "UPI payment", pages: ORDERS },
  { key: "I", label: "Card payment", pages: ORDERS },
  { key: "Esc", label: "Go to Orders", pages: ALL },
  { key: "S", label: "Settings", pages: ALL },
  { key: "A", label: "Analytics", pages: ALL },
];

/** The module of `path`: the first rule that applies. */
export function getCurrentModule(path: string | undefined): ShortcutModule {
  if (!path) return "all";
  if (path.includes("/orders") || path === "/dashboard") return "orders";
  if (path.includes("/settings")) return "settings";
  if (path.includes("/analytics")) return "analytics";
  if (path.includes("/table-layout")) return "table-layout";
  if (path.includes("/menu")) return "menu";
  if (path.includes("/inventory")) return "inventory";
  if (path.includes("/staff")) return "staff";
  return "all";
}

export function shortcutsFor(module: ShortcutModule): ShortcutRow[] {
  return allShortcuts.filter((row) => row.pages.includes("all") || row.pages.includes(module));
}

const SUBTITLES: Partial<Record<ShortcutModule, string>> = {
  orders: "Quick actions for orders, printers, and payments.",
  settings: "Quick actions for printer settings.",
  analytics: "Quick navigation shortcuts.",
};

export const shortcutsSubtitle = (module: ShortcutModule) =>
  SUBTITLES[module] ?? "Quick navigation and actions.";

/** On these screens the popover is a centred dialog over a backdrop. */
export const isCentredShortcutsPath = (path: string) =>
  ["/analytics", "/documents", "/dashboard/home"].some((part) => path.includes(part));
