// The bill pane's eight actions in two rows. All are disabled while the
// cart is empty or any action runs; the running one shows its busy label.
// Each action's work is attached by the screen that owns it.
import type { CSSProperties } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { ProcessingAction } from "../../hooks/orders/useOrderCart";
import type { TranslationKey } from "../../utils/translations/types";

export type OrderActionName = ProcessingAction | "finalise" | "cancel";

/** Rows of (action, label, busy label); each row's buttons share it in equal columns. */
export type OrderActionRows = [OrderActionName, TranslationKey, TranslationKey | null][][];

export interface OrderActionsProps {
  cartEmpty: boolean;
  processingAction: ProcessingAction | null;
  onAction?: Partial<Record<OrderActionName, () => void>>;
  rows?: OrderActionRows;
}

const ROWS: OrderActionRows = [
  [
    ["cash", "orders.cash", "orders.processing"],
    ["card", "orders.card", "orders.processing"],
    ["upi", "orders.upi", "orders.processing"],
    ["kot", "orders.printKOT", "orders.printing"],
  ],
  [
    ["park", "orders.parkOrder", "orders.parking"],
    ["finalise", "orders.finaliseBill", null],
    ["save", "orders.saveOrder", "orders.saving"],
    ["cancel", "orders.cancelOrder", null],
  ],
];

export function OrderActions({
  cartEmpty,
  processingAction,
  onAction = {},
  rows = ROWS,
}: OrderActionsProps) {
  const { t } = useLanguage();
  const disabled = cartEmpty || processingAction !== null;
  return (
    <div className="order-actions">
      {rows.map((row, at) => (
        <div
          key={at}
          className="order-actions__row"
          style={{ "--order-actions-columns": row.length } as CSSProperties}
        >
          {row.map(([name, label, busy]) => (
            <button
              key={name}
              type="button"
              className={`order-action order-action--${name}`}
              disabled={disabled}
              onClick={onAction[name]}
            >
              {busy && processingAction === name ? t(busy) : t(label)}
            </button>
          ))}
        </div>
      ))}
    </div>
  );
}
