import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { dish } from "../../testing/orderScreen";
import type { OrderItemModel } from "../../types/order";
import { PENDING_ORDER_LOAD_KEY } from "../../domain/orders/loadOrder";
import type { TableRef } from "../../types/tableLayout";
import {
  CLEAR_SETTLE_MS,
  loyaltyCustomerPhone,
  PERSISTED_CART_KEY,
  useOrderCart,
} from "./useOrderCart";
import { ORDER_CUSTOMER_MAP_KEY } from "../../domain/orders/kitchenOrder";
import { READ_SETTLE_MS } from "./persistedCart";

afterEach(() => vi.useRealTimers());

/** The cart hook with `lines` set, or as it opens (its kept cart restored) without them. */
function cartWith(lines?: OrderItemModel[], table: TableRef | null = null, pick = 0) {
  const showAlert = vi.fn();
  const onClearSelectedTable = vi.fn();
  const initialProps: { selectedTable: TableRef | null; tablePick?: number } = {
    selectedTable: table,
    tablePick: pick,
  };
  const hook = renderHook(
    ({ selectedTable, tablePick }) =>
      useOrderCart({ selectedTable, tablePick, onClearSelectedTable }, showAlert),
    { initialProps },
  );
  act(() => {
    hook.result.current.dispatch({ type: "cartReadSettled" });
    if (lines !== undefined) hook.result.current.dispatch({ type: "linesReplaced", lines: lines });
  });
  return { ...hook, showAlert, onClearSelectedTable, cart: () => hook.result.current };
}

function line(id: string, fields: Partial<OrderItemModel> = {}): OrderItemModel {
  return {
    cartLineId: id,
    menuId: "1",
    name: "Paneer Tikka",
    quantity: 1,
    unitPrice: 180,
    totalPrice: 180,
    status: "pending",
    isMrpInclusive: false,
    isPrinted: false,
    originalQuantity: 0,
    ...fields,
  };
}

const quantities = (lines: OrderItemModel[]) => lines.map((l) => [l.cartLineId, l.quantity]);

describe("adding plain lines", () => {
  it("appends a new line with the dish's fields and a line id of the set form", () => {
    const { cart } = cartWith();
    act(() => cart().addToOrder(dish(7, "paneer TIKKA", { price: 180, is_mrp: true })));
    const [added] = cart().activeOrder;
    expect(added).toMatchObject({
      menuId: "7",
      name: "Paneer Tikka",
      quantity: 1,
      unitPrice: 180,
      totalPrice: 180,
      status: "pending",
      isMrpInclusive: true,
      category: "Starters",
      isPrinted: false,
      originalQuantity: 0,
    });
    expect(added.cartLineId).toMatch(/^line_\d+_[0-9a-z]{5}$/);
    expect(cart().lastSelectedMenuId).toBe(added.cartLineId);
  });

  it("adds 1 to every line of a dish already in the cart and selects the first", () => {
    const { cart } = cartWith([
      line("a", { quantity: 2, totalPrice: 360 }),
      line("b", { menuId: "2" }),
      line("c", { effectiveUnitPrice: 200, selectedModifiers: [], totalPrice: 180 }),
    ]);
    act(() => cart().addToOrder(dish(1, "Paneer Tikka", { price: 180 })));
    expect(quantities(cart().activeOrder)).toEqual([
      ["a", 3],
      ["b", 1],
      ["c", 2],
    ]);
    expect(cart().activeOrder[0].totalPrice).toBe(540);
    expect(cart().lastSelectedMenuId).toBe("a");
  });
});

describe("quantities", () => {
  const modifier = {
    optionId: 1,
    name: "Half",
    priceType: "override" as const,
    price: 0,
    quantity: 1,
    groupName: "Portion",
  };

  it("keeps a total of 0 on a line with modifiers whose effective price is 0", () => {
    const { cart } = cartWith([
      line("a", { effectiveUnitPrice: 0, totalPrice: 0, selectedModifiers: [modifier] }),
    ]);
    act(() => cart().incrementQuantity("a"));
    expect(cart().activeOrder[0]).toMatchObject({ quantity: 2, totalPrice: 0 });
  });

  it.each([
    [2, false, 2],
    [3, true, 2],
  ])("minus on a printed line sent at 2, now at %i: allowed %s", (quantity, allowed, after) => {
    const { cart, showAlert } = cartWith([
      line("a", { isPrinted: true, originalQuantity: 2, quantity, status: "printed" }),
    ]);
    act(() => cart().decrementQuantity("a"));
    expect(cart().activeOrder[0].quantity).toBe(after);
    if (allowed) expect(showAlert).not.toHaveBeenCalled();
    else {
      expect(showAlert).toHaveBeenCalledWith(
        "warning",
        "Cannot Decrease Quantity",
        "Cannot decrease quantity below the original printed amount.\nYou can only increase the quantity of already printed items.",
      );
    }
  });

  it("removes a line that the minus takes to 0", () => {
    const { cart } = cartWith([line("a"), line("b", { menuId: "2" })]);
    act(() => cart().decrementQuantity("a"));
    expect(quantities(cart().activeOrder)).toEqual([["b", 1]]);
  });

  it.each<[string, string, number, string | null]>([
    ["a whole number", "4", 4, null],
    ["a decimal, read whole", "3.7", 3, null],
    ["0, ignored", "0", 2, null],
    ["no number, ignored", "", 2, null],
    ["below the printed amount, refused", "1", 2, "printed"],
  ])("takes a typed quantity: %s", (_, typed, after, refusal) => {
    const printed = refusal === "printed";
    const { cart, showAlert } = cartWith([
      line("a", { quantity: 2, isPrinted: printed, originalQuantity: printed ? 2 : 0 }),
    ]);
    act(() => cart().typeQuantity("a", typed));
    expect(cart().activeOrder[0].quantity).toBe(after);
    if (printed) {
      expect(showAlert).toHaveBeenCalledWith(
        "warning",
        "Cannot Decrease Quantity",
        "Cannot decrease quantity below the original printed amount.",
      );
    } else expect(showAlert).not.toHaveBeenCalled();
  });
});

describe("clearing the screen", () => {
  it("empties the order, forgets its keys and map entry, and allows writes 50 ms later", () => {
    vi.useFakeTimers();
    localStorage.setItem(PERSISTED_CART_KEY, "[]");
    localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, JSON.stringify({ "42": "a", "7": "b" }));
    sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, "{}");
    const { cart, onClearSelectedTable } = cartWith([line("a")], 5);
    act(() => {
      cart().dispatch({ type: "orderIdSet", orderId: "42" });
      cart().dispatch({ type: "statusSet", status: "parked" });
      cart().dispatch({ type: "tokenNumbersSet", sequenceNo: 12 });
      cart().dispatch({ type: "chargesSet", charges: { discount: 20 } });
      cart().dispatch({ type: "dinerSet", diner: { customerPhone: "9000000001" } });
      cart().dispatch({ type: "dinerViewSet", view: { showCustomerPanel: true } });
    });
    act(() => cart().clearOrderAndCustomer());
    expect(cart()).toMatchObject({
      activeOrder: [],
      selectedOrderType: "takeaway",
      selectedTable: null,
      orderId: null,
      loadedOrderStatus: null,
      sequenceNo: null,
      discount: 0,
      customerPhone: "",
      showCustomerPanel: false,
      isLoadingPersistedCart: true,
    });
    expect(cart().sequenceNoRef.current).toBeNull();
    expect(onClearSelectedTable).toHaveBeenCalled();
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
    expect(sessionStorage.getItem(PENDING_ORDER_LOAD_KEY)).toBeNull();
    expect(JSON.parse(localStorage.getItem(ORDER_CUSTOMER_MAP_KEY)!)).toEqual({ "7": "b" });
    expect(cart().clearingRef.current).toBe(true);
    act(() => vi.advanceTimersByTime(CLEAR_SETTLE_MS));
    expect(cart().isLoadingPersistedCart).toBe(false);
    expect(cart().clearingRef.current).toBe(false);
  });

  it("leaves an unreadable customer map alone", () => {
    localStorage.setItem(ORDER_CUSTOMER_MAP_KEY, "{broken");
    const { cart } = cartWith([line("a")]);
    act(() => cart().dispatch({ type: "orderIdSet", orderId: "42" }));
    act(() => cart().clearOrderAndCustomer());
    expect(localStorage.getItem(ORDER_CUSTOMER_MAP_KEY)).toBe("{broken");
  });
});

describe("the frame's table", () => {
  it("starts a fresh dine-in order for a new table and keeps the cart for the same one", () => {
    const { cart, rerender } = cartWith([line("a")], null);
    act(() => cart().dispatch({ type: "orderTypeChosen", orderType: "takeaway" }));
    rerender({ selectedTable: 5 });
    expect(cart()).toMatchObject({
      activeOrder: [],
      selectedTable: 5,
      selectedOrderType: "dine_in",
    });
    act(() => cart().addToOrder(dish(2, "Masala Chai")));
    rerender({ selectedTable: "5" });
    rerender({ selectedTable: 5 });
    expect(cart().activeOrder).toHaveLength(1);
  });

  it("takes the table of an order waiting to load without touching the cart", () => {
    sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, JSON.stringify({ orderId: 9 }));
    const { cart, rerender } = cartWith([line("a")], null);
    rerender({ selectedTable: 7 });
    expect(cart().selectedTable).toBe(7);
    expect(cart().activeOrder).toHaveLength(1);
  });

  const freshOrder = { orderId: null, loadedOrderStatus: null, activeOrder: [] };
  it.each<[string, TableRef, number, Partial<ReturnType<typeof useOrderCart>>]>([
    [
      "the frame's table unchanged: the loaded order and its lines stay",
      5,
      1,
      { selectedTable: 7, orderId: "42", loadedOrderStatus: "parked" },
    ],
    [
      "the frame's table changed meanwhile: a fresh order for it",
      9,
      2,
      { selectedTable: 9, ...freshOrder },
    ],
    [
      "the same table picked again on the floor plan: a fresh order for it",
      5,
      2,
      { selectedTable: 5, ...freshOrder },
    ],
  ])("coming back to the screen, %s", (_, tableOnReturn, pickOnReturn, expected) => {
    vi.useFakeTimers();
    const first = cartWith([], 5, 1);
    act(() => vi.advanceTimersByTime(READ_SETTLE_MS));
    act(() => {
      first.cart().dispatch({ type: "tableHeld", table: 7 });
      first.cart().dispatch({ type: "orderIdSet", orderId: "42" });
      first.cart().dispatch({ type: "statusSet", status: "parked" });
      first
        .cart()
        .dispatch({ type: "linesReplaced", lines: [line("a"), line("b", { menuId: "2" })] });
    });
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toContain('"orderId":"42"');
    first.unmount();

    const again = cartWith(undefined, tableOnReturn, pickOnReturn);
    act(() => vi.advanceTimersByTime(READ_SETTLE_MS));

    expect(again.cart()).toMatchObject(expected);
    if (expected.orderId === "42") expect(again.cart().activeOrder).toHaveLength(2);
  });

  it("drops the table on Remove Table and tells the frame, as a takeaway", () => {
    const { cart, onClearSelectedTable } = cartWith([], 3);
    act(() => cart().removeTable());
    expect(cart()).toMatchObject({ selectedTable: null, selectedOrderType: "takeaway" });
    expect(onClearSelectedTable).toHaveBeenCalled();
  });
});

describe("the loyalty phone of an order", () => {
  const diner = { customer_id: 1, phone: "9000000001", name: "Asha", points_balance: 0 };
  it.each([
    [diner, "9111111111", "9000000001"],
    [null, "9111111111", "9111111111"],
    [null, "", null],
  ])("selected %j with typed %j gives %j", (selected, typed, phone) => {
    expect(loyaltyCustomerPhone(selected, typed)).toBe(phone);
  });
});
