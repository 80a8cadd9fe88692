import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dish } from "../../testing/orderScreen";
import { DEVICE_SUFFIX_KEY } from "../../services/tempOrderIdService";
import { PERSISTED_CART_KEY, READ_SETTLE_MS } from "./persistedCart";
import { CLEAR_SETTLE_MS, useOrderCart } from "./useOrderCart";

process.env.TZ = "Asia/Kolkata";
const NOW = new Date(2026, 1, 4, 12, 0).getTime();
const HOUR = 3_600_000;

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem(DEVICE_SUFFIX_KEY, "A1B2");
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

const kept = () => JSON.parse(localStorage.getItem(PERSISTED_CART_KEY) ?? "null");

function open(stored?: unknown, table: string | number | null = null, keepDiner = false) {
  if (stored !== undefined)
    localStorage.setItem(
      PERSISTED_CART_KEY,
      typeof stored === "string" ? stored : JSON.stringify(stored),
    );
  const hook = renderHook(
    ({ selectedTable }) =>
      useOrderCart({ selectedTable, onClearSelectedTable: vi.fn() }, vi.fn(), keepDiner),
    { initialProps: { selectedTable: table } },
  );
  return { ...hook, cart: () => hook.result.current };
}

const settle = () => act(() => vi.advanceTimersByTime(READ_SETTLE_MS));

const LINE = {
  cartLineId: "line_1_abcde",
  menuId: "1",
  name: "Paneer Tikka",
  quantity: 2,
  unitPrice: 180,
  totalPrice: 360,
  status: "pending",
  isMrpInclusive: false,
};

describe("reading the kept cart at opening", () => {
  it.each([
    ["23 hours old", NOW - 23 * HOUR, true],
    ["without a time", undefined, true],
    ["25 hours old", NOW - 25 * HOUR, false],
  ])("a cart %s is restored: %s", (_, timestamp, restored) => {
    const { cart } = open({
      activeOrder: [LINE],
      selectedTable: null,
      selectedOrderType: "takeaway",
      orderId: null,
      tempOrderId: "POSA1B2040226007",
      loadedOrderStatus: null,
      discount: 0,
      tip: 0,
      serviceCharge: 0,
      timestamp,
    });
    if (restored) {
      expect(cart()).toMatchObject({
        activeOrder: [LINE],
        selectedOrderType: "takeaway",
        tempOrderId: "POSA1B2040226007",
      });
    } else {
      expect(cart()).toMatchObject({ activeOrder: [], tempOrderId: null });
      expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
    }
  });

  it("removes text that is not JSON and restores nothing", () => {
    const { cart } = open("{broken");
    expect(cart().activeOrder).toEqual([]);
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
  });

  describe("a damaged kept cart opens as an empty cart, with a log line", () => {
    const quiet = () => vi.spyOn(console, "warn").mockImplementation(() => {});
    afterEach(() => vi.restoreAllMocks());

    it.each([
      ["null", "null"],
      ["a number", "42"],
      ["a text", JSON.stringify("cart")],
      ["a list of lines", JSON.stringify([LINE])],
    ])("%s is removed", (_, text) => {
      const warn = quiet();
      const { cart } = open(text);
      expect(cart()).toMatchObject({
        activeOrder: [],
        selectedTable: null,
        orderId: null,
        tempOrderId: null,
      });
      expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
      expect(warn).toHaveBeenCalled();
    });

    it("drops the lines that are null or not objects and keeps the rest", () => {
      const warn = quiet();
      const { cart } = open({ activeOrder: [null, LINE, 7, "line", [LINE]], tempOrderId: "T1" });
      expect(cart()).toMatchObject({ activeOrder: [LINE], tempOrderId: "T1" });
      expect(warn).toHaveBeenCalled();
    });

    it("restores no line when none is readable", () => {
      quiet();
      const { cart } = open({ activeOrder: [null], orderId: "42" });
      expect(cart()).toMatchObject({ activeOrder: [], orderId: "42" });
    });
  });

  it("restores a table alone, and the frame's table is handled only after the read", () => {
    const { cart } = open({ activeOrder: [], selectedTable: 4, timestamp: NOW - HOUR }, 4);
    expect(cart().selectedTable).toBe(4);
    settle();
    expect(cart()).toMatchObject({ selectedTable: 4, activeOrder: [] });
  });

  it("gives every line from before line ids a new id, and draws no temp id for it", () => {
    const { cart } = open({
      activeOrder: [{ ...LINE, cartLineId: undefined }, LINE],
      orderId: "42",
    });
    const [renewed, keptLine] = cart().activeOrder;
    expect(renewed.cartLineId).toMatch(/^line_\d+_[0-9a-z]{5}$/);
    expect(keptLine.cartLineId).toBe(LINE.cartLineId);
    expect(cart()).toMatchObject({ orderId: "42", tempOrderId: null });
  });
});

describe("writing the kept cart", () => {
  it("writes nothing while reading, then every change with its time, never the diner", () => {
    const { cart } = open({ activeOrder: [LINE], tempOrderId: "T1", timestamp: NOW - HOUR });
    expect(kept().timestamp).toBe(NOW - HOUR);
    settle();
    act(() => {
      cart().dispatch({ type: "dinerSet", diner: { customerPhone: "9876543210" } });
      cart().dispatch({ type: "orderTypeChosen", orderType: "delivery" });
    });
    expect(kept()).toEqual({
      activeOrder: [LINE],
      selectedTable: null,
      selectedOrderType: "delivery",
      orderId: null,
      tempOrderId: "T1",
      loadedOrderStatus: null,
      discount: 0,
      tip: 0,
      serviceCharge: 0,
      timestamp: NOW + READ_SETTLE_MS,
    });
  });

  it("leaves no kept cart after a clear, nor once writes reopen", () => {
    const { cart } = open();
    settle();
    act(() => cart().addToOrder(dish(1, "Masala Chai")));
    act(() => cart().dispatch({ type: "tableHeld", table: 6 }));
    expect(kept().activeOrder).toHaveLength(1);
    act(() => cart().clearOrderAndCustomer());
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
    act(() => vi.advanceTimersByTime(CLEAR_SETTLE_MS));
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
  });
});

describe.each([
  ["the standard screen", false, {}],
  ["token mode", true, { customerPhone: "9876543210", customerName: "Asha", customerLTV: 1200 }],
])("the diner on %s", (_, keepDiner, diner) => {
  it("is restored only when kept, and written in the cart's one write per change", () => {
    const { cart } = open(
      {
        activeOrder: [LINE],
        tempOrderId: "T1",
        customerName: "Asha",
        customerLTV: 1200,
        timestamp: NOW - HOUR,
      },
      null,
      keepDiner,
    );
    expect(cart().customerName).toBe(keepDiner ? "Asha" : "");
    settle();
    const writes = vi.spyOn(Storage.prototype, "setItem");
    act(() => {
      cart().dispatch({ type: "dinerSet", diner: { customerName: "Asha" } });
      cart().dispatch({ type: "dinerSet", diner: { customerPhone: "9876543210" } });
      cart().dispatch({ type: "chargesSet", charges: { discount: 10 } });
    });
    expect(writes).toHaveBeenCalledTimes(1);
    writes.mockRestore();
    expect(kept()).toEqual({
      activeOrder: [LINE],
      selectedTable: null,
      selectedOrderType: "dine_in",
      orderId: null,
      tempOrderId: "T1",
      loadedOrderStatus: null,
      discount: 10,
      tip: 0,
      serviceCharge: 0,
      ...diner,
      timestamp: NOW + READ_SETTLE_MS,
    });
  });
});

describe("the temp id of the cart", () => {
  it("is drawn by the first line, dropped by an empty cart, and never reused", () => {
    const { cart } = open();
    settle();
    act(() => cart().addToOrder(dish(1, "Masala Chai")));
    expect(cart().tempOrderId).toBe("POSA1B2040226001");
    act(() => cart().addToOrder(dish(2, "Lime Soda")));
    expect(cart().tempOrderId).toBe("POSA1B2040226001");
    act(() => cart().dispatch({ type: "linesReplaced", lines: [] }));
    expect(cart().tempOrderId).toBeNull();
    expect(localStorage.getItem(PERSISTED_CART_KEY)).toBeNull();
    act(() => cart().addToOrder(dish(1, "Masala Chai")));
    expect(cart().tempOrderId).toBe("POSA1B2040226002");
  });

  it("keeps a modified copy's id through an empty cart", () => {
    const { cart } = open();
    settle();
    act(() => {
      cart().dispatch({
        type: "sourceOrderSet",
        source: { id: "POSA1B2040226001", isOffline: false },
      });
      cart().dispatch({ type: "tempIdDrawn", tempOrderId: "POSA1B2040226001-M1" });
      cart().addToOrder(dish(1, "Masala Chai"));
    });
    act(() => cart().dispatch({ type: "linesReplaced", lines: [] }));
    expect(cart().tempOrderId).toBe("POSA1B2040226001-M1");
    expect(kept()).toMatchObject({ activeOrder: [], tempOrderId: "POSA1B2040226001-M1" });
  });
});
