import { createServer, type Server, type Socket } from "node:net";
import type { App } from "./harness";

export interface LoopbackPrinter {
  server: Server;
  port: number;
  /** Every byte received so far, over all connections. */
  received: () => Buffer;
  /** `performance.now()` when the latest bytes came; 0 before any. */
  lastByteAt: () => number;
  /** How many connections came so far. */
  connections: () => number;
  /**
   * Settles once at least `connections` connections came and every one has
   * ended: the host closes its socket when the job is written, so the bytes
   * are complete only then.
   */
  closed: (timeout?: number, connections?: number) => Promise<void>;
}

/** A receipt printer on 127.0.0.1 that records every byte it receives. */
export function loopbackPrinter(): Promise<LoopbackPrinter> {
  const chunks: Buffer[] = [];
  let seen = 0;
  let open = 0;
  let lastByteAt = 0;
  const waiting: { connections: number; wake: () => void }[] = [];
  const ended = (connections: number) => seen >= connections && open === 0;
  const server = createServer((socket) => {
    seen++;
    open++;
    socket.on("data", (c: Buffer) => {
      chunks.push(c);
      lastByteAt = performance.now();
    });
    socket.on("close", () => {
      open--;
      for (const w of waiting.filter((w) => ended(w.connections))) {
        waiting.splice(waiting.indexOf(w), 1);
        w.wake();
      }
    });
  });
  const closed = (timeout = 5_000, connections = 1) =>
    new Promise<void>((resolve, reject) => {
      if (ended(connections)) return resolve();
      const timer = setTimeout(
        () =>
          reject(
            new Error(
              `${seen} of ${connections} printer connections came, ${open} still open after ${timeout} ms`,
            ),
          ),
        timeout,
      );
      waiting.push({
        connections,
        wake: () => {
          clearTimeout(timer);
          resolve();
        },
      });
    });
  return onLoopback(server).then((port) => ({
    server,
    port,
    received: () => Buffer.concat(chunks),
    lastByteAt: () => lastByteAt,
    connections: () => seen,
    closed,
  }));
}

/**
 * The saved-printer record of a network printer entered by hand at
 * 127.0.0.1:`port`; without a paper size the record has none.
 */
export function networkPrinter(port: number, paperSize?: string) {
  return {
    id: `net-127-0-0-1-${port}`,
    name: `Network Printer (127.0.0.1:${port})`,
    address: `127.0.0.1:${port}`,
    type: "network",
    isConnected: false,
    status: "Available",
    ...(paperSize === undefined ? {} : { paperSize }),
  };
}

/** A loopback port on which nothing listens: a printer there refuses every connection. */
export async function closedPort(): Promise<number> {
  const server = createServer();
  const port = await onLoopback(server);
  await new Promise((done) => server.close(done));
  return port;
}

export interface SilentPrinter {
  port: number;
  /** Drops every connection it holds and stops listening. */
  close: () => Promise<void>;
}

/** A printer on 127.0.0.1 that takes connections and never reads a byte of them. */
export async function silentPrinter(): Promise<SilentPrinter> {
  const sockets = new Set<Socket>();
  const server = createServer((socket) => {
    socket.pause();
    sockets.add(socket);
  });
  const port = await onLoopback(server);
  const close = () =>
    new Promise<void>((done) => {
      for (const socket of sockets) socket.destroy();
      server.close(() => done());
    });
  return { port, close };
}

/** Listens on a free port of 127.0.0.1; that port. */
function onLoopback(server: Server): Promise<number> {
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      resolve(typeof address === "object" && address ? address.port : 0);
    }),
  );
}

/** The host's test page, whatever the printer and paper width: 119 bytes. */
export const HOST_TEST_PAGE = Buffer.concat([
  Buffer.from([0x1b, 0x40, 0x1b, 0x61, 0x01, 0x1b, 0x45, 0x01]),
  Buffer.from("TEST PRINT\n"),
  Buffer.from([0x1b, 0x45, 0x00, 0x1b, 0x61, 0x00]),
  Buffer.from("Printer connected successfully!\nIf you can read this, your\n"),
  Buffer.from("printer is working correctly.\n\n"),
  Buffer.from([0x1d, 0x56, 0x42, 0x00]),
]);

/** Saves `printers` as the page's printer list. */
export function savePrinters(app: App, printers: unknown[]) {
  return app.browser.execute(
    (list) => localStorage.setItem("connectedPrinters", JSON.stringify(list)),
    printers,
  );
}
