// The two actions that keep an order open, as use cases: the KOT (save the
// order as "in_progress" and print only what the kitchen has not seen) and
// the park (save it as "parked", print nothing). Each serves a new cart, a
// resumed order and, offline, a record in the local orders store; the KOT
// also serves a loaded delivery-platform order, which is never saved.
//
// Each takes its services and the order as it stands, and answers the
// events that change the order (also after a failure: an order created or a
// status changed before the failure stays the screen's), what the cashier is
// told, and whether the sale is done (the screen then clears).
//
// An action keeps the road it started on when the network changes while it
// runs. A failed KOT print puts a resumed order's status back; the lines it
// wrote stay, and nothing else is undone (created orders and offline records
// stay). Online, an order taken offline and loaded is worked on as the cloud
// order its replay made, and its local copy goes once that order is updated;
// an order a payment of the cart created before its bill failed is updated,
// never posted again.
import type {
  ApiOrderType,
  OrderApiRequest,
  OrderApiResponse,
  OrderItemModel,
  OrderStatus,
} from "../../types/order";
import type { CustomerData } from "../../types/customer";
import type { AlertType } from "../../types/feedback";
import { calculateBill } from "../../utils/billArithmetic";
import { errorText } from "../../utils/errorText";
import { createLogger } from "../../utils/logger";
import { cutAtDash, failureMessage, updateFailure } from "./actionFailure";
import {
  KOT_TAIL_OFFLINE,
  KOT_TAIL_RESUMED,
  KOT_TAIL_SAVED,
  kitchenLines,
  kotCopies,
  kotJob,
  kotToastMessage,
  offlineRecord,
  orderBody,
  parkToastMessage,
  tokenKotToastMessage,
  type KitchenAction,
} from "./kitchenOrder";
import {
  orderReducer,
  type LoadedOrderStatus,
  type OrderEvent,
  type OrderState,
} from "./orderReducer";
import type { ResumedOrders } from "./resumedCloudOrder";

const log = createLogger("Orders");

export const EMPTY_ORDER = "Empty Order";
export const EMPTY_ORDER_MESSAGE = "Please add items to order";
export const NO_NEW_ITEMS = "No New Items";
export const NO_NEW_ITEMS_MESSAGE =
  "All items in this order have already been printed to the kitchen.";
export const NO_KOT_ORDER_ID = "Failed to resolve KOT order ID before printing.";
const PRINTER_WORDS = /printer|bluetooth|usb/i;
const REFUSED_AS_FOREIGN = (text: string) => text.includes("403") || /not authorized/i.test(text);

/** Where the two order screens' KOT and park differ. */
export interface KitchenRules {
  /** The profile's KOT copies, told in the toast; else one copy, no count told. */
  countsCopies: boolean;
  /** The ticket carries the order's token number. */
  printsTokenNumber: boolean;
  /** The diner's phone is kept under the order id, for a later load. */
  keepsDinerUnderOrder: boolean;
  /** A resumed order's update refused as another login's or account's creates a new order. */
  recreatesForeignOrder: boolean;
}

export const STANDARD_KITCHEN_RULES: KitchenRules = {
  countsCopies: true,
  printsTokenNumber: true,
  keepsDinerUnderOrder: true,
  recreatesForeignOrder: true,
};

/** The token screen: one KOT copy, no token number, no diner kept, a refused update fails. */
export const TOKEN_KITCHEN_RULES: KitchenRules = {
  countsCopies: false,
  printsTokenNumber: false,
  keepsDinerUnderOrder: false,
  recreatesForeignOrder: false,
};

/** The creating actions, each with its own retry of a temp id the cloud already holds. */
export type CreatingAction = KitchenAction | "finalBill";

/** The cloud's orders, as the order screen's actions use them. */
export interface OrderCloud {
  /**
   * Posts `body(tempId)` from `heldTempId` on, drawing a fresh temp id for
   * each duplicate the cloud refuses as the action's retry says; `drawn`
   * hears each temp id the screen takes meanwhile.
   */
  createOrder(
    action: CreatingAction,
    heldTempId: string,
    body: (tempId: string) => OrderApiRequest,
    drawn: (tempId: string) => void,
  ): Promise<{ result: OrderApiResponse; tempId: string }>;
  /** Posts the order as it is: no retry. */
  postOrder(body: OrderApiRequest): Promise<OrderApiResponse>;
  /** Rewrites the order's lines and status (and its type, when given). */
  updateOrder(
    orderId: number,
    lines: readonly OrderItemModel[],
    status: OrderStatus,
    orderType?: ApiOrderType,
  ): Promise<unknown>;
}

/** The KOT print job, as the kitchen lines build it. */
export type KotJob = ReturnType<typeof kotJob>;
/** A KOT or park record of the local orders store. */
export type KitchenRecord = ReturnType<typeof offlineRecord>;

/** One KOT's printing: one profile read serves the copy count and every copy. */
export interface KotPrinting {
  /** The restaurant's preferences; null when the profile cannot be read. */
  preferences(): Promise<Parameters<typeof kotCopies>[0]>;
  print(job: KotJob): Promise<void>;
}

export interface KitchenServices {
  cloud: OrderCloud;
  resumed: ResumedOrders;
  saveOfflineOrder(record: KitchenRecord): Promise<void>;
  drawTempId(): string;
  kotPrinting(): KotPrinting;
}

/** What the cashier is told: an alert or a toast of a kind, or the printer alert. */
export type Told =
  | { by: "alert" | "toast"; type: AlertType; title: string; message: string }
  | { by: "printerAlert" };

export interface ActionOutcome {
  /** The order's changes, in order; applied before anything is told or cleared. */
  events: OrderEvent[];
  told: Told | null;
  /** The sale is done: the screen clears and the order a modified copy replaces goes. */
  done: boolean;
  /** Done, but the order a modified copy replaces stays (a delivery-platform order's bill). */
  sourceStays?: boolean;
  /** After the clear: the diner's phone to keep under this order id. */
  dinerUnder?: { orderId: string; phone: string };
}

/** The order as the action starts on it, and whether the screen is online. */
export interface KitchenAsk {
  order: OrderState;
  isOnline: boolean;
}

const alert = (type: AlertType, title: string, message: string): Told => ({
  by: "alert",
  type,
  title,
  message,
});
const success = (title: string, message: string): Told => ({
  by: "toast",
  type: "success",
  title,
  message,
});

/** The order as its events leave it, and the events so far. */
class Changes {
  readonly events: OrderEvent[] = [];
  constructor(public order: OrderState) {}
  apply(event: OrderEvent) {
    this.events.push(event);
    this.order = orderReducer(this.order, event);
  }
}

/** The phone sent as `loyalty_customer_phone`: the selected diner's, else the typed one, else null. */
export function loyaltyCustomerPhone(
  selectedCustomer: Pick<CustomerData, "phone"> | null,
  customerPhone: string,
): string | null {
  return selectedCustomer?.phone || customerPhone || null;
}

const loyaltyPhone = (order: OrderState) =>
  loyaltyCustomerPhone(order.selectedCustomer, order.customerPhone);

/**
 * The cloud order that a payment or a save of this cart created before its
 * bill failed: the cart's order id while no loaded order holds the screen.
 * The payment keeps it there (as the final bill keeps the order it creates),
 * so the next press bills that order, and a KOT, a park or an offline record
 * works on it, instead of posting the sale again.
 */
export function unbilledCloudOrder(
  order: Pick<OrderState, "orderId" | "loadedOrderStatus">,
): number | null {
  if (order.orderId === null || order.loadedOrderStatus !== null) return null;
  const id = Number(order.orderId);
  return order.orderId.trim() === "" || Number.isNaN(id) ? null : id;
}

/** The screen holds an order it resumed: an id and a loaded status. */
const isResumed = (order: OrderState) => order.orderId !== null && order.loadedOrderStatus !== null;

/** Creates the cloud order of the cart; each temp id drawn for a duplicate becomes the screen's. */
async function createFor(
  services: KitchenServices,
  changes: Changes,
  action: KitchenAction,
  lines: readonly OrderItemModel[],
): Promise<OrderApiResponse> {
  const { order } = changes;
  const facts = { cart: lines, table: order.selectedTable, orderType: order.selectedOrderType };
  const { result } = await services.cloud.createOrder(
    action,
    order.tempOrderId ?? services.drawTempId(),
    (tempId) => orderBody(action, facts, tempId, loyaltyPhone(order)),
    (tempOrderId) => changes.apply({ type: "tempIdDrawn", tempOrderId }),
  );
  return result;
}

/** Takes the created order's id and token number as the screen's own; answers the token. */
function adoptCreated(changes: Changes, created: OrderApiResponse, status: LoadedOrderStatus) {
  const token = created.sequence_no ?? null;
  changes.apply({ type: "orderCreated", orderId: String(created.id), status, token });
  return token;
}

/**
 * Brings the cloud order that a payment of this cart created before its bill
 * failed up to the cart, in `status`, as the screen's own order: it is this
 * sale, and posting the cart again would make a second order of it.
 */
async function updateUnbilled(
  services: KitchenServices,
  changes: Changes,
  orderId: number,
  status: LoadedOrderStatus,
  lines: readonly OrderItemModel[],
) {
  try {
    await services.cloud.updateOrder(orderId, lines, status, changes.order.selectedOrderType);
  } catch (error) {
    throw updateFailure(error);
  }
  changes.apply({ type: "kotSent", status });
}

/** Writes the offline record; answers the temp id it was kept under. */
async function saveOffline(
  services: KitchenServices,
  order: OrderState,
  action: KitchenAction,
  lines: readonly OrderItemModel[],
): Promise<string> {
  const bill = calculateBill(lines, order);
  const record = offlineRecord(
    action,
    {
      cart: lines,
      table: order.selectedTable,
      orderType: order.selectedOrderType,
      orderId: order.orderId,
      tempOrderId: order.tempOrderId,
      finalTotal: bill.finalTotal,
    },
    services.drawTempId,
  );
  await services.saveOfflineOrder(record);
  return record.tempId;
}

/** The order a KOT goes out for: the ticket's id and token, and the toast's last line. */
interface KotOrder {
  id: string | null;
  tokenNo: number | null;
  tail: string;
  /** The cloud id of a resumed order whose status was changed and goes back when the print fails. */
  statusChangedOn?: number;
}

/**
 * Saves the order for the KOT and answers the id the ticket carries. Only a
 * successful update of a resumed order changes a status to put back.
 */
async function saveForKot(
  services: KitchenServices,
  rules: KitchenRules,
  changes: Changes,
  isOnline: boolean,
  lines: readonly OrderItemModel[],
): Promise<KotOrder> {
  const start = changes.order;
  const platformOrder = start.onlineOrderDetails;
  if (platformOrder) {
    return { id: platformOrder.order_id ?? null, tokenNo: null, tail: KOT_TAIL_SAVED };
  }
  if (!isOnline) {
    const id = await saveOffline(services, start, "kot", lines);
    return {
      id,
      tokenNo: null,
      tail: start.orderId !== null ? KOT_TAIL_RESUMED : KOT_TAIL_OFFLINE,
    };
  }
  const screenId = start.orderId;
  if (screenId !== null && start.loadedOrderStatus !== null) {
    const cloudId = await services.resumed.cloudIdOf(screenId);
    try {
      await services.cloud.updateOrder(cloudId, lines, "in_progress", start.selectedOrderType);
      changes.apply({ type: "kotSent", status: "in_progress" });
      await services.resumed.dropOfflineCopy(screenId);
      return {
        id: String(cloudId),
        tokenNo: null,
        tail: KOT_TAIL_RESUMED,
        statusChangedOn: cloudId,
      };
    } catch (error) {
      // An id left over from another login or account: the order starts anew.
      if (!rules.recreatesForeignOrder || !REFUSED_AS_FOREIGN(errorText(error, String(error))))
        throw updateFailure(error);
    }
  }
  const unbilled = unbilledCloudOrder(start);
  if (unbilled !== null) {
    await updateUnbilled(services, changes, unbilled, "in_progress", lines);
    const tokenNo = rules.printsTokenNumber ? start.currentSequenceNo : null;
    return { id: String(unbilled), tokenNo, tail: KOT_TAIL_SAVED };
  }
  const created = await createFor(services, changes, "kot", lines);
  const tokenNo = adoptCreated(changes, created, "in_progress");
  return {
    id: String(created.id),
    tokenNo: rules.printsTokenNumber ? tokenNo : null,
    tail: KOT_TAIL_SAVED,
  };
}

/** Prints the copies one after the other; a delivery-platform order's failure only stops them. */
async function printCopies(
  printing: KotPrinting,
  job: KotJob,
  copies: number,
  platformOrder: boolean,
) {
  for (let copy = 0; copy < copies; copy++) {
    if (!platformOrder) {
      await printing.print(job);
      continue;
    }
    try {
      await printing.print(job);
    } catch (error) {
      // The platform already has the order; a missing ticket must not hold the kitchen up.
      log.warn("KOT of a delivery-platform order not printed", String(error));
      return;
    }
  }
}

const printerFailureMessage = (text: string) =>
  `Unable to print KOT.\n\n${text}\n\n` +
  "Please ensure a printer is connected and configured in Settings > Printer Configuration.";

/** The diner's phone to keep under the order once the screen is cleared, when the rules keep one. */
function dinerUnder(rules: KitchenRules, order: OrderState, orderId: string) {
  const phone = order.customerPhone || order.selectedCustomer?.phone;
  return phone && rules.keepsDinerUnderOrder ? { orderId, phone } : undefined;
}

const refused = (told: Told | null): ActionOutcome => ({ events: [], told, done: false });

/**
 * Why the action may not start on the order: an empty cart; for a KOT of the
 * restaurant's own order, no printer ready; a park of a delivery-platform
 * order, which is the platform's, handled through its own flow (the screen
 * offers no Park for it, and parking it does nothing). Null: it may start.
 */
export function kitchenRefusal(
  action: KitchenAction,
  order: OrderState,
  printerReady: () => boolean,
): ActionOutcome | null {
  if (action === "park" && order.onlineOrderDetails) return refused(null);
  if (order.activeOrder.length === 0) {
    return refused(alert("warning", EMPTY_ORDER, EMPTY_ORDER_MESSAGE));
  }
  if (action === "kot" && !order.onlineOrderDetails && !printerReady()) {
    return refused({ by: "printerAlert" });
  }
  return null;
}

/** The KOT of the order on screen, once `kitchenRefusal` lets it start. */
export async function sendKot(
  services: KitchenServices,
  rules: KitchenRules,
  { order, isOnline }: KitchenAsk,
): Promise<ActionOutcome> {
  const lines = order.activeOrder;
  const platformOrder = order.onlineOrderDetails !== null;
  const changes = new Changes(order);
  const rememberedStatus = order.loadedOrderStatus;
  let statusChangedOn: number | null = null;
  try {
    const kot = await saveForKot(services, rules, changes, isOnline, lines);
    statusChangedOn = kot.statusChangedOn ?? null;
    const kitchen = kitchenLines(lines);
    if (kitchen.length === 0) {
      return {
        events: changes.events,
        told: alert("warning", NO_NEW_ITEMS, NO_NEW_ITEMS_MESSAGE),
        done: false,
      };
    }
    if (kot.id === null) throw new Error(NO_KOT_ORDER_ID);
    const now = changes.order;
    const job = kotJob(kitchen, {
      orderId: kot.id,
      tokenNo: kot.tokenNo,
      orderType: now.selectedOrderType,
      table: now.selectedTable,
      tokenNumber: rules.printsTokenNumber ? now.sequenceNo : null,
    });
    const printing = services.kotPrinting();
    const copies = rules.countsCopies ? kotCopies(await printing.preferences()) : 1;
    await printCopies(printing, job, copies, platformOrder);
    return {
      events: changes.events,
      told: success(
        "KOT Printed",
        rules.countsCopies
          ? kotToastMessage(kot.id, kitchen.length, copies, kot.tail)
          : tokenKotToastMessage(kot.id, kitchen.length, kot.tail),
      ),
      done: true,
      dinerUnder: dinerUnder(rules, now, kot.id),
    };
  } catch (error) {
    if (statusChangedOn !== null) {
      try {
        await services.cloud.updateOrder(statusChangedOn, lines, rememberedStatus ?? "in_progress");
      } catch (undoError) {
        log.error("the order's status was not put back", String(undoError));
      }
      changes.apply({ type: "statusSet", status: rememberedStatus });
    }
    const text = failureMessage(error);
    const told = PRINTER_WORDS.test(text)
      ? alert("error", "Printer Not Connected", printerFailureMessage(text))
      : alert("error", "KOT Failed", cutAtDash(text));
    return { events: changes.events, told, done: false };
  }
}

/** The park of the order on screen, once `kitchenRefusal` lets it start. */
export async function parkOrder(
  services: KitchenServices,
  rules: KitchenRules,
  { order, isOnline }: KitchenAsk,
): Promise<ActionOutcome> {
  const lines = order.activeOrder;
  const changes = new Changes(order);
  try {
    if (!isOnline) {
      await saveOffline(services, order, "park", lines);
      return {
        events: [],
        told: success(
          "Order Parked Offline",
          "Order saved locally. Don't forget to sync when back online!",
        ),
        done: true,
      };
    }
    const screenId = order.orderId;
    const resumed = isResumed(order);
    const unbilled = unbilledCloudOrder(order);
    let parkedId: string;
    if (resumed) {
      const cloudId = await services.resumed.cloudIdOf(screenId!);
      try {
        await services.cloud.updateOrder(cloudId, lines, "parked", order.selectedOrderType);
      } catch (error) {
        throw updateFailure(error);
      }
      changes.apply({ type: "parked" });
      await services.resumed.dropOfflineCopy(screenId!);
      parkedId = String(cloudId);
    } else if (unbilled !== null) {
      await updateUnbilled(services, changes, unbilled, "parked", lines);
      parkedId = String(unbilled);
    } else {
      const created = await createFor(services, changes, "park", lines);
      adoptCreated(changes, created, "parked");
      parkedId = String(created.id);
    }
    return {
      events: changes.events,
      told: success("Order Parked", parkToastMessage(parkedId, resumed)),
      done: true,
      dinerUnder: dinerUnder(rules, order, parkedId),
    };
  } catch (error) {
    return {
      events: changes.events,
      told: alert("error", "Park Failed", cutAtDash(failureMessage(error))),
      done: false,
    };
  }
}
