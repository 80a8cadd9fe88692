// The host's commands, typed: the only place where command names are strings.
import { invokeRaw } from "./bridge";
import type { ProxyRequestArgs } from "../../types/proxy";

type NoArgs = Record<string, never>;

export interface Commands {
  show_in_folder: (args: { path: string }) => null;
  /** One HTTP request; answers the JSON text of a `ProxyResponse`. */
  proxy_request: (args: ProxyRequestArgs) => string;
}

export function invoke<K extends keyof Commands>(
  command: K,
  args: Parameters<Commands[K]>[0] | NoArgs,
): Promise<ReturnType<Commands[K]>> {
  return invokeRaw(command, args as Record<string, unknown>) as Promise<ReturnType<Commands[K]>>;
}
