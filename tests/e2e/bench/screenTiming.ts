// Timing a list screen in the real window, shared by the screen benchmarks.
// First render: from the screen's answer mark (a `performance.mark` it sets
// when its list's answer is in hand) to the first frame painted with entries;
// the screen is left and entered again by the page's own router, so each
// render reads the list afresh while the timing code stays in place. Search:
// from a key's keydown in the search field to the first frame painted after
// the filtered list is drawn (a debounce would count).
import { afterAll, beforeAll } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import { dashboardApps } from "../dashboard";
import type { App } from "../harness";
import { cloudHost, waitFor } from "../harness";
import { recordFigures } from "./summary";

export interface ScreenUnderTest {
  /** The screen's route, and another route to leave it for. */
  path: string;
  away: string;
  /** The name of the screen's answer mark. */
  answerMark: string;
  /** Matches each drawn entry of the list. */
  entries: string;
  searchField: string;
}

export interface BenchSetup {
  /** Scripts the freshly reset fixture cloud with the long list. */
  serve: (cloud: RemoteCloud) => Promise<unknown>;
  /** The route to open once signed in; none stays on the dashboard's landing screen. */
  path?: string;
  /** True once the screen shows what the timings start from, named by `what`. */
  ready: (app: App) => Promise<boolean>;
  what: string;
  /** How long the first screen may take, in ms. */
  timeout?: number;
}

/**
 * Registers the bench file's set-up and tear-down: a reset fixture cloud
 * scripted by `serve`, a host signed in as the owner, the screen opened by
 * the page's own router and ready. Answers the app once they have run.
 */
export function benchApp({ serve, path, ready, what, timeout = 30_000 }: BenchSetup): () => App {
  const { binary, cloudUrl } = cloudHost();
  const { launch, stopAll } = dashboardApps(binary);
  const cloud = connectCloud(cloudUrl);
  let app: App | undefined;
  beforeAll(async () => {
    await cloud.reset();
    await serve(cloud);
    const launched = await launch();
    app = launched.app;
    await launched.dashboard.signIn("owner@quillmar.test", "owner-pass", "owner");
    if (path) {
      await app.browser.execute((to) => {
        history.pushState({}, "", to);
        dispatchEvent(new PopStateEvent("popstate"));
      }, path);
    }
    await waitFor(() => ready(app!), what, timeout);
  }, timeout + 60_000);
  afterAll(async () => {
    await stopAll();
    await cloud.reset();
  });
  return () => {
    if (!app) throw new Error("the bench app has not started");
    return app;
  };
}

const stats = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
};

/** Leaves the screen and comes back, timing its answer to the first painted frame with entries. */
export function timeFirstRender(app: App, screen: ScreenUnderTest): Promise<number> {
  return app.browser.executeAsync((s: ScreenUnderTest, done: (ms: number) => void) => {
    const lastAnswer = () =>
      performance
        .getEntriesByName(s.answerMark)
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
    go(s.away);
    const watch = () => {
      const shown = document.querySelectorAll(s.entries).length;
      const answeredAt = lastAnswer();
      if (answeredAt > before && shown > 0) {
        observer.disconnect();
        void painted().then((at) => done(at - answeredAt));
      }
    };
    const observer = new MutationObserver(watch);
    observer.observe(document.body, { childList: true, subtree: true });
    setTimeout(() => go(s.path), 50);
  }, screen);
}

/** Types `query` into the search field one key at a time, timing each key. */
export async function timeKeystrokes(
  app: App,
  screen: ScreenUnderTest,
  query: string,
): Promise<number[]> {
  const field = await app.browser.$(screen.searchField);
  await waitFor(() => field.isDisplayed(), "the search field");
  await field.click();
  await app.browser.execute((selector: string) => {
    const input = document.querySelector<HTMLInputElement>(selector)!;
    const times: number[] = [];
    (window as unknown as { __keyTimes: number[] }).__keyTimes = times;
    input.addEventListener("keydown", () => {
      const down = performance.now();
      // React draws the filtered list while handling the input event; the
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
  }, screen.searchField);
  for (const [at, key] of [...query].entries()) {
    await app.browser.keys(key);
    const typed = query.slice(0, at + 1);
    await waitFor(async () => (await field.getValue()) === typed, `"${typed}" typed`);
  }
  await waitFor(
    async () =>
      (await app.browser.execute(
        () => (window as unknown as { __keyTimes: number[] }).__keyTimes.length,
      )) === query.length,
    "every key timed",
  );
  const shown = await app.browser.execute(
    (s) => document.querySelectorAll(s).length,
    screen.entries,
  );
  if (shown === 0) throw new Error(`nothing matches "${query}"`);
  return app.browser.execute(() => (window as unknown as { __keyTimes: number[] }).__keyTimes);
}

/**
 * Times `renders` first renders and the keys of `query`, then records and
 * prints their median and worst against `targetMs`. `name` names the screen
 * and `size` the list ("5000 dishes").
 */
export async function benchScreen(
  app: App,
  screen: ScreenUnderTest,
  {
    name,
    size,
    renders,
    query,
    targetMs,
  }: {
    name: string;
    size: string;
    renders: number;
    query: string;
    targetMs: number;
  },
): Promise<void> {
  const renderTimes: number[] = [];
  for (let i = 0; i < renders; i++) renderTimes.push(await timeFirstRender(app, screen));
  const keys = await timeKeystrokes(app, screen, query);
  const render = stats(renderTimes);
  const search = stats(keys);
  const ms = (value: number) => `${value.toFixed(1)} ms`;
  const target = `≤ ${targetMs} ms`;
  recordFigures([
    { figure: `${name}, ${size}: first render median`, target, value: ms(render.median) },
    { figure: `${name}, ${size}: first render worst`, target, value: ms(render.worst) },
    { figure: `${name}: search keystroke median`, target, value: ms(search.median) },
    { figure: `${name}: search keystroke worst`, target, value: ms(search.worst) },
  ]);
  const title = name.charAt(0).toUpperCase() + name.slice(1);
  console.log(
    `\n${title} with ${size} (target ${target})\n` +
      `  first render (${renders}): median ${ms(render.median)}, worst ${ms(render.worst)}\n` +
      `  search keystroke (${keys.length}): median ${ms(search.median)}, worst ${ms(search.worst)}\n`,
  );
}
