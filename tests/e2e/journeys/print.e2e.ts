import { createServer, type Server } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type App } from "../harness";

// A receipt printer on loopback that records every byte it receives.
// `closed()` settles once a connection came and every connection has ended:
// the host closes its socket when the job is written, so the bytes are
// complete only then.
function loopbackPrinter(): Promise<{
  server: Server;
  port: number;
  received: () => Buffer;
  closed: (timeout?: number) => Promise<void>;
}> {
  const chunks: Buffer[] = [];
  let seen = 0;
  let open = 0;
  const ended = () => seen > 0 && open === 0;
  const waiting: (() => void)[] = [];
  const server = createServer((socket) => {
    seen++;
    open++;
    socket.on("data", (c: Buffer) => chunks.push(c));
    socket.on("close", () => {
      open--;
      if (ended()) for (const wake of waiting.splice(0)) wake();
    });
  });
  const closed = (timeout = 5_000) =>
    new Promise<void>((resolve, reject) => {
      if (ended()) return resolve();
      const timer = setTimeout(
        () => reject(new Error(`the printer connection was still open after ${timeout} ms`)),
        timeout,
      );
      waiting.push(() => {
        clearTimeout(timer);
        resolve();
      });
    });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      resolve({ server, port, received: () => Buffer.concat(chunks), closed });
    }),
  );
}

describe("a KOT sent from the page reaches the kitchen printer", () => {
  let app: App;
  let printer: Awaited<ReturnType<typeof loopbackPrinter>>;
  beforeAll(async () => {
    printer = await loopbackPrinter();
    app = await startApp();
  });
  afterAll(async () => {
    await app?.stop();
    printer?.server.close();
  });

  it("prints the ticket over raw TCP", async () => {
    const device = {
      id: `net-127-0-0-1-${printer.port}`,
      name: `Network Printer (127.0.0.1:${printer.port})`,
      address: `127.0.0.1:${printer.port}`,
      type: "network",
      isConnected: false,
      status: "Available",
      paperSize: "80mm",
    };
    const data = {
      order_number: "1042",
      table_name: "T4",
      order_type: "DINE IN",
      order_time: "12:30 PM",
      order_date: "17/12/2026",
      paper_size: "80mm",
      items: [
        { name: "Masala Dosa", quantity: 2, modifiers: [] },
        { name: "Filter Coffee", quantity: 1 },
      ],
    };
    expect(await app.invoke("print_kot", { printer: device, data })).toEqual({
      ok: true,
      value: true,
    });
    await printer.closed();
    const bytes = printer.received();
    expect([...bytes.subarray(0, 2)]).toEqual([0x1b, 0x40]); // initialise
    const text = bytes.toString("latin1");
    for (const line of ["Kitchen Order Ticket", "KOT No: 1042", "Masala Dosa", "Filter Coffee"]) {
      expect(text).toContain(line);
    }
    expect(text.indexOf("Masala Dosa")).toBeLessThan(text.indexOf("Filter Coffee"));
    expect(bytes.includes(Buffer.from([0x1d, 0x56]))).toBe(true); // paper cut
  });
});
