// Nothing drawn off its box, in the real window at 1400 x 900 and 1366 x 768:
// each case measures the laid-out page (boxes, scroll positions, scrollbars)
// in one window of each size, the cases in turn on one signed-in owner.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import {
  dashboardApps,
  fixtureDish,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";

// A thali of 510 billed at 5 % + 5 % GST: 561.00, the widest fill chip a
// small bill gives; the other dishes fill a few rows of the grid.
const THALI = fixtureDish(61, "veg thali", "Main Course", { price: 510 });
const DISHES = [
  THALI,
  ...["Starters", "Soups", "Breads", "Desserts", "Beverages"].flatMap((category, c) =>
    [0, 1].map((n) => fixtureDish(62 + c * 2 + n, `${category} ${n + 1}`, category)),
  ),
];
const DISH_IDS = DISHES.map((dish) => Number(dish.id));

type Box = Pick<DOMRect, "left" | "right" | "top" | "bottom">;

const SIZES: [number, number][] = [
  [1400, 900],
  [1366, 768],
];

describe.each(SIZES)("boxes in a %i x %i window", (width, height) => {
  let cloud: RemoteCloud;
  let app: App;
  let dashboard: Dashboard;
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);

  const page = <T>(fn: () => T) => app.browser.execute(fn);
  const boxOf = (selector: string) =>
    app.browser.execute((sel: string): Box | null => {
      const r = document.querySelector(sel)?.getBoundingClientRect();
      return r ? { left: r.left, right: r.right, top: r.top, bottom: r.bottom } : null;
    }, selector);

  beforeAll(async () => {
    cloud = connectCloud(cloudUrl);
    await cloud.reset();
    await serveMenu(cloud, ["default"], DISHES);
    for (const id of DISH_IDS) await serveNoModifiers(cloud, id);
    ({ app, dashboard } = await launch());
    await app.browser.setWindowSize(width, height);
    await waitFor(
      async () => (await page(() => [innerWidth, innerHeight])).join("x") === `${width}x${height}`,
      `the page at ${width} x ${height}`,
    );
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    await dashboard.shown('[data-menu-index][aria-label="Veg Thali"]');
  });
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });

  it("opens the dashboard home at its top with the period bar below the header", async () => {
    await (await dashboard.button("Dashboard and Analytics")).click();
    await waitFor(
      () => page(() => document.activeElement?.classList.contains("dashboard-home") ?? false),
      "the home screen to take the focus",
    );
    await dashboard.settled();
    const header = (await boxOf(".dashboard-header"))!;
    const periods = (await boxOf(".dashboard-home__periods"))!;
    expect(await page(() => document.scrollingElement?.scrollTop ?? -1)).toBe(0);
    expect(periods.top).toBeGreaterThanOrEqual(header.bottom);
    expect(periods.bottom).toBeLessThanOrEqual(height);
  });
});
