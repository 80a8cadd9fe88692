// The token-mode order screen's state: the shared order screen state under
// the token screen's rules (its menu set, the diner kept in the persisted
// cart, the token payment, its save and loading), plus a cart addressed by
// menu item (every lookup, change and removal acts on all lines of that
// item) and the order screen's keys over the token grid and cart.
import { useCallback, useMemo } from "react";
import { TOKEN_SCREEN } from "../../domain/orders/screenRules";
import {
  addTokenDish,
  removeTokenLines,
  setTokenQuantity,
  tokenDishes,
} from "../../domain/orders/tokenMode";
import type { MenuItemResponse } from "../../types/menu";
import type { OrderScreenProps } from "../dashboard/useLandingView";
import type { OrderCart } from "./useOrderCart";
import { useOrderKeyboard } from "./useOrderKeyboard";
import { useOrderScreen } from "./useOrderScreen";

/**
 * The cart's operations by menu item id. Each runs the standard operation
 * (with its printed-quantity rules and alerts) on the item's first line,
 * then gives every other line of the item the first line's outcome, and
 * marks the item as last touched.
 */
function useTokenCart(cart: OrderCart) {
  const { linesNow, dispatch } = cart;
  const { incrementQuantity, decrementQuantity, typeQuantity } = cart;

  /** Answers the operation's own answer (a typed quantity's refusal), else true. */
  const together = useCallback(
    (menuId: string, operation: (lineId: string) => boolean | void): boolean => {
      const first = linesNow().find((line) => line.menuId === menuId);
      if (!first) return true;
      const answer = operation(first.cartLineId);
      const after = linesNow().find((line) => line.cartLineId === first.cartLineId);
      dispatch({
        type: "linesReplaced",
        lines: setTokenQuantity(linesNow(), menuId, after?.quantity ?? 0),
        selected: menuId,
      });
      return answer !== false;
    },
    [linesNow, dispatch],
  );

  const addDish = useCallback(
    (dish: MenuItemResponse) => {
      dispatch({
        type: "linesReplaced",
        lines: addTokenDish(linesNow(), dish),
        selected: String(dish.id),
      });
    },
    [linesNow, dispatch],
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
    (menuId: string) =>
      dispatch({ type: "linesReplaced", lines: removeTokenLines(linesNow(), menuId) }),
    [linesNow, dispatch],
  );

  return { addDish, increment, decrement, type, remove };
}

export function useTokenOrderScreen(props: OrderScreenProps) {
  const screen = useOrderScreen(props, TOKEN_SCREEN);
  const { cart } = screen;
  const tokenCart = useTokenCart(cart);
  // Cash, Card and UPI sell the cart as tokens, a loaded order too.
  const handleTokenPayment = screen.payment.payWith;

  const { menu, searchQuery, activeView, setActiveView, actions } = screen;
  const shown = useMemo(
    () => tokenDishes(menu.menuItems, searchQuery),
    [menu.menuItems, searchQuery],
  );
  // The standard keys: C, U and I sell the cart as tokens (over a platform
  // order too), P parks and F opens the final bill, both by token rules.
  useOrderKeyboard({
    activeView,
    setActiveView,
    busy: cart.processingAction !== null,
    lineCount: cart.activeOrder.length,
    lastSelectedLineId: cart.lastSelectedMenuId,
    addressBy: "menu",
    dishCount: shown.length,
    focusedMenuIndex: cart.focusedMenuIndex,
    setFocusedMenuIndex: cart.setFocusedMenuIndex,
    applyTypedQuantity: tokenCart.type,
    pay: (method) => void handleTokenPayment(method),
    park: () => void actions.park(),
    openFinalBill: () => void actions.finalise(),
    openPrinterSetup: screen.openPrinterSetup,
  });

  return { ...screen, shown, tokenCart, handleTokenPayment };
}

export type TokenOrderScreen = ReturnType<typeof useTokenOrderScreen>;
