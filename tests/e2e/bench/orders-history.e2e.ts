// The order history panel of the dashboard home with 5,000 orders in the real
// window (the fixture answers them all, whatever `limit` asks). First render:
// from the moment the period's order list is in the page
// (ORDERS_ANSWER_MARK) to the first frame painted with rows. Search: from a
// key's keydown in the search field to the first frame painted after the
// filtered rows are drawn; a table or status choice likewise, from its change.
import { it } from "vitest";
import { waitFor, type App } from "../harness";
import { benchApp, benchScreen, type ScreenUnderTest } from "./screenTiming";
import { recordFigures } from "./summary";

const ORDERS = 5000;
const RENDERS = 7;
const QUERY = "4217";
const TARGET_MS = 100;
const HOME_PATH = "/dashboard/home";
const STATUSES = ["in_progress", "completed", "admin_modified", "parked", "refunded"];
const CHOICES = [
  { select: 'select[aria-label="All Tables"]', label: "Table 7" },
  { select: 'select[aria-label="All Status"]', label: "Completed" },
  { select: 'select[aria-label="All Tables"]', label: "All Tables" },
  { select: 'select[aria-label="All Status"]', label: "Refunded" },
  { select: 'select[aria-label="All Status"]', label: "All Status" },
];

function orders() {
  const now = Date.now();
  return Array.from({ length: ORDERS }, (_, at) => ({
    id: at + 1,
    sequence_no: at + 1,
    table_no: at % 25,
    status: STATUSES[at % STATUSES.length],
    total_amount: 100 + (at % 900),
    items: Array.from({ length: 1 + (at % 4) }, (_, n) => ({ menu_item_id: 1 + n, quantity: 1 })),
    created_at: new Date(now - at * 1000).toISOString(),
    updated_at: new Date(now - at * 1000).toISOString(),
  }));
}

const rowCount = (app: App) =>
  app.browser.execute(() => {
    const count = document.querySelector(".orders-history__count")?.textContent ?? "";
    return Number.parseInt(count, 10);
  });

/** Makes each choice in turn, timing its change to the first frame painted after it. */
async function timeChoices(app: App): Promise<number[]> {
  await app.browser.execute(() => {
    const times: number[] = [];
    (window as unknown as { __choiceTimes: number[] }).__choiceTimes = times;
    // Capturing on the window runs before React's own listener draws the rows.
    window.addEventListener(
      "change",
      () => {
        const at = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => times.push(performance.now() - at);
          channel.port2.postMessage(null);
        });
      },
      true,
    );
  });
  for (const [at, { select, label }] of CHOICES.entries()) {
    await (await app.browser.$(select)).selectByVisibleText(label);
    await waitFor(
      async () =>
        (await app.browser.execute(
          () => (window as unknown as { __choiceTimes: number[] }).__choiceTimes.length,
        )) ===
        at + 1,
      `"${label}" timed`,
    );
  }
  return app.browser.execute(
    () => (window as unknown as { __choiceTimes: number[] }).__choiceTimes,
  );
}

const started = benchApp({
  serve: (cloud) =>
    cloud.addRule({ method: "GET", path: "/api/v1/orders/recent", status: 200, body: orders() }),
  path: HOME_PATH,
  ready: async (app) => (await rowCount(app)) === ORDERS,
  what: "the first rows",
});

const ORDERS_PANEL: ScreenUnderTest = {
  path: HOME_PATH,
  away: "/dashboard/printer-canvas",
  answerMark: "orders-history:list-answer",
  entries: ".orders-history__row",
  searchField: 'input[aria-label="Search by Order ID..."]',
};

it("prints the order history's render, search and choice figures", async () => {
  const app = started();
  await benchScreen(app, ORDERS_PANEL, {
    name: "order history",
    size: `${ORDERS} orders`,
    renders: RENDERS,
    query: QUERY,
    targetMs: TARGET_MS,
  });
  if ((await rowCount(app)) === ORDERS) throw new Error(`"${QUERY}" did not filter the rows`);

  // The choices narrow the whole list, not the search's few rows.
  const search = await app.browser.$(ORDERS_PANEL.searchField);
  await search.click();
  for (let left = QUERY.length; left > 0; left--) {
    await app.browser.keys("Backspace");
    await waitFor(async () => (await search.getValue()).length < left, "a key erased", 30_000);
  }
  await waitFor(async () => (await rowCount(app)) === ORDERS, "the search cleared", 30_000);
  const times = (await timeChoices(app)).sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  const worst = times[times.length - 1];
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  recordFigures([
    {
      figure: "order history: filter choice median",
      target: `≤ ${TARGET_MS} ms`,
      value: ms(median),
    },
    { figure: "order history: filter choice worst", target: `≤ ${TARGET_MS} ms`, value: ms(worst) },
  ]);
  console.log(`  filter choice (${times.length}): median ${ms(median)}, worst ${ms(worst)}\n`);
}, 300_000);
