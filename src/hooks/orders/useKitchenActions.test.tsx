import { act } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  KOT_TAIL_OFFLINE,
  KOT_TAIL_RESUMED,
  KOT_TAIL_SAVED,
} from "../../domain/orders/kitchenOrder";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { offlineOrderService } from "../../services/offlineOrderService";
import { orderApiService } from "../../services/orderApiService";
import { printOrderReceipt } from "../../services/printDispatch";
import { cartLine, dish, openOrderScreenState, stubOrderScreen } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { OrderApiResponse, OrderItemModel, OrderStatus } from "../../types/order";
import { PRINTER_ALERT_TITLE } from "./usePrintChoice";
import { NOT_SYNCED_TEXT } from "./resumedOrder";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

const line = cartLine;
const DAL = line("1", "dal tadka", { quantity: 2 });
const CREATED = { id: 101, sequence_no: 7 } as OrderApiResponse;

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Dal Tadka")], ["Default"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  vi.spyOn(orderApiService, "postOrder").mockResolvedValue(CREATED);
  vi.spyOn(orderApiService, "updateOrderWithItems").mockResolvedValue(CREATED);
  vi.spyOn(offlineOrderService, "saveOfflineOrder").mockResolvedValue();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  localStorage.clear();
});

type State = Awaited<ReturnType<typeof openOrderScreenState>>;

async function withCart(
  lines: OrderItemModel[],
  resumed?: { orderId: string; status: "parked" | "in_progress" },
): Promise<State> {
  const state = await openOrderScreenState();
  act(() => {
    const { cart } = state.screen();
    cart.dispatch({ type: "linesReplaced", lines: lines });
    if (resumed) {
      cart.dispatch({ type: "orderIdSet", orderId: resumed.orderId });
      cart.dispatch({ type: "statusSet", status: resumed.status });
    }
  });
  return state;
}

const kot = (state: State) => act(() => state.screen().kitchen.handlePrintKOT());
const park = (state: State) => act(() => state.screen().kitchen.handleParkOrder());
const shownAlert = (state: State) => {
  const { type, title, message } = state.screen().alerts.alertState;
  return { type, title, message };
};

describe("KOT of a new cart online", () => {
  it.each<[number, number, string]>([
    [3, 3, "(3 copies)"],
    [1, 1, "(1 copy)"],
  ])("default_kot_copies %i: %i prints one after the other, %s", async (copies, calls, said) => {
    const profile = restaurantProfile();
    profile.preferences!.default_kot_copies = copies;
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const state = await withCart([DAL, line("2", "lassi", { category: "Beverages" })]);
    const tempId = state.screen().cart.tempOrderId;
    await kot(state);

    expect(orderApiService.postOrder).toHaveBeenCalledWith(
      expect.objectContaining({ status: "in_progress", temp_client_id: tempId }),
    );
    expect(printOrderReceipt).toHaveBeenCalledTimes(calls);
    const [job] = vi.mocked(printOrderReceipt).mock.calls[0];
    expect(job).toMatchObject({
      orderId: "101",
      tokenNo: 7,
      tokenNumbers: ["7"],
      paymentMethod: "KOT",
    });
    expect(state.toasts()).toEqual([
      {
        type: "success",
        title: "KOT Printed",
        message: `KOT #101 printed successfully!\n\nPrinted 2 item(s) to kitchen ${said}.\n\n${KOT_TAIL_SAVED}`,
      },
    ]);
    expect(state.screen().cart.activeOrder).toEqual([]);
    expect(state.screen().cart.processingAction).toBeNull();
  });

  it("reads the restaurant profile once for the copy count and every copy's print", async () => {
    const profile = restaurantProfile();
    profile.preferences!.default_kot_copies = 3;
    const held = vi.spyOn(offlineCustomerService, "getHeldCustomerDetails");
    held.mockResolvedValue(profile);
    // As the dispatch does: the action's profile when given, else a read of its own.
    vi.mocked(printOrderReceipt).mockImplementation(async (_job, _choice, heldProfile) => {
      await (heldProfile ?? (() => offlineCustomerService.getHeldCustomerDetails()))();
    });
    const state = await withCart([DAL]);
    await kot(state);
    expect(printOrderReceipt).toHaveBeenCalledTimes(3);
    expect(held).toHaveBeenCalledTimes(1);
  });

  it("with no printer ready shows the printer alert and saves nothing", async () => {
    localStorage.removeItem("connectedPrinters");
    const state = await withCart([DAL]);
    await kot(state);
    expect(shownAlert(state)).toMatchObject({ type: "error", title: PRINTER_ALERT_TITLE });
    expect(state.screen().alerts.alertState.showCancel).toBe(true);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("draws a new temp id for each duplicate the cloud refuses: four posts, four ids", async () => {
    const duplicate = new Error(
      "Failed to post order: Duplicate entry 'x' for key 'orders.temp_client_id'",
    );
    vi.mocked(orderApiService.postOrder)
      .mockRejectedValueOnce(duplicate)
      .mockRejectedValueOnce(duplicate)
      .mockRejectedValueOnce(duplicate)
      .mockResolvedValueOnce(CREATED);
    const state = await withCart([DAL]);
    await kot(state);
    const ids = vi
      .mocked(orderApiService.postOrder)
      .mock.calls.map(([body]) => body.temp_client_id);
    expect(new Set(ids).size).toBe(4);
    expect(state.toasts()[0].title).toBe("KOT Printed");
  });
});

describe("KOT of a resumed order", () => {
  it("sends only what the kitchen has not seen and tells the order went to In Progress", async () => {
    const state = await withCart(
      [
        line("1", "dal", { quantity: 3, isPrinted: true, originalQuantity: 2 }),
        line("2", "rice", { quantity: 1, isPrinted: true, originalQuantity: 1 }),
      ],
      { orderId: "55", status: "parked" },
    );
    await kot(state);
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
      55,
      expect.any(Array),
      "in_progress",
      "dine_in",
    );
    const [job] = vi.mocked(printOrderReceipt).mock.calls[0];
    expect(job.items.map((i) => [i.name, i.quantity, i.price])).toEqual([["Dal", 1, 100]]);
    expect(state.toasts()[0].message).toMatch(
      /^KOT #55 printed successfully!\n\nPrinted 1 item\(s\)/,
    );
    expect(state.toasts()[0].message.endsWith(KOT_TAIL_RESUMED)).toBe(true);
  });

  it("with nothing new still updates, then says No New Items and keeps the cart", async () => {
    const printed = line("1", "dal", { quantity: 2, isPrinted: true, originalQuantity: 2 });
    const state = await withCart([printed], { orderId: "55", status: "parked" });
    await kot(state);
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledTimes(1);
    expect(shownAlert(state)).toEqual({
      type: "warning",
      title: "No New Items",
      message: "All items in this order have already been printed to the kitchen.",
    });
    expect(state.screen().cart.activeOrder).toHaveLength(1);
    expect(state.screen().cart.loadedOrderStatus).toBe("in_progress");
  });

  it("refused as not this account's: creates a new order instead", async () => {
    vi.mocked(orderApiService.updateOrderWithItems).mockRejectedValue(
      new Error("Failed to update order: Request failed with status 403"),
    );
    const state = await withCart([DAL], { orderId: "55", status: "in_progress" });
    await kot(state);
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
    expect(vi.mocked(printOrderReceipt).mock.calls[0][0]).toMatchObject({
      orderId: "101",
      tokenNo: 7,
    });
    expect(state.toasts()[0].message.endsWith(KOT_TAIL_SAVED)).toBe(true);
  });

  it("a parked order whose print fails goes back to parked, without order type, and keeps its lines", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(
      new Error("Failed to print to any configured printer:\n\nKitchen: refused"),
    );
    const state = await withCart([DAL], { orderId: "55", status: "parked" });
    await kot(state);
    expect(
      vi.mocked(orderApiService.updateOrderWithItems).mock.calls.map((c) => c.slice(2)),
    ).toEqual([["in_progress", "dine_in"], ["parked"]]);
    expect(state.screen().cart.loadedOrderStatus).toBe("parked");
    expect(state.screen().cart.activeOrder).toHaveLength(1);
    expect(shownAlert(state)).toEqual({
      type: "error",
      title: "Printer Not Connected",
      message:
        "Unable to print KOT.\n\nFailed to print to any configured printer:\n\nKitchen: refused\n\n" +
        "Please ensure a printer is connected and configured in Settings > Printer Configuration.",
    });
  });
});

describe("failures", () => {
  it.each<[string, () => void, "kot" | "park", string, string]>([
    [
      "a cloud error cut at its dashes",
      () =>
        vi
          .mocked(orderApiService.postOrder)
          .mockRejectedValue(new Error("Failed to post order: 500 - Kitchen closed")),
      "kot",
      "KOT Failed",
      "Kitchen closed",
    ],
    [
      "a profile read failure of the print is not a printer failure",
      () =>
        vi
          .mocked(printOrderReceipt)
          .mockRejectedValue(new Error("Failed to fetch customer details: offline")),
      "kot",
      "KOT Failed",
      "Failed to fetch customer details: offline",
    ],
    [
      "a USB failure is a printer failure",
      () =>
        vi
          .mocked(printOrderReceipt)
          .mockRejectedValue(new Error("Failed to write to USB printer: gone")),
      "kot",
      "Printer Not Connected",
      "Unable to print KOT.\n\nFailed to write to USB printer: gone\n\nPlease ensure a printer is connected and configured in Settings > Printer Configuration.",
    ],
    [
      "a park refused by the cloud",
      () =>
        vi
          .mocked(orderApiService.postOrder)
          .mockRejectedValue(new Error("Failed to post order: 422 - items missing")),
      "park",
      "Park Failed",
      "items missing",
    ],
  ])("%s", async (_, arrange, action, title, message) => {
    arrange();
    const state = await withCart([DAL]);
    await (action === "kot" ? kot(state) : park(state));
    expect(shownAlert(state)).toEqual({ type: "error", title, message });
    expect(state.screen().cart.activeOrder).toHaveLength(1);
    expect(state.screen().cart.processingAction).toBeNull();
  });

  it("a resumed order's other update failure names it once and prints nothing", async () => {
    vi.mocked(orderApiService.updateOrderWithItems).mockRejectedValue(
      new Error("Failed to update order: Request failed with status 500"),
    );
    const state = await withCart([DAL], { orderId: "55", status: "parked" });
    await kot(state);
    expect(shownAlert(state).message).toBe(
      "Failed to update order: Request failed with status 500",
    );
    expect(printOrderReceipt).not.toHaveBeenCalled();
    expect(orderApiService.updateOrderWithItems).toHaveBeenCalledTimes(1);
  });
});

describe("offline", () => {
  beforeEach(() => (network.online = false));

  it("a KOT of a new cart keeps a record and says it will sync, not that the cloud has it", async () => {
    const state = await withCart([DAL]);
    const tempId = state.screen().cart.tempOrderId!;
    await kot(state);
    expect(offlineOrderService.saveOfflineOrder).toHaveBeenCalledWith(
      expect.objectContaining({
        tempId,
        status: "pending_create",
        itemCount: 2,
        totalAmount: 236,
        orderData: expect.objectContaining({ status: "in_progress", temp_client_id: tempId }),
      }),
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(vi.mocked(printOrderReceipt).mock.calls[0][0].orderId).toBe(tempId);
    expect(state.toasts()[0].message.endsWith(KOT_TAIL_OFFLINE)).toBe(true);
  });

  it("a KOT of a resumed cloud order keeps the cloud id in the record", async () => {
    const state = await withCart([DAL], { orderId: "55", status: "parked" });
    await kot(state);
    const [record] = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0];
    expect(record.orderData.backend_order_id).toBe(55);
    expect(record.status).toBe("pending_create");
    expect(state.toasts()[0].message.endsWith(KOT_TAIL_RESUMED)).toBe(true);
  });

  it("a park keeps a record without a client id and says so", async () => {
    const state = await withCart([DAL]);
    await park(state);
    const [record] = vi.mocked(offlineOrderService.saveOfflineOrder).mock.calls[0];
    expect(record.orderData).toMatchObject({ status: "parked" });
    expect(record.orderData).not.toHaveProperty("temp_client_id");
    expect(state.toasts()).toEqual([
      {
        type: "success",
        title: "Order Parked Offline",
        message: "Order saved locally. Don't forget to sync when back online!",
      },
    ]);
    expect(state.screen().cart.activeOrder).toEqual([]);
  });

  it("a store that refuses the record shows Unknown error occurred", async () => {
    vi.mocked(offlineOrderService.saveOfflineOrder).mockRejectedValue(
      "Failed to save offline order: locked",
    );
    const state = await withCart([DAL]);
    await kot(state);
    expect(shownAlert(state)).toEqual({
      type: "error",
      title: "KOT Failed",
      message: "Unknown error occurred",
    });
  });
});

describe("park online", () => {
  it.each<[string, { orderId: string; status: "in_progress" } | undefined, string]>([
    [
      "a new cart is created parked",
      undefined,
      "Order #101 parked successfully!\n\nYou can resume it from Recent Orders.",
    ],
    [
      "a resumed order is updated to parked",
      { orderId: "55", status: "in_progress" },
      "Order #55 parked successfully!\n\nOrder status updated to Parked.",
    ],
  ])("%s, prints nothing and keeps the diner's phone", async (_, resumed, message) => {
    const state = await withCart([DAL], resumed);
    act(() =>
      state.screen().cart.dispatch({ type: "dinerSet", diner: { customerPhone: "9000000001" } }),
    );
    await park(state);
    if (resumed) {
      expect(orderApiService.updateOrderWithItems).toHaveBeenCalledWith(
        55,
        expect.any(Array),
        "parked",
        "dine_in",
      );
    } else {
      expect(orderApiService.postOrder).toHaveBeenCalledWith(
        expect.objectContaining({ status: "parked", loyalty_customer_phone: "9000000001" }),
      );
    }
    expect(printOrderReceipt).not.toHaveBeenCalled();
    expect(state.toasts()).toEqual([{ type: "success", title: "Order Parked", message }]);
    const parkedId = resumed ? "55" : "101";
    expect(JSON.parse(localStorage.getItem("orderCustomerMap")!)).toEqual({
      [parkedId]: "9000000001",
    });
    expect(state.screen().cart.activeOrder).toEqual([]);
  });
});

describe("park of a delivery-platform order", () => {
  it.each([
    ["online", true],
    ["offline", false],
  ])("%s does nothing: no order, no record, the cart kept", async (_, online) => {
    network.online = online;
    const state = await withCart([DAL]);
    act(() =>
      state
        .screen()
        .cart.dispatch({ type: "platformDetailsRead", details: { order_id: "SW-1" } as never }),
    );
    await park(state);
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(offlineOrderService.saveOfflineOrder).not.toHaveBeenCalled();
    expect(state.toasts()).toEqual([]);
    expect(state.screen().cart.activeOrder).toHaveLength(1);
  });
});

describe("online, an order taken offline and loaded", () => {
  const LOADED = { orderId: "POSX1", status: "parked" } as const;
  beforeEach(() => {
    vi.spyOn(offlineOrderService, "cloudIdOfOfflineOrder").mockResolvedValue(null);
    vi.spyOn(offlineOrderService, "deleteOfflineOrder").mockResolvedValue();
  });

  const kotOf77 = `KOT #77 printed successfully!\n\nPrinted 1 item(s) to kitchen (1 copy).\n\n${KOT_TAIL_RESUMED}`;
  it.each<
    [
      string,
      "kot" | "park",
      number | null,
      OrderStatus | null,
      string | null,
      { title: string; message: string },
    ]
  >([
    [
      "a KOT updates and prints the cloud order its replay made",
      "kot",
      77,
      "in_progress",
      "77",
      { title: "KOT Printed", message: kotOf77 },
    ],
    [
      "a park updates the cloud order its replay made",
      "park",
      77,
      "parked",
      null,
      {
        title: "Order Parked",
        message: "Order #77 parked successfully!\n\nOrder status updated to Parked.",
      },
    ],
    [
      "a KOT of one not in the cloud yet fails with a clear text",
      "kot",
      null,
      null,
      null,
      { title: "KOT Failed", message: NOT_SYNCED_TEXT },
    ],
    [
      "a park of one not in the cloud yet fails with a clear text",
      "park",
      null,
      null,
      null,
      { title: "Park Failed", message: NOT_SYNCED_TEXT },
    ],
  ])("%s", async (_, action, cloudId, status, printedId, told) => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(cloudId);
    const state = await withCart([DAL], LOADED);
    await (action === "kot" ? kot(state) : park(state));

    expect(vi.mocked(orderApiService.updateOrderWithItems).mock.calls).toEqual(
      status === null ? [] : [[77, [expect.objectContaining({ menuId: "1" })], status, "dine_in"]],
    );
    expect(offlineOrderService.cloudIdOfOfflineOrder).toHaveBeenCalledWith(
      "POSX1",
      orderApiService,
    );
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(vi.mocked(printOrderReceipt).mock.calls.map(([job]) => job.orderId)).toEqual(
      printedId === null ? [] : [printedId],
    );
    expect(vi.mocked(offlineOrderService.deleteOfflineOrder).mock.calls).toEqual(
      cloudId === null ? [] : [["POSX1"]],
    );
    if (cloudId === null) {
      expect(shownAlert(state)).toEqual({ type: "error", ...told });
      expect(state.screen().cart).toMatchObject({ orderId: "POSX1", activeOrder: [DAL] });
    } else {
      expect(state.toasts()).toEqual([{ type: "success", ...told }]);
      expect(state.screen().cart.activeOrder).toEqual([]);
    }
  });

  it("a KOT whose print fails puts the status back on that cloud order", async () => {
    vi.mocked(offlineOrderService.cloudIdOfOfflineOrder).mockResolvedValue(77);
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("Failed to write to USB printer"));
    const state = await withCart([DAL], LOADED);
    await kot(state);
    expect(
      vi
        .mocked(orderApiService.updateOrderWithItems)
        .mock.calls.map(([id, , status]) => [id, status]),
    ).toEqual([
      [77, "in_progress"],
      [77, "parked"],
    ]);
    expect(state.screen().cart.loadedOrderStatus).toBe("parked");
    expect(shownAlert(state).title).toBe("Printer Not Connected");
  });
});
