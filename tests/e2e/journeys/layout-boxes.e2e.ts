// Nothing drawn off its box, in the real window at 1400 x 900 and 1366 x 768:
// each case measures the laid-out page (boxes, scroll positions, scrollbars)
// in one window of each size, the cases in turn on one signed-in owner.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { cloudHost, waitFor, type App } from "../harness";
import {
  cartOf,
  cartQuantities,
  dashboardApps,
  fixtureDish,
  PLAIN_BILLING,
  serveMenu,
  serveNoModifiers,
  type Dashboard,
} from "../dashboard";
import {
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  type LoopbackPrinter,
} from "../loopbackPrinter";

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
  // Saved for final bills, so the billing dialog opens; nothing is printed.
  let counter: LoopbackPrinter;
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
    await cloud.setPreferences(PLAIN_BILLING);
    await serveMenu(cloud, ["default"], DISHES);
    for (const id of DISH_IDS) await serveNoModifiers(cloud, id);
    ({ app, dashboard } = await launch());
    await app.browser.setWindowSize(width, height);
    await waitFor(
      async () => (await page(() => [innerWidth, innerHeight])).join("x") === `${width}x${height}`,
      `the page at ${width} x ${height}`,
    );
    await dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    counter = await loopbackPrinter();
    await savePrinters(app, [
      { ...networkPrinter(counter.port, "80mm"), isConnected: true, printMethod: "finalise bill" },
    ]);
    await dashboard.shown('[data-menu-index][aria-label="Veg Thali"]');
  });
  afterAll(async () => {
    await stopAll();
    counter?.server.close();
    await cloud.reset();
  });

  it("keeps the split dialog's fill chips inside the dialog, each on one line", async () => {
    await cartOf(app, dashboard, "Veg Thali");
    await (await dashboard.buttonShowing("Finalise Bill")).click();
    await dashboard.shown('[role="dialog"] .abd-title');
    await dashboard.settled();
    await (await dashboard.buttonShowing("Split Payment")).click();
    await dashboard.shown('[role="dialog"][aria-label="Split Payment"]');
    await dashboard.settled();
    const measured = await page(() => {
      const dialog = document.querySelector('[role="dialog"][aria-label="Split Payment"]')!;
      const box = dialog.getBoundingClientRect();
      const inner = box.right - parseFloat(getComputedStyle(dialog).paddingRight);
      return Array.from(dialog.querySelectorAll<HTMLElement>(".split-modal__chip")).map((chip) => {
        // One client rectangle of its text per line it is drawn on.
        const text = document.createRange();
        text.selectNodeContents(chip);
        const lines = new Set(Array.from(text.getClientRects()).map((r) => Math.round(r.top)));
        return {
          text: chip.textContent,
          pastEdge: Math.max(0, Math.ceil(chip.getBoundingClientRect().right - inner)),
          lines: lines.size,
        };
      });
    });
    // Both dialogs closed before the figures are judged, so the next case starts on the order screen.
    await (await dashboard.buttonShowing("Cancel")).click();
    await (await dashboard.shown('[role="dialog"] button[aria-label="Close"]')).click();
    await waitFor(
      async () => (await app.browser.$$('[role="dialog"]').length) === 0,
      "the billing dialog closed",
    );
    expect(measured).toEqual(
      ["cash", "card", "upi"].map(() => ({ text: "+₹561.00", pastEdge: 0, lines: 1 })),
    );
  });

  it("gives the cart list no horizontal scrollbar while an added dish slides in", async () => {
    // Sampled at every frame from before the press until the rows rest: the
    // height a horizontal scrollbar takes from the list (it has no border).
    await page(() => {
      const probe = { frames: 0, scrollbar: 0, run: true };
      (window as unknown as { __cartProbe: typeof probe }).__cartProbe = probe;
      const tick = () => {
        const list = document.querySelector<HTMLElement>(".bill-pane__lines");
        const sliding = document
          .getAnimations()
          .some(
            (a) => (a as CSSAnimation).animationName === "cart-row-in" && a.playState === "running",
          );
        if (list && sliding) {
          probe.frames += 1;
          probe.scrollbar = Math.max(probe.scrollbar, list.offsetHeight - list.clientHeight);
        }
        if (probe.run) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await dashboard.pickDish("Starters 1");
    await waitFor(async () => (await cartQuantities(app)).length === 2, "the second cart line");
    await dashboard.settled();
    await dashboard.pickDish("Soups 1");
    await waitFor(async () => (await cartQuantities(app)).length === 3, "the third cart line");
    await dashboard.settled();
    const probe = await page(() => {
      const p = (
        window as unknown as { __cartProbe: { frames: number; scrollbar: number; run: boolean } }
      ).__cartProbe;
      p.run = false;
      return { frames: p.frames, scrollbar: p.scrollbar };
    });
    expect(probe.frames).toBeGreaterThan(0);
    expect(probe.scrollbar).toBe(0);
  });

  it("opens the support chat over the order screen without narrowing it; Escape closes it", async () => {
    const layout = () =>
      page(() => {
        const cards = Array.from(document.querySelectorAll("[data-menu-index]"));
        const firstTop = cards[0].getBoundingClientRect().top;
        const bar = document.querySelector(".orders-categorybar")!.getBoundingClientRect();
        const categories = document.querySelector(".orders-categories")!;
        return {
          columns: cards.filter((card) => card.getBoundingClientRect().top === firstTop).length,
          bar: [bar.left, bar.right],
          categoriesClipped: categories.scrollWidth > categories.clientWidth,
        };
      });
    const before = await layout();
    expect(before.columns).toBeGreaterThan(2);
    await (await dashboard.button("Chat with us")).click();
    const chatSelector = '[role="dialog"][aria-label="Support Chat"]';
    await dashboard.shown(chatSelector);
    await dashboard.settled();
    const during = await layout();
    const chat = (await boxOf(chatSelector))!;

    await app.browser.keys("Escape");
    const chatGone = async () => (await app.browser.$$(chatSelector).length) === 0;
    const closedByEscape = await waitFor(chatGone, "the chat closed by Escape", 2_000).then(
      () => true,
      () => false,
    );
    // Closed in any case, so the next case starts without it.
    if (!closedByEscape) {
      await (await dashboard.shown(`${chatSelector} button[aria-label="Close"]`)).click();
      await waitFor(chatGone, "the chat closed by its button");
    }
    expect(during).toEqual(before);
    expect(chat.left).toBeGreaterThanOrEqual(0);
    expect(chat.right).toBeLessThanOrEqual(width);
    expect(chat.bottom).toBeLessThanOrEqual(height);
    expect(closedByEscape).toBe(true);
  });

  it("draws a toast clear of the header's buttons", async () => {
    // B is the Bluetooth test print; with no printer saved it says so by toast.
    await page(() => (document.activeElement as HTMLElement | null)?.blur());
    await app.browser.keys("b");
    await dashboard.shown(".toast");
    await dashboard.settled();
    const overlaps = await page(() => {
      const toasts = Array.from(document.querySelectorAll(".toast")).map((t) =>
        t.getBoundingClientRect(),
      );
      const buttons = Array.from(
        document.querySelectorAll<HTMLElement>(".dashboard-header__actions button"),
      );
      const meets = (a: DOMRect, b: DOMRect) =>
        a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      return {
        buttons: buttons.length,
        covered: buttons
          .filter((button) => toasts.some((t) => meets(t, button.getBoundingClientRect())))
          .map((button) => button.title || button.textContent),
      };
    });
    expect(overlaps.buttons).toBeGreaterThan(3);
    expect(overlaps.covered).toEqual([]);
    const toast = (await boxOf(".toast"))!;
    expect(toast.right).toBeLessThanOrEqual(width);
    expect(toast.bottom).toBeLessThanOrEqual(height);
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
