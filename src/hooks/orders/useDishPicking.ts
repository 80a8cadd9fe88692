// Picking a dish on the order screen: a dish already in the cart gains a
// unit (or, with modifiers on any of its lines, the cart-choice dialog
// asks which line); a new dish asks the cloud for its modifier groups and
// opens the modifier dialog when it has any. Offline, for a dish whose id
// is no number, and whenever the modifier request fails, a plain line is
// added: a modifier problem never blocks ordering.
import { useCallback } from "react";
import { hasModifiers, linesOfDish } from "../../domain/orders/cartLines";
import { ModifierService } from "../../services/modifierService";
import type { MenuItemResponse } from "../../types/menu";
import type { SelectedModifier } from "../../types/order";
import { createLogger } from "../../utils/logger";
import type { OrderCart } from "./useOrderCart";
import { CLOSED_CART_CHOICE, CLOSED_MODIFIER_DIALOG, type OrderDialogs } from "./useOrderDialogs";

const log = createLogger("DishPicking");

const hasNumericId = (dish: MenuItemResponse) =>
  String(dish.id ?? "").trim() !== "" && Number.isFinite(Number(dish.id));

export function useDishPicking(cart: OrderCart, dialogs: OrderDialogs, isOnline: boolean) {
  const { addToOrder, addLineWithModifiers, incrementQuantity, linesNow } = cart;
  const { setModifierDialog, setCartChoiceDialog } = dialogs;

  const addToOrderWithModifiers = useCallback(
    (dish: MenuItemResponse, modifiers: SelectedModifier[], effectivePrice: number) => {
      addLineWithModifiers(dish, modifiers, effectivePrice);
      setModifierDialog(CLOSED_MODIFIER_DIALOG);
    },
    [addLineWithModifiers, setModifierDialog],
  );

  /** Opens the modifier dialog when the dish has groups; else a plain line. */
  const offerModifiers = useCallback(
    async (dish: MenuItemResponse) => {
      if (!isOnline || !hasNumericId(dish)) {
        addToOrder(dish);
        return;
      }
      try {
        const found = await ModifierService.getItemModifiers(dish.id);
        if ((found.modifier_groups?.length ?? 0) > 0) {
          setModifierDialog({
            isOpen: true,
            menuItemId: String(dish.id),
            menuItemName: dish.dish_name,
            basePrice: dish.price,
            onConfirm: (modifiers, price) => addToOrderWithModifiers(dish, modifiers, price),
          });
          return;
        }
      } catch (error) {
        log.warn("modifiers not read; adding the dish plain", String(error));
      }
      addToOrder(dish);
    },
    [isOnline, addToOrder, addToOrderWithModifiers, setModifierDialog],
  );

  const handleMenuItemClick = useCallback(
    async (dish: MenuItemResponse) => {
      const lines = linesOfDish(linesNow(), dish.id);
      if (lines.length > 0) {
        if (lines.some(hasModifiers)) {
          setCartChoiceDialog({ isOpen: true, menuItem: dish, existingLines: lines });
        } else {
          incrementQuantity(lines[0].cartLineId);
        }
        return;
      }
      await offerModifiers(dish);
    },
    [linesNow, incrementQuantity, offerModifiers, setCartChoiceDialog],
  );

  const closeCartChoice = useCallback(
    () => setCartChoiceDialog(CLOSED_CART_CHOICE),
    [setCartChoiceDialog],
  );

  /** A line picked in the cart-choice dialog gains a unit. */
  const pickCartLine = useCallback(
    (lineId: string) => {
      incrementQuantity(lineId);
      closeCartChoice();
    },
    [incrementQuantity, closeCartChoice],
  );

  const addNewVariant = useCallback(
    async (dish: MenuItemResponse) => {
      closeCartChoice();
      await offerModifiers(dish);
    },
    [closeCartChoice, offerModifiers],
  );

  return {
    handleMenuItemClick,
    addToOrderWithModifiers,
    pickCartLine,
    addNewVariant,
    closeCartChoice,
  };
}
