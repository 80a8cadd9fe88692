import { afterEach, describe, expect, it } from "vitest";
import { dish } from "../../testing/orderScreen";
import {
  modifiedCopyId,
  orderTypeOf,
  PENDING_ORDER_LOAD_KEY,
  rebuildForModify,
  rebuildForResume,
  takePendingOrderLoad,
  type StoredLine,
} from "./loadOrder";

const MENU = [dish(1, "Paneer Tikka", { price: 180, category: "Starters", is_mrp: true })];

const cloudLine = (fields: StoredLine): StoredLine => ({ menu_item_id: 1, quantity: 2, ...fields });
const modifier = (price_type_snapshot: string, price_at_order_time: number, quantity: number) => ({
  modifier_option_id: 7,
  name_snapshot: price_type_snapshot,
  price_type_snapshot,
  price_at_order_time,
  quantity,
});

describe("rebuilding a stored line", () => {
  it.each<[string, string | undefined, boolean, number]>([
    ["a parked order: nothing printed", "parked", false, 0],
    ["an order in the kitchen: every line printed, its quantity the floor", "in_progress", true, 2],
  ])("%s", (_, status, printed, floor) => {
    const [line] = rebuildForResume([cloudLine({})], MENU, status);
    expect(line).toMatchObject({ isPrinted: printed, originalQuantity: floor, quantity: 2 });
  });

  it.each<[string, StoredLine, { name: string; unitPrice: number }]>([
    [
      "a known dish takes its current name and price",
      cloudLine({ item_price: 99 }),
      { name: "Paneer Tikka", unitPrice: 180 },
    ],
    [
      "a deleted dish keeps the stored price and name",
      cloudLine({ menu_item_id: 42, item_price: 75, menu_item_name: "Old Soup" }),
      { name: "Old Soup", unitPrice: 75 },
    ],
    [
      "a deleted dish without either shows its id at price 0",
      cloudLine({ menu_item_id: 42 }),
      { name: "Item 42", unitPrice: 0 },
    ],
    [
      "an offline line names its dish by menuId",
      { menuId: "1", quantity: 1, selectedModifiers: [] },
      { name: "Paneer Tikka", unitPrice: 180 },
    ],
  ])("%s", (_, stored, expected) => {
    expect(rebuildForResume([stored], MENU, "parked")[0]).toMatchObject(expected);
  });

  it("takes the dish's MRP flag and category, and none without a dish", () => {
    const [known, gone] = rebuildForResume(
      [cloudLine({}), cloudLine({ menu_item_id: 9 })],
      MENU,
      "parked",
    );
    expect(known).toMatchObject({ isMrpInclusive: true, category: "Starters", menuId: "1" });
    expect(gone).toMatchObject({ isMrpInclusive: false, category: "" });
  });

  it("prices modifiers as the modifier dialog does: overrides' sum replaces, add-ons add", () => {
    const stored = cloudLine({
      menu_item_id: 42,
      item_price: 100,
      quantity: 3,
      modifiers: [modifier("override", 150, 1), modifier("addon", 20, 2)],
    });
    const [line] = rebuildForResume([stored], [], "parked");
    expect(line).toMatchObject({ unitPrice: 100, effectiveUnitPrice: 190, totalPrice: 570 });
    expect(line.selectedModifiers).toEqual([
      expect.objectContaining({ optionId: 7, priceType: "override", price: 150, groupName: "" }),
      expect.objectContaining({ priceType: "addon", price: 20, quantity: 2 }),
    ]);
  });

  it("leaves modifier fields out of a plain line", () => {
    const [line] = rebuildForResume([cloudLine({})], MENU, "parked");
    expect(line).not.toHaveProperty("effectiveUnitPrice");
    expect(line).not.toHaveProperty("selectedModifiers");
  });

  it("reads more stored names and prices for a modified copy, and never marks it printed", () => {
    const [line] = rebuildForModify(
      [{ menu_item_id: 42, quantity: 1, price: 60, name: "Lassi" }],
      [],
    );
    expect(line).toMatchObject({
      name: "Lassi",
      unitPrice: 60,
      isPrinted: false,
      originalQuantity: 0,
    });
  });
});

describe("the id of a modified copy", () => {
  it.each<[string, string, string[], string]>([
    ["a copy of a copy counts on", "POSA1B2040226001-M2", [], "POSA1B2040226001-M3"],
    [
      "a stored copy moves the number on",
      "POSA1B2040226001-M2",
      ["POSA1B2040226001-M3"],
      "POSA1B2040226001-M4",
    ],
    ["a plain id starts at 1", "57", [], "57-M1"],
    ["the marks are read in any case", "T9/m4", [], "T9-M5"],
    ["a mark without a number starts again at 1", "T9-mx", [], "T9-M1"],
  ])("%s", (_, source, stored, expected) => {
    expect(modifiedCopyId(source, (id) => stored.includes(id))).toBe(expected);
  });
});

it.each([
  ["dine-in", "dine_in"],
  ["dine_in", "dine_in"],
  ["takeaway", "takeaway"],
  ["delivery", "delivery"],
  ["room", "dine_in"],
  [undefined, "dine_in"],
])("order type %s is taken as %s", (given, expected) => {
  expect(orderTypeOf(given)).toBe(expected);
});

describe("the floor plan's pending load", () => {
  afterEach(() => sessionStorage.clear());

  it.each<[string, string | null, unknown]>([
    ["none held", null, null],
    ["not JSON", "{oops", null],
    ["no order id", JSON.stringify({ orderDetails: {} }), null],
    [
      "a load",
      JSON.stringify({
        orderId: 12,
        orderDetails: { id: "ORD-12", isOffline: false, tableNo: "4" },
      }),
      { orderId: 12, orderDetails: { id: "ORD-12", isOffline: false, tableNo: "4" } },
    ],
  ])("%s: answered and removed", (_, stored, expected) => {
    if (stored !== null) sessionStorage.setItem(PENDING_ORDER_LOAD_KEY, stored);
    expect(takePendingOrderLoad()).toEqual(expected);
    expect(sessionStorage.getItem(PENDING_ORDER_LOAD_KEY)).toBeNull();
  });
});
