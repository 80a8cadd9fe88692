// The cloud back end's bills: finalising an order's bill (which completes the
// order and, in the back end, deducts its recipes' stock), voiding one,
// reading one, the billing settings, and a bill computed from those settings.
// After a finalised bill the diner's loyalty points are credited; that step
// never undoes or fails the bill.
import type { OrderApiResponse } from "../types/order";
import { roundTo2, roundToRupee } from "../utils/billArithmetic";
import { createLogger } from "../utils/logger";
import { apiV1LoggingOut, prefixedFailure } from "./cloudApiV1";
import { creditOrderPoints } from "./loyaltyService";
import { errorText } from "../utils/errorText";

const log = createLogger("BillingService");

export interface BillingPayment {
  /** "cash", "card", "upi" or another mode of the caller. */
  payment_mode: string;
  amount: number;
  reference?: string;
}

export type DiscountType = "amount" | "percentage";

export interface BillingFinalizeRequest {
  order_id: number;
  subtotal: number;
  discount_value: number;
  discount_type: DiscountType;
  service_charge: number;
  cgst: number;
  sgst: number;
  igst: number;
  total: number;
  tip: number;
  round_off_amount?: number | null;
  paid_amount: number;
  change_given: number;
  payments: BillingPayment[];
  created_by_employee_id?: number;
}

/** The stored bill. */
export type BillingFinalizeResponse = Omit<
  BillingFinalizeRequest,
  "discount_type" | "round_off_amount" | "created_by_employee_id"
> & {
  id: number;
  discount_type: string;
  round_off_amount: number | null;
  created_at: string;
  updated_at: string;
};

export interface BillingSettings {
  cgst_percentage: number;
  sgst_percentage: number;
  igst_percentage: number;
  service_charge_percentage: number;
  /** "percentage" of the discounted subtotal, or "fixed": the percentage field as rupees. */
  service_charge_type: "percentage" | "fixed";
  enable_service_charge: boolean;
}

export const DEFAULT_BILLING_SETTINGS: Readonly<BillingSettings> = Object.freeze({
  cgst_percentage: 9,
  sgst_percentage: 9,
  igst_percentage: 0,
  service_charge_percentage: 0,
  service_charge_type: "percentage",
  enable_service_charge: false,
});

/** A settings bill: the finalisation fields that the amounts decide. */
export type BillingAmounts = Omit<
  BillingFinalizeRequest,
  "order_id" | "payments" | "paid_amount" | "change_given" | "created_by_employee_id"
> & { discount_type: "amount"; round_off_amount: number };

/** Loyalty points go to a phone of exactly this many characters. */
const LOYALTY_PHONE_LENGTH = 10;

const answeredStatus = (error: unknown) =>
  typeof error === "object" && error !== null ? (error as { status?: unknown }).status : undefined;

const isNumber = (value: unknown): value is number =>
  typeof value === "number" && !Number.isNaN(value);

/** An amount the back end may answer as text ("236.00"); anything unreadable is absent. */
const amountOf = (value: unknown): number | undefined => {
  const read = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return isNumber(read) ? read : undefined;
};

export class BillingService {
  private settings: BillingSettings | null = null;
  /** Orders whose finalise failed on this page: the cloud may hold the bill, its answer lost. */
  private readonly unsure = new Set<number>();

  /**
   * The billing settings, read once: later calls answer the cache until
   * `clearCache`. A failed read answers the defaults and caches them too.
   */
  async getBillingSettings(): Promise<BillingSettings> {
    if (this.settings) return this.settings;
    try {
      this.settings = await apiV1LoggingOut.send<BillingSettings>("GET", "/settings/billing");
    } catch (error) {
      log.warn(`getBillingSettings failed, using defaults: ${errorText(error, String(error))}`);
      this.settings = { ...DEFAULT_BILLING_SETTINGS };
    }
    return this.settings;
  }

  /**
   * A bill from billing settings (the defaults when none are passed, never the
   * cache): taxes on the discounted subtotal plus service charge.
   */
  calculateBillingAmounts(
    subtotal: number,
    discountValue = 0,
    discountType: string = "amount",
    tip = 0,
    settings: BillingSettings = DEFAULT_BILLING_SETTINGS,
  ): BillingAmounts {
    const discount =
      discountType === "percentage" ? (subtotal * discountValue) / 100 : discountValue;
    const discounted = subtotal - discount;
    let serviceCharge = 0;
    if (settings.enable_service_charge) {
      serviceCharge =
        settings.service_charge_type === "percentage"
          ? (discounted * settings.service_charge_percentage) / 100
          : settings.service_charge_percentage;
    }
    const taxable = discounted + serviceCharge;
    const cgst = (taxable * settings.cgst_percentage) / 100;
    const sgst = (taxable * settings.sgst_percentage) / 100;
    const igst = (taxable * settings.igst_percentage) / 100;
    const unrounded = discounted + serviceCharge + cgst + sgst + igst + tip;
    const total = roundToRupee(unrounded);
    return {
      subtotal: roundTo2(subtotal),
      discount_value: roundTo2(discount),
      discount_type: "amount",
      service_charge: roundTo2(serviceCharge),
      cgst: roundTo2(cgst),
      sgst: roundTo2(sgst),
      igst: roundTo2(igst),
      tip: roundTo2(tip),
      round_off_amount: roundTo2(total - unrounded),
      total,
    };
  }

  getBillingByOrderId(orderId: number): Promise<BillingFinalizeResponse> {
    return prefixedFailure(log, "Failed to fetch billing details: ", () =>
      apiV1LoggingOut.send<BillingFinalizeResponse>("GET", `/billing/by-order/${orderId}`),
    );
  }

  voidBillingByOrderId(orderId: number, reason = ""): Promise<unknown> {
    return prefixedFailure(log, "Failed to void billing: ", () =>
      apiV1LoggingOut.send<unknown>("POST", `/billing/void/by-order/${orderId}`, { reason }),
    );
  }

  /**
   * Stores the bill (the discount always as an amount, the round-off to 2
   * decimals or 0), then credits the diner's points; the credit's outcome,
   * and any failure on the way to it, is only logged.
   */
  async finalizeBilling(request: BillingFinalizeRequest): Promise<BillingFinalizeResponse> {
    const { round_off_amount: roundOff, ...rest } = request;
    const roundOffSent = isNumber(roundOff) ? roundTo2(roundOff) : 0;
    let stored: BillingFinalizeResponse;
    try {
      stored = await prefixedFailure(log, "Failed to finalize billing: ", () =>
        apiV1LoggingOut.send<BillingFinalizeResponse>("POST", "/billing/finalize", {
          ...rest,
          discount_type: "amount",
          round_off_amount: roundOffSent,
        }),
      );
    } catch (error) {
      this.unsure.add(request.order_id);
      throw error;
    }
    this.unsure.delete(request.order_id);
    await this.creditLoyalty(request.order_id, request.total);
    // The screens format these amounts: a text answer is read as the number it is.
    return {
      ...stored,
      total: amountOf(stored.total) ?? request.total,
      round_off_amount: amountOf(stored.round_off_amount) ?? roundOffSent,
    };
  }

  /**
   * The live bill the cloud holds for an order whose finalise may already
   * have got through: one an earlier try of the caller's payment billed
   * (`triedBefore`), or one whose finalise failed on this page. null when the
   * cloud holds none (a 404), and null without a request for any other
   * order, so that a first bill costs no round trip before it. A failure to
   * tell is thrown.
   */
  async earlierBill(orderId: number, triedBefore = false): Promise<BillingFinalizeResponse | null> {
    if (!triedBefore && !this.unsure.has(orderId)) return null;
    let held: BillingFinalizeResponse;
    try {
      held = await this.getBillingByOrderId(orderId);
    } catch (error) {
      if (answeredStatus(error) === 404) return null;
      throw error;
    }
    this.unsure.delete(orderId);
    return held;
  }

  /**
   * Finalises the bill of `request.order_id` once, whatever answer is lost:
   * when an earlier try may have billed the order (see `earlierBill`) and
   * the cloud holds its bill, that bill is answered and nothing is sent.
   * Otherwise `beforeBill` (bringing the order up to date) runs, then the
   * finalise; it never runs over a held bill, whose order it would reopen.
   */
  async finalizeOnce(
    request: BillingFinalizeRequest,
    triedBefore: boolean,
    beforeBill?: () => Promise<void>,
  ): Promise<BillingFinalizeResponse> {
    const held = await this.earlierBill(request.order_id, triedBefore);
    if (held !== null) {
      log.info(`order ${request.order_id} already holds its bill ${held.id}; not finalised again`);
      // The screens format these amounts: a text answer is read as the number it is.
      return {
        ...held,
        total: amountOf(held.total) ?? request.total,
        round_off_amount: amountOf(held.round_off_amount) ?? null,
      };
    }
    await beforeBill?.();
    return this.finalizeBilling(request);
  }

  private async creditLoyalty(orderId: number, total: number): Promise<void> {
    try {
      const order = await apiV1LoggingOut.send<OrderApiResponse>("GET", `/orders/${orderId}`);
      const phone = order.loyalty_customer_phone;
      if (typeof phone !== "string" || phone.length !== LOYALTY_PHONE_LENGTH) return;
      const credit = await creditOrderPoints(phone, orderId, total);
      log.info(`loyalty credit of order ${orderId}: ${credit.pointsCredited} points`);
    } catch (error) {
      log.warn(`loyalty step of order ${orderId} failed: ${errorText(error, String(error))}`);
    }
  }

  clearCache(): void {
    this.settings = null;
  }
}

export const billingService = new BillingService();
