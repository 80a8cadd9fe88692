// The final bill as use cases: the full settlement of the cart through the
// advanced billing dialog. Opening checks the cart and the printers and takes
// the dialog's starting values from the restaurant profile; the payment then
// settles along one of four roads: Check-In (bill now, payment later), the
// offline record, a delivery-platform order (no cloud bill), or a cloud order
// with a finalised bill. A payment never throws: a failure is told in the
// screen's alert and answered unsettled, which leaves the dialog open for
// another try.
//
// One sale, one cloud order: once the flow has created the cloud order (in
// progress, or checked in), the flow and the screen keep its id, so a try
// after a later step failed (the bill, the printing) settles that same order
// instead of creating a second one. A failed bill may have got through with
// only its answer lost: before billing such an order again the flow reads
// its bill, and a bill the cloud holds settles the payment. And once the
// cloud bill is finalised or the offline record stored, the payment stands:
// a print failure then is told as a warning beside the success texts, the
// screen clears, and nothing is sent again.
//
// Online, an order taken offline and loaded is settled (or checked in) as the
// cloud order its replay made; its local copy goes once that order is
// written, so that the replay never brings a second or an older order.
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderApiResponse, OrderItemModel, PaymentMethod } from "../../types/order";
import { calculateBill, type BillPreferences } from "../../utils/billArithmetic";
import { errorText } from "../../utils/errorText";
import { createLogger } from "../../utils/logger";
import { cutAtDash, failureMessage } from "./actionFailure";
import {
  STANDARD_DIALOG_LOOK,
  TOKEN_DIALOG_LOOK,
  type BillingData,
  type BillingMethod,
  type DialogLook,
} from "./billingChoice";
import {
  BILL_FINALIZED_OFFLINE,
  CHECK_IN_CREATE_FAILED,
  CHECK_IN_DONE,
  CHECK_IN_FAILED,
  CHECK_IN_PAYMENT,
  CHECK_IN_SAVE_FAILED,
  EMPTY_FINAL_BILL_MESSAGE,
  FINALIZED_OFFLINE_MESSAGE,
  FINAL_PAYMENT_COMPLETE,
  PAYMENT_PROCESSED,
  checkInMessage,
  dialogBill,
  finalBillJob,
  finalBillRecord,
  finalBillStart,
  processedLines,
  type FinalJobFacts,
  type ScreenBillValues,
} from "./finalBill";
import { cloudOrderBody, isOfflineId } from "./kitchenOrder";
import {
  EMPTY_ORDER,
  loyaltyCustomerPhone,
  unbilledCloudOrder,
  type ActionOutcome,
  type OrderCloud,
  type Told,
} from "./kitchenUseCases";
import type { LoadedOrderStatus, OrderEvent, OrderState } from "./orderReducer";
import {
  PAYMENT_FAILED,
  PRINTED,
  PRINTED_IF_AVAILABLE,
  billRequest,
  notPrinted,
  paymentLines,
  quickOrderBody,
  withTail,
  type QuickOrderFacts,
} from "./quickPayment";
import { CHECK_IN_ORDERS_KEY, readCheckInRecords } from "./recentOrderRows";
import { NotSyncedError, type ResumedOrders } from "./resumedCloudOrder";
import type { SplitPaymentResult } from "./splitPayment";
import {
  CHECK_IN_MARK_FAILED,
  checkInRecord,
  localCheckInOrder,
  tokenCheckInMessage,
  tokenDialogStart,
  withCheckInRecord,
} from "./tokenMode";

const log = createLogger("Orders");

/** Where the two order screens' final bills differ. */
export interface FinalBillRules {
  /** The dialog starts from the profile's discount and service charge; else from none (tax stays). */
  startsWithCharges: boolean;
  /** The billing dialog's look: whether it offers a split, its quantity mark, its UPI icon. */
  dialog: DialogLook;
  /** A Check-In is written to the cloud order, or kept on the device until paid. */
  checkIn: "cloud" | "device";
  /** The bill carries the order's token number. */
  printsTokenNumber: boolean;
}

export const STANDARD_FINAL_BILL_RULES: FinalBillRules = {
  startsWithCharges: true,
  dialog: STANDARD_DIALOG_LOOK,
  checkIn: "cloud",
  printsTokenNumber: true,
};

/** The token screen: no discount or service charge, no split, Check-In on the device, no token number. */
export const TOKEN_FINAL_BILL_RULES: FinalBillRules = {
  startsWithCharges: false,
  dialog: TOKEN_DIALOG_LOOK,
  checkIn: "device",
  printsTokenNumber: false,
};

/** A final bill's print job. */
export type FinalBillJob = ReturnType<typeof finalBillJob>;
type BillingRequest = ReturnType<typeof billRequest>;

export interface FinalBillServices {
  cloud: OrderCloud;
  resumed: ResumedOrders;
  /**
   * Finalises the bill once: when `triedBefore` and the cloud already holds
   * the order's bill, that bill is answered; else `beforeBill` runs, then the
   * finalise.
   */
  finalizeOnce(
    request: BillingRequest,
    triedBefore: boolean,
    beforeBill?: () => Promise<void>,
  ): Promise<{ total: number; round_off_amount?: number | null }>;
  saveOfflineOrder(record: ReturnType<typeof finalBillRecord>): Promise<void>;
  saveCheckInOrder(entry: ReturnType<typeof localCheckInOrder>): Promise<void>;
  drawTempId(): string;
  /** The restaurant's preferences; a failure is the caller's to log. */
  preferences(): Promise<BillPreferences | null | undefined>;
  /** Prints the bill, asking the KOT choice where the method's rule asks it. */
  print(job: FinalBillJob, method: BillingMethod): Promise<unknown>;
}

/** The screen as the flow began, and the cloud order it created since. */
export interface FinalBillFlow {
  order: QuickOrderFacts;
  /** The screen's order id; the id of the order this flow created, once it has one. */
  orderId: string | null;
  tempOrderId: string | null;
  sequenceNo: number | null;
  currentSequenceNo: number | null;
  /** The token printed for a Check-In order this flow created. */
  checkInToken: string | number | null;
  phone: string | null;
  customerPhone: string;
  platformOrder: OrderDetails | null;
  online: boolean;
  /** The screen's order was created by a payment whose bill failed: that bill may stand. */
  billTriedBefore: boolean;
}

/** What the billing dialog opens with. */
export interface DialogStart extends ScreenBillValues {
  /** The order's label: its id, else its temp id, else "0". */
  label: string;
  subtotal: number;
  tip: number;
  lines: OrderItemModel[];
}

export interface FinalBillOpening {
  flow: FinalBillFlow;
  dialog: DialogStart;
}

/**
 * Why the final bill may not open on the order: an empty cart, or no printer
 * ready for the restaurant's own order. Null: it may open.
 */
export function finalBillRefusal(order: OrderState, printerReady: () => boolean): Told | null {
  if (order.activeOrder.length === 0) {
    return { by: "alert", type: "warning", title: EMPTY_ORDER, message: EMPTY_FINAL_BILL_MESSAGE };
  }
  if (!order.onlineOrderDetails && !printerReady()) return { by: "printerAlert" };
  return null;
}

/**
 * Opens the final bill of the order on screen, once `finalBillRefusal` lets
 * it: the flow and the dialog's starting values. An unreadable profile leaves
 * the screen's values (logged only).
 */
export async function openFinalBill(
  services: Pick<FinalBillServices, "preferences">,
  rules: FinalBillRules,
  { order, isOnline }: { order: OrderState; isOnline: boolean },
): Promise<FinalBillOpening> {
  const lines = order.activeOrder;
  const platformOrder = order.onlineOrderDetails;
  const screenValues: ScreenBillValues = {
    cgstPercent: order.cgstPercentage,
    sgstPercent: order.sgstPercentage,
    serviceCharge: order.serviceCharge,
    discount: order.discount,
  };
  const { subtotal } = calculateBill(lines, order);
  let preferences: BillPreferences | null = null;
  try {
    preferences = (await services.preferences()) ?? null;
  } catch (error) {
    log.warn(
      "profile not read; the bill starts from the screen's values",
      errorText(error, String(error)),
    );
  }
  const start = rules.startsWithCharges
    ? finalBillStart(screenValues, preferences, subtotal)
    : tokenDialogStart(
        preferences?.cgst ?? order.cgstPercentage,
        preferences?.sgst ?? order.sgstPercentage,
      );
  const flow: FinalBillFlow = {
    order: { snapshot: lines, table: order.selectedTable, orderType: order.selectedOrderType },
    orderId: order.orderId,
    tempOrderId: order.tempOrderId,
    sequenceNo: rules.printsTokenNumber ? order.sequenceNo : null,
    currentSequenceNo: rules.printsTokenNumber ? order.currentSequenceNo : null,
    checkInToken: null,
    phone: loyaltyCustomerPhone(order.selectedCustomer, order.customerPhone),
    customerPhone: order.customerPhone,
    platformOrder,
    online: isOnline,
    billTriedBefore: unbilledCloudOrder(order) !== null,
  };
  return {
    flow,
    dialog: {
      ...start,
      label: order.orderId ?? order.tempOrderId ?? "0",
      subtotal,
      tip: order.tip,
      lines,
    },
  };
}

/** How the bill is paid: one method for the whole total, the parts of a split, or later. */
export type FinalPayment =
  | { method: PaymentMethod; split: null }
  | { method: "split"; split: SplitPaymentResult }
  | { method: "check_in"; split: null };

export interface FinalBillAnswer {
  outcome: ActionOutcome;
  /** The flow for the next try: the order this try created stays its own. */
  flow: FinalBillFlow;
  /** The settlement is complete: the dialog closes. */
  settled: boolean;
}

/** A told outcome: the title, its lines, and the closing paragraph once printed. */
interface Paid {
  title: string;
  lines: string;
  printedTail: string | null;
}

const isCloudId = (orderId: string | null): orderId is string =>
  orderId !== null && !isOfflineId(orderId);

/** Online, the screen's offline order id, whose cloud order the flow works on; else null. */
const replayedOfflineId = (flow: FinalBillFlow): string | null =>
  flow.online && flow.orderId !== null && isOfflineId(flow.orderId) ? flow.orderId : null;

const failedWith = (title: string, message: string): Told => ({
  by: "alert",
  type: "error",
  title,
  message,
});

/** One try of a payment: its flow, the events so far, and what it tells. */
class Attempt {
  readonly events: OrderEvent[] = [];
  constructor(
    readonly services: FinalBillServices,
    readonly rules: FinalBillRules,
    readonly flow: FinalBillFlow,
  ) {}

  /**
   * The flow and the screen keep a cloud order this flow created, with the
   * status it was created in: an action that fails later puts that one back.
   */
  keepCreated(created: OrderApiResponse, status: LoadedOrderStatus) {
    this.flow.orderId = String(created.id);
    // The screen's other actions then settle this order rather than create another.
    this.events.push({ type: "orderCreated", orderId: String(created.id), status });
  }

  answer(told: Told | null, settled: boolean, sourceStays = false): FinalBillAnswer {
    const outcome: ActionOutcome = { events: this.events, told, done: settled };
    if (sourceStays) outcome.sourceStays = true;
    return { outcome, flow: this.flow, settled };
  }

  /** Prints a paid bill; a print failure turns the success into a warning. */
  async printAndTell(job: FinalBillJob, method: BillingMethod, paid: Paid): Promise<Told> {
    try {
      await this.services.print(job, method);
    } catch (error) {
      const text = errorText(error, String(error));
      log.error("the final bill was not printed", text);
      return {
        by: "toast",
        type: "warning",
        title: paid.title,
        message: withTail(paid.lines, notPrinted(text)),
      };
    }
    return {
      by: "toast",
      type: "success",
      title: paid.title,
      message: withTail(paid.lines, paid.printedTail),
    };
  }
}

/** Check-In written to the cloud order: the order exists (updated) or is created checked in. */
async function cloudCheckIn(attempt: Attempt, data: BillingData): Promise<FinalBillAnswer> {
  const { services, flow } = attempt;
  const offlineId = replayedOfflineId(flow);
  const existing = isCloudId(flow.orderId) || offlineId !== null;
  try {
    let orderId: number;
    let tokenNo: string | number | null;
    if (existing) {
      orderId = await services.resumed.cloudIdOf(flow.orderId!);
      await services.cloud.updateOrder(
        orderId,
        flow.order.snapshot,
        "checked_in",
        flow.order.orderType,
      );
      if (offlineId !== null) await services.resumed.dropOfflineCopy(offlineId);
      // The cloud now holds it checked in: an action that fails later puts that back.
      attempt.events.push({ type: "checkedIn" });
      tokenNo = flow.checkInToken ?? flow.sequenceNo;
    } else {
      const tempId = flow.tempOrderId ?? services.drawTempId();
      const created = await services.cloud.postOrder(
        cloudOrderBody(
          "checked_in",
          { cart: flow.order.snapshot, table: flow.order.table, orderType: flow.order.orderType },
          tempId,
          flow.customerPhone || null,
        ),
      );
      attempt.keepCreated(created, "checked_in");
      orderId = created.id;
      tokenNo = created.sequence_no ?? tempId;
      flow.checkInToken = tokenNo;
    }
    const job = finalBillJob(
      {
        ...flow.order,
        orderId: `#${orderId}`,
        tokenNo,
        tokenNumber: null,
        paymentMethod: CHECK_IN_PAYMENT,
        marks: { isCheckIn: true },
      },
      data,
    );
    await services.print(job, "check_in");
    return attempt.answer(
      { by: "toast", type: "success", title: CHECK_IN_DONE, message: checkInMessage(orderId) },
      true,
    );
  } catch (error) {
    log.error("check-in failed", errorText(error, String(error)));
    let message = existing ? CHECK_IN_SAVE_FAILED : CHECK_IN_CREATE_FAILED;
    if (error instanceof NotSyncedError) message = error.message;
    return attempt.answer(failedWith(CHECK_IN_FAILED, message), false);
  }
}

const deviceCheckInJob = (orderId: string, flow: FinalBillFlow, data: BillingData) =>
  finalBillJob(
    {
      ...flow.order,
      orderId,
      tokenNo: null,
      tokenNumber: null,
      paymentMethod: CHECK_IN_PAYMENT,
      marks: { isCheckIn: true },
    },
    data,
  );

/**
 * Check-In kept on the device, nothing sent to the cloud: a cart that already
 * has a cloud order is remembered in the check-in record under that id; any
 * other cart is kept as a local check-in order under its temp id (replacing
 * a stored offline order of that id), which the offline sync never sends.
 */
async function deviceCheckIn(attempt: Attempt, data: BillingData): Promise<FinalBillAnswer> {
  const { services, flow } = attempt;
  const { orderId } = flow;
  if (orderId !== null && !isOfflineId(orderId)) {
    try {
      const record = checkInRecord(Number(orderId), flow.order, data);
      const records = withCheckInRecord(readCheckInRecords(), record);
      localStorage.setItem(CHECK_IN_ORDERS_KEY, JSON.stringify(records));
      await services.print(deviceCheckInJob(`#${orderId}`, flow, data), "check_in");
    } catch (error) {
      log.error(`check-in of order ${orderId} failed: ${errorText(error, String(error))}`);
      return attempt.answer(failedWith(CHECK_IN_FAILED, CHECK_IN_MARK_FAILED), false);
    }
    const message = tokenCheckInMessage(`Order #${orderId}`);
    return attempt.answer({ by: "toast", type: "success", title: CHECK_IN_DONE, message }, true);
  }
  const tempId = orderId ?? flow.tempOrderId ?? services.drawTempId();
  try {
    await services.saveCheckInOrder(localCheckInOrder(tempId, flow.order, data));
    await services.print(deviceCheckInJob(`#CHK-${tempId}`, flow, data), "check_in");
  } catch (error) {
    log.error(`check-in of ${tempId} failed: ${errorText(error, String(error))}`);
    return attempt.answer(failedWith(PAYMENT_FAILED, cutAtDash(failureMessage(error))), false);
  }
  const message = tokenCheckInMessage(`Temp Bill ID: ${tempId}`);
  return attempt.answer({ by: "toast", type: "success", title: CHECK_IN_DONE, message }, true);
}

type Settlement = Exclude<FinalPayment, { method: "check_in" }>;

/** The offline, delivery-platform and cloud-bill roads; a failure throws. */
async function settle(
  attempt: Attempt,
  paid: Settlement,
  data: BillingData,
): Promise<FinalBillAnswer> {
  const { services, rules, flow } = attempt;
  const { method } = paid;
  const jobFacts = (orderId: string | number): Omit<FinalJobFacts, "marks"> => ({
    ...flow.order,
    orderId,
    tokenNo: flow.sequenceNo,
    tokenNumber: flow.sequenceNo ?? flow.currentSequenceNo,
    paymentMethod: method,
  });

  if (!flow.online) {
    const recordId = flow.orderId ?? flow.tempOrderId ?? services.drawTempId();
    const backendId = isCloudId(flow.orderId) ? Number(flow.orderId) : null;
    await services.saveOfflineOrder(
      finalBillRecord(recordId, flow.order, data, method, flow.phone, backendId),
    );
    const job = finalBillJob({ ...jobFacts(recordId), marks: { isFinaliseBill: true } }, data);
    const told = await attempt.printAndTell(job, method, {
      title: BILL_FINALIZED_OFFLINE,
      lines: FINALIZED_OFFLINE_MESSAGE,
      printedTail: null,
    });
    return attempt.answer(told, true);
  }

  let orderId: string | number;
  const offlineId = flow.platformOrder ? null : replayedOfflineId(flow);
  // Brings an order the screen holds up to date; never run over a bill the cloud holds.
  let beforeBill: (() => Promise<void>) | undefined;
  if (flow.orderId === null) {
    if (flow.platformOrder) {
      orderId = flow.platformOrder.order_id ?? "";
    } else {
      const { result, tempId } = await services.cloud.createOrder(
        "finalBill",
        flow.tempOrderId ?? services.drawTempId(),
        (tempId) => quickOrderBody(true, flow.order, tempId, flow.phone),
        (tempOrderId) => attempt.events.push({ type: "tempIdDrawn", tempOrderId }),
      );
      attempt.events.push({ type: "tempIdDrawn", tempOrderId: tempId });
      flow.tempOrderId = tempId;
      // Bills without token numbers keep the cloud's daily number off them.
      flow.currentSequenceNo = rules.printsTokenNumber ? (result.sequence_no ?? null) : null;
      attempt.events.push({ type: "tokenNumbersSet", currentSequenceNo: flow.currentSequenceNo });
      attempt.keepCreated(result, "in_progress");
      orderId = result.id;
    }
  } else {
    const heldId = offlineId === null ? flow.orderId : await services.resumed.cloudIdOf(offlineId);
    orderId = heldId;
    beforeBill = async () => {
      try {
        await services.cloud.updateOrder(
          Number(heldId),
          flow.order.snapshot,
          "in_progress",
          flow.order.orderType,
        );
      } catch (error) {
        log.warn("order not brought up to date; billed as stored", errorText(error, String(error)));
      }
    };
  }

  if (flow.platformOrder) {
    const job = finalBillJob({ ...jobFacts(orderId), marks: {} }, data);
    await services
      .print(job, method)
      .catch((error: unknown) =>
        log.error("the platform order's bill was not printed", errorText(error, String(error))),
      );
    const message = withTail(processedLines(orderId, data.finalTotal), PRINTED_IF_AVAILABLE);
    return attempt.answer(
      { by: "toast", type: "success", title: PAYMENT_PROCESSED, message },
      true,
      true,
    );
  }

  const cloudId = parseInt(String(orderId), 10);
  // An earlier try's bill of this order may have got through with its answer lost.
  const stored = await services.finalizeOnce(
    billRequest(cloudId, dialogBill(data), paid.split ? paid.split.payments : paid.method),
    flow.billTriedBefore,
    beforeBill,
  );
  if (offlineId !== null) await services.resumed.dropOfflineCopy(offlineId);
  const job = finalBillJob(
    {
      ...jobFacts(cloudId),
      paymentMethod: paid.split ? "SPLIT" : method,
      marks: { isFinaliseBill: true },
      roundingAdj: stored.round_off_amount ?? data.roundingAdj,
    },
    data,
  );
  const told = await attempt.printAndTell(job, method, {
    title: FINAL_PAYMENT_COMPLETE,
    lines: paymentLines(cloudId, method, stored.total),
    printedTail: PRINTED,
  });
  return attempt.answer(told, true);
}

/** One try of the payment the dialog handed over, on the flow as the last try left it. */
export async function payFinalBill(
  services: FinalBillServices,
  rules: FinalBillRules,
  flow: FinalBillFlow,
  payment: FinalPayment,
  data: BillingData,
): Promise<FinalBillAnswer> {
  const attempt = new Attempt(services, rules, { ...flow });
  if (payment.method === "check_in") {
    return rules.checkIn === "device" ? deviceCheckIn(attempt, data) : cloudCheckIn(attempt, data);
  }
  try {
    return await settle(attempt, payment, data);
  } catch (error) {
    return attempt.answer(failedWith(PAYMENT_FAILED, cutAtDash(failureMessage(error))), false);
  }
}
