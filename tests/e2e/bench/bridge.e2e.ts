// Bridge round trips measured from inside the running page, beside WebKit's
// own round trip that every call stands on, and the time from starting the
// host to the page's load event. Prints the figures.
//
// The web view's clock ticks in whole milliseconds, so the page times
// batches of BATCH sequential calls and reports the per-call time of each
// batch (CALLS / BATCH samples at 1/BATCH ms resolution).
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { afterAll, beforeAll, it } from "vitest";
import { startApp, type App } from "../harness";
import { recordFigures, type Figure } from "./summary";

const CALLS = 1000;
const BATCH = 10;

// Wall-clock time (ms since the epoch) at which the newest host process
// started, from /proc.
function hostStartedAt(): number {
  const pids = execFileSync("pgrep", ["-n", "-f", "quillmar-restaurant-management --automation"])
    .toString()
    .trim();
  const stat = readFileSync(`/proc/${pids}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const startTicks = Number(fields[19]); // field 22 of the whole line
  const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
  const uptime = Number(readFileSync("/proc/uptime", "utf8").split(" ")[0]);
  const bootAt = Date.now() - uptime * 1000;
  return bootAt + (startTicks / ticksPerSecond) * 1000;
}

async function roundTrips(app: App, command: string, args: Record<string, unknown>) {
  return app.browser.executeAsync(
    async (
      cmd: string,
      a: Record<string, unknown>,
      n: number,
      batch: number,
      done: (r: number[]) => void,
    ) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      const times: number[] = [];
      for (let i = 0; i < n / batch; i++) {
        const t0 = performance.now();
        for (let j = 0; j < batch; j++) await bridge.invoke(cmd, a).catch(() => undefined);
        times.push((performance.now() - t0) / batch);
      }
      done(times);
    },
    command,
    args,
    CALLS,
    BATCH,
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
  const startMs = loadEnd - hostStartedAt();
  rows.push(`host process start to page load event: ${startMs.toFixed(0)} ms`);
  const figures: Figure[] = [
    {
      figure: "host start to page load event",
      target: "≤ 1.5 s",
      value: `${startMs.toFixed(0)} ms`,
    },
  ];
  for (const [label, command, args, target] of [
    ["in-dispatch (get_offline_orders)", "get_offline_orders", {}, "≤ 0.5 ms"],
    ["task (get_menu_sync_status)", "get_menu_sync_status", {}, "≤ 1 ms"],
  ] as const) {
    const times = (await roundTrips(app, command, args)).sort((a, b) => a - b);
    const median = percentile(times, 50);
    rows.push(
      `${label}: median ${median.toFixed(3)} ms, p99 ${percentile(times, 99).toFixed(3)} ms over ${CALLS} calls in batches of ${BATCH}`,
    );
    figures.push({
      figure: `round trip, ${label}, median`,
      target,
      value: `${median.toFixed(3)} ms`,
    });
  }
  // The floor under every command: WebKit's own trip from the page to the
  // window's thread and back, for a message the shell refuses at once there
  // (not text), so no command runs and no thread is changed.
  const floor = await app.browser.executeAsync(
    async (n: number, batch: number, done: (r: number[]) => void) => {
      const channel = (
        window as unknown as {
          webkit: { messageHandlers: { quillmar: { postMessage(m: unknown): Promise<unknown> } } };
        }
      ).webkit.messageHandlers.quillmar;
      const times: number[] = [];
      for (let i = 0; i < n / batch; i++) {
        const t0 = performance.now();
        for (let j = 0; j < batch; j++) await channel.postMessage(0);
        times.push((performance.now() - t0) / batch);
      }
      done(times);
    },
    CALLS,
    BATCH,
  );
  const floorTimes = floor.sort((a, b) => a - b);
  const floorMedian = percentile(floorTimes, 50);
  rows.push(
    `WebKit alone (a message refused on the window's thread): median ${floorMedian.toFixed(3)} ms, ` +
      `p99 ${percentile(floorTimes, 99).toFixed(3)} ms`,
  );
  figures.push({
    figure: "round trip, WebKit alone (no command), median",
    target: "the floor of the rows above",
    value: `${floorMedian.toFixed(3)} ms`,
  });
  recordFigures(figures);
  console.log(`\nBridge benchmark\n  ${rows.join("\n  ")}\n`);
});
