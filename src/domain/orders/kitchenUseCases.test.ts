// The KOT and the park on the services the order screen gives them, over the
// fixture cloud, the local orders store and a recording printer: what the
// cloud and the store hold afterwards, what the kitchen printer got, and
// what the use case answers (events, texts, done).
import { beforeEach, describe, expect, it } from "vitest";
import { kitchenServices } from "../../hooks/orders/useKitchenActions";
import { cartLine } from "../../testing/orderScreen";
import { orderOnScreen, toldAlert, toldToast, useSaleDesk } from "../../testing/saleDesk";
import type { OrderDetails } from "../../types/onlineOrders";
import { KOT_TAIL_OFFLINE, KOT_TAIL_RESUMED, KOT_TAIL_SAVED } from "./kitchenOrder";
import {
  STANDARD_KITCHEN_RULES,
  TOKEN_KITCHEN_RULES,
  kitchenRefusal,
  parkOrder,
  sendKot,
  type ActionOutcome,
  type KitchenRules,
} from "./kitchenUseCases";
import type { OrderState } from "./orderReducer";

describe("on the fixture cloud, the local store and the printer", () => {
  const sale = useSaleDesk();

  const DAL = cartLine("1", "dal tadka", { quantity: 2 });
  /** Two Dal sent to the kitchen before, a third added since. */
  const DAL_ADDED = cartLine("1", "dal tadka", {
    quantity: 3,
    isPrinted: true,
    originalQuantity: 2,
  });
  const DAL_SENT = cartLine("1", "dal tadka", {
    quantity: 2,
    isPrinted: true,
    originalQuantity: 2,
  });
  const PLATFORM = { order_id: "SW-1", platform: "swiggy" } as OrderDetails;

  const cartOf = (fields: Partial<OrderState> = {}) => orderOnScreen([DAL], fields);

  /** A cloud order parked with two Dal, resumed on the screen with `lines`. */
  function resumedCart(lines = [DAL_ADDED], status: "parked" | "in_progress" = "parked") {
    const id = sale.cloud.addOrder({ status, items: [{ menu_item_id: 1, quantity: 2 }] });
    return cartOf({
      orderId: String(id),
      loadedOrderStatus: status,
      tempOrderId: null,
      activeOrder: lines,
    });
  }

  const cloudOrders = () => sale.desk.cloudOrders();
  /** The KOTs the kitchen printer got: order number, token, lines. */
  const tickets = () =>
    sale.desk.printed().map(({ command, args }) => {
      const data = args.data as { order_number: string; token_no?: string; items: unknown[] };
      return [command, data.order_number, data.token_no ?? null, data.items];
    });

  /** The local store's records: temp id, status, the order's own status, its client id. */
  const records = () =>
    sale.desk
      .stored()
      .map(({ record, data }) => [
        record.temp_id,
        record.status,
        data.status,
        data.temp_client_id ?? null,
      ]);

  const kot = (order: OrderState, isOnline = true, rules: KitchenRules = STANDARD_KITCHEN_RULES) =>
    sendKot(kitchenServices, rules, { order, isOnline });
  const park = (order: OrderState, isOnline = true, rules: KitchenRules = STANDARD_KITCHEN_RULES) =>
    parkOrder(kitchenServices, rules, { order, isOnline });

  const kotPrinted = (id: string, lines: number, tail: string, copies = "1 copy") =>
    toldToast(
      "KOT Printed",
      `KOT #${id} printed successfully!\n\nPrinted ${lines} item(s) to kitchen (${copies}).\n\n${tail}`,
    );
  const DAL_TICKET = [{ name: "Dal Tadka", quantity: 2 }];

  describe("the KOT", () => {
    it("of a new cart online: created in progress under the cart's temp id, every line to the kitchen with the token", async () => {
      const outcome = await kot(cartOf());
      expect(cloudOrders()).toEqual([[101, "in_progress", "T1", [[1, 2]]]]);
      expect(tickets()).toEqual([["print_kot", "101", "1", DAL_TICKET]]);
      expect(outcome).toEqual({
        events: [{ type: "orderCreated", orderId: "101", status: "in_progress", token: 1 }],
        told: kotPrinted("101", 1, KOT_TAIL_SAVED),
        done: true,
      });
    });

    it("offline: a record for the replay, the ticket under the temp id, nothing sent", async () => {
      const outcome = await kot(cartOf(), false);
      expect(cloudOrders()).toEqual([]);
      expect(records()).toEqual([["T1", "pending_create", "in_progress", "T1"]]);
      expect(tickets()).toEqual([["print_kot", "T1", null, DAL_TICKET]]);
      expect(outcome).toEqual({
        events: [],
        told: kotPrinted("T1", 1, KOT_TAIL_OFFLINE),
        done: true,
      });
    });

    it("of a resumed parked order: updated to in progress with its lines, only the added unit printed", async () => {
      const cart = resumedCart();
      const outcome = await kot(cart);
      expect(cloudOrders()).toEqual([[101, "in_progress", null, [[1, 3]]]]);
      expect(tickets()).toEqual([["print_kot", "101", null, [{ name: "Dal Tadka", quantity: 1 }]]]);
      expect(outcome).toEqual({
        events: [{ type: "kotSent", status: "in_progress" }],
        told: kotPrinted("101", 1, KOT_TAIL_RESUMED),
        done: true,
      });
    });

    it("of a resumed order with nothing new: updated all the same, No New Items, the cart stays", async () => {
      const outcome = await kot(resumedCart([DAL_SENT]));
      expect(cloudOrders()).toEqual([[101, "in_progress", null, [[1, 2]]]]);
      expect(tickets()).toEqual([]);
      expect(outcome).toEqual({
        events: [{ type: "kotSent", status: "in_progress" }],
        told: toldAlert(
          "warning",
          "No New Items",
          "All items in this order have already been printed to the kitchen.",
        ),
        done: false,
      });
    });

    it("of a resumed parked order whose print fails: back to parked, the lines it wrote kept", async () => {
      sale.desk.failPrints("Printer offline");
      const outcome = await kot(resumedCart());
      expect(cloudOrders()).toEqual([[101, "parked", null, [[1, 3]]]]);
      expect(outcome.events).toEqual([
        { type: "kotSent", status: "in_progress" },
        { type: "statusSet", status: "parked" },
      ]);
      expect(outcome.told).toEqual(
        toldAlert(
          "error",
          "Printer Not Connected",
          "Unable to print KOT.\n\nFailed to print to any configured printer:\n\nKitchen: Printer offline\n\n" +
            "Please check:\n- Printer connections (Bluetooth/USB/Network)\n- Printer is powered on\n" +
            "- Printer has paper\n\n" +
            "Please ensure a printer is connected and configured in Settings > Printer Configuration.",
        ),
      );
      expect(outcome.done).toBe(false);
    });

    it("of a cloud-refused cart: KOT Failed with the text between the dashes, nothing printed", async () => {
      sale.cloud.addRule({
        method: "POST",
        path: "/api/v1/orders",
        status: 500,
        body: { message: "500 - Kitchen closed" },
      });
      const outcome = await kot(cartOf());
      expect(cloudOrders()).toEqual([]);
      expect(tickets()).toEqual([]);
      expect(outcome).toEqual({
        events: [],
        told: toldAlert("error", "KOT Failed", "Kitchen closed"),
        done: false,
      });
    });

    it("with a store that refuses the record: KOT Failed, Unknown error occurred", async () => {
      // The host answers a store's failure as its bare text, which carries no message.
      sale.reopen({
        commands: {
          save_offline_order: () => {
            throw "Failed to save offline order: database is locked";
          },
        },
      });
      const outcome = await kot(cartOf(), false);
      expect(tickets()).toEqual([]);
      expect(outcome.told).toEqual(toldAlert("error", "KOT Failed", "Unknown error occurred"));
    });

    it("of a delivery-platform order: nothing saved, a failed print ignored, told printed", async () => {
      sale.desk.failPrints("Printer offline");
      const outcome = await kot(cartOf({ onlineOrderDetails: PLATFORM }));
      expect(cloudOrders()).toEqual([]);
      expect(records()).toEqual([]);
      expect(tickets()).toEqual([["print_kot", "SW-1", null, DAL_TICKET]]);
      expect(outcome).toEqual({
        events: [],
        told: kotPrinted("SW-1", 1, KOT_TAIL_SAVED),
        done: true,
      });
    });

    describe("a resumed order refused as another account's", () => {
      beforeEach(() =>
        sale.cloud.addRule({
          method: "PUT",
          path: "/api/v1/orders/101",
          status: 403,
          body: { message: "not authorized" },
        }),
      );

      it("standard screen: a new order is created in its place and printed", async () => {
        const cart = resumedCart([DAL]);
        const outcome = await kot({ ...cart, tempOrderId: "T2" });
        expect(cloudOrders()).toEqual([
          [101, "parked", null, [[1, 2]]],
          [102, "in_progress", "T2", [[1, 2]]],
        ]);
        expect(tickets()).toEqual([["print_kot", "102", "2", DAL_TICKET]]);
        expect(outcome.events).toEqual([
          { type: "orderCreated", orderId: "102", status: "in_progress", token: 2 },
        ]);
        expect(outcome.told).toEqual(kotPrinted("102", 1, KOT_TAIL_SAVED));
      });

      it("token screen: the KOT fails on the update, nothing created", async () => {
        const outcome = await kot(
          { ...resumedCart([DAL]), tempOrderId: "T2" },
          true,
          TOKEN_KITCHEN_RULES,
        );
        expect(cloudOrders()).toEqual([[101, "parked", null, [[1, 2]]]]);
        expect(tickets()).toEqual([]);
        expect(outcome.told).toEqual(
          toldAlert("error", "KOT Failed", "Failed to update order: not authorized"),
        );
      });
    });

    it.each<[string, KitchenRules, number, string | null, string]>([
      [
        "the standard screen prints the profile's copies and tells them",
        STANDARD_KITCHEN_RULES,
        3,
        "1",
        "(3 copies)",
      ],
      [
        "the token screen prints one copy without a token and tells no count",
        TOKEN_KITCHEN_RULES,
        1,
        null,
        "",
      ],
    ])("with three KOT copies in the profile, %s", async (_, rules, copies, token, said) => {
      sale.reopen({
        profile: (profile) => {
          profile.preferences.default_kot_copies = 3;
        },
      });
      const outcome = await kot(cartOf(), true, rules);
      expect(tickets()).toEqual(Array(copies).fill(["print_kot", "101", token, DAL_TICKET]));
      const counted = said ? ` ${said}` : "";
      expect(outcome.told).toEqual(
        toldToast(
          "KOT Printed",
          `KOT #101 printed successfully!\n\nPrinted 1 item(s) to kitchen${counted}.\n\n${KOT_TAIL_SAVED}`,
        ),
      );
    });
  });

  describe("the park", () => {
    const withDiner = (order: OrderState) => ({ ...order, customerPhone: "9000000001" });

    it("of a new cart online: created parked, nothing printed, the diner kept under it", async () => {
      const outcome = await park(withDiner(cartOf()));
      expect(cloudOrders()).toEqual([[101, "parked", "T1", [[1, 2]]]]);
      expect(tickets()).toEqual([]);
      expect(outcome).toEqual({
        events: [{ type: "orderCreated", orderId: "101", status: "parked", token: 1 }],
        told: toldToast(
          "Order Parked",
          "Order #101 parked successfully!\n\nYou can resume it from Recent Orders.",
        ),
        done: true,
        dinerUnder: { orderId: "101", phone: "9000000001" },
      });
    });

    it("of a resumed order: updated to parked", async () => {
      const outcome = await park(resumedCart([DAL_ADDED], "in_progress"));
      expect(cloudOrders()).toEqual([[101, "parked", null, [[1, 3]]]]);
      expect(outcome.events).toEqual([{ type: "parked" }]);
      expect(outcome.told).toEqual(
        toldToast(
          "Order Parked",
          "Order #101 parked successfully!\n\nOrder status updated to Parked.",
        ),
      );
    });

    it("offline: a record without a client id, nothing sent", async () => {
      const outcome = await park(withDiner(cartOf()), false);
      expect(cloudOrders()).toEqual([]);
      expect(records()).toEqual([["T1", "pending_create", "parked", null]]);
      expect(outcome).toEqual({
        events: [],
        told: toldToast(
          "Order Parked Offline",
          "Order saved locally. Don't forget to sync when back online!",
        ),
        done: true,
      });
    });

    it("refused by the cloud: Park Failed with the text between the dashes", async () => {
      sale.cloud.addRule({
        method: "POST",
        path: "/api/v1/orders",
        status: 422,
        body: { message: "422 - items missing" },
      });
      const outcome = await park(cartOf());
      expect(outcome).toEqual({
        events: [],
        told: toldAlert("error", "Park Failed", "items missing"),
        done: false,
      });
    });

    it("on the token screen keeps no diner under the order", async () => {
      const outcome = await park(withDiner(cartOf()), true, TOKEN_KITCHEN_RULES);
      expect(outcome.done).toBe(true);
      expect(outcome.dinerUnder).toBeUndefined();
    });
  });

  describe("what may not start", () => {
    const ready = () => true;
    const none = () => false;
    it.each<[string, "kot" | "park", OrderState, () => boolean, ActionOutcome | null]>([
      [
        "an empty cart",
        "kot",
        cartOf({ activeOrder: [] }),
        ready,
        {
          events: [],
          told: toldAlert("warning", "Empty Order", "Please add items to order"),
          done: false,
        },
      ],
      [
        "an empty cart's park",
        "park",
        cartOf({ activeOrder: [] }),
        ready,
        {
          events: [],
          told: toldAlert("warning", "Empty Order", "Please add items to order"),
          done: false,
        },
      ],
      [
        "a KOT with no printer ready",
        "kot",
        cartOf(),
        none,
        { events: [], told: { by: "printerAlert" }, done: false },
      ],
      ["a park with no printer ready starts", "park", cartOf(), none, null],
      [
        "a delivery-platform order's KOT skips the printer check",
        "kot",
        cartOf({ onlineOrderDetails: PLATFORM }),
        none,
        null,
      ],
      [
        "a delivery-platform order's park does nothing",
        "park",
        cartOf({ onlineOrderDetails: PLATFORM }),
        ready,
        { events: [], told: null, done: false },
      ],
    ])("%s", (_, action, order, printerReady, refused) => {
      expect(kitchenRefusal(action, order, printerReady)).toEqual(refused);
    });
  });
});
