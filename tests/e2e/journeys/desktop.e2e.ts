import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";

type Outcome = { ok: true; value: unknown } | { ok: false; error: string };

// Calls a desktop service operation from inside the page.
async function service(
  app: App,
  name: string,
  op: string,
  args: Record<string, unknown>,
): Promise<Outcome> {
  type PageOutcome = { ok: true; value: unknown } | { ok: false; failure: string };
  const outcome = await app.browser.executeAsync<
    PageOutcome,
    [string, string, Record<string, unknown>]
  >(
    (s, o, a, done) => {
      const bridge = (
        window as unknown as {
          __QUILLMAR__: { service(s: string, o: string, a: unknown): Promise<unknown> };
        }
      ).__QUILLMAR__;
      bridge.service(s, o, a).then(
        (value) => done({ ok: true, value: value ?? null }),
        (e) => done({ ok: false, failure: String(e) }),
      );
    },
    name,
    op,
    args,
  );
  return outcome.ok ? outcome : { ok: false, error: outcome.failure };
}

describe("desktop services under the page's permissions", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("writes a file into Downloads, and a second of the name beside it", async () => {
    const dir = await service(app, "path", "resolve_directory", { directory: "Download" });
    expect(dir).toEqual({ ok: true, value: app.profile.downloads });
    const path = await service(app, "path", "join", {
      paths: [app.profile.downloads, "qr_Table 1.jpg"],
    });
    expect(path.ok).toBe(true);
    const file = join(app.profile.downloads, "qr_Table 1.jpg");
    expect(
      await service(app, "fs", "write_file", { path: file, data: [255, 216, 255, 0] }),
    ).toEqual({ ok: true, value: file });
    expect([...readFileSync(file)]).toEqual([255, 216, 255, 0]);
    const second = join(app.profile.downloads, "qr_Table 1 (1).jpg");
    expect(await service(app, "fs", "write_file", { path: file, data: [255, 216] })).toEqual({
      ok: true,
      value: second,
    });
    expect([...readFileSync(second)]).toEqual([255, 216]);
    expect([...readFileSync(file)]).toEqual([255, 216, 255, 0]);
  });

  it("opens nothing in Downloads that the host did not save as a report", async () => {
    // A browser's download beside the reports, and a script the page itself wrote.
    const foreign = join(app.profile.downloads, "setup.pdf");
    writeFileSync(foreign, "%PDF-");
    const script = join(app.profile.downloads, "run.sh");
    expect(await service(app, "fs", "write_file", { path: script, data: [35, 33] })).toEqual({
      ok: true,
      value: script,
    });
    for (const path of [foreign, script]) {
      expect(await app.invoke("open_saved_file", { path })).toEqual({
        ok: false,
        error: `open_saved_file refused: ${path} is not a saved file in the Downloads folder`,
      });
    }
  });

  it.each([
    ["outside Downloads", (app: App) => join(app.profile.home, "notes.txt")],
    ["through ..", (app: App) => join(app.profile.downloads, "..", "escape.txt")],
  ])("refuses a write %s and leaves no file", async (_label, target) => {
    const path = target(app);
    expect(await service(app, "fs", "write_file", { path, data: [1] })).toEqual({
      ok: false,
      error: `forbidden path: ${path}`,
    });
    expect(existsSync(path)).toBe(false);
  });

  it.each([
    ["fs", "remove"],
    ["shell", "execute"],
    ["window", "set_size"],
  ])("refuses the ungranted %s.%s by name", async (name, op) => {
    expect(await service(app, name, op, { path: app.profile.downloads })).toEqual({
      ok: false,
      error: `${name}.${op} not allowed: the permission table does not grant it to this window`,
    });
  });

  it.each(["ftp://x", "file:///etc"])("refuses to open %s", async (url) => {
    const r = await service(app, "shell", "open", { path: url });
    expect(r.ok).toBe(false);
  });

  it("refuses an HTTP request outside the address list before any connection", async () => {
    let connections = 0;
    const server: Server = createServer((_req, res) => res.end("{}"));
    server.on("connection", () => connections++);
    await new Promise<void>((r) => server.listen(0, "127.0.0.1", () => r()));
    const address = server.address();
    const url = `http://127.0.0.1:${typeof address === "object" && address ? address.port : 0}/x`;
    expect(await service(app, "http", "fetch", { url, method: "GET" })).toEqual({
      ok: false,
      error: `url not allowed on the configured scope: ${url}`,
    });
    expect(connections).toBe(0);
    server.close();
  });

  it("lets an HTTP request to the local development server through", async () => {
    const server: Server = createServer((_req, res) => {
      res.setHeader("content-type", "application/json");
      res.end('{"ok":true}');
    });
    const listening = await new Promise<boolean>((resolve) => {
      server.once("error", () => resolve(false));
      server.listen(8000, "127.0.0.1", () => resolve(true));
    });
    // Port 8000 is the development server's by definition; when something
    // else holds it the request still passes the scope, so only its answer
    // is left unchecked.
    const r = await service(app, "http", "fetch", {
      url: "http://localhost:8000/api/v1/health",
      method: "GET",
    });
    if (listening) {
      expect(r).toMatchObject({ ok: true, value: { status: 200, data: '{"ok":true}' } });
      server.close();
    } else {
      expect(r.ok || !String((r as { error: string }).error).startsWith("url not allowed")).toBe(
        true,
      );
    }
  });

  it("answers the application's identity", async () => {
    expect(await service(app, "app", "name", {})).toEqual({
      ok: true,
      value: "Quillmar Restaurant Management",
    });
    expect(await service(app, "app", "version", {})).toEqual({ ok: true, value: "1.0.80" });
  });
});
