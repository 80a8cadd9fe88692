// The menu screen with 5,000 dishes in 20 categories in the real window,
// timed as screenTiming.ts says: first render from the items' answer mark to
// the painted grid, and each search keystroke to the painted filtered grid.
// A category chip is timed the same way: from its click to the first frame
// painted after the narrowed grid is drawn.
import { it } from "vitest";
import { waitFor, type App } from "../harness";
import { fixtureDish, serveMenu } from "../dashboard";
import { benchApp, benchScreen, type ScreenUnderTest } from "./screenTiming";
import { recordFigures } from "./summary";

const DISHES = 5000;
const CATEGORIES = 20;
const RENDERS = 7;
const CHIP_PRESSES = 10;
const QUERY = "dish 49";
const TARGET_MS = 100;
const CARDS = 'section[aria-label="Menu items"] [data-menu-index]';
const CHIPS = '[aria-label="categories"] .mm-chip';
const MENU_SCREEN: ScreenUnderTest = {
  path: "/dashboard/menu",
  away: "/dashboard/printer-canvas",
  // The screen marks each set's items as they arrive (MENU_ITEMS_ANSWER_MARK).
  answerMark: "menu:items-answer",
  entries: CARDS,
  searchField: 'input[aria-label="Search menu items"]',
};

const dishes = () =>
  Array.from({ length: DISHES }, (_, at) =>
    fixtureDish(at + 1, `Dish ${at + 1}`, `Category ${String(at % CATEGORIES).padStart(2, "0")}`),
  );

// The grid draws only the cards in view; each card's `aria-setsize` counts them all.
const shownCount = (app: App) =>
  app.browser.execute(
    (s) => Number(document.querySelector(s)?.getAttribute("aria-setsize") ?? 0),
    CARDS,
  );

const started = benchApp({
  serve: (cloud) => serveMenu(cloud, ["Default"], dishes()),
  path: MENU_SCREEN.path,
  ready: async (app) => (await shownCount(app)) === DISHES,
  what: "the first grid",
  timeout: 120_000,
});

/** Presses chips one after another, each narrowing the grid to its category; times each press. */
async function timeChipPresses(app: App, presses: number): Promise<number[]> {
  await app.browser.execute((selector: string) => {
    const times: number[] = [];
    (window as unknown as { __chipTimes: number[] }).__chipTimes = times;
    document.addEventListener(
      "click",
      (event) => {
        if (!(event.target instanceof Element) || !event.target.matches(selector)) return;
        const down = performance.now();
        // React draws the narrowed grid while handling the click; the frame
        // after it shows the result.
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => times.push(performance.now() - down);
          channel.port2.postMessage(null);
        });
      },
      { capture: true },
    );
  }, CHIPS);
  const chips = await app.browser.$$(CHIPS);
  const count = await chips.length;
  for (let at = 0; at < presses; at++) {
    await chips[at % count].click();
    await waitFor(
      async () =>
        (await app.browser.execute(
          () => (window as unknown as { __chipTimes: number[] }).__chipTimes.length,
        )) ===
          at + 1 && (await shownCount(app)) === DISHES / CATEGORIES,
      `chip ${at + 1} drawn`,
    );
  }
  return app.browser.execute(() => (window as unknown as { __chipTimes: number[] }).__chipTimes);
}

it("prints the menu screen's render, search and category chip figures", async () => {
  const app = started();
  // Each timed render waits in the page for a whole read of the 5,000 dishes.
  await app.browser.setTimeout({ script: 120_000 });
  await benchScreen(app, MENU_SCREEN, {
    name: "menu screen",
    size: `${DISHES} dishes in ${CATEGORIES} categories`,
    renders: RENDERS,
    query: QUERY,
    targetMs: TARGET_MS,
  });
  const shown = await shownCount(app);
  if (shown === DISHES) throw new Error(`"${QUERY}" did not filter the grid`);
  // The driver's own clearing never reaches the page's state: select and delete.
  await (await app.browser.$(MENU_SCREEN.searchField)).click();
  await app.browser.keys(["Control", "a"]);
  await app.browser.keys("Backspace");
  await waitFor(async () => (await shownCount(app)) === DISHES, "the whole grid again");

  const sorted = (await timeChipPresses(app, CHIP_PRESSES)).sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const worst = sorted[sorted.length - 1];
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  const target = `≤ ${TARGET_MS} ms`;
  recordFigures([
    { figure: "menu screen: category chip median", target, value: ms(median) },
    { figure: "menu screen: category chip worst", target, value: ms(worst) },
  ]);
  console.log(
    `\nMenu screen category chip (${sorted.length}, target ${target}): ` +
      `median ${ms(median)}, worst ${ms(worst)}\n`,
  );
}, 900_000);
