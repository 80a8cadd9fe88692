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
import { CHECK_IN_ORDERS_KEY } from "../../domain/orders/recentOrderRows";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { CloudApiError } from "../../api-client/cloudError";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt, printTokenSlips } from "../../services/printDispatch";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderApiResponse, OrderItemModel, PaymentMethod } from "../../types/order";
import type { OrderSummary } from "../../domain/orders/loadOrder";
import type { OfflineOrderEntry } from "../../services/offlineOrderService";
import { PERSISTED_CART_KEY } from "./persistedCart";
import { ORDER_CUSTOMER_MAP_KEY } from "../../domain/orders/kitchenOrder";
import { NOT_SYNCED_TEXT } from "./resumedOrder";
import { PHONE_DELAY_MS } from "./useOrderLoading";
import { useTokenOrderScreen } from "./useTokenOrderScreen";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
  printTokenSlips: vi.fn(),
}));

const { asyncUtilTimeout } = getConfig();
beforeAll(() => configure({ asyncUtilTimeout: 10_000 }));
afterAll(() => configure({ asyncUtilTimeout }));

const TOKEN_50 = cartLine("1", "Token 50", { quantity: 3, unitPrice: 50, totalPrice: 150 });
const TOKEN_20 = cartLine("2", "Token 20", { quantity: 2, unitPrice: 20, totalPrice: 40 });
const CREATED = { id: 101, sequence_no: 7 } as OrderApiResponse;

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Token 50", { category: "Token" })], ["Default", "Token"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  vi.mocked(printTokenSlips).mockResolvedValue();
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue(CREATED);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue(CREATED);
  vi.spyOn(billingService, "finalizeBilling").mockImplementation(
    async (request) => ({ id: 9, total: request.total }) as BillingFinalizeResponse,
  );
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  vi.mocked(printTokenSlips).mockReset();
  localStorage.clear();
  document.body.innerHTML = "";
  document.head.innerHTML = "";
});

const openTokenScreen = () => openOrderScreenState(useTokenOrderScreen);
type State = Awaited<ReturnType<typeof openTokenScreen>>;

async function withCart(
  lines: OrderItemModel[],
  setup: { orderId?: string; platform?: boolean } = {},
) {
  const state = await openTokenScreen();
  act(() => {
    const { cart } = state.screen();
    cart.dispatch({ type: "linesReplaced", lines: lines });
    if (setup.orderId) {
      cart.dispatch({ type: "orderIdSet", orderId: setup.orderId });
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

const payTokens = (state: State, method: PaymentMethod = "cash") =>
  act(() => state.screen().handleTokenPayment(method));
const shownAlert = (state: State) => {
  const { title, message } = state.screen().alerts.alertState;
  return { title, message };
};

describe("menu set at opening", () => {
  it("asks for the Token set first and keeps it when the cloud lists it", async () => {
    const state = await openTokenScreen();
    await waitFor(() => expect(state.screen().menu.activeMenuCategory).toBe("Token"));
    expect(state.screen().menu.menuSets).toEqual([]);
  });
});

describe("a cart the standard screen left with two lines of one item", () => {
  beforeEach(() => {
    const twoLines = [
      cartLine("1", "Token 50", { cartLineId: "a", quantity: 2, unitPrice: 50, totalPrice: 100 }),
      cartLine("1", "Token 50", { cartLineId: "b", quantity: 2, unitPrice: 50, totalPrice: 100 }),
    ];
    localStorage.setItem(
      PERSISTED_CART_KEY,
      JSON.stringify({ activeOrder: twoLines, customerPhone: "9876543210", customerLTV: 1200 }),
    );
  });

  it("moves both lines together: + sets both to quantity + 1, remove removes both", async () => {
    const state = await openTokenScreen();
    act(() => state.screen().tokenCart.increment("1"));
    expect(
      state.screen().cart.activeOrder.map((l) => [l.cartLineId, l.quantity, l.totalPrice]),
    ).toEqual([
      ["a", 3, 150],
      ["b", 3, 150],
    ]);
    act(() => state.screen().tokenCart.remove("1"));
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("restores the diner and keeps it beside the cart", async () => {
    const state = await openTokenScreen();
    expect(state.screen().cart.customerPhone).toBe("9876543210");
    act(() => state.screen().tokenCart.increment("1"));
    await waitFor(() =>
      expect(JSON.parse(localStorage.getItem(PERSISTED_CART_KEY)!)).toMatchObject({
        customerPhone: "9876543210",
        customerLTV: 1200,
      }),
    );
  });
});

describe("the token payment", () => {
  it.each<[string, boolean]>([
    ["online", true],
    ["offline", false],
  ])(
    "%s: settled once, one slip request per line, the toast counts the units",
    async (_, online) => {
      network.online = online;
      const state = await withCart([TOKEN_50, TOKEN_20]);
      const tempId = state.screen().cart.tempOrderId;
      await payTokens(state, "upi");

      const orderId = online ? 101 : tempId;
      expect(orderApiService.postOrder).toHaveBeenCalledTimes(online ? 1 : 0);
      expect(billingService.finalizeBilling).toHaveBeenCalledTimes(online ? 1 : 0);
      expect(offlineOrderService.saveOfflineOrder).toHaveBeenCalledTimes(online ? 0 : 1);
      // A token line without modifiers carries no `selected_modifiers` at all.
      const body = online
        ? vi.mocked(orderApiService.postOrder).mock.calls[0][0]
        : vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0].orderData;
      expect(body.items?.map((line) => Object.keys(line).sort())).toEqual([
        ["menu_item_id", "quantity"],
        ["menu_item_id", "quantity"],
      ]);
      if (online) {
        expect(orderApiService.postOrder).toHaveBeenCalledWith(
          expect.objectContaining({ status: "in_progress", temp_client_id: tempId }),
        );
        expect(billingService.finalizeBilling).toHaveBeenCalledWith(
          expect.objectContaining({ order_id: 101, subtotal: 190, total: 190, cgst: 0, sgst: 0 }),
        );
      }
      expect(printTokenSlips).toHaveBeenCalledWith(
        [
          { name: "Token 50", quantity: 3 },
          { name: "Token 20", quantity: 2 },
        ],
        orderId,
      );
      expect(state.toasts()).toEqual([
        {
          type: "success",
          title: "Token Payment Complete!",
          message: `Order #${orderId}\nTokens issued: 5\nTotal: ₹190`,
        },
      ]);
      expect(state.screen().cart.activeOrder).toEqual([]);
      expect(state.screen().cart.processingAction).toBeNull();
    },
  );

  it.each<[string, Error]>([
    [
      "a duplicate temp id",
      new Error("Failed to post order: Duplicate entry 'x' for key 'temp_client_id'"),
    ],
    ["an answer of status 400", new CloudApiError("Failed to post order: rejected", 400)],
  ])("%s: posts again with a fresh temp id; the screen's stays", async (_, refusal) => {
    vi.mocked(orderApiService.postOrder).mockRejectedValueOnce(refusal);
    const state = await withCart([TOKEN_50]);
    const tempId = state.screen().cart.tempOrderId;
    await payTokens(state);

    const sent = vi
      .mocked(orderApiService.postOrder)
      .mock.calls.map(([body]) => body.temp_client_id);
    expect(sent).toHaveLength(2);
    expect(sent[0]).toBe(tempId);
    expect(sent[1]).not.toBe(tempId);
    expect(printTokenSlips).toHaveBeenCalledWith(expect.anything(), 101);
  });

  it("a failed post shows the piece after the first dash and keeps the cart", async () => {
    vi.mocked(orderApiService.postOrder).mockRejectedValue(
      new Error("Failed to post order - Menu item 9 is gone - retry"),
    );
    const state = await withCart([TOKEN_50]);
    await payTokens(state);
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
    expect(shownAlert(state)).toEqual({
      title: "Token Payment Failed",
      message: "Menu item 9 is gone",
    });
    expect(state.screen().cart.activeOrder).toHaveLength(1);
    expect(printTokenSlips).not.toHaveBeenCalled();
  });

  it("slips that fail after the bill is settled: a warning, the cart clears, nothing is posted again", async () => {
    vi.mocked(printTokenSlips).mockRejectedValue(
      new Error("Failed to print token slips to any printer:"),
    );
    const state = await withCart([TOKEN_50]);
    await payTokens(state);
    expect(state.toasts()).toEqual([
      {
        type: "warning",
        title: "Token Payment Complete!",
        message:
          "Order #101\nTokens issued: 3\nTotal: ₹150\n\nSlips not printed: Failed to print token slips to any printer:",
      },
    ]);
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
  });

  it("an empty cart warns; no printer connected shows the printer alert", async () => {
    const empty = await withCart([]);
    await payTokens(empty);
    expect(shownAlert(empty)).toEqual({
      title: "Empty Order",
      message: "Please add token items to proceed.",
    });
    savePrinters(savedPrinter("network", { isConnected: false }));
    const noPrinter = await withCart([TOKEN_50]);
    await payTokens(noPrinter);
    expect(shownAlert(noPrinter).title).toBe("Printer Not Assigned");
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });
});

describe("the token payment online of an order taken offline and loaded", () => {
  beforeEach(() => {
    vi.spyOn(offlineOrderService, "cloudIdOfOfflineOrder").mockResolvedValue(null);
    vi.spyOn(offlineOrderService, "deleteOfflineOrder").mockResolvedValue();
  });

  it.each<[string, number | null]>([
    ["bills the cloud order its replay made and creates none", 77],
    ["not in the cloud yet fails with a clear text", null],
  ])("%s", async (_, cloudId) => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(cloudId);
    const state = await withCart([TOKEN_50], { orderId: "POSX1" });
    await payTokens(state);

    const synced = cloudId !== null;
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(vi.mocked(orderApiService.updateOrderWithItems).mock.calls).toEqual(
      synced ? [[77, [expect.objectContaining({ menuId: "1" })], "in_progress", "dine_in"]] : [],
    );
    expect(vi.mocked(billingService.finalizeBilling).mock.calls.map(([r]) => r.order_id)).toEqual(
      synced ? [77] : [],
    );
    expect(offlineOrderService.saveOfflineOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.cloudIdOfOfflineOrder).toHaveBeenCalledWith(
      "POSX1",
      orderApiService,
    );
    expect(vi.mocked(offlineOrderService.deleteOfflineOrder).mock.calls).toEqual(
      synced ? [["POSX1"]] : [],
    );
    if (synced) {
      expect(printTokenSlips).toHaveBeenCalledWith([{ name: "Token 50", quantity: 3 }], 77);
      expect(state.toasts()).toEqual([
        {
          type: "success",
          title: "Token Payment Complete!",
          message: "Order #77\nTokens issued: 3\nTotal: ₹150",
        },
      ]);
      expect(state.screen().cart.activeOrder).toEqual([]);
    } else {
      expect(shownAlert(state)).toEqual({
        title: "Token Payment Failed",
        message: NOT_SYNCED_TEXT,
      });
      expect(printTokenSlips).not.toHaveBeenCalled();
      expect(state.screen().cart).toMatchObject({ orderId: "POSX1", activeOrder: [TOKEN_50] });
    }
  });
});

describe("the letter keys", () => {
  it.each<[string, string]>([
    ["c", "cash"],
    ["u", "upi"],
    ["I", "card"],
  ])(
    "%s sells the cart's tokens by %s, also while a delivery-platform order fills it",
    async (key, mode) => {
      await withCart([TOKEN_50], { platform: true });
      fireEvent.keyDown(document.body, { key });
      await waitFor(() => expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1));
      expect(
        vi.mocked(billingService.finalizeBilling).mock.calls[0][0].payments[0].payment_mode,
      ).toBe(mode);
    },
  );

  it.each<[string, string, number | null]>([
    ["a quantity typed in the box sells that quantity", "4", 4],
    ["a quantity below what the kitchen has is refused and sells nothing", "1", null],
  ])("Tab reaches the box of the item last touched; %s", async (_, typed, sold) => {
    const state = await withCart([{ ...TOKEN_50, isPrinted: true, originalQuantity: 3 }]);
    act(() => state.screen().tokenCart.increment("1"));
    const box = document.body.appendChild(document.createElement("input"));
    box.dataset.qtyInput = "1";
    fireEvent.keyDown(document.body, { key: "Tab" });
    expect(document.activeElement).toBe(box);
    box.value = typed;
    fireEvent.keyDown(box, { key: "c" });
    if (sold === null) {
      expect(shownAlert(state).title).toBe("Cannot Decrease Quantity");
      await act(() => Promise.resolve());
      expect(orderApiService.postOrder).not.toHaveBeenCalled();
    } else {
      await waitFor(() => expect(printTokenSlips).toHaveBeenCalledTimes(1));
      expect(vi.mocked(printTokenSlips).mock.calls[0][0]).toEqual([
        { name: "Token 50", quantity: sold },
      ]);
    }
  });

  it.each<[string, "showBluetoothSetup" | "showUSBSetup" | "showNetworkSetup"]>([
    ["b", "showBluetoothSetup"],
    ["u", "showUSBSetup"],
    ["n", "showNetworkSetup"],
  ])("Ctrl+%s opens its printer set-up", async (key, shown) => {
    const state = await withCart([TOKEN_50]);
    fireEvent.keyDown(document.body, { key, ctrlKey: true });
    expect(state.screen().dialogs[shown]).toBe(true);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("p parks the cart as an order of its own", async () => {
    await withCart([TOKEN_50]);
    fireEvent.keyDown(document.body, { key: "p" });
    await waitFor(() =>
      expect(orderApiService.postOrder).toHaveBeenCalledWith(
        expect.objectContaining({ status: "parked" }),
      ),
    );
    expect(billingService.finalizeBilling).not.toHaveBeenCalled();
  });

  it("a letter typed in a text field or with Ctrl pays nothing", async () => {
    await withCart([TOKEN_50]);
    const field = document.body.appendChild(document.createElement("input"));
    fireEvent.keyDown(field, { key: "c" });
    fireEvent.keyDown(document.body, { key: "c", ctrlKey: true });
    await act(() => Promise.resolve());
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });
});

async function openBill(state: State) {
  await act(async () => {
    void state.screen().finalBill.handleFinaliseBill();
  });
  return screen.findByRole("dialog");
}

async function press(name: string) {
  fireEvent.click(
    within(screen.getByRole("dialog", { hidden: true })).getByRole("button", {
      name,
      hidden: true,
    }),
  );
  await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
}

describe("the final bill in token mode", () => {
  it("a 10 % service charge and a discount in the profile still start at 0, without Split", async () => {
    const profile = restaurantProfile();
    Object.assign(profile.preferences!, { service_charge: 10, discount_value: 20 });
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const dialog = await openBill(await withCart([TOKEN_50]));
    expect(within(dialog).getByLabelText("Discount")).toHaveValue(0);
    expect(within(dialog).getByLabelText("Service Charge")).toHaveValue(0);
    expect(within(dialog).queryByRole("button", { name: "Split Payment" })).toBeNull();
    expect(within(dialog).getByRole("button", { name: "📱 UPI" })).toBeInTheDocument();
    expect(within(dialog).getByText("× 3")).toBeInTheDocument();
  });

  it.each(["Cash", "Card", "UPI"])(
    "a new cart paid by %s online: the bill carries no token number",
    async (method) => {
      const state = await withCart([TOKEN_50]);
      await openBill(state);
      fireEvent.click(
        within(screen.getByRole("dialog", { hidden: true })).getByRole("button", {
          name: new RegExp(method),
          hidden: true,
        }),
      );
      await waitFor(() => expect(printOrderReceipt).toHaveBeenCalledTimes(1));
      const job = vi.mocked(printOrderReceipt).mock.calls[0][0];
      expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
      expect(job.tokenNo ?? null).toBeNull();
      expect(job.tokenNumbers ?? []).toEqual([]);
    },
  );

  it("Check-In of a cloud order: no cloud call, one record after two check-ins", async () => {
    for (const quantity of [3, 4]) {
      const state = await withCart([{ ...TOKEN_50, quantity, totalPrice: quantity * 50 }], {
        orderId: "55",
      });
      await openBill(state);
      await press("Check-In");
      // The toast is raised as the dialog closes, outside a React update.
      await waitFor(() => expect(state.toasts()).toHaveLength(1));
      expect(state.toasts().at(-1)).toEqual({
        type: "success",
        title: "Check-In Successful",
        message: "Order #55\n\nBill printed. Customer can pay later from Recent Orders.",
      });
    }
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(orderApiService.updateOrderWithItems).not.toHaveBeenCalled();
    const records = JSON.parse(localStorage.getItem(CHECK_IN_ORDERS_KEY)!);
    expect(Object.keys(records)).toEqual(["55"]);
    expect(records["55"].items[0]).toMatchObject({ quantity: 4 });
    expect(vi.mocked(printOrderReceipt).mock.calls[0][0]).toMatchObject({
      orderId: "#55",
      paymentMethod: "CHECK-IN / PAYMENT PENDING",
      isCheckIn: true,
    });
  });

  it.each<[string, string | undefined]>([
    ["a new cart: under the screen's temp id", undefined],
    ["a loaded offline order: over its own id", "260101-3-dev"],
  ])("Check-In without a cloud order, %s", async (_, offlineId) => {
    const saved = vi.spyOn(offlineOrderService, "saveCheckInOrder").mockResolvedValue();
    const state = await withCart([TOKEN_50], { orderId: offlineId });
    const tempId = offlineId ?? state.screen().cart.tempOrderId!;
    await openBill(state);
    await press("Check-In");

    expect(saved).toHaveBeenCalledWith(
      expect.objectContaining({
        tempId,
        displayId: tempId,
        isFinalized: false,
        billPaymentMode: null,
      }),
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(vi.mocked(printOrderReceipt).mock.calls[0][0].orderId).toBe(`#CHK-${tempId}`);
    await waitFor(() => expect(state.toasts()).toHaveLength(1));
    expect(state.toasts().at(-1)?.message).toBe(
      `Temp Bill ID: ${tempId}\n\nBill printed. Customer can pay later from Recent Orders.`,
    );
  });
});

describe("the KOT of a delivery-platform order", () => {
  it("prints one copy whatever default_kot_copies says, and the toast names no count", async () => {
    const profile = restaurantProfile();
    profile.preferences!.default_kot_copies = 3;
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const state = await withCart([TOKEN_50], { platform: true });
    await act(() => state.screen().kitchen.handlePrintKOT());
    expect(printOrderReceipt).toHaveBeenCalledTimes(1);
    expect(vi.mocked(printOrderReceipt).mock.calls[0][0].tokenNumbers).toBeUndefined();
    expect(state.toasts()).toEqual([
      {
        type: "success",
        title: "KOT Printed",
        message:
          "KOT #SWG-1 printed successfully!\n\nPrinted 1 item(s) to kitchen.\n\n" +
          "Order saved to backend - you can resume it from Recent Orders.",
      },
    ]);
  });
});

describe("Save Order in token mode", () => {
  /** Presses Save Order and answers the method dialog with Cash. */
  async function saveByCash(state: State) {
    let done!: Promise<void>;
    act(() => {
      done = state.screen().saving.handleSaveOrder();
    });
    await screen.findByRole("button", { name: "Cash" });
    expect(screen.queryByRole("button", { name: "Split Payment" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Cash" }));
    await act(() => done);
  }
  const charged = { service_charge: 10, discount_type: "percentage", discount_value: 20 };

  it.each<[string, Record<string, unknown> | null, Record<string, number>]>([
    [
      "no profile: 9 % + 9 %",
      null,
      { subtotal: 150, cgst: 13.5, sgst: 13.5, discount_value: 0, service_charge: 0, total: 177 },
    ],
    [
      "the profile's GST, never its discount or service charge",
      { cgst: 5, sgst: 5, ...charged },
      { subtotal: 150, cgst: 7.5, sgst: 7.5, discount_value: 0, service_charge: 0, total: 165 },
    ],
  ])("online, %s; the tip is kept", async (_, preferences, bill) => {
    if (preferences) {
      const profile = restaurantProfile();
      Object.assign(profile.preferences!, preferences);
      vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    }
    const state = await withCart([TOKEN_50]);
    act(() => state.screen().cart.dispatch({ type: "chargesSet", charges: { tip: 5 } }));
    await saveByCash(state);
    expect(orderApiService.postOrder).toHaveBeenCalledWith(
      expect.objectContaining({ status: "in_progress" }),
    );
    expect(vi.mocked(billingService.finalizeBilling).mock.calls[0][0]).toMatchObject({
      ...bill,
      total: bill.total + 5,
      tip: 5,
      payments: [expect.objectContaining({ payment_mode: "cash", amount: bill.total + 5 })],
    });
    expect(printTokenSlips).not.toHaveBeenCalled();
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("offline without a readable profile: 2.5 % + 2.5 %, no discount or service charge", async () => {
    network.online = false;
    const state = await withCart([TOKEN_50]);
    await saveByCash(state);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.saveOfflineOrder).toHaveBeenCalledWith(
      expect.objectContaining({
        billCgst: 3.75,
        billSgst: 3.75,
        billDiscount: 0,
        billServiceCharge: 0,
        billPaymentMode: "cash",
        isFinalized: true,
      }),
    );
  });

  it("Cancel Order of a loaded order asks, then sets it Admin Modified", async () => {
    vi.spyOn(orderApiService, "updateOrderStatus").mockResolvedValue(CREATED);
    const state = await withCart([TOKEN_50], { orderId: "55" });
    act(() => state.screen().saving.handleCancelOrder());
    expect(shownAlert(state).title).toBe("Cancel Order");
    await act(async () => state.screen().alerts.alertState.onConfirm?.());
    await waitFor(() =>
      expect(orderApiService.updateOrderStatus).toHaveBeenCalledWith(55, "admin_modified"),
    );
    expect(state.screen().cart.activeOrder).toEqual([]);
  });
});

describe("orders from the recent view", () => {
  const OFFLINE_ID = "260101-3-dev";
  const stored: OfflineOrderEntry = {
    tempId: OFFLINE_ID,
    status: "pending_create",
    timestamp: 1,
    retryCount: 0,
    displayId: "260101",
    orderData: {
      items: [{ menu_item_id: 1, quantity: 2 }],
      fullItems: [{ menuId: "9", name: "Shown Copy", quantity: 5 }],
    } as never,
  };
  const row = (fields: Partial<OrderSummary> = {}): OrderSummary => ({
    id: OFFLINE_ID,
    tempId: OFFLINE_ID,
    isOffline: true,
    status: "parked",
    orderType: "takeaway",
    sequence_no: 4,
    ...fields,
  });
  beforeEach(() => {
    network.online = false;
    vi.spyOn(offlineOrderService, "getOfflineOrders").mockResolvedValue([stored]);
    vi.spyOn(offlineOrderService, "cancelOfflineOrder").mockResolvedValue();
  });

  it.each<[string, (state: State) => Promise<void>]>([
    ["loaded", (state) => state.screen().loading.handleLoadExistingOrder(OFFLINE_ID, row())],
    ["modified", (state) => state.screen().loading.handleModifyCompletedOrder(row())],
  ])("an offline order %s is rebuilt from its items, never its display copy", async (_, load) => {
    const state = await openTokenScreen();
    await act(() => load(state));
    expect(state.screen().cart.activeOrder).toEqual([
      expect.objectContaining({ menuId: "1", name: "Token 50", quantity: 2 }),
    ]);
  });

  it("a load restores neither the diner's phone nor a token number", async () => {
    localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, JSON.stringify({ [OFFLINE_ID]: "9000000001" }));
    const state = await openTokenScreen();
    await act(() => state.screen().loading.handleLoadExistingOrder(OFFLINE_ID, row()));
    // Past the moment the standard screen sets a kept phone.
    await act(() => new Promise((resolve) => setTimeout(resolve, PHONE_DELAY_MS * 2)));
    expect(state.screen().cart).toMatchObject({
      orderId: OFFLINE_ID,
      customerPhone: "",
      sequenceNo: null,
    });
  });

  it.each<[string, boolean, string]>([
    ["online, a cloud order: a new order is posted, the loaded one is not updated", true, "55"],
    ["offline: the sale is stored over the loaded order's own record", false, OFFLINE_ID],
  ])("a loaded order sold as tokens, %s", async (_, online, id) => {
    network.online = online;
    vi.spyOn(orderApiService, "getOrderById").mockResolvedValue({
      ...CREATED,
      id: 55,
      status: "parked",
      items: [{ menu_item_id: 1, quantity: 2 }],
    } as unknown as OrderApiResponse);
    vi.spyOn(orderApiService, "updateOrderStatus").mockResolvedValue(CREATED);
    const state = await openTokenScreen();
    const loaded = online ? row({ id, tempId: undefined, isOffline: false }) : row();
    await act(() => state.screen().loading.handleLoadExistingOrder(id, loaded));
    await payTokens(state);

    if (online) {
      expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
      expect(orderApiService.updateOrderWithItems).not.toHaveBeenCalled();
      expect(orderApiService.updateOrderStatus).not.toHaveBeenCalled();
    } else {
      const record = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0];
      expect(record.tempId).toBe(OFFLINE_ID);
      expect(record.orderData.temp_client_id).toBe(OFFLINE_ID);
    }
    expect(offlineOrderService.cancelOfflineOrder).not.toHaveBeenCalled();
    expect(state.toasts().at(-1)?.title).toBe("Token Payment Complete!");
  });

  it("a modified copy sold as tokens lets its source go once the sale stands", async () => {
    const state = await openTokenScreen();
    await act(() => state.screen().loading.handleModifyCompletedOrder(row()));
    await payTokens(state);
    const record = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0][0];
    expect(record.tempId).toBe(`${OFFLINE_ID}-M1`);
    await waitFor(() =>
      expect(offlineOrderService.cancelOfflineOrder).toHaveBeenCalledWith(OFFLINE_ID),
    );
  });
});
