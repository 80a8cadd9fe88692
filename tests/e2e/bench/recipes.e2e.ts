// The recipe screen with 1,000 recipes in the real window. First render: from
// the moment the recipe list's answer is in the page (RECIPES_ANSWER_MARK) to
// the first frame painted with the table. Search: from a key's keydown in the
// search field to the first frame painted after the filtered table is drawn.
// The screen is left and entered again by the page's own router, so each
// render reads the list afresh while the timing code stays in place.
import { it } from "vitest";
import type { App } from "../harness";
import { benchApp, benchScreen, type ScreenUnderTest } from "./screenTiming";

const RECIPES = 1000;
const RENDERS = 7;
const QUERY = "recipe 9";
const TARGET_MS = 100;
const RECIPES_PATH = "/dashboard/recipes";
const WORDS = ["Gravy", "Masala", "Dough", "Chutney", "Marinade", "Syrup", "Batter", "Stock"];

function recipes() {
  return Array.from({ length: RECIPES }, (_, at) => ({
    id: at + 1,
    recipe_name: `${WORDS[at % WORDS.length]} Recipe ${at + 1}`,
    recipe_description: `Prepared fresh, batch ${at % 40}`,
    resultant_quantity: 1 + (at % 9),
    resultant_unit: at % 2 === 0 ? "kg" : "liters",
    ingredients: [1, 2, 3].map((n) => ({
      id: at * 3 + n,
      inventory_item_id: 1,
      required_quantity: n / 2,
      unit: "kg",
      inventory_item: { id: 1, sku_code: `SKU-${n}`, item_name: `Ingredient ${n}` },
    })),
  }));
}

// The table draws only the rows in view; `aria-rowcount` counts them all, header included.
const rowCount = (app: App) =>
  app.browser.execute(
    () => Number(document.querySelector(".recipe-table")?.getAttribute("aria-rowcount") ?? 1) - 1,
  );

const started = benchApp({
  serve: (cloud) =>
    cloud.addRule({ method: "GET", path: "/api/v1/recipes", status: 200, body: recipes() }),
  path: RECIPES_PATH,
  ready: async (app) => (await rowCount(app)) === RECIPES,
  what: "the first table",
});

const RECIPE_SCREEN: ScreenUnderTest = {
  path: RECIPES_PATH,
  away: "/dashboard/printer-canvas",
  // The list's answer is marked as it arrives (RECIPES_ANSWER_MARK).
  answerMark: "recipes:list-answer",
  entries: ".recipe-table tbody tr[aria-rowindex]",
  searchField: 'input[placeholder="Search recipes..."]',
};

it("prints the recipe screen's render and search figures", async () => {
  const app = started();
  await benchScreen(app, RECIPE_SCREEN, {
    name: "recipe screen",
    size: `${RECIPES} recipes`,
    renders: RENDERS,
    query: QUERY,
    targetMs: TARGET_MS,
  });
  const shown = await rowCount(app);
  if (shown === RECIPES) throw new Error(`"${QUERY}" did not filter the table`);
}, 300_000);
