// Orders coming back into the order screen: a parked or kitchen-sent order
// resumed (it keeps its identity, the screen's actions update it), a
// finished order taken as the model of a corrected copy (a new order with
// its own "-M" temp id), and the floor plan's pending load. The order screen
// and the token-mode screen share these handlers.
//
// A copy's source order is cancelled only once the copy is stored: every
// storing action calls `cancelOriginalOrderIfModified`, which uses the mark
// held when that action began.
import { useCallback, useEffect } from "react";
import { cutAtDash, errorText } from "../../domain/orders/actionFailure";
import { isOfflineId } from "../../domain/orders/kitchenOrder";
import { tokenStoredLines } from "../../domain/orders/tokenMode";
import {
  modifiedCopyId,
  orderCustomerPhone,
  orderTypeOf,
  rebuildForModify,
  rebuildForResume,
  takePendingOrderLoad,
  withoutOrdPrefix,
  type OrderSummary,
  type StoredLine,
} from "../../domain/orders/loadOrder";
import { billingService } from "../../services/billingService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { offlineOrderService, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import type { MenuItemResponse } from "../../types/menu";
import { createLogger } from "../../utils/logger";
import type { LoadedOrderStatus, OrderCart } from "./useOrderCart";
import type { OrderView } from "./orderScreenTypes";
import { useToast } from "../useToast";

const log = createLogger("Orders");

const OFFLINE_ORDER_NOT_FOUND = "Offline order not found";
const NO_ORDER_DETAILS = "Could not load order details";
export const MODIFIED_VOID_REASON = "Order Modified (New Order Created)";
/** The diner's phone is set this long after a load, once the rest is applied. */
export const PHONE_DELAY_MS = 50;

/**
 * The menu stored or handed-over lines are matched against: deleted dishes
 * left out, unavailable ones kept; none when it cannot be read.
 */
export async function readMenu(): Promise<MenuItemResponse[]> {
  try {
    return (await OfflineMenuService.getAllMenuItems()).filter((dish) => dish.deleted !== true);
  } catch (error) {
    log.warn("menu not read; lines are built without their dishes", String(error));
    return [];
  }
}

/**
 * The stored display lines of an offline order, else its order lines. Token
 * mode reads the order lines only: its display copy names no menu item.
 */
const offlineLines = (entry: OfflineOrderEntry, tokenMode: boolean): StoredLine[] =>
  (tokenMode
    ? tokenStoredLines(entry.orderData)
    : (entry.orderData.fullItems ?? entry.orderData.items ?? [])) as unknown as StoredLine[];

/** An offline order's own status, else parked while it waits to be created, else in progress. */
const offlineStatus = (entry: OfflineOrderEntry): string =>
  entry.orderData.status ?? (entry.status === "pending_create" ? "parked" : "in_progress");

async function findOffline(tempId: string): Promise<OfflineOrderEntry | undefined> {
  return (await offlineOrderService.getOfflineOrders()).find((entry) => entry.tempId === tempId);
}

type SourceCart = Pick<
  OrderCart,
  "originalOrderIdForModification" | "setOriginalOrderIdForModification"
>;

/**
 * Lets the order a modified copy replaces go: a cloud source has its bill
 * voided (there may be none, so that failure is ignored) and its status set
 * to `admin_modified`; an offline source is marked cancelled in the local
 * store. Failures are logged and swallowed: the copy is already stored.
 */
export function useSourceOrderCancel(cart: SourceCart) {
  const source = cart.originalOrderIdForModification;
  const { setOriginalOrderIdForModification } = cart;
  return useCallback(async () => {
    if (!source) return;
    try {
      if (source.isOffline) {
        await offlineOrderService.cancelOfflineOrder(source.id);
      } else {
        const number = Number(withoutOrdPrefix(source.id));
        if (!Number.isNaN(number)) {
          await billingService
            .voidBillingByOrderId(number, MODIFIED_VOID_REASON)
            .catch((error: unknown) => log.info("no bill voided", String(error)));
          await orderApiService.updateOrderStatus(number, "admin_modified");
        }
      }
    } catch (error) {
      log.error("the replaced order was not cancelled", String(error));
    } finally {
      setOriginalOrderIdForModification((held) => (held === source ? null : held));
    }
  }, [source, setOriginalOrderIdForModification]);
}

export interface OrderLoadingInputs {
  cart: OrderCart;
  isOnline: boolean;
  setActiveView: (view: OrderView) => void;
  /** The table the frame hands over; with a pending load it brings that order in. */
  frameTable: unknown;
  /** Token mode: offline lines from the order's `items`; no token number or diner phone restored. */
  tokenMode?: boolean;
}

export function useOrderLoading({
  cart,
  isOnline,
  setActiveView,
  frameTable,
  tokenMode = false,
}: OrderLoadingInputs) {
  const toast = useToast();

  /** Everything of the previous order goes before another comes in. */
  const reset = useCallback(() => {
    cart.setActiveOrder([]);
    cart.forgetIds();
    cart.setSelectedTable(null);
    cart.dropDiner();
    cart.setDiscount(0);
    cart.setTip(0);
    cart.setServiceCharge(0);
  }, [cart]);

  const handleLoadExistingOrder = useCallback(
    async (orderId: string | number, summary: OrderSummary) => {
      const id = String(orderId);
      const offlineText = !isOnline && isOfflineId(id);
      cart.setLoading(true);
      reset();
      try {
        const menu = readMenu();
        let status: string;
        let lines: StoredLine[];
        let sequenceNo: number | undefined;
        if (offlineText) {
          const entry = await findOffline(id);
          if (!entry) throw new Error(OFFLINE_ORDER_NOT_FOUND);
          status = offlineStatus(entry);
          lines = offlineLines(entry, tokenMode);
          sequenceNo = entry.orderData.sequence_no as number | undefined;
        } else {
          // Online, an id that is no number is asked of the cloud as it is,
          // which answers the failure the cashier then sees.
          const asked = isOfflineId(id) ? id : Number(id);
          const order = await orderApiService.getOrderById(asked as number);
          status = order.status;
          lines = (order.items ?? []) as unknown as StoredLine[];
          sequenceNo = order.sequence_no;
        }
        const rebuilt = rebuildForResume(lines, await menu, summary.status);
        cart.setOrderId(id);
        if (offlineText) cart.setTempOrderId(id);
        cart.setLoadedOrderStatus(status as LoadedOrderStatus);
        if (!tokenMode) {
          const token = sequenceNo ?? summary.sequence_no ?? null;
          cart.setCurrentSequenceNo(token);
          cart.setSequenceNo(token);
        }
        cart.setActiveOrder(rebuilt);
        if (summary.tableNo) cart.setSelectedTable(summary.tableNo);
        cart.setSelectedOrderType(orderTypeOf(summary.orderType));
        setActiveView("create");
        const phone = tokenMode ? null : orderCustomerPhone(id);
        if (phone) setTimeout(() => cart.setCustomerPhone(phone), PHONE_DELAY_MS);
        toast.success("Order Loaded!", `Order #${id} loaded successfully`);
      } catch (error) {
        toast.error("Load Failed", cutAtDash(errorText(error)));
      } finally {
        cart.setLoading(false);
      }
    },
    [cart, isOnline, reset, setActiveView, toast, tokenMode],
  );

  const handleModifyCompletedOrder = useCallback(
    async (summary: OrderSummary) => {
      cart.setLoading(true);
      reset();
      try {
        const menu = readMenu();
        const stored = await offlineOrderService.getOfflineOrders().catch((error: unknown) => {
          log.warn("local orders not read", String(error));
          return [] as OfflineOrderEntry[];
        });
        let lines: StoredLine[] | null = null;
        if (summary.isOffline && summary.tempId) {
          const entry = stored.find((e) => e.tempId === summary.tempId);
          if (entry) lines = offlineLines(entry, tokenMode);
        }
        if (lines === null) {
          const number = Number(withoutOrdPrefix(summary.id));
          if (!Number.isNaN(number)) {
            const order = await orderApiService.getOrderById(number);
            if (order?.items) lines = order.items as unknown as StoredLine[];
          }
        }
        if (lines === null) throw new Error(NO_ORDER_DETAILS);
        const rebuilt = rebuildForModify(lines, await menu);
        const newTempId = modifiedCopyId(summary.tempId || withoutOrdPrefix(summary.id), (id) =>
          stored.some((e) => e.tempId === id),
        );
        cart.setOriginalOrderIdForModification({
          id: summary.isOffline ? (summary.tempId ?? summary.id) : summary.id,
          isOffline: summary.isOffline,
        });
        cart.setTempOrderId(newTempId);
        cart.setActiveOrder(rebuilt);
        cart.setSelectedTable(summary.tableNo ? summary.tableNo : null);
        cart.setSelectedOrderType(orderTypeOf(summary.orderType));
        setActiveView("create");
        toast.info("Modify Order", `Order loaded for modification. New Temp ID: ${newTempId}`);
      } catch (error) {
        toast.error("Modify Failed", errorText(error));
      } finally {
        cart.setLoading(false);
      }
    },
    [cart, reset, setActiveView, toast, tokenMode],
  );

  // The floor plan's table with an open order: the table is held by the
  // cart; here the order itself comes in. The key goes whatever it held.
  const readDone = !cart.isLoadingPersistedCart;
  useEffect(() => {
    if (!readDone || frameTable === null || frameTable === undefined) return;
    const pending = takePendingOrderLoad();
    if (pending) void handleLoadExistingOrder(pending.orderId, pending.orderDetails);
    // Only a new table from the frame brings a pending load in.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [frameTable, readDone]);

  return { handleLoadExistingOrder, handleModifyCompletedOrder };
}
