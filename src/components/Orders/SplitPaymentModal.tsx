// The split payment dialog: one bill total divided over cash, card and UPI.
// Confirm is allowed only once the parts add up to the total (an overpaid
// split is not balanced either); it answers the parts above 0 in cash, card,
// UPI order. The dialog talks to no one: the caller sends what it answers.
// Mounted afresh for every request, so it always starts empty.
import { useState } from "react";
import type { PaymentMethod } from "../../types/order";
import { rupees } from "../../domain/orders/billingDialogMath";
import {
  EMPTY_SPLIT,
  SPLIT_METHODS,
  filledText,
  missingFor,
  showsChip,
  splitEqually,
  splitResult,
  splitState,
  type SplitPaymentResult,
} from "../../domain/orders/splitPayment";
import { Dialog } from "../ui/Dialog";
import "./SplitPaymentModal.css";

export interface SplitPaymentModalProps {
  isOpen: boolean;
  billTotal: number;
  onConfirm: (result: SplitPaymentResult) => void;
  onClose: () => void;
}

const ROWS: Record<PaymentMethod, [string, string]> = {
  cash: ["Cash", "💵"],
  card: ["Card", "💳"],
  upi: ["UPI", "📱"],
};

export function SplitPaymentModal({
  isOpen,
  billTotal,
  onConfirm,
  onClose,
}: SplitPaymentModalProps) {
  const [texts, setTexts] = useState(EMPTY_SPLIT);
  if (!isOpen) return null;
  const state = splitState(billTotal, texts);
  const close = () => {
    setTexts(EMPTY_SPLIT);
    onClose();
  };
  const confirm = () => {
    if (!state.balanced) return;
    setTexts(EMPTY_SPLIT);
    onConfirm(splitResult(state));
  };
  return (
    <Dialog
      backdropClassName="split-modal__backdrop"
      closeOnBackdrop
      onClose={close}
      className="split-modal"
      label="Split Payment"
      holdFrameKeys
    >
      <header className="split-modal__head">
        <h2>✂️ Split Payment</h2>
        <button type="button" aria-label="Close" title="Close" onClick={close}>
          ×
        </button>
      </header>
      <div className="split-modal__banner">
        <span>Bill Total</span>
        <strong data-testid="split-bill-total">{rupees(billTotal)}</strong>
        <button type="button" onClick={() => setTexts(splitEqually(billTotal))}>
          Split Equally
        </button>
      </div>
      {SPLIT_METHODS.map((method) => {
        const [label, symbol] = ROWS[method];
        const missing = missingFor(method, billTotal, state);
        return (
          <div key={method} className="split-modal__row">
            <span aria-hidden="true">{symbol}</span>
            <label htmlFor={`split-${method}`}>{label}</label>
            <span className="split-modal__prefix">₹</span>
            <input
              id={`split-${method}`}
              type="number"
              min={0}
              step={0.01}
              placeholder="0.00"
              value={texts[method]}
              onChange={(event) => setTexts({ ...texts, [method]: event.target.value })}
            />
            {showsChip(missing) && (
              <button
                type="button"
                className="split-modal__chip"
                aria-label={`Fill ${label}`}
                onClick={() =>
                  setTexts({ ...texts, [method]: filledText(method, billTotal, state) })
                }
              >
                +{rupees(missing)}
              </button>
            )}
          </div>
        );
      })}
      <div
        className={`split-modal__remaining split-modal__remaining--${state.balanced ? "balanced" : "open"}`}
        data-testid="split-remaining"
      >
        <span>Remaining</span>
        <strong>{rupees(Math.abs(state.remaining))}</strong>
      </div>
      <footer className="split-modal__foot">
        <button type="button" onClick={close}>
          Cancel
        </button>
        <button
          type="button"
          className="split-modal__confirm"
          disabled={!state.balanced}
          onClick={confirm}
        >
          {state.balanced ? "✓ Confirm Payment" : `Remaining ${rupees(state.remaining)}`}
        </button>
      </footer>
    </Dialog>
  );
}
