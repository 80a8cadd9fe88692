import { describe, expect, it } from "vitest";
import { cartLine } from "../../testing/orderScreen";
import type { OrderItemModel } from "../../types/order";
import { cutAtDash, failureMessage, UNKNOWN_ERROR } from "./actionFailure";
import { kitchenLines, kotCopies, kotJob, offlineRecord, type OfflineFacts } from "./kitchenOrder";

const line = cartLine;

describe("kitchen lines", () => {
  it.each<[string, OrderItemModel[], [string, number, number][]]>([
    [
      "a printed line by what was added since; a line the kitchen has in full is left out",
      [
        line("1", "dal tadka", { quantity: 3, isPrinted: true, originalQuantity: 2 }),
        line("2", "jeera rice", { quantity: 1, isPrinted: true, originalQuantity: 1 }),
      ],
      [["Dal Tadka", 1, 100]],
    ],
    [
      "new lines in full, in cart order, whatever an unset printed mark says",
      [
        line("3", "PANEER tikka", { quantity: 2 }),
        line("4", "lassi", { quantity: 1, isPrinted: true, originalQuantity: 0 }),
      ],
      [
        ["Paneer Tikka", 2, 200],
        ["Lassi", 1, 100],
      ],
    ],
  ])("%s", (_, cart, expected) => {
    expect(kitchenLines(cart).map((l) => [l.name, l.quantity, l.price])).toEqual(expected);
  });

  it("prices a line with modifiers at its unit price and carries the options", () => {
    const [kot] = kitchenLines([
      line("5", "pizza", {
        effectiveUnitPrice: 190,
        totalPrice: 190,
        selectedModifiers: [
          { optionId: 1, name: "Slice", priceType: "addon", price: 20, quantity: 2, groupName: "" },
        ],
      }),
    ]);
    expect(kot).toMatchObject({ rate: 100, price: 100, category: "Main Course" });
    expect(kot.modifiers).toEqual([{ name: "Slice", priceType: "addon", price: 20, quantity: 2 }]);
  });

  it("makes a KOT-only job whose totals are the kitchen lines' and whose token is the screen's", () => {
    const job = kotJob(kitchenLines([line("1", "dal", { quantity: 2 })]), {
      orderId: "101",
      tokenNo: 7,
      orderType: "dine_in",
      table: 4,
      tokenNumber: 7,
    });
    expect(job).toMatchObject({
      orderId: "101",
      tokenNo: 7,
      paymentMethod: "KOT",
      subtotal: 200,
      totalAmount: 200,
      discount: 0,
      cgst: 0,
      tableName: "4",
      tokenNumbers: ["7"],
    });
  });
});

describe("offline records", () => {
  const facts = (fields: Partial<OfflineFacts>): OfflineFacts => ({
    cart: [line("1", "Dal", { quantity: 2 }), line("2", "Rice", { quantity: 3 })],
    table: null,
    orderType: "takeaway",
    orderId: null,
    tempOrderId: "POSAB12171226004",
    finalTotal: 295,
    ...fields,
  });
  const NOW = new Date("2026-12-17T10:00:00Z");

  it.each<
    [string, "kot" | "park", Partial<OfflineFacts>, Record<string, unknown>, object, string[]]
  >([
    [
      "a new cart's KOT: created, under the screen's temp id, which it sends as its client id",
      "kot",
      {},
      { tempId: "POSAB12171226004", status: "pending_create" },
      { status: "in_progress", temp_client_id: "POSAB12171226004" },
      ["backend_order_id"],
    ],
    [
      "a resumed cloud order keeps its cloud id for the replay",
      "kot",
      { orderId: "101", tempOrderId: null },
      { tempId: "DRAWN0001", status: "pending_create" },
      { backend_order_id: 101, temp_client_id: "DRAWN0001" },
      [],
    ],
    [
      "an offline id is updated under that id; a park sends no client id",
      "park",
      { orderId: "POSAB12171226001", tempOrderId: null },
      { tempId: "POSAB12171226001", status: "pending_update" },
      { status: "parked" },
      ["temp_client_id", "backend_order_id"],
    ],
  ])("%s", (_, action, given, entry, data, absent) => {
    const record = offlineRecord(action, facts(given), () => "DRAWN0001", NOW);
    expect(record).toMatchObject({
      ...entry,
      itemCount: 5,
      totalAmount: 295,
      retryCount: 0,
      tableNo: "",
      displayId: record.tempId.slice(0, 6),
      timestamp: NOW.getTime(),
      createdAt: NOW.toISOString(),
    });
    expect(record.orderData).toMatchObject(data);
    for (const key of absent) expect(record.orderData).not.toHaveProperty(key);
    expect(record.orderData.items).toEqual([
      { menu_item_id: 1, quantity: 2, selected_modifiers: [] },
      { menu_item_id: 2, quantity: 3, selected_modifiers: [] },
    ]);
    expect(record.isFinalized).toBeUndefined();
  });
});

describe("texts and copies", () => {
  it.each<[string, unknown, string]>([
    [
      "a cloud error's piece between dashes",
      new Error("Failed to post order: 500 - Kitchen closed"),
      "Kitchen closed",
    ],
    ["only the piece up to the next dash", new Error("a - b - c"), "b"],
    [
      "the whole text without a dash",
      new Error("Request failed with status 500"),
      "Request failed with status 500",
    ],
    ["the whole text when the piece is empty", new Error("ends with -  - "), "ends with -  - "],
    ["a host's bare error text", "Failed to save offline order: disk full", UNKNOWN_ERROR],
    ["an error without a message", new Error(""), UNKNOWN_ERROR],
  ])("%s", (_, error, shown) => {
    expect(cutAtDash(failureMessage(error))).toBe(shown);
  });

  it.each<[unknown, number]>([
    [3, 3],
    [1, 1],
    [0, 1],
    [undefined, 1],
    [-2, 1],
  ])("default_kot_copies %s gives %i", (copies, expected) => {
    expect(kotCopies({ default_kot_copies: copies as number })).toBe(expected);
  });
});
