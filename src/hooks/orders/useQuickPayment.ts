// Quick payment: one press settles the cart in cash, card or UPI. The order
// is saved (created, updated, or kept offline), its bill finalised with one
// payment of the whole total, printed, and the screen cleared for the next
// order. The network state when the press comes decides the road; a request
// that then fails for want of a network is a failure, not a switch.
//
// Once the bill is finalised (or the offline record stored) the payment is
// done: a print failure after that point is reported as a warning beside the
// payment's own success texts and the screen still clears, so that a second
// press cannot create or finalise the same sale again. An order created whose
// bill then failed stays with the cart as its order id: the next press bills
// that order and never posts the sale a second time (offline, its record
// carries the order's cloud id, so the replay bills it). A failed bill may
// have got through with only its answer lost: the next press first reads
// the order's bill and, when the cloud holds one, the payment is done with
// it. Online, an order taken offline and loaded is paid as the cloud order
// its replay made.
import { useCallback, useRef } from "react";
import {
  cutAtDash,
  errorText,
  failureMessage,
  updateFailure,
} from "../../domain/orders/actionFailure";
import { isOfflineId } from "../../domain/orders/kitchenOrder";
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
  type BillJobFacts,
  type JobBill,
  type QuickOrderFacts,
} from "../../domain/orders/quickPayment";
import { billingService } from "../../services/billingService";
import {
  offlineCustomerService,
  type HeldProfileReader,
} from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { OrderItemModel, PaymentMethod } from "../../types/order";
import {
  getOrderSnapshotFromInputs,
  offlineBill,
  preferenceBill,
  resumedOfflineBill,
  roundedBill,
  type BillPreferences,
} from "../../utils/billArithmetic";
import { createLogger } from "../../utils/logger";
import { dropOfflineCopy, resumedCloudId } from "./resumedOrder";
import {
  EMPTY_ORDER,
  EMPTY_ORDER_MESSAGE,
  clearThenCancelSource,
  type CancelSourceOrder,
} from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import { loyaltyCustomerPhone, unbilledCloudOrder, type OrderCart } from "./useOrderCart";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

const log = createLogger("Orders");

/** The text of every quantity box of the cart, by its line's `cartLineId`. */
function readQuantityBoxes(root: ParentNode = document): Map<string, string> {
  const boxes = new Map<string, string>();
  root.querySelectorAll<HTMLInputElement>("input[data-cart-line-id]").forEach((box) => {
    const lineId = box.dataset.cartLineId;
    if (lineId) boxes.set(lineId, box.value);
  });
  return boxes;
}

/**
 * The restaurant preferences a bill reads, from the action's held profile
 * (read here when the caller has none); an unreadable profile gives none.
 */
export async function billPreferences(
  heldProfile: HeldProfileReader = offlineCustomerService.heldProfileReader(),
): Promise<BillPreferences | null> {
  try {
    return (await heldProfile())?.preferences ?? null;
  } catch (error) {
    log.warn("profile not read; the bill takes its defaults", String(error));
    return null;
  }
}

/**
 * Brings an order that an earlier press created up to the cart's lines
 * before it is billed; a failure is logged and the order billed as stored.
 */
export async function bringUnbilledOrderUpToDate(
  orderId: number,
  { snapshot, orderType }: QuickOrderFacts,
): Promise<void> {
  try {
    await orderApiService.updateOrderWithItems(orderId, snapshot, "in_progress", orderType);
  } catch (error) {
    log.warn("order not brought up to date; billed as stored", errorText(error));
  }
}

export interface QuickPaymentInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  isOnline: boolean;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
}

/** How a finished payment is told: its title and lines, and the closing paragraph once printed. */
interface Outcome {
  title: string;
  lines: string;
  printedTail: string | null;
  /** "alert": the offline payment of a resumed offline order, told in the screen's alert. */
  shownAs?: "toast" | "alert";
}

export function useQuickPayment({
  cart,
  alerts,
  printing,
  isOnline,
  cancelOriginalOrderIfModified,
}: QuickPaymentInputs) {
  const toast = useToast();
  const running = useRef(false);
  const { showAlert } = alerts;
  const { checkPrinterConnection, showPrinterErrorAlert, printReceiptWithKotChoice } = printing;

  /** The snapshot, or null after the empty-order warning. */
  const takeSnapshot = useCallback(
    (emptyMessage: string): OrderItemModel[] | null => {
      const snapshot = getOrderSnapshotFromInputs(cart.linesNow(), readQuantityBoxes());
      if (snapshot.length > 0) return snapshot;
      showAlert("warning", EMPTY_ORDER, emptyMessage);
      return null;
    },
    [cart, showAlert],
  );

  /** Whether a press may go on: none runs, and a printer is ready unless a platform order is loaded. */
  const printerReady = useCallback(() => {
    if (cart.onlineOrderDetails || checkPrinterConnection()) return true;
    showPrinterErrorAlert();
    return false;
  }, [cart, checkPrinterConnection, showPrinterErrorAlert]);

  const runAs = useCallback(
    async (method: PaymentMethod, body: () => Promise<void>) => {
      running.current = true;
      cart.dispatch({ type: "actionStarted", action: method });
      try {
        await body();
      } catch (error) {
        showAlert("error", PAYMENT_FAILED, cutAtDash(failureMessage(error)));
      } finally {
        cart.dispatch({ type: "actionEnded" });
        running.current = false;
      }
    },
    [cart, showAlert],
  );

  const facts = useCallback(
    (snapshot: OrderItemModel[]): QuickOrderFacts => ({
      snapshot,
      table: cart.selectedTable,
      orderType: cart.selectedOrderType,
    }),
    [cart],
  );

  const tokenNumber = useCallback(() => cart.sequenceNoRef.current ?? cart.sequenceNo, [cart]);

  /**
   * Prints the bill of a payment already made and tells it. A print failure
   * turns the toast into a warning that says the receipt was not printed;
   * the payment stands either way.
   */
  const printAndTell = useCallback(
    async (
      job: BillJobFacts,
      bill: JobBill,
      outcome: Outcome,
      heldProfile: HeldProfileReader,
      ignorePrintFailure = false,
    ) => {
      try {
        await printReceiptWithKotChoice(billJob(job, bill), job.method, heldProfile);
      } catch (error) {
        log.error("the bill of a paid order was not printed", errorText(error));
        if (!ignorePrintFailure) {
          toast.warning(outcome.title, withTail(outcome.lines, notPrinted(errorText(error))));
          return;
        }
      }
      const message = withTail(outcome.lines, outcome.printedTail);
      if (outcome.shownAs === "alert") showAlert("success", outcome.title, message);
      else toast.success(outcome.title, message);
    },
    [printReceiptWithKotChoice, toast, showAlert],
  );

  const clearAndCancelSource = useCallback(
    () => clearThenCancelSource(cart, cancelOriginalOrderIfModified),
    [cart, cancelOriginalOrderIfModified],
  );

  /**
   * The offline road of a new cart: a finalised local record that the replay
   * sends later. The order an earlier press created (`unbilled`) is this
   * sale: the record keeps its cloud id, so the replay bills that order.
   */
  const payOffline = useCallback(
    async (method: PaymentMethod, snapshot: OrderItemModel[], unbilled: number | null) => {
      const tempId = cart.tempOrderId ?? generateTempId();
      const order = facts(snapshot);
      const phone = loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone);
      const heldProfile = offlineCustomerService.heldProfileReader();
      const bill = offlineBill(snapshot, await billPreferences(heldProfile));
      const body = quickOrderBody(false, order, tempId, phone);
      const record = offlinePaymentRecord(body, order, bill, method);
      if (unbilled !== null) record.orderData.backend_order_id = unbilled;
      await offlineOrderService.saveOfflineOrder(record);
      const job = { ...order, orderId: tempId, method, tokenNo: null, tokenNumber: tokenNumber() };
      await printAndTell(
        job,
        rateJobBill(roundedBill(bill)),
        { title: PAYMENT_SAVED_OFFLINE, lines: SAVED_OFFLINE_MESSAGE, printedTail: null },
        heldProfile,
      );
      clearAndCancelSource();
    },
    [cart, facts, tokenNumber, printAndTell, clearAndCancelSource],
  );

  const handleQuickPayment = useCallback(
    async (method: PaymentMethod) => {
      if (running.current) return;
      const snapshot = takeSnapshot(EMPTY_ORDER_NEW_MESSAGE);
      if (!snapshot || !printerReady()) return;
      const online = isOnline;
      const platformOrder = cart.onlineOrderDetails;
      const unbilled = unbilledCloudOrder(cart);
      await runAs(method, async () => {
        if (!platformOrder && !online) {
          await payOffline(method, snapshot, unbilled);
          return;
        }
        const order = facts(snapshot);
        let orderId: string | number;
        let tokenNo: number | null = null;
        if (platformOrder) {
          orderId = platformOrder.order_id ?? "";
        } else if (unbilled !== null) {
          orderId = unbilled;
          tokenNo = cart.currentSequenceNo;
        } else {
          const phone = loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone);
          const { result } = await withDuplicateRetry(
            DUPLICATE_RETRY.quickPayment,
            cart.tempOrderId ?? generateTempId(),
            (tempId) => orderApiService.postOrder(quickOrderBody(true, order, tempId, phone)),
            (tempOrderId) => cart.dispatch({ type: "tempIdDrawn", tempOrderId }),
          );
          orderId = result.id;
          tokenNo = result.sequence_no ?? null;
          cart.dispatch({ type: "orderCreated", orderId: String(result.id), token: tokenNo });
        }
        // One read of the profile for the bill, the print choice and the print.
        const heldProfile = offlineCustomerService.heldProfileReader();
        const bill = preferenceBill(snapshot, await billPreferences(heldProfile));
        let total = bill.total;
        let roundingAdj = bill.roundOff;
        if (!platformOrder) {
          // The earlier press's bill may have got through with its answer lost.
          const stored = await billingService.finalizeOnce(
            billRequest(Number(orderId), bill, method),
            unbilled !== null,
            unbilled === null ? undefined : () => bringUnbilledOrderUpToDate(unbilled, order),
          );
          total = stored.total;
          roundingAdj = stored.round_off_amount ?? bill.roundOff;
        }
        const job = { ...order, orderId, method, tokenNo, tokenNumber: tokenNumber() };
        await printAndTell(
          job,
          rateJobBill(bill, roundingAdj),
          {
            title: PAYMENT_SUCCESSFUL,
            lines: paymentLines(orderId, method, total),
            printedTail: platformOrder ? PRINTED_IF_AVAILABLE : PRINTED,
          },
          heldProfile,
          platformOrder !== null,
        );
        clearAndCancelSource();
      });
    },
    [
      cart,
      isOnline,
      takeSnapshot,
      printerReady,
      runAs,
      payOffline,
      facts,
      tokenNumber,
      printAndTell,
      clearAndCancelSource,
    ],
  );

  /** Whether the cloud order is settled with a hotel stay; an unreadable order is not. */
  const settledWithStay = useCallback(async (orderId: number) => {
    try {
      return isHotelStayOrder(await orderApiService.getOrderById(orderId));
    } catch (error) {
      log.warn("order not read; paid here", String(error));
      return false;
    }
  }, []);

  const handleQuickPaymentForResumedOrder = useCallback(
    async (method: PaymentMethod) => {
      if (running.current) return;
      const snapshot = takeSnapshot(EMPTY_ORDER_MESSAGE);
      if (!snapshot || !printerReady()) return;
      const online = isOnline;
      const screenId = cart.orderId ?? "";
      const platformOrder = cart.onlineOrderDetails;
      const order = facts(snapshot);
      // One read of the profile for the bill, the print choice and the print.
      const heldProfile = offlineCustomerService.heldProfileReader();
      await runAs(method, async () => {
        if (!online && isOfflineId(screenId)) {
          const bill = resumedOfflineBill(snapshot, cart.cgstPercentage, cart.sgstPercentage);
          await offlineOrderService.saveOfflineOrder(
            resumedOfflinePaymentRecord(screenId, order, bill, method),
          );
          const job = {
            ...order,
            orderId: screenId,
            method,
            tokenNo: null,
            tokenNumber: cart.sequenceNoRef.current,
          };
          await printAndTell(
            job,
            screenJobBill(bill, cart.cgstPercentage, cart.sgstPercentage),
            {
              title: OFFLINE_PAYMENT_SAVED,
              lines: paymentLines(screenId, method, bill.finalTotal),
              printedTail: "Saved locally. Sync when online.",
              shownAs: "alert",
            },
            heldProfile,
          );
          cart.clearOrderAndCustomer();
          return;
        }
        // Online, an order taken offline is the cloud order its replay made.
        const orderId = await resumedCloudId(screenId);
        if (await settledWithStay(orderId)) {
          const bill = preferenceBill(snapshot, await billPreferences(heldProfile));
          const job = billJob(
            {
              ...order,
              orderId,
              method,
              tokenNo: cart.sequenceNo,
              tokenNumber: tokenNumber(),
            },
            rateJobBill(bill),
          );
          await printReceiptWithKotChoice(job, method, heldProfile).catch((error: unknown) =>
            log.error("the hotel-stay bill was not printed", errorText(error)),
          );
          cart.dispatch({ type: "actionEnded" });
          showAlert("info", ROOM_FOLIO, ROOM_FOLIO_MESSAGE);
          cart.clearOrderAndCustomer();
          return;
        }
        const bill = preferenceBill(snapshot, await billPreferences(heldProfile));
        const stored = await billingService.finalizeOnce(
          billRequest(orderId, bill, method),
          false,
          async () => {
            try {
              await orderApiService.updateOrderWithItems(
                orderId,
                snapshot,
                "in_progress",
                cart.selectedOrderType,
              );
            } catch (error) {
              throw updateFailure(error);
            }
            cart.dispatch({ type: "kotSent", status: "in_progress" });
          },
        );
        await dropOfflineCopy(screenId);
        const job = {
          ...order,
          orderId,
          method,
          tokenNo: cart.sequenceNo,
          tokenNumber: tokenNumber(),
        };
        await printAndTell(
          job,
          rateJobBill(bill, stored.round_off_amount ?? bill.roundOff),
          {
            title: PAYMENT_COMPLETE,
            lines: paymentLines(orderId, method, stored.total),
            printedTail: platformOrder ? PRINTED_IF_AVAILABLE : null,
          },
          heldProfile,
          platformOrder !== null,
        );
        cart.clearOrderAndCustomer();
      });
    },
    [
      cart,
      isOnline,
      takeSnapshot,
      printerReady,
      runAs,
      facts,
      tokenNumber,
      settledWithStay,
      printReceiptWithKotChoice,
      printAndTell,
      showAlert,
    ],
  );

  /** The Cash, Card and UPI presses: a resumed order takes its own road. */
  const payWith = useCallback(
    (method: PaymentMethod) =>
      cart.orderId !== null && cart.loadedOrderStatus !== null
        ? handleQuickPaymentForResumedOrder(method)
        : handleQuickPayment(method),
    [cart, handleQuickPayment, handleQuickPaymentForResumedOrder],
  );

  return { handleQuickPayment, handleQuickPaymentForResumedOrder, payWith };
}
