// The menu service in the real window against the run's fixture cloud back
// end, called through the end-to-end page's test hooks (no screen lists
// menus yet): a dish picture leaves the page as hand-written multipart bytes
// through the host's own proxy_request and reaches the back end byte for
// byte; a token the back end refuses ends the session and loads /login anew.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { connectCloud, type RecordedRequest, type RemoteCloud } from "../../fixtures/cloud.mjs";
import type { E2eHooks } from "../../../src/testing/e2eHooks";
import { cloudHost, startApp, waitFor, type App } from "../harness";

type Failure = { name: string; message: string; status?: number };
type Outcome = { ok: true; value: unknown } | { ok: false; failure: Failure };

// Every byte value, so nothing on the way may treat the picture as text.
const PICTURE = Array.from({ length: 256 }, (_, i) => i);
const FILE_NAME = 'dal "makhani"\r\n.png';

/** What the back end must receive for the picture above. */
function multipart(boundary: string): number[] {
  const text = (s: string) => [...Buffer.from(s, "utf8")];
  return [
    ...text(`--${boundary}\r\n`),
    ...text(`Content-Disposition: form-data; name="dish_image"; filename="dal makhani.png"\r\n`),
    ...text(`Content-Type: image/png\r\n\r\n`),
    ...PICTURE,
    ...text(`\r\n--${boundary}--\r\n`),
  ];
}

describe("the menu service in the window", () => {
  let app: App;
  let cloud: RemoteCloud;

  /** A condition read in the page; false while the page is between documents. */
  const pageHolds = (condition: () => boolean) => async () => {
    try {
      return await app.browser.execute(condition);
    } catch {
      return false;
    }
  };

  const hooksReady = () =>
    waitFor(
      pageHolds(() => window.__QUILLMAR_E2E__ !== undefined),
      "the page's test hooks",
      15_000,
    );

  const useToken = (token: string) =>
    app.browser.execute((t) => localStorage.setItem("authToken", t), token);

  const requestsTo = async (path: string): Promise<RecordedRequest[]> =>
    (await cloud.requests()).filter((r) => r.path === path);

  beforeAll(async () => {
    const { binary, cloudUrl } = cloudHost();
    cloud = connectCloud(cloudUrl);
    app = await startApp({ binary });
  });
  afterAll(async () => {
    await app?.stop();
  });
  beforeEach(async () => {
    await cloud.reset();
    await hooksReady();
  });

  it("uploads a dish picture that reaches the back end byte for byte", async () => {
    await useToken("owner-token");

    const outcome = await app.browser.executeAsync<Outcome, [number[], string]>(
      (bytes, name, done) => {
        const hooks = window.__QUILLMAR_E2E__ as E2eHooks;
        const file = new File([new Uint8Array(bytes)], name, { type: "image/png" });
        hooks.menuService.uploadMenuItemImage(3, file).then(
          (value) => done({ ok: true, value }),
          (e: Failure) => done({ ok: false, failure: { name: e.name, message: e.message } }),
        );
      },
      PICTURE,
      FILE_NAME,
    );

    expect(outcome).toMatchObject({ ok: true });
    const menu = (outcome as { value: { items: { id: string; dish_image?: string }[] } }).value;
    expect(menu.items.find((i) => i.id === "3")?.dish_image).toBe("menu_items/3/dal makhani.png");

    const [request, ...more] = await requestsTo("/api/v1/menu/item/3/upload");
    expect(more).toEqual([]);
    expect(request.method).toBe("POST");
    expect(request.headers.authorization).toBe("Bearer owner-token");
    const type = /^multipart\/form-data; boundary=(----WebKitFormBoundary[0-9a-z]+)$/.exec(
      String(request.headers["content-type"]),
    );
    expect(type).not.toBeNull();
    expect(request.bodyIsBase64).toBe(true);
    expect([...Buffer.from(request.body, "base64")]).toEqual(multipart(type![1]));
  });

  it("a refused token removes authToken and loads /login as a new page", async () => {
    await useToken("expired-token");

    await app.browser.execute(() => {
      // Gone once a new document has loaded.
      (window as { beforeSessionEnd?: boolean }).beforeSessionEnd = true;
      void window.__QUILLMAR_E2E__!.menuService.getMenuCategories().catch(() => undefined);
    });

    await waitFor(
      pageHolds(
        () =>
          document.readyState === "complete" &&
          location.pathname === "/login" &&
          (window as { beforeSessionEnd?: boolean }).beforeSessionEnd === undefined,
      ),
      "a new page at /login",
      15_000,
    );
    expect(await app.browser.execute(() => localStorage.getItem("authToken"))).toBeNull();
    const [request] = await requestsTo("/api/v1/menu/categories");
    expect(request.headers.authorization).toBe("Bearer expired-token");
  });
});
