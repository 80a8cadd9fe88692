// Every section's rows, in the order of the key list.
import type { RowTree } from "./sections/rows";
import { common } from "./sections/common";
import { customerModal } from "./sections/customerModal";
import { customerSection } from "./sections/customerSection";
import { dashboard } from "./sections/dashboard";
import { documentsPage } from "./sections/documentsPage";
import { inventoryControl } from "./sections/inventoryControl";
import { inventoryTransfers } from "./sections/inventoryTransfers";
import { menuManagement } from "./sections/menuManagement";
import { orders } from "./sections/orders";
import { printing } from "./sections/printing";
import { recentOrders } from "./sections/recentOrders";
import { recipeManagement } from "./sections/recipeManagement";
import { settings } from "./sections/settings";
import { sidebar } from "./sections/sidebar";
import { staff } from "./sections/staff";
import { support } from "./sections/support";
import { tableLayout } from "./sections/tableLayout";
import { versionPopup } from "./sections/versionPopup";

export const allRows = {
  inventoryControl,
  recipeManagement,
  settings,
  common,
  orders,
  printing,
  recentOrders,
  tableLayout,
  menuManagement,
  dashboard,
  documentsPage,
  staff,
  support,
  sidebar,
  versionPopup,
  customerModal,
  customerSection,
  inventoryTransfers,
} as const satisfies RowTree;
