// The host runs a command only for our own page: a message posted straight to
// the script message handler without the launch token that the injected
// bridge adds, or from any frame below the top one, is answered with a
// refusal and runs nothing.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";

const REFUSED = {
  settled: "resolved",
  reply: { ok: false, error: "message refused: not from the application page" },
};

// A command whose effect can be looked for afterwards.
const order = {
  temp_id: "T-ORIGIN-0001",
  order_data: JSON.stringify({ table_no: "T1", items: [{ name: "Idli", quantity: 1 }] }),
  status: "pending_create",
  timestamp: 1797500000000,
  retry_count: 0,
  display_id: "OFF-0001",
  total_amount: 60,
  item_count: 1,
  table_no: "T1",
  order_type: "dine_in",
  is_finalized: false,
  kot_printed: false,
};
const saveOrder = { cmd: "save_offline_order", args: { order } };

/**
 * Posts `message` to the host's message handler from the frame WebDriver is
 * in, as a script of that frame would, and tells how the reply settled. The
 * outcome comes back as JSON text: a WebDriver client takes any result with
 * an `error` member for a protocol error.
 */
async function postRaw(app: App, message: unknown): Promise<unknown> {
  const text = await app.browser.executeAsync<string, [unknown]>((m, done) => {
    const handlers = (
      window as unknown as {
        webkit?: {
          messageHandlers?: Record<string, { postMessage(x: unknown): Promise<unknown> }>;
        };
      }
    ).webkit?.messageHandlers;
    const channel = handlers?.quillmar;
    if (!channel) return done(JSON.stringify({ settled: "no handler in this frame" }));
    channel.postMessage(m).then(
      // The answer is read the way the injected bridge reads it: JSON text,
      // or an object as it stands.
      (reply) =>
        done(
          JSON.stringify({
            settled: "resolved",
            reply: typeof reply === "string" ? JSON.parse(reply) : reply,
          }),
        ),
      (reason) => done(JSON.stringify({ settled: "rejected", reason: String(reason) })),
    );
  }, message);
  return JSON.parse(text);
}

/** Adds an iframe to the page and waits until it has loaded `src` (about:blank when null). */
async function addFrame(app: App, id: string, src: string | null): Promise<void> {
  await app.browser.executeAsync<void, [string, string | null]>(
    (frameId, url, done) => {
      const frame = document.createElement("iframe");
      frame.id = frameId;
      if (url === null) {
        // An iframe without a source holds its about:blank document at once.
        document.body.appendChild(frame);
        return done();
      }
      frame.addEventListener("load", () => done(), { once: true });
      frame.src = url;
      document.body.appendChild(frame);
    },
    id,
    src,
  );
}

async function savedOrders(app: App): Promise<unknown> {
  const listed = await app.invoke("get_offline_orders", {});
  expect(listed.ok).toBe(true);
  return (listed as { value: unknown }).value;
}

describe("the bridge answers only our page's own script", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it.each([
    ["without a token", JSON.stringify(saveOrder)],
    ["with an empty token", JSON.stringify({ token: "", ...saveOrder })],
    ["with a made-up token", JSON.stringify({ token: "0123456789abcdef".repeat(2), ...saveOrder })],
    [
      "as a service call without a token",
      JSON.stringify({ service: "event", op: "listen", args: { event: "x" } }),
    ],
  ])("refuses a message posted %s from the top frame", async (_, message) => {
    expect(await postRaw(app, message)).toEqual(REFUSED);
    expect(await savedOrders(app)).toEqual([]);
  });

  it("answers a message that is not text with an error, and runs nothing", async () => {
    expect(await postRaw(app, saveOrder)).toMatchObject({
      settled: "resolved",
      reply: { ok: false, error: expect.any(String) },
    });
    expect(await savedOrders(app)).toEqual([]);
  });

  it.each([
    ["an empty child frame", null],
    ["our own page loaded in a child frame", "quillmar://app.localhost/index.html"],
  ])("refuses a message from %s, which has no bridge", async (_, src) => {
    const id = src === null ? "blank-frame" : "page-frame";
    await addFrame(app, id, src);
    await app.browser.switchFrame(await app.browser.$(`#${id}`));
    try {
      const inFrame = await app.browser.execute(() => ({
        top: window === window.top,
        bridge: typeof (window as unknown as { __QUILLMAR__?: unknown }).__QUILLMAR__,
      }));
      expect(inFrame).toEqual({ top: false, bridge: "undefined" });
      expect(await postRaw(app, JSON.stringify(saveOrder))).toEqual(REFUSED);
    } finally {
      await app.browser.switchFrame(null);
    }
    expect(await savedOrders(app)).toEqual([]);
  });

  it("runs the same command sent through the page's bridge", async () => {
    expect(await app.invoke(saveOrder.cmd, saveOrder.args)).toEqual({ ok: true, value: null });
    expect(await savedOrders(app)).toEqual([expect.objectContaining({ temp_id: order.temp_id })]);
  });
});

// On a host of its own: a host that falls over on this message takes the
// window with it.
describe("a message whose token is not text", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
  });

  it("is refused like any other, and the host keeps answering", async () => {
    expect(await postRaw(app, JSON.stringify({ token: 7, ...saveOrder }))).toEqual(REFUSED);
    expect(await savedOrders(app)).toEqual([]);
  });
});
