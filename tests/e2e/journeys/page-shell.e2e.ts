// The page's shell in the real window: the route guards against the session
// kept in the web view's storage, and the theme kept across a restart.
import { afterEach, describe, expect, it } from "vitest";
import { startApp, waitForPage, type App } from "../harness";

const ORIGIN = "quillmar://app.localhost";

/** The shell as a user meets it: where the page lands and how it looks. */
class Shell {
  constructor(private readonly app: App) {}

  async open(path: string): Promise<void> {
    await this.app.browser.url(ORIGIN + path);
    await waitForPage(this.app);
  }

  async reload(): Promise<void> {
    await this.app.browser.refresh();
    await waitForPage(this.app);
  }

  async path(): Promise<string> {
    return new URL(await this.app.browser.getUrl()).pathname;
  }

  /** Waits until the router has settled on `path`. */
  async landsOn(path: string): Promise<void> {
    await this.app.browser.waitUntil(async () => (await this.path()) === path, {
      timeout: 10_000,
      interval: 50,
      timeoutMsg: `the page did not land on ${path}`,
    });
  }

  async store(key: string, value: string): Promise<void> {
    await this.app.browser.execute((k, v) => localStorage.setItem(k, v), key, value);
  }

  async stored(key: string): Promise<string | null> {
    return this.app.browser.execute((k) => localStorage.getItem(k), key);
  }

  async colours(): Promise<{ background: string; primary: string; dark: boolean; page: string }> {
    return this.app.browser.execute(() => {
      const root = document.documentElement;
      const style = getComputedStyle(root);
      const app = document.querySelector(".App");
      return {
        background: style.getPropertyValue("--color-background").trim(),
        primary: style.getPropertyValue("--theme-primary").trim(),
        dark: root.classList.contains("dark-mode"),
        page: app ? getComputedStyle(app).backgroundColor : "",
      };
    });
  }
}

describe("the page shell", () => {
  const apps: App[] = [];
  const launch = async (profile?: App["profile"]) => {
    const app = await startApp(profile ? { profile } : {});
    apps.push(app);
    return { app, shell: new Shell(app) };
  };
  afterEach(async () => {
    while (apps.length) await apps.pop()?.stop();
  });

  it("shows the login route without a session", async () => {
    const { shell } = await launch();
    await shell.landsOn("/login");
    for (const path of ["/", "/dashboard", "/no-such-page"]) {
      await shell.open(path);
      await shell.landsOn("/login");
    }
  });

  it("lands on /dashboard after a reload once authToken is stored", async () => {
    const { shell } = await launch();
    await shell.open("/login");
    await shell.landsOn("/login");
    await shell.store("authToken", "e2e-session-token");
    await shell.reload();
    await shell.landsOn("/dashboard");

    await shell.store("authToken", "");
    await shell.reload();
    await shell.landsOn("/login");
  });

  it("keeps selectedTheme sunset-orange across a restart and colours the page", async () => {
    const first = await launch();
    await first.shell.landsOn("/login");
    expect((await first.shell.colours()).dark).toBe(false);
    await first.shell.store("selectedTheme", "sunset-orange");
    await first.app.stop();
    apps.pop();

    const again = await launch(first.app.profile);
    await again.shell.landsOn("/login");
    expect(await again.shell.colours()).toEqual({
      background: "#1c1917",
      primary: "#fb923c",
      dark: true,
      page: "rgb(28, 25, 23)",
    });
    expect(await again.shell.stored("selectedTheme")).toBe("sunset-orange");
  });
});
