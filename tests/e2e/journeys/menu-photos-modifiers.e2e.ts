// Menu pictures and modifier groups in the real window against the run's
// fixture cloud back end, through the end-to-end page's test hooks: a
// preload caches the fixture's pictures through the host's own
// fetch_image_as_base64 and they are shown offline after a restart; a
// browser storage filled to the web view's own quota takes the storage-full
// path quietly; a global group is created, attached and read back.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { connectCloud, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { cloudHost, startApp, waitForE2eHooks, type App } from "../harness";

const PATHS = ["menu_items/1/paneer-tikka.png", "menu_items/3/dal-makhani.jpg"];

describe("menu pictures and modifiers in the window", () => {
  let app: App;
  let cloud: RemoteCloud;
  const binary = () => cloudHost().binary;

  const hooksReady = () => waitForE2eHooks(app);

  const sources = (online: boolean) =>
    app.browser.execute(
      (paths, isOnline) => {
        const hooks = window.__QUILLMAR_E2E__ as E2eHooks;
        return paths.map((p) =>
          hooks.imageCache.getImageSource(hooks.getImageUrl(p, false), isOnline),
        );
      },
      PATHS,
      online,
    );

  beforeAll(async () => {
    cloud = connectCloud(cloudHost().cloudUrl);
    await cloud.reset();
    app = await startApp({ binary: binary() });
    await hooksReady();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("caches the pictures through the host and shows them offline after a restart", async () => {
    await app.browser.executeAsync<null, [string[]]>((paths, done) => {
      const hooks = window.__QUILLMAR_E2E__ as E2eHooks;
      const urls = paths.map((p) => hooks.getImageUrl(p, false));
      void hooks.imageCache.preloadMenuImages(urls).then(() => done(null));
    }, PATHS);

    const cached = await sources(false);
    expect(cached[0]).toMatch(/^data:image\/png;base64,/);
    expect(cached[1]).toMatch(/^data:image\/jpeg;base64,/);
    const fetched = (await cloud.requests()).filter((r) => r.path.startsWith("/static/"));
    // One batch fetches its pictures at the same time: the order they arrive in is free.
    expect(fetched.map((r) => r.path).sort()).toEqual(
      PATHS.map((p) => `/static/uploads/prod/${p}`).sort(),
    );

    const profile = app.profile;
    await app.stop();
    app = await startApp({ binary: binary(), profile });
    await hooksReady();
    expect(await sources(false)).toEqual(cached);
  });

  it("a browser storage full to the web view's quota takes the storage-full path quietly", async () => {
    const outcome = await app.browser.execute(() => {
      const hooks = window.__QUILLMAR_E2E__ as E2eHooks;
      const errors: string[] = [];
      window.addEventListener("error", (e) => errors.push(String(e.message)));
      // Fill storage with other settings until the web view refuses more.
      let chunk = "x".repeat(1 << 20);
      let n = 0;
      while (chunk.length > 16) {
        try {
          localStorage.setItem(`filler_${n++}`, chunk);
        } catch {
          chunk = chunk.slice(chunk.length / 2);
        }
      }
      const stored = hooks.imageCache.setCachedImage(
        "http://127.0.0.1/static/uploads/prod/too-much.png",
        `data:image/png;base64,${"A".repeat(1 << 20)}`,
      );
      const pictureKept = hooks.imageCache.getCachedImage(
        "http://127.0.0.1/static/uploads/prod/too-much.png",
      );
      for (let i = 0; i < n; i++) localStorage.removeItem(`filler_${i}`);
      return { stored, kept: pictureKept !== null, errors };
    });
    expect(outcome).toEqual({ stored: false, kept: false, errors: [] });
  });

  it("creates a global group, attaches it and reads it back", async () => {
    await app.browser.execute(() => localStorage.setItem("authToken", "owner-token"));
    const names = await app.browser.executeAsync<string[] | string, []>((done) => {
      const service = (window.__QUILLMAR_E2E__ as E2eHooks).modifierService;
      void (async () => {
        const group = await service.createGlobalModifierGroup({
          name: "Dips",
          selection_type: "multiple",
        });
        await service.attachGlobalGroupToItem(3, group.id);
        const item = await service.getItemModifiers(3);
        return item.modifier_groups.map((g) => g.name);
      })().then(done, (e: Error) => done(e.message));
    });
    expect(names).toEqual(["Spice Level", "Dips"]);
    const attach = (await cloud.requests()).find((r) => r.path.includes("attach-modifier-group"));
    expect(attach?.body).toBe("{}");
  });
});
