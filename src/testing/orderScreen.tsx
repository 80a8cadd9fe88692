// Page tests of the order screen: dishes as the menu answers them, the
// providers the dashboard gives the screen, and the services it calls at
// opening stubbed (call in \`beforeEach\`; \`vi.restoreAllMocks()\` removes them).
import type { ReactNode } from "react";
import { vi } from "vitest";
import { CategoryFilterProvider } from "../context/CategoryFilterContext";
import { LanguageProvider } from "../context/LanguageContext";
import { OnlinePlatformsProvider } from "../context/OnlinePlatformsContext";
import { MenuService } from "../services/menuService";
import { ModifierService } from "../services/modifierService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import type { MenuItemResponse } from "../types/menu";

/** An available veg dish of the "Starters" category with a numeric id; `fields` override. */
export function dish(id: string | number, name: string, fields: Partial<MenuItemResponse> = {}) {
  const value: MenuItemResponse = {
    id: String(id),
    menu_id: 1,
    created_at: "2025-01-01T09:00:00+00:00",
    updated_at: "2025-01-01T09:00:00+00:00",
    s_no: Number(id) || 0,
    dish_name: name,
    category: "Starters",
    price: 100,
    availability_status: "AVAILABLE",
    is_combo: false,
    is_mrp: false,
    food_type: "veg",
    ...fields,
  };
  return value;
}

export function OrderScreenProviders({ children }: { children: ReactNode }) {
  return (
    <LanguageProvider>
      <OnlinePlatformsProvider>
        <CategoryFilterProvider>{children}</CategoryFilterProvider>
      </OnlinePlatformsProvider>
    </LanguageProvider>
  );
}

/**
 * The menu sets `sets`, every set answering `menu`, no profile, and modifier
 * requests that fail until a test says otherwise. `online` switches the
 * network the screen sees from its next read on.
 */
export function stubOrderScreen(menu: MenuItemResponse[], sets: string[]) {
  const network = { online: true };
  vi.spyOn(OfflineMenuService, "isOnline").mockImplementation(() => network.online);
  vi.spyOn(OfflineMenuService, "getSyncStatus").mockResolvedValue({
    pending_changes: 0,
    is_syncing: false,
  });
  vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(sets);
  vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue(menu);
  vi.spyOn(ModifierService, "getItemModifiers").mockRejectedValue(new Error("404"));
  vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
  // The recent view watches the platforms; no companion service answers here.
  vi.spyOn(onlinePlatformStatusService, "startMonitoring").mockImplementation(() => {});
  return network;
}
