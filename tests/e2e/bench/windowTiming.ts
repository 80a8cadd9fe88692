// Shared timing of the window benchmarks: the median and worst of a series;
// a screen's first render, from the performance mark its list answer sets to
// the first frame painted with the list; and typing into a search field one
// key at a time, each key timed from its keydown to the first frame painted
// after the field's input was handled.
import type { App } from "../harness";
import { waitFor } from "../harness";

export const stats = (times: number[]) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1] };
};

/** Types `query` into the field `selector` names, one key at a time, and answers each key's time. */
export async function timeKeystrokes(app: App, selector: string, query: string): Promise<number[]> {
  const field = await app.browser.$(selector);
  await field.click();
  await app.browser.execute((css: string) => {
    const input = document.querySelector<HTMLInputElement>(css)!;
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
  }, selector);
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
  return app.browser.execute(() => (window as unknown as { __keyTimes: number[] }).__keyTimes);
}

export interface RenderProbe {
  /** The route of the screen. */
  path: string;
  /** The performance mark the screen sets as its list's answer arrives. */
  mark: string;
  /** Matches once the list is drawn. */
  drawn: string;
}

/**
 * Leaves the screen for another route and comes back by the page's own
 * router, timing the list's answer to the first painted frame that shows it.
 */
export async function timeFirstRender(app: App, probe: RenderProbe): Promise<number> {
  return app.browser.executeAsync(
    ({ path, mark, drawn }: RenderProbe, done: (ms: number) => void) => {
      const lastAnswer = () =>
        performance
          .getEntriesByName(mark)
          .reduce((latest, entry) => Math.max(latest, entry.startTime), 0);
      const before = lastAnswer();
      const go = (to: string) => {
        history.pushState({}, "", to);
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
        const answeredAt = lastAnswer();
        if (answeredAt > before && document.querySelector(drawn) !== null) {
          observer.disconnect();
          void painted().then((at) => done(at - answeredAt));
        }
      };
      const observer = new MutationObserver(watch);
      observer.observe(document.body, { childList: true, subtree: true });
      setTimeout(() => go(path), 50);
    },
    probe,
  );
}
