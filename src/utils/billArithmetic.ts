// The money side of a cart. Each bill path has its own rates, defaults and
// rounding, and a bill made on one path is never recomputed on another, so
// the paths stay separate functions even where their steps look alike.
// Nothing is clamped: a discount above the subtotal gives a negative total.
import type { BillCalculation, OrderItemModel } from "../types/order";

/**
 * To the nearer multiple of 0.01 of the exact double, a tie going away from
 * zero: 0.125 gives 0.13, and 1.005 (held just below 1.005) gives 1.00.
 * `toFixed` works on the exact binary value, which `Math.round(x * 100)` does not.
 */
export function roundTo2(value: number): number {
  return Number(value.toFixed(2)) + 0; // + 0 turns -0 into 0
}

/** To whole rupees, a tie going upward: 100.5 gives 101, −2.5 gives −2. */
export const roundToRupee = (value: number): number => Math.round(value) + 0;

/** The cart header's whole rupees: a tie goes away from zero. */
export const roundHalfAwayFromZero = (value: number): number =>
  Math.sign(value) * Math.round(Math.abs(value)) + 0;

/** The sum of the line totals. */
export const getItemTotal = (lines: readonly OrderItemModel[]): number =>
  lines.reduce((sum, line) => sum + line.totalPrice, 0);

/** GST at `percent` on the undiscounted totals of the lines that are not MRP-inclusive, unrounded. */
function lineTax(lines: readonly OrderItemModel[], percent: number): number {
  return lines.reduce(
    (sum, line) => (line.isMrpInclusive ? sum : sum + (line.totalPrice * percent) / 100),
    0,
  );
}

/** The screen bill: the screen's own amounts and GST rates over any list of lines. */
export function calculateBillForOrder(
  lines: readonly OrderItemModel[],
  discount: number,
  tip: number,
  serviceCharge: number,
  cgstPercent: number,
  sgstPercent: number,
): BillCalculation {
  const subtotal = getItemTotal(lines);
  const cgst = lineTax(lines, cgstPercent);
  const sgst = lineTax(lines, sgstPercent);
  const unrounded = subtotal - discount + serviceCharge + cgst + sgst + tip;
  const finalTotal = roundToRupee(unrounded);
  return {
    subtotal: roundTo2(subtotal),
    discount: roundTo2(discount),
    serviceCharge: roundTo2(serviceCharge),
    tip: roundTo2(tip),
    cgst: roundTo2(cgst),
    sgst: roundTo2(sgst),
    roundingAdj: roundTo2(finalTotal - unrounded),
    finalTotal,
  };
}

/** A line's total by the line rule: the effective price when it has modifiers, else the unit price. */
function lineTotal(line: OrderItemModel, quantity: number): number {
  return (
    quantity * (line.selectedModifiers?.length ? (line.effectiveUnitPrice ?? 0) : line.unitPrice)
  );
}

/** The leading integer of a quantity box's text, if it begins with one. */
function leadingInteger(text: string): number | undefined {
  const match = /^\s*([+-]?\d+)/.exec(text);
  return match ? Number(match[1]) : undefined;
}

/**
 * The cart with the quantities typed into its boxes (`boxes` maps a line's
 * `cartLineId` to its box's text) but not yet applied. A typed number counts
 * when it is at least 1 and, on a printed line, not below what the kitchen
 * already has. The cart itself is left as it is.
 */
export function getOrderSnapshotFromInputs(
  cart: readonly OrderItemModel[],
  boxes: ReadonlyMap<string, string>,
): OrderItemModel[] {
  return cart.map((line) => {
    const text = boxes.get(line.cartLineId);
    const typed = text === undefined ? undefined : leadingInteger(text);
    if (typed === undefined || typed < 1) return { ...line };
    const floor = line.isPrinted ? line.originalQuantity : undefined;
    if (floor !== undefined && typed < floor) return { ...line };
    return { ...line, quantity: typed, totalPrice: lineTotal(line, typed) };
  });
}

/** The restaurant preferences a quick payment's bill reads; any may be missing. */
export interface BillPreferences {
  cgst?: number | null;
  sgst?: number | null;
  service_charge?: number | null;
  discount_type?: string | null;
  discount_value?: number | null;
}

/** A quick payment's bill amounts. */
export interface RateBill {
  subtotal: number;
  discount: number;
  serviceCharge: number;
  cgst: number;
  sgst: number;
  tip: number;
  roundOff: number;
  total: number;
  /** The GST rates the bill used, as its receipt prints them. */
  cgstPercent: number;
  sgstPercent: number;
}

interface RateDefaults {
  cgst: number;
  sgst: number;
}

/** Quick payment online: the restaurant's rates, 9 % + 9 % when it names none. */
const ONLINE_RATES: RateDefaults = { cgst: 9, sgst: 9 };
/** Quick payment offline: 2.5 % + 2.5 % when the restaurant names none. */
const OFFLINE_RATES: RateDefaults = { cgst: 2.5, sgst: 2.5 };

/** The unrounded bill of a snapshot from the preferences (null: unreadable, all defaults). */
function billFromPreferences(
  lines: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  rates: RateDefaults,
  tip: number,
): RateBill {
  const p = preferences ?? {};
  const discountValue = p.discount_value ?? 0;
  const subtotal = getItemTotal(lines);
  const discount =
    p.discount_type === "percentage" ? (subtotal * discountValue) / 100 : discountValue;
  const serviceCharge = ((subtotal - discount) * (p.service_charge ?? 0)) / 100;
  const cgstPercent = p.cgst ?? rates.cgst;
  const sgstPercent = p.sgst ?? rates.sgst;
  const cgst = lineTax(lines, cgstPercent);
  const sgst = lineTax(lines, sgstPercent);
  const unrounded = subtotal - discount + serviceCharge + cgst + sgst + tip;
  const total = roundToRupee(unrounded);
  return {
    subtotal,
    discount,
    serviceCharge,
    cgst,
    sgst,
    tip,
    roundOff: total - unrounded,
    total,
    cgstPercent,
    sgstPercent,
  };
}

/** Every amount of a bill rounded to 2 decimals, as it is sent, printed or stored. */
export function roundedBill(bill: RateBill): RateBill {
  return {
    ...bill,
    subtotal: roundTo2(bill.subtotal),
    discount: roundTo2(bill.discount),
    serviceCharge: roundTo2(bill.serviceCharge),
    cgst: roundTo2(bill.cgst),
    sgst: roundTo2(bill.sgst),
    tip: roundTo2(bill.tip),
    roundOff: roundTo2(bill.roundOff),
    total: roundTo2(bill.total),
  };
}

/** The online quick payment's bill (and the hotel-stay print's), every amount rounded to 2 decimals. */
export function preferenceBill(
  snapshot: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  tip = 0,
): RateBill {
  return roundedBill(billFromPreferences(snapshot, preferences, ONLINE_RATES, tip));
}

/**
 * The offline quick payment's bill of a new order, as the offline record keeps
 * it: everything unrounded but the total. A receipt prints it through `roundedBill`.
 */
export function offlineBill(
  snapshot: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  tip = 0,
): RateBill {
  return billFromPreferences(snapshot, preferences, OFFLINE_RATES, tip);
}

/** The offline payment of a resumed offline order: the screen's rates, no discount or service charge. */
export function resumedOfflineBill(
  snapshot: readonly OrderItemModel[],
  cgstPercent: number,
  sgstPercent: number,
  tip = 0,
): BillCalculation {
  return calculateBillForOrder(snapshot, 0, tip, 0, cgstPercent, sgstPercent);
}

/** A KOT's money: the lines it sends at unit price × the quantity printed; no taxes or charges. */
export function kotTotals(lines: readonly { unitPrice: number; quantity: number }[]): {
  subtotal: number;
  discount: 0;
  cgst: 0;
  sgst: 0;
  serviceCharge: 0;
  total: number;
} {
  const subtotal = lines.reduce((sum, line) => sum + line.unitPrice * line.quantity, 0);
  return { subtotal, discount: 0, cgst: 0, sgst: 0, serviceCharge: 0, total: subtotal };
}
