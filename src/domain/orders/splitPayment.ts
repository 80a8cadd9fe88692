// The split payment dialog's arithmetic: one bill total over cash, card and
// UPI, every amount to two decimals. Pure.
import type { PaymentMethod } from "../../types/order";

export const SPLIT_METHODS: readonly PaymentMethod[] = ["cash", "card", "upi"];

export type SplitTexts = Record<PaymentMethod, string>;

export interface SplitPart {
  payment_mode: PaymentMethod;
  amount: number;
  /** Never filled here: the caller puts the order's reference in its place. */
  reference?: string;
}

export interface SplitPaymentResult {
  payments: SplitPart[];
  paidSum: number;
  /** An overpayment is never accepted, so no change arises. */
  changeGiven: 0;
}

export const EMPTY_SPLIT: SplitTexts = { cash: "", card: "", upi: "" };

/**
 * To two decimals: times 100, to the nearest whole number with a half
 * upward, divided by 100; no nudge, so a value held just below a half (1.005,
 * 1.255) rounds down, while 99.995 times 100 is exactly 9999.5 and gives 100.
 * The trailing `+ 0` turns a -0 into 0.
 */
const r2 = (value: number) => Math.round(value * 100) / 100 + 0;

/** A field's amount: empty, unreadable or negative counts as 0. */
function splitAmount(text: string): number {
  const value = parseFloat(text);
  return Number.isFinite(value) && value > 0 ? r2(value) : 0;
}

export interface SplitState {
  amounts: Record<PaymentMethod, number>;
  paidSum: number;
  /** Signed: negative when overpaid. */
  remaining: number;
  balanced: boolean;
}

export function splitState(total: number, texts: SplitTexts): SplitState {
  const amounts = {
    cash: splitAmount(texts.cash),
    card: splitAmount(texts.card),
    upi: splitAmount(texts.upi),
  };
  const paidSum = r2(amounts.cash + amounts.card + amounts.upi);
  const remaining = r2(total - paidSum);
  return { amounts, paidSum, remaining, balanced: Math.abs(remaining) < 0.01 };
}

const fieldText = (amount: number) => (amount === 0 ? "" : amount.toFixed(2));

/** Thirds written with two decimals; what the thirds miss or overshoot goes to cash. */
export function splitEqually(total: number): SplitTexts {
  const share = r2(Number((total / 3).toFixed(2)));
  const remainder = r2(total - 3 * share);
  return { cash: fieldText(r2(share + remainder)), card: fieldText(share), upi: fieldText(share) };
}

/** What a row would need to balance the bill with the other two as they are. */
export function missingFor(method: PaymentMethod, total: number, state: SplitState): number {
  const others = SPLIT_METHODS.filter((m) => m !== method).reduce(
    (sum, m) => sum + state.amounts[m],
    0,
  );
  return r2(total - r2(others));
}

/** The chip is shown while the missing amount is above half a paisa. */
export const showsChip = (missing: number) => missing > 0.005;

/** The row's text after its chip was pressed. */
export function filledText(method: PaymentMethod, total: number, state: SplitState): string {
  return fieldText(r2(state.amounts[method] + r2(total - state.paidSum)));
}

/** The parts above 0, in cash, card, UPI order. */
export function splitResult(state: SplitState): SplitPaymentResult {
  const payments = SPLIT_METHODS.filter((m) => state.amounts[m] > 0).map((m) => ({
    payment_mode: m,
    amount: state.amounts[m],
  }));
  return { payments, paidSum: state.paidSum, changeGiven: 0 };
}
