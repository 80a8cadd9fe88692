// The standard order screen at /dashboard, in the layout both order screens
// share (OrderScreenLayout): the menu-set list and category buttons, the
// menu grid with the modifier and cart-choice flow, the diner's button,
// panel and dialog, the full action rows and the split-payment dialog.
// State lives in useOrderScreen, the keys in useOrderKeyboard; the parts in
// components/Orders.
import { useCallback, useMemo } from "react";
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
import { categoryButtons, dishesShown } from "../domain/orders/orderMenu";
import { SplitPaymentModal } from "../components/Orders/SplitPaymentModal";
import { RecentOrders } from "../components/Orders/RecentOrders";
import { OrderScreenLayout } from "../components/Orders/OrderScreenLayout";
import { PrinterSetupDialogs } from "../components/Settings/printers/PrinterSetupShortcuts";
import { useCategoryFilter } from "../context/CategoryFilterContext";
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
  const screen = useOrderScreen(props);
  const { menu, cart, dialogs, picking, payment, actions } = screen;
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
  const pickDish = useCallback(
    (dish: MenuItemResponse) => void handleMenuItemClick(dish),
    [handleMenuItemClick],
  );
  const splitRequest = dialogs.splitPaymentModalProps;

  useOrderKeyboard({
    activeView: screen.activeView,
    setActiveView: screen.setActiveView,
    busy: cart.processingAction !== null,
    lineCount: cart.activeOrder.length,
    lastSelectedLineId: cart.lastSelectedMenuId,
    dishCount: shown.length,
    focusedMenuIndex: cart.focusedMenuIndex,
    setFocusedMenuIndex: cart.setFocusedMenuIndex,
    applyTypedQuantity: cart.typeQuantity,
    pay: (method) => void payment.payWith(method),
    park: () => void actions.park(),
    openFinalBill: () => void actions.finalise(),
    openPrinterSetup: screen.openPrinterSetup,
  });

  return (
    <OrderScreenLayout
      screen={screen}
      topBar={{ onShowTableLayout: props.onShowTableLayout }}
      categoryBar={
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
      }
      grid={{ dishes: shown, inCart, onPick: pickDish, onMinus: cart.decrementQuantity }}
      onChangeTable={props.onShowTableLayout}
      billPane={{
        onAction: {
          cash: () => void payment.payWith("cash"),
          card: () => void payment.payWith("card"),
          upi: () => void payment.payWith("upi"),
          kot: () => void actions.printKot(),
          park: () => void actions.park(),
          finalise: () => void actions.finalise(),
          save: () => void screen.saving.handleSaveOrder(),
          cancel: screen.saving.handleCancelOrder,
        },
        customerButton: <OrderCustomerButton screen={screen} />,
        customerPanel: <OrderCustomerPanel screen={screen} />,
      }}
      recentView={RecentOrders}
      ownDialogOpen={dialogs.cartChoiceDialog.isOpen}
      ownDialogs={{
        first: (
          <>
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
          </>
        ),
        last: (
          <>
            {splitRequest && (
              <SplitPaymentModal
                isOpen={splitRequest.isOpen}
                billTotal={splitRequest.billTotal}
                onConfirm={splitRequest.resolve}
                onClose={() => splitRequest.resolve(null)}
              />
            )}
            <OrderCustomerModal screen={screen} />
          </>
        ),
      }}
      printerSetup={<PrinterSetupDialogs dialogs={dialogs} />}
    />
  );
}
