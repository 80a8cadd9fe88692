import { describe, expect, it } from "vitest";
import type { CustomerData } from "../../types/customer";
import type { MenuItemResponse } from "../../types/menu";
import type { OrderDetails } from "../../types/onlineOrders";
import type { OrderItemModel } from "../../types/order";
import {
  initialOrderState,
  orderReducer,
  type OrderEvent,
  type OrderState,
  type SourceOrder,
} from "./orderReducer";

const dish = (id: number, price = 180) =>
  ({ id, dish_name: "paneer TIKKA", price, category: "Starters" }) as unknown as MenuItemResponse;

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

const diner: CustomerData = {
  phone: "9876543210",
  name: "Asha",
  age: "",
  gender: "",
  ltv: 0,
  balance: 0,
  isExisting: true,
};
const source: SourceOrder = { id: "ORD-57", isOffline: false };

/** An order in progress: two lines, a table, a diner, charges, ids and token numbers. */
const held: OrderState = {
  ...initialOrderState,
  isLoadingPersistedCart: false,
  activeOrder: [line("a", { quantity: 2, totalPrice: 360 }), line("b", { menuId: "2" })],
  selectedTable: 5,
  selectedOrderType: "dine_in",
  discount: 20,
  tip: 10,
  serviceCharge: 5,
  orderId: "101",
  tempOrderId: "POS1",
  loadedOrderStatus: "in_progress",
  currentSequenceNo: 7,
  sequenceNo: 7,
  selectedCustomer: diner,
  customerPhone: diner.phone,
  customerName: diner.name,
  showCustomerPanel: true,
};

const ids = (s: OrderState) => s.activeOrder.map((l) => [l.cartLineId, l.quantity, l.totalPrice]);

/** Each row: a state, one event, and the fields the event leaves changed (all others stay). */
const rows: [string, OrderState, OrderEvent, Partial<OrderState>][] = [
  // Lines.
  [
    "a dish not in the cart is appended under the event's line id and selected",
    initialOrderState,
    { type: "linePicked", dish: dish(7), lineId: "n1" },
    {
      activeOrder: [
        expect.objectContaining({ cartLineId: "n1", menuId: "7", name: "Paneer Tikka" }),
      ] as OrderItemModel[],
      lastSelectedMenuId: "n1",
    },
  ],
  [
    "a dish in the cart adds 1 to each of its lines and selects the first; no new line",
    { ...held, activeOrder: [line("a"), line("b", { menuId: "2" }), line("c")] },
    { type: "linePicked", dish: dish(1), lineId: "n1" },
    {
      activeOrder: [
        line("a", { quantity: 2, totalPrice: 360 }),
        line("b", { menuId: "2" }),
        line("c", { quantity: 2, totalPrice: 360 }),
      ],
      lastSelectedMenuId: "a",
    },
  ],
  [
    "a typed quantity of 0 removes the line",
    held,
    { type: "quantitySet", lineId: "a", quantity: 0 },
    { activeOrder: [line("b", { menuId: "2" })], lastSelectedMenuId: "a" },
  ],
  [
    "a quantity keeps the line's total at quantity times its effective price",
    {
      ...held,
      activeOrder: [line("m", { effectiveUnitPrice: 200, selectedModifiers: [], totalPrice: 200 })],
    },
    { type: "quantitySet", lineId: "m", quantity: 3 },
    {
      activeOrder: [
        line("m", { effectiveUnitPrice: 200, selectedModifiers: [], quantity: 3, totalPrice: 540 }),
      ],
      lastSelectedMenuId: "m",
    },
  ],
  [
    "a removed line goes, the selection stays",
    { ...held, lastSelectedMenuId: "a" },
    { type: "lineRemoved", lineId: "a" },
    { activeOrder: [line("b", { menuId: "2" })] },
  ],
  // Tables.
  [
    "another table starts a fresh dine-in order for it: lines, ids, diner and charges go",
    { ...held, selectedOrderType: "takeaway" },
    { type: "tableChosen", table: 8 },
    {
      activeOrder: [],
      selectedTable: 8,
      selectedOrderType: "dine_in",
      orderId: null,
      tempOrderId: null,
      loadedOrderStatus: null,
      discount: 0,
      tip: 0,
      serviceCharge: 0,
      selectedCustomer: null,
      customerPhone: "",
      customerName: "",
    },
  ],
  [
    "the held table named as text is the same table: the loaded order stays",
    held,
    { type: "tableChosen", table: "5" },
    {},
  ],
  [
    "a table held for a pending load keeps the order for the load to replace",
    held,
    { type: "tableHeld", table: 9 },
    { selectedTable: 9 },
  ],
  [
    "a removed table makes a takeaway",
    held,
    { type: "tableRemoved" },
    { selectedTable: null, selectedOrderType: "takeaway" },
  ],
  // The diner.
  [
    "a saved diner is shown in the panel with its phone and name",
    initialOrderState,
    { type: "dinerChosen", customer: diner },
    {
      selectedCustomer: diner,
      customerPhone: diner.phone,
      customerName: diner.name,
      showCustomerPanel: true,
    },
  ],
  [
    "a dropped diner leaves the panel as it was",
    held,
    { type: "dinerDropped" },
    { selectedCustomer: null, customerPhone: "", customerName: "" },
  ],
  // The kept cart.
  [
    "a kept cart restores only the fields it holds",
    initialOrderState,
    {
      type: "cartRestored",
      restored: { activeOrder: [line("a")], orderId: "101", tip: 0, customerPhone: undefined },
    },
    { activeOrder: [line("a")], orderId: "101" },
  ],
  [
    "the opening read settles: the kept cart may be written",
    initialOrderState,
    { type: "cartReadSettled" },
    { isLoadingPersistedCart: false },
  ],
  // Created, sent, parked, checked in.
  [
    "a KOT's created order keeps the temp id (a retry finds it) and takes its token number",
    { ...held, orderId: null, loadedOrderStatus: null, currentSequenceNo: null, sequenceNo: null },
    { type: "orderCreated", orderId: "202", status: "in_progress", token: 12 },
    { orderId: "202", loadedOrderStatus: "in_progress", currentSequenceNo: 12, sequenceNo: 12 },
  ],
  [
    "a payment's created order holds no status: it stays the unbilled order of this cart",
    { ...held, orderId: null, loadedOrderStatus: null },
    { type: "orderCreated", orderId: "202" },
    { orderId: "202" },
  ],
  [
    "a failed KOT puts back the status the order had (checked in stays checked in)",
    { ...held, loadedOrderStatus: "in_progress" },
    { type: "kotSent", status: "checked_in" },
    { loadedOrderStatus: "checked_in" },
  ],
  ["parked", held, { type: "parked" }, { loadedOrderStatus: "parked" }],
  ["checked in", held, { type: "checkedIn" }, { loadedOrderStatus: "checked_in" }],
  // Loading and modifying.
  [
    "before a load the previous order goes whole, its token numbers kept for the load",
    held,
    { type: "previousOrderDropped" },
    {
      activeOrder: [],
      selectedTable: null,
      orderId: null,
      tempOrderId: null,
      loadedOrderStatus: null,
      discount: 0,
      tip: 0,
      serviceCharge: 0,
      selectedCustomer: null,
      customerPhone: "",
      customerName: "",
    },
  ],
  [
    "a loaded offline order keeps its id as the temp id and its table",
    { ...initialOrderState, isLoadingPersistedCart: false },
    {
      type: "orderLoaded",
      orderId: "POSA1",
      tempOrderId: "POSA1",
      status: "parked",
      token: 4,
      lines: [line("a")],
      table: 3,
      orderType: "dine_in",
    },
    {
      orderId: "POSA1",
      tempOrderId: "POSA1",
      loadedOrderStatus: "parked",
      currentSequenceNo: 4,
      sequenceNo: 4,
      activeOrder: [line("a")],
      selectedTable: 3,
    },
  ],
  [
    "a loaded order without a table or token number leaves both as they are",
    { ...initialOrderState, selectedTable: 6, currentSequenceNo: 2, sequenceNo: 2 },
    {
      type: "orderLoaded",
      orderId: "101",
      status: "in_progress",
      lines: [line("a")],
      orderType: "takeaway",
    },
    {
      orderId: "101",
      loadedOrderStatus: "in_progress",
      activeOrder: [line("a")],
      selectedOrderType: "takeaway",
    },
  ],
  [
    "a modified copy is built under its -M temp id beside its source",
    initialOrderState,
    {
      type: "modificationStarted",
      source,
      tempOrderId: "POS1-M",
      lines: [line("a")],
      table: null,
      orderType: "takeaway",
    },
    {
      originalOrderIdForModification: source,
      tempOrderId: "POS1-M",
      activeOrder: [line("a")],
      selectedOrderType: "takeaway",
    },
  ],
  [
    "the cancelled source is let go",
    { ...held, originalOrderIdForModification: source },
    { type: "sourceOrderSettled", source },
    { originalOrderIdForModification: null },
  ],
  [
    "a source cancelled after another modification started leaves the new one",
    { ...held, originalOrderIdForModification: { id: "ORD-58", isOffline: false } },
    { type: "sourceOrderSettled", source },
    {},
  ],
  // The end of an order.
  [
    "a clear empties the order, its ids, token numbers and diner, makes a takeaway and holds writes",
    { ...held, originalOrderIdForModification: source, processingAction: "cash" },
    { type: "cleared" },
    {
      activeOrder: [],
      selectedTable: null,
      selectedOrderType: "takeaway",
      orderId: null,
      tempOrderId: null,
      loadedOrderStatus: null,
      originalOrderIdForModification: null,
      currentSequenceNo: null,
      sequenceNo: null,
      discount: 0,
      tip: 0,
      serviceCharge: 0,
      selectedCustomer: null,
      customerPhone: "",
      customerName: "",
      showCustomerPanel: false,
      isLoadingPersistedCart: true,
    },
  ],
  // A delivery platform's order.
  [
    "a platform order shown is being read, with its time",
    initialOrderState,
    { type: "platformOrderShown", estimatedTime: "25 Mnts" },
    { loadingOnlineOrder: true, estimatedTime: "25 Mnts" },
  ],
  [
    "a read platform order fills the cart with its lines and its order type",
    { ...initialOrderState, loadingOnlineOrder: true },
    {
      type: "platformOrderRead",
      details: { id: "Z1" } as unknown as OrderDetails,
      lines: [line("p")],
      orderType: "delivery",
    },
    {
      onlineOrderDetails: { id: "Z1" } as unknown as OrderDetails,
      activeOrder: [line("p")],
      selectedOrderType: "delivery",
    },
  ],
  [
    "a platform order let go leaves its details for the frame to drop, its lines go",
    { ...held, onlineOrderDetails: { id: "Z1" } as unknown as OrderDetails },
    { type: "platformOrderClosed" },
    { activeOrder: [] },
  ],
  // The token screen's own layout of the lines.
  [
    "the token screen's lines replace the cart's, the item marked by its menu id",
    held,
    { type: "linesReplaced", lines: [line("t1"), line("t2")], selected: "1" },
    { activeOrder: [line("t1"), line("t2")], lastSelectedMenuId: "1" },
  ],
];

describe("orderReducer", () => {
  it.each(rows)("%s", (_name, state, event, changed) => {
    const next = orderReducer(state, event);
    expect(next).toEqual({ ...state, ...changed });
  });

  it.each(rows)("%s: the same event on the same state gives the same state", (_n, state, event) => {
    expect(orderReducer(state, event)).toEqual(orderReducer(state, event));
  });

  it("leaves the state it was given as it was", () => {
    const before = structuredClone(held);
    for (const [, state, event] of rows.filter(([, s]) => s === held)) orderReducer(state, event);
    expect(held).toEqual(before);
  });

  it("a double click: two picks applied in a row count two units on one line", () => {
    const once = orderReducer(initialOrderState, {
      type: "linePicked",
      dish: dish(7),
      lineId: "x",
    });
    const twice = orderReducer(once, { type: "linePicked", dish: dish(7), lineId: "y" });
    expect(ids(twice)).toEqual([["x", 2, 360]]);
  });
});
