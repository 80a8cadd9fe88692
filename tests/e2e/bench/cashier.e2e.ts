// What a cashier feels, end to end, in the real window against the run's
// fixture cloud (5,000 dishes) and a loopback TCP printer saved for every
// print. Times are taken on one clock, milliseconds since 1970 at high
// resolution (the page's `performance.timeOrigin + now()`, this process's
// alike), so a press timed in the page and a byte received here compare:
//   - "Print KOT" on a 2-line cart: from the press's event to the printer's
//     last byte;
//   - "Cash" on a 2-line cart: from the press to the receipt's last byte;
//   - a dish tapped: from the tap's event to the first frame painted with its
//     new cart line (20 taps, each a dish not yet in the cart);
//   - a start, signed in: from the host's launch to the first frame painted
//     with dishes (the WebDriver session's own start included).
// Last, on the same order screen, how long the window stands still while a
// script reads 5,000 offline orders, through the bridge global and through
// the page's offline order service, beside its frame gap with no call.
// Printed and added to `make bench`'s table, not asserted. Where the time
// goes is printed beside each: when each request reached the cloud (its own
// log, on the same clock) and, for a start, the host process's start and the
// page's own steps and marks, as medians over the runs.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import {
  cartQuantities,
  dashboardApps,
  fixtureDish,
  PLAIN_BILLING,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";
import { cloudHost, waitFor, type App } from "../harness";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";
import { recordFigures, type Figure } from "./summary";

const DISHES = 5000;
const OFFLINE_ORDERS = 5000;
const LIST_CALLS = 5;
const PRESSES = 15;
const TAPS = 20;
const STARTS = 5;
/** The dishes of the 2-line carts, and those tapped one by one. */
const PAIRED = Array.from({ length: PRESSES + 3 }, (_, i) => i + 1);
const TAPPED = Array.from({ length: TAPS }, (_, i) => 100 + i);

const { binary, cloudUrl } = cloudHost();
const { launch, stopAll } = dashboardApps(binary);
let cloud: RemoteCloud;
let app: App;
let dashboard: Dashboard;
let printer: LoopbackPrinter;

const epochNow = () => performance.timeOrigin + performance.now();

/** One step of a run: what happened, in ms since 1970. */
interface Step {
  what: string;
  at: number;
}

/** The cloud's requests since its last clear, as steps ("POST /api/v1/orders", ids as {n}). */
async function cloudSteps(): Promise<Step[]> {
  return (await cloud.requests()).map((request) => ({
    what: `${request.method} ${request.path.replace(/\/\d+(?=\/|$)/g, "/{n}")}`,
    at: Date.parse(request.receivedAt),
  }));
}

/**
 * Where the time of runs went: each step's median time after the run's
 * start, earliest first, with the run's end; a step that repeats within a
 * run is numbered, and one missing from some runs says in how many it was.
 */
function breakdown(runs: { start: number; end: number; steps: Step[] }[]): string {
  const offsets = new Map<string, number[]>();
  for (const run of runs) {
    const seen = new Map<string, number>();
    for (const step of [...run.steps].sort((a, b) => a.at - b.at)) {
      if (step.at < run.start || step.at > run.end) continue;
      const count = (seen.get(step.what) ?? 0) + 1;
      seen.set(step.what, count);
      const what = count === 1 ? step.what : `${step.what} (${count})`;
      offsets.set(what, [...(offsets.get(what) ?? []), step.at - run.start]);
    }
    offsets.set("end", [...(offsets.get("end") ?? []), run.end - run.start]);
  }
  const median = (values: number[]) =>
    [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  return [...offsets]
    .sort(([, a], [, b]) => median(a) - median(b))
    .map(
      ([what, values]) =>
        `+${median(values).toFixed(0)} ${what}` +
        (values.length < runs.length ? ` (${values.length} of ${runs.length} runs)` : ""),
    )
    .join(", ");
}

/**
 * When the newest host process whose home is `home` started, in ms since
 * 1970, from /proc; NaN when none is found.
 */
function hostStartedAt(home: string): number {
  let newest = -1;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("quillmar-e2e-host")) continue;
      if (!readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`))
        continue;
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      newest = Math.max(newest, Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[19]));
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  if (newest < 0) return NaN;
  const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
  const uptime = Number(readFileSync("/proc/uptime", "utf8").split(" ")[0]);
  return Date.now() - uptime * 1000 + (newest / ticksPerSecond) * 1000;
}

/** A name no other dish's name contains, so a search for it shows that dish alone. */
const dishName = (n: number) => `Dish ${n} Plate`;

function dishes() {
  return Array.from({ length: DISHES }, (_, at) =>
    fixtureDish(at + 1, dishName(at + 1), `Category ${at % 12}`, { price: 50 + (at % 300) }),
  );
}

beforeAll(async () => {
  cloud = connectCloud(cloudUrl);
  await cloud.reset();
  await cloud.setPreferences(PLAIN_BILLING);
  await serveMenu(cloud, ["Default"], dishes());
  // The dishes tapped are plain: no modifier dialog between a tap and its line.
  for (const n of [...PAIRED, ...TAPPED]) await serveNoModifiers(cloud, n);
  printer = await loopbackPrinter();
  ({ app, dashboard } = await launch());
  await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  await savePrinters(app, [
    { ...networkPrinter(printer.port, "80mm"), isConnected: true, printMethod: "all" },
  ]);
  await dashboard.shown("[data-menu-index]");
}, 120_000);
afterAll(async () => {
  await stopAll();
  printer?.server.close();
  await cloud?.reset();
});

const cartLines = async () => (await cartQuantities(app)).length;

/**
 * Types the dish's name over the search field's text, so its card is on
 * screen alone. Typed as keys over the selected text: a clear made by the
 * driver alone is not seen by the screen, whose next render puts the old
 * text back under the new keys.
 */
async function searchFor(n: number): Promise<void> {
  const field = 'input[placeholder="Search menu items..."]';
  await (await dashboard.shown(field)).click();
  await app.browser.keys(["Control", "a"]);
  await (await dashboard.shown(field)).addValue(dishName(n));
  await waitFor(
    async () => (await app.browser.$(field).getValue()) === dishName(n),
    `the search ${dishName(n)}`,
  );
}

/** Searches for the dish, taps it and waits for its cart line. */
async function tapDish(n: number): Promise<void> {
  await searchFor(n);
  const before = await cartLines();
  await (await dashboard.shown(`[data-menu-index][aria-label="${dishName(n)}"]`)).click();
  await waitFor(async () => (await cartLines()) > before, `${dishName(n)}'s cart line`);
}

/** Notes the time of the page's next click, the press about to be made. */
const watchPress = () =>
  app.browser.execute(() => {
    const page = window as unknown as { __pressedAt?: number };
    delete page.__pressedAt;
    document.addEventListener(
      "click",
      (event) => (page.__pressedAt = performance.timeOrigin + event.timeStamp),
      { once: true, capture: true },
    );
  });

const pressedAt = () =>
  app.browser.execute(() => (window as unknown as { __pressedAt?: number }).__pressedAt ?? NaN);

/** One timed run: its start and end, in ms since 1970, and the steps between. */
interface Run {
  start: number;
  end: number;
  steps: Step[];
}

const took = (run: Run) => run.end - run.start;

/**
 * One press of `label` on a fresh 2-line cart, its print `connections` long:
 * from the press to the last byte. Without `connections` (the warm-up) it
 * waits for every connection the press makes and answers their number instead.
 */
async function pressToPaper(label: string, dishPair: [number, number]): Promise<number>;
async function pressToPaper(
  label: string,
  dishPair: [number, number],
  connections: number,
): Promise<Run>;
async function pressToPaper(
  label: string,
  dishPair: [number, number],
  connections?: number,
): Promise<number | Run> {
  for (const n of dishPair) await tapDish(n);
  await waitFor(async () => (await cartLines()) === 2, "the two-line cart");
  const before = printer.connections();
  await cloud.clearRequests();
  await watchPress();
  await (await dashboard.buttonShowing(label)).click();
  await waitFor(async () => (await cartLines()) === 0, "the cleared cart", 15_000);
  if (connections === undefined) {
    await waitFor(async () => printer.connections() > before, "a print", 15_000);
    await new Promise((r) => setTimeout(r, 2_000));
    await printer.closed(15_000, printer.connections());
    return printer.connections() - before;
  }
  await printer.closed(15_000, before + connections);
  const start = await pressedAt();
  return { start, end: performance.timeOrigin + printer.lastByteAt(), steps: await cloudSteps() };
}

/** Taps a dish not in the cart: from the tap to the first frame painted with its line. */
async function tapToLine(n: number): Promise<Run> {
  await searchFor(n);
  const card = await dashboard.shown(`[data-menu-index][aria-label="${dishName(n)}"]`);
  await cloud.clearRequests();
  await app.browser.execute(() => {
    const page = window as unknown as { __tap?: { at?: number; drawn?: number } };
    const tap: { at?: number; drawn?: number } = {};
    page.__tap = tap;
    const lines = () => document.querySelectorAll("input[data-cart-line-id]").length;
    const count = lines();
    document.addEventListener(
      "click",
      (event) => (tap.at = performance.timeOrigin + event.timeStamp),
      { once: true, capture: true },
    );
    const observer = new MutationObserver(() => {
      if (lines() <= count) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => (tap.drawn = performance.timeOrigin + performance.now());
        channel.port2.postMessage(null);
      });
    });
    observer.observe(document.body, { childList: true, subtree: true });
  });
  await card.click();
  let tap: { at?: number; drawn?: number } = {};
  await waitFor(
    async () => {
      tap = await app.browser.execute(
        () => (window as unknown as { __tap: { at?: number; drawn?: number } }).__tap,
      );
      return tap.at !== undefined && tap.drawn !== undefined;
    },
    `${dishName(n)}'s cart line drawn`,
    15_000,
  );
  return { start: tap.at!, end: tap.drawn!, steps: await cloudSteps() };
}

/**
 * A start of a host signed in (the profile of the first): from the host's
 * launch to the first frame with dishes, with the host process's start and
 * the page's own steps.
 */
async function startToDishes(): Promise<Run> {
  await cloud.clearRequests();
  const launchedAt = epochNow();
  const started = await launch(app.profile);
  const hostAt = hostStartedAt(app.profile.home);
  let drawnAt = NaN;
  await waitFor(
    async () => {
      const seen = await started.app.browser
        .execute(() =>
          document.querySelector("[data-menu-index]") === null
            ? null
            : performance.timeOrigin + performance.now(),
        )
        .catch(() => null);
      if (seen === null) return false;
      drawnAt = seen;
      return true;
    },
    "the dishes after a start",
    60_000,
  );
  const page = await started.app.browser.execute(() => {
    const timing = performance.timing;
    // The page's own marks (the order screen marks its menu answer).
    const marks = performance
      .getEntriesByType("mark")
      .map((entry) => ({ what: entry.name, at: performance.timeOrigin + entry.startTime }));
    return {
      navigation: performance.timeOrigin,
      domContentLoaded: timing.domContentLoadedEventEnd,
      load: timing.loadEventEnd,
      steps: marks,
    };
  });
  await started.app.stop();
  const steps: Step[] = [
    { what: "host process", at: hostAt },
    { what: "page navigation", at: page.navigation },
    { what: "DOMContentLoaded", at: page.domContentLoaded },
    { what: "load", at: page.load },
    ...page.steps,
    ...(await cloudSteps()),
  ].filter((step) => Number.isFinite(step.at) && step.at > 0);
  return { start: launchedAt, end: drawnAt, steps };
}

/** How long the window stood still while a long list was read, beside its idle gap. */
interface ListStall {
  /** The longest gap between two animation frames over a second with no call. */
  idleMs: number;
  /** The longest gap while the calls ran. */
  longestMs: number;
  medianCallMs: number;
  rows: number;
}

/**
 * LIST_CALLS reads of the offline orders, one after the other, on the order
 * screen as it runs: through the bridge global itself, as any script of the
 * page may call it, or through the page's offline order service (the typed
 * command module).
 */
async function listStall(via: "global" | "service"): Promise<ListStall> {
  return app.browser.executeAsync(
    async (how: string, calls: number, done: (stall: ListStall) => void) => {
      const page = window as unknown as {
        __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> };
        __QUILLMAR_E2E__: { offlineOrderService: { getOfflineOrders(): Promise<unknown[]> } };
      };
      const read = () =>
        how === "global"
          ? (page.__QUILLMAR__.invoke("get_offline_orders", {}) as Promise<unknown[]>)
          : page.__QUILLMAR_E2E__.offlineOrderService.getOfflineOrders();
      const frame = () => new Promise<number>((resolve) => requestAnimationFrame(resolve));
      let watching = true;
      let longest = 0;
      const watcher = (async () => {
        let last = await frame();
        while (watching) {
          const now = await frame();
          longest = Math.max(longest, now - last);
          last = now;
        }
      })();
      await frame();
      await frame();
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const idleMs = longest;
      longest = 0;
      const times: number[] = [];
      let rows = 0;
      for (let i = 0; i < calls; i++) {
        const t0 = performance.now();
        rows = (await read()).length;
        times.push(performance.now() - t0);
      }
      await frame();
      watching = false;
      await watcher;
      times.sort((a, b) => a - b);
      done({ idleMs, longestMs: longest, medianCallMs: times[Math.floor(calls / 2)], rows });
    },
    via,
    LIST_CALLS,
  );
}

const stats = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
};
const ms = (value: number) => `${value.toFixed(0)} ms`;

it("prints what a cashier waits for", { timeout: 900_000 }, async () => {
  const rows: [string, string, Run[]][] = [];

  for (const [label, figure] of [
    ["Print KOT", "Print KOT, 2 lines → last byte"],
    ["Cash", "Cash, 2 lines → receipt's last byte"],
  ]) {
    const connections = await pressToPaper(label, [1, 2]); // warm-up
    const runs: Run[] = [];
    for (let i = 0; i < PRESSES; i++) {
      runs.push(await pressToPaper(label, [3 + i, 4 + i], connections));
    }
    rows.push([figure, "≤ 150 ms median", runs]);
  }

  const taps: Run[] = [];
  for (const n of TAPPED) taps.push(await tapToLine(n));
  rows.push([`dish tap → cart line drawn (${DISHES} dishes)`, "≤ 40 ms, worst ≤ 80 ms", taps]);

  const starts: Run[] = [];
  for (let i = 0; i < STARTS; i++) starts.push(await startToDishes());
  rows.push(["start, signed in → dishes drawn", "≤ 1.5 s median", starts]);

  // The long list last: the stores of the first host get OFFLINE_ORDERS
  // orders, which the order screen never replays by itself.
  const dataDir = join(app.profile.dataHome, "com.quillmar.restaurant-management");
  execFileSync(join(process.cwd(), "native/build/list_replies"), [
    "seed",
    dataDir,
    String(OFFLINE_ORDERS),
    "0",
  ]);
  const stalls: [string, ListStall][] = [];
  for (const [via, name] of [
    ["global", "window.__QUILLMAR__.invoke"],
    ["service", "the offline order service"],
  ] as const) {
    const stall = await listStall(via);
    if (stall.rows !== OFFLINE_ORDERS) {
      throw new Error(`${name}: the page got ${stall.rows} orders, not ${OFFLINE_ORDERS}`);
    }
    stalls.push([`get_offline_orders (${OFFLINE_ORDERS}) through ${name}`, stall]);
  }

  const figures: Figure[] = [];
  const lines: string[] = [];
  for (const [figure, target, runs] of rows) {
    const { median, worst } = stats(runs.map(took));
    figures.push({
      figure: `cashier: ${figure} (median / worst)`,
      target,
      value: `${ms(median)} / ${ms(worst)}`,
    });
    lines.push(
      `${figure}: median ${ms(median)}, worst ${ms(worst)} (${runs.length} runs)\n` +
        `    where the time goes (ms after the start, medians): ${breakdown(runs)}`,
    );
  }
  for (const [figure, stall] of stalls) {
    figures.push({
      figure: `order screen: ${figure}, longest frame gap`,
      target: "≤ idle gap + 16 ms",
      value:
        `${stall.longestMs.toFixed(0)} ms (idle ${stall.idleMs.toFixed(0)} ms: ` +
        `${(stall.longestMs - stall.idleMs).toFixed(0)} ms over it)`,
    });
    lines.push(
      `${figure}: longest frame gap ${ms(stall.longestMs)} (idle ${ms(stall.idleMs)}), ` +
        `call ${ms(stall.medianCallMs)} (median of ${LIST_CALLS})`,
    );
  }
  recordFigures(figures);
  console.log(`\nWhat a cashier waits for\n  ${lines.join("\n  ")}\n`);
});
