// The web view's network flag for page tests: a stub that the test switches,
// optionally announcing the change with the window's "online"/"offline" event.
import { vi } from "vitest";

export interface NetworkStub {
  set(online: boolean, options?: { announce?: boolean }): void;
}

/** Call in a test or `beforeEach`; `vi.restoreAllMocks()` removes it. */
export function stubNetwork(online: boolean): NetworkStub {
  let flag = online;
  vi.spyOn(navigator, "onLine", "get").mockImplementation(() => flag);
  return {
    set(value, { announce = true } = {}) {
      flag = value;
      if (announce) window.dispatchEvent(new Event(value ? "online" : "offline"));
    },
  };
}
