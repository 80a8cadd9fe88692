// Soak of the offline-order replay: 200 sales a till kept while the cloud was
// out of reach, replayed to the fixture cloud while a fifth of its answers
// are lost on the way and the till is switched off in the middle of a replay
// several times. Whatever happened, each sale must end as one cloud order
// with all its lines and as many live bills as it was paid (a cancelled one:
// its cloud order marked "admin_modified" with no live bill, or nothing when
// it never reached the cloud), and the till's store must end empty.
//
// Prints one line per figure ("offline replay soak: …"), adds the figures to
// `make bench`'s closing table, and fails when any count is off.
// QUILLMAR_SOAK_SEED repeats another run (the default is fixed).
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CloudOrderRecord } from "../fixtures/cloud.mjs";
import { recordFigures } from "../e2e/bench/summary";
import { billingService } from "../../src/services/billingService";
import {
  entryBill,
  offlineOrderService,
  type OfflineOrderEntry,
} from "../../src/services/offlineOrderService";
import { orderApiService } from "../../src/services/orderApiService";
import { fakeOrdersStore, type FakeOrdersStore } from "../../src/testing/fakeStores";
import { installFixtureHost, useFixtureCloud } from "../../src/testing/fixtureHost";

const SEED = Number(process.env.QUILLMAR_SOAK_SEED ?? 20261217);
const DROP_RATE = 0.2;
/** Replays under lost answers before the last one on a clean line; the store empties long before. */
const MAX_ROUNDS = 60;
/** Replays (counted from 0) in which the till is switched off at a random call. */
const SWITCHED_OFF_IN = new Set([0, 1, 2, 4, 6]);
const SWITCHED_OFF = "the till was switched off";

/**
 * new-kitchen: a new order sent to the kitchen, not paid; new-paid: a new
 * order paid at the till; resumed-*: a cloud order taken online with one
 * dish, two more added offline, then sent to the kitchen or paid;
 * cancelled-in-cloud: a cloud order (every other one already billed)
 * cancelled offline; cancelled-never-sent: a sale cancelled before any
 * replay sent it.
 */
type Kind =
  | "new-kitchen"
  | "new-paid"
  | "resumed-kitchen"
  | "resumed-paid"
  | "cancelled-in-cloud"
  | "cancelled-never-sent";

const MIX: [Kind, number][] = [
  ["new-kitchen", 50],
  ["new-paid", 50],
  ["resumed-kitchen", 20],
  ["resumed-paid", 20],
  ["cancelled-in-cloud", 30],
  ["cancelled-never-sent", 30],
];
const SALES = MIX.reduce((sum, [, count]) => sum + count, 0);

/** A line as dish × quantity. */
type Line = [menuItemId: number, quantity: number];

/** The cloud order a sale must end as. */
interface Expected {
  /** The cloud order the sale resumed or cancelled; otherwise it is found by temp id. */
  id?: number;
  status: string;
  lines: Line[];
  liveBills: number;
}

interface Sale {
  kind: Kind;
  entry: OfflineOrderEntry;
  /** Null: the cloud must hold nothing of it. */
  expected: Expected | null;
}

/** A small repeatable random source (mulberry32): numbers from 0 up to 1. */
function randomSource(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const UNIT_PRICE = 120;

/** `count` different dishes of the seeded menus, one to three of each. */
function dishes(random: () => number, count: number): Line[] {
  const ids = [1, 2, 3, 4, 5];
  for (let i = ids.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [ids[i], ids[j]] = [ids[j], ids[i]];
  }
  return ids.slice(0, count).map((id) => [id, 1 + Math.floor(random() * 3)]);
}

const bodyLine = ([menuItemId, quantity]: Line) => ({
  menu_item_id: menuItemId,
  quantity,
  selected_modifiers: [],
});

/** An entry as the till stores a sale: the order body, the bill as computed offline. */
function tillEntry(
  tempId: string,
  timestamp: number,
  lines: Line[],
  orderStatus: string,
  paid: boolean,
  extra: Partial<OfflineOrderEntry["orderData"]> = {},
): OfflineOrderEntry {
  const table = String(1 + (timestamp % 12));
  const subtotal = lines.reduce((sum, [, quantity]) => sum + quantity * UNIT_PRICE, 0);
  const tax = Math.round(subtotal * 0.025 * 100) / 100;
  return {
    tempId,
    orderData: {
      items: lines.map(bodyLine),
      table_no: table,
      order_instructions: "",
      order_type: "dine_in",
      temp_client_id: tempId,
      status: orderStatus,
      loyalty_customer_phone: null,
      ...extra,
    },
    status: "pending_create",
    timestamp,
    retryCount: 0,
    displayId: tempId.slice(-6),
    itemCount: lines.reduce((sum, [, quantity]) => sum + quantity, 0),
    tableNo: table,
    orderType: "dine_in",
    createdAt: new Date(timestamp).toISOString(),
    totalAmount: subtotal + 2 * tax,
    billSubtotal: subtotal,
    billCgst: tax,
    billSgst: tax,
    billPaymentMode: timestamp % 2 === 0 ? "cash" : "upi",
    isFinalized: paid,
    kotPrinted: true,
  };
}

/**
 * The till's power, between the page and its host: once switched off at the
 * `cutAt`-th host call of a replay, every call fails until it is switched on
 * again. The call at the cut either never ran or ran with its outcome lost
 * (a store write done, a request that reached the cloud).
 */
function installPowerSwitch() {
  const bridge = window.__QUILLMAR__!;
  const invoke = bridge.invoke.bind(bridge);
  let calls = 0;
  let cutAt = Infinity;
  let cutRuns = false;
  let off = false;
  let cuts = 0;
  window.__QUILLMAR__ = {
    ...bridge,
    invoke: async (command, args) => {
      if (off) throw new Error(SWITCHED_OFF);
      calls += 1;
      if (calls < cutAt) return invoke(command, args);
      off = true;
      cuts += 1;
      if (cutRuns) await invoke(command, args).catch(() => undefined);
      throw new Error(SWITCHED_OFF);
    },
  };
  return {
    switchOffAt(call: number, callRuns: boolean) {
      calls = 0;
      cutAt = call;
      cutRuns = callRuns;
    },
    switchOn() {
      cutAt = Infinity;
      off = false;
    },
    get cuts() {
      return cuts;
    },
  };
}

const lineText = (lines: Line[]) =>
  lines.length === 0 ? "none" : lines.map(([id, q]) => `${id}×${q}`).join(" ");

const heldLines = (order: CloudOrderRecord): Line[] =>
  order.items.filter((l) => l.deleted !== true).map((l) => [l.menu_item_id, l.quantity]);

/** How many of `wanted` are not in `held`, each line counted once (a multiset difference). */
function linesNotIn(wanted: Line[], held: Line[]): number {
  const left = held.map(([id, q]) => `${id}×${q}`);
  let missing = 0;
  for (const [id, q] of wanted) {
    const at = left.indexOf(`${id}×${q}`);
    if (at < 0) missing += 1;
    else left.splice(at, 1);
  }
  return missing;
}

describe("offline replay soak", () => {
  const fixture = useFixtureCloud();
  let store: FakeOrdersStore;
  const print = console.log.bind(console);

  beforeEach(() => {
    // The replay logs every lost answer and refused call: thousands of lines.
    for (const level of ["log", "info", "debug", "warn", "error"] as const) {
      vi.spyOn(console, level).mockImplementation(() => {});
    }
    store = fakeOrdersStore();
    installFixtureHost(fixture.cloud, store.commands);
  });
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it(`${SALES} offline sales end as their cloud orders, lines and bills`, async () => {
    const cloud = fixture.cloud;
    const random = randomSource(SEED);
    const say = (text: string) => print(`offline replay soak: ${text}`);

    // ---- the sales, as the till stored them ----
    const kinds = MIX.flatMap(([kind, count]) => Array<Kind>(count).fill(kind));
    for (let i = kinds.length - 1; i > 0; i--) {
      const j = Math.floor(random() * (i + 1));
      [kinds[i], kinds[j]] = [kinds[j], kinds[i]];
    }
    const start = Date.now() - SALES * 1_000;
    const sales: Sale[] = [];
    let cancelledBilled = 0;
    for (const [i, kind] of kinds.entries()) {
      const tempId = `TILL1-${String(i + 1).padStart(4, "0")}`;
      const timestamp = start + i * 1_000;
      if (kind === "new-kitchen" || kind === "new-paid") {
        const paid = kind === "new-paid";
        const lines = dishes(random, 1 + Math.floor(random() * 4));
        sales.push({
          kind,
          entry: tillEntry(tempId, timestamp, lines, paid ? "completed" : "in_progress", paid),
          expected: { status: paid ? "completed" : "in_progress", lines, liveBills: paid ? 1 : 0 },
        });
      } else if (kind === "resumed-kitchen" || kind === "resumed-paid") {
        const paid = kind === "resumed-paid";
        const lines = dishes(random, 3);
        const id = cloud.addOrder({
          temp_client_id: `ONLINE-${i + 1}`,
          items: [bodyLine(lines[0])],
        });
        sales.push({
          kind,
          entry: tillEntry(tempId, timestamp, lines, paid ? "completed" : "in_progress", paid, {
            backend_order_id: id,
          }),
          expected: {
            id,
            status: paid ? "completed" : "in_progress",
            lines,
            liveBills: paid ? 1 : 0,
          },
        });
      } else if (kind === "cancelled-in-cloud") {
        const lines = dishes(random, 2);
        const id = cloud.addOrder({
          temp_client_id: `ONLINE-${i + 1}`,
          items: [bodyLine(lines[0])],
        });
        // Every other one was paid online before the till cancelled it: its bill must be voided.
        if (cancelledBilled++ % 2 === 0) {
          await billingService.finalizeBilling(
            entryBill({ totalAmount: UNIT_PRICE, billSubtotal: UNIT_PRICE }, id),
          );
        }
        const entry = tillEntry(tempId, timestamp, lines, "cancelled", false, {
          backend_order_id: id,
        });
        sales.push({
          kind,
          entry: { ...entry, status: "modified" },
          expected: { id, status: "admin_modified", lines: [lines[0]], liveBills: 0 },
        });
      } else {
        const entry = tillEntry(tempId, timestamp, dishes(random, 2), "cancelled", false);
        sales.push({ kind, entry: { ...entry, status: "modified" }, expected: null });
      }
    }
    for (const sale of sales) await offlineOrderService.saveOfflineOrder(sale.entry);
    expect(store.orders.size).toBe(SALES);

    // ---- the replay: lost answers, the till switched off now and then ----
    const power = installPowerSwitch();
    cloud.setDropRate(DROP_RATE, SEED);
    let replayMs = 0;
    const replay = async () => {
      const began = performance.now();
      await offlineOrderService.syncOfflineOrders(orderApiService);
      replayMs += performance.now() - began;
    };
    let rounds = 0;
    while (rounds < MAX_ROUNDS && store.orders.size > 0) {
      if (SWITCHED_OFF_IN.has(rounds)) {
        // A replay makes five or more host calls per entry it sends: the cut
        // falls anywhere in its first four per entry left, so it does fall.
        const call = 1 + Math.floor(random() * 4 * store.orders.size);
        power.switchOffAt(call, random() < 0.5);
      }
      await replay();
      power.switchOn();
      rounds += 1;
    }
    const leftAfterLossyRounds = store.orders.size;
    cloud.setDropRate(0);
    await replay();

    // ---- what the cloud holds ----
    const orders = cloud.orders();
    const liveBills = cloud.bills().filter((b) => !b.voided);
    const billsOf = (held: CloudOrderRecord[]) =>
      held.reduce((sum, o) => sum + liveBills.filter((b) => b.order_id === o.id).length, 0);
    const expectedCount = sales.filter((s) => s.expected !== null).length;
    let found = 0;
    let wrongStatus = 0;
    let linesExpected = 0;
    let linesMissing = 0;
    let linesExtra = 0;
    let wrongBills = 0;
    const faults: string[] = [];
    for (const { kind, entry, expected } of sales) {
      const held = orders.filter((o) =>
        expected?.id !== undefined ? o.id === expected.id : o.temp_client_id === entry.tempId,
      );
      const holding =
        held.length === 0
          ? "nothing"
          : held
              .map((o) => `order ${o.id} ${o.status} lines ${lineText(heldLines(o))}`)
              .join("; ") + `; live bills ${billsOf(held)}`;
      const fault = (what: string) =>
        faults.push(`${kind} ${entry.tempId}: ${what}; the cloud held ${holding}`);
      if (expected === null) {
        if (held.length > 0) fault("expected no cloud order");
        continue;
      }
      linesExpected += expected.lines.length;
      if (held.length === 0) {
        linesMissing += expected.lines.length;
        if (expected.liveBills !== 0) wrongBills += 1;
        fault("its order is missing");
        continue;
      }
      found += 1;
      if (held.length > 1) fault(`${held.length} orders instead of one`);
      const order = held[0];
      const lines = heldLines(order);
      const missing = linesNotIn(expected.lines, lines);
      const extra = linesNotIn(lines, expected.lines);
      linesMissing += missing;
      linesExtra += extra;
      if (missing + extra > 0) fault(`expected lines ${lineText(expected.lines)}`);
      if (order.status !== expected.status) {
        wrongStatus += 1;
        fault(`expected status ${expected.status}`);
      }
      if (billsOf(held) !== expected.liveBills) {
        wrongBills += 1;
        fault(`expected ${expected.liveBills} live bill(s)`);
      }
    }
    const extraOrders = orders.length - found;
    const left = store.orders.size;
    const perOrderMs = replayMs / SALES;

    say(
      `seed ${SEED}, ${SALES} sales (${MIX.map(([k, n]) => `${n} ${k}`).join(", ")}), ` +
        `drop rate ${DROP_RATE}`,
    );
    say(
      `replays ${rounds} lossy + 1 clean, till switched off in ${power.cuts} of them, ` +
        `entries left before the clean replay ${leftAfterLossyRounds}`,
    );
    say(`orders expected ${expectedCount} found ${found}`);
    say(`orders extra ${extraOrders}`);
    say(`orders with a wrong status ${wrongStatus}`);
    say(`lines missing ${linesMissing} of ${linesExpected}`);
    say(`lines extra ${linesExtra}`);
    say(`orders with a wrong bill count ${wrongBills}`);
    say(`offline entries left ${left}`);
    say(`replay time per order ${perOrderMs.toFixed(2)} ms`);
    for (const fault of faults.slice(0, 30)) say(`fault: ${fault}`);
    if (faults.length > 30) say(`fault: … and ${faults.length - 30} more`);

    recordFigures([
      {
        figure: "offline replay: orders found / expected",
        target: "all",
        value: `${found} / ${expectedCount}`,
      },
      { figure: "offline replay: extra cloud orders", target: "0", value: String(extraOrders) },
      { figure: "offline replay: lines missing", target: "0", value: String(linesMissing) },
      {
        figure: "offline replay: orders with a wrong bill count",
        target: "0",
        value: String(wrongBills),
      },
      { figure: "offline replay: entries left", target: "0", value: String(left) },
      {
        figure: "offline replay: time per order",
        target: "—",
        value: `${perOrderMs.toFixed(2)} ms`,
      },
    ]);

    expect({
      found,
      extraOrders,
      wrongStatus,
      linesMissing,
      linesExtra,
      wrongBills,
      left,
    }).toEqual({
      found: expectedCount,
      extraOrders: 0,
      wrongStatus: 0,
      linesMissing: 0,
      linesExtra: 0,
      wrongBills: 0,
      left: 0,
    });
  });
});
