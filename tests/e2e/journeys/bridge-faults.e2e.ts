// What a cashier's slip of the hand must not cost: an order note cut in the
// middle of an emoji is still saved (the broken half reads as U+FFFD), a
// mistyped token quantity prints nothing rather than gigabytes, and an
// address with a NUL byte reaches no server at all.
import { createServer, type Server } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";

// A printer on loopback that only counts the connections it gets.
function countingPrinter(): Promise<{ server: Server; port: number; connections: () => number }> {
  let connections = 0;
  const server = createServer((socket) => {
    connections++;
    socket.resume();
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      if (address === null || typeof address === "string") throw new Error("no port");
      resolve({ server, port: address.port, connections: () => connections });
    }),
  );
}

describe("the bridge with broken input", () => {
  let app: App;
  let printer: Awaited<ReturnType<typeof countingPrinter>>;
  beforeAll(async () => {
    printer = await countingPrinter();
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
    printer?.server.close();
  });

  it("saves an order whose note ends in half an emoji, with U+FFFD in its place", async () => {
    // Built in the page: the string never leaves JavaScript before the bridge.
    const saved = await app.browser.executeAsync<string, []>((done) => {
      const bridge = (
        window as unknown as { __QUILLMAR__: { invoke(c: string, x: unknown): Promise<unknown> } }
      ).__QUILLMAR__;
      // The order as the page's own text holds it, the note cut after the
      // first half of an emoji.
      const cut = String.fromCharCode(0xd83d);
      const order = {
        temp_id: "T-NOTE-0001",
        order_data: `{"table_no":"T2","note":"Less spicy ${cut}"}`,
        status: "pending_create",
        timestamp: 1797500000000,
        retry_count: 0,
        table_no: "T2",
      };
      bridge.invoke("save_offline_order", { order }).then(
        () => done("saved"),
        (e) => done(`failed: ${String(e)}`),
      );
    });
    expect(saved).toBe("saved");
    const listed = await app.invoke("get_offline_orders", {});
    expect(listed.ok).toBe(true);
    const [order] = (listed as { value: { temp_id: string; order_data: string }[] }).value;
    expect(order.temp_id).toBe("T-NOTE-0001");
    expect(JSON.parse(order.order_data)).toEqual({ table_no: "T2", note: "Less spicy \uFFFD" });
  });

  it("refuses more than a thousand token slips before anything reaches the printer", async () => {
    const answer = await app.invoke("print_token_slip", {
      printer: {
        id: "net-1",
        name: "Counter",
        address: `127.0.0.1:${printer.port}`,
        type: "network",
        isConnected: true,
        status: "online",
        isDefault: null,
      },
      data: { paper_size: "80mm", items: [{ name: "Token 50", quantity: 10_000_000 }] },
    });
    expect(answer).toEqual({
      ok: false,
      error: "Too many token slips: 10000000 requested, at most 1000 in one print",
    });
    expect(printer.connections()).toBe(0);
  });

  it("refuses an address holding a NUL byte", async () => {
    const answer = await app.invoke("proxy_request", {
      url: `http://127.0.0.1:${printer.port}/menu\u0000@elsewhere/`,
      method: "GET",
    });
    expect(answer).toEqual({ ok: false, error: "URL rejected: the address contains a NUL byte" });
    expect(printer.connections()).toBe(0);
  });
});
