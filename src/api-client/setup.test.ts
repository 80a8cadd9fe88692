import { beforeEach, expect, it, vi } from "vitest";
import { installFakeHost } from "../testing/fakeHost";

beforeEach(() => {
  vi.resetModules();
});

it.each([
  ["inside the desktop shell", true],
  ["in a plain browser", false],
])("%s makes later axios instances use the HTTP bridge: %s", async (_, inShell) => {
  if (inShell) installFakeHost({});
  const { default: axios } = await import("axios");
  const before = axios.defaults.adapter;
  await import("./setup");
  const { nativeProxyAdapter } = await import("../services/nativeProxyAdapter");
  const adapter = axios.create().defaults.adapter;
  expect(adapter === nativeProxyAdapter).toBe(inShell);
  if (!inShell) expect(adapter).toEqual(before);
});
