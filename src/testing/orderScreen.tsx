// Page tests of the order screen: dishes as the menu answers them, the
// providers the dashboard gives the screen, and the services it calls at
// opening stubbed (call in \`beforeEach\`; \`vi.restoreAllMocks()\` removes them).
import type { ReactNode } from "react";
import { MemoryRouter, useLocation } from "react-router-dom";
import { render, renderHook, screen, waitFor } from "@testing-library/react";
import { expect, vi } from "vitest";
import { SettlementDialogsProvider } from "../components/Orders/SettlementDialogsProvider";
import { CategoryFilterProvider } from "../context/CategoryFilterContext";
import { LanguageProvider } from "../context/LanguageContext";
import { OnlinePlatformsProvider } from "../context/OnlinePlatformsContext";
import { ToastProvider, useToastContext } from "../context/ToastContext";
import type { OrderScreenProps } from "../hooks/dashboard/useLandingView";
import { useOrderScreen, type OrderScreen } from "../hooks/orders/useOrderScreen";
import Orders from "../pages/Orders";
import { billingService, type BillingFinalizeResponse } from "../services/billingService";
import { MenuService } from "../services/menuService";
import { ModifierService } from "../services/modifierService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { onlinePlatformStatusService } from "../services/onlinePlatformStatusService";
import { orderApiService } from "../services/orderApiService";
import type { MenuItemResponse } from "../types/menu";
import type { OrderApiResponse, OrderItemModel } from "../types/order";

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
    <MemoryRouter>
      <ToastProvider>
        <LanguageProvider>
          <OnlinePlatformsProvider>
            <CategoryFilterProvider>
              <SettlementDialogsProvider>{children}</SettlementDialogsProvider>
            </CategoryFilterProvider>
          </OnlinePlatformsProvider>
        </LanguageProvider>
      </ToastProvider>
    </MemoryRouter>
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

/**
 * The cloud calls of a sale answered: a post creates order 101, an update
 * succeeds, a bill is finalised for the total it was asked.
 */
export function stubOrderCalls() {
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue({ id: 101 } as OrderApiResponse);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue({} as OrderApiResponse);
  vi.spyOn(billingService, "finalizeBilling").mockImplementation(
    async (request) => ({ id: 9, total: request.total }) as BillingFinalizeResponse,
  );
}

/** An unprinted "Main Course" cart line of unit price 100; `fields` override. */
export function cartLine(
  menuId: string,
  name: string,
  fields: Partial<OrderItemModel> = {},
): OrderItemModel {
  const quantity = fields.quantity ?? 1;
  return {
    cartLineId: `line-${menuId}`,
    menuId,
    name,
    quantity,
    unitPrice: 100,
    totalPrice: quantity * 100,
    status: "pending",
    isMrpInclusive: false,
    category: "Main Course",
    ...fields,
  };
}

/**
 * The order screen's state (or the token screen's) with the toasts it raised, once the kept cart
 * has been read: `screen()`, `toasts()` and `location()` read the latest render.
 */
export async function openOrderScreenState<S extends OrderScreen = OrderScreen>(
  /** The screen's state hook: the standard one unless given. */
  useScreen: (props: OrderScreenProps) => S = useOrderScreen as (props: OrderScreenProps) => S,
) {
  const hook = renderHook(
    () => ({
      screen: useScreen({ selectedTable: null } as never),
      toasts: useToastContext().toasts,
      location: useLocation(),
    }),
    { wrapper: OrderScreenProviders },
  );
  await waitFor(() => expect(hook.result.current.screen.cart.isLoadingPersistedCart).toBe(false));
  return {
    ...hook,
    screen: () => hook.result.current.screen,
    location: () => hook.result.current.location,
    toasts: () =>
      hook.result.current.toasts.map(({ type, title, message }) => ({ type, title, message })),
  };
}

/**
 * Renders the order screen (or `Page`, the token screen) as the frame gives
 * it (no table, no platform order; `props` override) and waits until the
 * dish `firstDish` shows.
 */
export async function renderOrders(
  props: Partial<OrderScreenProps> = {},
  firstDish = "Paneer Tikka",
  Page: (props: OrderScreenProps) => ReactNode = Orders,
) {
  render(
    <OrderScreenProviders>
      <Page
        selectedTable={null}
        onShowTableLayout={() => {}}
        onClearSelectedTable={() => {}}
        accountType="owner"
        activeOnlineOrder={null}
        onClearActiveOnlineOrder={() => {}}
        {...props}
      />
    </OrderScreenProviders>,
  );
  await screen.findByRole("button", { name: firstDish });
}
