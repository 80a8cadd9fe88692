// The layout both order screens share: the top bar, then either the
// order-taking view (the category bar and the menu grid beside the bill
// pane) or the recent-orders view; below them the screen's own dialogs, the
// KOT choice, the printer set-up dialogs and the screen's alert. The clear
// button asks first; while any of these dialogs is open the frame's keys
// stay with the screen. What differs between the screens comes in as parts
// and handlers.
import { useCallback, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderScreen } from "../../hooks/orders/useOrderScreen";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { useHighSpeedMode } from "../../hooks/useHighSpeedMode";
import type { DishInCart } from "../../domain/orders/cartLines";
import type { MenuItemResponse } from "../../types/menu";
import { BillPane, type BillPaneProps } from "./BillPane";
import { KotChoiceDialog } from "./KotChoiceDialog";
import { MenuGrid } from "./MenuGrid";
import { OrderScreenAlert } from "./OrderScreenDialogs";
import { OrdersTopBar, type OrdersTopBarProps } from "./OrdersTopBar";
import type { RecentOrders } from "./RecentOrders";

export interface OrderScreenLayoutProps {
  screen: OrderScreen;
  /** The top bar's own look: the table-layout button, the search's clear mark, a hidden food type. */
  topBar: Pick<OrdersTopBarProps, "onShowTableLayout" | "clearMark" | "foodTypeHidden">;
  categoryBar: ReactNode;
  /** The dishes the grid shows, what the cart holds of each, and what a card's click and "−" do. */
  grid: {
    dishes: MenuItemResponse[];
    inCart: ReadonlyMap<string, DishInCart>;
    onPick: (dish: MenuItemResponse) => void;
    onMinus: (lineId: string) => void;
  };
  billPane: Pick<
    BillPaneProps,
    "onAction" | "customerButton" | "customerPanel" | "lineRows" | "actionRows"
  >;
  /** The table layout the bill pane's "Change Table" opens. */
  onChangeTable?: () => void;
  recentView: typeof RecentOrders;
  /** The screen's own dialogs, drawn before and after the KOT choice. */
  ownDialogs?: { first?: ReactNode; last?: ReactNode };
  /** Whether one of the screen's own dialogs is open. */
  ownDialogOpen?: boolean;
  printerSetup: ReactNode;
}

export function OrderScreenLayout({
  screen,
  topBar,
  categoryBar,
  grid,
  billPane,
  onChangeTable,
  recentView: RecentView,
  ownDialogs = {},
  ownDialogOpen = false,
  printerSetup,
}: OrderScreenLayoutProps) {
  const { t } = useLanguage();
  const { menu, cart, alerts, dialogs } = screen;
  const { highSpeedEnabled } = useHighSpeedMode();
  const { setFocusedMenuIndex, clearOrderAndCustomer } = cart;
  const { onPick } = grid;
  const pick = useCallback(
    (dish: MenuItemResponse, index: number) => {
      setFocusedMenuIndex(index);
      onPick(dish);
    },
    [setFocusedMenuIndex, onPick],
  );
  const confirmClear = () =>
    alerts.showConfirm(
      t("orders.clearOrder"),
      t("orders.clearOrderConfirm"),
      clearOrderAndCustomer,
    );
  // The screen's own dialogs keep the frame's keys from the frame while open.
  useFrameKeyGuard(
    alerts.alertState.isOpen ||
      ownDialogOpen ||
      dialogs.kotChoiceDialog.isOpen ||
      dialogs.showBluetoothSetup ||
      dialogs.showUSBSetup ||
      dialogs.showNetworkSetup,
  );

  return (
    <section className="orders" aria-label="Orders">
      <OrdersTopBar
        activeView={screen.activeView}
        onView={screen.setActiveView}
        foodType={screen.selectedFoodType}
        onFoodType={screen.setSelectedFoodType}
        search={screen.viewSearch}
        onSearch={screen.setViewSearch}
        {...topBar}
      />
      {screen.activeView === "create" ? (
        <div className="orders__body">
          <div className="orders__menu">
            {categoryBar}
            <MenuGrid
              dishes={grid.dishes}
              loading={menu.menuLoading}
              highSpeed={highSpeedEnabled}
              isOnline={screen.isOnline}
              focusedIndex={cart.focusedMenuIndex}
              inCart={grid.inCart}
              onPick={pick}
              onMinus={grid.onMinus}
            />
          </div>
          <BillPane
            cart={cart}
            onClearOrder={confirmClear}
            onChangeTable={onChangeTable}
            platform={screen.platformView}
            {...billPane}
          />
        </div>
      ) : (
        <RecentView
          ref={screen.recentOrdersRef}
          searchQuery={screen.recentOrdersSearchQuery}
          onSelectOrder={(orderId, row) =>
            void screen.loading.handleLoadExistingOrder(orderId, row)
          }
          onModifyOrder={(row) => void screen.loading.handleModifyCompletedOrder(row)}
        />
      )}
      {ownDialogs.first}
      <KotChoiceDialog state={dialogs.kotChoiceDialog} />
      {ownDialogs.last}
      {printerSetup}
      <OrderScreenAlert alerts={alerts} />
    </section>
  );
}
