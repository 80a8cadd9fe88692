import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MenuService } from "../../services/menuService";
import { entryToRecord, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { printOrderReceipt, type ReceiptData } from "../../services/printDispatch";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { fakeOrdersStore, type FakeOrdersStore } from "../../testing/fakeStores";
import { savedPrinter, savePrinters } from "../../testing/printers";
import type { MenuItemResponse } from "../../types/menu";
import { translate } from "../../utils/translations/translate";
import { translations } from "../../utils/translations/translations";
import { CHECK_IN_ORDERS_KEY } from "./recentOrderRows";
import {
  recentPrintActions,
  STANDARD_RECENT_PRINTS,
  TOKEN_RECENT_PRINTS,
  type RecentPrintRules,
} from "./recentPrints";
import { recentRow } from "../../testing/recentRows";

vi.mock("../../services/printDispatch", async (original) => ({
  ...(await original<typeof import("../../services/printDispatch")>()),
  printOrderReceipt: vi.fn(),
}));

// Today's menu: Paneer Tikka now costs 240.
const MENU = [
  { id: "5", dish_name: "Paneer Tikka", category: "Starters", price: 240 },
  { id: "6", dish_name: "Lassi", category: "Drinks", price: 80 },
] as unknown as MenuItemResponse[];

const row = recentRow;

const localEntry = (
  tempId: string,
  fields: Partial<OfflineOrderEntry> = {},
): OfflineOrderEntry => ({
  tempId,
  orderData: {
    items: [{ menu_item_id: 5, quantity: 2, selected_modifiers: [] }],
    order_type: "dine_in",
    status: "parked",
  },
  status: "pending_create",
  timestamp: 1,
  retryCount: 0,
  tableNo: "4",
  ...fields,
});

const cloudOrder = (id: number, status = "completed") => ({
  id,
  sequence_no: 12,
  status,
  order_type: "dine_in",
  table_no: "4",
  items: [{ menu_item_id: 5, quantity: 2, item_price: 200 }],
});

interface Cloud {
  order?: unknown;
  bill?: unknown;
  /** PUT /orders/{id} answers 500. */
  putFails?: boolean;
  noAnswer?: boolean;
}

let store: FakeOrdersStore;
let fake: FakeCloud;
const alerts: { type: string; title: string; message: string }[] = [];
const reload = vi.fn(async () => {});

/** Token slips as the host received them. */
const slips: { printer: { name: string }; data: Record<string, unknown> }[] = [];

function actions(
  local: OfflineOrderEntry[] = [],
  cloud: Cloud = {},
  rules: RecentPrintRules = STANDARD_RECENT_PRINTS,
) {
  store = fakeOrdersStore(local.map(entryToRecord));
  const printSlip = async (args: Record<string, unknown>) => {
    slips.push(args as (typeof slips)[number]);
    return true;
  };
  fake = installFakeCloud(
    ({ method, url }): CloudReply => {
      if (cloud.noAnswer) return "no answer";
      const path = new URL(url).pathname;
      if (path.includes("/billing/by-order/")) return { body: cloud.bill };
      if (method === "PUT") {
        return cloud.putFails
          ? { status: 500, body: { message: "locked" } }
          : { body: cloud.order };
      }
      if (path.match(/\/orders\/\d+$/)) return { body: cloud.order };
      return { status: 404, body: {} };
    },
    { ...store.commands, print_token_slip: printSlip },
  );
  return recentPrintActions({
    showAlert: (type, title, message) => alerts.push({ type, title, message }),
    reload,
    t: (key) => translate(translations, "en", key),
    rules,
  });
}

const printed = (): ReceiptData[] => vi.mocked(printOrderReceipt).mock.calls.map(([job]) => job);
const puts = () =>
  fake
    .requests()
    .filter((r) => r.method === "PUT")
    .map((r) => JSON.parse(r.body ?? "{}").status);
const storedStatus = (tempId: string) =>
  JSON.parse(store.orders.get(tempId)!.order_data).status as string;

beforeEach(() => {
  alerts.length = 0;
  slips.length = 0;
  savePrinters(savedPrinter("network", { isConnected: true }));
  vi.mocked(printOrderReceipt).mockResolvedValue();
  vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Default"]);
  vi.spyOn(MenuService, "getAllMenuItems").mockResolvedValue(MENU);
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  fake.host.uninstall();
  vi.restoreAllMocks();
  vi.mocked(printOrderReceipt).mockReset();
  reload.mockClear();
  localStorage.clear();
});

describe("bill reprint", () => {
  it("prints a local order's cart copy at the prices it was sold at", async () => {
    const entry = localEntry("T-1", {
      orderData: {
        items: [{ menu_item_id: 5, quantity: 2, selected_modifiers: [] }],
        fullItems: [
          {
            name: "Paneer Tikka",
            quantity: 2,
            unitPrice: 200,
            totalPrice: 400,
            menuId: "5",
            selectedModifiers: [
              {
                optionId: 1,
                name: "Extra cheese",
                priceType: "addon",
                price: 30,
                quantity: 1,
                groupName: "",
              },
            ],
          },
        ],
      },
      billSubtotal: 400,
      billCgst: 18,
      billSgst: 18,
      totalAmount: 436,
      billPaymentMode: "upi",
    });
    await actions([entry]).handleReprintReceipt(row("T-1", { isOffline: true, tempId: "T-1" }));

    expect(printed()).toEqual([
      expect.objectContaining({
        orderId: "T-1",
        orderType: "dine_in",
        paymentMethod: "UPI",
        items: [
          {
            name: "Paneer Tikka",
            quantity: 2,
            rate: 200,
            price: 400,
            category: "Starters",
            modifiers: [{ name: "Extra cheese", quantity: 1, priceType: "addon", price: 30 }],
          },
        ],
        subtotal: 400,
        cgst: 18,
        totalAmount: 436,
        tableName: "4",
        isReprint: true,
        isBillReprint: true,
      }),
    ]);
    expect(alerts).toEqual([
      {
        type: "success",
        title: "Print Complete",
        message: "Print Complete\n\nSent to all bill printers (Quick Bill + Finalise Bill)",
      },
    ]);
  });

  it.each<[string, unknown[], string]>([
    ["one payment by its mode", [{ payment_mode: "card", amount: 566 }], "CARD"],
    [
      "two payments as SPLIT",
      [
        { payment_mode: "cash", amount: 300 },
        { payment_mode: "upi", amount: 266 },
      ],
      "SPLIT",
    ],
    ["no payment as CASH", [], "CASH"],
  ])(
    "prints a cloud order at today's menu prices with the bill's totals: %s",
    async (_, payments, method) => {
      const bill = { subtotal: 400, cgst: 18, sgst: 18, total: 436, round_off_amount: 0, payments };
      await actions([], { order: cloudOrder(57), bill }).handleReprintReceipt(row("ORD-57"));

      expect(printed()).toEqual([
        expect.objectContaining({
          orderId: 57,
          tokenNo: 12,
          tokenNumbers: [12],
          paymentMethod: method,
          items: [
            { name: "Paneer Tikka", quantity: 2, rate: 240, price: 480, category: "Starters" },
          ],
          subtotal: 400,
          totalAmount: 436,
          isReprint: true,
          isBillReprint: true,
        }),
      ]);
    },
  );

  it("stops before reading anything when no bill printer is assigned", async () => {
    savePrinters(savedPrinter("network", { isConnected: true, printMethod: "kot" }));
    await actions([], { order: cloudOrder(57) }).handleReprintReceipt(row("ORD-57"));
    expect(fake.requests()).toEqual([]);
    expect(alerts[0].title).toBe("No Bill Printer Assigned");
  });

  it("tells an unreachable back end from an error answer", async () => {
    await actions([], { noAnswer: true }).handleReprintReceipt(row("ORD-57"));
    await actions([], { order: cloudOrder(57) }).handleReprintReceipt(row("ORD-57"));
    expect(alerts.map((a) => a.message.split("\n")[0])).toEqual([
      "Cannot reprint receipt while offline - Order billing data not available locally.",
      "No billing data found. Cannot print receipt.",
    ]);
    expect(alerts.map((a) => a.title)).toEqual(["Print Failed", "Print Failed"]);
  });
});

describe("token mode", () => {
  const bill = { subtotal: 480, total: 480, cgst: 0, sgst: 0, payments: [] };

  it("a reprint sends the lines as token slips marked as a reprint, none to a KOT-only printer", async () => {
    savePrinters(
      savedPrinter("network", { isConnected: true, printMethod: "all", name: "Counter" }),
      savedPrinter("usb", { isConnected: true, printMethod: "kot", name: "Kitchen" }),
    );
    await actions([], { order: cloudOrder(57), bill }, TOKEN_RECENT_PRINTS).handleReprintReceipt(
      row("ORD-57"),
    );

    expect(slips.map((s) => s.printer.name)).toEqual(["Counter"]);
    expect(slips[0].data).toMatchObject({
      order_id: "57",
      is_reprint: true,
      items: [{ name: "Paneer Tikka", quantity: 2, modifiers: null }],
    });
    expect(printed()).toEqual([]);
    expect(alerts).toEqual([
      { type: "success", title: "Print Complete", message: "Print Complete" },
    ]);
  });

  it("a KOT carries no modifiers and the order's own token number", async () => {
    savePrinters(savedPrinter("network", { isConnected: true, printMethod: "all" }));
    const order = {
      ...cloudOrder(57, "in_progress"),
      items: [
        { menu_item_id: 5, quantity: 1, modifiers: [{ name_snapshot: "Extra", quantity: 1 }] },
      ],
    };
    await actions([], { order }, TOKEN_RECENT_PRINTS).handleReprintKOT(
      row("ORD-57", { status: "in_progress", sequence_no: 3 }),
    );
    expect(printed()).toHaveLength(1);
    expect(printed()[0].tokenNumbers).toEqual([12]);
    expect(printed()[0].items[0].modifiers).toBeUndefined();
  });
});

describe("first KOT of a parked order", () => {
  const parkedLocal = row("T-2", { status: "parked", isOffline: true, tempId: "T-2" });

  it("puts a local order in progress and prints an unmarked KOT", async () => {
    await actions([localEntry("T-2")]).handleReprintKOT(parkedLocal);
    expect(storedStatus("T-2")).toBe("in_progress");
    expect(printed()).toEqual([
      expect.objectContaining({
        orderId: "T-2",
        paymentMethod: "KOT",
        items: [{ name: "Paneer Tikka", quantity: 2, rate: 240, price: 480, category: "Starters" }],
        subtotal: 480,
        totalAmount: 480,
        isReprint: false,
      }),
    ]);
    expect(reload).toHaveBeenCalledOnce();
    expect(alerts).toEqual([
      { type: "success", title: "Status Updated", message: "Order status updated to In Progress" },
    ]);
  });

  it("leaves a local order parked when the print fails", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(
      new Error("Failed to print to any configured printer"),
    );
    await actions([localEntry("T-2")]).handleReprintKOT(parkedLocal);
    expect(storedStatus("T-2")).toBe("parked");
    expect(reload).not.toHaveBeenCalled();
    expect(alerts[0].title).toBe("Printer Not Connected");
  });

  it("sets a cloud order back to parked when the print fails", async () => {
    vi.mocked(printOrderReceipt).mockRejectedValue(new Error("paper jam"));
    await actions([], { order: cloudOrder(58, "parked") }).handleReprintKOT(
      row("ORD-58", { status: "parked" }),
    );
    expect(puts()).toEqual(["in_progress", "parked"]);
    expect(alerts).toEqual([{ type: "error", title: "KOT Print Failed", message: "paper jam" }]);
  });

  it("prints a cloud KOT unmarked when the status change fails, and says so", async () => {
    await actions([], { order: cloudOrder(58, "parked"), putFails: true }).handleReprintKOT(
      row("ORD-58", { status: "parked", sequence_no: 3 }),
    );
    expect(printed()).toEqual([
      expect.objectContaining({ orderId: 58, tokenNumbers: [3], isReprint: false }),
    ]);
    expect(puts()).toEqual(["in_progress"]);
    expect(alerts[0].message.split("\n").at(-1)).toBe("Order status updated to In Progress");
  });
});

describe("Check-In bill reprint", () => {
  it("prints a local Check-In order as #CHK- and its temp id", async () => {
    const entry = localEntry("T9", {
      status: "check_in",
      billSubtotal: 480,
      billCgst: 43.2,
      billSgst: 43.2,
      totalAmount: 566,
    });
    await actions([entry]).handleReprintCheckIn(
      row("T9", { status: "check_in", isCheckIn: true, tempId: "T9" }),
    );
    expect(printed()).toEqual([
      expect.objectContaining({
        orderId: "#CHK-T9",
        paymentMethod: "CHECK-IN / PAYMENT PENDING",
        items: [{ name: "Paneer Tikka", quantity: 2, rate: 240, price: 480, category: "Starters" }],
        totalAmount: 566,
        tableName: "4",
        isBillReprint: true,
      }),
    ]);
    expect(alerts[0]).toEqual({
      type: "success",
      title: "Print Complete",
      message: "Check-In bill reprinted successfully",
    });
  });

  it("prints a cloud Check-In order from its record, as # and its number", async () => {
    const item = { name: "Lassi", quantity: 1, rate: 80, price: 80 };
    localStorage.setItem(
      CHECK_IN_ORDERS_KEY,
      JSON.stringify({
        "61": {
          orderId: 61,
          timestamp: 1,
          items: [item],
          subtotal: 80,
          finalTotal: 94,
          roundOff: -0.4,
          orderType: "take-away",
          tableNo: "",
        },
      }),
    );
    await actions().handleReprintCheckIn(row("ORD-61", { status: "check_in", sequence_no: 8 }));
    expect(printed()).toEqual([
      expect.objectContaining({
        orderId: "#61",
        orderType: "take_away",
        items: [item],
        subtotal: 80,
        roundingAdj: -0.4,
        totalAmount: 94,
        tableName: undefined,
        tokenNumbers: [8],
      }),
    ]);
    expect(fake.requests()).toEqual([]);
  });

  it("rebuilds a normal-mode Check-In bill without a record from the cloud order", async () => {
    // The billing settings are not served: the defaults (9 % + 9 %) apply.
    await actions([], { order: cloudOrder(62, "checked_in") }).handleReprintCheckIn(
      row("ORD-62", { status: "check_in" }),
    );
    expect(printed()).toEqual([
      expect.objectContaining({
        orderId: "#62",
        subtotal: 400,
        cgst: 36,
        sgst: 36,
        totalAmount: 472,
        tableName: "4",
        tokenNumbers: [12],
      }),
    ]);
  });
});
