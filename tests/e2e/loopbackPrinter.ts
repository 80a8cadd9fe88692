import { createServer, type Server } from "node:net";

// A receipt printer on loopback that records every byte it receives.
// `closed()` settles once a connection came and every connection has ended:
// the host closes its socket when the job is written, so the bytes are
// complete only then.
export function loopbackPrinter(): Promise<{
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

export type LoopbackPrinter = Awaited<ReturnType<typeof loopbackPrinter>>;

/** The saved-printer record of a network printer entered by hand at 127.0.0.1:`port`. */
export function networkPrinter(port: number, paperSize: string) {
  return {
    id: `net-127-0-0-1-${port}`,
    name: `Network Printer (127.0.0.1:${port})`,
    address: `127.0.0.1:${port}`,
    type: "network",
    isConnected: false,
    status: "Available",
    paperSize,
  };
}
