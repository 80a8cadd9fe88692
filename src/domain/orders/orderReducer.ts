// The order on the order screen as one record, and every change of it as a
// named event. An order moves from empty (lines picked, a table or a diner
// chosen) through created or loaded (a cloud id, a temp id, a status) to
// sent, parked or checked in, and back to empty when it is settled or
// cleared. The reducer is pure: whatever is drawn at random (a line id, a
// temp id) is drawn before the event and travels in it, so applying one
// event twice to one state gives one result.
import type { CustomerData } from "../../types/customer";
import type { MenuItemResponse } from "../../types/menu";
import type { OrderDetails } from "../../types/onlineOrders";
import type {
  ApiOrderType,
  OrderItemModel,
  PaymentMethod,
  SelectedModifier,
} from "../../types/order";
import { addPlain, modifiedLine, plainLine, setQuantity } from "./cartLines";
import { DEFAULT_ESTIMATED_TIME } from "./platformOrder";

/** A table as the floor plan or a loaded order names it: 5 and "5" are one table. */
type Table = string | number;

export type ProcessingAction = PaymentMethod | "kot" | "park" | "save";
/** The cloud status of a loaded order, or of one the screen created and still holds. */
export type LoadedOrderStatus = "parked" | "in_progress" | "checked_in";

export interface SourceOrder {
  id: string;
  isOffline: boolean;
}

export interface OrderState {
  activeOrder: OrderItemModel[];
  selectedTable: Table | null;
  selectedOrderType: ApiOrderType;
  discount: number;
  tip: number;
  serviceCharge: number;
  cgstPercentage: number;
  sgstPercentage: number;
  /** An order being loaded or prepared for modification. */
  loading: boolean;
  processingAction: ProcessingAction | null;
  lastSelectedMenuId: string | null;
  focusedMenuIndex: number | null;
  estimatedTime: string;
  onlineOrderDetails: OrderDetails | null;
  loadingOnlineOrder: boolean;
  /** The kept cart is being read, or a clear settles: nothing is written back. */
  isLoadingPersistedCart: boolean;
  orderId: string | null;
  tempOrderId: string | null;
  loadedOrderStatus: LoadedOrderStatus | null;
  currentSequenceNo: number | null;
  sequenceNo: number | null;
  /** The order a modified copy replaces, cancelled once the copy is stored. */
  originalOrderIdForModification: SourceOrder | null;
  selectedCustomer: CustomerData | null;
  customerPhone: string;
  customerName: string;
  showCustomerPanel: boolean;
  showCustomerModal: boolean;
  customerPhoneInput: string;
  isVerifyingCustomer: boolean;
  prefillCustomerPhone: string;
}

export const initialOrderState: OrderState = {
  activeOrder: [],
  selectedTable: null,
  selectedOrderType: "dine_in",
  discount: 0,
  tip: 0,
  serviceCharge: 0,
  cgstPercentage: 9,
  sgstPercentage: 9,
  loading: false,
  processingAction: null,
  lastSelectedMenuId: null,
  focusedMenuIndex: null,
  estimatedTime: DEFAULT_ESTIMATED_TIME,
  onlineOrderDetails: null,
  loadingOnlineOrder: false,
  isLoadingPersistedCart: true,
  orderId: null,
  tempOrderId: null,
  loadedOrderStatus: null,
  currentSequenceNo: null,
  sequenceNo: null,
  originalOrderIdForModification: null,
  selectedCustomer: null,
  customerPhone: "",
  customerName: "",
  showCustomerPanel: false,
  showCustomerModal: false,
  customerPhoneInput: "",
  isVerifyingCustomer: false,
  prefillCustomerPhone: "",
};

/** The diner's fields that go with the order. */
export type Diner = Pick<OrderState, "selectedCustomer" | "customerPhone" | "customerName">;
/** The diner panel's and dialog's own fields. */
export type DinerView = Pick<
  OrderState,
  | "showCustomerPanel"
  | "showCustomerModal"
  | "customerPhoneInput"
  | "isVerifyingCustomer"
  | "prefillCustomerPhone"
>;
export type Charges = Pick<OrderState, "discount" | "tip" | "serviceCharge">;

/** What the kept cart gave back at opening. */
export type RestoredCart = Partial<
  Pick<
    OrderState,
    | "activeOrder"
    | "selectedTable"
    | "selectedOrderType"
    | "orderId"
    | "tempOrderId"
    | "loadedOrderStatus"
    | "discount"
    | "tip"
    | "serviceCharge"
    | "customerPhone"
    | "customerName"
  >
>;

export type OrderEvent =
  // The lines.
  | { type: "linePicked"; dish: MenuItemResponse; lineId: string }
  | {
      type: "optionsLinePicked";
      dish: MenuItemResponse;
      modifiers: SelectedModifier[];
      effectivePrice: number;
      lineId: string;
    }
  | { type: "quantitySet"; lineId: string; quantity: number }
  | { type: "lineRemoved"; lineId: string }
  /** The lines as a whole, as the token screen lays them out (one line per unit). */
  | { type: "linesReplaced"; lines: OrderItemModel[]; selected?: string }
  | { type: "lineSelected"; lineId: string | null }
  | { type: "menuFocused"; index: number | null }
  // Table, order type, charges, rates.
  | { type: "tableChosen"; table: Table }
  | { type: "tableHeld"; table: Table | null }
  | { type: "tableRemoved" }
  | { type: "orderTypeChosen"; orderType: ApiOrderType }
  | { type: "chargesSet"; charges: Partial<Charges> }
  | { type: "gstRatesRead"; cgst?: number; sgst?: number }
  // The diner.
  | { type: "dinerSet"; diner: Partial<Diner> }
  | { type: "dinerChosen"; customer: CustomerData }
  | { type: "dinerDropped" }
  | { type: "dinerViewSet"; view: Partial<DinerView> }
  // The kept cart.
  | { type: "cartRestored"; restored: RestoredCart }
  | { type: "cartReadSettled" }
  // Ids and status.
  | { type: "tempIdDrawn"; tempOrderId: string | null }
  | {
      type: "orderCreated";
      orderId: string;
      /** Absent: the status stays. */
      status?: LoadedOrderStatus | null;
      /** Absent: the token numbers stay. */
      token?: number | null;
    }
  | { type: "orderIdSet"; orderId: string | null }
  | { type: "kotSent"; status: LoadedOrderStatus | null }
  | { type: "parked" }
  | { type: "checkedIn" }
  | { type: "statusSet"; status: LoadedOrderStatus | null }
  | { type: "tokenNumbersSet"; currentSequenceNo?: number | null; sequenceNo?: number | null }
  | { type: "idsForgotten" }
  // Loading and modifying.
  | { type: "orderLoadStarted" }
  | { type: "orderLoadEnded" }
  | { type: "previousOrderDropped" }
  | {
      type: "orderLoaded";
      orderId: string;
      /** An offline order loaded offline keeps its id as its temp id. */
      tempOrderId?: string;
      status: LoadedOrderStatus;
      /** Absent: the token numbers stay (the token screen keeps none). */
      token?: number | null;
      lines: OrderItemModel[];
      /** Absent: the table stays. */
      table?: Table;
      orderType: ApiOrderType;
    }
  | {
      type: "modificationStarted";
      source: SourceOrder;
      tempOrderId: string;
      lines: OrderItemModel[];
      table: Table | null;
      orderType: ApiOrderType;
    }
  | { type: "sourceOrderSettled"; source: SourceOrder | null }
  | { type: "sourceOrderSet"; source: SourceOrder | null }
  // Actions.
  | { type: "actionStarted"; action: ProcessingAction }
  | { type: "actionEnded" }
  // The end of an order.
  | { type: "cleared" }
  | { type: "clearSettled" }
  // A delivery platform's order.
  | { type: "platformOrderShown"; estimatedTime: string }
  | { type: "platformDetailsRead"; details: OrderDetails | null }
  /** The shown platform order read: its details, its lines and its order type. */
  | {
      type: "platformOrderRead";
      details: OrderDetails;
      lines: OrderItemModel[];
      orderType: ApiOrderType;
    }
  | { type: "platformBusy"; busy: boolean }
  /** Let go without settling: its lines leave the cart. */
  | { type: "platformOrderClosed" }
  | { type: "estimatedTimeSet"; estimatedTime: string };

const noCharges: Charges = { discount: 0, tip: 0, serviceCharge: 0 };
const noIds = {
  orderId: null,
  tempOrderId: null,
  loadedOrderStatus: null,
  originalOrderIdForModification: null,
} satisfies Partial<OrderState>;
const noDiner = { customerPhone: "", customerName: "", selectedCustomer: null } satisfies Diner;

/** The same table, however it is named. */
const sameTable = (a: Table | null, b: Table | null) =>
  a !== null && b !== null && String(a) === String(b);

const defined = <T extends object>(fields: T): Partial<T> =>
  Object.fromEntries(Object.entries(fields).filter(([, v]) => v !== undefined)) as Partial<T>;

export function orderReducer(state: OrderState, event: OrderEvent): OrderState {
  switch (event.type) {
    case "linePicked": {
      const fresh = { ...plainLine(event.dish), cartLineId: event.lineId };
      const change = addPlain(state.activeOrder, event.dish, fresh);
      return { ...state, activeOrder: change.cart, lastSelectedMenuId: change.lineId };
    }
    case "optionsLinePicked": {
      const line = {
        ...modifiedLine(event.dish, event.modifiers, event.effectivePrice),
        cartLineId: event.lineId,
      };
      return {
        ...state,
        activeOrder: [...state.activeOrder, line],
        lastSelectedMenuId: line.cartLineId,
      };
    }
    case "quantitySet":
      return {
        ...state,
        activeOrder: setQuantity(state.activeOrder, event.lineId, event.quantity),
        lastSelectedMenuId: event.lineId,
      };
    case "lineRemoved":
      return {
        ...state,
        activeOrder: state.activeOrder.filter((l) => l.cartLineId !== event.lineId),
      };
    case "linesReplaced":
      return event.selected === undefined
        ? { ...state, activeOrder: event.lines }
        : { ...state, activeOrder: event.lines, lastSelectedMenuId: event.selected };
    case "lineSelected":
      return { ...state, lastSelectedMenuId: event.lineId };
    case "menuFocused":
      return { ...state, focusedMenuIndex: event.index };

    case "tableChosen":
      // A table other than the held one starts a fresh dine-in order for it.
      if (sameTable(event.table, state.selectedTable)) return state;
      return {
        ...state,
        ...noIds,
        ...noDiner,
        ...noCharges,
        activeOrder: [],
        selectedTable: event.table,
        selectedOrderType: "dine_in",
      };
    case "tableHeld":
      return { ...state, selectedTable: event.table };
    case "tableRemoved":
      return { ...state, selectedTable: null, selectedOrderType: "takeaway" };
    case "orderTypeChosen":
      return { ...state, selectedOrderType: event.orderType };
    case "chargesSet":
      return { ...state, ...defined(event.charges) };
    case "gstRatesRead":
      return {
        ...state,
        ...defined({ cgstPercentage: event.cgst, sgstPercentage: event.sgst }),
      };

    case "dinerSet":
      return { ...state, ...defined(event.diner) };
    case "dinerChosen":
      return {
        ...state,
        selectedCustomer: event.customer,
        showCustomerPanel: true,
        customerPhone: event.customer.phone,
        customerName: event.customer.name,
      };
    case "dinerDropped":
      return { ...state, ...noDiner };
    case "dinerViewSet":
      return { ...state, ...defined(event.view) };

    case "cartRestored":
      return { ...state, ...defined(event.restored) };
    case "cartReadSettled":
    case "clearSettled":
      return { ...state, isLoadingPersistedCart: false };

    case "tempIdDrawn":
      return { ...state, tempOrderId: event.tempOrderId };
    case "orderCreated": {
      const next: OrderState = { ...state, orderId: event.orderId };
      if (event.status !== undefined) next.loadedOrderStatus = event.status;
      if (event.token !== undefined) {
        next.currentSequenceNo = event.token;
        next.sequenceNo = event.token;
      }
      return next;
    }
    case "orderIdSet":
      return { ...state, orderId: event.orderId };
    case "kotSent":
    case "statusSet":
      return { ...state, loadedOrderStatus: event.status };
    case "parked":
      return { ...state, loadedOrderStatus: "parked" };
    case "checkedIn":
      return { ...state, loadedOrderStatus: "checked_in" };
    case "tokenNumbersSet":
      return {
        ...state,
        ...defined({ currentSequenceNo: event.currentSequenceNo, sequenceNo: event.sequenceNo }),
      };
    case "idsForgotten":
      return { ...state, ...noIds };

    case "orderLoadStarted":
      return { ...state, loading: true };
    case "orderLoadEnded":
      return { ...state, loading: false };
    case "previousOrderDropped":
      // Everything of the previous order goes before another comes in.
      return { ...state, ...noIds, ...noDiner, ...noCharges, activeOrder: [], selectedTable: null };
    case "orderLoaded": {
      const next: OrderState = {
        ...state,
        orderId: event.orderId,
        loadedOrderStatus: event.status,
        activeOrder: event.lines,
        selectedOrderType: event.orderType,
      };
      if (event.tempOrderId !== undefined) next.tempOrderId = event.tempOrderId;
      if (event.token !== undefined) {
        next.currentSequenceNo = event.token;
        next.sequenceNo = event.token;
      }
      if (event.table !== undefined) next.selectedTable = event.table;
      return next;
    }
    case "modificationStarted":
      return {
        ...state,
        originalOrderIdForModification: event.source,
        tempOrderId: event.tempOrderId,
        activeOrder: event.lines,
        selectedTable: event.table,
        selectedOrderType: event.orderType,
      };
    case "sourceOrderSettled":
      // Only the source that was cancelled: a newer modification keeps its own.
      return state.originalOrderIdForModification === event.source
        ? { ...state, originalOrderIdForModification: null }
        : state;
    case "sourceOrderSet":
      return { ...state, originalOrderIdForModification: event.source };

    case "actionStarted":
      return { ...state, processingAction: event.action };
    case "actionEnded":
      return { ...state, processingAction: null };

    case "cleared":
      return {
        ...state,
        ...noIds,
        ...noDiner,
        ...noCharges,
        activeOrder: [],
        selectedTable: null,
        selectedOrderType: "takeaway",
        currentSequenceNo: null,
        sequenceNo: null,
        showCustomerPanel: false,
        isLoadingPersistedCart: true,
      };

    case "platformOrderShown":
      return { ...state, loadingOnlineOrder: true, estimatedTime: event.estimatedTime };
    case "platformDetailsRead":
      return { ...state, onlineOrderDetails: event.details };
    case "platformOrderRead":
      return {
        ...state,
        onlineOrderDetails: event.details,
        activeOrder: event.lines,
        selectedOrderType: event.orderType,
      };
    case "platformOrderClosed":
      return { ...state, activeOrder: [] };
    case "platformBusy":
      return { ...state, loadingOnlineOrder: event.busy };
    case "estimatedTimeSet":
      return { ...state, estimatedTime: event.estimatedTime };
  }
}
