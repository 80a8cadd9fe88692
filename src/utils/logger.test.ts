import { afterEach, describe, expect, it, vi } from "vitest";
import { createLogger, logger } from "./logger";

afterEach(() => {
  vi.unstubAllEnvs();
  vi.restoreAllMocks();
});

function captureConsole() {
  return {
    log: vi.spyOn(console, "log").mockImplementation(() => {}),
    warn: vi.spyOn(console, "warn").mockImplementation(() => {}),
    error: vi.spyOn(console, "error").mockImplementation(() => {}),
  };
}

describe.each([
  ["development", false],
  ["production", true],
])("in a %s build", (_build, production) => {
  it.each([
    ["debug", "log"],
    ["info", "log"],
    ["warn", "warn"],
  ] as const)("%s goes to console.%s only in development", (level, channel) => {
    vi.stubEnv("PROD", production);
    const out = captureConsole();
    createLogger("OnlineOrders")[level]("polling 3 platforms", { every: 30000 });
    if (production) {
      expect(out[channel]).not.toHaveBeenCalled();
    } else {
      expect(out[channel]).toHaveBeenCalledExactlyOnceWith("[OnlineOrders] polling 3 platforms", {
        every: 30000,
      });
    }
  });

  it("error always writes, with [App] when no context is given", () => {
    vi.stubEnv("PROD", production);
    const out = captureConsole();
    const cause = new Error("socket closed");
    logger.error("sync failed", cause);
    expect(out.error).toHaveBeenCalledExactlyOnceWith("[App] sync failed", cause);
    expect(out.log).not.toHaveBeenCalled();
  });
});
