// "Save Order" of the bill pane: the payment is taken and the bill finalised
// without printing anything. Online the order is created (or a resumed one
// updated) and billed; offline it is kept as a finalised local record that
// the replay sends later. An order that a payment or an earlier save of the
// cart created before its bill failed is that sale's order: it is billed (or
// its record carries its cloud id), never posted again. A failed bill may
// have got through with only its answer lost: the next save first reads the
// order's bill, and a bill the cloud holds is the save's.
//
// The flow takes its services and the order state and answers the events to
// apply and what to tell the cashier; it changes nothing itself.
import type { OrderItemModel, PaymentMethod } from "../../types/order";
import {
  offlineBill,
  preferenceBill,
  type BillPreferences,
  type RateBill,
} from "../../utils/billArithmetic";
import { errorText } from "../../utils/errorText";
import { cutAtDash, updateFailure } from "./actionFailure";
import { cloudOrderBody, isOfflineId } from "./kitchenOrder";
import type { OrderEvent, OrderState } from "./orderReducer";
import { bringUpToDate, holdsLoadedOrder, type PaymentServices } from "./payWithMethod";
import { EMPTY_ORDER, EMPTY_ORDER_MESSAGE, type ActionOutcome, type Told } from "./kitchenUseCases";
import {
  billRequest,
  offlinePaymentRecord,
  quickOrderBody,
  type PaymentPart,
  type QuickOrderFacts,
} from "./quickPayment";
import { loyaltyCustomerPhone, unbilledCloudOrder } from "./kitchenUseCases";
import { tokenSaveBill } from "./tokenMode";

export const SAVED_OFFLINE_TITLE = "Order Saved Offline";
export const SAVED_OFFLINE_TEXT =
  "Order saved locally. You must SYNC and Finalize Billing when back online.";
export const SAVE_FAILED = "Save Failed";

/** The way a save was paid: one method, or the parts of a split. */
export type Paid = { method: PaymentMethod } | { method: "split"; parts: PaymentPart[] };

/** How each screen saves. */
export interface SaveRules {
  /** The payment dialog offers Split. */
  splitOffered: boolean;
  /**
   * "restaurant": the restaurant's bill. "taxAndTip": its GST and the
   * screen's tip only, with no discount or service charge.
   */
  bill: "restaurant" | "taxAndTip";
}

export const STANDARD_SAVE: SaveRules = { splitOffered: true, bill: "restaurant" };
export const TOKEN_SAVE: SaveRules = { splitOffered: false, bill: "taxAndTip" };

export interface SaveServices extends Pick<
  PaymentServices,
  | "updateOrder"
  | "finalizeOnce"
  | "saveOfflineOrder"
  | "cloudIdOf"
  | "dropOfflineCopy"
  | "drawTempId"
  | "log"
> {
  /** Posts the new order, drawing a fresh temp id when the cloud refuses one as taken. */
  createOrder: (
    heldTempId: string,
    body: (tempId: string) => ReturnType<typeof cloudOrderBody>,
  ) => Promise<{ id: number }>;
  /** The restaurant's bill preferences, read anew on each call; null when unreadable. */
  preferences(): Promise<BillPreferences | null>;
  /** Asks how the bill of `total` was paid; null when nothing was chosen. */
  askPayment(total: number, online: boolean): Promise<Paid | null>;
  /** Lets the source order of a modified copy go, and waits for it. */
  letSourceGo(): Promise<void>;
}

/** The toast of a finished save. */
export function savedMessage(
  orderNumber: number,
  method: PaymentMethod | "split",
  resumed: boolean,
  billedTotal: number,
): string {
  return (
    `Order #${orderNumber} saved and finalized successfully!\n\n` +
    `Payment Method: ${method.toUpperCase()}\n` +
    (resumed ? "Status: In Progress\n" : "") +
    `Billing Total: ₹${billedTotal.toFixed(2)}`
  );
}

/**
 * The local record of an order saved offline: finalised, its bill kept
 * unrounded but for the total. Its body carries no temp id and no diner
 * phone; the replay creates the cloud order without a phone and under the
 * record's own temp id as `temp_client_id`, so a creation tried twice is
 * taken once. A cloud order the cart already holds (resumed, or made by a
 * payment whose bill failed) keeps its cloud id, so the replay updates and
 * bills that order instead of creating a second one.
 */
function offlineSaveRecord(
  facts: QuickOrderFacts,
  tempId: string,
  bill: RateBill,
  method: PaymentMethod | "split",
  resumedCloudOrder: number | null,
) {
  const record = offlinePaymentRecord(
    quickOrderBody(false, facts, tempId, null),
    facts,
    bill,
    method,
  );
  const orderData = { ...record.orderData };
  delete orderData.temp_client_id;
  delete orderData.loyalty_customer_phone;
  if (resumedCloudOrder !== null) orderData.backend_order_id = resumedCloudOrder;
  return { ...record, tempId, displayId: tempId.slice(0, 6), orderData };
}

/** The bill a save settles, by the screen's rule. */
function saveBill(
  rules: SaveRules,
  lines: readonly OrderItemModel[],
  preferences: BillPreferences | null,
  online: boolean,
  tip: number,
): RateBill {
  if (rules.bill === "taxAndTip") return tokenSaveBill(lines, preferences, online, tip);
  return online ? preferenceBill(lines, preferences) : offlineBill(lines, preferences);
}

/** The warning of an empty cart, or null when there is something to save. */
export function refuseSave(state: Pick<OrderState, "activeOrder">): Told | null {
  if (state.activeOrder.length > 0) return null;
  return { by: "alert", type: "warning", title: EMPTY_ORDER, message: EMPTY_ORDER_MESSAGE };
}

/** Runs a save that started; every failure is answered as the "Save Failed" alert. */
export async function saveOrder(
  services: SaveServices,
  rules: SaveRules,
  ask: { state: OrderState; online: boolean },
): Promise<ActionOutcome> {
  const { state, online } = ask;
  const events: OrderEvent[] = [];
  const lines = state.activeOrder;
  const resumed = holdsLoadedOrder(state);
  // An order a payment of this cart created before its bill failed: this sale.
  const unbilled = unbilledCloudOrder(state);
  const facts: QuickOrderFacts = {
    snapshot: lines,
    table: state.selectedTable,
    orderType: state.selectedOrderType,
  };
  try {
    const bill = saveBill(rules, lines, await services.preferences(), true, state.tip);
    const paid = await services.askPayment(bill.total, online);
    if (!paid) return { events, told: null, done: false };
    if (!online) {
      const offline = saveBill(rules, lines, await services.preferences(), false, state.tip);
      const tempId = state.tempOrderId ?? services.drawTempId();
      const cloudOrder =
        resumed && state.orderId !== null && !isOfflineId(state.orderId)
          ? Number(state.orderId)
          : unbilled;
      await services.saveOfflineOrder(
        offlineSaveRecord(facts, tempId, offline, paid.method, cloudOrder),
      );
      return {
        events,
        told: {
          by: "toast",
          type: "success",
          title: SAVED_OFFLINE_TITLE,
          message: SAVED_OFFLINE_TEXT,
        },
        done: true,
      };
    }
    let orderNumber: number;
    // Brings the order the save bills up to date; never run over a bill the cloud holds.
    let beforeBill: (() => Promise<void>) | undefined;
    if (resumed) {
      const resumedOrder = await services.cloudIdOf(state.orderId!);
      orderNumber = resumedOrder;
      beforeBill = async () => {
        try {
          await services.updateOrder(resumedOrder, lines, state.selectedOrderType);
        } catch (error) {
          throw updateFailure(error);
        }
        events.push({ type: "statusSet", status: "in_progress" });
      };
    } else if (unbilled !== null) {
      orderNumber = unbilled;
      beforeBill = () => bringUpToDate(services, unbilled, facts);
    } else {
      const phone = loyaltyCustomerPhone(state.selectedCustomer, state.customerPhone);
      const created = await services.createOrder(
        state.tempOrderId ?? services.drawTempId(),
        (tempId) =>
          cloudOrderBody(
            "in_progress",
            { cart: lines, table: facts.table, orderType: facts.orderType },
            tempId,
            phone,
          ),
      );
      orderNumber = created.id;
      // Kept with the cart: a save tried again after a failed bill bills this order.
      events.push({ type: "orderCreated", orderId: String(created.id) });
    }
    // An earlier save's bill may have got through with its answer lost.
    const billed = await services.finalizeOnce(
      billRequest(orderNumber, bill, paid.method === "split" ? paid.parts : paid.method),
      unbilled !== null,
      beforeBill,
    );
    if (resumed) await services.dropOfflineCopy(state.orderId!);
    // Online the copy's source goes before the screen clears.
    await services.letSourceGo();
    const message = savedMessage(orderNumber, paid.method, resumed, billed.total);
    return {
      events,
      told: { by: "toast", type: "success", title: "Order Saved", message },
      // The source went before the clear.
      done: true,
      sourceStays: true,
    };
  } catch (error) {
    return {
      events,
      told: {
        by: "alert",
        type: "error",
        title: SAVE_FAILED,
        message: cutAtDash(errorText(error, String(error))),
      },
      done: false,
    };
  }
}
