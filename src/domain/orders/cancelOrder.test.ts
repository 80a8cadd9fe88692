// Cancel Order on the services the order screen gives it, over the fixture
// cloud and the local orders store: what each holds afterwards and what the
// use case answers.
import { describe, expect, it } from "vitest";
import { cancelServices } from "../../hooks/orders/useCancelOrder";
import { entryToRecord, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { useSaleDesk } from "../../testing/saleDesk";
import { OFFLINE_CANCEL_TEXT, cancelRequest, cancelResumedOrder } from "./cancelOrder";
import type { ActionOutcome } from "./kitchenUseCases";
import { NOT_SYNCED_TEXT } from "./resumedCloudOrder";

const OFFLINE_ORDER: OfflineOrderEntry = {
  tempId: "POSX1",
  orderData: {
    items: [{ menu_item_id: 1, quantity: 2, selected_modifiers: [] }],
    table_no: "",
    order_instructions: "",
    order_type: "takeaway",
    status: "parked",
  },
  status: "pending_create",
  timestamp: 1,
  retryCount: 0,
};

const cancelled = (id: string): ActionOutcome => ({
  events: [],
  told: {
    by: "alert",
    type: "success",
    title: "Order Cancelled",
    message: `Order #${id} cancelled and status updated to Admin Modified.`,
  },
  done: true,
  sourceStays: true,
});
const failed = (message: string): ActionOutcome => ({
  events: [],
  told: { by: "alert", type: "error", title: "Cancel Failed", message },
  done: false,
});

describe("what a press of Cancel Order does", () => {
  it.each<[string, string | null, "parked" | null, unknown]>([
    [
      "a cart never sent (a new one, or a modified copy): cleared at once, nothing cancelled",
      null,
      null,
      { outcome: { events: [], told: null, done: true, sourceStays: true } },
    ],
    [
      "an id without a loaded status is no resumed order",
      "101",
      null,
      { outcome: { events: [], told: null, done: true, sourceStays: true } },
    ],
    ["a resumed order: asked first", "55", "parked", { confirm: "55" }],
  ])("%s", (_, orderId, loadedOrderStatus, request) => {
    expect(cancelRequest({ orderId, loadedOrderStatus })).toEqual(request);
  });
});

describe("a confirmed cancel of a resumed order", () => {
  const sale = useSaleDesk();

  const statuses = () => sale.cloud.orders().map((o) => [o.id, o.status]);
  const stored = () =>
    sale.desk.stored().map(({ record, data }) => [record.temp_id, record.status, data.status]);
  const cancel = (orderId: string, isOnline = true) =>
    cancelResumedOrder(cancelServices, { orderId, isOnline });

  it("online, a cloud order: set to admin_modified", async () => {
    const id = sale.cloud.addOrder({ status: "parked" });
    expect(await cancel(String(id))).toEqual(cancelled(String(id)));
    expect(statuses()).toEqual([[id, "admin_modified"]]);
  });

  it("offline, a cloud order: the offline warning, nothing changed", async () => {
    const id = sale.cloud.addOrder({ status: "parked" });
    expect(await cancel(String(id), false)).toEqual({
      events: [],
      told: { by: "alert", type: "warning", title: "Offline Mode", message: OFFLINE_CANCEL_TEXT },
      done: false,
    });
    expect(statuses()).toEqual([[id, "parked"]]);
  });

  it("offline, an order still on this till: marked cancelled in the local store", async () => {
    sale.desk.orders.orders.set("POSX1", entryToRecord(OFFLINE_ORDER));
    expect(await cancel("POSX1", false)).toEqual(cancelled("POSX1"));
    expect(stored()).toEqual([["POSX1", "modified", "cancelled"]]);
    expect(statuses()).toEqual([]);
  });

  it("online, an order still on this till: marked cancelled, then replayed: gone from the store, never sent", async () => {
    sale.desk.orders.orders.set("POSX1", entryToRecord(OFFLINE_ORDER));
    expect(await cancel("POSX1")).toEqual(cancelled("POSX1"));
    expect(statuses()).toEqual([]);
    expect(stored()).toEqual([]);
  });

  it("online, an offline order the store no longer holds and the cloud never got: not synced", async () => {
    expect(await cancel("POSX1")).toEqual(failed(NOT_SYNCED_TEXT));
  });

  it("refused by the cloud: Cancel Failed with the text between the dashes, the order kept", async () => {
    const id = sale.cloud.addOrder({ status: "parked" });
    sale.cloud.addRule({
      method: "PUT",
      path: `/api/v1/orders/${id}`,
      status: 500,
      body: { message: "500 - Orders are locked" },
    });
    expect(await cancel(String(id))).toEqual(failed("Orders are locked"));
    expect(statuses()).toEqual([[id, "parked"]]);
  });
});
