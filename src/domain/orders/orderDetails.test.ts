import { describe, expect, it } from "vitest";
import {
  cloudOrderLines,
  detailsErrorText,
  getSuccessorOrder,
  modifierText,
  openingOf,
  paymentText,
  zomatoBill,
  zomatoLines,
} from "./orderDetails";
import { recentRow } from "../../testing/recentRows";

const row = recentRow;

describe("opening a row", () => {
  it.each([
    [
      "a Check-In flag wins over all",
      row("ORD-5", { isCheckIn: true, status: "parked" }),
      true,
      { kind: "checkIn" },
    ],
    [
      "a check_in status",
      row("T1", { isOffline: true, status: "check_in" }),
      true,
      { kind: "checkIn" },
    ],
    ["a Zomato row", row("ZOMATO-9", { status: "completed" }), true, { kind: "platform" }],
    [
      "an offline parked row",
      row("T1", { isOffline: true, tempId: "T1", status: "parked" }),
      true,
      { kind: "resume", orderId: "T1" },
    ],
    [
      "an offline parked row without a listener",
      row("T1", { isOffline: true, tempId: "T1", status: "parked" }),
      false,
      { kind: "none" },
    ],
    [
      "an offline completed row",
      row("T1", { isOffline: true, tempId: "T1" }),
      true,
      { kind: "local" },
    ],
    [
      "an offline modified row",
      row("T1", { isOffline: true, tempId: "T1", status: "modified" }),
      true,
      { kind: "local" },
    ],
    [
      "an offline cancelled row",
      row("T1", { isOffline: true, tempId: "T1", status: "cancelled" }),
      true,
      { kind: "pendingSync" },
    ],
    [
      "an offline completed row without temp id",
      row("T1", { isOffline: true }),
      true,
      { kind: "pendingSync" },
    ],
    [
      "a cloud order in progress",
      row("ORD-57", { status: "in_progress" }),
      true,
      { kind: "resume", orderId: 57 },
    ],
    ["a cloud completed order", row("ORD-57"), true, { kind: "cloud", orderId: 57 }],
    [
      "a cloud refunded order",
      row("ORD-57", { status: "refunded" }),
      false,
      { kind: "cloud", orderId: 57 },
    ],
    [
      "a cloud cancelled order",
      row("ORD-57", { status: "cancelled" }),
      false,
      { kind: "cloud", orderId: 57 },
    ],
  ] as const)("%s", (_, opened, canResume, expected) => {
    expect(openingOf(opened, canResume)).toEqual(expected);
  });
});

describe("the successor of a modified order", () => {
  const listed = [
    row("ORD-10", { tempId: "X-M1" }),
    row("ORD-11", { tempId: "X/m2" }),
    row("ORD-12", { tempId: "57-M1" }),
    row("OFF-Y-M1-abc", { isOffline: true }),
  ];
  it.each([
    ["X", "ORD-10"],
    ["X-M1", "ORD-11"],
    ["X-m1", "ORD-11"],
    [undefined, "ORD-12"],
    ["Y", "OFF-Y-M1-abc"],
    ["Z", undefined],
  ])("temp id %s is replaced by %s", (tempId, successor) => {
    const modified = row("ORD-57", { status: "modified", tempId });
    expect(getSuccessorOrder(modified, listed)?.id).toBe(successor);
  });

  it("only a modified order has one", () => {
    expect(getSuccessorOrder(row("ORD-1", { tempId: "X" }), listed)).toBeUndefined();
  });
});

describe("cloud order lines", () => {
  const menu = [
    { id: 1, dish_name: "Paneer Tikka", price: 250 },
    { id: "2", name: "Lassi", price: 60 },
  ];
  it.each([
    [
      "own prices and total",
      { menu_item_id: 1, quantity: 2, unit_price: 240, total_price: 470 },
      ["Paneer Tikka", 2, 240, 470],
    ],
    [
      "item price before the menu's",
      { menu_item_id: 1, quantity: 2, item_price: 230 },
      ["Paneer Tikka", 2, 230, 460],
    ],
    ["the menu's price and name", { menu_item_id: 2, quantity: 3 }, ["Lassi", 3, 60, 180]],
    ["the id when no menu item id", { id: 2 }, ["Lassi", 1, 60, 60]],
    ["unknown items at 0", { menu_item_id: 99 }, ["Unknown Item", 1, 0, 0]],
  ])("%s", (_, item, [name, quantity, unit, total]) => {
    const [line] = cloudOrderLines([item], menu);
    expect(line).toMatchObject({ dish_name: name, quantity, unit_price: unit, total });
  });
});

describe("load failure texts", () => {
  it.each([
    [new Error("boom"), "boom"],
    ["plain text", "plain text"],
    [{ error: "from error" }, "from error"],
    [{ description: "described" }, "described"],
    [{ code: 7 }, '{"code":7}'],
    [{}, "Unknown error occurred"],
    [new Error(""), "Unknown error occurred"],
    [null, "Unknown error occurred"],
  ])("%j → %s", (error, text) => {
    expect(detailsErrorText(error)).toBe(text);
  });
});

describe("popup texts", () => {
  it.each([
    [[], "N/A"],
    [[{ payment_mode: "upi", amount: 150 }], "UPI"],
    [
      [
        { payment_mode: "cash", amount: 100 },
        { payment_mode: "upi", amount: 50 },
      ],
      "SPLIT: CASH (₹100.00), UPI (₹50.00)",
    ],
  ])("payments %j read %s", (payments, text) => {
    expect(paymentText(payments)).toBe(text);
  });

  it("names each modifier from whichever field it has, with its count above 1", () => {
    const modifiers = [
      { name_snapshot: "Extra Cheese", quantity: 2 },
      { name: "No Onion", quantity: 1 },
      { modifier_name: "Spicy" },
    ];
    expect(modifierText({ modifiers })).toBe("Extra Cheese ×2, No Onion, Spicy");
  });
});

describe("a Zomato order", () => {
  const order = {
    paymentMethod: undefined,
    instruction: { text: "Less spicy" },
    cartDetails: {
      subtotal: { amountDetails: { totalCost: 370 } },
      total: { amountDetails: { totalCost: 368.5 } },
      discountApplied: { discounts: [{ discount: { totalDiscountAmount: -20 } }] },
      charges: [
        { amountDetails: { type: "packaging", amountTotalCost: 10 } },
        { amountDetails: { type: "tax", amountTotalCost: 18.5 } },
      ],
      items: { dishes: [{ id: 88, name: "Biryani", quantity: 2, unitCost: 185, totalCost: 370 }] },
    },
  };

  it("halves the tax, makes the discount positive and is paid", () => {
    expect(zomatoBill(order)).toMatchObject({
      subtotal: 370,
      total: 368.5,
      discount_value: 20,
      cgst: 9.25,
      sgst: 9.25,
      payments: [{ payment_mode: "PAID", amount: 368.5 }],
    });
  });

  it("lists the dishes with the order's instruction", () => {
    expect(zomatoLines(order)).toEqual([
      {
        id: 1,
        menu_item_id: "88",
        dish_name: "Biryani",
        quantity: 2,
        unit_price: 185,
        total: 370,
        category: "Online Order",
        special_instructions: "Less spicy",
      },
    ]);
  });

  it("has no tax without a tax charge", () => {
    expect(zomatoBill({ cartDetails: {} })).toMatchObject({ cgst: 0, sgst: 0, total: 0 });
  });
});
