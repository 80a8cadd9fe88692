// Starts the real host under WebKitWebDriver and drives its window.
//
// Each `startApp` starts its own driver on a free loopback port with the
// environment the journey asks for (a fresh home, data and Downloads folder
// unless given), so a journey can restart the host against the same data.
// `stop` ends the session (closing the window) and the driver.
import { spawn, type ChildProcess } from "node:child_process";
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";
import { remote } from "webdriverio";
import type { E2eHooks } from "../../src/testing/e2eHooks";
import type { RecordedRequest } from "../fixtures/cloud.mjs";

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

/**
 * Makes a stand-in web browser the profile's default for http and https
 * addresses: it writes each address it is asked to open to a log, one a
 * line, and `opened()` reads them back. Call it before `startApp` with the
 * profile; the host finds it through XDG_DATA_HOME and XDG_CONFIG_HOME.
 */
export function installFakeBrowser(profile: AppProfile): { opened(): string[] } {
  return installFakeApplication(profile, "browser", [
    "x-scheme-handler/http",
    "x-scheme-handler/https",
  ]);
}

/**
 * Makes a stand-in application, named `quillmar-fake-<name>`, the profile's
 * default for `mimeTypes` (content types or `x-scheme-handler/…`): it writes
 * each URI it is asked to open to a log, one a line, and `opened()` reads
 * them back. Call it before `startApp` with the profile; it replaces the
 * profile's default applications.
 */
export function installFakeApplication(
  profile: AppProfile,
  name: string,
  mimeTypes: string[],
): { opened(): string[] } {
  const script = join(profile.home, `fake-${name}`);
  const log = join(profile.home, `fake-${name}.log`);
  const entry = `quillmar-fake-${name}.desktop`;
  // A desktop entry's Exec line needs quoting for anything else.
  if (!/^[\w/.-]+$/.test(script)) throw new Error(`unusable path for the fake ${name}: ${script}`);
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(script, 0o755);
  const applications = join(profile.dataHome, "applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, entry),
    [
      "[Desktop Entry]",
      "Type=Application",
      `Name=Fake ${name}`,
      `Exec=${script} %u`,
      `MimeType=${mimeTypes.join(";")};`,
      "NoDisplay=true",
      "",
    ].join("\n"),
  );
  writeFileSync(
    join(profile.home, ".config", "mimeapps.list"),
    ["[Default Applications]", ...mimeTypes.map((type) => `${type}=${entry}`), ""].join("\n"),
  );
  return {
    opened: () =>
      existsSync(log)
        ? readFileSync(log, "utf8")
            .split("\n")
            .filter((l) => l !== "")
        : [],
  };
}

/**
 * Waits until the focus is inside the topmost dialog, for a dialog that
 * focuses a field a moment after opening: a field pressed before then loses
 * the focus, and what is typed next, to it.
 */
export async function dialogFocused(app: App) {
  await waitFor(
    () =>
      app.browser.execute(() => {
        const dialogs = document.querySelectorAll('[role="dialog"]');
        return dialogs.length > 0 && dialogs[dialogs.length - 1].contains(document.activeElement);
      }),
    "the dialog's first field to take the focus",
    15_000,
  );
}

/** A fixture cloud that records what reaches it, in this process or another. */
interface RecordingCloud {
  requests(): RecordedRequest[] | Promise<RecordedRequest[]>;
}

/**
 * The requests of `method` the cloud recorded, oldest first, whose path is
 * `path` exactly or, given a pattern, matches it.
 */
export async function sentTo(
  cloud: RecordingCloud,
  method: string,
  path: string | RegExp,
): Promise<RecordedRequest[]> {
  const matches = (p: string) => (typeof path === "string" ? p === path : path.test(p));
  return (await cloud.requests()).filter((r) => r.method === method && matches(r.path));
}

/** The JSON bodies of those requests, parsed, oldest first. */
export async function bodiesSentTo<T = unknown>(
  cloud: RecordingCloud,
  method: string,
  path: string | RegExp,
): Promise<T[]> {
  return (await sentTo(cloud, method, path)).map((r) => JSON.parse(r.body) as T);
}

const STALE = /stale element/i;

/**
 * Polls `condition` every 25 ms until it holds; fails with `what` after `timeout` ms.
 * A condition that meets an element the page has just replaced counts as not
 * yet holding: the next poll finds the new one.
 */
export async function waitFor(
  condition: () => boolean | Promise<boolean>,
  what: string,
  timeout = 5_000,
): Promise<void> {
  const deadline = Date.now() + timeout;
  const holds = async () => {
    try {
      return await condition();
    } catch (error) {
      if (STALE.test(String(error))) return false;
      throw error;
    }
  };
  while (!(await holds())) {
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The driver refuses a click whose point lies under something else (a toast
// still fading, a popup still closing). A press therefore waits, up to 15 s,
// until the control's centre would reach the control itself, scrolled into
// view as the driver does, then is made exactly once: a press refused all
// the same is reported, never made again.
function clickOnceUncovered(browser: Browser) {
  browser.overwriteCommand(
    "click",
    async function (this: WebdriverIO.Element, click, options) {
      const element = this as unknown as Element;
      const uncovered = () =>
        browser.execute((target: Element) => {
          const centre = (r: DOMRect) => [r.left + r.width / 2, r.top + r.height / 2];
          const [x, y] = centre(target.getBoundingClientRect());
          if (x < 0 || y < 0 || x > window.innerWidth || y > window.innerHeight) {
            target.scrollIntoView({ block: "nearest", inline: "nearest" });
          }
          const r = target.getBoundingClientRect();
          if (r.width === 0 || r.height === 0) return true; // the driver's to report
          const hit = document.elementFromPoint(...(centre(r) as [number, number]));
          return hit !== null && (hit === target || target.contains(hit));
        }, element);
      const deadline = Date.now() + 15_000;
      // A control gone or replaced meanwhile is the click's own to report.
      while (Date.now() < deadline && !(await uncovered().catch(() => true))) {
        await new Promise((r) => setTimeout(r, 25));
      }
      return click(options);
    },
    true,
  );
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
  /**
   * Draw with the web view's accelerated mode, which run.sh turns off for
   * journeys: a screen animated all over, as the log-in screen is, is slow to
   * draw without it.
   */
  accelerated?: boolean;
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
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    HOME: profile.home,
    XDG_DATA_HOME: profile.dataHome,
    XDG_CONFIG_HOME: join(profile.home, ".config"),
    ...options.env,
  };
  if (options.accelerated) delete env.WEBKIT_DISABLE_COMPOSITING_MODE;
  const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--host=local"], {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  driver.stdout?.on("data", () => {});
  driver.stderr?.on("data", (chunk: Buffer) => {
    stderr += chunk.toString();
  });
  // Whatever fails before the page is up (the driver, the session, the
  // page load), the driver and anything it started are stopped here.
  let session: Browser | undefined;
  let ready = false;
  const stop = async () => {
    try {
      await session?.deleteSession();
    } catch {
      // the window may already be gone
    }
    await stopProcess(driver);
  };
  try {
    await waitForDriver(port, driver);
    const startedAt = Date.now();
    try {
      session = await remote({
        hostname: "127.0.0.1",
        port,
        path: "/",
        logLevel: "silent",
        connectionRetryCount: 0,
        // A host that never comes up is reported with the driver's output
        // well inside the journey's own time.
        connectionRetryTimeout: 40_000,
        capabilities: {
          "wdio:enforceWebDriverClassic": true,
          "webkitgtk:browserOptions": {
            binary: options.binary ?? process.env.QUILLMAR_HOST_BINARY,
            args: ["--automation"],
          },
        } as WebdriverIO.Capabilities,
      });
    } catch (e) {
      throw new Error(`could not start the host: ${String(e)}\n${stderr}`);
    }
    const browser = session;
    clickOnceUncovered(browser);
    const app: App = {
      browser,
      profile,
      startedAt,
      stderr: () => stderr,
      async invoke(command, args = {}) {
        // The page answers `failure` rather than `error`: a WebDriver client
        // takes any result with an `error` member for a protocol error.
        type PageOutcome = { ok: true; value: unknown } | { ok: false; failure: string };
        const outcome = await browser.executeAsync<PageOutcome, [string, Record<string, unknown>]>(
          (cmd, a, done) => {
            const bridge = (
              window as unknown as {
                __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> };
              }
            ).__QUILLMAR__;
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
      stop,
    };
    await waitForPage(app);
    ready = true;
    return app;
  } finally {
    if (!ready) await stop();
  }
}

/** Ends a child process: SIGTERM, then SIGKILL if it is still there after 5 s. */
async function stopProcess(child: ChildProcess): Promise<void> {
  const exited = () => child.exitCode !== null || child.signalCode !== null;
  if (exited()) return;
  const gone = new Promise((r) => child.once("exit", r));
  child.kill();
  const timer = setTimeout(() => child.kill("SIGKILL"), 5_000);
  await gone;
  clearTimeout(timer);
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

/**
 * Waits until the window shows a loaded document at `path`. A page that
 * leaves by loading a new document still answers the driver while it
 * unloads, and a read made then fails; so the condition is read in the page
 * itself, and a read that fails counts as "not yet".
 */
export async function waitForLoadedPage(app: App, path: string): Promise<void> {
  await waitFor(
    async () => {
      try {
        return await app.browser.execute(
          (p) => location.pathname === p && document.readyState === "complete",
          path,
        );
      } catch {
        return false;
      }
    },
    `a loaded page at ${path}`,
    15_000,
  );
}

/** Waits until the end-to-end page's test hooks are installed (false while between documents). */
export async function waitForE2eHooks(app: App): Promise<void> {
  await waitFor(
    async () => {
      try {
        return await app.browser.execute(
          () => (window as { __QUILLMAR_E2E__?: unknown }).__QUILLMAR_E2E__ !== undefined,
        );
      } catch {
        return false;
      }
    },
    "the page's test hooks",
    15_000,
  );
}

/** What a call in the page gave. Not `error`: WebDriver reads an answer holding that key as its own failure. */
export type PageOutcome = { ok: true; value: unknown } | { ok: false; failure: string };

/**
 * Runs `fn` in the page with its test hooks and the given arguments and
 * answers what its promise gave; `fn` must use nothing but its parameters.
 */
export async function callHooks<Hooks>(
  app: App,
  fn: (hooks: Hooks, ...args: never[]) => unknown,
  ...args: unknown[]
): Promise<PageOutcome> {
  const script = `const done = arguments[arguments.length - 1];
    const args = Array.prototype.slice.call(arguments, 0, -1);
    Promise.resolve()
      .then(() => (${fn.toString()})(window.__QUILLMAR_E2E__, ...args))
      .then(
        (value) => done({ ok: true, value: value === undefined ? null : value }),
        (e) => done({ ok: false, failure: String((e && e.message) || e) }),
      );`;
  return (await app.browser.executeAsync(script, ...args)) as PageOutcome;
}

/**
 * A caller of the page's test hooks in the window of `app()` (read per call,
 * so it follows a restarted app): runs `fn` with the hooks and the given
 * arguments and answers what its promise gives, or fails with its message.
 */
export function hookCaller(app: () => App) {
  return async function inPage<T>(
    fn: (hooks: E2eHooks, ...args: never[]) => Promise<T>,
    ...args: unknown[]
  ): Promise<T> {
    const outcome = await callHooks<E2eHooks>(app(), fn, ...args);
    if (!outcome.ok) throw new Error(outcome.failure);
    return outcome.value as T;
  };
}
