// The two actions that keep an order open: the KOT (save the order as
// "in_progress" and print only what the kitchen has not seen) and the park
// (save it as "parked", print nothing). Each serves a new cart, a resumed
// order and, offline, a record in the local orders store; the KOT also
// serves a loaded delivery-platform order, which is never saved.
//
// An action keeps the road it started on when the network changes while it
// runs. A failed KOT print puts a resumed order's status back; the lines it
// wrote stay, and nothing else is undone (created orders and offline records
// stay). Online, an order taken offline and loaded is worked on as the cloud
// order its replay made, and its local copy goes once that order is updated;
// an order a payment of the cart created before its bill failed is updated,
// never posted again.
import { useCallback, useRef } from "react";
import {
  cutAtDash,
  errorText,
  failureMessage,
  updateFailure,
} from "../../domain/orders/actionFailure";
import {
  KOT_TAIL_OFFLINE,
  KOT_TAIL_RESUMED,
  KOT_TAIL_SAVED,
  kitchenLines,
  kotCopies,
  kotJob,
  kotToastMessage,
  tokenKotToastMessage,
  offlineRecord,
  orderBody,
  parkToastMessage,
  rememberOrderCustomer,
  type KitchenAction,
} from "../../domain/orders/kitchenOrder";
import {
  offlineCustomerService,
  type HeldProfileReader,
} from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt, type ReceiptData } from "../../services/printDispatch";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { OrderApiResponse } from "../../types/order";
import { calculateBill } from "../../utils/billArithmetic";
import { createLogger } from "../../utils/logger";
import { dropOfflineCopy, resumedCloudId } from "./resumedOrder";
import type { OrderAlerts } from "./useOrderAlert";
import {
  loyaltyCustomerPhone,
  unbilledCloudOrder,
  type LoadedOrderStatus,
  type OrderCart,
} from "./useOrderCart";
import type { PrintChoiceActions } from "./usePrintChoice";
import { useToast } from "../useToast";

const log = createLogger("Orders");

export const EMPTY_ORDER = "Empty Order";
export const EMPTY_ORDER_MESSAGE = "Please add items to order";
const NO_NEW_ITEMS = "No New Items";
const NO_NEW_ITEMS_MESSAGE = "All items in this order have already been printed to the kitchen.";
const NO_KOT_ORDER_ID = "Failed to resolve KOT order ID before printing.";
const PRINTER_WORDS = /printer|bluetooth|usb/i;
const REFUSED_AS_FOREIGN = (text: string) => text.includes("403") || /not authorized/i.test(text);

/** Cancels the order a modified cart replaces; left out while no order is being modified. */
export type CancelSourceOrder = () => Promise<void>;

export interface KitchenActionInputs {
  cart: OrderCart;
  alerts: OrderAlerts;
  printing: PrintChoiceActions;
  isOnline: boolean;
  cancelOriginalOrderIfModified?: CancelSourceOrder;
  /**
   * Token mode: one KOT copy and a toast without a copy count, no token
   * number on the ticket, no diner kept under the order, and a refused update
   * of a resumed order is a failure, never a reason to create a new one.
   */
  tokenMode?: boolean;
}

/** Clears the screen, then lets the order a modified cart replaces go, in the background. */
export function clearThenCancelSource(
  cart: Pick<OrderCart, "clearOrderAndCustomer">,
  cancelOriginalOrderIfModified?: CancelSourceOrder,
): void {
  cart.clearOrderAndCustomer();
  cancelOriginalOrderIfModified?.().catch((error: unknown) =>
    log.error("the replaced order was not cancelled", String(error)),
  );
}

const printerFailureMessage = (text: string) =>
  `Unable to print KOT.\n\n${text}\n\n` +
  "Please ensure a printer is connected and configured in Settings > Printer Configuration.";

/** The order a KOT goes out for: the ticket's id and token, and the toast's last line. */
interface KotOrder {
  id: string | null;
  tokenNo: number | null;
  tail: string;
  /** The cloud id of a resumed order whose status was changed and goes back when the print fails. */
  statusChangedOn?: number;
}

export function useKitchenActions({
  cart,
  alerts,
  printing,
  isOnline,
  cancelOriginalOrderIfModified,
  tokenMode = false,
}: KitchenActionInputs) {
  const toast = useToast();
  const running = useRef(false);
  const { showAlert } = alerts;
  const { checkPrinterConnection, showPrinterErrorAlert } = printing;

  /** Creates the cloud order, drawing a fresh temp id for each duplicate the cloud refuses. */
  const createOrder = useCallback(
    async (action: KitchenAction): Promise<OrderApiResponse> => {
      const facts = {
        cart: cart.linesNow(),
        table: cart.selectedTable,
        orderType: cart.selectedOrderType,
      };
      const phone = loyaltyCustomerPhone(cart.selectedCustomer, cart.customerPhone);
      const { result } = await withDuplicateRetry(
        DUPLICATE_RETRY[action],
        cart.tempOrderId ?? generateTempId(),
        (tempId) => orderApiService.postOrder(orderBody(action, facts, tempId, phone)),
        (tempOrderId) => cart.dispatch({ type: "tempIdDrawn", tempOrderId }),
      );
      return result;
    },
    [cart],
  );

  /** Takes the created order's id and token number as the screen's own. */
  const adoptCreated = useCallback(
    (created: OrderApiResponse, status: LoadedOrderStatus) => {
      const token = created.sequence_no ?? null;
      cart.dispatch({ type: "orderCreated", orderId: String(created.id), status, token });
      return token;
    },
    [cart],
  );

  /**
   * Brings the cloud order that a payment of this cart created before its
   * bill failed up to the cart, in `status`, as the screen's own order: it is
   * this sale, and posting the cart again would make a second order of it.
   */
  const updateUnbilled = useCallback(
    async (orderId: number, status: LoadedOrderStatus) => {
      try {
        await orderApiService.updateOrderWithItems(
          orderId,
          cart.linesNow(),
          status,
          cart.selectedOrderType,
        );
      } catch (error) {
        throw updateFailure(error);
      }
      cart.dispatch({ type: "kotSent", status });
    },
    [cart],
  );

  /** Writes the offline record; answers the temp id it was kept under. */
  const saveOffline = useCallback(
    async (action: KitchenAction): Promise<string> => {
      const lines = cart.linesNow();
      const bill = calculateBill(lines, cart);
      const record = offlineRecord(
        action,
        {
          cart: lines,
          table: cart.selectedTable,
          orderType: cart.selectedOrderType,
          orderId: cart.orderId,
          tempOrderId: cart.tempOrderId,
          finalTotal: bill.finalTotal,
        },
        generateTempId,
      );
      await offlineOrderService.saveOfflineOrder(record);
      return record.tempId;
    },
    [cart],
  );

  const clearAndCancelSource = useCallback(
    () => clearThenCancelSource(cart, cancelOriginalOrderIfModified),
    [cart, cancelOriginalOrderIfModified],
  );

  /**
   * Clears the screen and keeps the diner's phone under the order. The phone
   * is written after the clear, which forgets the entry of the order it held.
   */
  const finish = useCallback(
    (orderId: string) => {
      const phone = cart.customerPhone || cart.selectedCustomer?.phone;
      clearAndCancelSource();
      if (phone && !tokenMode) rememberOrderCustomer(orderId, phone);
    },
    [cart, clearAndCancelSource, tokenMode],
  );

  /** Runs an action with its busy mark; a second press while one runs is ignored. */
  const runAs = useCallback(
    async (action: KitchenAction, body: () => Promise<void>) => {
      running.current = true;
      cart.dispatch({ type: "actionStarted", action });
      try {
        await body();
      } finally {
        cart.dispatch({ type: "actionEnded" });
        running.current = false;
      }
    },
    [cart],
  );

  /** Whether the action may start: none runs and the cart holds lines. */
  const mayStart = useCallback(() => {
    if (running.current) return false;
    if (cart.linesNow().length > 0) return true;
    showAlert("warning", EMPTY_ORDER, EMPTY_ORDER_MESSAGE);
    return false;
  }, [cart, showAlert]);

  /**
   * Saves the order for the KOT and answers the id the ticket carries. Only
   * a successful update of a resumed order changes a status to put back.
   */
  const saveForKot = useCallback(async (): Promise<KotOrder> => {
    const platformOrder = cart.onlineOrderDetails;
    if (platformOrder) {
      return { id: platformOrder.order_id ?? null, tokenNo: null, tail: KOT_TAIL_SAVED };
    }
    if (!isOnline) {
      const id = await saveOffline("kot");
      return {
        id,
        tokenNo: null,
        tail: cart.orderId !== null ? KOT_TAIL_RESUMED : KOT_TAIL_OFFLINE,
      };
    }
    const screenId = cart.orderId;
    if (screenId !== null && cart.loadedOrderStatus !== null) {
      const cloudId = await resumedCloudId(screenId);
      try {
        await orderApiService.updateOrderWithItems(
          cloudId,
          cart.linesNow(),
          "in_progress",
          cart.selectedOrderType,
        );
        cart.dispatch({ type: "kotSent", status: "in_progress" });
        await dropOfflineCopy(screenId);
        return {
          id: String(cloudId),
          tokenNo: null,
          tail: KOT_TAIL_RESUMED,
          statusChangedOn: cloudId,
        };
      } catch (error) {
        // An id left over from another login or account: the order starts anew.
        if (tokenMode || !REFUSED_AS_FOREIGN(errorText(error))) throw updateFailure(error);
      }
    }
    const unbilled = unbilledCloudOrder(cart);
    if (unbilled !== null) {
      await updateUnbilled(unbilled, "in_progress");
      const tokenNo = tokenMode ? null : cart.currentSequenceNo;
      return { id: String(unbilled), tokenNo, tail: KOT_TAIL_SAVED };
    }
    const created = await createOrder("kot");
    const tokenNo = adoptCreated(created, "in_progress");
    return { id: String(created.id), tokenNo: tokenMode ? null : tokenNo, tail: KOT_TAIL_SAVED };
  }, [cart, isOnline, saveOffline, createOrder, adoptCreated, updateUnbilled, tokenMode]);

  /** Prints the copies one after the other; a delivery-platform order's failure only stops them. */
  const printCopies = useCallback(
    async (job: ReceiptData, copies: number, heldProfile: HeldProfileReader) => {
      for (let copy = 0; copy < copies; copy++) {
        if (!cart.onlineOrderDetails) {
          await printOrderReceipt(job, undefined, heldProfile);
          continue;
        }
        try {
          await printOrderReceipt(job, undefined, heldProfile);
        } catch (error) {
          // The platform already has the order; a missing ticket must not hold the kitchen up.
          log.warn("KOT of a delivery-platform order not printed", String(error));
          return;
        }
      }
    },
    [cart],
  );

  const handlePrintKOT = useCallback(async () => {
    if (!mayStart()) return;
    if (!cart.onlineOrderDetails && !checkPrinterConnection()) {
      showPrinterErrorAlert();
      return;
    }
    const lines = cart.linesNow();
    const rememberedStatus = cart.loadedOrderStatus;
    await runAs("kot", async () => {
      let statusChangedOn: number | null = null;
      try {
        const order = await saveForKot();
        statusChangedOn = order.statusChangedOn ?? null;
        const kitchen = kitchenLines(lines);
        if (kitchen.length === 0) {
          showAlert("warning", NO_NEW_ITEMS, NO_NEW_ITEMS_MESSAGE);
          return;
        }
        if (order.id === null) throw new Error(NO_KOT_ORDER_ID);
        const job = kotJob(kitchen, {
          orderId: order.id,
          tokenNo: order.tokenNo,
          orderType: cart.selectedOrderType,
          table: cart.selectedTable,
          tokenNumber: tokenMode ? null : cart.sequenceNoRef.current,
        });
        // One read of the profile for the copy count and every copy's print.
        const heldProfile = offlineCustomerService.heldProfileReader();
        const profile = await heldProfile().catch(() => null);
        const copies = tokenMode ? 1 : kotCopies(profile?.preferences);
        await printCopies(job, copies, heldProfile);
        toast.success(
          "KOT Printed",
          tokenMode
            ? tokenKotToastMessage(order.id, kitchen.length, order.tail)
            : kotToastMessage(order.id, kitchen.length, copies, order.tail),
        );
        finish(order.id);
      } catch (error) {
        if (statusChangedOn !== null) {
          try {
            await orderApiService.updateOrderWithItems(
              statusChangedOn,
              lines,
              rememberedStatus ?? "in_progress",
            );
          } catch (undoError) {
            log.error("the order's status was not put back", String(undoError));
          }
          cart.dispatch({ type: "statusSet", status: rememberedStatus });
        }
        const text = failureMessage(error);
        if (PRINTER_WORDS.test(text)) {
          showAlert("error", "Printer Not Connected", printerFailureMessage(text));
        } else {
          showAlert("error", "KOT Failed", cutAtDash(text));
        }
      }
    });
  }, [
    cart,
    mayStart,
    runAs,
    showAlert,
    checkPrinterConnection,
    showPrinterErrorAlert,
    saveForKot,
    printCopies,
    finish,
    toast,
    tokenMode,
  ]);

  const handleParkOrder = useCallback(async () => {
    // A delivery-platform order is the platform's, handled through its own
    // flow: the screen offers no Park for it, and P does nothing either.
    if (cart.onlineOrderDetails) return;
    if (!mayStart()) return;
    await runAs("park", async () => {
      try {
        if (!isOnline) {
          await saveOffline("park");
          toast.success(
            "Order Parked Offline",
            "Order saved locally. Don't forget to sync when back online!",
          );
          clearAndCancelSource();
          return;
        }
        const screenId = cart.orderId;
        const resumed = screenId !== null && cart.loadedOrderStatus !== null;
        const unbilled = unbilledCloudOrder(cart);
        let parkedId: string;
        if (resumed) {
          const cloudId = await resumedCloudId(screenId);
          try {
            await orderApiService.updateOrderWithItems(
              cloudId,
              cart.linesNow(),
              "parked",
              cart.selectedOrderType,
            );
          } catch (error) {
            throw updateFailure(error);
          }
          cart.dispatch({ type: "parked" });
          await dropOfflineCopy(screenId);
          parkedId = String(cloudId);
        } else if (unbilled !== null) {
          await updateUnbilled(unbilled, "parked");
          parkedId = String(unbilled);
        } else {
          const created = await createOrder("park");
          adoptCreated(created, "parked");
          parkedId = String(created.id);
        }
        toast.success("Order Parked", parkToastMessage(parkedId, resumed));
        finish(parkedId);
      } catch (error) {
        showAlert("error", "Park Failed", cutAtDash(failureMessage(error)));
      }
    });
  }, [
    cart,
    isOnline,
    mayStart,
    runAs,
    showAlert,
    saveOffline,
    createOrder,
    adoptCreated,
    updateUnbilled,
    finish,
    clearAndCancelSource,
    toast,
  ]);

  return { handlePrintKOT, handleParkOrder };
}
