// Which line of a dish already in the cart gains a unit, or a new variant.
import { unitPriceOf } from "../../domain/orders/cartLines";
import { titleCase } from "../../domain/orders/orderMenu";
import type { CartChoiceDialogState } from "../../hooks/orders/useOrderDialogs";
import type { MenuItemResponse } from "../../types/menu";
import { Dialog } from "../ui/Dialog";

export interface CartChoiceDialogProps {
  state: CartChoiceDialogState;
  onPickLine: (lineId: string) => void;
  onNewVariant: (dish: MenuItemResponse) => void;
  onCancel: () => void;
}

export function CartChoiceDialog({
  state,
  onPickLine,
  onNewVariant,
  onCancel,
}: CartChoiceDialogProps) {
  const dish = state.menuItem;
  if (!state.isOpen || !dish) return null;
  const name = titleCase(dish.dish_name ?? "");
  return (
    <Dialog backdropClassName="orders-dialog__backdrop" label={name} className="orders-dialog">
      <h3>{name}</h3>
      <p>Base Price: ₹{dish.price.toFixed(2)}</p>
      <h4>Existing items in cart</h4>
      <ul>
        {state.existingLines.map((line) => (
          <li key={line.cartLineId}>
            <span>{line.selectedModifiers?.map((m) => m.name).join(", ") || "Standard"}</span>
            <span>Unit: ₹{unitPriceOf(line).toFixed(2)}</span>
            <span>×{line.quantity}</span>
            <button type="button" onClick={() => onPickLine(line.cartLineId)}>
              +1
            </button>
          </li>
        ))}
      </ul>
      <button type="button" onClick={() => onNewVariant(dish)}>
        ➕ Add New Variant
      </button>
      <button type="button" onClick={onCancel}>
        Cancel
      </button>
    </Dialog>
  );
}
