// The final bill on the services the order screen gives it, over the fixture
// cloud, the local orders store and a recording printer: what the cloud and
// the store hold afterwards, what the printer got, and what each try answers
// (events, texts, whether it settled, the flow the next try starts from).
import { describe, expect, it } from "vitest";
import { finalBillServices } from "../../hooks/orders/useFinalBill";
import { printOrderReceipt } from "../../services/printDispatch";
import { cartLine } from "../../testing/orderScreen";
import { orderOnScreen, toldAlert, toldToast, useSaleDesk } from "../../testing/saleDesk";
import type { OrderDetails } from "../../types/onlineOrders";
import type { BillingData, BillingMethod } from "./billingChoice";
import {
  STANDARD_FINAL_BILL_RULES,
  TOKEN_FINAL_BILL_RULES,
  finalBillRefusal,
  openFinalBill,
  payFinalBill,
  type FinalBillFlow,
  type FinalBillRules,
  type FinalPayment,
} from "./finalBillUseCases";
import type { OrderState } from "./orderReducer";
import { CHECK_IN_ORDERS_KEY } from "./recentOrderRows";

/** MRP-inclusive, so untaxed: the bill is 500.00 whatever the rates. */
const THALI = cartLine("1", "veg thali", { unitPrice: 500, totalPrice: 500, isMrpInclusive: true });
const PLATFORM = { order_id: "SWG-1", platform: "swiggy" } as OrderDetails;

const cartOf = (fields: Partial<OrderState> = {}) => orderOnScreen([THALI], fields);

/** The dialog's figures of the 500.00 bill, paid by `method`. */
const billOf = (method: BillingMethod): BillingData => ({
  paymentMethod: method,
  subtotal: 500,
  discount: 0,
  cgst: 0,
  sgst: 0,
  cgstPercent: 0,
  sgstPercent: 0,
  serviceCharge: 0,
  tip: 0,
  roundingAdj: 0,
  finalTotal: 500,
  isCheckIn: method === "check_in",
});

const CASH: FinalPayment = { method: "cash", split: null };
const CHECK_IN: FinalPayment = { method: "check_in", split: null };

const failedWith = (title: string, message: string) => toldAlert("error", title, message);
const paymentComplete = (id: number, method: string) =>
  toldToast(
    "Payment Complete!",
    `Order #${id}\nPayment: ${method}\nTotal: ₹500.00\n\nReceipt has been printed successfully.`,
  );
const checkedIn = (id: number) =>
  toldToast(
    "Check-In Successful",
    `Order #${id} saved as checked_in.\n\nBill printed. Customer can pay later from Recent Orders.`,
  );

describe("on the fixture cloud, the local store and the printer", () => {
  const sale = useSaleDesk();

  // The screen's print choice prints a final bill and a check-in as the bill only, unasked.
  const services = finalBillServices({
    printReceiptWithKotChoice: (job) => printOrderReceipt(job, "bill-only").then(() => "bill-only"),
  });

  const flowOf = async (order: OrderState, isOnline = true, rules = STANDARD_FINAL_BILL_RULES) =>
    (await openFinalBill(services, rules, { order, isOnline })).flow;
  const pay = (
    flow: FinalBillFlow,
    payment: FinalPayment,
    rules: FinalBillRules = STANDARD_FINAL_BILL_RULES,
  ) => payFinalBill(services, rules, flow, payment, billOf(payment.method));

  /** A cloud order parked with the thali, on the screen as loaded. */
  function loadedCart() {
    const id = sale.cloud.addOrder({
      status: "parked",
      items: [{ menu_item_id: 1, quantity: 2 }],
    });
    return cartOf({ orderId: String(id), loadedOrderStatus: "parked", tempOrderId: null });
  }

  const cloudOrders = () => sale.desk.cloudOrders();
  /** The cloud's bills: order, total, payments as [mode, amount, reference]. */
  const cloudBills = () =>
    sale.cloud
      .bills()
      .map((b) => [
        b.order_id,
        b.total,
        (b.payments as Record<string, unknown>[]).map((p) => [
          p.payment_mode,
          p.amount,
          p.reference,
        ]),
      ]);
  /** The bills the printer got: order number, payment method, total, token numbers. */
  const printedBills = () =>
    sale.desk.printed().map(({ args }) => {
      const data = args.data as Record<string, unknown>;
      return [data.order_number, data.payment_method, data.total, data.token_numbers ?? null];
    });
  /** The local store's records: temp id, status, the order's own status, its cloud id, finalised. */
  const records = () =>
    sale.desk
      .stored()
      .map(({ record, data }) => [
        record.temp_id,
        record.status,
        data.status,
        data.backend_order_id ?? null,
        record.is_finalized,
      ]);

  describe("paid online", () => {
    it("a new cart: created in progress, billed in cash, the bill printed with the token", async () => {
      const answer = await pay(await flowOf(cartOf()), CASH);
      expect(cloudOrders()).toEqual([[101, "completed", "T1", [[1, 1]]]]);
      expect(cloudBills()).toEqual([[101, 500, [["cash", 500, "ORD-101"]]]]);
      expect(printedBills()).toEqual([["101", "cash", 500, ["1"]]]);
      expect(answer.outcome).toEqual({
        events: [
          { type: "tempIdDrawn", tempOrderId: "T1" },
          { type: "tokenNumbersSet", currentSequenceNo: 1 },
          { type: "orderCreated", orderId: "101", status: "in_progress" },
        ],
        told: paymentComplete(101, "CASH"),
        done: true,
      });
      expect(answer.settled).toBe(true);
    });

    it("a split of 500 into cash 200 and UPI 300: two payments with the order's reference", async () => {
      const split: FinalPayment = {
        method: "split",
        split: {
          payments: [
            { payment_mode: "cash", amount: 200 },
            { payment_mode: "upi", amount: 300 },
          ],
          paidSum: 500,
          changeGiven: 0,
        },
      };
      const answer = await pay(await flowOf(cartOf()), split);
      expect(cloudBills()).toEqual([
        [
          101,
          500,
          [
            ["cash", 200, "ORD-101"],
            ["upi", 300, "ORD-101"],
          ],
        ],
      ]);
      expect(printedBills()).toEqual([["101", "SPLIT", 500, ["1"]]]);
      expect(answer.outcome.told).toEqual(paymentComplete(101, "SPLIT"));
    });

    it("a loaded order: brought up to date in progress, then billed; nothing created", async () => {
      const answer = await pay(await flowOf(loadedCart()), { method: "upi", split: null });
      expect(cloudOrders()).toEqual([[101, "completed", null, [[1, 1]]]]);
      expect(cloudBills()).toEqual([[101, 500, [["upi", 500, "ORD-101"]]]]);
      expect(answer.outcome).toEqual({ events: [], told: paymentComplete(101, "UPI"), done: true });
    });

    it("a refused bill keeps the created order: the next try bills it and creates none", async () => {
      sale.cloud.addRule({
        method: "POST",
        path: "/api/v1/billing/finalize",
        status: 500,
        body: { message: "500 - Billing is closed" },
        times: 1,
      });
      const first = await pay(await flowOf(cartOf()), CASH);
      expect(first.outcome.told).toEqual(failedWith("Payment Failed", "Billing is closed"));
      expect(first).toMatchObject({ settled: false, flow: { orderId: "101" } });
      expect(first.outcome.events.at(-1)).toEqual({
        type: "orderCreated",
        orderId: "101",
        status: "in_progress",
      });
      expect(printedBills()).toEqual([]);

      const second = await pay(first.flow, CASH);
      expect(second.settled).toBe(true);
      expect(cloudOrders()).toEqual([[101, "completed", "T1", [[1, 1]]]]);
      expect(cloudBills()).toEqual([[101, 500, [["cash", 500, "ORD-101"]]]]);
    });

    it("a print failure after the bill: a warning, the sale settled and cleared", async () => {
      sale.desk.failPrints("Printer offline");
      const answer = await pay(await flowOf(cartOf()), CASH);
      expect(cloudBills()).toHaveLength(1);
      expect(answer.settled).toBe(true);
      expect(answer.outcome.told).toEqual(
        toldToast(
          "Payment Complete!",
          "Order #101\nPayment: CASH\nTotal: ₹500.00\n\nReceipt not printed: " +
            "Failed to print to any configured printer:\n\nKitchen: Printer offline\n\n" +
            "Please check:\n- Printer connections (Bluetooth/USB/Network)\n" +
            "- Printer is powered on\n- Printer has paper",
          "warning",
        ),
      );
    });

    it("a delivery-platform order: no order, no bill, a failed print ignored; its source stays", async () => {
      sale.desk.failPrints("Printer offline");
      const answer = await pay(await flowOf(cartOf({ onlineOrderDetails: PLATFORM })), CASH);
      expect(cloudOrders()).toEqual([]);
      expect(cloudBills()).toEqual([]);
      expect(answer.outcome).toEqual({
        events: [],
        told: toldToast(
          "Payment Processed",
          "Order #SWG-1\nTotal: ₹500.00\n\nReceipt printed (if printer available).",
        ),
        done: true,
        sourceStays: true,
      });
    });

    it("on the token screen, the bill carries no token number", async () => {
      const rules = TOKEN_FINAL_BILL_RULES;
      const answer = await pay(await flowOf(cartOf(), true, rules), CASH, rules);
      expect(printedBills()).toEqual([["101", "cash", 500, null]]);
      expect(answer.outcome.events).toContainEqual({
        type: "tokenNumbersSet",
        currentSequenceNo: null,
      });
    });
  });

  describe("paid offline", () => {
    it.each<[string, () => OrderState, number | null]>([
      ["a new cart: a finalised record for the replay", () => cartOf(), null],
      ["a loaded cloud order: the record names it", () => loadedCart(), 101],
    ])("%s, the bill printed, nothing sent", async (_, cart, backendId) => {
      const order = cart();
      sale.cloud.clearRequests();
      const answer = await pay(await flowOf(order, false), CASH);
      const recordId = order.orderId ?? "T1";
      expect(records()).toEqual([[recordId, "pending_create", "completed", backendId, true]]);
      expect(sale.cloud.requests().filter((r) => r.path.startsWith("/api/v1/orders"))).toEqual([]);
      expect(printedBills()).toEqual([[recordId, "cash", 500, null]]);
      expect(answer.outcome).toEqual({
        events: [],
        told: toldToast("Bill Finalized Offline", "Order saved locally. Will sync when online."),
        done: true,
      });
    });
  });

  describe("checked in on the standard screen", () => {
    it("a new cart: created checked in, the check-in bill printed, nothing billed", async () => {
      const answer = await pay(await flowOf(cartOf()), CHECK_IN);
      expect(cloudOrders()).toEqual([[101, "checked_in", "T1", [[1, 1]]]]);
      expect(cloudBills()).toEqual([]);
      expect(printedBills()).toEqual([["#101", "CHECK-IN", 500, null]]);
      expect(answer.outcome).toEqual({
        events: [{ type: "orderCreated", orderId: "101", status: "checked_in" }],
        told: checkedIn(101),
        done: true,
      });
    });

    it("a loaded order: updated to checked in", async () => {
      const answer = await pay(await flowOf(loadedCart()), CHECK_IN);
      expect(cloudOrders()).toEqual([[101, "checked_in", null, [[1, 1]]]]);
      expect(answer.outcome).toEqual({
        events: [{ type: "checkedIn" }],
        told: checkedIn(101),
        done: true,
      });
    });

    it.each<[string, () => OrderState, string, string]>([
      ["a new cart", () => cartOf(), "POST", "Failed to create Check-In order on backend."],
      ["a loaded order", () => loadedCart(), "PUT", "Failed to save Check-In to backend."],
    ])("%s refused by the cloud: Check-In Failed, unsettled", async (_, cart, method, message) => {
      const order = cart();
      sale.cloud.addRule({
        method,
        path: method === "POST" ? "/api/v1/orders" : "/api/v1/orders/101",
        status: 500,
        body: { message: "down" },
      });
      const answer = await pay(await flowOf(order), CHECK_IN);
      expect(answer.outcome).toEqual({
        events: [],
        told: failedWith("Check-In Failed", message),
        done: false,
      });
      expect(printedBills()).toEqual([]);
    });

    it("a print failure keeps the checked-in order: the next try updates it, creates none", async () => {
      sale.desk.failPrints("Printer offline");
      const first = await pay(await flowOf(cartOf()), CHECK_IN);
      expect(first.outcome.told).toEqual(
        failedWith("Check-In Failed", "Failed to create Check-In order on backend."),
      );
      sale.reopen({});
      const second = await pay(first.flow, CHECK_IN);
      expect(cloudOrders()).toEqual([[101, "checked_in", "T1", [[1, 1]]]]);
      // The token the first try printed is the one printed again.
      expect(printedBills()).toEqual([["#101", "CHECK-IN", 500, null]]);
      expect(second.outcome.told).toEqual(checkedIn(101));
    });
  });

  describe("checked in on the token screen: kept on the device, nothing sent", () => {
    const rules = TOKEN_FINAL_BILL_RULES;

    it("a cloud order: its check-in record, the bill under its id", async () => {
      const order = loadedCart();
      sale.cloud.clearRequests();
      const answer = await pay(await flowOf(order, true, rules), CHECK_IN, rules);
      expect(sale.cloud.requests().filter((r) => r.path.startsWith("/api/v1/orders"))).toEqual([]);
      expect(cloudOrders()).toEqual([[101, "parked", null, [[1, 2]]]]);
      expect(Object.keys(JSON.parse(localStorage.getItem(CHECK_IN_ORDERS_KEY)!))).toEqual(["101"]);
      expect(printedBills()).toEqual([["#101", "CHECK-IN", 500, null]]);
      expect(answer.outcome).toEqual({
        events: [],
        told: toldToast(
          "Check-In Successful",
          "Order #101\n\nBill printed. Customer can pay later from Recent Orders.",
        ),
        done: true,
      });
    });

    it("a new cart: a local check-in order under its temp id, the bill as CHK-", async () => {
      const answer = await pay(await flowOf(cartOf(), true, rules), CHECK_IN, rules);
      expect(cloudOrders()).toEqual([]);
      expect(records()).toEqual([["T1", "check_in", "check_in", null, false]]);
      expect(printedBills()).toEqual([["#CHK-T1", "CHECK-IN", 500, null]]);
      expect(answer.outcome.told).toEqual(
        toldToast(
          "Check-In Successful",
          "Temp Bill ID: T1\n\nBill printed. Customer can pay later from Recent Orders.",
        ),
      );
    });
  });

  describe("opening", () => {
    it.each<[string, FinalBillRules, Record<string, number>]>([
      [
        "the standard screen starts from the profile's discount and service charge",
        STANDARD_FINAL_BILL_RULES,
        { cgstPercent: 2.5, sgstPercent: 2.5, serviceCharge: 5, discount: 50 },
      ],
      [
        "the token screen starts with none, the profile's tax kept",
        TOKEN_FINAL_BILL_RULES,
        { cgstPercent: 2.5, sgstPercent: 2.5, serviceCharge: 0, discount: 0 },
      ],
    ])("%s", async (_, rules, start) => {
      sale.reopen({
        profile: (profile) =>
          Object.assign(profile.preferences, {
            discount_type: "percentage",
            discount_value: 10,
            service_charge: 5,
          }),
      });
      const { dialog } = await openFinalBill(services, rules, {
        order: cartOf(),
        isOnline: true,
      });
      expect(dialog).toMatchObject({ ...start, label: "T1", subtotal: 500, tip: 0 });
    });
  });
});

describe("what may not open", () => {
  it.each<[string, OrderState, boolean, unknown]>([
    [
      "an empty cart",
      cartOf({ activeOrder: [] }),
      true,
      {
        by: "alert",
        type: "warning",
        title: "Empty Order",
        message: "Please add items to order before finalizing the bill.",
      },
    ],
    ["no printer ready", cartOf(), false, { by: "printerAlert" }],
    [
      "a delivery-platform order needs no printer",
      cartOf({ onlineOrderDetails: PLATFORM }),
      false,
      null,
    ],
  ])("%s", (_, order, ready, refused) => {
    expect(finalBillRefusal(order, () => ready)).toEqual(refused);
  });
});
