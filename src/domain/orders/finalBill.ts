// What the final bill opens with, keeps, sends and prints, and the texts it
// tells. Pure. The dialog's figures travel unrounded: they are sent, stored
// and printed as the dialog computed them.
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { ReceiptData } from "../../services/printDispatch";
import type { PaymentMethod } from "../../types/order";
import type { BillPreferences, RateBill } from "../../utils/billArithmetic";
import type { BillingData } from "./billingChoice";
import {
  billJob,
  offlinePaymentRecord,
  quickOrderBody,
  rateJobBill,
  type QuickOrderFacts,
} from "./quickPayment";

export const EMPTY_FINAL_BILL_MESSAGE = "Please add items to order before finalizing the bill.";
export const FINALIZE_FAILED = "Finalize Failed";
export const CHECK_IN_FAILED = "Check-In Failed";
export const CHECK_IN_SAVE_FAILED = "Failed to save Check-In to backend.";
export const CHECK_IN_CREATE_FAILED = "Failed to create Check-In order on backend.";
export const CHECK_IN_DONE = "Check-In Successful";
export const CHECK_IN_PAYMENT = "CHECK-IN / PAYMENT PENDING";
export const BILL_FINALIZED_OFFLINE = "Bill Finalized Offline";
export const FINALIZED_OFFLINE_MESSAGE = "Order saved locally. Will sync when online.";
export const PAYMENT_PROCESSED = "Payment Processed";
export const FINAL_PAYMENT_COMPLETE = "Payment Complete!";

export const checkInMessage = (orderId: number) =>
  `Order #${orderId} saved as checked_in.\n\nBill printed. Customer can pay later from Recent Orders.`;

export const processedLines = (orderId: string | number, total: number) =>
  `Order #${orderId}\nTotal: ₹${total.toFixed(2)}`;

/** The screen's own values the dialog starts from when the profile says nothing. */
export interface ScreenBillValues {
  cgstPercent: number;
  sgstPercent: number;
  serviceCharge: number;
  discount: number;
}

/**
 * The dialog's starting values: the profile's rates and service charge, and
 * its discount (a percentage taken of `subtotal`) unless the screen holds a
 * discount of its own. No preferences: the screen's values as they are.
 */
export function finalBillStart(
  screen: ScreenBillValues,
  preferences: BillPreferences | null | undefined,
  subtotal: number,
): ScreenBillValues {
  if (!preferences) return screen;
  let discount = screen.discount;
  if (discount === 0) {
    const value = preferences.discount_value ?? 0;
    discount = preferences.discount_type === "percentage" ? (subtotal * value) / 100 : value;
  }
  return {
    cgstPercent: preferences.cgst ?? screen.cgstPercent,
    sgstPercent: preferences.sgst ?? screen.sgstPercent,
    serviceCharge: preferences.service_charge ?? 0,
    discount,
  };
}

/** The dialog's figures in the shape the shared bill builders take. */
export const dialogBill = (data: BillingData): RateBill => ({
  subtotal: data.subtotal,
  discount: data.discount,
  serviceCharge: data.serviceCharge,
  cgst: data.cgst,
  sgst: data.sgst,
  tip: data.tip,
  roundOff: data.roundingAdj,
  total: data.finalTotal,
  cgstPercent: data.cgstPercent,
  sgstPercent: data.sgstPercent,
});

export interface FinalJobFacts extends QuickOrderFacts {
  orderId: string | number;
  tokenNo: string | number | null;
  /** The one entry of the token-number list; none: no list. */
  tokenNumber: number | null;
  /** As printed: "SPLIT", "CHECK-IN / PAYMENT PENDING" or the method. */
  paymentMethod: string;
  marks: Pick<ReceiptData, "isFinaliseBill" | "isCheckIn">;
  /** The round-off to print; the dialog's own when not given. */
  roundingAdj?: number;
}

/** The bill print job of a final bill or a check-in, one line per cart line. */
export function finalBillJob(facts: FinalJobFacts, data: BillingData): ReceiptData {
  // The printed method and token number replace the quick bill's below.
  const job = billJob(
    { ...facts, method: "cash", tokenNo: null },
    rateJobBill(dialogBill(data), facts.roundingAdj ?? data.roundingAdj),
  );
  if (facts.tokenNo !== null) job.tokenNo = facts.tokenNo;
  return { ...job, paymentMethod: facts.paymentMethod, ...facts.marks };
}

/**
 * The local record of a bill finalised offline. An order the cloud already
 * has (numeric id) keeps it as `backend_order_id`, so the replay finalises
 * that order instead of creating another.
 */
export function finalBillRecord(
  recordId: string,
  facts: QuickOrderFacts,
  data: BillingData,
  method: PaymentMethod | "split",
  phone: string | null,
  backendOrderId: number | null,
  now = new Date(),
): OfflineOrderEntry {
  const body = quickOrderBody(false, facts, recordId, phone);
  const record = offlinePaymentRecord(body, facts, dialogBill(data), method, now);
  if (backendOrderId !== null) record.orderData.backend_order_id = backendOrderId;
  return record;
}
