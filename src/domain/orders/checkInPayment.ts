// Settling a Check-In order (bill printed, payment pending) from the
// recent-orders view: the payment order (amounts and order body) that the
// dialog charges, and the settlement. Online the cloud order is created when
// there is none and its bill is finalised; offline a finalised record takes
// the Check-In order's place in the local store for the next sync and the
// order's table is freed. A failure leaves the Check-In record and any local
// Check-In order where they were, except that a local Check-In order the cloud
// has taken keeps its cloud id: paying again then only finalises the bill.
// Paying again never makes a second order or a second bill, also when an
// answer or the kept id was lost: the order is found by its temp id, and a
// bill the cloud already holds for it is not made again.
import { billingService, type BillingFinalizeRequest } from "../../services/billingService";
import {
  cloudHoldsBill,
  createOrAdopt,
  entryBill,
  offlineOrderService,
  type OfflineOrderData,
  type OfflineOrderEntry,
} from "../../services/offlineOrderService";
import { offlineTableLayoutService } from "../../services/offlineTableLayoutService";
import { orderApiService } from "../../services/orderApiService";
import type { ApiOrderType, OrderApiRequest, OrderApiResponse } from "../../types/order";
import { createLogger } from "../../utils/logger";
import {
  CHECK_IN_ORDERS_KEY,
  readCheckInRecords,
  type CheckInRecord,
  type RecentOrderItem,
} from "./recentOrderRows";
import { numberOf, type LooseRecord } from "./recentPrintHelpers";
import type { SplitPaymentResult } from "./splitPayment";
import { errorText } from "../../utils/errorText";

const log = createLogger("RecentOrders");

/** What the dialog charges: an order body and its bill amounts (a local Check-In order as stored). */
export type PaymentOrder = Partial<Omit<OfflineOrderEntry, "orderData">> & {
  orderData: OfflineOrderData;
};

export type PaymentMode = "cash" | "card" | "upi" | "split";

/** The row id without a leading "ORD-" or "CHK-". */
export const orderNumberOf = (rowId: string) => rowId.replace(/^(ORD-|CHK-)/, "");

const isCloudNumber = (number: string) => /^\d+$/.test(number);

/** A cloud order's lines as an order request's: menu item and quantity. */
const requestItemsOf = (items: readonly LooseRecord[]) =>
  items.map((item) => ({
    menu_item_id: item.menu_item_id as number,
    quantity: item.quantity as number,
  })) as OrderApiRequest["items"];

/**
 * A cloud Check-In order charged as its bill would be: its lines' prices
 * (the row's total when they carry none) under the billing settings, no
 * discount or tip. `order` spares a read already made.
 */
export async function cloudPaymentOrder(
  id: number,
  rowTotal: number,
  order?: OrderApiResponse,
): Promise<PaymentOrder> {
  try {
    const found = order ?? (await orderApiService.getOrderById(id));
    if (!found) throw new Error(`Order ${id} not found in backend`);
    const items = Array.isArray(found.items) ? (found.items as unknown as LooseRecord[]) : [];
    const itemSum = items.reduce(
      (sum, item) =>
        sum +
        (numberOf(item.item_price) ?? numberOf(item.unit_price) ?? numberOf(item.price) ?? 0) *
          (numberOf(item.quantity) ?? 1),
      0,
    );
    const settings = await billingService.getBillingSettings();
    const bill = billingService.calculateBillingAmounts(
      itemSum === 0 ? rowTotal : itemSum,
      0,
      "amount",
      0,
      settings,
    );
    return {
      orderData: {
        items: requestItemsOf(items),
        table_no:
          found.table_no === null || found.table_no === undefined ? "" : String(found.table_no),
        order_instructions: found.order_instructions ?? "",
        order_type: (found.order_type || "dine_in") as ApiOrderType,
        status: "checked_in",
        backend_order_id: id,
      },
      totalAmount: bill.total,
      billSubtotal: bill.subtotal,
      billCgst: bill.cgst,
      billSgst: bill.sgst,
      billServiceCharge: bill.service_charge,
      billDiscount: bill.discount_value,
      billTip: 0,
      billRoundOff: bill.round_off_amount ?? 0,
      itemCount: items.length,
    };
  } catch (error) {
    throw new Error(
      `Failed to load order ${id} from backend: ${errorText(error, "Unknown error", { strings: true })}`,
    );
  }
}

/**
 * A token-mode cloud Check-In order charged as its Check-In record says:
 * the record's amounts, its final total above all, with the cloud order's
 * lines; no billing settings are read.
 */
async function tokenPaymentOrder(id: number, record: CheckInRecord): Promise<PaymentOrder> {
  try {
    const found = await orderApiService.getOrderById(id);
    if (!found) throw new Error(`Order ${id} not found in backend`);
    const items = Array.isArray(found.items) ? (found.items as unknown as LooseRecord[]) : [];
    const amount = (key: string) => numberOf(record[key]);
    const recordType = record.orderType
      ? String(record.orderType).toLowerCase().replace("-", "_")
      : undefined;
    return {
      orderData: {
        items: requestItemsOf(items),
        table_no: record.tableNo || (found.table_no == null ? "" : String(found.table_no)),
        order_instructions: found.order_instructions ?? "",
        order_type: (recordType || found.order_type || "dine_in") as ApiOrderType,
        status: "in_progress",
        backend_order_id: id,
      },
      totalAmount: amount("finalTotal"),
      billSubtotal: amount("subtotal"),
      billCgst: amount("cgst"),
      billSgst: amount("sgst"),
      billServiceCharge: amount("serviceCharge"),
      billDiscount: amount("discount"),
      billTip: amount("tip"),
      billRoundOff: amount("roundOff"),
      itemCount: items.length,
    };
  } catch (error) {
    throw new Error(
      `Failed to load order ${id} from backend: ${errorText(error, "Unknown error", { strings: true })}`,
    );
  }
}

/** Where the two recent views' Check-In payments differ. */
export interface CheckInPaymentRules {
  /**
   * A cloud Check-In order is charged as its bill settings say, or from the
   * Check-In record this device kept (one without a record is then looked
   * for in the local store).
   */
  chargedFrom: "billSettings" | "checkInRecord";
  /** An existing cloud order's type is written before its bill. */
  writesOrderType: boolean;
}

export const STANDARD_CHECK_IN_PAYMENT_RULES: CheckInPaymentRules = {
  chargedFrom: "billSettings",
  writesOrderType: true,
};

/** The token view: charged from the Check-In record, the order's type left as it is. */
export const TOKEN_CHECK_IN_PAYMENT_RULES: CheckInPaymentRules = {
  chargedFrom: "checkInRecord",
  writesOrderType: false,
};

/** The payment order of a Check-In row: the cloud order's, else the local store's entry. */
export async function loadPaymentOrder(
  row: RecentOrderItem,
  rules: CheckInPaymentRules = STANDARD_CHECK_IN_PAYMENT_RULES,
): Promise<PaymentOrder> {
  const number = orderNumberOf(row.id);
  const fromRecord = rules.chargedFrom === "checkInRecord";
  const record = fromRecord ? readCheckInRecords()[number] : undefined;
  if (record && isCloudNumber(number)) return tokenPaymentOrder(Number(number), record);
  if (!fromRecord && isCloudNumber(number)) {
    return cloudPaymentOrder(Number(number), row.totalAmount);
  }
  if (!row.tempId) {
    throw new Error("Check-In order not found in localStorage and no tempId available");
  }
  const entry = await offlineOrderService.getOfflineOrder(row.tempId);
  if (!entry) {
    throw new Error(`Check-In order with tempId ${row.tempId} not found in offline storage`);
  }
  return entry;
}

/** Drops the order's Check-In record, when there is one. */
function forgetCheckInRecord(number: string): void {
  const records = readCheckInRecords();
  if (!(number in records)) return;
  delete records[number];
  localStorage.setItem(CHECK_IN_ORDERS_KEY, JSON.stringify(records));
}

/** Marks table `tableNumber` available in the layout; a failure is only logged. */
async function resetTableStatusToAvailable(tableNumber: number): Promise<void> {
  try {
    const layout = await offlineTableLayoutService.getTableLayout();
    const label = String(tableNumber);
    if (!layout.tables.some((table) => table.label === label)) {
      log.warn(`table ${label} not in the layout; nothing freed`);
      return;
    }
    await offlineTableLayoutService.updateTableLayout(
      layout.tables.map((table) =>
        table.label === label ? { ...table, status: "available" } : table,
      ),
      layout.labels,
    );
  } catch (error) {
    log.error(
      `table ${tableNumber} not freed: ${errorText(error, "Unknown error", { strings: true })}`,
    );
  }
}

export interface Settlement {
  paymentOrder: PaymentOrder;
  row: RecentOrderItem;
  mode: PaymentMode;
  loyaltyPhone: string | null;
  split: SplitPaymentResult | null;
  online: boolean;
  /** The view's rules; the standard ones when not given. */
  rules?: CheckInPaymentRules;
}

/** The finalised bill of a settlement on cloud order `cloudId`. */
export function finalizeRequest(
  { paymentOrder: po, mode, split }: Pick<Settlement, "paymentOrder" | "mode" | "split">,
  cloudId: number,
): BillingFinalizeRequest {
  if (mode !== "split" || !split) return entryBill({ ...po, billPaymentMode: mode }, cloudId);
  const reference = `ORD-${cloudId}`;
  return entryBill(po, cloudId, {
    paid_amount: split.paidSum,
    change_given: split.changeGiven,
    payments: split.payments.map((p) => ({ ...p, reference })),
  });
}

/** The finalised record that an offline payment leaves in the local store. */
function offlineCompletedEntry(
  { paymentOrder: po, row, mode }: Pick<Settlement, "paymentOrder" | "row" | "mode">,
  cloudId: number | undefined,
  now: Date,
): OfflineOrderEntry {
  const data = po.orderData;
  return {
    tempId: row.tempId || `OFFLINE-${now.getTime()}`,
    orderData: { ...data, status: "in_progress", backend_order_id: cloudId ?? null },
    status: "offline_completed",
    timestamp: now.getTime(),
    retryCount: 0,
    displayId: cloudId !== undefined ? String(cloudId) : row.id,
    totalAmount: po.totalAmount,
    itemCount: Array.isArray(data.items) ? data.items.length : 0,
    tableNo: data.table_no ?? undefined,
    orderType: data.order_type,
    createdAt: now.toISOString(),
    billSubtotal: po.billSubtotal ?? 0,
    billCgst: po.billCgst ?? 0,
    billSgst: po.billSgst ?? 0,
    billServiceCharge: po.billServiceCharge ?? 0,
    billDiscount: po.billDiscount ?? 0,
    billTip: po.billTip ?? 0,
    billRoundOff: po.billRoundOff ?? 0,
    billPaymentMode: mode,
    isFinalized: true,
    isCheckIn: false,
  };
}

/**
 * The local Check-In order keeps the cloud order made for it, so a payment
 * tried again after a failed bill finds the order instead of creating it
 * twice. A store that refuses is only logged: the order's `temp_client_id`
 * still keeps the cloud from taking it a second time.
 */
async function keepCloudOrder(po: PaymentOrder, tempId: string, cloudId: number): Promise<void> {
  try {
    await offlineOrderService.saveCheckInOrder({
      ...po,
      tempId,
      orderData: { ...po.orderData, backend_order_id: cloudId },
    } as OfflineOrderEntry);
  } catch (error) {
    log.warn(
      `cloud id ${cloudId} of Check-In order ${tempId} not kept: ${errorText(error, "Unknown error", { strings: true })}`,
    );
  }
}

export type SettleOutcome = { kind: "saved" } | { kind: "completed"; cloudId: number };

/**
 * Settles the order. `reload` is a list load, awaited before the outcome is
 * answered. Any failure is thrown with nothing of the Check-In undone.
 */
export async function completeCheckInOrder(
  settlement: Settlement,
  reload: () => Promise<void>,
): Promise<SettleOutcome> {
  const { paymentOrder: po, row, loyaltyPhone, online } = settlement;
  const number = orderNumberOf(row.id);
  let cloudId =
    numberOf(po.orderData.backend_order_id) ?? (isCloudNumber(number) ? Number(number) : undefined);
  // A local Check-In order with a cloud id got it from an earlier try of this
  // payment, which may have finalised its bill with the answer lost.
  let madeBefore = cloudId !== undefined && !isCloudNumber(number);

  if (!online) {
    await offlineOrderService.saveOfflineOrder(
      offlineCompletedEntry(settlement, cloudId, new Date()),
    );
    forgetCheckInRecord(number);
    await reload();
    const table = parseInt(String(po.tableNo ?? ""), 10);
    if (!Number.isNaN(table)) await resetTableStatusToAvailable(table);
    return { kind: "saved" };
  }

  if (cloudId !== undefined) {
    const orderType = po.orderData.order_type;
    const rules = settlement.rules ?? STANDARD_CHECK_IN_PAYMENT_RULES;
    if (orderType && rules.writesOrderType) {
      await orderApiService
        .updateOrderType(cloudId, orderType)
        .catch((error: unknown) =>
          log.warn(
            `order ${cloudId} type not written, paying anyway: ${errorText(error, "Unknown error", { strings: true })}`,
          ),
        );
    }
  } else {
    // The store's own key is no part of a cloud order; its temp id is, so
    // that the cloud never takes the order twice.
    const body: Record<string, unknown> = { ...po.orderData };
    delete body.backend_order_id;
    const tempId = po.tempId || row.tempId;
    if (tempId && !body.temp_client_id) body.temp_client_id = tempId;
    // An earlier try whose answer or kept id was lost made the order already:
    // the cloud refuses the temp id again, and the order is found by it.
    const creation = await createOrAdopt(
      orderApiService,
      {
        ...body,
        status: "in_progress",
        loyalty_customer_phone: loyaltyPhone ?? null,
      } as OrderApiRequest,
      po.timestamp ?? Date.now(),
    );
    if ("adopted" in creation) {
      cloudId = creation.adopted;
      madeBefore = true;
    } else {
      if (!creation.created?.id) throw new Error("Failed to create order");
      cloudId = creation.created.id;
    }
    if (tempId) await keepCloudOrder(po, tempId, cloudId);
  }
  if (!(madeBefore && (await cloudHoldsBill(cloudId)))) {
    await billingService.finalizeBilling(finalizeRequest(settlement, cloudId));
  }
  if (row.tempId) await offlineOrderService.completeCheckInOrder(row.tempId);
  forgetCheckInRecord(number);
  await reload();
  return { kind: "completed", cloudId };
}
