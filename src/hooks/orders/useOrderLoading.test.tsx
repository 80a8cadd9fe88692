import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { OrderSummary } from "../../domain/orders/loadOrder";
import { billingService } from "../../services/billingService";
import { offlineOrderService, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import {
  dish,
  openOrderScreenState,
  OrderScreenProviders,
  stubOrderScreen,
} from "../../testing/orderScreen";
import type { OrderApiResponse } from "../../types/order";
import { PENDING_ORDER_LOAD_KEY } from "../../domain/orders/loadOrder";
import { ORDER_CUSTOMER_MAP_KEY } from "../../domain/orders/kitchenOrder";
import { MODIFIED_VOID_REASON } from "./useOrderLoading";
import { useOrderScreen } from "./useOrderScreen";

const CLOUD_57 = {
  id: 57,
  status: "in_progress",
  sequence_no: 12,
  items: [{ menu_item_id: 1, quantity: 2, item_price: 90 }],
} as unknown as OrderApiResponse;

const offlineEntry = (
  tempId: string,
  fields: Partial<OfflineOrderEntry> = {},
): OfflineOrderEntry => ({
  tempId,
  status: "pending_create",
  timestamp: 1,
  retryCount: 0,
  orderData: { fullItems: [{ menuId: "1", quantity: 3, name: "Dal" }] } as never,
  ...fields,
});

const summary = (fields: Partial<OrderSummary> = {}): OrderSummary => ({
  id: "ORD-57",
  isOffline: false,
  status: "in_progress",
  orderType: "takeaway",
  tableNo: "T4",
  ...fields,
});

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Dal Makhani", { price: 200 })], ["Default"]);
  vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(CLOUD_57);
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue({ id: 101 } as OrderApiResponse);
  vi.spyOn(orderApiService, "updateOrderStatus").mockResolvedValue(CLOUD_57);
  vi.spyOn(billingService, "voidBillingByOrderId").mockResolvedValue({});
  vi.spyOn(offlineOrderService, "getOfflineOrders").mockResolvedValue([]);
  vi.spyOn(offlineOrderService, "cancelOfflineOrder").mockResolvedValue();
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
});
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  sessionStorage.clear();
});

type State = Awaited<ReturnType<typeof openOrderScreenState>>;
const lastToast = (state: State) => state.toasts().at(-1);

describe("resuming an order", () => {
  it("takes a cloud order's lines, ids, token, table, type and kept phone", async () => {
    localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, JSON.stringify({ "57": "9000000001" }));
    const state = await openOrderScreenState();
    await act(() => state.screen().loading.handleLoadExistingOrder(57, summary()));
    const { cart } = state.screen();
    expect(cart).toMatchObject({
      orderId: "57",
      tempOrderId: null,
      loadedOrderStatus: "in_progress",
      sequenceNo: 12,
      selectedTable: "T4",
      selectedOrderType: "takeaway",
      loading: false,
    });
    expect(cart.activeOrder).toEqual([
      expect.objectContaining({
        name: "Dal Makhani",
        unitPrice: 200,
        isPrinted: true,
        originalQuantity: 2,
      }),
    ]);
    expect(lastToast(state)).toEqual({
      type: "success",
      title: "Order Loaded!",
      message: "Order #57 loaded successfully",
    });
    await waitFor(() => expect(state.screen().cart.customerPhone).toBe("9000000001"));
  });

  it("offline, finds a text id in the local store and keeps it as the temp id", async () => {
    network.online = false;
    vi.mocked(offlineOrderService.getOfflineOrders).mockResolvedValue([offlineEntry("POSX1")]);
    const state = await openOrderScreenState();
    await act(() =>
      state
        .screen()
        .loading.handleLoadExistingOrder("POSX1", summary({ id: "POSX1", status: "parked" })),
    );
    expect(state.screen().cart).toMatchObject({
      orderId: "POSX1",
      tempOrderId: "POSX1",
      loadedOrderStatus: "parked",
    });
    expect(state.screen().cart.activeOrder[0]).toMatchObject({ quantity: 3, isPrinted: false });
    expect(orderApiService.getOrderById).not.toHaveBeenCalled();
  });

  it.each<[string, () => void, string]>([
    [
      "an offline id the store lacks",
      () => {
        network.online = false;
      },
      "Offline order not found",
    ],
    [
      "a cloud failure, cut at its dashes",
      () => {
        vi.mocked(orderApiService.getOrderById).mockRejectedValue(
          new Error("Failed to fetch order: 404 - Order not found - x"),
        );
      },
      "Order not found",
    ],
  ])("%s: Load Failed and an empty screen", async (_, arrange, message) => {
    arrange();
    const state = await openOrderScreenState();
    act(() =>
      state
        .screen()
        .cart.dispatch({ type: "linesReplaced", lines: [{ cartLineId: "a" } as never] }),
    );
    await act(() =>
      state.screen().loading.handleLoadExistingOrder("POSX9", summary({ id: "POSX9" })),
    );
    expect(lastToast(state)).toEqual({ type: "error", title: "Load Failed", message });
    expect(state.screen().cart).toMatchObject({ activeOrder: [], orderId: null, loading: false });
  });

  it.each<[string, string, number]>([
    [
      "a pending load brings the order in",
      JSON.stringify({ orderId: 57, orderDetails: summary() }),
      1,
    ],
    ["a pending load that is not JSON loads nothing", "{oops", 0],
  ])("%s and the key goes", async (_, stored, reads) => {
    sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, stored);
    renderHook(() => useOrderScreen({ selectedTable: "T4" } as never), {
      wrapper: OrderScreenProviders,
    });
    await waitFor(() => expect(sessionStorage.getItem(PENDING_ORDER_LOAD_KEY)).toBeNull());
    await waitFor(() => expect(orderApiService.getOrderById).toHaveBeenCalledTimes(reads));
  });
});

describe("modifying a completed order", () => {
  it.each<[string, Partial<OrderSummary>, OfflineOrderEntry[], string]>([
    ["a copy of a copy", { tempId: "POSA-M2" }, [], "POSA-M3"],
    ["past a stored copy", { tempId: "POSA-M2" }, [offlineEntry("POSA-M3")], "POSA-M4"],
    ["an order without a temp id", {}, [], "57-M1"],
  ])("%s gets its new temp id", async (_, fields, stored, expected) => {
    vi.mocked(offlineOrderService.getOfflineOrders).mockResolvedValue(stored);
    const state = await openOrderScreenState();
    await act(() => state.screen().loading.handleModifyCompletedOrder(summary(fields)));
    const { cart } = state.screen();
    expect(cart).toMatchObject({
      tempOrderId: expected,
      orderId: null,
      loadedOrderStatus: null,
      originalOrderIdForModification: { id: "ORD-57", isOffline: false },
      selectedTable: "T4",
    });
    expect(cart.activeOrder[0]).toMatchObject({ isPrinted: false, quantity: 2 });
    expect(lastToast(state)).toEqual({
      type: "info",
      title: "Modify Order",
      message: `Order loaded for modification. New Temp ID: ${expected}`,
    });
  });

  it("says Modify Failed when no order answers", async () => {
    const state = await openOrderScreenState();
    await act(() => state.screen().loading.handleModifyCompletedOrder(summary({ id: "POSQ" })));
    expect(lastToast(state)).toEqual({
      type: "error",
      title: "Modify Failed",
      message: "Could not load order details",
    });
  });

  async function modifiedThenParked(source: Partial<OrderSummary>) {
    const state = await openOrderScreenState();
    await act(() => state.screen().loading.handleModifyCompletedOrder(summary(source)));
    await act(() => state.screen().kitchen.handleParkOrder());
    return state;
  }

  it("cancels a cloud source only after the copy is stored: void, then admin_modified", async () => {
    await modifiedThenParked({});
    await waitFor(() => expect(orderApiService.updateOrderStatus).toHaveBeenCalled());
    const stored = vi.mocked(orderApiService.postOrder).mock.invocationCallOrder[0];
    const voided = vi.mocked(billingService.voidBillingByOrderId).mock.invocationCallOrder[0];
    const status = vi.mocked(orderApiService.updateOrderStatus).mock.invocationCallOrder[0];
    expect(stored).toBeLessThan(voided);
    expect(voided).toBeLessThan(status);
    expect(billingService.voidBillingByOrderId).toHaveBeenCalledWith(57, MODIFIED_VOID_REASON);
    expect(orderApiService.updateOrderStatus).toHaveBeenCalledWith(57, "admin_modified");
  });

  it("leaves the source alone when the copy is not stored", async () => {
    vi.mocked(orderApiService.postOrder).mockRejectedValue(new Error("Failed to post order: 500"));
    const state = await modifiedThenParked({});
    expect(state.screen().alerts.alertState.title).toBe("Park Failed");
    expect(billingService.voidBillingByOrderId).not.toHaveBeenCalled();
    expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled();
  });

  it("goes on past a bill that cannot be voided, and keeps a failed status change from the cashier", async () => {
    vi.mocked(billingService.voidBillingByOrderId).mockRejectedValue(new Error("no bill"));
    vi.mocked(orderApiService.updateOrderStatus).mockRejectedValue(new Error("500"));
    const state = await modifiedThenParked({});
    await waitFor(() => expect(orderApiService.updateOrderStatus).toHaveBeenCalled());
    expect(state.screen().alerts.alertState.isOpen).toBe(false);
    expect(lastToast(state)?.title).toBe("Order Parked");
  });

  it("marks an offline source cancelled in the local store", async () => {
    vi.mocked(offlineOrderService.getOfflineOrders).mockResolvedValue([offlineEntry("POSB")]);
    await modifiedThenParked({ id: "POSB", tempId: "POSB", isOffline: true });
    await waitFor(() =>
      expect(offlineOrderService.cancelOfflineOrder).toHaveBeenCalledWith("POSB"),
    );
    expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled();
  });
});
