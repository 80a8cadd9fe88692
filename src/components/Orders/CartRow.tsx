// One cart line: remove, name, modifiers, the printed mark, the quantity
// controls and the line total. The quantity field swallows "-", ".", "e"
// and "E"; its value is checked by the screen's typed-quantity rule.
import { Minus, Plus, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { OrderItemModel } from "../../types/order";
import { lowestQuantity } from "./cartLines";
import { titleCase } from "./orderMenu";

const SWALLOWED = new Set(["-", ".", "e", "E"]);

export interface CartRowProps {
  line: OrderItemModel;
  position: number;
  onRemove: (lineId: string) => void;
  onPlus: (lineId: string) => void;
  onMinus: (lineId: string) => void;
  onType: (lineId: string, typed: string) => void;
}

export function CartRow({ line, position, onRemove, onPlus, onMinus, onType }: CartRowProps) {
  const { t } = useLanguage();
  const [typed, setTyped] = useState(String(line.quantity));
  useEffect(() => setTyped(String(line.quantity)), [line.quantity]);
  const modifiers = line.selectedModifiers?.map((m) => m.name).join(", ");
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
        onClick={() => onRemove(line.cartLineId)}
      >
        <Trash2 size={14} aria-hidden="true" />
      </button>
      <div className="cart-row__name">
        <span>{titleCase(line.name)}</span>
        {modifiers && <small>{modifiers}</small>}
        {line.isPrinted && <small className="cart-row__printed">✓ {t("orders.printed")}</small>}
      </div>
      <button
        type="button"
        aria-label={`Less ${line.name}`}
        onClick={() => onMinus(line.cartLineId)}
      >
        <Minus size={12} aria-hidden="true" />
      </button>
      <input
        type="number"
        aria-label={`Quantity of ${line.name}`}
        data-cart-line-id={line.cartLineId}
        min={lowestQuantity(line)}
        value={typed}
        onKeyDown={(event) => {
          if (SWALLOWED.has(event.key)) event.preventDefault();
        }}
        onClick={(event) => event.currentTarget.select()}
        onChange={(event) => {
          setTyped(event.target.value);
          onType(line.cartLineId, event.target.value);
        }}
        onBlur={() => setTyped(String(line.quantity))}
      />
      <button
        type="button"
        aria-label={`More ${line.name}`}
        onClick={() => onPlus(line.cartLineId)}
      >
        <Plus size={12} aria-hidden="true" />
      </button>
      <span className="cart-row__total">₹{line.totalPrice.toFixed(0)}</span>
    </li>
  );
}
