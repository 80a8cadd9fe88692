// What a quick payment sends, keeps and prints: the bill request, the
// offline records, the bill print job, the hotel-stay test and the texts of
// its toasts and alerts. Pure.
import type { BillingFinalizeRequest } from "../../services/billingService";
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import type { ReceiptData } from "../../services/printDispatch";
import type { TableRef } from "../../types/tableLayout";
import type {
  ApiOrderType,
  BillCalculation,
  OrderApiRequest,
  OrderApiResponse,
  OrderItemModel,
  PaymentMethod,
} from "../../types/order";
import type { RateBill } from "../../utils/billArithmetic";
import { cloudOrderBody, fullItems, receiptItem } from "./kitchenOrder";

export const PAYMENT_FAILED = "Payment Failed";
export const EMPTY_ORDER_NEW_MESSAGE =
  "Please add items to your order before proceeding with payment.";
export const PAYMENT_SUCCESSFUL = "Payment Successful!";
export const PAYMENT_COMPLETE = "Payment Complete";
export const PAYMENT_SAVED_OFFLINE = "Payment Saved Offline";
export const SAVED_OFFLINE_MESSAGE = "Order and payment saved locally. Will sync when online.";
export const OFFLINE_PAYMENT_SAVED = "Offline Payment Saved";
export const ROOM_FOLIO = "Charge to Room Folio";
export const ROOM_FOLIO_MESSAGE = [
  "This order is linked to a hotel stay.",
  "It will be settled automatically during guest checkout from the Room Management screen.",
  "",
  "No payment is needed here.",
].join("\n");
export const PRINTED = "Receipt has been printed successfully.";
export const PRINTED_IF_AVAILABLE = "Receipt printed (if printer available).";

const tableText = (table: TableRef | null) => (table === null ? "" : String(table));

/** "Order #{id}", the method in capitals and the total with 2 decimals. */
export const paymentLines = (
  orderId: string | number,
  method: PaymentMethod | "split",
  total: number,
) => `Order #${orderId}\nPayment: ${method.toUpperCase()}\nTotal: ₹${total.toFixed(2)}`;

/** A message with a closing paragraph, when there is one. */
export const withTail = (lines: string, tail: string | null) =>
  tail === null ? lines : `${lines}\n\n${tail}`;

/** The paragraph that stands in for the printed line when the bill did not print. */
export const notPrinted = (error: string) => `Receipt not printed: ${error}`;

/**
 * A cloud order that a hotel stay settles at checkout. A `stay_id` key
 * decides alone; only an order without one is judged by the marks the
 * room-service and guest orders leave in their instructions and temp id.
 */
export function isHotelStayOrder(order: OrderApiResponse & { stay_id?: unknown }): boolean {
  if ("stay_id" in order) return order.stay_id !== null && order.stay_id !== undefined;
  return (
    (order.order_instructions ?? "").includes("[QR room-service order]") ||
    (order.temp_client_id ?? "").startsWith("qr-guest")
  );
}

export interface QuickOrderFacts {
  snapshot: readonly OrderItemModel[];
  table: TableRef | null;
  orderType: ApiOrderType;
}

/** The body of a new quick-paid order: "in_progress" online, "completed" for the offline record. */
export function quickOrderBody(
  online: boolean,
  facts: QuickOrderFacts,
  tempId: string,
  phone: string | null,
): OrderApiRequest {
  const body = cloudOrderBody(
    online ? "in_progress" : "completed",
    { cart: facts.snapshot, table: facts.table, orderType: facts.orderType },
    tempId,
    phone,
  );
  return { ...body, fullItems: fullItems(facts.snapshot) };
}

/** A split's part as the bill request takes it; a part without a reference gets the order's. */
export interface PaymentPart {
  payment_mode: PaymentMethod;
  amount: number;
  reference?: string;
}

/**
 * The finalised bill of an order: one payment of the whole total in
 * `paidBy`, or the given parts of a split.
 */
export function billRequest(
  orderId: number,
  bill: RateBill,
  paidBy: PaymentMethod | readonly PaymentPart[],
): BillingFinalizeRequest {
  const reference = `ORD-${orderId}`;
  const payments =
    typeof paidBy === "string"
      ? [{ payment_mode: paidBy, amount: bill.total, reference }]
      : paidBy.map((part) => ({ ...part, reference: part.reference ?? reference }));
  return {
    order_id: orderId,
    subtotal: bill.subtotal,
    discount_value: bill.discount,
    discount_type: "amount",
    service_charge: bill.serviceCharge,
    cgst: bill.cgst,
    sgst: bill.sgst,
    igst: 0,
    tip: bill.tip,
    round_off_amount: bill.roundOff,
    total: bill.total,
    paid_amount: bill.total,
    change_given: 0,
    payments,
  };
}

/** The money of a bill print job. */
export type JobBill = Required<
  Pick<
    ReceiptData,
    | "subtotal"
    | "discount"
    | "serviceCharge"
    | "cgst"
    | "sgst"
    | "tip"
    | "roundingAdj"
    | "totalAmount"
    | "cgstPercent"
    | "sgstPercent"
  >
>;

/** A preference or offline bill as a job prints it, with the round-off it should show. */
export const rateJobBill = (bill: RateBill, roundingAdj = bill.roundOff): JobBill => ({
  subtotal: bill.subtotal,
  discount: bill.discount,
  serviceCharge: bill.serviceCharge,
  cgst: bill.cgst,
  sgst: bill.sgst,
  tip: bill.tip,
  roundingAdj,
  totalAmount: bill.total,
  cgstPercent: bill.cgstPercent,
  sgstPercent: bill.sgstPercent,
});

/** The screen bill as a job prints it. */
export const screenJobBill = (
  bill: BillCalculation,
  cgstPercent: number,
  sgstPercent: number,
): JobBill => ({
  subtotal: bill.subtotal,
  discount: bill.discount,
  serviceCharge: bill.serviceCharge,
  cgst: bill.cgst,
  sgst: bill.sgst,
  tip: bill.tip,
  roundingAdj: bill.roundingAdj,
  totalAmount: bill.finalTotal,
  cgstPercent,
  sgstPercent,
});

export interface BillJobFacts extends QuickOrderFacts {
  orderId: string | number;
  method: PaymentMethod;
  tokenNo: number | null;
  /** The screen's token number as it stands now. */
  tokenNumber: number | null;
}

/** The bill print job of a quick payment, one line per snapshot line. */
export function billJob(facts: BillJobFacts, bill: JobBill): ReceiptData {
  const job: ReceiptData = {
    orderId: facts.orderId,
    orderType: facts.orderType,
    paymentMethod: facts.method,
    items: facts.snapshot.map((line) => receiptItem(line, line.quantity)),
    ...bill,
  };
  if (facts.tokenNo !== null) job.tokenNo = facts.tokenNo;
  if (facts.table !== null) job.tableName = String(facts.table);
  if (facts.tokenNumber !== null) job.tokenNumbers = [String(facts.tokenNumber)];
  return job;
}

/** The local record of a new order paid offline; the bill as computed, the total rounded. */
export function offlinePaymentRecord(
  body: OrderApiRequest,
  facts: QuickOrderFacts,
  bill: RateBill,
  method: PaymentMethod | "split",
  now = new Date(),
): OfflineOrderEntry {
  const tempId = body.temp_client_id ?? "";
  return {
    tempId,
    orderData: { ...body },
    status: "pending_create",
    timestamp: now.getTime(),
    retryCount: 0,
    displayId: tempId.slice(0, 6),
    totalAmount: bill.total,
    itemCount: facts.snapshot.length,
    tableNo: tableText(facts.table),
    orderType: facts.orderType,
    billSubtotal: bill.subtotal,
    billCgst: bill.cgst,
    billSgst: bill.sgst,
    billServiceCharge: bill.serviceCharge,
    billDiscount: bill.discount,
    billTip: bill.tip,
    billRoundOff: bill.roundOff,
    billPaymentMode: method,
    isFinalized: true,
  };
}

/** The record that replaces a resumed offline order paid offline. */
export function resumedOfflinePaymentRecord(
  offlineId: string,
  facts: QuickOrderFacts,
  bill: BillCalculation,
  method: PaymentMethod,
  now = new Date(),
): OfflineOrderEntry {
  const { snapshot, table, orderType } = facts;
  const body = quickOrderBody(false, facts, offlineId, null);
  // A resumed offline order has its id already; the diner stays with that record.
  const orderData = {
    items: body.items,
    table_no: body.table_no,
    order_instructions: body.order_instructions,
    order_type: body.order_type,
    status: body.status,
    fullItems: body.fullItems,
  };
  return {
    tempId: offlineId,
    orderData,
    status: "pending_create",
    timestamp: now.getTime(),
    retryCount: 0,
    displayId: offlineId.slice(0, 6),
    totalAmount: bill.finalTotal,
    itemCount: snapshot.reduce((sum, line) => sum + line.quantity, 0),
    tableNo: tableText(table),
    orderType,
    createdAt: now.toISOString(),
    billSubtotal: bill.subtotal,
    billCgst: bill.cgst,
    billSgst: bill.sgst,
    billServiceCharge: bill.serviceCharge,
    billDiscount: bill.discount,
    billTip: bill.tip,
    billRoundOff: bill.roundingAdj,
    billPaymentMode: method,
    isFinalized: true,
  };
}
