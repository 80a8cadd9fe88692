// The advanced billing dialog's arithmetic: the breakdown from the five
// adjustment fields, the unit switches and the texts of the breakdown rows.
// Pure. Nothing is clamped: a negative entry, a percentage above 100 or a
// discount above the subtotal is used as entered.
import type { OrderItemModel } from "../../types/order";
import { lineTax, roundTo2, roundToRupee } from "../../utils/billArithmetic";

export type AmountUnit = "amount" | "percentage";

/** What the cashier has set in the dialog. */
export interface BillingAdjustments {
  discount: number;
  discountUnit: AmountUnit;
  cgstPercent: number;
  sgstPercent: number;
  serviceCharge: number;
  serviceChargeUnit: AmountUnit;
  tip: number;
  rounding: boolean;
}

/** The bill the dialog shows and hands over; every amount unrounded. */
export interface BillingFigures {
  subtotal: number;
  discount: number;
  cgst: number;
  sgst: number;
  cgstPercent: number;
  sgstPercent: number;
  serviceCharge: number;
  tip: number;
  roundingAdj: number;
  finalTotal: number;
}

export type BilledLine = Pick<
  OrderItemModel,
  "name" | "quantity" | "totalPrice" | "isMrpInclusive"
>;

/** A number field's value: an empty or unreadable text counts as 0. */
export function fieldNumber(text: string): number {
  const value = parseFloat(text);
  return Number.isFinite(value) ? value : 0;
}

/**
 * Tax per line that is not MRP-inclusive, on the undiscounted line totals;
 * the service charge on the discounted subtotal. With rounding on, the total
 * goes to the nearest rupee, a half upward.
 */
export function billingFigures(
  subtotal: number,
  lines: readonly BilledLine[],
  set: BillingAdjustments,
): BillingFigures {
  const cgst = lineTax(lines, set.cgstPercent);
  const sgst = lineTax(lines, set.sgstPercent);
  const discount =
    set.discountUnit === "percentage" ? (subtotal * set.discount) / 100 : set.discount;
  const discounted = subtotal - discount;
  const serviceCharge =
    set.serviceChargeUnit === "percentage"
      ? (discounted * set.serviceCharge) / 100
      : set.serviceCharge;
  const unrounded = subtotal + cgst + sgst + serviceCharge + set.tip - discount;
  const finalTotal = set.rounding ? roundToRupee(unrounded) : unrounded;
  return {
    subtotal,
    discount,
    cgst,
    sgst,
    cgstPercent: set.cgstPercent,
    sgstPercent: set.sgstPercent,
    serviceCharge,
    tip: set.tip,
    roundingAdj: set.rounding ? finalTotal - unrounded : 0,
    finalTotal,
  };
}

/**
 * A field's value after its unit switched, to two decimals. Both ways use the
 * undiscounted subtotal; a subtotal of 0 gives a percentage of 0.
 */
export function switchedValue(value: number, to: AmountUnit, subtotal: number): number {
  if (to === "amount") return roundTo2((subtotal * value) / 100);
  return subtotal === 0 ? 0 : roundTo2((value / subtotal) * 100);
}

export const rupees = (amount: number) => `₹${amount.toFixed(2)}`;

/** A plus sign before a zero or positive adjustment; a negative one keeps its own sign. */
export function roundingText(adjustment: number): string {
  const shown = roundTo2(adjustment);
  return shown >= 0 ? `+${rupees(shown)}` : rupees(shown);
}

/** "-₹75.00": the discount as taken off. */
export const discountText = (amount: number) => `-${rupees(amount)}`;
