import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { billingService } from "../services/billingService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { orderApiService } from "../services/orderApiService";
import { printOrderReceipt } from "../services/printDispatch";
import { dish, renderOrders, stubOrderCalls, stubOrderScreen } from "../testing/orderScreen";
import { savedPrinter, savePrinters } from "../testing/printers";
import { restaurantProfile } from "../testing/profile";
import type { OnlineOrder } from "../types/onlineOrders";
import OrdersTokenized from "./OrdersTokenized";

vi.mock("../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

const PLATFORM_ORDER: OnlineOrder = {
  id: "SW-1001",
  platform: "swiggy",
  time: "9:00 A.M",
  itemsCount: 2,
  amount: 100,
  timeRemaining: "12 Mnts",
  status: "action_required",
  deliveryMode: "PICKUP",
  customerArea: "Indiranagar",
  cartItems: [
    { item_id: "1", name: "token 50", quantity: 2, total: 100, sub_total: 100, category: "" },
  ],
};

beforeEach(() => {
  stubOrderScreen([dish(1, "Token 50", { category: "Token", price: 50 })], ["Default", "Token"]);
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  stubOrderCalls();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  localStorage.clear();
});

const openTokenScreen = (activeOnlineOrder: OnlineOrder | null = null) =>
  renderOrders({ activeOnlineOrder }, "Token 50", OrdersTokenized);
const bill = () => screen.getByRole("complementary", { name: "Bill" });

it("a platform order shows its parts, and Print sends one KOT whatever the copies preference", async () => {
  const profile = restaurantProfile();
  profile.preferences!.default_kot_copies = 3;
  vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
  await openTokenScreen(PLATFORM_ORDER);
  await within(bill()).findByText("Swiggy Customer");
  expect(within(bill()).getByText("Estimated Time :")).toBeInTheDocument();
  for (const name of ["Accept", "Mark Ready", "Reject", "Print"]) {
    expect(within(bill()).getByRole("button", { name })).toBeEnabled();
  }
  expect(within(bill()).getByTitle("Close Online Order Mode")).toBeInTheDocument();
  expect(within(bill()).queryByRole("button", { name: "Save Order" })).toBeNull();

  await userEvent.click(within(bill()).getByRole("button", { name: "Print" }));
  await waitFor(() => expect(printOrderReceipt).toHaveBeenCalledTimes(1));
  expect(vi.mocked(printOrderReceipt).mock.calls[0][0].tokenNumbers).toBeUndefined();
});

it("Save Order asks the method without Split and bills without charges; Cancel Order empties an unsent cart", async () => {
  await openTokenScreen();
  await userEvent.click(screen.getByRole("button", { name: "Token 50" }));
  await userEvent.click(within(bill()).getByRole("button", { name: "Save Order" }));
  const dialog = await screen.findByRole("dialog");
  expect(within(dialog).queryByRole("button", { name: "Split Payment" })).toBeNull();
  fireEvent.click(within(dialog).getByRole("button", { name: "Cash" }));
  await waitFor(() => expect(billingService.finalizeBilling).toHaveBeenCalledTimes(1));
  expect(vi.mocked(billingService.finalizeBilling).mock.calls[0][0]).toMatchObject({
    subtotal: 50,
    discount_value: 0,
    service_charge: 0,
  });
  expect(printOrderReceipt).not.toHaveBeenCalled();

  await userEvent.click(screen.getByRole("button", { name: "Token 50" }));
  expect(within(bill()).getByRole("button", { name: "Remove Token 50" })).toBeInTheDocument();
  await userEvent.click(within(bill()).getByRole("button", { name: "Cancel Order" }));
  expect(within(bill()).queryByRole("button", { name: "Remove Token 50" })).toBeNull();
  expect(orderApiService.postOrder).toHaveBeenCalledTimes(1);
});
