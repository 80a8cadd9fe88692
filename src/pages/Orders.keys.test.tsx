import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PERSISTED_CART_KEY } from "../hooks/orders/persistedCart";
import { billingService } from "../services/billingService";
import { offlineOrderService } from "../services/offlineOrderService";
import { orderApiService } from "../services/orderApiService";
import { printOrderReceipt } from "../services/printDispatch";
import { useBrowserTransport } from "../testing/browserTransport";
import {
  cartLine,
  dish,
  renderOrders,
  stubOrderCalls,
  stubOrderScreen,
} from "../testing/orderScreen";
import { savedPrinter, savePrinters } from "../testing/printers";
import type { OrderItemModel } from "../types/order";

vi.mock("../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

let network: { online: boolean };
beforeEach(() => {
  network = stubOrderScreen([dish(1, "Paneer Tikka", { price: 180 })], ["Default"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  stubOrderCalls();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  localStorage.clear();
  document.body.innerHTML = "";
});

/** Opens the screen, with `kept` as the cart it restores. */
async function openOrders(kept: OrderItemModel[] = []) {
  if (kept.length > 0) {
    localStorage.setItem(
      PERSISTED_CART_KEY,
      JSON.stringify({ activeOrder: kept, timestamp: Date.now() }),
    );
  }
  await renderOrders();
}

const quantityOf = (name: string) =>
  screen.getByRole("spinbutton", { name: `Quantity of ${name}` }) as HTMLInputElement;
const postedQuantities = () =>
  vi
    .mocked(orderApiService.postOrder)
    .mock.calls.map(([body]) => body.items.map((i) => i.quantity));

describe("payment and park letters", () => {
  it("Tab after picking a dish reaches its quantity; 3 then c pays cash for 3", async () => {
    await openOrders();
    await userEvent.click(screen.getByRole("button", { name: "Paneer Tikka" }));
    await userEvent.keyboard("{Tab}");
    const field = quantityOf("Paneer Tikka");
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: "3" } });
    await userEvent.keyboard("c");
    await waitFor(() => expect(postedQuantities()).toEqual([[3]]));
    await waitFor(() => expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1));
    expect(
      vi.mocked(billingService.finalizeBilling).mock.calls[0][0].payments[0].payment_mode,
    ).toBe("cash");
  });

  it("c typed in the search field is text, not a payment", async () => {
    await openOrders([cartLine("1", "Paneer Tikka")]);
    const search = screen.getByPlaceholderText("Search menu items...");
    await userEvent.type(search, "c");
    expect(search).toHaveValue("c");
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("1 typed over a printed 2, then p: the warning, and no park", async () => {
    await openOrders([
      cartLine("1", "Paneer Tikka", { quantity: 2, isPrinted: true, originalQuantity: 2 }),
    ]);
    const field = quantityOf("Paneer Tikka");
    field.focus();
    fireEvent.change(field, { target: { value: "1" } });
    fireEvent.keyDown(field, { key: "p" });
    expect(
      await screen.findByText("Cannot decrease quantity below the original printed amount."),
    ).toBeVisible();
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
  });

  it("Ctrl+P, Ctrl+C and Ctrl+F do nothing of theirs", async () => {
    await openOrders([cartLine("1", "Paneer Tikka")]);
    for (const key of ["p", "c", "f"]) fireEvent.keyDown(document.body, { key, ctrlKey: true });
    await act(() => Promise.resolve());
    expect(orderApiService.postOrder).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("u in the payment method dialog presses its UPI button once, and takes no second payment", async () => {
    await openOrders([cartLine("1", "Paneer Tikka")]);
    await userEvent.click(screen.getByRole("button", { name: "Save Order" }));
    await screen.findByRole("dialog");
    fireEvent.keyDown(document.body, { key: "u" });
    await waitFor(() => expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1));
    expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
    expect(
      vi.mocked(billingService.finalizeBilling).mock.calls[0][0].payments[0].payment_mode,
    ).toBe("upi");
  });
});

describe("printer set-up keys", () => {
  it("Ctrl+U opens the USB dialog once, takes no UPI payment, and keeps the key from the frame", async () => {
    await openOrders([cartLine("1", "Paneer Tikka")]);
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    try {
      fireEvent.keyDown(document.body, { key: "u", ctrlKey: true });
      expect(await screen.findByRole("dialog", { name: "USB Printer Discovery" })).toBeVisible();
      expect(screen.getAllByRole("dialog")).toHaveLength(1);
      expect(frame).not.toHaveBeenCalled();
      expect(orderApiService.postOrder).not.toHaveBeenCalled();
    } finally {
      document.removeEventListener("keydown", frame);
    }
  });
});

describe("Escape", () => {
  it("in the recent view returns to order taking and never reaches the frame", async () => {
    useBrowserTransport(() => ({ status: 200, data: "[]" }));
    await openOrders();
    await userEvent.click(screen.getByRole("tab", { name: "Recent Orders" }));
    await screen.findByText("No recent orders");
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    try {
      fireEvent.keyDown(document.body, { key: "Escape" });
      expect(frame).not.toHaveBeenCalled();
      expect(await screen.findByPlaceholderText("Search menu items...")).toBeInTheDocument();
      fireEvent.keyDown(document.body, { key: "Escape" });
      expect(frame).toHaveBeenCalledTimes(1);
    } finally {
      document.removeEventListener("keydown", frame);
    }
  });

  it("with a row's menu open in the recent view, S stays and Escape returns to order taking", async () => {
    // Offline, so the automatic sync leaves the local row in the list.
    network.online = false;
    vi.spyOn(offlineOrderService, "getOfflineOrders").mockResolvedValue([
      {
        tempId: "OFF-1",
        orderData: { items: [], order_type: "takeaway", status: "in_progress" },
        status: "pending_create",
        timestamp: Date.now(),
        retryCount: 0,
      },
    ]);
    await openOrders();
    await userEvent.click(screen.getByRole("tab", { name: "Recent Orders" }));
    await userEvent.click(await screen.findByRole("button", { name: "More Options" }));
    const entry = within(screen.getByRole("dialog")).getByRole("button", { name: "Reprint KOT" });
    const frame = vi.fn();
    document.addEventListener("keydown", frame);
    try {
      fireEvent.keyDown(entry, { key: "s" });
      expect(frame).not.toHaveBeenCalled();
      expect(screen.getByRole("dialog")).toContainElement(entry);
      fireEvent.keyDown(entry, { key: "Escape" });
      expect(frame).not.toHaveBeenCalled();
      expect(await screen.findByPlaceholderText("Search menu items...")).toBeInTheDocument();
      expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    } finally {
      document.removeEventListener("keydown", frame);
    }
  });
});

it("an arrow in a quantity field moves the focus to the menu grid", async () => {
  await openOrders([cartLine("1", "Paneer Tikka")]);
  const field = quantityOf("Paneer Tikka");
  field.focus();
  fireEvent.keyDown(field, { key: "ArrowDown" });
  expect(document.activeElement).toBe(screen.getByRole("button", { name: "Paneer Tikka" }));
  expect(field).toHaveValue(1);
});
