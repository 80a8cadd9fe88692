// Bridge round trips measured from inside the running page, and the time
// from starting the host to the page's load event. Prints the figures.
import { afterAll, beforeAll, it } from "vitest";
import { startApp, type App } from "../harness";

const CALLS = 1000;

async function roundTrips(app: App, command: string, args: Record<string, unknown>) {
  return app.browser.executeAsync(
    async (cmd: string, a: Record<string, unknown>, n: number, done: (r: number[]) => void) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      const times: number[] = [];
      for (let i = 0; i < n; i++) {
        const t0 = performance.now();
        await bridge.invoke(cmd, a).catch(() => undefined);
        times.push(performance.now() - t0);
      }
      done(times);
    },
    command,
    args,
    CALLS,
  );
}

function percentile(sorted: number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

let app: App;
beforeAll(async () => {
  app = await startApp();
});
afterAll(async () => {
  await app?.stop();
});

it("prints the bridge figures", async () => {
  const loadEnd = await app.browser.execute(() => performance.timing.loadEventEnd);
  const rows: string[] = [];
  rows.push(`host start to page load event: ${(loadEnd - app.startedAt).toFixed(0)} ms`);
  for (const [label, command, args] of [
    ["in-dispatch (get_offline_orders)", "get_offline_orders", {}],
    ["task (get_menu_sync_status)", "get_menu_sync_status", {}],
  ] as const) {
    const times = (await roundTrips(app, command, args)).sort((a, b) => a - b);
    rows.push(
      `${label}: median ${percentile(times, 50).toFixed(3)} ms, p99 ${percentile(times, 99).toFixed(3)} ms over ${CALLS} calls`,
    );
  }
  console.log(`\nBridge benchmark\n  ${rows.join("\n  ")}\n`);
});
