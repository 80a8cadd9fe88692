// axios's own transport (a plain browser, no host) answered by a test's
// script: the requests it was given are recorded, and the page's client gets
// its transport back when the test ends.
import type { AxiosAdapter, InternalAxiosRequestConfig } from "axios";
import { onTestFinished } from "vitest";
import { http } from "../api-client/http";

export type BrowserAnswer = { status: number; data: string; headers?: Record<string, string> };

/** Call inside a test; answers the list of requests the transport receives. */
export function useBrowserTransport(
  reply: () => BrowserAnswer | Promise<BrowserAnswer>,
): InternalAxiosRequestConfig[] {
  const seen: InternalAxiosRequestConfig[] = [];
  const original = http.defaults.adapter;
  const adapter: AxiosAdapter = async (config) => {
    seen.push(config);
    const { status, data, headers = {} } = await reply();
    return { status, data, statusText: "", headers, config, request: {} };
  };
  http.defaults.adapter = adapter;
  onTestFinished(() => {
    http.defaults.adapter = original;
  });
  return seen;
}
