// The order screen with 5,000 dishes in the real window. First render: from
// the moment the menu's answer is back from the bridge to the first frame
// painted with the grid. Search: from a key's keydown in the search field to
// the first frame painted after the filtered grid is drawn (a debounce would
// count). The screen is left and entered again by the page's own router, so
// each render reads the menu afresh while the timing code stays in place.
import { it } from "vitest";
import { fixtureDish, serveMenu } from "../dashboard";
import { benchApp, benchScreen, type ScreenUnderTest } from "./screenTiming";

const DISHES = 5000;
const RENDERS = 7;
const QUERY = "dish 4";
const TARGET_MS = 100;
const ORDER_SCREEN: ScreenUnderTest = {
  path: "/dashboard",
  away: "/dashboard/printer-canvas",
  // The screen marks each menu answer as it arrives (MENU_ANSWER_MARK).
  answerMark: "orders:menu-answer",
  entries: "[data-menu-index]",
  searchField: 'input[placeholder="Search menu items..."]',
};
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

const started = benchApp({
  serve: (cloud) => serveMenu(cloud, ["Default"], dishes()),
  ready: async (app) =>
    (await app.browser.execute(() => document.querySelectorAll("[data-menu-index]").length)) > 0,
  what: "the first grid",
});

it("prints the order screen's render and search figures", () =>
  benchScreen(started(), ORDER_SCREEN, {
    name: "order screen",
    size: `${DISHES} dishes`,
    renders: RENDERS,
    query: QUERY,
    targetMs: TARGET_MS,
  }));
