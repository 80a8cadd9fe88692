import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { saleServices, saveServices } from "../../hooks/orders/saleServices";
import { entryToRecord, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { printOrderReceipt } from "../../services/printDispatch";
import { useFixtureCloud, installFixtureHost } from "../../testing/fixtureHost";
import { fakeCustomerStore, fakeOrdersStore, type FakeOrdersStore } from "../../testing/fakeStores";
import { cartLine } from "../../testing/orderScreen";
import { savedPrinter, savePrinters } from "../../testing/printers";
import { restaurantProfile } from "../../testing/profile";
import type { OrderItemModel, PaymentMethod } from "../../types/order";
import { initialOrderState, orderReducer, type OrderState } from "./orderReducer";
import {
  STANDARD_PAYMENT,
  TOKEN_PAYMENT,
  payWithMethod,
  paymentSnapshot,
  refusePayment,
  type PaymentOutcome,
  type PaymentRules,
} from "./payWithMethod";
import { STANDARD_SAVE, TOKEN_SAVE, saveOrder, type Paid, type SaveRules } from "./saveOrder";

describe("the sale use cases, against the fixture cloud and the fake host", () => {
  const fixture = useFixtureCloud();

  /** What the host's printers were handed: bills (as records) and token slips. */
  let printed: { bills: Record<string, unknown>[]; slips: Record<string, unknown>[] };
  let store: FakeOrdersStore;
  let slipsFail: boolean;

  /** Two Paneer Tikka at 100: 200, with 2.5 % + 2.5 % GST 210. */
  const TIKKA = cartLine("1", "Paneer Tikka", { quantity: 2 });
  /** Three tokens of 50 and two of 20: 190, five slips. */
  const TOKEN_50 = cartLine("7", "Token 50", { quantity: 3, unitPrice: 50, totalPrice: 150 });
  const TOKEN_20 = cartLine("8", "Token 20", { quantity: 2, unitPrice: 20, totalPrice: 40 });

  const OFFLINE_ORDER: OfflineOrderEntry = {
    tempId: "POSA1B2191226001",
    orderData: {
      items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
      table_no: "4",
      order_instructions: "",
      order_type: "dine_in",
      status: "parked",
    },
    status: "pending_create",
    timestamp: 1,
    retryCount: 0,
  };

  beforeEach(() => {
    printed = { bills: [], slips: [] };
    slipsFail = false;
    store = fakeOrdersStore([entryToRecord(OFFLINE_ORDER)]);
    const customer = fakeCustomerStore();
    customer.details = JSON.stringify(restaurantProfile());
    installFixtureHost(fixture.cloud, {
      ...store.commands,
      ...customer.commands,
      print_receipt_with_logo: ({ data }) => {
        printed.bills.push(data as Record<string, unknown>);
        return true;
      },
      print_token_slip: ({ data }) => {
        if (slipsFail) throw new Error("paper out");
        printed.slips.push(data as Record<string, unknown>);
        return true;
      },
    });
    savePrinters(savedPrinter("usb", { isConnected: true }));
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.restoreAllMocks();
    localStorage.clear();
  });

  /** The order state of a cart of `lines` under temp id "T-CART", with `fields` over it. */
  const cartState = (lines: OrderItemModel[], fields: Partial<OrderState> = {}): OrderState => ({
    ...initialOrderState,
    activeOrder: lines,
    tempOrderId: "T-CART",
    selectedTable: "4",
    selectedOrderType: "dine_in",
    isLoadingPersistedCart: false,
    ...fields,
  });

  /** A press's services as the screen builds them; bills print as the bill alone. */
  const services = () =>
    saleServices("Orders", {
      printReceiptWithKotChoice: async (job, _method, heldProfile) => {
        await printOrderReceipt(job, "bill-only", heldProfile);
        return "bill-only";
      },
    });

  const pay = (
    rules: PaymentRules,
    state: OrderState,
    { method = "cash", online = true }: { method?: PaymentMethod; online?: boolean } = {},
  ) =>
    payWithMethod(services(), rules, {
      state,
      snapshot: state.activeOrder,
      method,
      online,
      resumed:
        rules.loadedOrder === "resumed" &&
        state.orderId !== null &&
        state.loadedOrderStatus !== null,
    });

  /** The requests of the sale: order writes and bills, as "METHOD path". */
  const saleRequests = () =>
    fixture.cloud
      .requests()
      .filter((r) => r.method !== "GET" && /\/api\/v1\/(orders|billing)/.test(r.path))
      .map((r) => `${r.method} ${r.path}`);
  const sentBody = (path: string) => {
    const request = fixture.cloud.requests().find((r) => r.method === "POST" && r.path === path);
    return request && JSON.parse(String(request.body));
  };
  const storedRecord = (tempId: string) => {
    const record = store.orders.get(tempId);
    return record && { ...record, order_data: JSON.parse(record.order_data) };
  };
  /** A parked cloud order of one unit of menu item `menuItemId`; answers its id. */
  const parkedCloudOrder = (menuItemId: number) =>
    fixture.cloud.addOrder({
      status: "parked",
      items: [{ menu_item_id: menuItemId, quantity: 1 }],
    });
  const billFailsOnce = () =>
    fixture.cloud.addRule({
      method: "POST",
      path: "/api/v1/billing/finalize",
      status: 500,
      body: { message: "ledger locked" },
      times: 1,
    });

  describe("paying with a method, the standard screen", () => {
    it("a new cart online: created in progress, billed with one payment of the total, the bill printed", async () => {
      const outcome = await pay(STANDARD_PAYMENT, cartState([TIKKA]));

      expect(saleRequests()).toEqual(["POST /api/v1/orders", "POST /api/v1/billing/finalize"]);
      expect(sentBody("/api/v1/orders")).toMatchObject({
        status: "in_progress",
        temp_client_id: "T-CART",
        table_no: "4",
        items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
      });
      const [order] = fixture.cloud.orders();
      expect(sentBody("/api/v1/billing/finalize")).toMatchObject({
        order_id: order.id,
        subtotal: 200,
        cgst: 5,
        sgst: 5,
        discount_type: "amount",
        igst: 0,
        total: 210,
        payments: [{ payment_mode: "cash", amount: 210, reference: `ORD-${order.id}` }],
      });
      expect(printed.bills).toEqual([
        expect.objectContaining({
          order_number: String(order.id),
          token_no: String(order.sequence_no),
          total: 210,
          table_name: "4",
        }),
      ]);
      expect(outcome).toEqual<PaymentOutcome>({
        events: [
          {
            type: "orderCreated",
            orderId: String(order.id),
            status: null,
            token: order.sequence_no as number,
          },
        ],
        told: {
          by: "toast",
          type: "success",
          title: "Payment Successful!",
          message: `Order #${order.id}\nPayment: CASH\nTotal: ₹210.00\n\nReceipt has been printed successfully.`,
        },
        done: true,
        refreshRecent: false,
      });
    });

    it("a new cart offline: a finalised local record at 2.5 % + 2.5 %, no cloud call, the bill printed", async () => {
      const outcome = await pay(STANDARD_PAYMENT, cartState([TIKKA]), {
        method: "upi",
        online: false,
      });

      expect(saleRequests()).toEqual([]);
      expect(storedRecord("T-CART")).toMatchObject({
        status: "pending_create",
        order_data: { status: "completed", temp_client_id: "T-CART" },
      });
      expect(printed.bills).toEqual([
        expect.objectContaining({ order_number: "T-CART", total: 210 }),
      ]);
      expect(outcome.told).toEqual({
        by: "toast",
        type: "success",
        title: "Payment Saved Offline",
        message: "Order and payment saved locally. Will sync when online.",
      });
      expect(outcome).toMatchObject({ done: true });
      expect(outcome).not.toHaveProperty("sourceStays");
    });

    it("a failed bill keeps the created order; the next press bills it and posts nothing again", async () => {
      billFailsOnce();
      const first = await pay(STANDARD_PAYMENT, cartState([TIKKA]));
      expect(first.told).toEqual({
        by: "alert",
        type: "error",
        title: "Payment Failed",
        message: "Failed to finalize billing: ledger locked",
      });
      expect(first.done).toBe(false);
      expect(printed.bills).toEqual([]);

      const kept = first.events.reduce(orderReducer, cartState([TIKKA]));
      const second = await pay(STANDARD_PAYMENT, kept);

      const [order] = fixture.cloud.orders();
      expect(saleRequests().filter((r) => r === "POST /api/v1/orders")).toHaveLength(1);
      expect(fixture.cloud.bills().map((b) => b.order_id)).toEqual([order.id]);
      expect(second.told).toMatchObject({ title: "Payment Successful!" });
      expect(printed.bills).toHaveLength(1);
    });

    it("a resumed cloud order: updated to in progress with the cart, billed, its token number printed", async () => {
      const id = parkedCloudOrder(1);
      const state = cartState([TIKKA], {
        orderId: String(id),
        loadedOrderStatus: "parked",
        sequenceNo: 4,
      });
      const outcome = await pay(STANDARD_PAYMENT, state, { method: "card" });

      expect(saleRequests()).toEqual([`PUT /api/v1/orders/${id}`, "POST /api/v1/billing/finalize"]);
      expect(fixture.cloud.orders()[0]).toMatchObject({ id, status: "completed" });
      expect(printed.bills).toEqual([
        expect.objectContaining({ order_number: String(id), token_no: "4", total: 210 }),
      ]);
      expect(outcome.events).toEqual([{ type: "kotSent", status: "in_progress" }]);
      expect(outcome.told).toEqual({
        by: "toast",
        type: "success",
        title: "Payment Complete",
        message: `Order #${id}\nPayment: CARD\nTotal: ₹210.00`,
      });
      expect(outcome).toMatchObject({ done: true, sourceStays: true });
    });

    it("a resumed order whose update is refused: Payment Failed under the update's prefix, nothing billed", async () => {
      const id = parkedCloudOrder(1);
      fixture.cloud.addRule({
        method: "PUT",
        path: `/api/v1/orders/${id}`,
        status: 500,
        body: { message: "row locked" },
      });
      const outcome = await pay(
        STANDARD_PAYMENT,
        cartState([TIKKA], { orderId: String(id), loadedOrderStatus: "parked" }),
      );

      expect(fixture.cloud.bills()).toEqual([]);
      expect(printed.bills).toEqual([]);
      expect(outcome).toMatchObject({
        events: [],
        told: {
          by: "alert",
          type: "error",
          title: "Payment Failed",
          message: "Failed to update order: row locked",
        },
        done: false,
      });
    });

    it("a resumed offline order paid offline replaces its record with the screen bill and counts units", async () => {
      const state = cartState([TIKKA], {
        orderId: OFFLINE_ORDER.tempId,
        tempOrderId: OFFLINE_ORDER.tempId,
        loadedOrderStatus: "parked",
      });
      const outcome = await pay(STANDARD_PAYMENT, state, { online: false });

      expect(saleRequests()).toEqual([]);
      expect(storedRecord(OFFLINE_ORDER.tempId)).toMatchObject({
        status: "pending_create",
        item_count: 2,
        order_data: { status: "completed" },
      });
      expect(printed.bills).toEqual([
        expect.objectContaining({ order_number: OFFLINE_ORDER.tempId, total: 236 }),
      ]);
      expect(outcome).toMatchObject({
        told: {
          by: "alert",
          type: "success",
          title: "Offline Payment Saved",
          message: `Order #${OFFLINE_ORDER.tempId}\nPayment: CASH\nTotal: ₹236.00\n\nSaved locally. Sync when online.`,
        },
        done: true,
        sourceStays: true,
      });
    });

    it("a hotel-stay order: its bill printed, Charge to Room Folio, nothing finalised", async () => {
      const id = fixture.cloud.addOrder({
        status: "in_progress",
        order_instructions: "[QR room-service order]",
        items: [{ menu_item_id: 1, quantity: 2 }],
      });
      const outcome = await pay(
        STANDARD_PAYMENT,
        cartState([TIKKA], { orderId: String(id), loadedOrderStatus: "in_progress" }),
      );

      expect(saleRequests()).toEqual([]);
      expect(fixture.cloud.orders()[0].status).toBe("in_progress");
      expect(printed.bills).toEqual([expect.objectContaining({ order_number: String(id) })]);
      expect(outcome).toMatchObject({
        events: [{ type: "actionEnded" }],
        told: { by: "alert", type: "info", title: "Charge to Room Folio" },
        done: true,
        sourceStays: true,
      });
    });
  });

  describe("paying with a method, the token screen", () => {
    it("online: the cart posted without empty modifier lists, a zero-charge bill, one slip per unit", async () => {
      const outcome = await pay(TOKEN_PAYMENT, cartState([TOKEN_50, TOKEN_20]));

      const [order] = fixture.cloud.orders();
      expect(sentBody("/api/v1/orders").items).toEqual([
        { menu_item_id: 7, quantity: 3 },
        { menu_item_id: 8, quantity: 2 },
      ]);
      expect(sentBody("/api/v1/billing/finalize")).toMatchObject({
        order_id: order.id,
        subtotal: 190,
        cgst: 0,
        sgst: 0,
        service_charge: 0,
        discount_value: 0,
        round_off_amount: 0,
        total: 190,
        payments: [{ payment_mode: "cash", amount: 190, reference: `ORD-${order.id}` }],
      });
      expect(printed.bills).toEqual([]);
      expect(printed.slips).toEqual([
        expect.objectContaining({
          order_id: String(order.id),
          items: [
            { name: "Token 50", quantity: 3, modifiers: null },
            { name: "Token 20", quantity: 2, modifiers: null },
          ],
          is_reprint: false,
        }),
      ]);
      expect(outcome).toEqual<PaymentOutcome>({
        events: [{ type: "orderCreated", orderId: String(order.id), status: null }],
        told: {
          by: "toast",
          type: "success",
          title: "Token Payment Complete!",
          message: `Order #${order.id}\nTokens issued: 5\nTotal: ₹190`,
        },
        done: true,
        refreshRecent: true,
      });
    });

    it("offline: a record with every charge 0, the slips under the temp id", async () => {
      const outcome = await pay(TOKEN_PAYMENT, cartState([TOKEN_50]), { online: false });

      expect(saleRequests()).toEqual([]);
      expect(storedRecord("T-CART")).toMatchObject({
        status: "pending_create",
        bill_cgst: 0,
        bill_sgst: 0,
        bill_subtotal: 150,
        total_amount: 150,
        order_data: { status: "completed" },
      });
      expect(printed.slips).toEqual([expect.objectContaining({ order_id: "T-CART" })]);
      expect(outcome.told).toMatchObject({
        message: "Order #T-CART\nTokens issued: 3\nTotal: ₹150",
      });
    });

    it("a loaded cloud order is sold as an order of its own under a fresh temp id; the loaded one stays", async () => {
      const loaded = parkedCloudOrder(7);
      const state = cartState([TOKEN_50], {
        orderId: String(loaded),
        tempOrderId: "T-LOADED",
        loadedOrderStatus: "parked",
      });
      const outcome = await pay(TOKEN_PAYMENT, state);

      const [kept, sold] = fixture.cloud.orders();
      expect(kept).toMatchObject({ id: loaded, status: "parked" });
      expect(sold.status).toBe("completed");
      expect(sentBody("/api/v1/orders").temp_client_id).not.toBe("T-LOADED");
      expect(outcome.events).toEqual([
        { type: "orderCreated", orderId: String(sold.id), status: null },
      ]);
    });

    it("slips that fail after the sale stands: a warning that names the failure, and the cart clears", async () => {
      slipsFail = true;
      const outcome = await pay(TOKEN_PAYMENT, cartState([TOKEN_20]));

      expect(fixture.cloud.bills()).toHaveLength(1);
      expect(outcome.told).toMatchObject({
        by: "toast",
        type: "warning",
        title: "Token Payment Complete!",
      });
      expect(outcome.told).toHaveProperty(
        "message",
        expect.stringMatching(/^Order #\d+\nTokens issued: 2\nTotal: ₹40\n\nSlips not printed: /),
      );
      expect(outcome).toMatchObject({ done: true });
      expect(outcome).not.toHaveProperty("sourceStays");
    });

    it("a refused post: Token Payment Failed with the piece after the dash, the cart kept", async () => {
      fixture.cloud.addRule({
        method: "POST",
        path: "/api/v1/orders",
        status: 500,
        body: { message: "E42 - menu item retired" },
      });
      const outcome = await pay(TOKEN_PAYMENT, cartState([TOKEN_20]));

      expect(fixture.cloud.orders()).toEqual([]);
      expect(printed.slips).toEqual([]);
      expect(outcome).toMatchObject({
        events: [],
        told: {
          by: "alert",
          type: "error",
          title: "Token Payment Failed",
          message: "menu item retired",
        },
        done: false,
      });
    });
  });

  describe("a failed bill, then the press again offline", () => {
    it.each<[string, PaymentRules, OrderItemModel[]]>([
      ["quick payment", STANDARD_PAYMENT, [TIKKA]],
      ["token payment", TOKEN_PAYMENT, [TOKEN_20]],
    ])(
      "%s: the record carries the created order's id, so the replay bills that order",
      async (_, rules, lines) => {
        billFailsOnce();
        const first = await pay(rules, cartState(lines));
        const kept = first.events.reduce(orderReducer, cartState(lines));

        const second = await pay(rules, kept, { online: false });

        const [order] = fixture.cloud.orders();
        expect(storedRecord("T-CART")?.order_data.backend_order_id).toBe(order.id);
        expect(fixture.cloud.orders()).toHaveLength(1);
        expect(fixture.cloud.bills()).toEqual([]);
        expect(second.told).toMatchObject({ type: "success" });
      },
    );
  });

  describe("a creation answered without an order", () => {
    it.each<[string, PaymentRules, OrderItemModel[], string, string]>([
      ["quick payment", STANDARD_PAYMENT, [TIKKA], "Payment Failed", "Failed to create order"],
      [
        "token payment",
        TOKEN_PAYMENT,
        [TOKEN_20],
        "Token Payment Failed",
        "Failed to create token order",
      ],
    ])("%s: fails with its screen's words, nothing billed or printed", async (...row) => {
      const [, rules, lines, title, message] = row;
      fixture.cloud.addRule({ method: "POST", path: "/api/v1/orders", status: 200, body: "" });

      const outcome = await pay(rules, cartState(lines));

      expect(fixture.cloud.bills()).toEqual([]);
      expect(printed).toEqual({ bills: [], slips: [] });
      expect(outcome).toMatchObject({
        told: { by: "alert", type: "error", title, message },
        done: false,
      });
    });
  });

  describe("Save Order", () => {
    let asked: { total: number; online: boolean }[];
    let sourceLetGo: number;
    const save = (
      rules: SaveRules,
      state: OrderState,
      paid: Paid | null = { method: "cash" },
      online = true,
    ) => {
      asked = [];
      sourceLetGo = 0;
      return saveOrder(
        saveServices({
          askPayment: async (total, isOnline) => {
            asked.push({ total, online: isOnline });
            return paid;
          },
          letSourceGo: async () => {
            sourceLetGo++;
          },
        }),
        rules,
        { state, online },
      );
    };

    it("online: a new order in progress, billed, the source let go, nothing printed", async () => {
      const outcome = await save(STANDARD_SAVE, cartState([TIKKA]));

      const [order] = fixture.cloud.orders();
      expect(asked).toEqual([{ total: 210, online: true }]);
      expect(saleRequests()).toEqual(["POST /api/v1/orders", "POST /api/v1/billing/finalize"]);
      expect(sentBody("/api/v1/orders")).not.toHaveProperty("fullItems");
      expect(order.status).toBe("completed");
      expect(printed).toEqual({ bills: [], slips: [] });
      expect(sourceLetGo).toBe(1);
      expect(outcome).toEqual({
        events: [{ type: "orderCreated", orderId: String(order.id) }],
        told: {
          by: "toast",
          type: "success",
          title: "Order Saved",
          message: `Order #${order.id} saved and finalized successfully!\n\nPayment Method: CASH\nBilling Total: ₹210.00`,
        },
        done: true,
        sourceStays: true,
      });
    });

    it("offline: a finalised record without temp id or phone in its body", async () => {
      const outcome = await save(
        STANDARD_SAVE,
        cartState([TIKKA], { customerPhone: "9876543210" }),
        { method: "card" },
        false,
      );

      expect(saleRequests()).toEqual([]);
      const record = storedRecord("T-CART");
      expect(record).toMatchObject({ status: "pending_create", bill_payment_mode: "card" });
      expect(record?.order_data).not.toHaveProperty("temp_client_id");
      expect(record?.order_data).not.toHaveProperty("loyalty_customer_phone");
      expect(outcome.told).toEqual({
        by: "toast",
        type: "success",
        title: "Order Saved Offline",
        message: "Order saved locally. You must SYNC and Finalize Billing when back online.",
      });
      expect(outcome).toMatchObject({ done: true });
      expect(outcome).not.toHaveProperty("sourceStays");
      expect(sourceLetGo).toBe(0);
    });

    it("no method chosen: nothing sent, nothing told, the cart stays", async () => {
      const outcome = await save(STANDARD_SAVE, cartState([TIKKA]), null);

      expect(saleRequests()).toEqual([]);
      expect(outcome).toEqual({ events: [], told: null, done: false });
    });

    it("a failed bill: Save Failed with the failure, the created order kept for the next save", async () => {
      billFailsOnce();
      const outcome = await save(STANDARD_SAVE, cartState([TIKKA]));

      const [order] = fixture.cloud.orders();
      expect(outcome).toEqual({
        events: [{ type: "orderCreated", orderId: String(order.id) }],
        told: {
          by: "alert",
          type: "error",
          title: "Save Failed",
          message: "Failed to finalize billing: ledger locked",
        },
        done: false,
      });
      expect(sourceLetGo).toBe(0);
    });

    it("the token screen's rule: the GST and the tip, no discount or service charge", async () => {
      const customer = fakeCustomerStore();
      const profile = restaurantProfile();
      profile.preferences = {
        ...profile.preferences,
        service_charge: 10,
        discount_type: "amount",
        discount_value: 20,
      };
      customer.details = JSON.stringify(profile);
      installFixtureHost(fixture.cloud, { ...store.commands, ...customer.commands });

      await save(TOKEN_SAVE, cartState([TIKKA], { tip: 4 }));

      expect(sentBody("/api/v1/billing/finalize")).toMatchObject({
        subtotal: 200,
        discount_value: 0,
        service_charge: 0,
        cgst: 5,
        sgst: 5,
        tip: 4,
        total: 214,
      });
    });
  });

  describe("before a press starts: the typed quantities and the checks, by the screen's rules", () => {
    const PLATFORM = { onlineOrderDetails: { order_id: "SWG-1" } } as Partial<OrderState>;
    const second = { ...TIKKA, cartLineId: "line-1b", quantity: 1, totalPrice: 100 };

    it.each<[string, PaymentRules, Map<string, string>, number[]]>([
      ["standard: a box names its line", STANDARD_PAYMENT, new Map([["line-1", "5"]]), [5, 1]],
      [
        "token: a box names its menu item, for every line of it",
        TOKEN_PAYMENT,
        new Map([["1", "5"]]),
        [5, 5],
      ],
    ])("%s", (_, rules, boxes, quantities) => {
      expect(paymentSnapshot(rules, [TIKKA, second], boxes).map((l) => l.quantity)).toEqual(
        quantities,
      );
    });

    it.each<[string, PaymentRules, Partial<OrderState>, boolean, boolean, unknown]>([
      [
        "standard, an empty new cart",
        STANDARD_PAYMENT,
        { activeOrder: [] },
        false,
        true,
        {
          by: "alert",
          type: "warning",
          title: "Empty Order",
          message: "Please add items to your order before proceeding with payment.",
        },
      ],
      [
        "standard, an empty resumed order",
        STANDARD_PAYMENT,
        { activeOrder: [] },
        true,
        true,
        {
          by: "alert",
          type: "warning",
          title: "Empty Order",
          message: "Please add items to order",
        },
      ],
      [
        "token, an empty cart",
        TOKEN_PAYMENT,
        { activeOrder: [] },
        false,
        true,
        {
          by: "alert",
          type: "warning",
          title: "Empty Order",
          message: "Please add token items to proceed.",
        },
      ],
      ["standard, no printer", STANDARD_PAYMENT, {}, false, false, { by: "printerAlert" }],
      ["standard, no printer but a platform order", STANDARD_PAYMENT, PLATFORM, false, false, null],
      [
        "token, no printer, a platform order too",
        TOKEN_PAYMENT,
        PLATFORM,
        false,
        false,
        { by: "printerAlert" },
      ],
      ["token, a printer", TOKEN_PAYMENT, {}, false, true, null],
    ])("%s", (_, rules, fields, resumed, printer, refusal) => {
      const state = cartState([TIKKA], fields);
      expect(refusePayment(rules, state, state.activeOrder, resumed, () => printer)).toEqual(
        refusal,
      );
    });
  });
});
