// The token-mode order screen's state: the standard screen's state in its
// token form, plus a cart addressed by menu item (every lookup, change and
// removal acts on all lines of that item), the token payment, the diner kept
// beside the persisted cart, and the screen's letter keys.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { addTokenDish, removeTokenLines, setTokenQuantity } from "../components/Orders/tokenMode";
import type { MenuItemResponse } from "../types/menu";
import type { PaymentMethod } from "../types/order";
import { isTypingTarget } from "./useFrameKeys";
import type { OrderScreenProps } from "./useLandingView";
import { keepPersistedDiner, readPersistedDiner } from "./persistedCart";
import type { OrderCart } from "./useOrderCart";
import { useOrderScreen } from "./useOrderScreen";
import { useTokenPayment } from "./useTokenPayment";

/**
 * The cart's operations by menu item id. Each runs the standard operation
 * (with its printed-quantity rules and alerts) on the item's first line,
 * then gives every other line of the item the first line's outcome, and
 * marks the item as last touched.
 */
export function useTokenCart(cart: OrderCart) {
  const { linesNow, setActiveOrder, setLastSelectedMenuId } = cart;
  const { incrementQuantity, decrementQuantity, typeQuantity } = cart;

  const together = useCallback(
    (menuId: string, operation: (lineId: string) => void) => {
      const first = linesNow().find((line) => line.menuId === menuId);
      if (!first) return;
      operation(first.cartLineId);
      const after = linesNow().find((line) => line.cartLineId === first.cartLineId);
      setActiveOrder(setTokenQuantity(linesNow(), menuId, after?.quantity ?? 0));
      setLastSelectedMenuId(menuId);
    },
    [linesNow, setActiveOrder, setLastSelectedMenuId],
  );

  const addDish = useCallback(
    (dish: MenuItemResponse) => {
      setActiveOrder(addTokenDish(linesNow(), dish));
      setLastSelectedMenuId(String(dish.id));
    },
    [linesNow, setActiveOrder, setLastSelectedMenuId],
  );
  const increment = useCallback(
    (menuId: string) => together(menuId, incrementQuantity),
    [together, incrementQuantity],
  );
  const decrement = useCallback(
    (menuId: string) => together(menuId, decrementQuantity),
    [together, decrementQuantity],
  );
  const type = useCallback(
    (menuId: string, typed: string) => together(menuId, (lineId) => typeQuantity(lineId, typed)),
    [together, typeQuantity],
  );
  const remove = useCallback(
    (menuId: string) => setActiveOrder(removeTokenLines(linesNow(), menuId)),
    [linesNow, setActiveOrder],
  );

  return { addDish, increment, decrement, type, remove };
}

/**
 * The diner of a persisted cart: restored at opening when present and
 * written beside the cart after each of its writes.
 */
function usePersistedDiner(cart: OrderCart) {
  const [customerLTV, setCustomerLTV] = useState<number | undefined>(undefined);
  const { setCustomerPhone, setCustomerName } = cart;
  useEffect(() => {
    const kept = readPersistedDiner();
    if (kept.customerPhone !== undefined) setCustomerPhone(kept.customerPhone);
    if (kept.customerName !== undefined) setCustomerName(kept.customerName);
    if (kept.customerLTV !== undefined) setCustomerLTV(kept.customerLTV);
  }, [setCustomerPhone, setCustomerName]);
  const { isLoadingPersistedCart, customerPhone, customerName } = cart;
  // The cart's own write runs first on each change of what it keeps.
  const { activeOrder, selectedTable, selectedOrderType, orderId, tempOrderId } = cart;
  const { loadedOrderStatus, discount, tip, serviceCharge } = cart;
  useEffect(() => {
    if (isLoadingPersistedCart) return;
    keepPersistedDiner({ customerPhone, customerName, customerLTV });
  }, [
    isLoadingPersistedCart,
    customerPhone,
    customerName,
    customerLTV,
    activeOrder,
    selectedTable,
    selectedOrderType,
    orderId,
    tempOrderId,
    loadedOrderStatus,
    discount,
    tip,
    serviceCharge,
  ]);
}

export interface TokenKeyActions {
  pay: (method: PaymentMethod) => void;
  park: () => void;
  finalBill: () => void;
}

const PAY_LETTER: Record<string, PaymentMethod> = { c: "cash", u: "upi", i: "card" };

/**
 * The letters c, u, i, p and f without Ctrl, outside text fields other than
 * a quantity box, while order taking is shown, no action runs and the cart
 * has lines. The billing dialogs answer their own letters while open.
 */
export function useTokenKeys(enabled: () => boolean, act: TokenKeyActions) {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.ctrlKey || event.metaKey || event.repeat) return;
      const target = event.target;
      const inQuantity = target instanceof HTMLElement && target.dataset.qtyInput !== undefined;
      if (isTypingTarget(target) && !inQuantity) return;
      const letter = event.key.toLowerCase();
      if (!["c", "u", "i", "p", "f"].includes(letter)) return;
      event.preventDefault();
      if (!enabled()) return;
      if (letter === "p") act.park();
      else if (letter === "f") act.finalBill();
      else act.pay(PAY_LETTER[letter]);
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, [enabled, act]);
}

export function useTokenOrderScreen(props: OrderScreenProps) {
  const screen = useOrderScreen(props, true);
  const { cart, alerts, printing, isOnline, recentOrdersRef, kitchen, finalBill } = screen;
  const tokenCart = useTokenCart(cart);
  usePersistedDiner(cart);
  const refreshOrders = useCallback(
    () => recentOrdersRef.current?.refreshOrders(),
    [recentOrdersRef],
  );
  const { handleTokenPayment } = useTokenPayment({
    cart,
    alerts,
    printing,
    isOnline,
    refreshOrders,
  });

  const { activeView } = screen;
  const { processingAction, activeOrder } = cart;
  const enabled = useCallback(
    () => activeView === "create" && processingAction === null && activeOrder.length > 0,
    [activeView, processingAction, activeOrder],
  );
  // The listener stays put; each press reaches the latest actions.
  const latest = useRef<TokenKeyActions | null>(null);
  latest.current = {
    pay: (method) => void handleTokenPayment(method),
    park: () => void kitchen.handleParkOrder(),
    finalBill: () => void finalBill.handleFinaliseBill(),
  };
  const keyActions = useMemo<TokenKeyActions>(
    () => ({
      pay: (method) => latest.current?.pay(method),
      park: () => latest.current?.park(),
      finalBill: () => latest.current?.finalBill(),
    }),
    [],
  );
  useTokenKeys(enabled, keyActions);

  return { ...screen, tokenCart, handleTokenPayment, refreshOrders };
}

export type TokenOrderScreen = ReturnType<typeof useTokenOrderScreen>;
