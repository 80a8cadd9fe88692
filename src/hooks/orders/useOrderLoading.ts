// Orders coming back into the order screen: a parked or kitchen-sent order
// resumed (it keeps its identity, the screen's actions update it), a
// finished order taken as the model of a corrected copy (a new order with
// its own "-M" temp id), and the floor plan's pending load. Both order
// screens share these handlers, each under its own loading rules.
//
// A copy's source order is cancelled only once the copy is stored: every
// storing action calls `cancelOriginalOrderIfModified`, which uses the mark
// held when that action began.
import { useCallback, useEffect, useMemo } from "react";
import { cutAtDash } from "../../domain/orders/actionFailure";
import {
  orderCustomerPhone,
  takePendingOrderLoad,
  withoutOrdPrefix,
  type OrderSummary,
} from "../../domain/orders/loadOrder";
import {
  loadExistingOrder,
  loadForModification,
  type LoadRules,
  type LoadServices,
} from "../../domain/orders/orderLoading";
import type { LoadingRules } from "../../domain/orders/screenRules";
import { billingService } from "../../services/billingService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { offlineOrderService, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import type { MenuItemResponse } from "../../types/menu";
import { createLogger } from "../../utils/logger";
import type { OrderCart } from "./useOrderCart";
import type { OrderView } from "./orderScreenTypes";
import { useToast } from "../useToast";
import { errorText } from "../../utils/errorText";

const log = createLogger("Orders");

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

type SourceCart = Pick<OrderCart, "originalOrderIdForModification" | "dispatch">;

/**
 * Lets the order a modified copy replaces go: a cloud source has its bill
 * voided (there may be none, so that failure is ignored) and its status set
 * to `admin_modified`; an offline source is marked cancelled in the local
 * store. Failures are logged and swallowed: the copy is already stored.
 */
export function useSourceOrderCancel(cart: SourceCart) {
  const source = cart.originalOrderIdForModification;
  const { dispatch } = cart;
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
      dispatch({ type: "sourceOrderSettled", source });
    }
  }, [source, dispatch]);
}

export interface OrderLoadingInputs {
  cart: OrderCart;
  isOnline: boolean;
  setActiveView: (view: OrderView) => void;
  /** The table the frame hands over; with a pending load it brings that order in. */
  frameTable: unknown;
  /** The screen's rules: which lines a stored order shows, and what else comes back with it. */
  rules: LoadingRules;
}

export function useOrderLoading({
  cart,
  isOnline,
  setActiveView,
  frameTable,
  rules: screenRules,
}: OrderLoadingInputs) {
  const toast = useToast();

  const services = useMemo<LoadServices<OfflineOrderEntry>>(
    () => ({
      offlineOrders: () => offlineOrderService.getOfflineOrders(),
      cloudOrder: (id) => orderApiService.getOrderById(id),
      menu: readMenu,
    }),
    [],
  );
  const rules = useMemo<LoadRules<OfflineOrderEntry>>(
    () => ({
      offlineLines: (entry) => screenRules.offlineLines(entry.orderData),
      keepsTokenNumber: screenRules.keepsTokenNumber,
    }),
    [screenRules],
  );
  const { restoresDinerPhone } = screenRules;
  const { dispatch } = cart;

  const handleLoadExistingOrder = useCallback(
    async (orderId: string | number, summary: OrderSummary) => {
      const id = String(orderId);
      dispatch({ type: "orderLoadStarted" });
      // Everything of the previous order goes before another comes in.
      dispatch({ type: "previousOrderDropped" });
      try {
        const events = await loadExistingOrder(services, rules, { orderId, summary, isOnline });
        events.forEach(dispatch);
        setActiveView("create");
        const phone = restoresDinerPhone ? orderCustomerPhone(id) : null;
        if (phone) {
          setTimeout(
            () => dispatch({ type: "dinerSet", diner: { customerPhone: phone } }),
            PHONE_DELAY_MS,
          );
        }
        toast.success("Order Loaded!", `Order #${id} loaded successfully`);
      } catch (error) {
        toast.error("Load Failed", cutAtDash(errorText(error, String(error))));
      } finally {
        dispatch({ type: "orderLoadEnded" });
      }
    },
    [dispatch, services, rules, isOnline, setActiveView, toast, restoresDinerPhone],
  );

  const handleModifyCompletedOrder = useCallback(
    async (summary: OrderSummary) => {
      dispatch({ type: "orderLoadStarted" });
      dispatch({ type: "previousOrderDropped" });
      try {
        const events = await loadForModification(services, rules, summary, (error) =>
          log.warn("local orders not read", String(error)),
        );
        events.forEach(dispatch);
        setActiveView("create");
        const [started] = events;
        const newTempId = started.type === "modificationStarted" ? started.tempOrderId : "";
        toast.info("Modify Order", `Order loaded for modification. New Temp ID: ${newTempId}`);
      } catch (error) {
        toast.error("Modify Failed", errorText(error, String(error)));
      } finally {
        dispatch({ type: "orderLoadEnded" });
      }
    },
    [dispatch, services, rules, setActiveView, toast],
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
