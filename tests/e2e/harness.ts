// Starts the real host under WebKitWebDriver and drives its window.
//
// Each `startApp` starts its own driver on a free loopback port with the
// environment the journey asks for (a fresh home, data and Downloads folder
// unless given), so a journey can restart the host against the same data.
// `stop` ends the session (closing the window) and the driver.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { remote } from "webdriverio";

export interface AppProfile {
  home: string;
  dataHome: string;
  downloads: string;
}

/** A fresh home folder with its data folder and XDG Downloads folder. */
export function newProfile(): AppProfile {
  const base = mkdtempSync(join(process.env.QUILLMAR_E2E_WORK ?? "/tmp", "profile-"));
  const home = join(base, "home");
  const downloads = join(home, "Downloads");
  const dataHome = join(base, "data");
  mkdirSync(downloads, { recursive: true });
  mkdirSync(join(home, ".config"), { recursive: true });
  mkdirSync(dataHome, { recursive: true });
  writeFileSync(join(home, ".config", "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="$HOME/Downloads"\n`);
  return { home, dataHome, downloads };
}

type Browser = Awaited<ReturnType<typeof remote>>;

export interface App {
  browser: Browser;
  profile: AppProfile;
  /** Calls a host command from inside the page. */
  invoke(command: string, args?: Record<string, unknown>): Promise<InvokeOutcome>;
  /** Host's standard error so far. */
  stderr(): string;
  stop(): Promise<void>;
  startedAt: number;
}

export type InvokeOutcome = { ok: true; value: unknown } | { ok: false; error: string };

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(port: number, driver: ChildProcess): Promise<void> {
  for (let i = 0; i < 200; i++) {
    if (driver.exitCode !== null) throw new Error("WebKitWebDriver exited early");
    try {
      const res = await fetch(`http://127.0.0.1:${port}/status`);
      if (res.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error("WebKitWebDriver did not start");
}

export interface StartOptions {
  profile?: AppProfile;
  env?: Record<string, string>;
  /** The host to start; the host of `make build` unless given. */
  binary?: string;
}

/** A host whose page talks to the run's fixture cloud back end, and that fixture's address. */
export function cloudHost(): { binary: string; cloudUrl: string } {
  const binary = process.env.QUILLMAR_E2E_CLOUD_HOST_BINARY;
  const cloudUrl = process.env.QUILLMAR_E2E_CLOUD_URL;
  if (!binary || !cloudUrl) throw new Error("run the journeys through tests/e2e/run.sh");
  return { binary, cloudUrl };
}

export async function startApp(options: StartOptions = {}): Promise<App> {
  const profile = options.profile ?? newProfile();
  const port = await freePort();
  let stderr = "";
  const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--host=local"], {
    env: {
      ...process.env,
      HOME: profile.home,
      XDG_DATA_HOME: profile.dataHome,
      XDG_CONFIG_HOME: join(profile.home, ".config"),
      ...options.env,
    },
    stdio: ["ignore", "pipe", "pipe"],
  });
  driver.stdout?.on("data", () => {});
  driver.stderr?.on("data", (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  await waitForDriver(port, driver);
  const startedAt = Date.now();
  let browser: Browser;
  try {
    browser = await remote({
      hostname: "127.0.0.1",
      port,
      path: "/",
      logLevel: "silent",
      connectionRetryCount: 0,
      capabilities: {
        "wdio:enforceWebDriverClassic": true,
        "webkitgtk:browserOptions": {
          binary: options.binary ?? process.env.QUILLMAR_HOST_BINARY,
          args: ["--automation"],
        },
      } as WebdriverIO.Capabilities,
    });
  } catch (e) {
    driver.kill();
    throw new Error(`could not start the host: ${String(e)}\n${stderr}`);
  }
  const app: App = {
    browser,
    profile,
    startedAt,
    stderr: () => stderr,
    async invoke(command, args = {}) {
      // The page answers `failure` rather than `error`: a WebDriver client
      // takes any result with an `error` member for a protocol error.
      type PageOutcome = { ok: true; value: unknown } | { ok: false; failure: string };
      const outcome: PageOutcome = await browser.executeAsync(
        (cmd: string, a: Record<string, unknown>, done: (r: PageOutcome) => void) => {
          const bridge = (window as unknown as { __QUILLMAR__: { invoke: typeof fetch } })
            .__QUILLMAR__ as unknown as {
            invoke(c: string, x: unknown): Promise<unknown>;
          };
          bridge.invoke(cmd, a).then(
            (value) => done({ ok: true, value: value === undefined ? null : value }),
            (error) => done({ ok: false, failure: String(error) }),
          );
        },
        command,
        args,
      );
      return outcome.ok ? outcome : { ok: false, error: outcome.failure };
    },
    async stop() {
      try {
        await browser.deleteSession();
      } catch {
        // the window may already be gone
      }
      driver.kill();
      await new Promise((r) => (driver.exitCode !== null ? r(null) : driver.once("exit", r)));
    },
  };
  await waitForPage(app);
  return app;
}

/** Waits until the page has loaded and the bridge global is there. */
export async function waitForPage(app: App): Promise<void> {
  await app.browser.waitUntil(
    async () =>
      app.browser.execute(
        () =>
          document.readyState === "complete" &&
          typeof (window as unknown as { __QUILLMAR__?: unknown }).__QUILLMAR__ === "object",
      ),
    { timeout: 15_000, interval: 50 },
  );
}
