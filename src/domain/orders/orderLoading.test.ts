import { describe, expect, it, vi } from "vitest";
import {
  loadExistingOrder,
  loadForModification,
  NO_ORDER_DETAILS,
  OFFLINE_ORDER_NOT_FOUND,
  type LoadRules,
  type LoadServices,
  type StoredOrder,
} from "./orderLoading";
import type { OrderEvent } from "./orderReducer";
import type { RecentOrderStatus } from "./recentOrderRows";

type Entry = StoredOrder & { lines: Record<string, unknown>[] };

const stored: Entry[] = [
  {
    tempId: "POSA1B2040226001",
    status: "pending_create",
    orderData: { sequence_no: 4 },
    lines: [{ menu_item_id: 7, menu_item_name: "Dal", quantity: 2, item_price: 90 }],
  },
];

/** The stores of one case: the local orders, the cloud's order 57, and what each was asked. */
function stores(local: Entry[] | Error = stored) {
  const asked: unknown[] = [];
  const services: LoadServices<Entry> = {
    offlineOrders: () => (local instanceof Error ? Promise.reject(local) : Promise.resolve(local)),
    cloudOrder: (id) => {
      asked.push(id);
      if (id !== 57) return Promise.reject(new Error("Order not found"));
      return Promise.resolve({
        status: "in_progress",
        sequence_no: 12,
        items: [{ menu_item_id: 3, menu_item_name: "Naan", quantity: 1, item_price: 40 }],
      });
    },
    menu: () => Promise.resolve([]),
  };
  return { services, asked };
}

const standard: LoadRules<Entry> = { offlineLines: (e) => e.lines, keepsTokenNumber: true };
const token: LoadRules<Entry> = { ...standard, keepsTokenNumber: false };

const loaded = (events: OrderEvent[]) => {
  const [event] = events;
  if (event.type !== "orderLoaded") throw new Error(`not loaded: ${event.type}`);
  return { ...event, lines: event.lines.map((l) => [l.name, l.quantity, l.isPrinted]) };
};

interface Ask {
  orderId: string | number;
  isOnline: boolean;
  rules: LoadRules<Entry>;
  status?: RecentOrderStatus;
}

describe("a resumed order", () => {
  it.each<[string, Ask, Record<string, unknown> | null, unknown[]]>([
    [
      "offline, an offline id: the local order, its id kept as the temp id, parked while uncreated",
      { orderId: "POSA1B2040226001", isOnline: false, rules: standard },
      {
        orderId: "POSA1B2040226001",
        tempOrderId: "POSA1B2040226001",
        status: "parked",
        token: 4,
        lines: [["Dal", 2, false]],
      },
      [],
    ],
    [
      "online, the cloud order with its token number; sent lines come back printed",
      { orderId: 57, isOnline: true, rules: standard, status: "in_progress" },
      {
        orderId: "57",
        tempOrderId: undefined,
        status: "in_progress",
        token: 12,
        lines: [["Naan", 1, true]],
      },
      [57],
    ],
    [
      "on a screen without token numbers, none is taken",
      { orderId: 57, isOnline: true, rules: token },
      { orderId: "57", token: undefined },
      [57],
    ],
    [
      "online, an offline id is asked of the cloud as it is",
      { orderId: "POSA1B2040226001", isOnline: true, rules: standard },
      null,
      ["POSA1B2040226001"],
    ],
  ])("%s", async (_name, ask, expected, cloudAsked) => {
    const { services, asked } = stores();
    const summary = { id: String(ask.orderId), isOffline: false, tableNo: "5", status: ask.status };
    const run = loadExistingOrder(services, ask.rules, { ...ask, summary });
    if (expected === null) await expect(run).rejects.toThrow("Order not found");
    else expect(loaded(await run)).toMatchObject({ ...expected, table: "5", orderType: "dine_in" });
    expect(asked).toEqual(cloudAsked);
  });

  it("offline, an id the local store lacks: the not-found text", async () => {
    const { services } = stores([]);
    const summary = { id: "POSX", isOffline: true };
    await expect(
      loadExistingOrder(services, standard, { orderId: "POSX", summary, isOnline: false }),
    ).rejects.toThrow(OFFLINE_ORDER_NOT_FOUND);
  });
});

describe("a corrected copy", () => {
  it.each([
    [
      "of a stored offline order: its local lines, under the next -M id",
      { id: "POSA1B2040226001", isOffline: true, tempId: "POSA1B2040226001" },
      stored,
      { id: "POSA1B2040226001", isOffline: true },
      "POSA1B2040226001-M1",
      ["Dal"],
    ],
    [
      "of a cloud order: the cloud's lines, the ORD- prefix dropped from the copy's id",
      { id: "ORD-57", isOffline: false },
      stored,
      { id: "ORD-57", isOffline: false },
      "57-M1",
      ["Naan"],
    ],
    [
      "of an offline order when the local store cannot be read: the cloud's lines",
      { id: "57", isOffline: true, tempId: "POSB" },
      new Error("store locked"),
      { id: "POSB", isOffline: true },
      "POSB-M1",
      ["Naan"],
    ],
  ])("%s", async (_name, summary, local, source, tempOrderId, names) => {
    const { services } = stores(local);
    const unread = vi.fn();
    const [event] = await loadForModification(services, standard, summary, unread);
    expect(event).toMatchObject({ type: "modificationStarted", source, tempOrderId, table: null });
    if (event.type === "modificationStarted") {
      expect(event.lines.map((l) => [l.name, l.isPrinted])).toEqual(names.map((n) => [n, false]));
    }
    expect(unread).toHaveBeenCalledTimes(local instanceof Error ? 1 : 0);
  });

  it("without lines anywhere: the no-details text", async () => {
    const { services } = stores([]);
    await expect(
      loadForModification(services, standard, { id: "POSZ", isOffline: true }, vi.fn()),
    ).rejects.toThrow(NO_ORDER_DETAILS);
  });
});
