// Paying the cart with one method (cash, card or UPI) in one press: the sale
// is stored (a cloud order created or updated, or a finalised local record
// offline), settled with one payment of the whole total, its receipt printed
// and the screen cleared for the next order. The standard screen prints the
// bill; the token screen sells every line as tokens with a zero-charge bill
// and prints one slip per unit. Where the screens differ the difference is a
// rule of `PaymentRules`, and both take this one flow.
//
// The network state when the press comes decides the road; a request that
// then fails for want of a network is a failure, not a switch. Once the bill
// is finalised (or the offline record stored) the sale stands: a print
// failure after that point is told as a warning beside the success texts and
// the screen still clears, so that a second press cannot sell it again. An
// order created whose bill then failed stays with the cart as its order id:
// the next press bills that order and never posts the sale a second time
// (offline, its record carries the order's cloud id, so the replay bills
// it). A failed bill may have got through with only its answer lost: the
// next press first reads the order's bill, and a bill the cloud holds is the
// sale's.
//
// The flow takes its services and the order state and answers the events to
// apply and what to tell the cashier; it changes nothing itself.
import type {
  ApiOrderType,
  OrderApiRequest,
  OrderItemModel,
  PaymentMethod,
} from "../../types/order";
import {
  getOrderSnapshotFromInputs,
  offlineBill,
  preferenceBill,
  resumedOfflineBill,
  roundedBill,
  type BillPreferences,
  type RateBill,
} from "../../utils/billArithmetic";
import { errorText } from "../../utils/errorText";
import { cutAtDash, failureMessage, updateFailure } from "./actionFailure";
import { isOfflineId } from "./kitchenOrder";
import type { OrderState } from "./orderReducer";
import {
  EMPTY_ORDER_NEW_MESSAGE,
  OFFLINE_PAYMENT_SAVED,
  PAYMENT_COMPLETE,
  PAYMENT_FAILED,
  PAYMENT_SAVED_OFFLINE,
  PAYMENT_SUCCESSFUL,
  PRINTED,
  PRINTED_IF_AVAILABLE,
  ROOM_FOLIO,
  ROOM_FOLIO_MESSAGE,
  SAVED_OFFLINE_MESSAGE,
  billJob,
  billRequest,
  isHotelStayOrder,
  notPrinted,
  offlinePaymentRecord,
  paymentLines,
  quickOrderBody,
  rateJobBill,
  resumedOfflinePaymentRecord,
  screenJobBill,
  withTail,
  type JobBill,
  type QuickOrderFacts,
} from "./quickPayment";
import {
  Changes,
  EMPTY_ORDER,
  EMPTY_ORDER_MESSAGE,
  loyaltyCustomerPhone,
  unbilledCloudOrder,
  type ActionOutcome,
  type Told,
} from "./kitchenUseCases";
import {
  TOKEN_EMPTY_MESSAGE,
  TOKEN_ORDER_NOT_CREATED,
  TOKEN_PAYMENT_DONE,
  TOKEN_PAYMENT_FAILED,
  boxesByLine,
  slipsNotPrinted,
  tokenOrderBody,
  tokenPaymentLines,
  tokenSlips,
  tokenTotals,
  unitsOf,
  zeroRateBill,
} from "./tokenMode";

type BillRequest = ReturnType<typeof billRequest>;
type OfflineRecord = ReturnType<typeof offlinePaymentRecord>;
type BillPrintJob = ReturnType<typeof billJob>;
type SlipRequest = ReturnType<typeof tokenSlips>;

/** The cloud's answer to a new order, as far as a payment reads it. */
export interface CreatedOrder {
  id: number;
  sequence_no?: number | null;
}

/** The creating retries of a screen: which duplicate answers draw a fresh temp id, and how often. */
export type CreateRetry = "quickPayment" | "tokenPayment";

/** What a payment reaches: the cloud, the local store, the printers; one set per press. */
export interface PaymentServices {
  /**
   * Posts a new order, drawing a fresh temp id for the body when the cloud
   * refuses one as taken (by the screen's retry rule).
   */
  createOrder(
    retry: CreateRetry,
    heldTempId: string,
    body: (tempId: string) => OrderApiRequest,
  ): Promise<CreatedOrder | null | undefined>;
  updateOrder(
    orderId: number,
    lines: readonly OrderItemModel[],
    orderType: ApiOrderType,
  ): Promise<unknown>;
  /** The cloud order as stored, for its hotel-stay marks. */
  readOrder(orderId: number): Promise<Parameters<typeof isHotelStayOrder>[0]>;
  /** Finalises the bill unless the cloud holds one already (`triedBefore`); `beforeBill` runs first. */
  finalizeOnce(
    request: BillRequest,
    triedBefore: boolean,
    beforeBill?: () => Promise<void>,
  ): Promise<{ total: number; round_off_amount?: number | null }>;
  saveOfflineOrder(record: OfflineRecord): Promise<void>;
  /** The cloud id of a resumed order; one taken offline has the id its replay made. */
  cloudIdOf(orderId: string): Promise<number>;
  /** Drops the local copy of an order taken offline once its cloud order holds the sale. */
  dropOfflineCopy(orderId: string): Promise<void>;
  /** The restaurant's bill preferences, read once per press; null when unreadable. */
  preferences(): Promise<BillPreferences | null>;
  /** Prints a bill (and, by the restaurant's rule, the KOT) in the press's method. */
  printBill(job: BillPrintJob, method: PaymentMethod): Promise<void>;
  printSlips(slips: SlipRequest, orderId: string | number): Promise<void>;
  drawTempId(): string;
  log: { warn(text: string, detail: string): void; error(text: string, detail: string): void };
}

/** How each screen pays. */
export interface PaymentRules {
  /** The typed quantity boxes name their line ("line") or their menu item, for every line of it ("menu"). */
  addressBy: "line" | "menu";
  /** The warning of an empty cart, for a new cart and a resumed order. */
  emptyMessage: { fresh: string; resumed: string };
  failedTitle: string;
  /** The failure when the cloud answers a creation without an order. */
  notCreated: string;
  /**
   * "resumed": a loaded order is updated and billed as itself. "soldAnew":
   * its lines are sold as a new order, except that a loaded order taken
   * offline is sold over its own record (offline) or its replayed cloud order.
   */
  loadedOrder: "resumed" | "soldAnew";
  /**
   * A delivery-platform order in the cart is settled by its platform: no
   * printer check, no cloud order and no bill, and its receipt may fail.
   */
  platformSettlesItsOrders: boolean;
  /** "bill": the restaurant's bill, printed. "tokens": a zero-charge bill and one slip per unit. */
  sale: "bill" | "tokens";
  /** The order's daily token number is kept and printed. */
  keepsTokenNumbers: boolean;
  createRetry: CreateRetry;
  /** The recent view reads its list again after a sale. */
  refreshesRecent: boolean;
}

/** The standard screen's words for a creation answered without an order, as the check-in's. */
export const ORDER_NOT_CREATED = "Failed to create order";

export const STANDARD_PAYMENT: PaymentRules = {
  addressBy: "line",
  emptyMessage: { fresh: EMPTY_ORDER_NEW_MESSAGE, resumed: EMPTY_ORDER_MESSAGE },
  failedTitle: PAYMENT_FAILED,
  notCreated: ORDER_NOT_CREATED,
  loadedOrder: "resumed",
  platformSettlesItsOrders: true,
  sale: "bill",
  keepsTokenNumbers: true,
  createRetry: "quickPayment",
  refreshesRecent: false,
};

export const TOKEN_PAYMENT: PaymentRules = {
  addressBy: "menu",
  emptyMessage: { fresh: TOKEN_EMPTY_MESSAGE, resumed: TOKEN_EMPTY_MESSAGE },
  failedTitle: TOKEN_PAYMENT_FAILED,
  notCreated: TOKEN_ORDER_NOT_CREATED,
  loadedOrder: "soldAnew",
  platformSettlesItsOrders: false,
  sale: "tokens",
  keepsTokenNumbers: false,
  createRetry: "tokenPayment",
  refreshesRecent: true,
};

/** A payment's outcome as every order action answers it, and whether the recent view reads again. */
export interface PaymentOutcome extends ActionOutcome {
  told: Told;
  refreshRecent: boolean;
}

/** A loaded order holds the screen: an order id with the status it was loaded (or sent) with. */
export const holdsLoadedOrder = (state: Pick<OrderState, "orderId" | "loadedOrderStatus">) =>
  state.orderId !== null && state.loadedOrderStatus !== null;

/** Whether the press pays the cart as the resumed order it holds. */
export const paysResumed = (rules: PaymentRules, state: OrderState) =>
  rules.loadedOrder === "resumed" && holdsLoadedOrder(state);

/** The cart with the typed quantities applied, as the screen addresses its boxes. */
export function paymentSnapshot(
  rules: PaymentRules,
  lines: readonly OrderItemModel[],
  boxes: ReadonlyMap<string, string>,
): OrderItemModel[] {
  return getOrderSnapshotFromInputs(
    lines,
    rules.addressBy === "menu" ? boxesByLine(lines, boxes) : boxes,
  );
}

/**
 * The checks before a press starts: a cart with lines (else its warning),
 * and a printer ready unless the cart's platform order is settled by its
 * platform (else the printer alert).
 */
export function refusePayment(
  rules: PaymentRules,
  state: OrderState,
  snapshot: readonly OrderItemModel[],
  resumed: boolean,
  printerConnected: () => boolean,
): Told | null {
  if (snapshot.length === 0) {
    const message = resumed ? rules.emptyMessage.resumed : rules.emptyMessage.fresh;
    return { by: "alert", type: "warning", title: EMPTY_ORDER, message };
  }
  if (rules.platformSettlesItsOrders && state.onlineOrderDetails) return null;
  return printerConnected() ? null : { by: "printerAlert" };
}

export interface PaymentAsk {
  /** The order state as the press found it. */
  state: OrderState;
  snapshot: OrderItemModel[];
  method: PaymentMethod;
  online: boolean;
  /** Paid as the resumed order the screen holds (only by the "resumed" rule). */
  resumed: boolean;
}

/** A sale stored and settled, ready for its receipt. */
interface Settled {
  orderId: string | number;
  /** The bill as printed. */
  bill: JobBill;
  /** The stored bill's total. */
  total: number;
  tokenNo: number | null;
  /** The token number printed as the screen's. */
  tokenNumber: number | null;
  title: string;
  /** The lines told; absent: the order, the method and the total. */
  lines?: string;
  printedTail: string | null;
  shownBy: "toast" | "alert";
  /** A platform order's receipt may fail unseen. */
  printMayFail: boolean;
  /** The source order of a modified copy goes once the screen clears. */
  letsSourceGo: boolean;
}

const facts = (state: OrderState, snapshot: readonly OrderItemModel[]): QuickOrderFacts => ({
  snapshot,
  table: state.selectedTable,
  orderType: state.selectedOrderType,
});

const body = (rules: PaymentRules) => (rules.sale === "tokens" ? tokenOrderBody : quickOrderBody);

/** Runs a press that started; every failure is answered as the screen's failure alert. */
export async function payWithMethod(
  services: PaymentServices,
  rules: PaymentRules,
  ask: PaymentAsk,
): Promise<PaymentOutcome> {
  const progress = new Changes(ask.state);
  try {
    if (ask.resumed) return await payResumed(services, rules, ask, progress);
    return await payFresh(services, rules, ask, progress);
  } catch (error) {
    return {
      events: progress.events,
      told: {
        by: "alert",
        type: "error",
        title: rules.failedTitle,
        message: cutAtDash(failureMessage(error)),
      },
      done: false,
      refreshRecent: false,
    };
  }
}

/** Prints the receipt of a sale that stands, and tells it. */
async function printAndTell(
  services: PaymentServices,
  rules: PaymentRules,
  ask: PaymentAsk,
  progress: Changes,
  sale: Settled,
): Promise<PaymentOutcome> {
  const { snapshot, method } = ask;
  const done = (told: Told): PaymentOutcome => ({
    events: progress.events,
    told,
    done: true,
    ...(sale.letsSourceGo ? {} : { sourceStays: true }),
    refreshRecent: rules.refreshesRecent,
  });
  if (rules.sale === "tokens") {
    const lines = tokenPaymentLines(sale.orderId, unitsOf(snapshot), tokenTotals(snapshot).total);
    try {
      await services.printSlips(tokenSlips(snapshot), sale.orderId);
    } catch (error) {
      const text = errorText(error, String(error));
      services.log.error("the slips of a paid token order were not printed", text);
      const message = withTail(lines, slipsNotPrinted(text));
      return done({ by: "toast", type: "warning", title: TOKEN_PAYMENT_DONE, message });
    }
    return done({ by: "toast", type: "success", title: TOKEN_PAYMENT_DONE, message: lines });
  }
  const lines = sale.lines ?? paymentLines(sale.orderId, method, sale.total);
  const job = billJob(
    {
      ...facts(ask.state, snapshot),
      orderId: sale.orderId,
      method,
      tokenNo: sale.tokenNo,
      tokenNumber: sale.tokenNumber,
    },
    sale.bill,
  );
  try {
    await services.printBill(job, method);
  } catch (error) {
    const text = errorText(error, String(error));
    services.log.error("the bill of a paid order was not printed", text);
    if (!sale.printMayFail) {
      const message = withTail(lines, notPrinted(text));
      return done({ by: "toast", type: "warning", title: sale.title, message });
    }
  }
  const message = withTail(lines, sale.printedTail);
  return done({ by: sale.shownBy, type: "success", title: sale.title, message });
}

/** The bill a sale settles online: the restaurant's, or the token sale's zero-charge one. */
const onlineBill = async (
  services: PaymentServices,
  rules: PaymentRules,
  snapshot: readonly OrderItemModel[],
): Promise<RateBill> =>
  rules.sale === "tokens"
    ? zeroRateBill(snapshot)
    : preferenceBill(snapshot, await services.preferences());

/**
 * A new cart, a modified copy, a delivery-platform order, and (by the
 * "soldAnew" rule) a loaded order.
 */
async function payFresh(
  services: PaymentServices,
  rules: PaymentRules,
  ask: PaymentAsk,
  progress: Changes,
): Promise<PaymentOutcome> {
  const { state, snapshot, method, online } = ask;
  const order = facts(state, snapshot);
  const phone = loyaltyCustomerPhone(state.selectedCustomer, state.customerPhone);
  const platformOrder = rules.platformSettlesItsOrders ? state.onlineOrderDetails : null;
  const unbilled = unbilledCloudOrder(state);
  // Sold anew, a loaded order's temp id is not the sale's: the new order never carries it.
  const screenTempId =
    rules.loadedOrder === "soldAnew" && holdsLoadedOrder(state) ? null : state.tempOrderId;
  // By the "soldAnew" rule a loaded order taken offline is sold as itself.
  const ownOfflineOrder =
    rules.loadedOrder === "soldAnew" && state.orderId !== null && isOfflineId(state.orderId)
      ? state.orderId
      : null;
  const tokenNumber = () => (rules.keepsTokenNumbers ? progress.order.sequenceNo : null);

  if (!platformOrder && !online) {
    const tempId = ownOfflineOrder ?? screenTempId ?? services.drawTempId();
    const bill =
      rules.sale === "tokens"
        ? zeroRateBill(snapshot)
        : offlineBill(snapshot, await services.preferences());
    const record = offlinePaymentRecord(
      body(rules)(false, order, tempId, phone),
      order,
      bill,
      method,
    );
    // The order an earlier press created is this sale: the replay bills it.
    if (unbilled !== null) record.orderData.backend_order_id = unbilled;
    await services.saveOfflineOrder(record);
    return printAndTell(services, rules, ask, progress, {
      orderId: tempId,
      bill: rateJobBill(roundedBill(bill)),
      total: bill.total,
      tokenNo: null,
      tokenNumber: tokenNumber(),
      title: PAYMENT_SAVED_OFFLINE,
      lines: SAVED_OFFLINE_MESSAGE,
      printedTail: null,
      shownBy: "toast",
      printMayFail: false,
      letsSourceGo: true,
    });
  }

  let orderId: string | number;
  let tokenNo: number | null = null;
  let bill: RateBill;
  let stored: { total: number; roundOff: number } | null = null;
  if (platformOrder) {
    orderId = platformOrder.order_id ?? "";
    bill = await onlineBill(services, rules, snapshot);
  } else if (ownOfflineOrder !== null && holdsLoadedOrder(state)) {
    // Online, the sale goes on the cloud order the record's replay made.
    const cloudId = await services.cloudIdOf(ownOfflineOrder);
    bill = await onlineBill(services, rules, snapshot);
    stored = await settleHeldOrder(services, ask, cloudId, ownOfflineOrder, bill);
    orderId = cloudId;
  } else {
    if (unbilled !== null) {
      orderId = unbilled;
      if (rules.keepsTokenNumbers) tokenNo = state.currentSequenceNo;
    } else {
      const created = await services.createOrder(
        rules.createRetry,
        screenTempId ?? services.drawTempId(),
        (tempId) => body(rules)(true, order, tempId, phone),
      );
      if (!created) throw new Error(rules.notCreated);
      orderId = created.id;
      tokenNo = rules.keepsTokenNumbers ? (created.sequence_no ?? null) : null;
      // Kept with the cart: a press tried again after a failed bill bills this order.
      progress.apply({
        type: "orderCreated",
        orderId: String(created.id),
        status: null,
        ...(rules.keepsTokenNumbers ? { token: tokenNo } : {}),
      });
    }
    bill = await onlineBill(services, rules, snapshot);
    // The earlier press's bill may have got through with its answer lost.
    const answer = await services.finalizeOnce(
      billRequest(Number(orderId), bill, method),
      unbilled !== null,
      unbilled === null ? undefined : () => bringUpToDate(services, unbilled, order),
    );
    stored = { total: answer.total, roundOff: answer.round_off_amount ?? bill.roundOff };
  }
  return printAndTell(services, rules, ask, progress, {
    orderId,
    bill: rateJobBill(bill, stored?.roundOff ?? bill.roundOff),
    total: stored?.total ?? bill.total,
    tokenNo,
    tokenNumber: tokenNumber(),
    title: PAYMENT_SUCCESSFUL,
    printedTail: platformOrder ? PRINTED_IF_AVAILABLE : PRINTED,
    shownBy: "toast",
    printMayFail: platformOrder !== null,
    letsSourceGo: true,
  });
}

/**
 * Brings an order that an earlier press created up to the cart's lines
 * before it is billed; a failure is logged and the order billed as stored.
 */
export async function bringUpToDate(
  services: Pick<PaymentServices, "updateOrder" | "log">,
  orderId: number,
  { snapshot, orderType }: QuickOrderFacts,
): Promise<void> {
  try {
    await services.updateOrder(orderId, snapshot, orderType);
  } catch (error) {
    services.log.warn(
      "order not brought up to date; billed as stored",
      errorText(error, String(error)),
    );
  }
}

/**
 * Settles a cloud order the screen holds with the cart: its lines are
 * brought up to the cart's first (a bill over older lines would not be this
 * sale, so a refused update ends the sale under the update's prefix), then
 * it is billed, unless the cloud holds its bill already; the local copy of
 * an order taken offline (`screenId`) goes once the cloud holds the sale.
 */
async function settleHeldOrder(
  services: PaymentServices,
  { snapshot, method, state }: PaymentAsk,
  orderId: number,
  screenId: string,
  bill: RateBill,
  onUpdated?: () => void,
): Promise<{ total: number; roundOff: number }> {
  const answer = await services.finalizeOnce(
    billRequest(orderId, bill, method),
    false,
    async () => {
      try {
        await services.updateOrder(orderId, snapshot, state.selectedOrderType);
      } catch (error) {
        throw updateFailure(error);
      }
      onUpdated?.();
    },
  );
  await services.dropOfflineCopy(screenId);
  return { total: answer.total, roundOff: answer.round_off_amount ?? bill.roundOff };
}

/** Whether a hotel stay settles the cloud order at checkout; an unreadable order is paid here. */
async function settledWithStay(services: PaymentServices, orderId: number): Promise<boolean> {
  try {
    return isHotelStayOrder(await services.readOrder(orderId));
  } catch (error) {
    services.log.warn("order not read; paid here", String(error));
    return false;
  }
}

/** A resumed order (by the "resumed" rule): the order the screen holds is paid as itself. */
async function payResumed(
  services: PaymentServices,
  rules: PaymentRules,
  ask: PaymentAsk,
  progress: Changes,
): Promise<PaymentOutcome> {
  const { state, snapshot, method, online } = ask;
  const screenId = state.orderId ?? "";
  const platformOrder = rules.platformSettlesItsOrders ? state.onlineOrderDetails : null;
  const order = facts(state, snapshot);
  if (!online && isOfflineId(screenId)) {
    const bill = resumedOfflineBill(snapshot, state.cgstPercentage, state.sgstPercentage);
    await services.saveOfflineOrder(resumedOfflinePaymentRecord(screenId, order, bill, method));
    return printAndTell(services, rules, ask, progress, {
      orderId: screenId,
      bill: screenJobBill(bill, state.cgstPercentage, state.sgstPercentage),
      total: bill.finalTotal,
      tokenNo: null,
      tokenNumber: state.sequenceNo,
      title: OFFLINE_PAYMENT_SAVED,
      printedTail: "Saved locally. Sync when online.",
      shownBy: "alert",
      printMayFail: false,
      letsSourceGo: false,
    });
  }
  // Online, an order taken offline is the cloud order its replay made.
  const orderId = await services.cloudIdOf(screenId);
  if (await settledWithStay(services, orderId)) {
    const bill = preferenceBill(snapshot, await services.preferences());
    const job = billJob(
      { ...order, orderId, method, tokenNo: state.sequenceNo, tokenNumber: state.sequenceNo },
      rateJobBill(bill),
    );
    await services
      .printBill(job, method)
      .catch((error: unknown) =>
        services.log.error("the hotel-stay bill was not printed", errorText(error, String(error))),
      );
    progress.apply({ type: "actionEnded" });
    return {
      events: progress.events,
      told: { by: "alert", type: "info", title: ROOM_FOLIO, message: ROOM_FOLIO_MESSAGE },
      done: true,
      sourceStays: true,
      refreshRecent: false,
    };
  }
  const bill = preferenceBill(snapshot, await services.preferences());
  const stored = await settleHeldOrder(services, ask, orderId, screenId, bill, () =>
    progress.apply({ type: "kotSent", status: "in_progress" }),
  );
  return printAndTell(services, rules, ask, progress, {
    orderId,
    bill: rateJobBill(bill, stored.roundOff),
    total: stored.total,
    tokenNo: state.sequenceNo,
    tokenNumber: progress.order.sequenceNo,
    title: PAYMENT_COMPLETE,
    printedTail: platformOrder ? PRINTED_IF_AVAILABLE : null,
    shownBy: "toast",
    printMayFail: platformOrder !== null,
    letsSourceGo: false,
  });
}
