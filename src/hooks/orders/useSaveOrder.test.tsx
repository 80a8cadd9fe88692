import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { restaurantProfile } from "../../testing/profile";
import type { OrderApiResponse, OrderItemModel } from "../../types/order";
import { NOT_SYNCED_TEXT } from "./resumedOrder";
import { CANCEL_CONFIRM_TEXT, OFFLINE_CANCEL_TEXT, SAVED_OFFLINE_TEXT } from "./useSaveOrder";

type Preferences = Record<string, unknown>;

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Dal Tadka")], ["Default"]);
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue({ id: 101 } as OrderApiResponse);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue({} as OrderApiResponse);
  vi.spyOn(orderApiService, "updateOrderStatus").mockResolvedValue({} as OrderApiResponse);
  vi.spyOn(billingService, "finalizeBilling").mockImplementation(
    async (request) => ({ id: 9, total: request.total }) as BillingFinalizeResponse,
  );
  vi.spyOn(billingService, "voidBillingByOrderId").mockResolvedValue({});
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
  vi.spyOn(offlineOrderService, "cancelOfflineOrder").mockResolvedValue();
  vi.spyOn(offlineOrderService, "deleteOfflineOrder").mockResolvedValue();
  vi.spyOn(offlineOrderService, "getOfflineOrder").mockResolvedValue(null);
  vi.spyOn(offlineOrderService, "syncOfflineOrders").mockResolvedValue({
    synced: 1,
    failed: 0,
    errors: [],
  });
  vi.spyOn(offlineOrderService, "cloudIdOfOfflineOrder").mockResolvedValue(null);
});

/** The offline order `tempId` is still waiting on this till. */
const stillOnTill = (tempId: string) =>
  vi.mocked(offlineOrderService.getOfflineOrder).mockResolvedValue({
    tempId,
    orderData: {},
    status: "pending_create",
    timestamp: 0,
    retryCount: 0,
  });
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  document.body.innerHTML = "";
});

const withPreferences = (preferences: Preferences) => {
  const profile = restaurantProfile();
  profile.preferences = { ...profile.preferences, ...preferences } as never;
  vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
};

type State = Awaited<ReturnType<typeof openOrderScreenState>>;

async function withCart(lines: OrderItemModel[], resumed?: string): Promise<State> {
  const state = await openOrderScreenState();
  act(() => {
    const { cart } = state.screen();
    cart.dispatch({ type: "linesReplaced", lines: lines });
    if (resumed) {
      cart.dispatch({ type: "orderIdSet", orderId: resumed });
      cart.dispatch({ type: "statusSet", status: "parked" });
    }
  });
  return state;
}

/** Presses Save and answers the method dialog with `button` (null: its Cancel). */
async function save(state: State, button: string | null) {
  let done!: Promise<void>;
  act(() => {
    done = state.screen().saving.handleSaveOrder();
  });
  const pick = await screen.findByRole("button", { name: button ?? "Cancel" });
  fireEvent.click(pick);
  await act(() => done);
}

const billSent = () => vi.mocked(billingService.finalizeBilling).mock.calls[0][0];
const lastToast = (state: State) => state.toasts().at(-1);

describe("the saved bill", () => {
  it.each<[string, OrderItemModel[], Preferences, Record<string, number>]>([
    [
      "10 % of 500 off, 5 % service on the rest",
      [cartLine("1", "dal", { quantity: 5, isMrpInclusive: true })],
      { discount_type: "percentage", discount_value: 10, service_charge: 5 },
      {
        discount_value: 50,
        service_charge: 22.5,
        cgst: 0,
        sgst: 0,
        total: 473,
        round_off_amount: 0.5,
      },
    ],
    [
      "104.5 rounds up by 0.5",
      [cartLine("1", "dal", { unitPrice: 104.5, totalPrice: 104.5, isMrpInclusive: true })],
      {},
      { total: 105, round_off_amount: 0.5, paid_amount: 105 },
    ],
    [
      "104.49 rounds down by 0.49",
      [cartLine("1", "dal", { unitPrice: 104.49, totalPrice: 104.49, isMrpInclusive: true })],
      {},
      { total: 104, round_off_amount: -0.49 },
    ],
    [
      "GST on the lines that are not MRP-inclusive only",
      [cartLine("1", "dal"), cartLine("2", "water", { isMrpInclusive: true })],
      { cgst: 9, sgst: 9 },
      { subtotal: 200, cgst: 9, sgst: 9, total: 218 },
    ],
  ])("%s", async (_, lines, preferences, expected) => {
    withPreferences({ discount_value: 0, service_charge: 0, ...preferences });
    const state = await withCart(lines);
    await save(state, "Cash");
    expect(billSent()).toMatchObject({ order_id: 101, igst: 0, change_given: 0, ...expected });
    expect(billSent().payments).toEqual([
      { payment_mode: "cash", amount: billSent().total, reference: "ORD-101" },
    ]);
  });
});

describe("saving", () => {
  it("creates a new order in progress with the diner's phone, then bills and tells it", async () => {
    const state = await withCart([cartLine("1", "dal", { quantity: 2 })]);
    act(() =>
      state.screen().cart.dispatch({ type: "dinerSet", diner: { customerPhone: "9000000001" } }),
    );
    await save(state, "UPI");
    expect(orderApiService.postOrder).toHaveBeenCalledWith(
      expect.objectContaining({
        status: "in_progress",
        loyalty_customer_phone: "9000000001",
        temp_client_id: expect.any(String),
        items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
      }),
    );
    expect(lastToast(state)).toEqual({
      type: "success",
      title: "Order Saved",
      message:
        "Order #101 saved and finalized successfully!\n\nPayment Method: UPI\nBilling Total: ₹236.00",
    });
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("updates a resumed order and says it stays in progress", async () => {
    const state = await withCart([cartLine("1", "dal")], "55");
    await save(state, "Card");
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
      55,
      expect.any(Array),
      "in_progress",
      "dine_in",
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(lastToast(state)?.message).toContain("Payment Method: CARD\nStatus: In Progress\n");
  });

  it("sends a split's parts with the order's reference, after asking again past a closed split", async () => {
    const state = await withCart([cartLine("1", "dal")]);
    let done!: Promise<void>;
    act(() => {
      done = state.screen().saving.handleSaveOrder();
    });
    fireEvent.click(await screen.findByRole("button", { name: "Split Payment" }));
    await waitFor(() => expect(state.screen().dialogs.splitPaymentModalProps).not.toBeNull());
    await act(async () => state.screen().dialogs.splitPaymentModalProps!.resolve(null));
    fireEvent.click(await screen.findByRole("button", { name: "Split Payment" }));
    await waitFor(() => expect(state.screen().dialogs.splitPaymentModalProps).not.toBeNull());
    await act(async () =>
      state.screen().dialogs.splitPaymentModalProps!.resolve({
        payments: [
          { payment_mode: "cash", amount: 100 },
          { payment_mode: "upi", amount: 18 },
        ],
        paidSum: 118,
        changeGiven: 0,
      }),
    );
    await act(() => done);
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1);
    expect(billSent().payments).toEqual([
      { payment_mode: "cash", amount: 100, reference: "ORD-101" },
      { payment_mode: "upi", amount: 18, reference: "ORD-101" },
    ]);
  });

  it("leaves the cart as it was when no method is chosen", async () => {
    const state = await withCart([cartLine("1", "dal")]);
    await save(state, null);
    expect(state.screen().cart).toMatchObject({
      processingAction: null,
      activeOrder: [expect.anything()],
    });
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("offline, keeps a finalised record without temp id or phone in its body", async () => {
    network.online = false;
    const state = await withCart([cartLine("1", "dal")]);
    act(() =>
      state.screen().cart.dispatch({ type: "dinerSet", diner: { customerPhone: "9000000001" } }),
    );
    const tempId = state.screen().cart.tempOrderId;
    await save(state, "Cash");
    const record = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0];
    expect(record).toMatchObject({
      tempId,
      displayId: tempId?.slice(0, 6),
      status: "pending_create",
      totalAmount: 105,
      billCgst: 2.5,
      billPaymentMode: "cash",
      isFinalized: true,
      orderData: { status: "completed", order_instructions: "" },
    });
    expect(record.orderData).not.toHaveProperty("temp_client_id");
    expect(record.orderData).not.toHaveProperty("loyalty_customer_phone");
    expect(lastToast(state)).toEqual({
      type: "success",
      title: "Order Saved Offline",
      message: SAVED_OFFLINE_TEXT,
    });
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("offline, a resumed cloud order keeps its cloud id, so the replay bills that order", async () => {
    network.online = false;
    const state = await withCart([cartLine("1", "dal")], "55");
    await save(state, "Cash");
    const record = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0];
    expect(record.orderData).toMatchObject({ backend_order_id: 55, status: "completed" });
    expect(record.isFinalized).toBe(true);
  });

  it("online, a resumed offline order is saved on the cloud order its replay made", async () => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(77);
    const state = await withCart([cartLine("1", "dal")], "POSX1");
    await save(state, "Cash");
    expect(offlineOrderService.cloudIdOfOfflineOrder).toHaveBeenCalledWith(
      "POSX1",
      orderApiService,
    );
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
      77,
      expect.any(Array),
      "in_progress",
      "dine_in",
    );
    expect(billSent()).toMatchObject({ order_id: 77 });
    expect(offlineOrderService.deleteOfflineOrder).toHaveBeenCalledWith("POSX1");
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("online, a resumed offline order not in the cloud yet fails with a clear text", async () => {
    const state = await withCart([cartLine("1", "dal")], "POSX1");
    await save(state, "Cash");
    expect(state.screen().alerts.alertState).toMatchObject({
      title: "Save Failed",
      message: NOT_SYNCED_TEXT,
    });
    expect(orderApiService.updateOrderWithItems).not.toHaveBeenCalled();
    expect(billingService.finalizeBilling).not.toHaveBeenCalled();
    expect(state.screen().cart.activeOrder).toHaveLength(1);
  });

  it("online, lets a copy's source go before the screen clears", async () => {
    const state = await withCart([cartLine("1", "dal")]);
    act(() =>
      state
        .screen()
        .cart.dispatch({ type: "sourceOrderSet", source: { id: "ORD-57", isOffline: false } }),
    );
    await save(state, "Cash");
    expect(orderApiService.updateOrderStatus).toHaveBeenCalledWith(57, "admin_modified");
    const billed = vi.mocked(billingService.finalizeBilling).mock.invocationCallOrder[0];
    const cancelled = vi.mocked(orderApiService.updateOrderStatus).mock.invocationCallOrder[0];
    expect(billed).toBeLessThan(cancelled);
  });

  it("shows Save Failed with the failure cut at its dashes", async () => {
    vi.mocked(orderApiService.postOrder).mockRejectedValue(
      new Error("Failed to post order: 500 - Kitchen closed"),
    );
    const state = await withCart([cartLine("1", "dal")]);
    await save(state, "Cash");
    expect(state.screen().alerts.alertState).toMatchObject({
      type: "error",
      title: "Save Failed",
      message: "Kitchen closed",
    });
    expect(state.screen().cart.processingAction).toBeNull();
  });
});

describe("cancelling", () => {
  const confirm = (state: State) =>
    act(async () => {
      state.screen().alerts.alertState.onConfirm?.();
    });

  it("clears an unsent cart at once, asking and sending nothing", async () => {
    const state = await withCart([cartLine("1", "dal")]);
    act(() => state.screen().saving.handleCancelOrder());
    expect(state.screen().alerts.alertState.isOpen).toBe(false);
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled();
  });

  it.each<[string, boolean, string, () => void, () => void, string, string]>([
    [
      "online: admin_modified and no void",
      true,
      "55",
      () => {},
      () => expect(orderApiService.updateOrderStatus).toHaveBeenCalledWith(55, "admin_modified"),
      "Order Cancelled",
      "Order #55 cancelled and status updated to Admin Modified.",
    ],
    [
      "offline, an offline order: cancelled in the local store",
      false,
      "POSX1",
      () => stillOnTill("POSX1"),
      () => {
        expect(offlineOrderService.cancelOfflineOrder).toHaveBeenCalledWith("POSX1");
        expect(offlineOrderService.syncOfflineOrders).not.toHaveBeenCalled();
      },
      "Order Cancelled",
      "Order #POSX1 cancelled and status updated to Admin Modified.",
    ],
    [
      "online, an offline order still on the till: cancelled locally, then replayed",
      true,
      "POSX1",
      () => stillOnTill("POSX1"),
      () => {
        expect(offlineOrderService.cancelOfflineOrder).toHaveBeenCalledWith("POSX1");
        expect(offlineOrderService.syncOfflineOrders).toHaveBeenCalledWith(orderApiService);
        expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled();
      },
      "Order Cancelled",
      "Order #POSX1 cancelled and status updated to Admin Modified.",
    ],
    [
      "online, an offline order its replay sent: the cloud order it became",
      true,
      "POSX1",
      () => vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(77),
      () => expect(orderApiService.updateOrderStatus).toHaveBeenCalledWith(77, "admin_modified"),
      "Order Cancelled",
      "Order #POSX1 cancelled and status updated to Admin Modified.",
    ],
    [
      "online, an offline order the cloud does not hold yet: a clear failure",
      true,
      "POSX1",
      () => {},
      () => expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled(),
      "Cancel Failed",
      NOT_SYNCED_TEXT,
    ],
    [
      "offline, a cloud order: not now",
      false,
      "55",
      () => {},
      () => expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled(),
      "Offline Mode",
      OFFLINE_CANCEL_TEXT,
    ],
    [
      "offline, an offline order its replay already sent: not now",
      false,
      "POSX1",
      () => {},
      () => expect(offlineOrderService.cancelOfflineOrder).not.toHaveBeenCalled(),
      "Offline Mode",
      OFFLINE_CANCEL_TEXT,
    ],
  ])("a resumed order, %s", async (_, online, orderId, arrange, check, title, message) => {
    network.online = online;
    arrange();
    const state = await withCart([cartLine("1", "dal")], orderId);
    act(() => state.screen().saving.handleCancelOrder());
    expect(state.screen().alerts.alertState).toMatchObject({
      title: "Cancel Order",
      message: CANCEL_CONFIRM_TEXT,
      showCancel: true,
    });
    await confirm(state);
    check();
    expect(billingService.voidBillingByOrderId).not.toHaveBeenCalled();
    expect(state.screen().alerts.alertState).toMatchObject({ isOpen: true, title, message });
    expect(state.screen().cart.activeOrder).toHaveLength(title === "Order Cancelled" ? 0 : 1);
  });
});
