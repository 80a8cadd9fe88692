import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { MenuItemResponse } from "../../types/menu";
import { billingService, type BillingFinalizeResponse } from "../../services/billingService";
import { MenuService } from "../../services/menuService";
import { getOrdersHistory, orderApiService } from "../../services/orderApiService";
import { renderInProviders, setUpPanelTests } from "../../testing/dashboardPanels";
import type { HistoryOrder, HistoryOrderItem, OrderApiResponse } from "../../types/order";
import { OrdersHistory } from "./OrdersHistory";
import { fakeScrollBoxes } from "../../testing/scrollBox";
import { deferred } from "../../testing/deferred";

type Deferred<T> = ReturnType<typeof deferred<T>>;

vi.mock("../../services/orderApiService", async (original) => ({
  ...(await original<typeof import("../../services/orderApiService")>()),
  getOrdersHistory: vi.fn(),
}));

setUpPanelTests();

const history = vi.mocked(getOrdersHistory);

const line = (menu_item_id: number, extra: Partial<HistoryOrderItem> = {}) =>
  ({ menu_item_id, quantity: 1, ...extra }) as HistoryOrderItem;

function order(id: number, extra: Partial<HistoryOrder> = {}): HistoryOrder {
  return {
    id,
    table_no: null,
    status: "completed",
    items: [line(1)],
    updated_at: "2026-12-16T15:35:07Z",
    total_amount: 250,
    ...extra,
  } as HistoryOrder;
}

const menuItem = (id: number, dish_name: string, price = 100) =>
  ({ id: String(id), dish_name, price }) as MenuItemResponse;

function bill(extra: Partial<BillingFinalizeResponse> = {}): BillingFinalizeResponse {
  return {
    subtotal: 500,
    cgst: 0,
    sgst: 0,
    service_charge: 0,
    discount_value: 0,
    tip: 0,
    total: 500,
    payments: [],
    ...extra,
  } as BillingFinalizeResponse;
}

beforeEach(() => {
  history.mockReset();
  vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Mains", "Drinks"]);
  vi.spyOn(MenuService, "getAllMenuItems").mockImplementation(async (category) =>
    category === "Mains" ? [menuItem(1, "Paneer Tikka"), menuItem(2, "Dal Makhani")] : [],
  );
  vi.spyOn(MenuService, "getLatestMenu").mockRejectedValue(new Error("no menu"));
});

async function show(orders: HistoryOrder[]) {
  history.mockResolvedValue(orders);
  const view = renderInProviders(<OrdersHistory period="daily" selectedDate="2026-12-16" />);
  await screen.findByRole("heading", { name: "Orders History" });
  return view;
}

const row = (id: number) => screen.getByRole("listitem", { name: `ORD #${id}` });

describe("the order history's rows and filters", () => {
  it.each([
    {
      name: "an empty period shows 0 found, the empty text and only All Tables",
      orders: [],
      check: () => {
        expect(screen.getByText("0 orders found")).toBeInTheDocument();
        expect(screen.getByText("No orders found")).toBeInTheDocument();
        const tables = screen.getByRole("combobox", { name: "All Tables" });
        expect(
          within(tables)
            .getAllByRole("option")
            .map((o) => o.textContent),
        ).toEqual(["All Tables"]);
      },
    },
    {
      name: "five lines show two names, +3 more, and an unknown item by its id",
      orders: [order(7, { items: [line(17), line(2), line(1), line(1), line(1)] })],
      check: () => {
        expect(row(7)).toHaveTextContent("item #17, Dal Makhani");
        expect(row(7)).toHaveTextContent("+3 more");
      },
    },
    {
      name: "a zero total and table 0 show no amount and no badge",
      orders: [order(8, { total_amount: 0, table_no: 0 }), order(9, { table_no: 4 })],
      check: () => {
        expect(row(8)).not.toHaveTextContent("₹");
        expect(row(8)).not.toHaveTextContent("Table");
        expect(row(9)).toHaveTextContent("Table 4");
        expect(row(9)).toHaveTextContent("₹250");
        expect(row(9)).toHaveTextContent("16 Dec 26, 09:05:07 pm");
      },
    },
    {
      name: "a status outside the five reads raw, uncoloured, and is not offered",
      orders: [order(10, { status: "cancelled" as HistoryOrder["status"] })],
      check: () => {
        const chip = within(row(10)).getByText("cancelled");
        expect(chip).not.toHaveAttribute("style");
        const status = screen.getByRole("combobox", { name: "All Status" });
        expect(
          within(status)
            .getAllByRole("option")
            .map((o) => o.textContent),
        ).toEqual(["All Status", "In Progress", "Completed", "Cancelled", "Parked", "Refunded"]);
      },
    },
  ])("$name", async ({ orders, check }) => {
    await show(orders);
    await waitFor(check);
  });

  it("searches ids and sequence numbers untrimmed, with table and status together", async () => {
    await show([
      order(112, { table_no: 3 }),
      order(5, { sequence_no: 412, table_no: 1, status: "parked" }),
      order(33, { table_no: 3 }),
    ]);
    const tables = screen.getByRole("combobox", { name: "All Tables" });
    expect(
      within(tables)
        .getAllByRole("option")
        .map((o) => o.textContent),
    ).toEqual(["All Tables", "Table 1", "Table 3"]);
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "12" } });
    expect(screen.getByText("2 orders found")).toBeInTheDocument();
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "12 " } });
    expect(screen.getByText("No orders found")).toBeInTheDocument();
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "12" } });
    fireEvent.change(tables, { target: { value: "3" } });
    expect(screen.getAllByRole("listitem").map((r) => r.getAttribute("aria-label"))).toEqual([
      "ORD #112",
    ]);
    fireEvent.change(screen.getByRole("combobox", { name: "All Status" }), {
      target: { value: "parked" },
    });
    expect(screen.getByText("No orders found")).toBeInTheDocument();
  });

  it("moves with Down and Up between rows and stops at the ends", async () => {
    await show([order(1), order(2)]);
    row(1).focus();
    fireEvent.keyDown(row(1), { key: "ArrowUp" });
    expect(row(1)).toHaveFocus();
    fireEvent.keyDown(row(1), { key: "ArrowDown" });
    expect(row(2)).toHaveFocus();
    fireEvent.keyDown(row(2), { key: "ArrowDown" });
    expect(row(2)).toHaveFocus();
  });

  it("draws only the rows in view, and Down still reaches rows not drawn yet", async () => {
    fakeScrollBoxes(420); // five rows
    await show(Array.from({ length: 200 }, (_, at) => order(at + 1)));
    expect(screen.getAllByRole("listitem").length).toBeLessThan(20);
    expect(screen.queryByRole("listitem", { name: "ORD #30" })).toBeNull();
    row(1).focus();
    for (let id = 2; id <= 30; id++) {
      act(() => void fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" }));
      await waitFor(() => expect(row(id)).toHaveFocus());
    }
    expect(screen.queryByRole("listitem", { name: "ORD #1" })).toBeNull();
  });

  it("shows the load failure's message in place of the panel", async () => {
    history.mockRejectedValue(new Error("Failed to fetch orders: offline"));
    renderInProviders(<OrdersHistory period="daily" selectedDate="2026-12-16" />);
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Error loading orders: Failed to fetch orders: offline",
    );
  });

  it("drops the answer of a load a newer period overtook", async () => {
    let answerDaily: (orders: HistoryOrder[]) => void = () => {};
    history.mockImplementation((period) =>
      period === "daily"
        ? new Promise((resolve) => (answerDaily = resolve))
        : Promise.resolve([order(2)]),
    );
    const view = renderInProviders(<OrdersHistory period="daily" selectedDate="2026-12-16" />);
    view.rerender(<OrdersHistory period="weekly" selectedDate="2026-12-16" />);
    await screen.findByRole("listitem", { name: "ORD #2" });
    answerDaily([order(1)]);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(screen.queryByRole("listitem", { name: "ORD #1" })).toBeNull();
  });
});

describe("an opened order", () => {
  const stored = (id: number, items: HistoryOrderItem[]) =>
    ({ id, items }) as unknown as OrderApiResponse;

  it("of a completed order shows lines, only the non-zero bill rows and a split payment", async () => {
    const getBill = vi.spyOn(billingService, "getBillingByOrderId").mockResolvedValue(
      bill({
        discount_value: 50,
        payments: [
          { payment_mode: "cash", amount: 300 },
          { payment_mode: "", amount: 200 },
        ],
      }),
    );
    vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(
      stored(42, [
        line(1, { quantity: 2, modifiers: [{ name_snapshot: "Cheese", quantity: 2 }] as never }),
        line(99, { unit_price: 40 }),
      ]),
    );
    await show([order(42)]);
    fireEvent.keyDown(row(42), { key: "Enter" });
    const dialog = await screen.findByRole("dialog", { name: "Order ORD #42" });
    await within(dialog).findByText("Paneer Tikka");
    expect(getBill).toHaveBeenCalledWith(42);
    expect(dialog).toHaveTextContent("₹100 × 2");
    expect(dialog).toHaveTextContent("Cheese ×2");
    expect(dialog).toHaveTextContent("Unknown Item");
    const billBox = within(dialog).getByRole("region", { name: "Bill Details" });
    expect(
      within(billBox)
        .getAllByRole("term")
        .map((t) => t.textContent),
    ).toEqual(["Subtotal:", "Discount:", "Total:"]);
    expect(within(billBox).getByText("-₹50")).toHaveClass("orders-history__discount");
    expect(billBox).toHaveTextContent("SPLIT: CASH (₹300), CASH (₹200)");
  });

  it("of an in_progress order asks no bill and offers no actions", async () => {
    const getBill = vi.spyOn(billingService, "getBillingByOrderId");
    vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(stored(5, [line(1)]));
    await show([order(5, { status: "in_progress" })]);
    fireEvent.click(row(5));
    const dialog = await screen.findByRole("dialog", { name: "Order ORD #5" });
    await within(dialog).findByText("Paneer Tikka");
    expect(getBill).not.toHaveBeenCalled();
    expect(within(dialog).queryByText("Bill Details")).toBeNull();
    expect(within(dialog).queryByRole("button", { name: "Cancel Order" })).toBeNull();
  });

  it("closes on a failed load with the Load Failed alert", async () => {
    vi.spyOn(billingService, "getBillingByOrderId").mockResolvedValue(bill());
    vi.spyOn(orderApiService, "getOrderById").mockRejectedValue(
      new Error("Failed to fetch order: gone"),
    );
    await show([order(6)]);
    fireEvent.click(row(6));
    const alert = await screen.findByRole("alertdialog", { name: "Load Failed" });
    expect(alert).toHaveTextContent("Load Failed: Failed to fetch order: gone");
    expect(screen.queryByRole("dialog", { name: "Order ORD #6" })).toBeNull();
  });

  it.each([
    ["failure", (held: Deferred<OrderApiResponse>) => held.reject(new Error("gone"))],
    ["lines", (held: Deferred<OrderApiResponse>) => held.resolve(stored(6, [line(2)]))],
  ])("order 6's late %s neither closes nor fills order 7's window", async (_, arrive) => {
    const held = deferred<OrderApiResponse>();
    vi.spyOn(orderApiService, "getOrderById").mockImplementation((id) =>
      id === 6 ? held.promise : Promise.resolve(stored(7, [line(1)])),
    );
    await show([order(6, { status: "in_progress" }), order(7, { status: "in_progress" })]);
    fireEvent.click(row(6));
    const first = await screen.findByRole("dialog", { name: "Order ORD #6" });
    fireEvent.click(within(first).getByRole("button", { name: "Close" }));
    fireEvent.click(row(7));
    const dialog = await screen.findByRole("dialog", { name: "Order ORD #7" });
    await within(dialog).findByText("Paneer Tikka");
    arrive(held);
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(screen.getByRole("dialog", { name: "Order ORD #7" })).toHaveTextContent("Paneer Tikka");
    expect(screen.queryByText("Dal Makhani")).toBeNull();
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("refunds order 42, reloads quietly and keeps the search", async () => {
    vi.spyOn(billingService, "getBillingByOrderId").mockResolvedValue(bill());
    vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(stored(42, [line(1)]));
    const update = vi.spyOn(orderApiService, "updateOrderStatus").mockResolvedValue(stored(42, []));
    await show([order(42), order(7)]);
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "42" } });
    fireEvent.click(row(42));
    const dialog = await screen.findByRole("dialog", { name: "Order ORD #42" });
    history.mockResolvedValue([order(42, { status: "refunded" }), order(7)]);
    fireEvent.click(await within(dialog).findByRole("button", { name: "Cancel & Refund" }));
    const alert = await screen.findByRole("alertdialog", { name: "Order Refunded" });
    expect(alert).toHaveTextContent("Order #ORD #42 has been cancelled and refunded");
    expect(update).toHaveBeenCalledWith(42, "refunded");
    expect(screen.queryByRole("dialog", { name: "Order ORD #42" })).toBeNull();
    await waitFor(() => expect(row(42)).toHaveTextContent("Refunded"));
    expect(screen.queryByRole("listitem", { name: "ORD #7" })).toBeNull();
  });

  it.each([
    ["Cancel Order", "Cancel Failed"],
    ["Cancel & Refund", "Refund Failed"],
  ])("%s failing keeps the window and tells %s", async (button, title) => {
    vi.spyOn(billingService, "getBillingByOrderId").mockResolvedValue(bill());
    vi.spyOn(orderApiService, "getOrderById").mockResolvedValue(stored(9, [line(1)]));
    vi.spyOn(orderApiService, "updateOrderStatus").mockRejectedValue(new Error("refused"));
    await show([order(9)]);
    fireEvent.click(row(9));
    const dialog = await screen.findByRole("dialog", { name: "Order ORD #9" });
    fireEvent.click(await within(dialog).findByRole("button", { name: button }));
    expect(await screen.findByRole("alertdialog", { name: title })).toHaveTextContent(
      `${title}: refused`,
    );
    expect(screen.getByRole("dialog", { name: "Order ORD #9" })).toBeInTheDocument();
  });
});
