// A busy week of offline orders read back through the real bridge: the list
// is long enough to be handed over in pieces, and the page must still get
// every order, whole and in order, before any answer that came after it, and
// after a reload the page reads it afresh.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";

const ORDERS = 1500;

interface Listed {
  temp_id: string;
  order_data: string;
  timestamp: number;
  total_amount: number;
  kot_printed: boolean | null;
}

describe("a long list through the bridge", () => {
  let app: App;
  beforeAll(async () => {
    app = await startApp();
    // Saved from the page: about 700 bytes each, with rupee signs and an
    // emoji, so the list runs to about a megabyte.
    const saved = await app.browser.executeAsync<string, [number]>((count, done) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      const saves = [];
      for (let i = 0; i < count; i++) {
        const order = {
          temp_id: `OFF-${String(i).padStart(5, "0")}`,
          order_data: JSON.stringify({
            table_no: `T${i % 40}`,
            note: `${"less spicy, ".repeat(45)}₹${i} 🍛 "extra"`,
          }),
          status: "pending_create",
          timestamp: 1797500000000 + i,
          retry_count: 0,
          total_amount: 390.5 + i,
          kot_printed: i % 2 === 0,
        };
        saves.push(bridge.invoke("save_offline_order", { order }));
      }
      Promise.all(saves).then(
        () => done("saved"),
        (e) => done(`failed: ${String(e)}`),
      );
    }, ORDERS);
    expect(saved).toBe("saved");
  });
  afterAll(async () => {
    await app?.stop();
  });

  const readAlongsideAShortCall = () =>
    app.browser.executeAsync<{ settled: string[]; orders: Listed[] }, []>((done) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      const settled: string[] = [];
      const long = bridge.invoke("get_offline_orders", {}).then((orders) => {
        settled.push("orders");
        return orders as Listed[];
      });
      const short = bridge.invoke("get_customer_cache", { key: "9876543210" }).then(() => {
        settled.push("cached diner");
      });
      Promise.all([long, short]).then(([orders]) => done({ settled, orders }));
    });

  it("gets every order whole, newest first, before the call made after it", async () => {
    const { settled, orders } = await readAlongsideAShortCall();
    expect(settled).toEqual(["orders", "cached diner"]);
    expect(orders).toHaveLength(ORDERS);
    orders.forEach((order, n) => {
      const i = ORDERS - 1 - n;
      expect(order.temp_id).toBe(`OFF-${String(i).padStart(5, "0")}`);
      expect(order.timestamp).toBe(1797500000000 + i);
      expect(order.total_amount).toBe(390.5 + i);
      expect(order.kot_printed).toBe(i % 2 === 0);
      expect(JSON.parse(order.order_data)).toEqual({
        table_no: `T${i % 40}`,
        note: `${"less spicy, ".repeat(45)}₹${i} 🍛 "extra"`,
      });
    });
  });

  it("reads the whole list again after the page is reloaded", async () => {
    await app.browser.refresh();
    await app.browser.waitUntil(() =>
      app.browser.execute(() => "__QUILLMAR__" in window && document.readyState === "complete"),
    );
    const { settled, orders } = await readAlongsideAShortCall();
    expect(settled).toEqual(["orders", "cached diner"]);
    expect(orders.map((o) => o.temp_id)).toEqual(
      Array.from({ length: ORDERS }, (_, n) => `OFF-${String(ORDERS - 1 - n).padStart(5, "0")}`),
    );
  });
});
