// Token mode's Check-In from the advanced billing dialog: the bill is
// printed now and paid later from the recent view, and nothing is sent to
// the cloud. A cart that already has a cloud order is remembered in the
// check-in record under that id; any other cart is kept on the device as a
// local check-in order under its temp id (replacing a stored offline order of
// that id), which the offline sync never sends.
import { offlineOrderService } from "../../services/offlineOrderService";
import type { ReceiptData } from "../../services/printDispatch";
import { generateTempId } from "../../services/tempOrderIdService";
import type { AlertType } from "../../types/feedback";
import { cutAtDash, errorText, failureMessage } from "./actionFailure";
import type { BillingData, BillingMethod } from "./billingChoice";
import { CHECK_IN_DONE, CHECK_IN_FAILED, CHECK_IN_PAYMENT, finalBillJob } from "./finalBill";
import { isOfflineId } from "./kitchenOrder";
import { PAYMENT_FAILED, type QuickOrderFacts } from "./quickPayment";
import { CHECK_IN_ORDERS_KEY, readCheckInRecords } from "./recentOrderRows";
import {
  CHECK_IN_MARK_FAILED,
  checkInRecord,
  localCheckInOrder,
  tokenCheckInMessage,
  withCheckInRecord,
} from "./tokenMode";

export interface TokenCheckInFacts {
  order: QuickOrderFacts;
  /** The screen's order id: a cloud id, an offline temp id, or none. */
  orderId: string | null;
  tempOrderId: string | null;
}

export interface TokenCheckInActions {
  print: (job: ReceiptData, method: BillingMethod) => Promise<unknown>;
  told: (title: string, message: string) => void;
  showAlert: (type: AlertType, title: string, message: string) => void;
  /** Clears the screen and lets a modified order go, in the background. */
  clearAndCancelSource: () => void;
  log: (text: string) => void;
}

const checkInJob = (orderId: string, facts: TokenCheckInFacts, data: BillingData) =>
  finalBillJob(
    {
      ...facts.order,
      orderId,
      tokenNo: null,
      tokenNumber: null,
      paymentMethod: CHECK_IN_PAYMENT,
      marks: { isCheckIn: true },
    },
    data,
  );

/** Answers true once checked in (the dialog closes); false after the failure alert. */
export async function tokenCheckIn(
  facts: TokenCheckInFacts,
  data: BillingData,
  act: TokenCheckInActions,
): Promise<boolean> {
  const { orderId } = facts;
  if (orderId !== null && !isOfflineId(orderId)) {
    try {
      const record = checkInRecord(Number(orderId), facts.order, data);
      const records = withCheckInRecord(readCheckInRecords(), record);
      localStorage.setItem(CHECK_IN_ORDERS_KEY, JSON.stringify(records));
      await act.print(checkInJob(`#${orderId}`, facts, data), "check_in");
    } catch (error) {
      act.log(`check-in of order ${orderId} failed: ${errorText(error)}`);
      act.showAlert("error", CHECK_IN_FAILED, CHECK_IN_MARK_FAILED);
      return false;
    }
    act.told(CHECK_IN_DONE, tokenCheckInMessage(`Order #${orderId}`));
    act.clearAndCancelSource();
    return true;
  }
  const tempId = orderId ?? facts.tempOrderId ?? generateTempId();
  try {
    await offlineOrderService.saveCheckInOrder(localCheckInOrder(tempId, facts.order, data));
    await act.print(checkInJob(`#CHK-${tempId}`, facts, data), "check_in");
  } catch (error) {
    act.log(`check-in of ${tempId} failed: ${errorText(error)}`);
    act.showAlert("error", PAYMENT_FAILED, cutAtDash(failureMessage(error)));
    return false;
  }
  act.told(CHECK_IN_DONE, tokenCheckInMessage(`Temp Bill ID: ${tempId}`));
  act.clearAndCancelSource();
  return true;
}
