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
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { CloudApiError } from "../../services/cloudApiV1";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt } from "../../services/printDispatch";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderApiResponse, OrderItemModel, OrderStatus } from "../../types/order";
import { NOT_SYNCED_TEXT } from "./resumedOrder";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

const line = cartLine;
/** MRP-inclusive, so untaxed: the bill is 500.00 whatever the rates. */
const THALI = line("1", "veg thali", { unitPrice: 500, totalPrice: 500, isMrpInclusive: true });
const CREATED = { id: 101, sequence_no: 7 } as OrderApiResponse;
const DUPLICATE = new Error(
  "Failed to post order: Duplicate entry 'T-1' for key 'orders.temp_client_id'",
);

// The dialog opens after the profile read and each settlement runs several
// awaited steps: on a busy machine that can outlast the default one second.
const { asyncUtilTimeout } = getConfig();
beforeAll(() => configure({ asyncUtilTimeout: 10_000 }));
afterAll(() => configure({ asyncUtilTimeout }));

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Veg Thali")], ["Default"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue(CREATED);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue(CREATED);
  vi.spyOn(billingService, "finalizeBilling").mockImplementation(
    async (request) =>
      ({ id: 9, total: request.total, round_off_amount: 0.4 }) as BillingFinalizeResponse,
  );
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
  // An order an earlier payment may have billed is read first: the cloud holds no bill.
  vi.spyOn(billingService, "getBillingByOrderId").mockRejectedValue(
    new CloudApiError("Failed to fetch billing details: Billing not found", 404),
  );
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  document.body.innerHTML = "";
  document.head.innerHTML = "";
});

type State = Awaited<ReturnType<typeof openOrderScreenState>>;

interface Setup {
  orderId?: string;
  /** The order was loaded from the recent view. */
  loaded?: boolean;
  platform?: boolean;
}

async function openBill(lines: OrderItemModel[], setup: Setup = {}): Promise<State> {
  const state = await openOrderScreenState();
  act(() => {
    const { cart } = state.screen();
    cart.dispatch({ type: "linesReplaced", lines: lines });
    if (setup.orderId) cart.dispatch({ type: "orderIdSet", orderId: setup.orderId });
    if (setup.loaded) cart.dispatch({ type: "statusSet", status: "parked" });
    if (setup.platform) {
      cart.dispatch({
        type: "platformDetailsRead",
        details: { order_id: "SWG-1", platform: "swiggy" } as OrderDetails,
      });
    }
  });
  await act(async () => {
    void state.screen().finalBill.handleFinaliseBill();
  });
  await screen.findByRole("dialog");
  return state;
}

const dialog = () => screen.getByRole("dialog", { hidden: true });

/** Presses a settlement button and waits until the handler has answered. */
async function pay(name: string) {
  fireEvent.click(within(dialog()).getByRole("button", { name, hidden: true }));
  await waitFor(() =>
    expect(screen.queryByRole("button", { name: "Processing...", hidden: true })).toBeNull(),
  );
  await act(() => Promise.resolve());
}

async function splitWith(state: State, result: SplitPaymentResult | null) {
  fireEvent.click(within(dialog()).getByRole("button", { name: "Split Payment" }));
  await waitFor(() => expect(state.screen().dialogs.splitPaymentModalProps).not.toBeNull());
  await act(async () => state.screen().dialogs.splitPaymentModalProps!.resolve(result));
  await act(() => Promise.resolve());
}

const printedJob = () => vi.mocked(printOrderReceipt).mock.calls[0][0];
const shownAlert = (state: State) => {
  const { title, message } = state.screen().alerts.alertState;
  return { title, message };
};

describe("opening", () => {
  it("a percentage discount in the profile starts as its amount on the subtotal: 10 % of 450 is 45", async () => {
    const profile = restaurantProfile();
    Object.assign(profile.preferences!, { discount_type: "percentage", discount_value: 10 });
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    await openBill([line("1", "thali", { quantity: 3, unitPrice: 150, totalPrice: 450 })]);
    expect(within(dialog()).getByLabelText("Discount")).toHaveValue(45);
  });

  it("an empty cart warns and opens nothing", async () => {
    const state = await openOrderScreenState();
    await act(() => state.screen().finalBill.handleFinaliseBill());
    expect(shownAlert(state)).toEqual({
      title: "Empty Order",
      message: "Please add items to order before finalizing the bill.",
    });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("without a connected printer the printer alert shows and no dialog opens", async () => {
    savePrinters();
    const state = await openOrderScreenState();
    act(() => state.screen().cart.dispatch({ type: "linesReplaced", lines: [THALI] }));
    await act(() => state.screen().finalBill.handleFinaliseBill());
    expect(shownAlert(state).title).toBe("Printer Not Assigned");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("a second opening while the dialog is open opens nothing", async () => {
    const state = await openBill([THALI]);
    await act(async () => {
      void state.screen().finalBill.handleFinaliseBill();
    });
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
  });
});

describe("the offline record", () => {
  it.each([
    ["a new order", {}, undefined],
    ["an order the cloud already has", { orderId: "55" }, 55],
  ])("%s", async (_, setup, backendId) => {
    network.online = false;
    const state = await openBill(
      [line("1", "tea", { quantity: 3, totalPrice: 300 }), line("2", "bun", { quantity: 3 })],
      setup,
    );
    await pay("Cash");
    const [record] = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0];
    expect(record).toMatchObject({
      status: "pending_create",
      itemCount: 2,
      billPaymentMode: "cash",
      isFinalized: true,
      displayId: record.tempId.slice(0, 6),
    });
    expect(record.orderData.status).toBe("completed");
    expect(record.orderData.backend_order_id).toBe(backendId);
    expect(printedJob()).toMatchObject({ orderId: record.tempId, isFinaliseBill: true });
    expect(state.toasts()[0].title).toBe("Bill Finalized Offline");
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });
});

describe("the cloud bill", () => {
  it("a split of 500 into cash 200 and UPI 300: two entries with the order's reference", async () => {
    const state = await openBill([THALI]);
    await splitWith(state, {
      payments: [
        { payment_mode: "cash", amount: 200 },
        { payment_mode: "upi", amount: 300 },
      ],
      paidSum: 500,
      changeGiven: 0,
    });
    expect(orderApiService.postOrder).toHaveBeenCalledWith(
      expect.objectContaining({ status: "in_progress" }),
    );
    expect(billingService.finalizeBilling).toHaveBeenCalledWith(
      expect.objectContaining({
        order_id: 101,
        total: 500,
        paid_amount: 500,
        discount_type: "amount",
        payments: [
          { payment_mode: "cash", amount: 200, reference: "ORD-101" },
          { payment_mode: "upi", amount: 300, reference: "ORD-101" },
        ],
      }),
    );
    expect(printedJob()).toMatchObject({
      orderId: 101,
      paymentMethod: "SPLIT",
      isFinaliseBill: true,
      roundingAdj: 0.4,
      tokenNumbers: ["7"],
    });
    expect(state.toasts()).toEqual([
      {
        type: "success",
        title: "Payment Complete!",
        message:
          "Order #101\nPayment: SPLIT\nTotal: ₹500.00\n\nReceipt has been printed successfully.",
      },
    ]);
    expect(screen.queryByRole("dialog", { hidden: true })).toBeNull();
  });

  it("a cancelled split shows the dialog again and sends nothing", async () => {
    const state = await openBill([THALI]);
    await splitWith(state, null);
    expect(screen.getByRole("dialog")).toBeVisible();
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("two duplicate temp ids, then success: three different ids, one bill", async () => {
    vi.mocked(orderApiService.postOrder)
      .mockRejectedValueOnce(DUPLICATE)
      .mockRejectedValueOnce(DUPLICATE)
      .mockResolvedValueOnce(CREATED);
    const state = await openBill([THALI]);
    await pay("Card");
    const ids = vi.mocked(orderApiService.postOrder).mock.calls.map(([b]) => b.temp_client_id);
    expect(new Set(ids).size).toBe(3);
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1);
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("an existing order is brought up to date first; a failure there is only logged", async () => {
    vi.mocked(orderApiService.updateOrderWithItems).mockRejectedValue(new Error("500"));
    await openBill([THALI], { orderId: "55" });
    await pay("UPI");
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
      55,
      [THALI],
      "in_progress",
      "dine_in",
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(vi.mocked(billingService.finalizeBilling).mock.calls[0][0].order_id).toBe(55);
  });

  it("a failed bill keeps the created order: the retry bills it and creates none", async () => {
    vi.mocked(billingService.finalizeBilling).mockRejectedValueOnce(
      new Error("Failed to finalize billing: 500 - Billing is closed"),
    );
    const state = await openBill([THALI]);
    await pay("Cash");
    expect(shownAlert(state)).toEqual({ title: "Payment Failed", message: "Billing is closed" });
    expect(screen.getByRole("button", { name: "Cash" })).toBeEnabled();
    await pay("Cash");
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
    const billed = vi.mocked(billingService.finalizeBilling).mock.calls.map(([r]) => r.order_id);
    expect(billed).toEqual([101, 101]);
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("a print failure after the bill is final warns, clears and sends nothing again", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("Printer not connected"));
    const state = await openBill([THALI]);
    await pay("Cash");
    expect(state.toasts()).toEqual([
      {
        type: "warning",
        title: "Payment Complete!",
        message:
          "Order #101\nPayment: CASH\nTotal: ₹500.00\n\nReceipt not printed: Printer not connected",
      },
    ]);
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1);
  });

  it("a delivery-platform order makes no bill and is processed even when printing fails", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("Printer not connected"));
    savePrinters();
    const state = await openBill([THALI], { platform: true });
    await pay("Cash");
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(billingService.finalizeBilling).not.toHaveBeenCalled();
    expect(printedJob()).toMatchObject({ orderId: "SWG-1", paymentMethod: "cash" });
    expect(printedJob().isFinaliseBill).toBeUndefined();
    expect(state.toasts()[0]).toEqual({
      type: "success",
      title: "Payment Processed",
      message: "Order #SWG-1\nTotal: ₹500.00\n\nReceipt printed (if printer available).",
    });
    expect(state.screen().cart.onlineOrderDetails).not.toBeNull();
  });
});

describe("check-in", () => {
  it("a new order is created checked in; without a sequence number the temp id is the token", async () => {
    vi.mocked(orderApiService.postOrder).mockResolvedValue({ id: 88 } as OrderApiResponse);
    const state = await openBill([THALI]);
    const tempId = state.screen().cart.tempOrderId;
    await pay("Check-In");
    const [body] = vi.mocked(orderApiService.postOrder).mock.calls[0];
    expect(body).toMatchObject({ status: "checked_in", temp_client_id: tempId });
    expect(printedJob()).toMatchObject({
      orderId: "#88",
      tokenNo: tempId,
      paymentMethod: "CHECK-IN / PAYMENT PENDING",
      isCheckIn: true,
    });
    expect(printedJob().tokenNumbers).toBeUndefined();
    expect(state.toasts()[0]).toMatchObject({
      title: "Check-In Successful",
      message:
        "Order #88 saved as checked_in.\n\nBill printed. Customer can pay later from Recent Orders.",
    });
    expect(billingService.finalizeBilling).not.toHaveBeenCalled();
  });

  it.each([
    ["a new order", {}, "postOrder", "Failed to create Check-In order on backend."],
    [
      "a cloud order",
      { orderId: "55" },
      "updateOrderWithItems",
      "Failed to save Check-In to backend.",
    ],
  ] as const)("%s that fails says so and stays", async (_, setup, call, message) => {
    vi.mocked(orderApiService[call]).mockRejectedValue(new Error("500"));
    const state = await openBill([THALI], setup);
    await pay("Check-In");
    expect(shownAlert(state)).toEqual({ title: "Check-In Failed", message });
    expect(state.screen().cart.activeOrder).toHaveLength(1);
  });

  it("a failed print keeps the checked-in order: the retry updates it and creates none", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValueOnce(new Error("Printer not connected"));
    const state = await openBill([THALI]);
    await pay("Check-In");
    expect(shownAlert(state).title).toBe("Check-In Failed");
    await pay("Check-In");
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
      101,
      [THALI],
      "checked_in",
      "dine_in",
    );
    expect(state.screen().cart.activeOrder).toEqual([]);
  });
});

describe("a checked-in order whose print failed", () => {
  it.each<[string, Setup, string[]]>([
    ["a new cart", {}, ["in_progress", "checked_in"]],
    [
      "a loaded parked order",
      { orderId: "42", loaded: true },
      ["checked_in", "in_progress", "checked_in"],
    ],
  ])("%s: a later KOT whose print fails puts it back to checked_in", async (_, setup, statuses) => {
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("Printer not connected"));
    const state = await openBill([THALI], setup);
    await pay("Check-In");
    expect(shownAlert(state).title).toBe("Check-In Failed");
    expect(state.screen().cart.loadedOrderStatus).toBe("checked_in");

    await act(() => state.screen().kitchen.handlePrintKOT());

    const sent = vi.mocked(orderApiService.updateOrderWithItems).mock.calls.map((c) => c[2]);
    expect(sent).toEqual(statuses);
    expect(state.screen().cart.loadedOrderStatus).toBe("checked_in");
  });
});

describe("online, an order taken offline and loaded", () => {
  beforeEach(() => {
    vi.spyOn(offlineOrderService, "cloudIdOfOfflineOrder").mockResolvedValue(null);
    vi.spyOn(offlineOrderService, "deleteOfflineOrder").mockResolvedValue();
  });

  it.each<
    [
      string,
      "Cash" | "Check-In",
      number | null,
      OrderStatus | null,
      number | string | null,
      { title: string; message: string },
    ]
  >([
    [
      "paid: the cloud order its replay made is billed",
      "Cash",
      77,
      "in_progress",
      77,
      {
        title: "Payment Complete!",
        message:
          "Order #77\nPayment: CASH\nTotal: ₹500.00\n\nReceipt has been printed successfully.",
      },
    ],
    [
      "checked in: the cloud order its replay made is checked in",
      "Check-In",
      77,
      "checked_in",
      "#77",
      {
        title: "Check-In Successful",
        message:
          "Order #77 saved as checked_in.\n\nBill printed. Customer can pay later from Recent Orders.",
      },
    ],
    [
      "paid, not in the cloud yet: a clear failure",
      "Cash",
      null,
      null,
      null,
      { title: "Payment Failed", message: NOT_SYNCED_TEXT },
    ],
    [
      "checked in, not in the cloud yet: a clear failure",
      "Check-In",
      null,
      null,
      null,
      { title: "Check-In Failed", message: NOT_SYNCED_TEXT },
    ],
  ])("%s", async (_, button, cloudId, status, printedId, told) => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(cloudId);
    const state = await openBill([THALI], { orderId: "POSX1", loaded: true });
    await pay(button);

    expect(vi.mocked(orderApiService.updateOrderWithItems).mock.calls).toEqual(
      status === null ? [] : [[77, [THALI], status, "dine_in"]],
    );
    const billed = vi.mocked(billingService.finalizeBilling).mock.calls.map(([r]) => r.order_id);
    expect(billed).toEqual(button === "Cash" && cloudId !== null ? [77] : []);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.cloudIdOfOfflineOrder).toHaveBeenCalledWith(
      "POSX1",
      orderApiService,
    );
    expect(vi.mocked(offlineOrderService.deleteOfflineOrder).mock.calls).toEqual(
      cloudId === null ? [] : [["POSX1"]],
    );
    expect(vi.mocked(printOrderReceipt).mock.calls.map(([job]) => job.orderId)).toEqual(
      printedId === null ? [] : [printedId],
    );
    if (cloudId === null) {
      expect(shownAlert(state)).toEqual(told);
      expect(state.screen().cart).toMatchObject({ orderId: "POSX1", activeOrder: [THALI] });
    } else {
      expect(state.toasts()).toEqual([{ type: "success", ...told }]);
      expect(state.screen().cart.activeOrder).toEqual([]);
    }
  });
});
