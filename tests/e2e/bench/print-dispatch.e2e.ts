// A KOT through the print dispatch in the real window, to a healthy loopback
// printer alone and beside each kind of dead printer (one that refuses, one
// that takes the connection and never reads). Two figures per setting: from
// the call to the healthy printer's last byte (timed in this process, the
// WebDriver round trip included alike in every setting), and the call's own
// settle time (timed in the page). A dead printer may add to the call's
// settle time, bounded by the host's TCP limits, but should add next to
// nothing to the healthy printer's ticket. Printed, not asserted.
import { afterAll, beforeAll, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { ReceiptData } from "../../../src/services/printDispatch";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { sampleReceipt } from "../../../src/testing/printJobs";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";
import {
  closedPort,
  loopbackPrinter,
  networkPrinter,
  savePrinters,
  silentPrinter,
} from "../loopbackPrinter";
import { recordFigures, type Figure } from "./summary";

const RUNS = 30;

const KOT = sampleReceipt();

type Settled = { ok: boolean; ms: number };

let app: App;
let cloud: RemoteCloud;

beforeAll(async () => {
  cloud = connectCloud(cloudHost().cloudUrl);
  await cloud.reset();
  await cloud.setLogo("logos/bench.png");
  app = await startApp({ binary: cloudHost().binary });
  await waitForE2eHooks(app);
  await app.browser.execute(() => localStorage.setItem("authToken", "owner-token"));
});
afterAll(async () => {
  await app?.stop();
  await cloud?.reset();
});

const percentile = (sorted: number[], p: number) =>
  sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];

interface Timing {
  lastByte: number[];
  settle: number[];
}

/** One KOT to the healthy printer beside `dead`; the two times in ms. */
async function timeOnce(dead: unknown[]): Promise<{ lastByte: number; settle: number }> {
  const healthy = await loopbackPrinter();
  try {
    const printers = [...dead, { ...networkPrinter(healthy.port, "80mm"), name: "Healthy" }];
    await savePrinters(app, printers);
    const t0 = performance.now();
    const settled = await app.browser.executeAsync<Settled, [ReceiptData]>((job, done) => {
      const start = performance.now();
      const finish = (ok: boolean) => done({ ok, ms: performance.now() - start });
      (window.__QUILLMAR_E2E__ as E2eHooks).printDispatch.printOrderReceipt(job).then(
        () => finish(true),
        () => finish(false),
      );
    }, KOT);
    if (!settled.ok) throw new Error("the healthy printer's KOT did not print");
    // Logo and KOT: two connections.
    await healthy.closed(40_000, 2);
    return { lastByte: healthy.lastByteAt() - t0, settle: settled.ms };
  } finally {
    healthy.server.close();
  }
}

async function timeRuns(dead: () => Promise<unknown[]>): Promise<Timing> {
  const timing: Timing = { lastByte: [], settle: [] };
  await timeOnce(await dead()); // warm-up
  for (let i = 0; i < RUNS; i++) {
    const run = await timeOnce(await dead());
    timing.lastByte.push(run.lastByte);
    timing.settle.push(run.settle);
  }
  timing.lastByte.sort((a, b) => a - b);
  timing.settle.sort((a, b) => a - b);
  return timing;
}

it("prints the print dispatch figures", { timeout: 600_000 }, async () => {
  const silent = await silentPrinter();
  try {
    const settings: [string, () => Promise<unknown[]>][] = [
      ["alone", async () => []],
      [
        "beside a refusing printer",
        async () => [{ ...networkPrinter(await closedPort(), "80mm"), name: "Refusing" }],
      ],
      [
        "beside a never-reading printer",
        async () => [{ ...networkPrinter(silent.port, "80mm"), name: "Never Reading" }],
      ],
    ];
    const lines: string[] = [];
    const figures: Figure[] = [];
    let aloneMedian = 0;
    for (const [label, dead] of settings) {
      const t = await timeRuns(dead);
      const median = percentile(t.lastByte, 50);
      const p95 = percentile(t.lastByte, 95);
      if (label === "alone") aloneMedian = median;
      const added = `${median >= aloneMedian ? "+" : "−"}${Math.abs(median - aloneMedian).toFixed(1)} ms`;
      lines.push(
        `${label}: last byte median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms` +
          (label === "alone" ? "" : ` (${added})`) +
          `; call settles median ${percentile(t.settle, 50).toFixed(1)} ms, ` +
          `p95 ${percentile(t.settle, 95).toFixed(1)} ms`,
      );
      figures.push({
        figure: `KOT to a healthy printer ${label}: last byte (median / p95)`,
        target: label === "alone" ? "(reference)" : "≤ 50 ms added",
        value:
          `${median.toFixed(1)} / ${p95.toFixed(1)} ms` + (label === "alone" ? "" : `, ${added}`),
      });
      figures.push({
        figure: `KOT to a healthy printer ${label}: call settles (median)`,
        target: "(printed)",
        value: `${percentile(t.settle, 50).toFixed(1)} ms`,
      });
    }
    recordFigures(figures);
    console.log(`\nPrint dispatch (${RUNS} KOTs each, logo first)\n  ${lines.join("\n  ")}\n`);
  } finally {
    await silent.close();
  }
});
