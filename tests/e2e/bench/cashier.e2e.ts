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
// Printed and added to `make bench`'s table, not asserted.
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

/** Types the dish's name into the search field, so its card is on screen, and taps it. */
async function tapDish(n: number): Promise<void> {
  const search = await dashboard.shown('input[placeholder="Search menu items..."]');
  await search.setValue(dishName(n));
  await (await dashboard.shown(`[data-menu-index][aria-label="${dishName(n)}"]`)).click();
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

/**
 * One press of `label` on a fresh 2-line cart, its print `connections` long:
 * press → last byte, in ms. Without `connections` (the warm-up) it waits for
 * every connection the press makes and answers their number instead.
 */
async function pressToPaper(
  label: string,
  dishPair: [number, number],
  connections?: number,
): Promise<number> {
  for (const n of dishPair) await tapDish(n);
  await waitFor(async () => (await cartLines()) === 2, "the two-line cart");
  const before = printer.connections();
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
  return performance.timeOrigin + printer.lastByteAt() - (await pressedAt());
}

/** Taps a dish not in the cart: tap → first frame painted with its line, in ms. */
async function tapToLine(n: number): Promise<number> {
  const search = await dashboard.shown('input[placeholder="Search menu items..."]');
  await search.setValue(dishName(n));
  const card = await dashboard.shown(`[data-menu-index][aria-label="${dishName(n)}"]`);
  await app.browser.execute(() => {
    const page = window as unknown as { __tap?: { at?: number; drawn?: number } };
    const tap: { at?: number; drawn?: number } = {};
    page.__tap = tap;
    const lines = () => document.querySelectorAll("input[data-cart-line-id]").length;
    const count = lines();
    document.addEventListener("click", (event) => (tap.at = event.timeStamp), {
      once: true,
      capture: true,
    });
    const observer = new MutationObserver(() => {
      if (lines() <= count) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => (tap.drawn = performance.now());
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
  return tap.drawn! - tap.at!;
}

/** A start of a host signed in (the profile of the first): launch → first frame with dishes, in ms. */
async function startToDishes(): Promise<number> {
  const launchedAt = epochNow();
  const started = await launch(app.profile);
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
  await started.app.stop();
  return drawnAt - launchedAt;
}

const stats = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
};
const ms = (value: number) => `${value.toFixed(0)} ms`;

it("prints what a cashier waits for", { timeout: 900_000 }, async () => {
  const rows: [string, string, number[]][] = [];

  for (const [label, figure] of [
    ["Print KOT", "Print KOT, 2 lines → last byte"],
    ["Cash", "Cash, 2 lines → receipt's last byte"],
  ]) {
    const connections = await pressToPaper(label, [1, 2]); // warm-up
    const times: number[] = [];
    for (let i = 0; i < PRESSES; i++) {
      times.push(await pressToPaper(label, [3 + i, 4 + i], connections));
    }
    rows.push([figure, "≤ 150 ms median", times]);
  }

  const taps: number[] = [];
  for (const n of TAPPED) taps.push(await tapToLine(n));
  rows.push([`dish tap → cart line drawn (${DISHES} dishes)`, "≤ 40 ms, worst ≤ 80 ms", taps]);

  const starts: number[] = [];
  for (let i = 0; i < STARTS; i++) starts.push(await startToDishes());
  rows.push(["start, signed in → dishes drawn", "≤ 1.5 s median", starts]);

  const figures: Figure[] = [];
  const lines: string[] = [];
  for (const [figure, target, times] of rows) {
    const { median, worst } = stats(times);
    figures.push({
      figure: `cashier: ${figure} (median / worst)`,
      target,
      value: `${ms(median)} / ${ms(worst)}`,
    });
    lines.push(`${figure}: median ${ms(median)}, worst ${ms(worst)} (${times.length} runs)`);
  }
  recordFigures(figures);
  console.log(`\nWhat a cashier waits for\n  ${lines.join("\n  ")}\n`);
});
