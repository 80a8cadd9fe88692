// The inventory screen with 5,000 stock items in the real window. First
// render: from the moment the item list's answer is in hand to the first
// frame painted with the table. Search: from a key's keydown in the search
// box to the first frame painted after the filtered table is drawn. The
// screen is left and entered again by the page's own router, so each render
// reads the list afresh while the timing code stays in place.
import { afterAll, beforeAll, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps } from "../dashboard";
import { recordFigures } from "./summary";

const ITEMS = 5000;
const RENDERS = 7;
const QUERY = "oil 4";
const TARGET_MS = 100;
const SEARCH_BOX = 'input[placeholder="Search by name, category or SKU..."]';
const ROWS = "table.inventory-table tbody tr[tabindex]";
const WORDS = ["Rice", "Flour", "Oil", "Sugar", "Salt", "Milk", "Paneer", "Onion"];
const UNITS = ["kg", "gm", "liters", "ml", "count", "pcs", "packets"];

function stockItems() {
  return Array.from({ length: ITEMS }, (_, at) => ({
    id: at + 1,
    sku_code: `SKU-${at + 1}`,
    item_name: `${WORDS[at % WORDS.length]} ${at + 1}`,
    category: `Category ${at % 12}`,
    unit: UNITS[at % UNITS.length],
    quantity: (at * 7) % 50,
    low_stock_threshold: 5,
    supplier: "Bench Supplies",
    last_updated: "2026-01-01T09:00:00Z",
    last_adjusted: "2026-01-01T09:00:00Z",
  }));
}

const stats = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
};

let cloud: RemoteCloud;
let app: App;
const { binary, cloudUrl } = cloudHost();
const { launch, stopAll } = dashboardApps(binary);

beforeAll(async () => {
  cloud = connectCloud(cloudUrl);
  await cloud.reset();
  await cloud.addRule({
    method: "GET",
    path: "/api/v1/inventory/items/",
    status: 200,
    body: stockItems(),
  });
  const launched = await launch();
  app = launched.app;
  await launched.dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  await (await launched.dashboard.button("Inventory Control")).click();
  await waitFor(
    async () => (await app.browser.execute((s) => document.querySelectorAll(s).length, ROWS)) > 0,
    "the first table",
    30_000,
  );
});
afterAll(async () => {
  await stopAll();
  await cloud.reset();
});

// Leaves the inventory screen for another route and comes back, timing the
// list's answer to the first painted frame that holds rows.
async function timeFirstRender(): Promise<number> {
  return app.browser.executeAsync((rows: string, done: (ms: number) => void) => {
    // The screen marks each list answer as it arrives (ITEMS_ANSWER_MARK).
    const lastAnswer = () =>
      performance
        .getEntriesByName("inventory:items-answer")
        .reduce((latest, mark) => Math.max(latest, mark.startTime), 0);
    const before = lastAnswer();
    const go = (path: string) => {
      history.pushState({}, "", path);
      dispatchEvent(new PopStateEvent("popstate"));
    };
    const painted = () =>
      new Promise<number>((resolve) =>
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve(performance.now());
          channel.port2.postMessage(null);
        }),
      );
    go("/dashboard/printer-canvas");
    const watch = () => {
      const shown = document.querySelectorAll(rows).length;
      const answeredAt = lastAnswer();
      if (answeredAt > before && shown > 0) {
        observer.disconnect();
        void painted().then((at) => done(at - answeredAt));
      }
    };
    const observer = new MutationObserver(watch);
    observer.observe(document.body, { childList: true, subtree: true });
    setTimeout(() => go("/dashboard/inventory"), 50);
  }, ROWS);
}

// Types `QUERY` into the search box one key at a time, timing each key.
async function timeKeystrokes(): Promise<number[]> {
  const field = await app.browser.$(SEARCH_BOX);
  await waitFor(() => field.isDisplayed(), "the search box");
  await field.click();
  await app.browser.execute((selector: string) => {
    const input = document.querySelector<HTMLInputElement>(selector)!;
    const times: number[] = [];
    (window as unknown as { __keyTimes: number[] }).__keyTimes = times;
    input.addEventListener("keydown", () => {
      const down = performance.now();
      // React draws the filtered table while handling the input event; the
      // frame after it shows the result.
      input.addEventListener(
        "input",
        () =>
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => times.push(performance.now() - down);
            channel.port2.postMessage(null);
          }),
        { once: true },
      );
    });
  }, SEARCH_BOX);
  for (const [at, key] of [...QUERY].entries()) {
    await app.browser.keys(key);
    const typed = QUERY.slice(0, at + 1);
    await waitFor(async () => (await field.getValue()) === typed, `"${typed}" typed`);
  }
  await waitFor(
    async () =>
      (await app.browser.execute(
        () => (window as unknown as { __keyTimes: number[] }).__keyTimes.length,
      )) === QUERY.length,
    "every key timed",
  );
  return app.browser.execute(() => (window as unknown as { __keyTimes: number[] }).__keyTimes);
}

it("prints the inventory screen's render and search figures", async () => {
  const renders: number[] = [];
  for (let i = 0; i < RENDERS; i++) renders.push(await timeFirstRender());
  const keys = await timeKeystrokes();
  const shown = await app.browser.execute((s) => document.querySelectorAll(s).length, ROWS);
  if (shown === 0) throw new Error(`no item matches "${QUERY}"`);
  const render = stats(renders);
  const search = stats(keys);
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  recordFigures([
    {
      figure: `inventory screen, ${ITEMS} items: first render median`,
      target: `≤ ${TARGET_MS} ms`,
      value: ms(render.median),
    },
    {
      figure: `inventory screen, ${ITEMS} items: first render worst`,
      target: `≤ ${TARGET_MS} ms`,
      value: ms(render.worst),
    },
    {
      figure: "inventory screen: search keystroke median",
      target: `≤ ${TARGET_MS} ms`,
      value: ms(search.median),
    },
    {
      figure: "inventory screen: search keystroke worst",
      target: `≤ ${TARGET_MS} ms`,
      value: ms(search.worst),
    },
  ]);
  console.log(
    `\nInventory screen with ${ITEMS} items (target ≤ ${TARGET_MS} ms)\n` +
      `  first render (${RENDERS}): median ${ms(render.median)}, worst ${ms(render.worst)}\n` +
      `  search keystroke (${keys.length}): median ${ms(search.median)}, worst ${ms(search.worst)}\n`,
  );
});
