// The order being built on the order screen: its cart, table, order type and
// ids, the diner, and the marks that keep the persisted cart from being
// written while it is read or cleared. Token mode keeps the diner in the
// persisted cart too, restored at opening and written in the cart's own
// write. The cart is mirrored in a ref so that quick successive operations
// (a double click) each see the last one.
import { useCallback, useEffect, useRef, useState } from "react";
import { addPlain, atPrintedFloor, modifiedLine, setQuantity } from "../../domain/orders/cartLines";
import { ORDER_CUSTOMER_MAP_KEY } from "../../domain/orders/kitchenOrder";
import { PENDING_ORDER_LOAD_KEY } from "../../domain/orders/loadOrder";
import { generateTempId } from "../../services/tempOrderIdService";
import type { CustomerData } from "../../types/customer";
import type { AlertType } from "../../types/feedback";
import type { MenuItemResponse } from "../../types/menu";
import type { OrderDetails } from "../../types/onlineOrders";
import type {
  ApiOrderType,
  OrderItemModel,
  PaymentMethod,
  SelectedModifier,
} from "../../types/order";
import type { TableRef } from "../../types/tableLayout";
import {
  PERSISTED_CART_KEY,
  READ_SETTLE_MS,
  readPersistedCart,
  readPersistedDiner,
  writePersistedCart,
} from "./persistedCart";

export { PERSISTED_CART_KEY };

/** How long after a clear the persisted cart stays unwritten. */
export const CLEAR_SETTLE_MS = 50;

const CANNOT_DECREASE = "Cannot Decrease Quantity";
const BELOW_PRINTED = "Cannot decrease quantity below the original printed amount.";
const ONLY_INCREASE = "\nYou can only increase the quantity of already printed items.";

export type ProcessingAction = PaymentMethod | "kot" | "park" | "save";
/** The cloud status of a loaded order, or of one the screen created and still holds. */
export type LoadedOrderStatus = "parked" | "in_progress" | "checked_in";

export interface SourceOrder {
  id: string;
  isOffline: boolean;
}

export interface FrameOrderInputs {
  selectedTable: TableRef | null;
  /** The floor-plan pick that gave `selectedTable` (a new number per pick). */
  tablePick?: number;
  onClearSelectedTable?: () => void;
}

type ShowAlert = (type: AlertType, title: string, message: string) => void;

/** Removes the order's entry from the stored map; a map that cannot be read is left alone. */
function forgetOrderCustomer(orderId: string): void {
  try {
    const map: unknown = JSON.parse(localStorage.getItem(ORDER_CUSTOMER_MAP_KEY) ?? "null");
    if (typeof map !== "object" || map === null || Array.isArray(map)) return;
    delete (map as Record<string, unknown>)[orderId];
    localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, JSON.stringify(map));
  } catch {
    // Unreadable: not ours to repair.
  }
}

/** The phone sent as `loyalty_customer_phone`: the selected diner's, else the typed one, else null. */
export function loyaltyCustomerPhone(
  selectedCustomer: Pick<CustomerData, "phone"> | null,
  customerPhone: string,
): string | null {
  return selectedCustomer?.phone || customerPhone || null;
}

/**
 * The cloud order that a payment or a save of this cart created before its
 * bill failed: the cart's order id while no loaded order holds the screen.
 * The payment keeps it there (as the final bill keeps the order it creates),
 * so the next press bills that order, and a KOT, a park or an offline record
 * works on it, instead of posting the sale again.
 */
export function unbilledCloudOrder(
  cart: Pick<OrderCart, "orderId" | "loadedOrderStatus">,
): number | null {
  if (cart.orderId === null || cart.loadedOrderStatus !== null) return null;
  const id = Number(cart.orderId);
  return cart.orderId.trim() === "" || Number.isNaN(id) ? null : id;
}

/** Browser storage (session) key of the frame's table as the screen last handled it. */
export const FRAME_TABLE_HANDLED_KEY = "orderScreenFrameTable";

interface HandledFrameTable {
  table: TableRef | null;
  pick: number;
}

function lastHandledFrameTable(): HandledFrameTable | null {
  try {
    const kept: unknown = JSON.parse(sessionStorage.getItem(FRAME_TABLE_HANDLED_KEY) ?? "null");
    if (typeof kept !== "object" || kept === null || !("table" in kept)) return null;
    const { table, pick } = kept as { table: unknown; pick?: unknown };
    if (table !== null && typeof table !== "number" && typeof table !== "string") return null;
    return { table, pick: typeof pick === "number" ? pick : 0 };
  } catch {
    return null;
  }
}

function rememberHandledFrameTable(handled: HandledFrameTable): void {
  sessionStorage.setItem(FRAME_TABLE_HANDLED_KEY, JSON.stringify(handled));
}

function useDiner() {
  const [selectedCustomer, setSelectedCustomer] = useState<CustomerData | null>(null);
  const [customerPhone, setCustomerPhone] = useState("");
  const [customerName, setCustomerName] = useState("");
  const [showCustomerPanel, setShowCustomerPanel] = useState(false);
  const [showCustomerModal, setShowCustomerModal] = useState(false);
  const [customerPhoneInput, setCustomerPhoneInput] = useState("");
  const [isVerifyingCustomer, setIsVerifyingCustomer] = useState(false);
  const [prefillCustomerPhone, setPrefillCustomerPhone] = useState("");
  const dropDiner = useCallback(() => {
    setCustomerPhone("");
    setCustomerName("");
    setSelectedCustomer(null);
  }, []);
  return {
    selectedCustomer,
    setSelectedCustomer,
    customerPhone,
    setCustomerPhone,
    customerName,
    setCustomerName,
    showCustomerPanel,
    setShowCustomerPanel,
    showCustomerModal,
    setShowCustomerModal,
    customerPhoneInput,
    setCustomerPhoneInput,
    isVerifyingCustomer,
    setIsVerifyingCustomer,
    prefillCustomerPhone,
    setPrefillCustomerPhone,
    dropDiner,
  };
}

function useOrderIdentity() {
  const [orderId, setOrderId] = useState<string | null>(null);
  const [tempOrderId, setTempOrderId] = useState<string | null>(null);
  const [loadedOrderStatus, setLoadedOrderStatus] = useState<LoadedOrderStatus | null>(null);
  const [currentSequenceNo, setCurrentSequenceNo] = useState<number | null>(null);
  const [sequenceNo, setSequenceNoState] = useState<number | null>(null);
  // Running actions read the token number at once, before a render.
  const sequenceNoRef = useRef<number | null>(null);
  const setSequenceNo = useCallback((value: number | null) => {
    sequenceNoRef.current = value;
    setSequenceNoState(value);
  }, []);
  const [originalOrderIdForModification, setOriginalOrderIdForModification] =
    useState<SourceOrder | null>(null);
  const forgetIds = useCallback(() => {
    setOrderId(null);
    setTempOrderId(null);
    setLoadedOrderStatus(null);
    setOriginalOrderIdForModification(null);
  }, []);
  return {
    orderId,
    setOrderId,
    tempOrderId,
    setTempOrderId,
    loadedOrderStatus,
    setLoadedOrderStatus,
    currentSequenceNo,
    setCurrentSequenceNo,
    sequenceNo,
    setSequenceNo,
    sequenceNoRef,
    originalOrderIdForModification,
    setOriginalOrderIdForModification,
    forgetIds,
  };
}

/** `keepDiner`: token mode, whose persisted cart holds the diner as well. */
export function useOrderCart(frame: FrameOrderInputs, showAlert: ShowAlert, keepDiner = false) {
  const [activeOrder, setActiveOrder] = useState<OrderItemModel[]>([]);
  const cartRef = useRef<OrderItemModel[]>([]);
  const [selectedTable, setSelectedTable] = useState<TableRef | null>(null);
  const heldTable = useRef<TableRef | null>(null);
  const [selectedOrderType, setSelectedOrderType] = useState<ApiOrderType>("dine_in");
  const [discount, setDiscount] = useState(0);
  const [tip, setTip] = useState(0);
  const [serviceCharge, setServiceCharge] = useState(0);
  const [cgstPercentage, setCgstPercentage] = useState(9);
  const [sgstPercentage, setSgstPercentage] = useState(9);
  const [loading, setLoading] = useState(false);
  const [processingAction, setProcessingAction] = useState<ProcessingAction | null>(null);
  const [lastSelectedMenuId, setLastSelectedMenuId] = useState<string | null>(null);
  const [focusedMenuIndex, setFocusedMenuIndex] = useState<number | null>(null);
  const [estimatedTime, setEstimatedTime] = useState("40 Mnts");
  const [onlineOrderDetails, setOnlineOrderDetails] = useState<OrderDetails | null>(null);
  const [loadingOnlineOrder, setLoadingOnlineOrder] = useState(false);
  const [isLoadingPersistedCart, setIsLoadingPersistedCart] = useState(true);
  const clearing = useRef(false);
  // The clear's settle timer ends with the screen: a cleared cart left
  // behind has nothing to settle.
  const clearSettle = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(clearSettle.current), []);
  const reading = useRef(true);
  const identity = useOrderIdentity();
  const diner = useDiner();
  const { forgetIds } = identity;
  const { dropDiner, setShowCustomerPanel, setCustomerPhone, setCustomerName } = diner;
  // Only ever restored and written back: nothing on the screen changes it.
  const customerLTV = useRef<number | undefined>(undefined);
  const { onClearSelectedTable } = frame;

  /** The cart as the last operation left it, before any render; one function for the screen's life. */
  const linesNow = useCallback(() => cartRef.current, []);

  const commit = useCallback((cart: OrderItemModel[]) => {
    cartRef.current = cart;
    setActiveOrder(cart);
  }, []);

  const holdTable = useCallback((table: TableRef | null) => {
    heldTable.current = table;
    setSelectedTable(table);
  }, []);

  const addToOrder = useCallback(
    (dish: MenuItemResponse) => {
      const change = addPlain(cartRef.current, dish);
      commit(change.cart);
      setLastSelectedMenuId(change.lineId);
    },
    [commit],
  );

  const addLineWithModifiers = useCallback(
    (dish: MenuItemResponse, modifiers: SelectedModifier[], effectivePrice: number) => {
      const line = modifiedLine(dish, modifiers, effectivePrice);
      commit([...cartRef.current, line]);
      setLastSelectedMenuId(line.cartLineId);
    },
    [commit],
  );

  const updateOrderQuantity = useCallback(
    (lineId: string, quantity: number) => {
      commit(setQuantity(cartRef.current, lineId, quantity));
      setLastSelectedMenuId(lineId);
    },
    [commit],
  );

  const lineOf = (lineId: string) => cartRef.current.find((l) => l.cartLineId === lineId);

  const incrementQuantity = useCallback(
    (lineId: string) => {
      const line = lineOf(lineId);
      if (line) updateOrderQuantity(lineId, line.quantity + 1);
    },
    [updateOrderQuantity],
  );

  const decrementQuantity = useCallback(
    (lineId: string) => {
      const line = lineOf(lineId);
      if (!line) return;
      if (atPrintedFloor(line)) {
        showAlert("warning", CANNOT_DECREASE, BELOW_PRINTED + ONLY_INCREASE);
        return;
      }
      updateOrderQuantity(lineId, line.quantity - 1);
    },
    [showAlert, updateOrderQuantity],
  );

  /**
   * A typed quantity: a whole number, never below what was printed, else
   * ignored below 1. False when it was refused with the warning.
   */
  const typeQuantity = useCallback(
    (lineId: string, typed: string): boolean => {
      const line = lineOf(lineId);
      if (!line) return true;
      const parsed = parseInt(typed, 10);
      const quantity = Number.isNaN(parsed) ? 0 : parsed;
      if (line.isPrinted && quantity < (line.originalQuantity ?? 0)) {
        showAlert("warning", CANNOT_DECREASE, BELOW_PRINTED);
        return false;
      }
      if (quantity >= 1) updateOrderQuantity(lineId, quantity);
      return true;
    },
    [showAlert, updateOrderQuantity],
  );

  const removeItem = useCallback(
    (lineId: string) => commit(cartRef.current.filter((l) => l.cartLineId !== lineId)),
    [commit],
  );

  const clearOrderAndCustomer = useCallback(() => {
    clearing.current = true;
    localStorage.removeItem(PERSISTED_CART_KEY);
    sessionStorage.removeItem(PENDING_ORDER_LOAD_KEY);
    if (identity.orderId !== null) forgetOrderCustomer(identity.orderId);
    setIsLoadingPersistedCart(true);
    commit([]);
    setDiscount(0);
    setTip(0);
    setServiceCharge(0);
    forgetIds();
    identity.setCurrentSequenceNo(null);
    identity.setSequenceNo(null);
    holdTable(null);
    onClearSelectedTable?.();
    setSelectedOrderType("takeaway");
    dropDiner();
    setShowCustomerPanel(false);
    clearTimeout(clearSettle.current);
    clearSettle.current = setTimeout(() => {
      clearing.current = false;
      setIsLoadingPersistedCart(false);
    }, CLEAR_SETTLE_MS);
  }, [
    identity,
    commit,
    forgetIds,
    holdTable,
    onClearSelectedTable,
    dropDiner,
    setShowCustomerPanel,
  ]);

  const removeTable = useCallback(() => {
    holdTable(null);
    onClearSelectedTable?.();
    setSelectedOrderType("takeaway");
  }, [holdTable, onClearSelectedTable]);

  /** A table other than the held one starts a fresh dine-in order for it. */
  const startOrderForTable = useCallback(
    (table: TableRef) => {
      // 5 and "5" are one table: the floor plan and a loaded order may name it either way.
      if (heldTable.current !== null && String(table) === String(heldTable.current)) return;
      commit([]);
      forgetIds();
      dropDiner();
      setDiscount(0);
      setTip(0);
      setServiceCharge(0);
      holdTable(table);
      setSelectedOrderType("dine_in");
    },
    [commit, forgetIds, dropDiner, holdTable],
  );

  const {
    orderId,
    tempOrderId,
    loadedOrderStatus,
    setOrderId,
    setTempOrderId,
    setLoadedOrderStatus,
    originalOrderIdForModification,
  } = identity;

  // The kept cart is read once at opening; writes and the frame's table wait
  // until READ_SETTLE_MS after it, so the restored state is not written back
  // as a change.
  useEffect(() => {
    const restored = readPersistedCart();
    if (restored) {
      if (restored.activeOrder) commit(restored.activeOrder);
      if (restored.selectedTable !== undefined) holdTable(restored.selectedTable);
      if (restored.selectedOrderType) setSelectedOrderType(restored.selectedOrderType);
      if (restored.orderId !== undefined) setOrderId(restored.orderId);
      if (restored.tempOrderId !== undefined) setTempOrderId(restored.tempOrderId);
      if (restored.loadedOrderStatus !== undefined)
        setLoadedOrderStatus(restored.loadedOrderStatus);
      if (restored.discount !== undefined) setDiscount(restored.discount);
      if (restored.tip !== undefined) setTip(restored.tip);
      if (restored.serviceCharge !== undefined) setServiceCharge(restored.serviceCharge);
    }
    if (keepDiner) {
      const kept = readPersistedDiner();
      if (kept.customerPhone !== undefined) setCustomerPhone(kept.customerPhone);
      if (kept.customerName !== undefined) setCustomerName(kept.customerName);
      if (kept.customerLTV !== undefined) customerLTV.current = kept.customerLTV;
    }
    const timer = setTimeout(() => {
      reading.current = false;
      setIsLoadingPersistedCart(false);
    }, READ_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [
    keepDiner,
    commit,
    holdTable,
    setOrderId,
    setTempOrderId,
    setLoadedOrderStatus,
    setCustomerPhone,
    setCustomerName,
  ]);

  // Out of token mode the diner's changes are not the persisted cart's.
  const keptPhone = keepDiner ? diner.customerPhone : undefined;
  const keptName = keepDiner ? diner.customerName : undefined;
  useEffect(() => {
    if (reading.current || clearing.current) return;
    const keptDiner = keepDiner
      ? { customerPhone: keptPhone, customerName: keptName, customerLTV: customerLTV.current }
      : undefined;
    writePersistedCart(
      {
        activeOrder,
        selectedTable,
        selectedOrderType,
        orderId,
        tempOrderId,
        loadedOrderStatus,
        discount,
        tip,
        serviceCharge,
      },
      keptDiner,
    );
  }, [
    keepDiner,
    keptPhone,
    keptName,
    activeOrder,
    selectedTable,
    selectedOrderType,
    orderId,
    tempOrderId,
    loadedOrderStatus,
    discount,
    tip,
    serviceCharge,
  ]);

  // The first line of a cart without ids draws a temp id; emptying the cart
  // drops it, unless a modified copy is being built (its "-M" id stays).
  const lineCount = activeOrder.length;
  const previousCount = useRef(0);
  useEffect(() => {
    const before = previousCount.current;
    previousCount.current = lineCount;
    if (before === 0 && lineCount > 0 && tempOrderId === null && orderId === null) {
      setTempOrderId(generateTempId());
    } else if (
      before > 0 &&
      lineCount === 0 &&
      tempOrderId !== null &&
      originalOrderIdForModification === null
    ) {
      setTempOrderId(null);
    }
  }, [lineCount, tempOrderId, orderId, originalOrderIdForModification, setTempOrderId]);

  // The frame's table is handled once the persisted cart has been read and
  // on each change or new pick of it; the screen's own table changes do not
  // come here, nor does the re-opening of writes after a clear. What was
  // handled is remembered across mounts: coming back from another screen to
  // a frame that still holds the pick it held is no new pick, and must not
  // replace an order loaded for another table since; the same table picked
  // again on the floor plan is one.
  const frameTable = frame.selectedTable;
  const framePick = frame.tablePick ?? 0;
  const readDone = !isLoadingPersistedCart;
  useEffect(() => {
    if (!readDone) return;
    const handled = lastHandledFrameTable();
    if (handled !== null && handled.table === frameTable && handled.pick === framePick) return;
    rememberHandledFrameTable({ table: frameTable, pick: framePick });
    if (frameTable === null) return;
    if (sessionStorage.getItem(PENDING_ORDER_LOAD_KEY) !== null) {
      // The open order of that table is loaded by the resuming step, which reads the key.
      holdTable(frameTable);
      return;
    }
    startOrderForTable(frameTable);
  }, [frameTable, framePick, readDone, holdTable, startOrderForTable]);

  return {
    activeOrder,
    setActiveOrder: commit,
    selectedTable,
    setSelectedTable: holdTable,
    selectedOrderType,
    setSelectedOrderType,
    discount,
    setDiscount,
    tip,
    setTip,
    serviceCharge,
    setServiceCharge,
    cgstPercentage,
    setCgstPercentage,
    sgstPercentage,
    setSgstPercentage,
    loading,
    setLoading,
    processingAction,
    setProcessingAction,
    lastSelectedMenuId,
    setLastSelectedMenuId,
    focusedMenuIndex,
    setFocusedMenuIndex,
    estimatedTime,
    setEstimatedTime,
    onlineOrderDetails,
    setOnlineOrderDetails,
    loadingOnlineOrder,
    setLoadingOnlineOrder,
    isLoadingPersistedCart,
    setIsLoadingPersistedCart,
    /** True while a clear settles; no persisted-cart write may happen then. */
    clearingRef: clearing,
    ...identity,
    ...diner,
    addToOrder,
    addLineWithModifiers,
    updateOrderQuantity,
    incrementQuantity,
    decrementQuantity,
    typeQuantity,
    removeItem,
    clearOrderAndCustomer,
    removeTable,
    linesNow,
  };
}

export type OrderCart = ReturnType<typeof useOrderCart>;
