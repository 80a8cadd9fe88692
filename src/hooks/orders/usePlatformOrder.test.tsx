import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { onlineOrderActionsService } from "../../services/onlineOrderActionsService";
import { onlineOrderDetailsService } from "../../services/onlineOrderDetailsService";
import { dish, OrderScreenProviders, stubOrderScreen } from "../../testing/orderScreen";
import type { OnlineOrder } from "../../types/onlineOrders";
import type { OrderScreenProps } from "../dashboard/useLandingView";
import { useOrderScreen } from "./useOrderScreen";

const SWIGGY: OnlineOrder = {
  id: "SW-1001",
  platform: "swiggy",
  time: "9:00 A.M",
  itemsCount: 2,
  amount: 340,
  timeRemaining: "",
  status: "action_required",
  deliveryMode: "PICKUP",
  cartItems: [
    { item_id: "s1", name: "MASALA DOSA", quantity: 2, total: 240, sub_total: 200, category: "" },
    { item_id: "s2", name: "filter coffee", quantity: 1, total: 100, sub_total: 100, category: "" },
  ],
};

beforeEach(() => {
  stubOrderScreen([dish(1, "Filter Coffee", { category: "Beverages" })], ["Default"]);
  vi.spyOn(onlineOrderActionsService, "acceptOrder").mockResolvedValue({ success: true });
  vi.spyOn(onlineOrderActionsService, "markOrderReady").mockResolvedValue({ success: true });
  vi.spyOn(onlineOrderActionsService, "rejectOrder").mockResolvedValue({ success: true });
});
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

function openWith(order: OnlineOrder) {
  const onClearActiveOnlineOrder = vi.fn();
  const hook = renderHook((props: Partial<OrderScreenProps>) => useOrderScreen(props as never), {
    wrapper: OrderScreenProviders,
    initialProps: { selectedTable: null, activeOnlineOrder: order, onClearActiveOnlineOrder },
  });
  return { hook, screen: () => hook.result.current, onClearActiveOnlineOrder };
}

async function shown(order: OnlineOrder) {
  const opened = openWith(order);
  await waitFor(() => expect(opened.screen().cart.onlineOrderDetails).not.toBeNull());
  await waitFor(() => expect(opened.screen().cart.loadingOnlineOrder).toBe(false));
  return opened;
}

describe("a platform order handed over", () => {
  it("with its cart: a nameless Swiggy pickup, MRP lines, takeaway, 40 Mnts", async () => {
    const { screen } = await shown(SWIGGY);
    const { cart } = screen();
    expect(cart.onlineOrderDetails).toMatchObject({
      order_id: "SW-1001",
      customer: { name: "Swiggy Customer", phone: "", address: "" },
      delivery: { type: "pickup" },
      total_amount: 340,
    });
    expect(cart.selectedOrderType).toBe("takeaway");
    expect(cart.estimatedTime).toBe("40 Mnts");
    expect(cart.activeOrder).toEqual([
      expect.objectContaining({
        menuId: "s1",
        name: "Masala Dosa",
        unitPrice: 100,
        totalPrice: 240,
        isMrpInclusive: true,
        category: "Online Order",
        originalQuantity: 2,
      }),
      expect.objectContaining({ name: "Filter Coffee", category: "Beverages" }),
    ]);
  });

  it("without its cart: details from the companion, a delivery with its time", async () => {
    vi.spyOn(onlineOrderDetailsService, "fetchOrderDetails").mockResolvedValue({
      order_id: "9001",
      platform: "zomato",
      items: [{ id: "", name: "Dal", quantity: 2, price: 50 }],
      delivery: { type: "delivery" },
    });
    const { screen } = await shown({
      ...SWIGGY,
      id: "9001",
      platform: "zomato",
      cartItems: undefined,
      timeRemaining: "15 Mnts",
    });
    expect(onlineOrderDetailsService.fetchOrderDetails).toHaveBeenCalledWith("zomato", "9001");
    expect(screen().cart).toMatchObject({
      selectedOrderType: "delivery",
      estimatedTime: "15 Mnts",
    });
    expect(screen().cart.activeOrder[0]).toMatchObject({ menuId: "online-0", totalPrice: 100 });
  });

  it("tells a failed read and leaves the cart alone", async () => {
    vi.spyOn(onlineOrderDetailsService, "fetchOrderDetails").mockRejectedValue(new Error("down"));
    const { screen } = openWith({ ...SWIGGY, cartItems: [] });
    await waitFor(() => expect(screen().cart.loadingOnlineOrder).toBe(false));
    expect(screen().cart.onlineOrderDetails).toBeNull();
    expect(screen().cart.activeOrder).toEqual([]);
  });
});

describe("platform actions", () => {
  it("Accept sends the minutes of the estimated time, tells it, clears and lets go", async () => {
    const opened = await shown(SWIGGY);
    act(() =>
      opened.screen().cart.dispatch({ type: "estimatedTimeSet", estimatedTime: "25 mins" }),
    );
    await act(() => opened.screen().platform.handleAcceptOnlineOrder());
    expect(onlineOrderActionsService.acceptOrder).toHaveBeenCalledWith("swiggy", "SW-1001", 25);
    expect(opened.screen().alerts.alertState).toMatchObject({
      type: "success",
      title: "Order Accepted",
      message: "SWIGGY order #SW-1001 has been accepted!\n\nEstimated time: 25 mins",
    });
    expect(opened.onClearActiveOnlineOrder).toHaveBeenCalled();
    expect(opened.screen().cart.activeOrder).toEqual([]);
  });

  it.each<
    [
      string,
      "acceptOrder" | "markOrderReady",
      "handleAcceptOnlineOrder" | "handleMarkReadyOnlineOrder",
      unknown,
      string,
      string,
    ]
  >([
    [
      "Accept, with the failure's text",
      "acceptOrder",
      "handleAcceptOnlineOrder",
      new Error("Failed to accept Swiggy order: gone"),
      "Accept Failed",
      "Failed to accept Swiggy order: gone",
    ],
    [
      "Accept, without any text",
      "acceptOrder",
      "handleAcceptOnlineOrder",
      "",
      "Accept Failed",
      "Failed to accept the order",
    ],
    [
      "Mark Ready, without any text",
      "markOrderReady",
      "handleMarkReadyOnlineOrder",
      new Error(""),
      "Update Failed",
      "Failed to mark order as ready",
    ],
  ])("%s: the order stays shown", async (_, call, handler, failure, title, message) => {
    vi.mocked(onlineOrderActionsService[call]).mockRejectedValue(failure);
    const opened = await shown(SWIGGY);
    await act(() => opened.screen().platform[handler]());
    expect(opened.screen().alerts.alertState).toMatchObject({ type: "error", title, message });
    expect(opened.onClearActiveOnlineOrder).not.toHaveBeenCalled();
    expect(opened.screen().cart.activeOrder).toHaveLength(2);
  });

  it("Mark Ready tells the order is ready", async () => {
    const opened = await shown(SWIGGY);
    await act(() => opened.screen().platform.handleMarkReadyOnlineOrder());
    expect(opened.screen().alerts.alertState).toMatchObject({
      title: "Order Ready",
      message: "SWIGGY order #SW-1001 is ready for pickup/delivery!",
    });
  });

  it("Reject asks first, then rejects, clears and tells it", async () => {
    const opened = await shown(SWIGGY);
    act(() => opened.screen().platform.handleRejectOnlineOrder());
    expect(opened.screen().alerts.alertState).toMatchObject({
      title: "Reject Order",
      message: "Are you sure you want to reject SWIGGY order #SW-1001?",
    });
    expect(onlineOrderActionsService.rejectOrder).not.toHaveBeenCalled();
    await act(async () => opened.screen().alerts.alertState.onConfirm?.());
    await waitFor(() => expect(opened.onClearActiveOnlineOrder).toHaveBeenCalled());
    expect(onlineOrderActionsService.rejectOrder).toHaveBeenCalledWith("swiggy", "SW-1001");
  });

  it("the time prompt replaces the text only with an answer", async () => {
    const opened = await shown(SWIGGY);
    const prompt = vi
      .spyOn(window, "prompt")
      .mockReturnValueOnce("")
      .mockReturnValueOnce("45 Mnts");
    act(() => opened.screen().platform.editEstimatedTime());
    expect(opened.screen().cart.estimatedTime).toBe("40 Mnts");
    act(() => opened.screen().platform.editEstimatedTime());
    expect(prompt).toHaveBeenCalledWith("Enter new time (e.g. 45 Mnts)", "40 Mnts");
    expect(opened.screen().cart.estimatedTime).toBe("45 Mnts");
  });

  it("✕ lets the order go and empties the cart", async () => {
    const opened = await shown(SWIGGY);
    act(() => opened.screen().platform.closeOnlineOrder());
    expect(opened.onClearActiveOnlineOrder).toHaveBeenCalled();
    expect(opened.screen().cart.activeOrder).toEqual([]);
  });
});
