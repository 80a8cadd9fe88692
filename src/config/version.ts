// The page's own version, sent in the version check and shown by the update dialog.
export const APP_VERSION = "1.73";

// The page's release notes, shown by the header's "what's new" popup and by
// the login screen's branding half. The table is fixed in the page; its first
// entry is the latest release and carries APP_VERSION.

export interface UpdateNote {
  version: string;
  /** Free text, shown as written ("July 10, 2026", "May 2026"). */
  date: string;
  highlights: {
    newFeatures?: readonly string[];
    improvements?: readonly string[];
    bugFixes?: readonly string[];
  };
}

/**
 * Newest first. A version may appear more than once (two entries read "1.72"),
 * so entries are told apart by their place in the table, never by version.
 * In `newFeatures`, a line that passes `isSectionTitle` is a sub-heading for
 * the lines after it.
 */
export const UPDATE_NOTES: readonly UpdateNote[] = [
  {
    version: "1.73",
    date: "July 10, 2026",
    highlights: {
      newFeatures: [
        "Inventory Transfer",
        "Transfer inventory items from one franchise branch to another seamlessly.",
      ],
      improvements: ["Minor bug fixes and performance enhancements."],
    },
  },
  {
    version: "1.72",
    date: "June 1, 2026",
    highlights: {
      newFeatures: [
        "Franchise Analytics",
        "View franchise-wide sales and performance metrics.",
        "Variant Menu Support",
        "Outlet-specific addons and menu overrides.",
        "Split Payments",
        "Accept multiple payment methods in a single bill.",
        "QR Ordering",
        "Generate QR codes for customer self-ordering.",
        "Customer Analytics",
        "Track customer lifetime value and visit history.",
        "Inventory Linking",
        "Link inventory directly to menu items without recipes.",
        "Version Controller",
        "Centralized application version management.",
      ],
      improvements: [
        "Fixed menu reloading issues.",
        "Improved printer canvas stability.",
        "Minor bug fixes and performance enhancements.",
      ],
    },
  },
  {
    version: "1.70",
    date: "May 2026",
    highlights: {
      newFeatures: [
        "Multi Menu Concept",
        "Operate multiple menu sets simultaneously - e.g. Breakfast Menu, Lunch Menu, Dinner Menu, or Special Menus - all from a single device",
        "Each menu set has its own independent categories, items, and pricing so switching menus never affects other active sessions",
        "Menu and Order screens automatically reflect the currently selected menu set, keeping staff focused on the right items",
        "How To Use",
        "Open the Menu screen or Order screen and tap the Menu Set selector at the top of the screen",
        "A list of all configured menu sets appears - select the one relevant to the current service period",
        "The item grid and category tabs update instantly to show only the items belonging to that menu set",
        "Staff can switch between menu sets mid-session at any time without losing items already added to a table's order",
        "Orders placed under each menu set are tracked independently for accurate per-menu reporting",
        "Printer Canvas Enhancements",
        "Added Compact Receipt format - minimal layout designed for quick-service and takeaway counters",
        "Added Full Invoice format - detailed layout with itemized GST breakdown, customer info, and signature line",
        "Added Kitchen Order Ticket (KOT) format - large text, item-focused layout optimized for kitchen staff readability",
        "Each bill format supports independent configuration of header, footer, logo placement, and font size",
        "Improved drag handles and element snapping in the canvas editor for more precise layout positioning",
        "Preview mode now renders a pixel-accurate simulation of the final printed output before sending to printer",
        "High Speed Functionality Implementation",
        "Added High Speed Mode toggle to skip item images in menu and orders screens for faster loading performance",
        "Improved rendering responsiveness for large menus and lower-end systems when High Speed Mode is enabled",
      ],
      improvements: [
        "Image upload speed has been increased",
        "Minor bug fixes and stability improvements",
      ],
    },
  },
  {
    version: "1.69",
    date: "April 2026",
    highlights: {
      newFeatures: [
        "LTV Implementation",
        "Lifetime Value (LTV) tracking enables better customer retention analytics",
        "Monitor customer lifetime value trends and identify high-value customers",
        "Tokenization Support",
        "Enhanced security with tokenization of sensitive payment data",
        "Tokens are securely stored and encrypted for PCI compliance",
        "Token Number Management",
        "Display and manage unique token numbers for each transaction",
        "Token numbers enable secure payment method references without storing raw card data",
        "Improved transaction security and faster checkout process with tokenized payments",
        "Printer Canvas",
        "New visual canvas interface for designing and customizing receipt print layouts",
        "Configure printer paper width, margins, and element positioning with ease",
        "Live preview of receipt template before sending to printer",
      ],
      improvements: ["Minor bug fixes and stability improvements"],
    },
  },
  {
    version: "1.67",
    date: "April 2026",
    highlights: {
      improvements: [
        "Added Bluetooth auto reconnect for printers, improving connection stability and reducing manual reconnection",
        "Added Cash, Card, and UPI payment breakdown KPI cards in Analytics screen for better payment insights",
      ],
    },
  },
  {
    version: "1.66",
    date: "April 2026",
    highlights: {
      improvements: [
        "Fixed order page scroll issue for smoother navigation",
        "Made minor UI improvements for better user experience",
        "Updated quantity behavior: Clicking on the quantity badge will no longer open the update popup",
        "Quantity can now be updated only from the Order Summary quantity field",
        "Enhanced table layouts with better readability across Recipe, Inventory, and Analytics sections",
        "Improved font sizes and styling for better visibility",
        "Optimized popup widths for better focus and usability",
      ],
    },
  },
  {
    version: "1.72",
    date: "March 2026",
    highlights: {
      newFeatures: [
        "Recipe Management",
        "Users can now create and manage recipes for menu items directly inside the application",
        "Each recipe can include multiple ingredients selected from the inventory using SKU search",
        "Users can define quantity and units for each ingredient used in the recipe",
        "Recipes can be assigned to menu items, allowing the system to automatically deduct ingredient quantities from inventory when orders are placed",
        "Recipe Updates Now supports editing ingredients and managing menu assignments for better inventory tracking and kitchen management",
      ],
      improvements: [
        "Improved dashboard performance and responsiveness",
        "Enhanced offline mode with better sync capabilities",
        "Better printer connection stability",
        "Refined user interface with smoother animations",
        "Optimized table layout management",
      ],
    },
  },
];

export function getLatestUpdate(): UpdateNote {
  return UPDATE_NOTES[0];
}

/** Every entry in table order, as a fresh list the caller may rearrange. */
export function getAllUpdates(): UpdateNote[] {
  return [...UPDATE_NOTES];
}

const MAX_SECTION_TITLE_LENGTH = 50;

/**
 * Whether a new-features line is shown as a sub-heading rather than a bullet:
 * at most 50 characters, and every word (the trimmed line split at single
 * blanks) begins with a capital A to Z. Two blanks in a row make an empty
 * word, which fails.
 */
export function isSectionTitle(line: string): boolean {
  if (line.length > MAX_SECTION_TITLE_LENGTH) return false;
  return line
    .trim()
    .split(" ")
    .every((word) => /^[A-Z]/.test(word));
}
