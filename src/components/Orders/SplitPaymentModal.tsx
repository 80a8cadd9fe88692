// A bill paid in parts: cash, card and UPI amounts (each at least 0, two
// decimals) that must add up to the bill total within 0.01. Confirming
// hands back one payment per positive amount in that order; a split never
// gives change.
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { roundTo2 } from "../../utils/billArithmetic";
import type { SplitPaymentResult } from "./checkInPayment";

export interface SplitPaymentModalProps {
  isOpen: boolean;
  billTotal: number;
  onConfirm: (result: SplitPaymentResult) => void;
  onClose: () => void;
}

const MODES = ["cash", "card", "upi"] as const;
type Mode = (typeof MODES)[number];
export type SplitAmounts = Record<Mode, number>;

const TOLERANCE = 0.01;

/** An amount as typed: a number of at least 0 with two decimals; anything else is 0. */
export function typedAmount(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? roundTo2(value) : 0;
}

/** The split when the amounts add up to `billTotal` within 0.01; otherwise null. */
export function splitResult(amounts: SplitAmounts, billTotal: number): SplitPaymentResult | null {
  const paidSum = roundTo2(MODES.reduce((sum, mode) => sum + amounts[mode], 0));
  if (Math.abs(paidSum - billTotal) > TOLERANCE + Number.EPSILON * 100) return null;
  return {
    payments: MODES.filter((mode) => amounts[mode] > 0).map((mode) => ({
      payment_mode: mode,
      amount: amounts[mode],
    })),
    paidSum,
    changeGiven: 0,
  };
}

const EMPTY: Record<Mode, string> = { cash: "", card: "", upi: "" };

export function SplitPaymentModal({
  isOpen,
  billTotal,
  onConfirm,
  onClose,
}: SplitPaymentModalProps) {
  const { t } = useLanguage();
  const [typed, setTyped] = useState(EMPTY);
  useFrameKeyGuard(isOpen);
  useEffect(() => {
    if (isOpen) setTyped(EMPTY);
  }, [isOpen]);
  if (!isOpen) return null;

  const amounts: SplitAmounts = {
    cash: typedAmount(typed.cash),
    card: typedAmount(typed.card),
    upi: typedAmount(typed.upi),
  };
  const result = splitResult(amounts, billTotal);
  const label: Record<Mode, string> = {
    cash: t("orders.cash"),
    card: t("orders.card"),
    upi: t("orders.upi"),
  };

  return (
    <div className="orders-dialog__backdrop orders-dialog__backdrop--top">
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t("orders.splitPayment")}
        className="orders-dialog"
      >
        <h2>{t("orders.splitPayment")}</h2>
        <p>
          {t("orders.total")}: ₹{billTotal.toFixed(2)}
        </p>
        {MODES.map((mode) => (
          <label key={mode} className="split-payment__row">
            {label[mode]}
            <input
              type="number"
              min={0}
              step={0.01}
              inputMode="decimal"
              value={typed[mode]}
              onChange={(event) => setTyped((was) => ({ ...was, [mode]: event.target.value }))}
            />
          </label>
        ))}
        <footer className="customer-modal__actions">
          <button type="button" onClick={onClose}>
            {t("orders.cancel")}
          </button>
          <button
            type="button"
            disabled={result === null}
            onClick={() => result && onConfirm(result)}
          >
            {t("orders.confirmPayment")}
          </button>
        </footer>
      </div>
    </div>
  );
}
