// The token-mode order screen at /dashboard: the counter sells the "Token"
// items of the menu, one line per item, paid at once with one slip per
// unit. The standard screen's structure without its diner, modifier,
// cart-choice and split dialogs; its state and keys live in
// useTokenOrderScreen.
import { useCallback, useMemo } from "react";
import { BillPane } from "../components/Orders/BillPane";
import { SettlementDialogsProvider } from "../components/Orders/SettlementDialogsProvider";
import { CategoryBar } from "../components/Orders/CategoryBar";
import { KotChoiceDialog } from "../components/Orders/KotChoiceDialog";
import { MenuGrid } from "../components/Orders/MenuGrid";
import type { OrderActionRows } from "../components/Orders/OrderActions";
import { OrdersTopBar } from "../components/Orders/OrdersTopBar";
import { RecentOrdersTokenized } from "../components/Orders/RecentOrders";
import { OrderScreenAlert } from "../components/Orders/OrderScreenDialogs";
import { PrinterSetupDialogs } from "../components/Settings/printers/PrinterSetupShortcuts";
import { tokenDishesInCart } from "../domain/orders/tokenMode";
import { useLanguage } from "../context/LanguageContext";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useHighSpeedMode } from "../hooks/useHighSpeedMode";
import type { OrderScreenProps } from "../hooks/dashboard/useLandingView";
import { useTokenOrderScreen } from "../hooks/orders/useTokenOrderScreen";
import type { MenuItemResponse } from "../types/menu";
import "../components/Orders/Orders.css";

const TOKEN_ACTION_ROWS: OrderActionRows = [
  [
    ["cash", "orders.cash", "orders.processing"],
    ["card", "orders.card", "orders.processing"],
    ["upi", "orders.upi", "orders.processing"],
  ],
  [
    ["save", "orders.saveOrder", "orders.saving"],
    ["cancel", "orders.cancelOrder", null],
  ],
];

const noop = () => {};

/** The screen with the settlement dialogs its hooks open. */
export default function OrdersTokenized(props: OrderScreenProps) {
  return (
    <SettlementDialogsProvider>
      <OrdersTokenizedScreen {...props} />
    </SettlementDialogsProvider>
  );
}

function OrdersTokenizedScreen(props: OrderScreenProps) {
  const { t } = useLanguage();
  const screen = useTokenOrderScreen(props);
  const { menu, cart, alerts, dialogs, tokenCart, handleTokenPayment, shown } = screen;
  const { highSpeedEnabled } = useHighSpeedMode();
  const inCart = useMemo(() => tokenDishesInCart(cart.activeOrder), [cart.activeOrder]);

  const { setFocusedMenuIndex, clearOrderAndCustomer, linesNow } = cart;
  const { addDish, decrement } = tokenCart;
  const pick = useCallback(
    (dish: MenuItemResponse, index: number) => {
      setFocusedMenuIndex(index);
      addDish(dish);
    },
    [setFocusedMenuIndex, addDish],
  );
  // The card's "−" names a line; token mode acts on its whole menu item.
  const minus = useCallback(
    (lineId: string) => {
      const line = linesNow().find((l) => l.cartLineId === lineId);
      if (line) decrement(line.menuId);
    },
    [linesNow, decrement],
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
        foodTypeHidden
        search={screen.viewSearch}
        onSearch={screen.setViewSearch}
        clearMark="✕"
      />
      {screen.activeView === "create" ? (
        <div className="orders__body">
          <div className="orders__menu">
            <CategoryBar
              menuSets={[]}
              activeMenuCategory={menu.activeMenuCategory}
              listOpen={false}
              onListOpen={noop}
              onPickSet={noop}
              categories={[]}
              selectedCategory="all"
              onCategory={noop}
              fixedCategory={t("orders.tokenCategory")}
            />
            <MenuGrid
              dishes={shown}
              loading={menu.menuLoading}
              highSpeed={highSpeedEnabled}
              isOnline={screen.isOnline}
              focusedIndex={cart.focusedMenuIndex}
              inCart={inCart}
              onPick={pick}
              onMinus={minus}
            />
          </div>
          <BillPane
            cart={cart}
            onClearOrder={confirmClear}
            onChangeTable={props.onShowTableLayout}
            onAction={{
              cash: () => void handleTokenPayment("cash"),
              card: () => void handleTokenPayment("card"),
              upi: () => void handleTokenPayment("upi"),
              save: () => void screen.saving.handleSaveOrder(),
              cancel: screen.saving.handleCancelOrder,
            }}
            platform={screen.platformView}
            lineRows={{
              onRemove: tokenCart.remove,
              onPlus: tokenCart.increment,
              onMinus: tokenCart.decrement,
              onType: tokenCart.type,
              addressBy: "menu",
              printedMark: "🖨️",
              showModifiers: false,
            }}
            actionRows={TOKEN_ACTION_ROWS}
          />
        </div>
      ) : (
        <RecentOrdersTokenized
          ref={screen.recentOrdersRef}
          searchQuery={screen.recentOrdersSearchQuery}
          onSelectOrder={(orderId, row) =>
            void screen.loading.handleLoadExistingOrder(orderId, row)
          }
          onModifyOrder={(row) => void screen.loading.handleModifyCompletedOrder(row)}
        />
      )}
      <KotChoiceDialog state={dialogs.kotChoiceDialog} />
      <PrinterSetupDialogs dialogs={dialogs} />
      <OrderScreenAlert alerts={alerts} />
    </section>
  );
}
