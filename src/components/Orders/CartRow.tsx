// One cart line: remove, name, modifiers, the printed mark, the quantity
// controls and the line total. The quantity field swallows "-", ".", "e"
// and "E". What is typed stays in the field until it is committed, by
// leaving the field or by Enter: only then is the whole value handed to the
// screen's typed-quantity rule, so typing 10 over a printed 2 is never
// checked as the 1 on the way. Until then the payments read the field's
// text, and the screen's letter keys apply it first.
import { Minus, Plus, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderItemModel } from "../../types/order";
import { lowestQuantity } from "../../domain/orders/cartLines";
import { titleCase } from "../../domain/orders/orderMenu";

const SWALLOWED = new Set(["-", ".", "e", "E"]);

export interface CartRowProps {
  line: OrderItemModel;
  position: number;
  onRemove: (lineId: string) => void;
  onPlus: (lineId: string) => void;
  onMinus: (lineId: string) => void;
  onType: (lineId: string, typed: string) => void;
  /**
   * "menu": the handlers get the line's menu item id and its quantity box
   * carries it in `data-qty-input`; "line" (the default): the cart line id.
   */
  addressBy?: "line" | "menu";
  /** The mark before the printed label. */
  printedMark?: string;
  showModifiers?: boolean;
}

export function CartRow(props: CartRowProps) {
  const { line, position, onRemove, onPlus, onMinus, onType } = props;
  const { addressBy = "line", printedMark = "✓", showModifiers = true } = props;
  const { t } = useLanguage();
  // The text typed and not yet committed; null shows the line's quantity.
  const [typed, setTyped] = useState<string | null>(null);
  useEffect(() => setTyped(null), [line.quantity]);
  const modifiers = showModifiers && line.selectedModifiers?.map((m) => m.name).join(", ");
  const address = addressBy === "menu" ? line.menuId : line.cartLineId;
  const box =
    addressBy === "menu" ? { "data-qty-input": line.menuId } : { "data-cart-line-id": address };
  // A refused or ignored value leaves the line as it was, and the field shows it again.
  const commit = () => {
    if (typed !== null && typed !== String(line.quantity)) onType(address, typed);
    setTyped(null);
  };
  return (
    <li
      className={`cart-row${line.isPrinted ? " cart-row--printed" : ""}`}
      style={{ animationDelay: `${position * 0.05}s` }}
      data-cart-line-id={line.cartLineId}
    >
      <button
        type="button"
        aria-label={`Remove ${line.name}`}
        disabled={line.isPrinted === true}
        onClick={() => onRemove(address)}
      >
        <Trash2 size={14} aria-hidden="true" />
      </button>
      <div className="cart-row__name">
        <span>{titleCase(line.name)}</span>
        {modifiers && <small>{modifiers}</small>}
        {line.isPrinted && (
          <small className="cart-row__printed">
            {printedMark} {t("orders.printed")}
          </small>
        )}
      </div>
      <button type="button" aria-label={`Less ${line.name}`} onClick={() => onMinus(address)}>
        <Minus size={12} aria-hidden="true" />
      </button>
      <input
        type="number"
        aria-label={`Quantity of ${line.name}`}
        {...box}
        min={lowestQuantity(line)}
        value={typed ?? String(line.quantity)}
        onKeyDown={(event) => {
          if (SWALLOWED.has(event.key)) event.preventDefault();
          else if (event.key === "Enter") commit();
        }}
        onClick={(event) => event.currentTarget.select()}
        onChange={(event) => setTyped(event.target.value)}
        onBlur={commit}
      />
      <button type="button" aria-label={`More ${line.name}`} onClick={() => onPlus(address)}>
        <Plus size={12} aria-hidden="true" />
      </button>
      <span className="cart-row__total">₹{line.totalPrice.toFixed(0)}</span>
    </li>
  );
}
