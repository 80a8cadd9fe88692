// The host's commands, typed: the only place where command names are strings.
import { invokeRaw } from "./bridge";
import type { ProxyRequestArgs } from "../../types/proxy";

type NoArgs = Record<string, never>;

export interface Commands {
  show_in_folder: (args: { path: string }) => null;
  /** One HTTP request; answers the JSON text of a `ProxyResponse`. */
  proxy_request: (args: ProxyRequestArgs) => string;
  /** A picture as a data URL text ("data:<type>;base64,<data>"). */
  fetch_image_as_base64: (args: { imageUrl: string }) => string;
  /** Streams a file into the Downloads folder; answers the saved path. */
  download_file_to_downloads: (args: { url: string; filename: string }) => string;
  /** Orders store key/value cache. */
  save_customer_cache: (args: { key: string; data: string }) => string;
  get_customer_cache: (args: { key: string }) => string | null;
  /** Customer store: the restaurant profile as a JSON text. */
  save_customer_details_local: (args: { details: string }) => string;
}

export function invoke<K extends keyof Commands>(
  command: K,
  args: Parameters<Commands[K]>[0] | NoArgs,
): Promise<ReturnType<Commands[K]>> {
  return invokeRaw(command, args as Record<string, unknown>) as Promise<ReturnType<Commands[K]>>;
}
