// The token-mode order screen at /dashboard: the counter sells the "Token"
// items of the menu, one line per item, paid at once with one slip per
// unit. The layout both order screens share (OrderScreenLayout) without the
// diner, modifier, cart-choice and split dialogs; its state and keys live
// in useTokenOrderScreen.
import { useCallback, useMemo } from "react";
import { SettlementDialogsProvider } from "../components/Orders/SettlementDialogsProvider";
import { CategoryBar } from "../components/Orders/CategoryBar";
import type { OrderActionRows } from "../components/Orders/OrderActions";
import { RecentOrdersTokenized } from "../components/Orders/RecentOrders";
import { OrderScreenLayout } from "../components/Orders/OrderScreenLayout";
import { PrinterSetupDialogs } from "../components/Settings/printers/PrinterSetupShortcuts";
import { tokenDishesInCart } from "../domain/orders/tokenMode";
import { useLanguage } from "../context/LanguageContext";
import type { OrderScreenProps } from "../hooks/dashboard/useLandingView";
import { useTokenOrderScreen } from "../hooks/orders/useTokenOrderScreen";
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
  const { menu, cart, dialogs, tokenCart, handleTokenPayment, shown } = screen;
  const inCart = useMemo(() => tokenDishesInCart(cart.activeOrder), [cart.activeOrder]);

  const { linesNow } = cart;
  const { decrement } = tokenCart;
  // The card's "−" names a line; token mode acts on its whole menu item.
  const minus = useCallback(
    (lineId: string) => {
      const line = linesNow().find((l) => l.cartLineId === lineId);
      if (line) decrement(line.menuId);
    },
    [linesNow, decrement],
  );

  return (
    <OrderScreenLayout
      screen={screen}
      topBar={{ foodTypeHidden: true, clearMark: "✕" }}
      categoryBar={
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
      }
      grid={{ dishes: shown, inCart, onPick: tokenCart.addDish, onMinus: minus }}
      onChangeTable={props.onShowTableLayout}
      billPane={{
        onAction: {
          cash: () => void handleTokenPayment("cash"),
          card: () => void handleTokenPayment("card"),
          upi: () => void handleTokenPayment("upi"),
          save: () => void screen.saving.handleSaveOrder(),
          cancel: screen.saving.handleCancelOrder,
        },
        lineRows: {
          onRemove: tokenCart.remove,
          onPlus: tokenCart.increment,
          onMinus: tokenCart.decrement,
          onType: tokenCart.type,
          addressBy: "menu",
          printedMark: "🖨️",
          showModifiers: false,
        },
        actionRows: TOKEN_ACTION_ROWS,
      }}
      recentView={RecentOrdersTokenized}
      printerSetup={<PrinterSetupDialogs dialogs={dialogs} />}
    />
  );
}
