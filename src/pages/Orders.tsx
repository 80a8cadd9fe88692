// The standard order screen at /dashboard: the top bar, then either the
// order-taking view (categories, menu grid, bill pane) or the recent-orders
// view; the cart-choice, modifier, diner and printer set-up dialogs and the
// screen's alert. State lives in useOrderScreen, the keys in
// useOrderKeyboard; the parts in components/Orders.
import { useCallback, useMemo } from "react";
import { BillPane } from "../components/Orders/BillPane";
import { SettlementDialogsProvider } from "../components/Orders/SettlementDialogsProvider";
import { CartChoiceDialog } from "../components/Orders/CartChoiceDialog";
import {
  OrderCustomerButton,
  OrderCustomerModal,
  OrderCustomerPanel,
} from "../components/Orders/OrderCustomer";
import { OrderModifierDialog } from "../components/Orders/OrderModifierDialog";
import { dishesInCart } from "../domain/orders/cartLines";
import { CategoryBar } from "../components/Orders/CategoryBar";
import { KotChoiceDialog } from "../components/Orders/KotChoiceDialog";
import { MenuGrid } from "../components/Orders/MenuGrid";
import { categoryButtons, dishesShown } from "../domain/orders/orderMenu";
import { OrdersTopBar } from "../components/Orders/OrdersTopBar";
import { SplitPaymentModal } from "../components/Orders/SplitPaymentModal";
import { RecentOrders } from "../components/Orders/RecentOrders";
import { OrderScreenAlert } from "../components/Orders/OrderScreenDialogs";
import { PrinterSetupDialogs } from "../components/Settings/printers/PrinterSetupShortcuts";
import { useCategoryFilter } from "../context/CategoryFilterContext";
import { useLanguage } from "../context/LanguageContext";
import { useHighSpeedMode } from "../hooks/useHighSpeedMode";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import { useOrderKeyboard } from "../hooks/orders/useOrderKeyboard";
import type { OrderScreenProps } from "../hooks/dashboard/useLandingView";
import { CLOSED_MODIFIER_DIALOG } from "../hooks/orders/useOrderDialogs";
import { useOrderScreen } from "../hooks/orders/useOrderScreen";
import type { MenuItemResponse } from "../types/menu";
import "../components/Orders/Orders.css";

/** The screen with the settlement dialogs its hooks open. */
export default function Orders(props: OrderScreenProps) {
  return (
    <SettlementDialogsProvider>
      <OrdersScreen {...props} />
    </SettlementDialogsProvider>
  );
}

function OrdersScreen(props: OrderScreenProps) {
  const { t } = useLanguage();
  const screen = useOrderScreen(props);
  const { menu, cart, alerts, dialogs, picking, payment, actions } = screen;
  const { highSpeedEnabled } = useHighSpeedMode();
  const { getFilteredMenuItems, categoryActiveStatus } = useCategoryFilter();

  const shown = useMemo(
    () =>
      dishesShown(menu.menuItems, getFilteredMenuItems, {
        selectedCategory: screen.selectedCategory,
        selectedFoodType: screen.selectedFoodType,
        searchQuery: screen.searchQuery,
      }),
    [
      menu.menuItems,
      getFilteredMenuItems,
      screen.selectedCategory,
      screen.selectedFoodType,
      screen.searchQuery,
    ],
  );
  const categories = useMemo(
    () => categoryButtons(menu.menuItems, (category) => categoryActiveStatus[category] === false),
    [menu.menuItems, categoryActiveStatus],
  );
  const inCart = useMemo(() => dishesInCart(cart.activeOrder), [cart.activeOrder]);

  const { handleMenuItemClick } = picking;
  const { setFocusedMenuIndex, decrementQuantity, clearOrderAndCustomer } = cart;
  const pick = useCallback(
    (dish: MenuItemResponse, index: number) => {
      setFocusedMenuIndex(index);
      void handleMenuItemClick(dish);
    },
    [setFocusedMenuIndex, handleMenuItemClick],
  );
  const confirmClear = () =>
    alerts.showConfirm(
      t("orders.clearOrder"),
      t("orders.clearOrderConfirm"),
      clearOrderAndCustomer,
    );
  const { alertState } = alerts;
  const splitRequest = dialogs.splitPaymentModalProps;

  useOrderKeyboard({
    activeView: screen.activeView,
    setActiveView: screen.setActiveView,
    busy: cart.processingAction !== null,
    lineCount: cart.activeOrder.length,
    lastSelectedLineId: cart.lastSelectedMenuId,
    dishCount: shown.length,
    focusedMenuIndex: cart.focusedMenuIndex,
    setFocusedMenuIndex,
    applyTypedQuantity: cart.typeQuantity,
    pay: (method) => void payment.payWith(method),
    park: () => void actions.park(),
    openFinalBill: () => void actions.finalise(),
    openPrinterSetup: screen.openPrinterSetup,
  });
  // The screen's own dialogs keep the frame's keys from the frame while open.
  useFrameKeyGuard(
    alertState.isOpen ||
      dialogs.cartChoiceDialog.isOpen ||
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
        onShowTableLayout={props.onShowTableLayout}
        foodType={screen.selectedFoodType}
        onFoodType={screen.setSelectedFoodType}
        search={screen.viewSearch}
        onSearch={screen.setViewSearch}
      />
      {screen.activeView === "create" ? (
        <div className="orders__body">
          <div className="orders__menu">
            <CategoryBar
              menuSets={menu.menuSets}
              activeMenuCategory={menu.activeMenuCategory}
              listOpen={menu.showMenuDropdown}
              onListOpen={menu.setShowMenuDropdown}
              onPickSet={menu.pickMenuSet}
              categories={categories}
              selectedCategory={screen.selectedCategory}
              onCategory={screen.setSelectedCategory}
            />
            <MenuGrid
              dishes={shown}
              loading={menu.menuLoading}
              highSpeed={highSpeedEnabled}
              isOnline={screen.isOnline}
              focusedIndex={cart.focusedMenuIndex}
              inCart={inCart}
              onPick={pick}
              onMinus={decrementQuantity}
            />
          </div>
          <BillPane
            cart={cart}
            onClearOrder={confirmClear}
            onChangeTable={props.onShowTableLayout}
            onAction={{
              cash: () => void payment.payWith("cash"),
              card: () => void payment.payWith("card"),
              upi: () => void payment.payWith("upi"),
              kot: () => void actions.printKot(),
              park: () => void actions.park(),
              finalise: () => void actions.finalise(),
              save: () => void screen.saving.handleSaveOrder(),
              cancel: screen.saving.handleCancelOrder,
            }}
            platform={screen.platformView}
            customerButton={<OrderCustomerButton screen={screen} />}
            customerPanel={<OrderCustomerPanel screen={screen} />}
          />
        </div>
      ) : (
        <RecentOrders
          ref={screen.recentOrdersRef}
          searchQuery={screen.recentOrdersSearchQuery}
          onSelectOrder={(orderId, row) =>
            void screen.loading.handleLoadExistingOrder(orderId, row)
          }
          onModifyOrder={(row) => void screen.loading.handleModifyCompletedOrder(row)}
        />
      )}
      <CartChoiceDialog
        state={dialogs.cartChoiceDialog}
        onPickLine={picking.pickCartLine}
        onNewVariant={(dish) => void picking.addNewVariant(dish)}
        onCancel={picking.closeCartChoice}
      />
      <OrderModifierDialog
        isOpen={dialogs.modifierDialog.isOpen}
        menuItemId={Number(dialogs.modifierDialog.menuItemId)}
        menuItemName={dialogs.modifierDialog.menuItemName}
        basePrice={dialogs.modifierDialog.basePrice}
        onClose={() => dialogs.setModifierDialog(CLOSED_MODIFIER_DIALOG)}
        onConfirm={(modifiers, price) => dialogs.modifierDialog.onConfirm?.(modifiers, price)}
      />
      <KotChoiceDialog state={dialogs.kotChoiceDialog} />
      {splitRequest && (
        <SplitPaymentModal
          isOpen={splitRequest.isOpen}
          billTotal={splitRequest.billTotal}
          onConfirm={splitRequest.resolve}
          onClose={() => splitRequest.resolve(null)}
        />
      )}
      <OrderCustomerModal screen={screen} />
      <PrinterSetupDialogs dialogs={dialogs} />
      <OrderScreenAlert alerts={alerts} />
    </section>
  );
}
