// Test hooks of the end-to-end page build, and of no other: index.tsx loads
// this module only when the build sets __E2E_HOOKS__ (QUILLMAR_E2E_HOOKS=1 in
// tests/e2e/run.sh). Journeys call page services that no screen calls yet
// through `window.__QUILLMAR_E2E__`.
import { InventoryService } from "../services/inventoryService";
import { getImageUrl } from "../config/apiConfig";
import { AuthService } from "../services/authService";
import { generateBillFormat1 } from "../services/billFormats/billFormat1";
import { generateDefaultBoldV1 } from "../services/billFormats/billFormat2";
import { generateStandardDetailedReceiptV1 } from "../services/billFormats/billFormat3";
import { generateStandardInvoiceBillV2 } from "../services/billFormats/billFormat4";
import { generateBillFormatV3 } from "../services/billFormats/billFormat5";
import { generateBillFormatV4 } from "../services/billFormats/billFormat6";
import { generateBillFormatV5 } from "../services/billFormats/billFormat7";
import { generateBillFormatV6 } from "../services/billFormats/billFormat8";
import { generateBillFormat9 } from "../services/billFormats/billFormat9";
import { generateCompactBillV1 } from "../services/billFormats/compactBillV1";
import { generateCompactKotBoldV1 } from "../services/billFormats/standardKotBoldV1";
import { generateCompactKotV1 } from "../services/billFormats/standardKotV1";
import { ImageCacheService } from "../services/imageCacheService";
import { MenuService } from "../services/menuService";
import { ModifierService } from "../services/modifierService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { offlineTableLayoutService } from "../services/offlineTableLayoutService";
import { bluetoothPrinterService } from "../services/bluetoothPrinterService";
import { printerMonitor } from "../services/printerMonitor";
import { printerService } from "../services/printerService";
import { printOrderReceipt, printTokenSlips } from "../services/printDispatch";
import { OfflineMenuService } from "../services/offlineMenuService";
import { offlineOrderService } from "../services/offlineOrderService";
import { orderApiService } from "../services/orderApiService";
import { onlineOrdersService } from "../services/onlineOrdersService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import { InventoryTransferService } from "../services/inventoryTransferService";
import { RecipeService } from "../services/recipeService";
import { staffService } from "../services/staffService";
import { DashboardService } from "../services/dashboardService";
import { FranchiseService } from "../services/franchiseService";
import { reportService } from "../services/reportService";
import { menuBarsHarness } from "./menuBarsHarness";

export interface E2eHooks {
  menuService: typeof MenuService;
  imageCache: typeof ImageCacheService;
  modifierService: typeof ModifierService;
  getImageUrl: typeof getImageUrl;
  authService: typeof AuthService;
  offlineCustomerService: typeof offlineCustomerService;
  offlineTableLayoutService: typeof offlineTableLayoutService;
  printerService: typeof printerService;
  bluetoothPrinterService: typeof bluetoothPrinterService;
  printerMonitor: typeof printerMonitor;
  /** The print dispatch, until the order screens call it. */
  printDispatch: typeof printDispatch;
  /** The page-made bill and KOT texts, until the print dispatch sends them. */
  billFormats: typeof billFormats;
  offlineMenuService: typeof OfflineMenuService;
  offlineOrderService: typeof offlineOrderService;
  orderApiService: typeof orderApiService;
  onlineOrders: typeof onlineOrdersService;
  platformStatus: typeof onlinePlatformStatusService;
  inventoryService: typeof InventoryService;
  inventoryTransfers: typeof InventoryTransferService;
  recipeService: typeof RecipeService;
  staffService: typeof staffService;
  /** The analytics, report and franchise services, until their screens call them. */
  dashboardService: typeof DashboardService;
  reportService: typeof reportService;
  franchiseService: typeof FranchiseService;
  /** A page hosting the menu screen's control rows, until the menu screen does. */
  menuBars: typeof menuBarsHarness;
}

const printDispatch = { printOrderReceipt, printTokenSlips };

const billFormats = {
  generateCompactBillV1,
  generateBillFormat1,
  generateDefaultBoldV1,
  generateStandardDetailedReceiptV1,
  generateStandardInvoiceBillV2,
  generateBillFormatV3,
  generateBillFormatV4,
  generateBillFormatV5,
  generateBillFormatV6,
  generateBillFormat9,
  generateCompactKotV1,
  generateCompactKotBoldV1,
};

declare global {
  interface Window {
    __QUILLMAR_E2E__?: E2eHooks;
  }
}

export function installE2eHooks(): void {
  window.__QUILLMAR_E2E__ = {
    menuService: MenuService,
    imageCache: ImageCacheService,
    modifierService: ModifierService,
    getImageUrl,
    authService: AuthService,
    offlineCustomerService,
    offlineTableLayoutService,
    printerService,
    bluetoothPrinterService,
    printerMonitor,
    printDispatch,
    billFormats,
    offlineMenuService: OfflineMenuService,
    offlineOrderService,
    orderApiService,
    onlineOrders: onlineOrdersService,
    platformStatus: onlinePlatformStatusService,
    inventoryService: InventoryService,
    inventoryTransfers: InventoryTransferService,
    recipeService: RecipeService,
    staffService,
    dashboardService: DashboardService,
    reportService,
    franchiseService: FranchiseService,
    menuBars: menuBarsHarness,
  };
}
