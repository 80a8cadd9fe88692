// A fake desktop host for page tests: answers only the commands a test
// names and fails loudly on any other.
import type { HostBridge, HostEvent, Unlisten } from "../lib/native/bridge";

export type Handler = (args: Record<string, unknown>) => unknown | Promise<unknown>;

export interface FakeHost {
  calls: { command: string; args: Record<string, unknown> }[];
  emit<T>(event: string, payload: T): void;
  /** How many listeners of `event` are subscribed now. */
  listenerCount(event: string): number;
  uninstall(): void;
}

/**
 * Commands are named as they are; desktop service operations as
 * "service:operation" (for example "fs:write_file").
 */
export function installFakeHost(handlers: Record<string, Handler>): FakeHost {
  const calls: FakeHost["calls"] = [];
  const listeners = new Map<string, Map<number, (e: HostEvent<unknown>) => void>>();
  let nextId = 1;
  const bridge: HostBridge = {
    async invoke(command, args = {}) {
      calls.push({ command, args });
      const handler = handlers[command];
      if (!handler) throw new Error(`unexpected host command: ${command}`);
      return handler(args);
    },
    async service(service, operation, args = {}) {
      const name = `${service}:${operation}`;
      calls.push({ command: name, args });
      const handler = handlers[name];
      if (!handler) throw new Error(`unexpected desktop service call: ${name}`);
      return handler(args);
    },
    async listen<T>(event: string, handler: (e: HostEvent<T>) => void): Promise<Unlisten> {
      const id = nextId++;
      if (!listeners.has(event)) listeners.set(event, new Map());
      listeners.get(event)!.set(id, handler as (e: HostEvent<unknown>) => void);
      return () => listeners.get(event)?.delete(id);
    },
  };
  window.__QUILLMAR__ = bridge;
  return {
    calls,
    emit(event, payload) {
      for (const [id, handler] of listeners.get(event) ?? []) handler({ event, id, payload });
    },
    listenerCount(event) {
      return listeners.get(event)?.size ?? 0;
    },
    uninstall() {
      delete window.__QUILLMAR__;
    },
  };
}
