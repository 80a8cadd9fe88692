// Long lists through the real bridge, beside their floor: the same SQLite read
// plus one JSON encoding done directly in C++ (native/bench/list_replies).
// The page times each call from invoke to the objects in hand, and watches
// its frames meanwhile: the longest gap between two animation frames is the
// longest the window stood still. Where the time goes is printed beside it:
// the host's first answer (read, encoding and the first rows handed over),
// the rest of the pieces, and what the page's own JSON.parse of the same text
// costs in one go, a share no bridge can avoid.
//
// The stores are filled by list_replies while the host runs (SQLite lets a
// second process write the same files), so one host start serves every size.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { afterAll, beforeAll, it } from "vitest";
import { newProfile, startApp, type App } from "../harness";
import { recordFigures, type Figure } from "./summary";

const TOOL = join(process.cwd(), "native/build/list_replies");
const CALLS = 9;
const MENU_ITEMS = 5000;

interface Timing {
  medianMs: number;
  /** From invoke to the host's first answer in the page. */
  firstAnswerMs: number;
  /** One JSON.parse of the whole answer's text. */
  parseMs: number;
  longestFrameGapMs: number;
  /** The same watch over as long a stretch with no call: what the display alone gives. */
  idleFrameGapMs: number;
  rows: number;
}

// Runs `command` CALLS times in a row and reports the median call and the
// longest gap between animation frames seen while the calls ran.
async function timeCalls(app: App, command: string): Promise<Timing> {
  return app.browser.executeAsync(
    async (cmd: string, calls: number, done: (t: Timing) => void) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      // The stall measured is the call's own: the page stands still meanwhile
      // (the log-in screen's animations alone leave gaps of over 100 ms in a
      // window drawn without a graphics card). The cashier benchmark times
      // the same call on the order screen as it runs.
      document.body.replaceChildren();
      for (const sheet of document.querySelectorAll("style, link[rel=stylesheet]")) sheet.remove();
      const noop = () => {};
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
      const idleFrameGapMs = longest;
      longest = 0;
      // The first message a call posts is the command itself; the moment its
      // reply settles is the host's first answer.
      const channel = (
        window as unknown as {
          webkit: { messageHandlers: { quillmar: { postMessage(m: string): Promise<unknown> } } };
        }
      ).webkit.messageHandlers.quillmar;
      const postMessage = channel.postMessage;
      let firstAnswer = 0;
      channel.postMessage = function (message: string) {
        const reply = postMessage.call(this, message);
        if (firstAnswer === 0) {
          firstAnswer = -1;
          reply.then(() => (firstAnswer = performance.now()), noop);
        }
        return reply;
      };
      const median = (values: number[]) =>
        [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
      const times: number[] = [];
      const firsts: number[] = [];
      let rows = 0;
      let value: unknown;
      try {
        for (let i = 0; i < calls; i++) {
          firstAnswer = 0;
          const t0 = performance.now();
          value = await bridge.invoke(cmd, {});
          times.push(performance.now() - t0);
          firsts.push(firstAnswer - t0);
          rows = Array.isArray(value) ? value.length : -1;
        }
      } finally {
        channel.postMessage = postMessage;
      }
      await frame();
      watching = false;
      await watcher;
      const text = JSON.stringify({ ok: true, value });
      const parses: number[] = [];
      for (let i = 0; i < calls; i++) {
        const t0 = performance.now();
        JSON.parse(text);
        parses.push(performance.now() - t0);
      }
      done({
        medianMs: median(times),
        firstAnswerMs: median(firsts),
        parseMs: median(parses),
        longestFrameGapMs: longest,
        idleFrameGapMs,
        rows,
      });
    },
    command,
    CALLS,
  );
}

function baseline(dataDir: string): { orders: number; menu: number } {
  const out = execFileSync(TOOL, ["baseline", dataDir]).toString();
  const ms = (label: string) => Number(new RegExp(`^${label} \\d+ ([\\d.]+)$`, "m").exec(out)?.[1]);
  return { orders: ms("orders"), menu: ms("menu") };
}

let app: App;
const profile = newProfile();
const dataDir = join(profile.dataHome, "com.quillmar.restaurant-management");
beforeAll(async () => {
  app = await startApp({ profile });
});
afterAll(async () => {
  await app?.stop();
});

it("prints the list reply figures", async () => {
  const figures: Figure[] = [];
  const lines: string[] = [];
  const report = (label: string, rows: number, page: Timing, floorMs: number) => {
    if (page.rows !== rows)
      throw new Error(`${label}: the page got ${page.rows} rows, not ${rows}`);
    const ratio = page.medianMs / floorMs;
    lines.push(
      `${label}: bridge ${page.medianMs.toFixed(1)} ms, SQLite + one encoding ${floorMs.toFixed(1)} ms ` +
        `(${ratio.toFixed(2)}×), longest frame gap ${page.longestFrameGapMs.toFixed(1)} ms ` +
        `(idle: ${page.idleFrameGapMs.toFixed(1)} ms)\n` +
        `    first answer ${page.firstAnswerMs.toFixed(1)} ms, the rest ` +
        `${(page.medianMs - page.firstAnswerMs).toFixed(1)} ms; ` +
        `the page's JSON.parse of the whole text alone ${page.parseMs.toFixed(1)} ms`,
    );
    if (rows >= 5000) {
      figures.push({
        figure: `${label}: bridge / floor`,
        target: "≤ 1.5×",
        value: `${ratio.toFixed(2)}×`,
      });
      figures.push(stallFigure(label, page));
    }
  };
  // The window's own frame gap with no call running varies from run to run
  // (17–23 ms under Xvfb), so a call's stall is judged against it.
  const stallFigure = (label: string, page: Timing): Figure => ({
    figure: `${label}: longest frame gap`,
    target: "≤ idle gap + 16 ms",
    value:
      `${page.longestFrameGapMs.toFixed(1)} ms (idle ${page.idleFrameGapMs.toFixed(1)} ms: ` +
      `${(page.longestFrameGapMs - page.idleFrameGapMs).toFixed(1)} ms over it)`,
  });
  for (const orders of [100, 1000, 5000]) {
    execFileSync(TOOL, ["seed", dataDir, String(orders), String(MENU_ITEMS)]);
    const floor = baseline(dataDir);
    report(
      `${orders} offline orders`,
      orders,
      await timeCalls(app, "get_offline_orders"),
      floor.orders,
    );
    if (orders === 5000) {
      report(
        `${MENU_ITEMS} menu items`,
        MENU_ITEMS,
        await timeCalls(app, "get_local_menu_items"),
        floor.menu,
      );
    }
  }
  recordFigures(figures);
  console.log(`\nList replies (median of ${CALLS} calls)\n  ${lines.join("\n  ")}\n`);
});
