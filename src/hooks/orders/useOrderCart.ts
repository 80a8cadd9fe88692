// The order being built on the order screen: its cart, table, order type and
// ids, the diner, and the marks that keep the persisted cart from being
// written while it is read or cleared. A screen whose rules keep the diner
// in the persisted cart has it restored at opening and written in the
// cart's own write. The cart is mirrored in a ref so that quick successive operations
// (a double click) each see the last one.
import { useCallback, useEffect, useMemo, useReducer, useRef } from "react";
import { atPrintedFloor, newCartLineId } from "../../domain/orders/cartLines";
import {
  initialOrderState,
  orderReducer,
  type LoadedOrderStatus,
  type OrderEvent,
  type OrderState,
  type ProcessingAction,
  type RestoredCart,
  type SourceOrder,
} from "../../domain/orders/orderReducer";
import { ORDER_CUSTOMER_MAP_KEY } from "../../domain/orders/kitchenOrder";
import { PENDING_ORDER_LOAD_KEY } from "../../domain/orders/loadOrder";
import { generateTempId } from "../../services/tempOrderIdService";
import type { AlertType } from "../../types/feedback";
import type { MenuItemResponse } from "../../types/menu";
import type { SelectedModifier } from "../../types/order";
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

export type { LoadedOrderStatus, ProcessingAction, SourceOrder };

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

export { loyaltyCustomerPhone } from "../../domain/orders/kitchenUseCases";

/** Browser storage (session) key of the frame's table as the screen last handled it. */
const FRAME_TABLE_HANDLED_KEY = "orderScreenFrameTable";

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

/**
 * `keepsDinerInCart`: the screen's rule that its persisted cart holds the
 * diner as well (`OrderScreenRules`).
 */
export function useOrderCart(
  frame: FrameOrderInputs,
  showAlert: ShowAlert,
  keepsDinerInCart = false,
) {
  const [state, dispatch] = useReducer(orderReducer, initialOrderState);
  // The state as the last event left it, before any render: quick successive
  // operations (a double click) each see the last one, and running actions
  // read the token number at once.
  const stateRef = useRef<OrderState>(initialOrderState);
  /** Applies one event; one function for the screen's life. */
  const apply = useCallback((event: OrderEvent) => {
    stateRef.current = orderReducer(stateRef.current, event);
    dispatch(event);
  }, []);
  const clearing = useRef(false);
  // The clear's settle timer ends with the screen: a cleared cart left
  // behind has nothing to settle.
  const clearSettle = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(clearSettle.current), []);
  const reading = useRef(true);
  // Only ever restored and written back: nothing on the screen changes it.
  const customerLTV = useRef<number | undefined>(undefined);
  const { onClearSelectedTable } = frame;

  /** The order as the last event left it, before any render; one function for the screen's life. */
  const stateNow = useCallback(() => stateRef.current, []);
  /** The cart as the last operation left it, before any render; one function for the screen's life. */
  const linesNow = useCallback(() => stateRef.current.activeOrder, []);
  const sequenceNoRef = useMemo(
    () => ({
      get current() {
        return stateRef.current.sequenceNo;
      },
    }),
    [],
  );

  /** The dish grid's keyboard focus. */
  const setFocusedMenuIndex = useCallback(
    (index: number | null) => apply({ type: "menuFocused", index }),
    [apply],
  );

  const addToOrder = useCallback(
    (dish: MenuItemResponse) => apply({ type: "linePicked", dish, lineId: newCartLineId() }),
    [apply],
  );

  const addLineWithModifiers = useCallback(
    (dish: MenuItemResponse, modifiers: SelectedModifier[], effectivePrice: number) =>
      apply({
        type: "optionsLinePicked",
        dish,
        modifiers,
        effectivePrice,
        lineId: newCartLineId(),
      }),
    [apply],
  );

  const updateOrderQuantity = useCallback(
    (lineId: string, quantity: number) => apply({ type: "quantitySet", lineId, quantity }),
    [apply],
  );

  const lineOf = (lineId: string) =>
    stateRef.current.activeOrder.find((l) => l.cartLineId === lineId);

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
    (lineId: string) => apply({ type: "lineRemoved", lineId }),
    [apply],
  );

  const clearOrderAndCustomer = useCallback(() => {
    clearing.current = true;
    localStorage.removeItem(PERSISTED_CART_KEY);
    sessionStorage.removeItem(PENDING_ORDER_LOAD_KEY);
    const { orderId } = stateRef.current;
    if (orderId !== null) forgetOrderCustomer(orderId);
    apply({ type: "cleared" });
    onClearSelectedTable?.();
    clearTimeout(clearSettle.current);
    clearSettle.current = setTimeout(() => {
      clearing.current = false;
      apply({ type: "clearSettled" });
    }, CLEAR_SETTLE_MS);
  }, [apply, onClearSelectedTable]);

  const removeTable = useCallback(() => {
    apply({ type: "tableRemoved" });
    onClearSelectedTable?.();
  }, [apply, onClearSelectedTable]);

  // The kept cart is read once at opening; writes and the frame's table wait
  // until READ_SETTLE_MS after it, so the restored state is not written back
  // as a change.
  useEffect(() => {
    const restored: RestoredCart = { ...readPersistedCart() };
    if (keepsDinerInCart) {
      const kept = readPersistedDiner();
      restored.customerPhone = kept.customerPhone;
      restored.customerName = kept.customerName;
      if (kept.customerLTV !== undefined) customerLTV.current = kept.customerLTV;
    }
    apply({ type: "cartRestored", restored });
    const timer = setTimeout(() => {
      reading.current = false;
      apply({ type: "cartReadSettled" });
    }, READ_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [keepsDinerInCart, apply]);

  const {
    activeOrder,
    selectedTable,
    selectedOrderType,
    orderId,
    tempOrderId,
    loadedOrderStatus,
    discount,
    tip,
    serviceCharge,
    originalOrderIdForModification,
    isLoadingPersistedCart,
  } = state;
  // Unless the screen keeps the diner in the cart, its changes are not the persisted cart's.
  const keptPhone = keepsDinerInCart ? state.customerPhone : undefined;
  const keptName = keepsDinerInCart ? state.customerName : undefined;
  useEffect(() => {
    if (reading.current || clearing.current) return;
    const keptDiner = keepsDinerInCart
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
    keepsDinerInCart,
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
      apply({ type: "tempIdDrawn", tempOrderId: generateTempId() });
    } else if (
      before > 0 &&
      lineCount === 0 &&
      tempOrderId !== null &&
      originalOrderIdForModification === null
    ) {
      apply({ type: "tempIdDrawn", tempOrderId: null });
    }
  }, [lineCount, tempOrderId, orderId, originalOrderIdForModification, apply]);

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
      apply({ type: "tableHeld", table: frameTable });
      return;
    }
    apply({ type: "tableChosen", table: frameTable });
  }, [frameTable, framePick, readDone, apply]);

  return {
    ...state,
    /** Applies one order event. */
    dispatch: apply,
    setFocusedMenuIndex,
    /** True while a clear settles; no persisted-cart write may happen then. */
    clearingRef: clearing,
    sequenceNoRef,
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
    stateNow,
  };
}

export type OrderCart = ReturnType<typeof useOrderCart>;
