// The order screen with 5,000 dishes in the real window. First render: from
// the moment the menu's answer is back from the bridge to the first frame
// painted with the grid. Search: from a key's keydown in the search field to
// the first frame painted after the filtered grid is drawn (a debounce would
// count). The screen is left and entered again by the page's own router, so
// each render reads the menu afresh while the timing code stays in place.
import { afterAll, beforeAll, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import { dashboardApps, fixtureDish, serveMenu } from "../dashboard";
import { stats, timeFirstRender, timeKeystrokes } from "./windowTiming";
import { recordFigures } from "./summary";

const DISHES = 5000;
const RENDERS = 7;
const QUERY = "dish 4";
const TARGET_MS = 100;
const WORDS = ["Paneer", "Masala", "Butter", "Garlic", "Tandoori", "Veg", "Chicken", "Dal"];

function dishes() {
  return Array.from({ length: DISHES }, (_, at) =>
    fixtureDish(at + 1, `${WORDS[at % WORDS.length]} Dish ${at + 1}`, `Category ${at % 12}`, {
      description: `House special number ${at + 1}`,
      price: 50 + (at % 300),
      dish_image: at % 2 === 0 ? `menu_items/${at + 1}/dish.png` : undefined,
      food_type: at % 3 === 0 ? "non_veg" : "veg",
    }),
  );
}

let cloud: RemoteCloud;
let app: App;
const { binary, cloudUrl } = cloudHost();
const { launch, stopAll } = dashboardApps(binary);

beforeAll(async () => {
  cloud = connectCloud(cloudUrl);
  await cloud.reset();
  await serveMenu(cloud, ["Default"], dishes());
  const launched = await launch();
  app = launched.app;
  await launched.dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
  await waitFor(
    async () =>
      (await app.browser.execute(() => document.querySelectorAll("[data-menu-index]").length)) > 0,
    "the first grid",
    30_000,
  );
});
afterAll(async () => {
  await stopAll();
  await cloud.reset();
});

// The screen marks each menu answer as it arrives (MENU_ANSWER_MARK).
const RENDER_PROBE = { path: "/dashboard", mark: "orders:menu-answer", drawn: "[data-menu-index]" };

it("prints the order screen's render and search figures", async () => {
  const renders: number[] = [];
  for (let i = 0; i < RENDERS; i++) renders.push(await timeFirstRender(app, RENDER_PROBE));
  const keys = await timeKeystrokes(app, 'input[placeholder="Search menu items..."]', QUERY);
  const shown = await app.browser.execute(
    () => document.querySelectorAll("[data-menu-index]").length,
  );
  if (shown === 0) throw new Error(`no dish matches "${QUERY}"`);
  const render = stats(renders);
  const search = stats(keys);
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  recordFigures([
    {
      figure: `order screen, ${DISHES} dishes: first render median`,
      target: `≤ ${TARGET_MS} ms`,
      value: ms(render.median),
    },
    {
      figure: `order screen, ${DISHES} dishes: first render worst`,
      target: `≤ ${TARGET_MS} ms`,
      value: ms(render.worst),
    },
    {
      figure: "order screen: search keystroke median",
      target: `≤ ${TARGET_MS} ms`,
      value: ms(search.median),
    },
    {
      figure: "order screen: search keystroke worst",
      target: `≤ ${TARGET_MS} ms`,
      value: ms(search.worst),
    },
  ]);
  console.log(
    `\nOrder screen with ${DISHES} dishes (target ≤ ${TARGET_MS} ms)\n` +
      `  first render (${RENDERS}): median ${ms(render.median)}, worst ${ms(render.worst)}\n` +
      `  search keystroke (${keys.length}): median ${ms(search.median)}, worst ${ms(search.worst)}\n`,
  );
});
