// The final bill: the full settlement of the cart through the advanced
// billing dialog. Opening checks the cart and the printers and takes the
// dialog's starting values from the restaurant profile; the payment handler
// then settles along one of four roads: Check-In (bill now, payment later),
// the offline record, a delivery-platform order (no cloud bill), or a cloud
// order with a finalised bill. The handler never throws: a failure is told
// in the screen's alert and answered false, which leaves the dialog open for
// another try.
//
// One sale, one cloud order: once this flow has created the cloud order
// (in progress, or checked in), the flow and the screen keep its id, so a
// try after a later step failed (the bill, the printing) settles that same
// order instead of creating a second one. A failed bill may have got
// through with only its answer lost: before billing such an order again the
// flow reads its bill, and a bill the cloud holds settles the payment. And
// once the cloud bill is finalised or the offline record stored, the
// payment stands: a print failure then is told as a warning beside the
// success texts, the screen clears, and nothing is sent again.
//
// Online, an order taken offline and loaded is settled (or checked in) as the
// cloud order its replay made; its local copy goes once that order is
// written, so that the replay never brings a second or an older order.
import { useCallback, useRef } from "react";
import { cutAtDash, errorText, failureMessage } from "../../domain/orders/actionFailure";
import type { BillingData, BillingMethod } from "../../domain/orders/billingChoice";
import {
  BILL_FINALIZED_OFFLINE,
  CHECK_IN_CREATE_FAILED,
  CHECK_IN_DONE,
  CHECK_IN_FAILED,
  CHECK_IN_PAYMENT,
  CHECK_IN_SAVE_FAILED,
  EMPTY_FINAL_BILL_MESSAGE,
  FINALIZED_OFFLINE_MESSAGE,
  FINALIZE_FAILED,
  FINAL_PAYMENT_COMPLETE,
  PAYMENT_PROCESSED,
  checkInMessage,
  dialogBill,
  finalBillJob,
  finalBillRecord,
  finalBillStart,
  processedLines,
  type FinalJobFacts,
} from "../../domain/orders/finalBill";
import { cloudOrderBody, isOfflineId } from "../../domain/orders/kitchenOrder";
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
} from "../../domain/orders/quickPayment";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { tokenCheckIn } from "../../domain/orders/tokenCheckIn";
import { tokenDialogStart } from "../../domain/orders/tokenMode";
import { useLanguage } from "../../context/LanguageContext";
import { useSettlementDialogs } from "../../context/SettlementDialogsContext";
import { billingService } from "../../services/billingService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import type { ReceiptData } from "../../services/printDispatch";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderApiResponse, PaymentMethod } from "../../types/order";
import { calculateBill } from "../../utils/billArithmetic";
import { createLogger } from "../../utils/logger";
import { NotSyncedError, dropOfflineCopy, resumedCloudId } from "./resumedOrder";
import { EMPTY_ORDER, clearThenCancelSource, type CancelSourceOrder } from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import {
  loyaltyCustomerPhone,
  unbilledCloudOrder,
  type LoadedOrderStatus,
  type OrderCart,
} from "./useOrderCart";
import type { OrderDialogs } from "./useOrderDialogs";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

const log = createLogger("Orders");

export interface FinalBillInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  dialogs: Pick<OrderDialogs, "setSplitPaymentModalProps">;
  isOnline: boolean;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
  /**
   * Token mode: the dialog starts with no discount or service charge and
   * offers no split, Check-In stays on the device, and no token number is
   * printed.
   */
  tokenMode?: boolean;
}

/** The screen as the flow began, and the cloud order it created since. */
interface FinalBillFlow {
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

/** How the bill is paid: one method for the whole total, or the parts of a split. */
type Settlement =
  { method: PaymentMethod; split: null } | { method: "split"; split: SplitPaymentResult };

/** A told outcome: the title, its lines, and the closing paragraph once printed. */
interface Outcome {
  title: string;
  lines: string;
  printedTail: string | null;
}

const isCloudId = (orderId: string | null): orderId is string =>
  orderId !== null && !isOfflineId(orderId);

/** Online, the screen's offline order id, whose cloud order the flow works on; else null. */
const replayedOfflineId = (flow: FinalBillFlow): string | null =>
  flow.online && flow.orderId !== null && isOfflineId(flow.orderId) ? flow.orderId : null;

export function useFinalBill({
  cart,
  alerts,
  printing,
  dialogs,
  isOnline,
  cancelOriginalOrderIfModified,
  tokenMode = false,
}: FinalBillInputs) {
  const { t } = useLanguage();
  const { showAdvancedBillingPopup } = useSettlementDialogs();
  const toast = useToast();
  const open = useRef(false);
  const { showAlert } = alerts;
  const { checkPrinterConnection, showPrinterErrorAlert, printReceiptWithKotChoice } = printing;
  const { setSplitPaymentModalProps } = dialogs;

  /** Shows the split dialog; the parts after Confirm, null after a cancel. */
  const openSplitPaymentModal = useCallback(
    (billTotal: number) =>
      new Promise<SplitPaymentResult | null>((resolve) => {
        setSplitPaymentModalProps({
          isOpen: true,
          billTotal,
          resolve: (result) => {
            setSplitPaymentModalProps(null);
            resolve(result);
          },
        });
      }),
    [setSplitPaymentModalProps],
  );

  const clearAndCancelSource = useCallback(
    () => clearThenCancelSource(cart, cancelOriginalOrderIfModified),
    [cart, cancelOriginalOrderIfModified],
  );

  /**
   * The flow and the screen keep a cloud order this flow created, with the
   * status it was created in: an action that fails later puts that one back.
   */
  const keepCreated = useCallback(
    (flow: FinalBillFlow, created: OrderApiResponse, status: LoadedOrderStatus) => {
      flow.orderId = String(created.id);
      // The screen's other actions then settle this order rather than create another.
      cart.dispatch({ type: "orderCreated", orderId: String(created.id), status });
    },
    [cart],
  );

  /** Prints a paid bill and tells it; a print failure turns the toast into a warning. */
  const printAndTell = useCallback(
    async (job: ReceiptData, method: BillingMethod, outcome: Outcome) => {
      try {
        await printReceiptWithKotChoice(job, method);
      } catch (error) {
        log.error("the final bill was not printed", errorText(error));
        toast.warning(outcome.title, withTail(outcome.lines, notPrinted(errorText(error))));
        return;
      }
      toast.success(outcome.title, withTail(outcome.lines, outcome.printedTail));
    },
    [printReceiptWithKotChoice, toast],
  );

  const checkIn = useCallback(
    async (flow: FinalBillFlow, data: BillingData): Promise<boolean> => {
      const offlineId = replayedOfflineId(flow);
      const existing = isCloudId(flow.orderId) || offlineId !== null;
      try {
        let orderId: number;
        let tokenNo: string | number | null;
        if (existing) {
          orderId = await resumedCloudId(flow.orderId!);
          await orderApiService.updateOrderWithItems(
            orderId,
            flow.order.snapshot,
            "checked_in",
            flow.order.orderType,
          );
          if (offlineId !== null) await dropOfflineCopy(offlineId);
          // The cloud now holds it checked in: an action that fails later puts that back.
          cart.dispatch({ type: "checkedIn" });
          tokenNo = flow.checkInToken ?? flow.sequenceNo;
        } else {
          const tempId = flow.tempOrderId ?? generateTempId();
          const created = await orderApiService.postOrder(
            cloudOrderBody(
              "checked_in",
              {
                cart: flow.order.snapshot,
                table: flow.order.table,
                orderType: flow.order.orderType,
              },
              tempId,
              flow.customerPhone || null,
            ),
          );
          keepCreated(flow, created, "checked_in");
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
        await printReceiptWithKotChoice(job, "check_in");
        toast.success(CHECK_IN_DONE, checkInMessage(orderId));
        clearAndCancelSource();
        return true;
      } catch (error) {
        log.error("check-in failed", errorText(error));
        let message = existing ? CHECK_IN_SAVE_FAILED : CHECK_IN_CREATE_FAILED;
        if (error instanceof NotSyncedError) message = error.message;
        showAlert("error", CHECK_IN_FAILED, message);
        return false;
      }
    },
    [cart, keepCreated, printReceiptWithKotChoice, toast, clearAndCancelSource, showAlert],
  );

  /** The offline, delivery-platform and cloud-bill roads; a failure throws. */
  const settle = useCallback(
    async (flow: FinalBillFlow, paid: Settlement, data: BillingData): Promise<void> => {
      const { method } = paid;
      const jobFacts = (orderId: string | number): Omit<FinalJobFacts, "marks"> => ({
        ...flow.order,
        orderId,
        tokenNo: flow.sequenceNo,
        tokenNumber: flow.sequenceNo ?? flow.currentSequenceNo,
        paymentMethod: method,
      });

      if (!flow.online) {
        const recordId = flow.orderId ?? flow.tempOrderId ?? generateTempId();
        const backendId = isCloudId(flow.orderId) ? Number(flow.orderId) : null;
        await offlineOrderService.saveOfflineOrder(
          finalBillRecord(recordId, flow.order, data, method, flow.phone, backendId),
        );
        const job = finalBillJob({ ...jobFacts(recordId), marks: { isFinaliseBill: true } }, data);
        await printAndTell(job, method, {
          title: BILL_FINALIZED_OFFLINE,
          lines: FINALIZED_OFFLINE_MESSAGE,
          printedTail: null,
        });
        clearAndCancelSource();
        return;
      }

      let orderId: string | number;
      const offlineId = flow.platformOrder ? null : replayedOfflineId(flow);
      // Brings an order the screen holds up to date; never run over a bill the cloud holds.
      let beforeBill: (() => Promise<void>) | undefined;
      if (flow.orderId === null) {
        if (flow.platformOrder) {
          orderId = flow.platformOrder.order_id ?? "";
        } else {
          const { result, tempId } = await withDuplicateRetry(
            DUPLICATE_RETRY.finalBill,
            flow.tempOrderId ?? generateTempId(),
            (tempId) =>
              orderApiService.postOrder(quickOrderBody(true, flow.order, tempId, flow.phone)),
            (tempOrderId) => cart.dispatch({ type: "tempIdDrawn", tempOrderId }),
          );
          cart.dispatch({ type: "tempIdDrawn", tempOrderId: tempId });
          flow.tempOrderId = tempId;
          // Token mode's bills carry no token number: the cloud's daily number stays off them.
          flow.currentSequenceNo = tokenMode ? null : (result.sequence_no ?? null);
          cart.dispatch({ type: "tokenNumbersSet", currentSequenceNo: flow.currentSequenceNo });
          keepCreated(flow, result, "in_progress");
          orderId = result.id;
        }
      } else {
        const heldId = offlineId === null ? flow.orderId : await resumedCloudId(offlineId);
        orderId = heldId;
        beforeBill = async () => {
          try {
            await orderApiService.updateOrderWithItems(
              Number(heldId),
              flow.order.snapshot,
              "in_progress",
              flow.order.orderType,
            );
          } catch (error) {
            log.warn("order not brought up to date; billed as stored", errorText(error));
          }
        };
      }

      if (flow.platformOrder) {
        const job = finalBillJob({ ...jobFacts(orderId), marks: {} }, data);
        await printReceiptWithKotChoice(job, method).catch((error: unknown) =>
          log.error("the platform order's bill was not printed", errorText(error)),
        );
        toast.success(
          PAYMENT_PROCESSED,
          withTail(processedLines(orderId, data.finalTotal), PRINTED_IF_AVAILABLE),
        );
        cart.clearOrderAndCustomer();
        return;
      }

      const cloudId = parseInt(String(orderId), 10);
      // An earlier try's bill of this order may have got through with its answer lost.
      const stored = await billingService.finalizeOnce(
        billRequest(cloudId, dialogBill(data), paid.split ? paid.split.payments : paid.method),
        flow.billTriedBefore,
        beforeBill,
      );
      if (offlineId !== null) await dropOfflineCopy(offlineId);
      const job = finalBillJob(
        {
          ...jobFacts(cloudId),
          paymentMethod: paid.split ? "SPLIT" : method,
          marks: { isFinaliseBill: true },
          roundingAdj: stored.round_off_amount ?? data.roundingAdj,
        },
        data,
      );
      await printAndTell(job, method, {
        title: FINAL_PAYMENT_COMPLETE,
        lines: paymentLines(cloudId, method, stored.total),
        printedTail: PRINTED,
      });
      clearAndCancelSource();
    },
    [
      cart,
      keepCreated,
      printAndTell,
      printReceiptWithKotChoice,
      toast,
      clearAndCancelSource,
      tokenMode,
    ],
  );

  const handlePopupPayment = useCallback(
    async (flow: FinalBillFlow, method: BillingMethod, data: BillingData): Promise<boolean> => {
      let paid: Settlement;
      if (method === "split") {
        const split = await openSplitPaymentModal(data.finalTotal);
        if (!split) return false;
        paid = { method, split };
      } else if ((method === "check_in" || data.isCheckIn) && tokenMode) {
        return tokenCheckIn(flow, data, {
          print: printReceiptWithKotChoice,
          told: toast.success,
          showAlert,
          clearAndCancelSource,
          log: (text) => log.error(text),
        });
      } else if (method === "check_in" || data.isCheckIn) {
        return checkIn(flow, data);
      } else {
        paid = { method, split: null };
      }
      try {
        await settle(flow, paid, data);
        return true;
      } catch (error) {
        showAlert("error", PAYMENT_FAILED, cutAtDash(failureMessage(error)));
        return false;
      }
    },
    [
      openSplitPaymentModal,
      checkIn,
      settle,
      showAlert,
      tokenMode,
      printReceiptWithKotChoice,
      toast,
      clearAndCancelSource,
    ],
  );

  const handleFinaliseBill = useCallback(async () => {
    if (open.current) return;
    const lines = cart.linesNow();
    if (lines.length === 0) {
      showAlert("warning", EMPTY_ORDER, EMPTY_FINAL_BILL_MESSAGE);
      return;
    }
    const platformOrder = cart.onlineOrderDetails;
    if (!platformOrder && !checkPrinterConnection()) {
      showPrinterErrorAlert();
      return;
    }
    open.current = true;
    try {
      const screenValues = {
        cgstPercent: cart.cgstPercentage,
        sgstPercent: cart.sgstPercentage,
        serviceCharge: cart.serviceCharge,
        discount: cart.discount,
      };
      const { subtotal } = calculateBill(lines, cart);
      let preferences = null;
      try {
        preferences = (await offlineCustomerService.getHeldCustomerDetails())?.preferences ?? null;
      } catch (error) {
        log.warn("profile not read; the bill starts from the screen's values", errorText(error));
      }
      const start = tokenMode
        ? tokenDialogStart(
            preferences?.cgst ?? cart.cgstPercentage,
            preferences?.sgst ?? cart.sgstPercentage,
          )
        : finalBillStart(screenValues, preferences, subtotal);
      const flow: FinalBillFlow = {
        order: { snapshot: lines, table: cart.selectedTable, orderType: cart.selectedOrderType },
        orderId: cart.orderId,
        tempOrderId: cart.tempOrderId,
        sequenceNo: tokenMode ? null : cart.sequenceNoRef.current,
        currentSequenceNo: tokenMode ? null : cart.currentSequenceNo,
        checkInToken: null,
        phone: loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone),
        customerPhone: cart.customerPhone,
        platformOrder,
        online: isOnline,
        billTriedBefore: unbilledCloudOrder(cart) !== null,
      };
      await showAdvancedBillingPopup(
        cart.orderId ?? cart.tempOrderId ?? "0",
        subtotal,
        start.cgstPercent,
        start.sgstPercent,
        start.serviceCharge,
        start.discount,
        cart.tip,
        lines,
        (method, data) => handlePopupPayment(flow, method, data),
        { t, online: isOnline, tokenMode },
      );
    } catch (error) {
      showAlert("error", FINALIZE_FAILED, cutAtDash(failureMessage(error)));
    } finally {
      open.current = false;
      cart.dispatch({ type: "actionEnded" });
    }
  }, [
    cart,
    isOnline,
    t,
    showAlert,
    checkPrinterConnection,
    showPrinterErrorAlert,
    handlePopupPayment,
    tokenMode,
    showAdvancedBillingPopup,
  ]);

  return { handleFinaliseBill, openSplitPaymentModal };
}
