import { existsSync, readFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  installFakeBrowser,
  newProfile,
  startApp,
  waitFor,
  waitForPage,
  type App,
} from "../harness";

// A web site on loopback that records what is asked of it: the window must
// never load it. It listens on a port of its own because WebKit refuses a
// few well-known ports (9 among them) itself, before the host is asked.
function elsewhereSite(): Promise<{ server: Server; url: string; paths: string[] }> {
  const paths: string[] = [];
  const server = createServer((req, res) => {
    paths.push(req.url ?? "");
    res.end("<!doctype html><title>elsewhere</title>");
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      resolve({ server, url: `http://127.0.0.1:${port}`, paths });
    }),
  );
}

describe("the window and the command bridge", () => {
  let app: App;
  let browser: ReturnType<typeof installFakeBrowser>;
  let elsewhere: Awaited<ReturnType<typeof elsewhereSite>>;
  beforeAll(async () => {
    elsewhere = await elsewhereSite();
    const profile = newProfile();
    browser = installFakeBrowser(profile);
    app = await startApp({ profile });
  });
  afterAll(async () => {
    await app?.stop();
    elsewhere?.server.close();
  });

  it("shows the page at 1400 x 900 with the product title", async () => {
    expect(await app.browser.getTitle()).toBe("Quillmar Restaurant Management");
    const size = await app.browser.execute(() => [window.innerWidth, window.innerHeight]);
    expect(size).toEqual([1400, 900]);
    expect(await app.browser.getUrl()).toMatch(/^quillmar:\/\/app\.localhost\//);
  });

  it.each(["no_such_command", "Show_In_Folder", "show_in_folder ", ""])(
    "answers %j with the not-found text",
    async (name) => {
      expect(await app.invoke(name, {})).toEqual({
        ok: false,
        error: `command ${name} not found`,
      });
    },
  );

  it("refuses show_in_folder without a path and starts nothing", async () => {
    const log = process.env.QUILLMAR_SHOWITEMS_LOG ?? "";
    const before = existsSync(log) ? readFileSync(log, "utf8") : "";
    expect(await app.invoke("show_in_folder", {})).toEqual({
      ok: false,
      error:
        "invalid args `path` for command `show_in_folder`: command show_in_folder missing required key path",
    });
    expect(existsSync(log) ? readFileSync(log, "utf8") : "").toBe(before);
  });

  it("shows a file in its folder through the desktop file manager", async () => {
    const file = join(app.profile.downloads, "report 1.pdf");
    expect(await app.invoke("show_in_folder", { path: file })).toEqual({ ok: true, value: null });
    const log = readFileSync(process.env.QUILLMAR_SHOWITEMS_LOG ?? "", "utf8");
    expect(log).toContain(`file://${file.replace(/ /g, "%20")}\n`);
  });

  it("serves the page for a deep route after a reload", async () => {
    await app.browser.url("quillmar://app.localhost/dashboard/menu");
    await waitForPage(app);
    expect(await app.browser.getTitle()).toBe("Quillmar Restaurant Management");
    // The page's own script ran and routed itself: without a session that
    // is the login route.
    await app.browser.waitUntil(
      async () => (await app.browser.getUrl()) === "quillmar://app.localhost/login",
      { timeout: 5_000, interval: 50 },
    );
    expect(
      await app.browser.execute(() => document.getElementById("root")?.childElementCount ?? 0),
    ).toBeGreaterThan(0);
  });

  it("keeps the window on its own origin and hands only a followed link to the browser", async () => {
    const byScript = `${elsewhere.url}/by-script`;
    const followed = `${elsewhere.url}/followed`;
    // The page's own script leaves: refused without a trace. The bridge
    // call goes out after the navigation, so its answer comes back after
    // the host has decided on it.
    await app.browser.executeAsync<void, [string]>((url, done) => {
      window.location.href = url;
      setTimeout(() => {
        const bridge = (
          window as unknown as { __QUILLMAR__: { invoke(c: string): Promise<unknown> } }
        ).__QUILLMAR__;
        bridge.invoke("no_such_command").then(
          () => done(),
          () => done(),
        );
      });
    }, byScript);
    // The user follows a link out: refused too, and handed to the system
    // browser, which is the event to wait for.
    await app.browser.execute((url: string) => {
      const link = document.createElement("a");
      link.id = "elsewhere-link";
      link.href = url;
      link.textContent = "elsewhere";
      link.style.cssText = "position:fixed;top:8px;left:8px;z-index:2147483647;background:#fff";
      document.body.appendChild(link);
    }, followed);
    await (await app.browser.$("#elsewhere-link")).click();
    await waitFor(() => browser.opened().includes(followed), "the link in the system browser");

    expect(browser.opened()).toEqual([followed]);
    expect(await app.browser.getUrl()).toMatch(/^quillmar:\/\/app\.localhost\//);
    expect(elsewhere.paths).toEqual([]);
  });
});
