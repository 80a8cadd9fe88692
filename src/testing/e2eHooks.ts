// Test hooks of the end-to-end page build, and of no other: index.tsx loads
// this module only when the build sets __E2E_HOOKS__ (QUILLMAR_E2E_HOOKS=1 in
// tests/e2e/run.sh). Journeys call page services that no screen calls yet
// through `window.__QUILLMAR_E2E__`.
import { getImageUrl } from "../config/apiConfig";
import { AuthService } from "../services/authService";
import { ImageCacheService } from "../services/imageCacheService";
import { MenuService } from "../services/menuService";
import { ModifierService } from "../services/modifierService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { offlineTableLayoutService } from "../services/offlineTableLayoutService";
import { onlineOrdersService } from "../services/onlineOrdersService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";

export interface E2eHooks {
  menuService: typeof MenuService;
  imageCache: typeof ImageCacheService;
  modifierService: typeof ModifierService;
  getImageUrl: typeof getImageUrl;
  authService: typeof AuthService;
  offlineCustomerService: typeof offlineCustomerService;
  offlineTableLayoutService: typeof offlineTableLayoutService;
  onlineOrders: typeof onlineOrdersService;
  platformStatus: typeof onlinePlatformStatusService;
}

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
    onlineOrders: onlineOrdersService,
    platformStatus: onlinePlatformStatusService,
  };
}
