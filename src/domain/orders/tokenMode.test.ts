import { describe, expect, it } from "vitest";
import { cartLine, dish } from "../../testing/orderScreen";
import type { BillingData } from "./billingChoice";
import { quickOrderBody } from "./quickPayment";
import {
  addTokenDish,
  checkInRecord,
  localCheckInOrder,
  tokenDishes,
  tokenMenuSet,
  tokenOfflineRecord,
  tokenOrderBody,
  tokenSaveBill,
  tokenStoredLines,
  withCheckInRecord,
  zeroChargeBill,
} from "./tokenMode";

describe("the set the counter sells from", () => {
  it.each<[string, string[] | null, string]>([
    ["a set named exactly Token", ["Lunch", "Default", "Token"], "Token"],
    ["no Token set: the first sorted, Default first", ["Lunch", "Breakfast", "default"], "default"],
    ["no Token and no Default: the first by name", ["Lunch", "Breakfast"], "Breakfast"],
    ["a set named token in another case is not preferred", ["token", "Lunch"], "Lunch"],
    ["offline or unread", null, "Default"],
    ["an empty list", [], "Default"],
  ])("%s", (_, names, expected) => {
    expect(tokenMenuSet(names)).toBe(expected);
  });
});

describe("the token grid", () => {
  const menu = [
    dish(1, "Token 50", { category: "Token" }),
    dish(2, "Token 20", { category: "Token", description: "kids meal" }),
    dish(3, "Paneer Tikka", { category: "Starters" }),
    dish(4, "Token 10", { category: "token" }),
  ];
  it.each<[string, string, string[]]>([
    ["only category exactly Token", "", ["Token 50", "Token 20"]],
    ["search by name", "50", ["Token 50"]],
    ["search by description, any case", "KIDS", ["Token 20"]],
    ["a search no token matches", "paneer", []],
  ])("%s", (_, search, names) => {
    expect(tokenDishes(menu, search).map((d) => d.dish_name)).toEqual(names);
  });
});

describe("the cart by menu item", () => {
  it("two clicks on one card give one line of quantity 2", () => {
    const token = dish(7, "token 50", { category: "Token", price: 50 });
    const cart = addTokenDish(addTokenDish([], token), token);
    expect(cart).toHaveLength(1);
    expect(cart[0]).toMatchObject({ menuId: "7", name: "Token 50", quantity: 2, totalPrice: 100 });
  });
});

const lines = [
  cartLine("1", "Token 50", { quantity: 3, unitPrice: 50, totalPrice: 150 }),
  cartLine("2", "Token 20", { quantity: 2, unitPrice: 20, totalPrice: 40 }),
];
const facts = { snapshot: lines, table: null, orderType: "takeaway" as const };

describe("the zero-charge bill", () => {
  it.each<[string, number, number]>([
    ["99.50 rounds up to 100", 99.5, 100],
    ["99.49 rounds down to 99", 99.49, 99],
    ["a whole subtotal stays", 190, 190],
  ])("%s", (_, subtotal, total) => {
    const line = cartLine("1", "Token", { unitPrice: subtotal, totalPrice: subtotal });
    expect(zeroChargeBill(42, [line], "upi")).toEqual({
      order_id: 42,
      subtotal,
      discount_value: 0,
      discount_type: "amount",
      service_charge: 0,
      cgst: 0,
      sgst: 0,
      igst: 0,
      tip: 0,
      round_off_amount: 0,
      total,
      paid_amount: total,
      change_given: 0,
      payments: [{ payment_mode: "upi", amount: total, reference: "ORD-42" }],
    });
  });

  it("offline: a completed order kept as pending_create with every charge 0", () => {
    const body = quickOrderBody(false, facts, "260101-7-abc", null);
    const record = tokenOfflineRecord(body, facts, "cash", new Date(1000));
    expect(record.orderData).toMatchObject({ status: "completed", temp_client_id: "260101-7-abc" });
    expect(record).toMatchObject({
      tempId: "260101-7-abc",
      status: "pending_create",
      displayId: "260101",
      totalAmount: 190,
      itemCount: 2,
      billSubtotal: 190,
      billCgst: 0,
      billSgst: 0,
      billServiceCharge: 0,
      billDiscount: 0,
      billTip: 0,
      billRoundOff: 0,
      billPaymentMode: "cash",
      isFinalized: true,
    });
  });
});

describe("the token order body", () => {
  const spicy = cartLine("3", "Token 80", {
    selectedModifiers: [
      { optionId: 31, name: "Extra", priceType: "addon", price: 10, quantity: 2, groupName: "" },
    ],
  });
  const mixed = { ...facts, snapshot: [lines[0], spicy] };

  it.each<[string, boolean, string]>([
    ["online", true, "in_progress"],
    ["offline", false, "completed"],
  ])("%s: selected_modifiers only on a line that has modifiers", (_, online, status) => {
    const body = tokenOrderBody(online, mixed, "260101-7-abc", null);
    expect(body).toMatchObject({ status, temp_client_id: "260101-7-abc" });
    expect(body.items).toStrictEqual([
      { menu_item_id: 1, quantity: 3 },
      {
        menu_item_id: 3,
        quantity: 1,
        selected_modifiers: [{ modifier_option_id: 31, quantity: 2 }],
      },
    ]);
    expect(body.fullItems?.map((item) => item.menuId)).toEqual(["1", "3"]);
  });
});

describe("saving a token order", () => {
  const cart = [
    cartLine("1", "Token 100", { unitPrice: 100, totalPrice: 100 }),
    cartLine("2", "Water", { unitPrice: 50, totalPrice: 50, isMrpInclusive: true }),
  ];
  const charges = {
    cgst: 5,
    sgst: 5,
    service_charge: 10,
    discount_type: "amount",
    discount_value: 20,
  };
  it.each<[string, typeof charges | null, boolean, number, [number, number, number]]>([
    ["online, profile unreadable: 9 % + 9 % on the non-MRP line", null, true, 0, [9, 9, 168]],
    ["offline, profile unreadable: 2.5 % + 2.5 %", null, false, 0, [2.5, 2.5, 155]],
    ["the profile's GST; its discount and service charge left out", charges, true, 0, [5, 5, 160]],
    ["the screen's tip is added", charges, false, 2, [5, 5, 162]],
  ])("%s", (_, preferences, online, tip, [cgst, sgst, total]) => {
    const bill = tokenSaveBill(cart, preferences, online, tip);
    expect(bill).toMatchObject({ cgst, sgst, discount: 0, serviceCharge: 0, tip, total });
  });

  it("a stored offline order is rebuilt from its items, never its display copy", () => {
    const items = [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }];
    const fullItems = [{ name: "Old Name", quantity: 9, unitPrice: 1, totalPrice: 9, menuId: "1" }];
    expect(tokenStoredLines({ items, fullItems } as never)).toEqual(items);
  });
});

const data = {
  subtotal: 190,
  cgst: 4.75,
  sgst: 4.75,
  serviceCharge: 0,
  discount: 0,
  tip: 0,
  roundingAdj: 0.5,
  finalTotal: 200,
  cgstPercent: 2.5,
  sgstPercent: 2.5,
} as BillingData;

describe("check-in", () => {
  it("the record of one cloud order is replaced by a later check-in", () => {
    const first = checkInRecord(55, facts, data, 1);
    const later = checkInRecord(55, { ...facts, snapshot: lines.slice(1) }, data, 2);
    const records = withCheckInRecord(withCheckInRecord({}, first), later);
    expect(Object.keys(records)).toEqual(["55"]);
    expect(records["55"]).toMatchObject({
      orderId: 55,
      timestamp: 2,
      items: [{ name: "Token 20", quantity: 2, rate: 20, price: 40 }],
      finalTotal: 200,
      roundOff: 0.5,
      tableNo: "",
    });
  });

  it("a cart without a cloud order is kept under its whole temp id, unpaid and not finalised", () => {
    expect(localCheckInOrder("260101-7-abc", facts, data, new Date(5))).toMatchObject({
      tempId: "260101-7-abc",
      displayId: "260101-7-abc",
      status: "check_in",
      orderData: { status: "check_in", order_instructions: "", table_no: "" },
      totalAmount: 200,
      itemCount: 2,
      billPaymentMode: null,
      isFinalized: false,
      isCheckIn: true,
    });
  });
});
