import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { qrPendingOrder } from "../../../tests/fixtures/cloud.mjs";
import { ToastProvider } from "../../context/ToastContext";
import { POLL_MS } from "../../hooks/qrOrders/useQrPendingOrders";
import { printOrderReceipt } from "../../services/printDispatch";
import { QrOrderingService } from "../../services/qrOrderingService";
import { deferred } from "../../testing/deferred";
import { savedPrinter, savePrinters } from "../../testing/printers";
import type { QrAcceptResponse, QrPendingOrder } from "../../types/qrOrdering";
import { ToastContainer } from "../ToastContainer";
import { QrOrdersButton } from "./QrOrdersButton";

vi.mock("../../services/qrOrderingService", async (original) => ({
  ...(await original<typeof import("../../services/qrOrderingService")>()),
  QrOrderingService: {
    getPendingOrders: vi.fn(),
    acceptOrder: vi.fn(),
    rejectOrder: vi.fn(),
  },
}));
vi.mock("../../services/printDispatch", () => ({ printOrderReceipt: vi.fn() }));

const service = vi.mocked(QrOrderingService);

const guestOrder = (fields: Partial<QrPendingOrder> = {}): QrPendingOrder =>
  qrPendingOrder({
    id: 41,
    items: [{ menu_item_id: 7, dish_name: "Paneer Tikka", price: 220, quantity: 2 }],
    ...fields,
  }) as unknown as QrPendingOrder;

function accepted(fields: Partial<QrAcceptResponse> = {}): QrAcceptResponse {
  return {
    guest_order: guestOrder(),
    order: {
      id: 900,
      sequence_no: 17,
      table_no: "T1",
      order_instructions: null,
      status: "pending",
      order_type: "dine_in",
      created_at: "2026-01-01T09:01:00Z",
      items: [
        {
          id: 1,
          menu_item_id: 7,
          quantity: 2,
          item_status: "pending",
          menu_item_name: "Paneer Tikka",
          item_price: 220,
        },
      ],
    },
    already_accepted: false,
    ...fields,
  };
}

function show() {
  return render(
    <ToastProvider>
      <QrOrdersButton />
      <ToastContainer />
    </ToastProvider>,
  );
}

async function openQueue(orders: QrPendingOrder[] = [guestOrder()]) {
  service.getPendingOrders.mockResolvedValue(orders);
  show();
  await userEvent.click(await screen.findByRole("button", { name: /QR Orders/ }));
  return screen.findByRole("dialog", { name: "QR Orders Queue" });
}

beforeEach(() => {
  vi.mocked(printOrderReceipt).mockResolvedValue();
});
afterEach(() => {
  localStorage.clear();
  vi.resetAllMocks();
  vi.useRealTimers();
});

describe("polling", () => {
  it("hides the button on an empty poll and shows it with the count after a later one", async () => {
    vi.useFakeTimers();
    service.getPendingOrders
      .mockResolvedValueOnce([])
      .mockResolvedValueOnce([guestOrder(), guestOrder({ id: 42 })])
      .mockRejectedValueOnce(new Error("offline"));
    show();
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.queryByRole("button", { name: /QR Orders/ })).toBeNull();

    await act(() => vi.advanceTimersByTimeAsync(POLL_MS));
    expect(screen.getByRole("button", { name: "QR Orders 2" })).toBeTruthy();

    // A failed poll is silent and keeps the last list.
    await act(() => vi.advanceTimersByTimeAsync(POLL_MS));
    expect(screen.getByRole("button", { name: "QR Orders 2" })).toBeTruthy();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(service.getPendingOrders).toHaveBeenCalledTimes(3);
  });
});

describe("the cards", () => {
  it.each([
    [{ seconds_left: 20 }, "expires in 0 min"],
    [{ seconds_left: 90 }, "expires in 2 min"],
    [{ seconds_left: -30 }, "expires in 0 min"],
    [{ location_verified: true, distance_m: null }, "Verified"],
    [{ location_verified: true, distance_m: 12.6 }, "Verified (13m)"],
    [{ location_verified: false, distance_m: 5 }, "Location unverified"],
    [{ display_label: "", table_label: "9" }, "Table 9"],
    [{ customer_name: null, customer_phone: "98765" }, "Guest: Guest · 98765"],
    [{ instructions: "less spicy" }, "📝 less spicy"],
  ] satisfies [Partial<QrPendingOrder>, string][])("%o shows %s", async (fields, text) => {
    const queue = await openQueue([guestOrder(fields)]);
    expect(within(queue).getByText(text)).toBeTruthy();
  });

  it("lists each line and the total in rupees; an empty queue says so", async () => {
    const queue = await openQueue();
    expect(within(queue).getByText("× 2")).toBeTruthy();
    expect(within(queue).getAllByText("₹440.00")).toHaveLength(2);
    service.getPendingOrders.mockResolvedValue([]);
    service.acceptOrder.mockResolvedValue(accepted());
    await userEvent.click(within(queue).getByRole("button", { name: "Accept" }));
    expect(await within(queue).findByText("No pending QR orders right now.")).toBeTruthy();
  });
});

describe("accepting", () => {
  it("prints the kitchen ticket of the accepted order on the default printer", async () => {
    savePrinters(savedPrinter("network", { isDefault: true }));
    const answer = accepted();
    answer.order.items.push({
      id: 2,
      menu_item_id: 8,
      quantity: 0,
      item_status: "pending",
      menu_item_name: null,
      item_price: null,
    });
    service.acceptOrder.mockResolvedValue(answer);
    const queue = await openQueue();

    await userEvent.click(within(queue).getByRole("button", { name: "Accept & Print KOT" }));

    expect(await screen.findByText("Order #17 accepted — KOT printed (Table T1).")).toBeTruthy();
    expect(printOrderReceipt).toHaveBeenCalledWith({
      orderId: 900,
      tokenNo: 17,
      orderType: "dine_in",
      paymentMethod: "KOT",
      items: [
        { name: "Paneer Tikka", quantity: 2, rate: 220, price: 440, category: "General" },
        { name: "Unknown Item", quantity: 1, rate: 0, price: 0, category: "General" },
      ],
      subtotal: 440,
      totalAmount: 440,
      discount: 0,
      cgst: 0,
      sgst: 0,
      serviceCharge: 0,
      tableName: "T1",
      tokenNumbers: ["17"],
    });
    expect(within(queue).queryByText("Table T1")).toBeNull();
  });

  it.each([
    ["an order accepted elsewhere prints nothing", true, "Order was already accepted (Order #17)."],
    [
      "no saved printer warns the KOT was not printed",
      false,
      "Order #17 accepted — printer not configured, KOT NOT printed!",
    ],
  ])("%s", async (_, elsewhere, message) => {
    if (elsewhere) savePrinters(savedPrinter("network"));
    service.acceptOrder.mockResolvedValue(accepted({ already_accepted: elsewhere }));
    const queue = await openQueue();
    await userEvent.click(within(queue).getByRole("button", { name: "Accept & Print KOT" }));
    expect(await screen.findByText(message)).toBeTruthy();
    expect(printOrderReceipt).not.toHaveBeenCalled();
  });

  it("a print failure keeps the order accepted and removed", async () => {
    savePrinters(savedPrinter("network"));
    service.acceptOrder.mockResolvedValue(accepted());
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("paper out"));
    const queue = await openQueue();
    await userEvent.click(within(queue).getByRole("button", { name: "Accept & Print KOT" }));
    expect(await screen.findByText("Printing Failed")).toBeTruthy();
    expect(within(queue).queryByText("Table T1")).toBeNull();
  });

  it("accepts without printing, naming the unit", async () => {
    service.acceptOrder.mockResolvedValue(accepted());
    const queue = await openQueue();
    await userEvent.click(within(queue).getByRole("button", { name: "Accept" }));
    expect(await screen.findByText("Order #17 accepted (Table T1).")).toBeTruthy();
    expect(printOrderReceipt).not.toHaveBeenCalled();
  });

  it("a failed accept shows the answer's text and reads the list again", async () => {
    service.acceptOrder.mockRejectedValue(new Error("Guest order not found"));
    const queue = await openQueue();
    const reads = service.getPendingOrders.mock.calls.length;
    await userEvent.click(within(queue).getByRole("button", { name: "Accept" }));
    expect(await screen.findByText("Failed to Accept")).toBeTruthy();
    expect(screen.getByText("Guest order not found")).toBeTruthy();
    expect(service.getPendingOrders.mock.calls.length).toBeGreaterThan(reads);
  });

  it("runs one action at a time: a second accept while busy is ignored", async () => {
    const answer = deferred<QrAcceptResponse>();
    service.acceptOrder.mockReturnValue(answer.promise);
    const queue = await openQueue([
      guestOrder(),
      guestOrder({ id: 42, display_label: "Table T2" }),
    ]);
    const [accept, second] = within(queue).getAllByRole("button", { name: "Accept" });

    fireEvent.click(accept);
    fireEvent.click(second);

    const busyCard = within(queue).getByRole("listitem", { name: "Table T1" });
    expect(within(busyCard).getAllByRole("button", { name: "Processing..." })).toHaveLength(2);
    for (const button of within(queue).getAllByRole("button", { name: /Reject|Accept|Processing/ }))
      expect((button as HTMLButtonElement).disabled).toBe(true);
    await act(async () => answer.resolve(accepted()));
    expect(service.acceptOrder).toHaveBeenCalledTimes(1);
  });
});

describe("rejecting", () => {
  it.each([
    ["  item unavailable  ", "item unavailable"],
    ["   ", null],
  ])("sends the reason %j as %j", async (typed, sent) => {
    service.rejectOrder.mockResolvedValue(guestOrder());
    const queue = await openQueue();
    await userEvent.click(within(queue).getByRole("button", { name: "Reject" }));
    const dialog = screen.getByRole("dialog", { name: "Reject Order — Table T1" });
    const reason = within(dialog).getByRole("textbox", { name: "Reason" });
    expect(reason.getAttribute("maxlength")).toBe("255");
    await userEvent.type(reason, typed);
    await userEvent.click(within(dialog).getByRole("button", { name: "Reject order" }));

    expect(service.rejectOrder).toHaveBeenCalledWith(41, sent);
    expect(await screen.findByText("Order from Table T1 has been rejected.")).toBeTruthy();
  });

  it("a failed reject shows the fallback and reads again; Cancel clears the reason", async () => {
    service.rejectOrder.mockRejectedValue(new Error(""));
    const queue = await openQueue();
    await userEvent.click(within(queue).getByRole("button", { name: "Reject" }));
    await userEvent.type(screen.getByRole("textbox", { name: "Reason" }), "late");
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await userEvent.click(within(queue).getByRole("button", { name: "Reject" }));
    expect((screen.getByRole("textbox", { name: "Reason" }) as HTMLInputElement).value).toBe("");

    await userEvent.click(screen.getByRole("button", { name: "Reject order" }));
    expect(await screen.findByText("Failed to reject the order.")).toBeTruthy();
    await waitFor(() => expect(service.getPendingOrders).toHaveBeenCalledTimes(3));
  });
});
