import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, waitForPage, type App } from "../harness";

describe("the window and the command bridge", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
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

  it("keeps the window on its own origin", async () => {
    await app.browser.execute(() => {
      window.location.href = "http://127.0.0.1:9/elsewhere";
    });
    await new Promise((r) => setTimeout(r, 300));
    expect(await app.browser.getUrl()).toMatch(/^quillmar:\/\/app\.localhost\//);
  });
});
