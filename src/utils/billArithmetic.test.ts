import { describe, expect, it } from "vitest";
import type { OrderItemModel } from "../types/order";
import {
  calculateBillForOrder,
  getItemTotal,
  getOrderSnapshotFromInputs,
  kotTotals,
  offlineBill,
  preferenceBill,
  resumedOfflineBill,
  roundedBill,
  roundHalfAwayFromZero,
  roundTo2,
  roundToRupee,
} from "./billArithmetic";

function line(fields: Partial<OrderItemModel> & { totalPrice: number }): OrderItemModel {
  return {
    cartLineId: "l1",
    menuId: "1",
    name: "Dish",
    quantity: 1,
    unitPrice: fields.totalPrice,
    status: "pending",
    isMrpInclusive: false,
    ...fields,
  };
}

describe("rounding", () => {
  it.each([
    [0.125, 0.13],
    [-0.125, -0.13],
    [1.005, 1.0],
    [0.015, 0.01],
    [2.675, 2.67],
    [0.0105, 0.01],
    [-0.0001, 0],
  ])("%s to 2 decimals is %s", (value, expected) => {
    expect(roundTo2(value)).toBe(expected);
  });

  it("differs from Math.round(x * 100) / 100 where the double lies below the tie", () => {
    expect(Math.round(0.015 * 100) / 100).toBe(0.02);
    expect(roundTo2(0.015)).toBe(0.01);
  });

  it.each([
    [100.5, 101],
    [-2.5, -2],
    [104.49, 104],
    [-0.4, 0],
  ])("%s to the rupee is %s", (value, expected) => {
    expect(roundToRupee(value)).toBe(expected);
  });

  it.each([
    [2.5, 3],
    [-2.5, -3],
    [104.49, 104],
  ])("the cart header shows %s as %s", (value, expected) => {
    expect(roundHalfAwayFromZero(value)).toBe(expected);
  });
});

describe("screen bill", () => {
  it.each([
    ["taxable", false, 9, 9, 118],
    ["MRP-inclusive", true, 0, 0, 100],
  ])("one %s line of 100.00 at 9 % + 9 %", (_, isMrpInclusive, cgst, sgst, finalTotal) => {
    const bill = calculateBillForOrder([line({ totalPrice: 100, isMrpInclusive })], 0, 0, 0, 9, 9);
    expect(bill).toEqual({
      subtotal: 100,
      discount: 0,
      serviceCharge: 0,
      tip: 0,
      cgst,
      sgst,
      roundingAdj: 0,
      finalTotal,
    });
  });

  it.each([
    // unrounded total, final total, rounding adjustment
    [104.5, 105, 0.5],
    [104.49, 104, -0.49],
    [100.5, 101, 0.5],
  ])("an unrounded total of %s gives %s with %s", (unrounded, finalTotal, roundingAdj) => {
    const bill = calculateBillForOrder([line({ totalPrice: unrounded })], 0, 0, 0, 0, 0);
    expect([bill.finalTotal, bill.roundingAdj]).toEqual([finalTotal, roundingAdj]);
  });

  it("taxes line totals before the discount, adds service charge and tip untaxed", () => {
    const lines = [line({ totalPrice: 200 }), line({ totalPrice: 50, isMrpInclusive: true })];
    const bill = calculateBillForOrder(lines, 30, 5, 10, 9, 9);
    // 250 − 30 + 10 + 18 + 18 + 5
    expect([bill.cgst, bill.sgst, bill.finalTotal]).toEqual([18, 18, 271]);
  });

  it("clamps nothing: a discount above the subtotal gives a negative total", () => {
    const bill = calculateBillForOrder([line({ totalPrice: 100 })], 150, 0, 0, 0, 0);
    expect([bill.discount, bill.finalTotal]).toEqual([150, -50]);
  });

  it("sums the line totals for the item total", () => {
    expect(getItemTotal([line({ totalPrice: 12.5 }), line({ totalPrice: 7.25 })])).toBe(19.75);
  });
});

describe("quantity snapshot", () => {
  const plain = line({ cartLineId: "a", quantity: 1, unitPrice: 40, totalPrice: 40 });
  const printed = line({
    cartLineId: "b",
    quantity: 4,
    unitPrice: 10,
    totalPrice: 40,
    isPrinted: true,
    originalQuantity: 3,
  });
  const withModifiers = line({
    cartLineId: "c",
    quantity: 1,
    unitPrice: 100,
    effectiveUnitPrice: 0,
    totalPrice: 0,
    selectedModifiers: [
      { optionId: 1, name: "Free", priceType: "override", price: 0, quantity: 1, groupName: "" },
    ],
  });
  const cart = [plain, printed, withModifiers];

  it.each([
    ["a typed 3 at 40", "a", "3", 3, 120],
    ["a text that begins with an integer", "a", "2 plates", 2, 80],
    ["a typed 0", "a", "0", 1, 40],
    ["a negative number", "a", "-2", 1, 40],
    ["a text without a number", "a", "x3", 1, 40],
    ["below a printed line's floor", "b", "2", 4, 40],
    ["at a printed line's floor", "b", "3", 3, 30],
    ["a line whose modifiers price it at 0", "c", "5", 5, 0],
  ])("%s", (_, id, text, quantity, totalPrice) => {
    const snapshot = getOrderSnapshotFromInputs(cart, new Map([[id, text]]));
    const changed = snapshot.find((l) => l.cartLineId === id);
    expect([changed?.quantity, changed?.totalPrice]).toEqual([quantity, totalPrice]);
  });

  it("is a copy: the cart keeps its quantities", () => {
    const snapshot = getOrderSnapshotFromInputs(cart, new Map([["a", "7"]]));
    expect(snapshot).not.toBe(cart);
    expect(snapshot[0]).not.toBe(plain);
    expect([plain.quantity, plain.totalPrice]).toEqual([1, 40]);
  });
});

describe("quick payment bills", () => {
  const taxable200 = [line({ totalPrice: 200 })];

  it("a profile with a 10 % discount and 5 % service charge taxes the undiscounted line", () => {
    const bill = preferenceBill(taxable200, {
      discount_type: "percentage",
      discount_value: 10,
      service_charge: 5,
      cgst: 9,
      sgst: 9,
    });
    expect(bill).toEqual({
      subtotal: 200,
      discount: 20,
      serviceCharge: 9,
      cgst: 18,
      sgst: 18,
      tip: 0,
      roundOff: 0,
      total: 225,
      cgstPercent: 9,
      sgstPercent: 9,
    });
  });

  it.each([
    ["unreadable preferences", null, 18, 236],
    ["no rates named", {}, 18, 236],
    ["rates of 0 kept as 0", { cgst: 0, sgst: 0 }, 0, 200],
    ["an empty discount type is an amount", { discount_type: "", discount_value: 50 }, 18, 186],
    ["another discount type is an amount", { discount_type: "flat", discount_value: 50 }, 18, 186],
  ])("online with %s", (_, preferences, cgst, total) => {
    const bill = preferenceBill(taxable200, preferences);
    expect([bill.cgst, bill.total]).toEqual([cgst, total]);
  });

  it("offline without a profile: 2.5 % + 2.5 %, stored unrounded, printed to 2 decimals", () => {
    const bill = offlineBill([line({ totalPrice: 99.99 })], null);
    expect(bill.cgst).toBeCloseTo(2.49975, 12);
    expect(bill.sgst).toBeCloseTo(2.49975, 12);
    expect(bill.total).toBe(105);
    expect(bill.roundOff).toBeCloseTo(0.0105, 12);
    expect(bill.roundOff).not.toBe(0.01);
    const printed = roundedBill(bill);
    expect([printed.cgst, printed.roundOff, printed.total]).toEqual([2.5, 0.01, 105]);
  });

  it("the same cart online and offline gives different totals", () => {
    expect(preferenceBill(taxable200, null).total).toBe(236);
    expect(offlineBill(taxable200, null).total).toBe(210);
  });

  it("a resumed offline order uses the screen's rates and no discount or service charge", () => {
    const bill = resumedOfflineBill(taxable200, 6, 6);
    expect([bill.discount, bill.serviceCharge, bill.cgst, bill.finalTotal]).toEqual([
      0, 0, 12, 224,
    ]);
  });

  it("KOT totals are unit price × printed quantity without taxes", () => {
    expect(
      kotTotals([
        { unitPrice: 40, quantity: 2 },
        { unitPrice: 12.5, quantity: 1 },
      ]),
    ).toEqual({ subtotal: 92.5, discount: 0, cgst: 0, sgst: 0, serviceCharge: 0, total: 92.5 });
  });
});
