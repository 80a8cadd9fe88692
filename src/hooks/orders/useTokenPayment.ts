// The token payment: in token mode the Cash, Card and UPI buttons and the
// keys C, U and I post the cart as a new order, settle it with a zero-charge
// bill (or keep it offline with all charges 0) and print one token slip per
// unit on every printer that takes bills. Online a loaded cloud order is not
// touched: its lines are sold as a new order under a temp id of its own, so
// that the cloud does not take the sale for the loaded order. Offline a
// loaded offline order's sale is stored over its own record (the store keeps
// one per temp id), so the order is listed and replayed once. Online the same
// sale bills the cloud order that record's replay made and drops the record,
// so that no second order comes of it. A modified copy's source is let go
// once the sale stands.
//
// Once the bill is finalised (or the offline record stored) the sale stands:
// a slip failure after that point is told as a warning beside the success
// texts and the cart clears, so that a second press cannot sell it again. An
// order created whose bill then failed becomes the cart's order: the next
// press bills that order and never posts the sale a second time; offline its
// record carries that order's cloud id, so the replay bills it. A failed bill
// may have got through with only its answer lost: the next press first reads
// the order's bill, and a bill the cloud holds is the sale's.
import { useCallback, useRef } from "react";
import {
  cutAtDash,
  errorText,
  failureMessage,
  updateFailure,
} from "../../domain/orders/actionFailure";
import { isOfflineId } from "../../domain/orders/kitchenOrder";
import { withTail, type QuickOrderFacts } from "../../domain/orders/quickPayment";
import {
  TOKEN_EMPTY_MESSAGE,
  TOKEN_ORDER_NOT_CREATED,
  TOKEN_PAYMENT_DONE,
  TOKEN_PAYMENT_FAILED,
  boxesByLine,
  slipsNotPrinted,
  tokenOfflineRecord,
  tokenPaymentLines,
  tokenSlips,
  tokenTotals,
  unitsOf,
  zeroChargeBill,
  tokenOrderBody,
} from "../../domain/orders/tokenMode";
import { billingService } from "../../services/billingService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printTokenSlips } from "../../services/printDispatch";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { OrderItemModel, PaymentMethod } from "../../types/order";
import { getOrderSnapshotFromInputs } from "../../utils/billArithmetic";
import { createLogger } from "../../utils/logger";
import { dropOfflineCopy, resumedCloudId } from "./resumedOrder";
import { EMPTY_ORDER, clearThenCancelSource, type CancelSourceOrder } from "./useKitchenActions";
import type { OrderAlerts } from "./useOrderAlert";
import { loyaltyCustomerPhone, unbilledCloudOrder, type OrderCart } from "./useOrderCart";
import { bringUnbilledOrderUpToDate } from "./useQuickPayment";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

const log = createLogger("OrdersTokenized");

/** The text of every token quantity box, by the menu item id it carries. */
function readTokenBoxes(root: ParentNode = document): Map<string, string> {
  const boxes = new Map<string, string>();
  root.querySelectorAll<HTMLInputElement>("input[data-qty-input]").forEach((box) => {
    const menuId = box.dataset.qtyInput;
    if (menuId) boxes.set(menuId, box.value);
  });
  return boxes;
}

/** The cart with the typed quantities applied to every line of their menu item. */
const tokenSnapshot = (lines: readonly OrderItemModel[]) =>
  getOrderSnapshotFromInputs(lines, boxesByLine(lines, readTokenBoxes()));

export interface TokenPaymentInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: Pick<PrintChoiceActions, "checkPrinterConnection" | "showPrinterErrorAlert">;
  isOnline: boolean;
  /** Asks the recent view to read its list again. */
  refreshOrders: () => void;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
}

export function useTokenPayment({
  cart,
  alerts,
  printing,
  isOnline,
  refreshOrders,
  cancelOriginalOrderIfModified,
}: TokenPaymentInputs) {
  const toast = useToast();
  const running = useRef(false);
  const { showAlert } = alerts;
  const { checkPrinterConnection, showPrinterErrorAlert } = printing;

  /**
   * Posts (or keeps offline, or puts on a loaded offline order's cloud order)
   * and settles the sale; answers the order id the slips carry.
   */
  const record = useCallback(
    async (method: PaymentMethod, facts: QuickOrderFacts): Promise<string | number> => {
      const phone = loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone);
      // A loaded offline order holds the screen's temp id as its own: offline
      // the sale takes the order's record, online the cloud order the record
      // became; a sale posted new never carries that temp id.
      const loaded = cart.orderId !== null && cart.loadedOrderStatus !== null;
      const screenTempId = loaded ? null : cart.tempOrderId;
      if (!isOnline) {
        const offlineId = cart.orderId !== null && isOfflineId(cart.orderId) ? cart.orderId : null;
        const tempId = offlineId ?? screenTempId ?? generateTempId();
        const body = tokenOrderBody(false, facts, tempId, phone);
        const stored = tokenOfflineRecord(body, facts, method);
        // The order an earlier press created is this sale: the replay bills it.
        const unbilled = unbilledCloudOrder(cart);
        if (unbilled !== null) stored.orderData.backend_order_id = unbilled;
        await offlineOrderService.saveOfflineOrder(stored);
        return tempId;
      }
      const screenId = cart.orderId;
      if (loaded && screenId !== null && isOfflineId(screenId)) {
        const cloudId = await resumedCloudId(screenId);
        await billingService.finalizeOnce(
          zeroChargeBill(cloudId, facts.snapshot, method),
          false,
          async () => {
            try {
              await orderApiService.updateOrderWithItems(
                cloudId,
                facts.snapshot,
                "in_progress",
                facts.orderType,
              );
            } catch (error) {
              // A bill over the record's older lines would not be this sale.
              throw updateFailure(error);
            }
          },
        );
        await dropOfflineCopy(screenId);
        return cloudId;
      }
      const unbilled = unbilledCloudOrder(cart);
      let orderId = unbilled;
      if (orderId === null) {
        const { result } = await withDuplicateRetry(
          DUPLICATE_RETRY.tokenPayment,
          screenTempId ?? generateTempId(),
          (tempId) => orderApiService.postOrder(tokenOrderBody(true, facts, tempId, phone)),
          (tempOrderId) => cart.dispatch({ type: "tempIdDrawn", tempOrderId }),
        );
        if (!result) throw new Error(TOKEN_ORDER_NOT_CREATED);
        orderId = result.id;
        // The sale is this order from now on, also where a loaded order held the screen.
        cart.dispatch({ type: "orderCreated", orderId: String(orderId), status: null });
      }
      // The earlier press's bill may have got through with its answer lost.
      await billingService.finalizeOnce(
        zeroChargeBill(orderId, facts.snapshot, method),
        unbilled !== null,
        unbilled === null ? undefined : () => bringUnbilledOrderUpToDate(unbilled, facts),
      );
      return orderId;
    },
    [cart, isOnline],
  );

  const handleTokenPayment = useCallback(
    async (method: PaymentMethod) => {
      if (running.current) return;
      const snapshot = tokenSnapshot(cart.linesNow());
      if (snapshot.length === 0) {
        showAlert("warning", EMPTY_ORDER, TOKEN_EMPTY_MESSAGE);
        return;
      }
      if (!checkPrinterConnection()) {
        showPrinterErrorAlert();
        return;
      }
      running.current = true;
      cart.dispatch({ type: "actionStarted", action: method });
      try {
        const facts = { snapshot, table: cart.selectedTable, orderType: cart.selectedOrderType };
        let orderId: string | number;
        try {
          orderId = await record(method, facts);
        } catch (error) {
          showAlert("error", TOKEN_PAYMENT_FAILED, cutAtDash(failureMessage(error)));
          return;
        }
        const lines = tokenPaymentLines(orderId, unitsOf(snapshot), tokenTotals(snapshot).total);
        try {
          await printTokenSlips(tokenSlips(snapshot), orderId);
          toast.success(TOKEN_PAYMENT_DONE, lines);
        } catch (error) {
          log.error("the slips of a paid token order were not printed", errorText(error));
          toast.warning(TOKEN_PAYMENT_DONE, withTail(lines, slipsNotPrinted(errorText(error))));
        }
        clearThenCancelSource(cart, cancelOriginalOrderIfModified);
        refreshOrders();
      } finally {
        cart.dispatch({ type: "actionEnded" });
        running.current = false;
      }
    },
    [
      cart,
      record,
      showAlert,
      checkPrinterConnection,
      showPrinterErrorAlert,
      toast,
      refreshOrders,
      cancelOriginalOrderIfModified,
    ],
  );

  return { handleTokenPayment };
}
