import {
  act,
  configure,
  fireEvent,
  getConfig,
  screen,
  waitFor,
  within,
} from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { completeCheckInOrder, loadPaymentOrder } from "../../domain/orders/checkInPayment";
import type { RecentOrderItem } from "../../domain/orders/recentOrderRows";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import {
  entryToRecord,
  offlineOrderService,
  type OfflineOrderEntry,
} from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt, printTokenSlips } from "../../services/printDispatch";
import { fakeOrdersStore, type FakeOrdersStore } from "../../testing/fakeStores";
import { installFixtureHost, useFixtureCloud } from "../../testing/fixtureHost";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderApiResponse, OrderItemModel, PaymentMethod } from "../../types/order";
import { NOT_SYNCED_TEXT } from "./resumedOrder";
import { useTokenOrderScreen } from "./useTokenOrderScreen";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
  printTokenSlips: vi.fn(),
}));

const line = cartLine;
const DAL = line("1", "dal tadka", { quantity: 2 });
const CREATED = { id: 101, sequence_no: 7 } as OrderApiResponse;
const CLOUD_ORDER = { id: 55, order_instructions: "", temp_client_id: "T1" } as OrderApiResponse;

const storedBill = (total: number, roundOff: number | null = 0) =>
  ({ id: 9, total, round_off_amount: roundOff }) as BillingFinalizeResponse;

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Dal Tadka")], ["Default"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue(CREATED);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue(CLOUD_ORDER);
  vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(CLOUD_ORDER);
  vi.spyOn(billingService, "finalizeBilling").mockImplementation(async (request) =>
    storedBill(request.total, request.round_off_amount),
  );
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  localStorage.clear();
  document.body.innerHTML = "";
});

type State = Awaited<ReturnType<typeof openOrderScreenState>>;

interface Setup {
  resumed?: string;
  platform?: boolean;
}

async function withCart(lines: OrderItemModel[], setup: Setup = {}): Promise<State> {
  const state = await openOrderScreenState();
  act(() => {
    const { cart } = state.screen();
    cart.dispatch({ type: "linesReplaced", lines: lines });
    if (setup.resumed) {
      cart.dispatch({ type: "orderIdSet", orderId: setup.resumed });
      cart.dispatch({ type: "statusSet", status: "parked" });
    }
    if (setup.platform) {
      cart.dispatch({
        type: "platformDetailsRead",
        details: { order_id: "SWG-1", platform: "swiggy" } as OrderDetails,
      });
    }
  });
  return state;
}

const pay = (state: State, method: PaymentMethod = "cash") =>
  act(() => state.screen().payment.payWith(method));
const shownAlert = (state: State) => {
  const { type, title, message } = state.screen().alerts.alertState;
  return { type, title, message };
};
const printedJob = () => vi.mocked(printOrderReceipt).mock.calls[0][0];
const savedRecord = () => vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0];

describe("the six roads of a quick payment", () => {
  it.each<
    [
      string,
      { online: boolean; setup?: Setup; hotel?: boolean },
      { posts: number; updates: number; finalizes: number; records: number; said: string },
    ]
  >([
    [
      "new cart online",
      { online: true },
      { posts: 1, updates: 0, finalizes: 1, records: 0, said: "Payment Successful!" },
    ],
    [
      "new cart offline",
      { online: false },
      { posts: 0, updates: 0, finalizes: 0, records: 1, said: "Payment Saved Offline" },
    ],
    [
      "delivery-platform order",
      { online: true, setup: { platform: true } },
      { posts: 0, updates: 0, finalizes: 0, records: 0, said: "Payment Successful!" },
    ],
    [
      "resumed cloud order",
      { online: true, setup: { resumed: "55" } },
      { posts: 0, updates: 1, finalizes: 1, records: 0, said: "Payment Complete" },
    ],
    [
      "resumed offline order",
      { online: false, setup: { resumed: "OFF-9" } },
      { posts: 0, updates: 0, finalizes: 0, records: 1, said: "Offline Payment Saved" },
    ],
    [
      "resumed hotel-stay order",
      { online: true, setup: { resumed: "55" }, hotel: true },
      { posts: 0, updates: 0, finalizes: 0, records: 0, said: "Charge to Room Folio" },
    ],
  ])("%s", async (_, given, expected) => {
    network.online = given.online;
    if (given.hotel) {
      vi.mocked(orderApiService.getOrderById).mockResolvedValue({
        ...CLOUD_ORDER,
        stay_id: 4,
      } as never);
    }
    const held = vi.spyOn(offlineCustomerService, "getHeldCustomerDetails");
    // As the dispatch does: the action's profile when given, else a read of its own.
    vi.mocked(printOrderReceipt).mockImplementation(async (_job, _choice, heldProfile) => {
      await (heldProfile ?? (() => offlineCustomerService.getHeldCustomerDetails()))();
    });
    const state = await withCart([DAL], given.setup);
    await pay(state);

    // The bill, the print choice and the print share one read of the profile.
    expect(held).toHaveBeenCalledTimes(1);
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(expected.posts);
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledTimes(expected.updates);
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(expected.finalizes);
    expect(offlineOrderService.saveOfflineOrder).toHaveBeenCalledTimes(expected.records);
    expect(printOrderReceipt).toHaveBeenCalledTimes(1);
    const told = [...state.toasts().map((t) => t.title), state.screen().alerts.alertState.title];
    expect(told).toContain(expected.said);
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(state.screen().cart.processingAction).toBeNull();
  });
});

describe("a new cart online", () => {
  it("sends the preference bill with the discount as an amount and one payment of the total", async () => {
    const profile = restaurantProfile();
    Object.assign(profile.preferences!, {
      discount_type: "percentage",
      discount_value: 10,
      service_charge: 5,
      cgst: 9,
      sgst: 9,
    });
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const state = await withCart([line("1", "paneer", { unitPrice: 200, totalPrice: 200 })]);
    await pay(state, "card");

    expect(orderApiService.postOrder).toHaveBeenCalledWith(
      expect.objectContaining({ status: "in_progress", loyalty_customer_phone: null }),
    );
    expect(billingService.finalizeBilling).toHaveBeenCalledWith({
      order_id: 101,
      subtotal: 200,
      discount_value: 20,
      discount_type: "amount",
      service_charge: 9,
      cgst: 18,
      sgst: 18,
      igst: 0,
      tip: 0,
      round_off_amount: 0,
      total: 225,
      paid_amount: 225,
      change_given: 0,
      payments: [{ payment_mode: "card", amount: 225, reference: "ORD-101" }],
    });
    expect(printedJob()).toMatchObject({
      orderId: 101,
      tokenNo: 7,
      tokenNumbers: ["7"],
      paymentMethod: "card",
      cgstPercent: 9,
      sgstPercent: 9,
      totalAmount: 225,
    });
    expect(state.toasts()).toEqual([
      {
        type: "success",
        title: "Payment Successful!",
        message:
          "Order #101\nPayment: CARD\nTotal: ₹225.00\n\nReceipt has been printed successfully.",
      },
    ]);
  });

  it("a typed 3 in a 40 line's box goes into the order, the bill and the receipt; a typed 0 is ignored", async () => {
    const tea = line("1", "tea", { unitPrice: 40, totalPrice: 40 });
    const lassi = line("2", "lassi", { unitPrice: 50, totalPrice: 50 });
    document.body.innerHTML =
      '<input data-cart-line-id="line-1" value="3"><input data-cart-line-id="line-2" value="0">';
    const state = await withCart([tea, lassi]);
    await pay(state);

    const [body] = vi.mocked(orderApiService.postOrder).mock.calls[0];
    expect(body.items.map((item) => item.quantity)).toEqual([3, 1]);
    expect(vi.mocked(billingService.finalizeBilling).mock.calls[0][0].subtotal).toBe(170);
    expect(printedJob().items.map(({ quantity, price }) => [quantity, price])).toEqual([
      [3, 120],
      [1, 50],
    ]);
  });

  it("retries a 400 with a fresh temp id in the body only: three posts, the screen's id kept", async () => {
    const refused = new Error("Failed to post order: Request failed with status 400");
    vi.mocked(orderApiService.postOrder)
      .mockRejectedValueOnce(refused)
      .mockRejectedValueOnce(refused)
      .mockResolvedValueOnce(CREATED);
    const state = await withCart([DAL]);
    const tempId = state.screen().cart.tempOrderId;
    await pay(state);

    const ids = vi.mocked(orderApiService.postOrder).mock.calls.map(([b]) => b.temp_client_id);
    expect(ids).toHaveLength(3);
    expect(new Set(ids).size).toBe(3);
    expect(ids[0]).toBe(tempId);
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1);
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it.each([
    [
      "three refused posts",
      () =>
        vi
          .mocked(orderApiService.postOrder)
          .mockRejectedValue(new Error("Failed to post order: Request failed with status 400")),
      "Failed to post order: Request failed with status 400",
    ],
    [
      "a finalise failure cut at the dash",
      () =>
        vi
          .mocked(billingService.finalizeBilling)
          .mockRejectedValue(new Error("Failed to finalize billing: 500 - Order already billed")),
      "Order already billed",
    ],
    [
      "a failure with no message",
      () => vi.mocked(billingService.finalizeBilling).mockRejectedValue("socket closed"),
      "Unknown error occurred",
    ],
  ])("%s: Payment Failed, the cart stays", async (_, fail, message) => {
    fail();
    const state = await withCart([DAL]);
    const tempId = state.screen().cart.tempOrderId;
    await pay(state);
    expect(shownAlert(state)).toEqual({ type: "error", title: "Payment Failed", message });
    expect(state.screen().cart.activeOrder).toHaveLength(1);
    expect(state.screen().cart.tempOrderId).toBe(tempId);
    expect(printOrderReceipt).not.toHaveBeenCalled();
  });

  it("a print failure after the bill is final warns, clears and never finalises again", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue("Printer not connected");
    const state = await withCart([DAL]);
    await pay(state);

    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1);
    expect(state.toasts()).toEqual([
      {
        type: "warning",
        title: "Payment Successful!",
        message:
          "Order #101\nPayment: CASH\nTotal: ₹236.00\n\nReceipt not printed: Printer not connected",
      },
    ]);
    expect(state.screen().alerts.alertState.isOpen).toBe(false);
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("Ask every Time: the toast shows and the screen clears before the pick", async () => {
    const profile = restaurantProfile();
    profile.preferences!.quick_bill_default_action = "Ask every Time";
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const state = await withCart([DAL]);
    await pay(state);

    expect(state.screen().dialogs.kotChoiceDialog.isOpen).toBe(true);
    expect(printOrderReceipt).not.toHaveBeenCalled();
    expect(state.toasts()[0].title).toBe("Payment Successful!");
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("an empty cart warns and sends nothing", async () => {
    const state = await withCart([]);
    await act(() => state.screen().payment.handleQuickPayment("cash"));
    expect(shownAlert(state)).toEqual({
      type: "warning",
      title: "Empty Order",
      message: "Please add items to your order before proceeding with payment.",
    });
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });
});

describe("offline", () => {
  beforeEach(() => (network.online = false));

  it("a new cart without a profile keeps the 2.5 % bill unrounded and prints it rounded", async () => {
    const state = await withCart([line("1", "thali", { unitPrice: 99.99, totalPrice: 99.99 })]);
    const tempId = state.screen().cart.tempOrderId!;
    await pay(state, "upi");

    const record = savedRecord();
    expect(record).toMatchObject({
      tempId,
      status: "pending_create",
      totalAmount: 105,
      itemCount: 1,
      billPaymentMode: "upi",
      isFinalized: true,
      orderData: expect.objectContaining({ status: "completed", temp_client_id: tempId }),
    });
    expect(record.createdAt).toBeUndefined();
    expect(record.billCgst).toBeCloseTo(2.49975, 12);
    expect(record.billRoundOff).toBeCloseTo(0.0105, 12);
    expect(printedJob()).toMatchObject({
      orderId: tempId,
      cgst: 2.5,
      roundingAdj: 0.01,
      cgstPercent: 2.5,
    });
    expect(printedJob().tokenNo).toBeUndefined();
    expect(state.toasts()[0]).toEqual({
      type: "success",
      title: "Payment Saved Offline",
      message: "Order and payment saved locally. Will sync when online.",
    });
  });

  it("a resumed offline order replaces its record with the screen bill and counts units", async () => {
    const state = await withCart([DAL, line("2", "rice", { quantity: 3 })], { resumed: "OFF-9" });
    await pay(state);

    const record = savedRecord();
    expect(record).toMatchObject({ tempId: "OFF-9", itemCount: 5, totalAmount: 590 });
    expect(record.orderData).not.toHaveProperty("temp_client_id");
    expect(record.createdAt).toEqual(expect.any(String));
    expect(shownAlert(state)).toEqual({
      type: "success",
      title: "Offline Payment Saved",
      message: "Order #OFF-9\nPayment: CASH\nTotal: ₹590.00\n\nSaved locally. Sync when online.",
    });
  });
});

describe("a resumed cloud order", () => {
  it("an update failure ends in Payment Failed under its own prefix, nothing finalised", async () => {
    vi.mocked(orderApiService.updateOrderWithItems).mockRejectedValue(new Error("gone"));
    const state = await withCart([DAL], { resumed: "55" });
    await pay(state);
    expect(shownAlert(state).message).toBe("Failed to update order: gone");
    expect(billingService.finalizeBilling).not.toHaveBeenCalled();
  });

  it.each<[string, boolean, Partial<OrderApiResponse> & { stay_id?: number | null }]>([
    ["QR room-service instructions", true, { order_instructions: "x [QR room-service order]" }],
    ["a guest temp id", true, { temp_client_id: "qr-guest-7" }],
    ["a stay id", true, { stay_id: 4 }],
    ["a null stay id over the QR marks", false, { stay_id: null, temp_client_id: "qr-guest-7" }],
  ])("%s: charged to the room folio: %s", async (_, folio, marks) => {
    vi.mocked(orderApiService.getOrderById).mockResolvedValue({
      ...CLOUD_ORDER,
      ...marks,
    } as never);
    const state = await withCart([DAL], { resumed: "55" });
    await pay(state);
    expect(printOrderReceipt).toHaveBeenCalledTimes(1);
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(folio ? 0 : 1);
    expect(shownAlert(state).title === "Charge to Room Folio").toBe(folio);
  });

  it("an unreadable order skips the guard and is paid", async () => {
    vi.mocked(orderApiService.getOrderById).mockRejectedValue(new Error("offline"));
    const state = await withCart([DAL], { resumed: "55" });
    await pay(state);
    expect(billingService.finalizeBilling).toHaveBeenCalledWith(
      expect.objectContaining({
        order_id: 55,
        payments: [expect.objectContaining({ reference: "ORD-55" })],
      }),
    );
    expect(state.toasts()[0].title).toBe("Payment Complete");
  });
});

describe("online, an order taken offline and loaded", () => {
  beforeEach(() => {
    vi.spyOn(offlineOrderService, "cloudIdOfOfflineOrder").mockResolvedValue(null);
    vi.spyOn(offlineOrderService, "deleteOfflineOrder").mockResolvedValue();
  });

  it.each<[string, number | null]>([
    ["is paid on the cloud order its replay made", 77],
    ["not in the cloud yet fails with a clear text", null],
  ])("%s", async (_, cloudId) => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(cloudId);
    const state = await withCart([DAL], { resumed: "OFF-9" });
    await pay(state, "upi");

    const synced = cloudId !== null;
    expect(vi.mocked(orderApiService.updateOrderWithItems).mock.calls).toEqual(
      synced ? [[77, [expect.objectContaining({ menuId: "1" })], "in_progress", "dine_in"]] : [],
    );
    expect(vi.mocked(billingService.finalizeBilling).mock.calls.map(([r]) => r.order_id)).toEqual(
      synced ? [77] : [],
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.saveOfflineOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.cloudIdOfOfflineOrder).toHaveBeenCalledWith(
      "OFF-9",
      orderApiService,
    );
    expect(vi.mocked(offlineOrderService.deleteOfflineOrder).mock.calls).toEqual(
      synced ? [["OFF-9"]] : [],
    );
    if (synced) {
      expect(orderApiService.getOrderById).toHaveBeenCalledWith(77);
      expect(printedJob().orderId).toBe(77);
      expect(state.toasts()[0].title).toBe("Payment Complete");
      expect(state.toasts()[0].message).toMatch(/^Order #77\nPayment: UPI\n/);
      expect(state.screen().cart.activeOrder).toEqual([]);
    } else {
      expect(shownAlert(state)).toEqual({
        type: "error",
        title: "Payment Failed",
        message: NOT_SYNCED_TEXT,
      });
      expect(printOrderReceipt).not.toHaveBeenCalled();
      expect(state.screen().cart).toMatchObject({ orderId: "OFF-9", activeOrder: [DAL] });
    }
  });
});

describe("a failed finalise then a second press makes no second order", () => {
  const fixture = useFixtureCloud();
  const CHECK_IN: OfflineOrderEntry = {
    tempId: "T7",
    orderData: {
      items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
      table_no: "4",
      order_instructions: "",
      order_type: "dine_in",
      status: "check_in",
    },
    status: "check_in",
    isCheckIn: true,
    timestamp: Date.now(),
    retryCount: 0,
    totalAmount: 236,
    billSubtotal: 200,
    billCgst: 18,
    billSgst: 18,
  };
  const CHECK_IN_ROW: RecentOrderItem = {
    id: "T7",
    tempId: "T7",
    orderDate: "",
    totalAmount: 236,
    itemCount: 1,
    status: "check_in",
    orderType: "dine-in",
    createdAt: new Date(0),
    isOffline: false,
    isCheckIn: true,
  };

  let store: FakeOrdersStore;
  let cloudNetwork: { online: boolean };

  beforeEach(() => {
    // The cloud calls reach the fixture cloud, not this file's stubs.
    vi.restoreAllMocks();
    cloudNetwork = stubOrderScreen([dish(1, "Paneer Tikka")], ["Default"]);
    vi.mocked(printOrderReceipt).mockResolvedValue();
    vi.mocked(printTokenSlips).mockResolvedValue();
    vi.spyOn(console, "error").mockImplementation(() => {});
    store = fakeOrdersStore([entryToRecord(CHECK_IN)]);
    installFixtureHost(fixture.cloud, store.commands);
    fixture.cloud.addRule({
      method: "POST",
      path: "/api/v1/billing/finalize",
      status: 500,
      body: { message: "ledger locked" },
      times: 1,
    });
  });

  /**
   * A screen with a cart of two Paneer Tikka, held as cloud order `loaded`
   * when given; `told` lists what the cashier was shown.
   */
  async function screenWithCart(useScreen?: typeof useTokenOrderScreen, loaded?: string) {
    const state = await openOrderScreenState(useScreen);
    act(() => {
      const { cart } = state.screen();
      cart.dispatch({ type: "linesReplaced", lines: [line("1", "Paneer Tikka", { quantity: 2 })] });
      if (loaded) {
        cart.dispatch({ type: "orderIdSet", orderId: loaded });
        cart.dispatch({ type: "statusSet", status: "parked" });
      }
    });
    const told = () => [
      state.screen().alerts.alertState.title,
      ...state.toasts().map((toast) => toast.title),
    ];
    return { state, told };
  }

  /**
   * The cart's temp id is refused once as taken, so the first press makes its
   * order under a fresh one the cart does not hold: only the order's cloud id
   * ties the sale to it from then on.
   */
  const cartTempIdTaken = () =>
    fixture.cloud.addRule({
      method: "POST",
      path: "/api/v1/orders",
      status: 400,
      body: { message: "Duplicate entry for key 'orders.temp_client_id'" },
      times: 1,
    });

  /** Presses Save Order and answers its payment dialog with Cash. */
  const saveWithCash = async (state: State) => {
    let done!: Promise<void>;
    act(() => {
      done = state.screen().saving.handleSaveOrder();
    });
    fireEvent.click(await screen.findByRole("button", { name: "Cash" }));
    await act(() => done);
  };

  it.each<
    [string, () => Promise<{ press: () => Promise<unknown>; told: () => string[] }>, string[]]
  >([
    [
      "quick payment",
      async () => {
        const { state, told } = await screenWithCart();
        return { press: () => pay(state), told };
      },
      ["Payment Failed", "Payment Successful!"],
    ],
    [
      "token payment",
      async () => {
        const { state, told } = await screenWithCart(useTokenOrderScreen);
        return { press: () => act(() => state.screen().handleTokenPayment("cash")), told };
      },
      ["Token Payment Failed", "Token Payment Complete!"],
    ],
    [
      "token payment of a loaded order, sold as an order of its own",
      async () => {
        const { state, told } = await screenWithCart(useTokenOrderScreen, "55");
        return { press: () => act(() => state.screen().handleTokenPayment("cash")), told };
      },
      ["Token Payment Failed", "Token Payment Complete!"],
    ],
    [
      "Save Order",
      async () => {
        const { state, told } = await screenWithCart();
        return { press: () => saveWithCash(state), told };
      },
      ["Save Failed", "Order Saved"],
    ],
    [
      "check-in payment",
      async () => {
        const outcomes: string[] = [];
        const press = async () => {
          const paymentOrder = await loadPaymentOrder(CHECK_IN_ROW);
          const settlement = {
            paymentOrder,
            row: CHECK_IN_ROW,
            mode: "cash" as const,
            loyaltyPhone: null,
            split: null,
            online: true,
          };
          await completeCheckInOrder(settlement, async () => {}).then(
            (outcome) => outcomes.push(outcome.kind),
            (error: Error) => outcomes.push(error.message),
          );
        };
        return { press, told: () => outcomes };
      },
      ["Failed to finalize billing: ledger locked", "completed"],
    ],
  ])("%s", async (_, open, told) => {
    const payment = await open();
    await payment.press();
    await payment.press();

    const sent = (path: string) =>
      fixture.cloud.requests().filter((r) => r.method === "POST" && r.path === path);
    expect(sent("/api/v1/orders")).toHaveLength(1);
    expect(sent("/api/v1/billing/finalize")).toHaveLength(2);
    expect(await billingService.getBillingByOrderId(101)).toMatchObject({ order_id: 101 });
    expect(payment.told()).toEqual(told);
  });

  /** A screen with the cart and its payment press: quick, or token (of a loaded order). */
  type Payment = { press: () => Promise<unknown>; cart: () => unknown };
  const quickPayment = async (): Promise<Payment> => {
    const { state } = await screenWithCart();
    return { press: () => pay(state), cart: () => state.screen().cart.activeOrder };
  };
  const tokenPayment = (loaded?: string) => async (): Promise<Payment> => {
    const { state } = await screenWithCart(useTokenOrderScreen, loaded);
    return {
      press: () => act(() => state.screen().handleTokenPayment("cash")),
      cart: () => state.screen().cart.activeOrder,
    };
  };
  const payments: [string, () => Promise<Payment>][] = [
    ["quick payment", quickPayment],
    ["token payment", tokenPayment()],
    ["token payment of a loaded order, sold as an order of its own", tokenPayment("55")],
  ];

  it.each(payments)(
    "%s pressed again offline: the replay bills the order the first press made",
    async (_, open) => {
      cartTempIdTaken();
      const { press, cart } = await open();
      await press();
      cloudNetwork.online = false;
      act(() => void window.dispatchEvent(new Event("offline")));
      await press();
      expect(cart()).toEqual([]);

      await offlineOrderService.syncOfflineOrders(orderApiService);

      const orders = fixture.cloud.orders();
      expect(
        orders.map((o) => [o.id, o.status, o.items.map((l) => [l.menu_item_id, l.quantity])]),
      ).toEqual([[101, "completed", [[1, 2]]]]);
      expect(fixture.cloud.bills().map((b) => b.order_id)).toEqual([101]);
      expect([...store.orders.keys()]).toEqual(["T7"]);
    },
  );

  it.each<[string, (state: State) => Promise<unknown>, boolean, string, number]>([
    [
      "a KOT",
      (state) => act(() => state.screen().kitchen.handlePrintKOT()),
      true,
      "in_progress",
      0,
    ],
    ["a park", (state) => act(() => state.screen().kitchen.handleParkOrder()), true, "parked", 0],
    ["Save Order", saveWithCash, true, "completed", 1],
    ["Save Order offline, then the replay", saveWithCash, false, "completed", 1],
  ])(
    "after a failed quick-payment bill, %s works on the order the payment made",
    async (_, action, online, status, bills) => {
      cartTempIdTaken();
      const { state } = await screenWithCart();
      await pay(state);
      if (!online) {
        cloudNetwork.online = false;
        act(() => void window.dispatchEvent(new Event("offline")));
      }
      await action(state);
      expect(state.screen().cart.activeOrder).toEqual([]);
      await offlineOrderService.syncOfflineOrders(orderApiService);

      const orders = fixture.cloud.orders();
      expect(
        orders.map((o) => [o.id, o.status, o.items.map((l) => [l.menu_item_id, l.quantity])]),
      ).toEqual([[101, status, [[1, 2]]]]);
      expect(fixture.cloud.bills().map((b) => b.order_id)).toEqual(Array(bills).fill(101));
      expect([...store.orders.keys()]).toEqual(["T7"]);
    },
  );

  describe("its answer lost: the cloud billed the order, the page got an error", () => {
    // The dialog of the final bill opens after the profile read and each
    // settlement runs several awaited steps: a busy machine can outlast one second.
    const { asyncUtilTimeout } = getConfig();
    beforeAll(() => configure({ asyncUtilTimeout: 10_000 }));
    afterAll(() => configure({ asyncUtilTimeout }));

    beforeEach(() => {
      fixture.cloud.clearRules();
      fixture.cloud.addRule({
        method: "POST",
        path: "/api/v1/billing/finalize",
        drop: true,
        times: 1,
      });
    });

    /** A parked cloud order of two Paneer Tikka, as the recent view loads it. */
    const parkedCloudOrder = () =>
      String(
        fixture.cloud.addOrder({
          status: "parked",
          items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
        }),
      );

    /** Presses Cash in the final bill's dialog, opening it first when it is closed. */
    const finalBillWithCash = async (state: State) => {
      if (!screen.queryByRole("dialog")) {
        await act(async () => {
          void state.screen().finalBill.handleFinaliseBill();
        });
      }
      const dialog = await screen.findByRole("dialog");
      fireEvent.click(within(dialog).getByRole("button", { name: "Cash" }));
      await waitFor(() =>
        expect(screen.queryByRole("button", { name: "Processing...", hidden: true })).toBeNull(),
      );
      await act(() => Promise.resolve());
    };

    /** A screen with the cart and one payment's press: what it told and what stays on it. */
    interface Payment {
      press: () => Promise<unknown>;
      told: () => string[];
      toasts: () => { type: string; title: string; message: string }[];
      cart: () => unknown;
    }
    /** The first press is `press`, the next ones `again`. */
    const payment = async (
      press: (state: State) => Promise<unknown>,
      loaded?: () => string,
      again = press,
    ): Promise<Payment> => {
      const { state, told } = await screenWithCart(undefined, loaded?.());
      let pressed = 0;
      return {
        press: () => (pressed++ === 0 ? press : again)(state),
        told,
        toasts: state.toasts,
        cart: () => state.screen().cart.activeOrder,
      };
    };
    const tokenPayment = async (): Promise<Payment> => {
      const { state, told } = await screenWithCart(useTokenOrderScreen);
      return {
        press: () => act(() => state.screen().handleTokenPayment("cash")),
        told,
        toasts: state.toasts,
        cart: () => state.screen().cart.activeOrder,
      };
    };

    /** The total a success text gives: the bill's, two decimals; a token sale's as its sum. */
    const billTotal = (total: unknown) => `Total: ₹${Number(total).toFixed(2)}`;
    const tokenTotal = (total: unknown) => `Total: ₹${Number(total)}`;

    it.each<[string, () => Promise<Payment>, string[], number, (total: unknown) => string]>([
      [
        "quick payment",
        () => payment(pay),
        ["Payment Failed", "Payment Successful!"],
        1,
        billTotal,
      ],
      [
        "quick payment of a resumed cloud order",
        () => payment(pay, parkedCloudOrder),
        ["Payment Failed", "Payment Complete"],
        1,
        billTotal,
      ],
      [
        "token payment",
        tokenPayment,
        ["Token Payment Failed", "Token Payment Complete!"],
        1,
        tokenTotal,
      ],
      ["Save Order", () => payment(saveWithCash), ["Save Failed", "Order Saved"], 0, billTotal],
      [
        "Save Order of a resumed cloud order",
        () => payment(saveWithCash, parkedCloudOrder),
        ["Save Failed", "Order Saved"],
        0,
        billTotal,
      ],
      [
        "the final bill, pressed again in its dialog",
        () => payment(finalBillWithCash),
        ["Payment Failed", "Payment Complete!"],
        1,
        billTotal,
      ],
      [
        "quick payment, then the final bill",
        () => payment(pay, undefined, finalBillWithCash),
        ["Payment Failed", "Payment Complete!"],
        1,
        billTotal,
      ],
      [
        "the final bill of a loaded cloud order",
        () => payment(finalBillWithCash, parkedCloudOrder),
        ["Payment Failed", "Payment Complete!"],
        1,
        billTotal,
      ],
    ])(
      "%s: one order, one bill, the payment told with that bill",
      async (_, open, told, prints, total) => {
        const { press, told: shown, toasts, cart } = await open();
        await press();
        const reads = () =>
          fixture.cloud
            .requests()
            .filter((r) => r.method === "GET" && r.path.startsWith("/api/v1/billing/by-order/"));
        // A first bill costs no read before it: the cashier does not wait for one.
        expect(reads()).toHaveLength(0);
        await press();

        const orders = fixture.cloud.orders();
        expect(orders.map((o) => [o.id, o.status, o.items.map((l) => l.quantity)])).toEqual([
          [101, "completed", [2]],
        ]);
        const bills = fixture.cloud.bills();
        expect(bills.map((b) => b.order_id)).toEqual([101]);
        expect(shown()).toEqual(told);
        const [toast] = toasts();
        expect(toast.type).toBe("success");
        expect(toast.message).toContain(total(bills[0].total));
        const printed =
          vi.mocked(printOrderReceipt).mock.calls.length +
          vi.mocked(printTokenSlips).mock.calls.length;
        expect(printed).toBe(prints);
        expect(cart()).toEqual([]);
      },
    );
  });

  it("a line added between the presses is on the order its bill settles", async () => {
    const { state } = await screenWithCart();
    await pay(state);
    act(() =>
      state.screen().cart.dispatch({
        type: "linesReplaced",
        lines: [line("1", "Paneer Tikka", { quantity: 2 }), line("3", "Dal Makhani")],
      }),
    );
    await pay(state);

    const order = await orderApiService.getOrderById(101);
    expect(order.items.map(({ menu_item_id, quantity }) => [menu_item_id, quantity])).toEqual([
      [1, 2],
      [3, 1],
    ]);
    expect(await billingService.getBillingByOrderId(101)).toMatchObject({ subtotal: 300 });
  });
});
