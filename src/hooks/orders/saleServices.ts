// The services a sale of the order screen reaches (the cloud's order and
// billing calls, the local orders store, the printers), as the sale use
// cases take them. One set per press: the restaurant profile is read at most
// once for the bill, the print choice and the print.
import type { PaymentServices } from "../../domain/orders/payWithMethod";
import type { SaveServices } from "../../domain/orders/saveOrder";
import { billingService } from "../../services/billingService";
import {
  offlineCustomerService,
  type HeldProfileReader,
} from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printTokenSlips } from "../../services/printDispatch";
import {
  DUPLICATE_RETRY,
  generateTempId,
  withDuplicateRetry,
} from "../../services/tempOrderIdService";
import type { BillPreferences } from "../../utils/billArithmetic";
import { createLogger, type Logger } from "../../utils/logger";
import { resumedOrders } from "./resumedOrder";
import type { PrintChoiceActions } from "./usePrintChoice";

/**
 * The restaurant preferences a bill reads, from the action's held profile;
 * an unreadable profile gives none.
 */
export async function billPreferences(
  heldProfile: HeldProfileReader,
  log: Pick<Logger, "warn">,
): Promise<BillPreferences | null> {
  try {
    return (await heldProfile())?.preferences ?? null;
  } catch (error) {
    log.warn("profile not read; the bill takes its defaults", String(error));
    return null;
  }
}

/**
 * A press's services; `logName` names the screen in the log. The bill's
 * printing is the screen's print choice, when the screen prints bills.
 */
export function saleServices(
  logName: string,
  printing?: Pick<PrintChoiceActions, "printReceiptWithKotChoice">,
): PaymentServices {
  const log = createLogger(logName);
  const heldProfile = offlineCustomerService.heldProfileReader();
  return {
    createOrder: async (retry, heldTempId, body) =>
      (
        await withDuplicateRetry(
          DUPLICATE_RETRY[retry],
          heldTempId,
          (tempId) => orderApiService.postOrder(body(tempId)),
          // Neither payment row hands a drawn id back to the screen.
          () => {},
        )
      ).result,
    updateOrder: (orderId, lines, orderType) =>
      orderApiService.updateOrderWithItems(orderId, lines, "in_progress", orderType),
    readOrder: (orderId) => orderApiService.getOrderById(orderId),
    finalizeOnce: (request, triedBefore, beforeBill) =>
      billingService.finalizeOnce(request, triedBefore, beforeBill),
    saveOfflineOrder: (record) => offlineOrderService.saveOfflineOrder(record),
    cloudIdOf: resumedOrders.cloudIdOf,
    dropOfflineCopy: resumedOrders.dropOfflineCopy,
    preferences: () => billPreferences(heldProfile, log),
    printBill: async (job, method) => {
      if (!printing) throw new Error("this screen prints no bills");
      await printing.printReceiptWithKotChoice(job, method, heldProfile);
    },
    printSlips: (slips, orderId) => printTokenSlips(slips, orderId),
    drawTempId: generateTempId,
    log,
  };
}

/**
 * A save's services: the payment dialogs and the source order's cancel come
 * from the screen. The profile is read anew for each bill the save works out.
 */
export function saveServices(
  screen: Pick<SaveServices, "askPayment" | "letSourceGo">,
): SaveServices {
  const log = createLogger("Orders");
  const sale = saleServices("Orders");
  return {
    ...screen,
    createOrder: async (heldTempId, body) =>
      (
        await withDuplicateRetry(
          DUPLICATE_RETRY.save,
          heldTempId,
          (tempId) => orderApiService.postOrder(body(tempId)),
          () => {},
        )
      ).result,
    updateOrder: sale.updateOrder,
    finalizeOnce: sale.finalizeOnce,
    saveOfflineOrder: sale.saveOfflineOrder,
    cloudIdOf: sale.cloudIdOf,
    dropOfflineCopy: sale.dropOfflineCopy,
    drawTempId: sale.drawTempId,
    preferences: () => billPreferences(offlineCustomerService.heldProfileReader(), log),
    log,
  };
}
