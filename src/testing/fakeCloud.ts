// A fake desktop host whose `proxy_request` stands for the cloud back end:
// each request is answered by the test's script, and every other command
// fails as on the plain fake host.
import type { ProxyRequestArgs } from "../types/proxy";
import { installFakeHost, type FakeHost } from "./fakeHost";

/**
 * One answer: a status with a JSON body or a raw text body, no answer at all
 * (the bridge command fails), or a reply that is no proxy envelope.
 */
export type CloudReply =
  { status?: number; body?: unknown; text?: string } | "no answer" | "not an envelope";

export interface FakeCloud {
  host: FakeHost;
  /** The `proxy_request` arguments so far, oldest first. */
  requests(): ProxyRequestArgs[];
}

/**
 * `reply` may also throw or never settle, as the bridge command can.
 * `commands` answers the host's other commands (a store, for example).
 */
export function installFakeCloud(
  reply: (request: ProxyRequestArgs) => CloudReply | Promise<CloudReply> = () => ({}),
  commands: Parameters<typeof installFakeHost>[0] = {},
): FakeCloud {
  const host = installFakeHost({
    ...commands,
    proxy_request: async (args) => {
      const r = await reply(args as unknown as ProxyRequestArgs);
      if (r === "no answer") throw new Error("connection refused");
      if (r === "not an envelope") return "<html>";
      const data = r.text ?? (r.body === undefined ? "" : JSON.stringify(r.body));
      return JSON.stringify({ status: r.status ?? 200, data, headers: {}, isBase64: false });
    },
  });
  return {
    host,
    requests: () =>
      host.calls
        .filter((c) => c.command === "proxy_request")
        .map((c) => c.args as unknown as ProxyRequestArgs),
  };
}
