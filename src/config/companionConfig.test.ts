import { afterEach, describe, expect, it, vi } from "vitest";
import { ONLINE_ORDERS_API_BASE, companionAddressFor } from "./companionConfig";

afterEach(() => {
  vi.restoreAllMocks();
});

describe("the companion address", () => {
  it("defaults to port 32567 on 127.0.0.1", () => {
    expect(ONLINE_ORDERS_API_BASE).toBe("http://127.0.0.1:32567/api/v1");
    expect(companionAddressFor()).toEqual({
      host: "127.0.0.1",
      port: 32567,
      base: "http://127.0.0.1:32567/api/v1",
    });
  });

  it.each([
    ["127.0.0.1", "http://127.0.0.1:4100/api/v1"],
    ["localhost", "http://localhost:4100/api/v1"],
    ["LocalHost", "http://localhost:4100/api/v1"],
    ["::1", "http://[::1]:4100/api/v1"],
    ["[::1]", "http://[::1]:4100/api/v1"],
  ])("takes the loopback host %j", (host, base) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(companionAddressFor(host, "4100").base).toBe(base);
    expect(warn).not.toHaveBeenCalled();
  });

  it.each(["192.168.1.20", "companion.example.com", "0.0.0.0", "127.0.0.2", "localhost.evil.test"])(
    "refuses the host %j with a warning and uses 127.0.0.1",
    (host) => {
      const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
      expect(companionAddressFor(host, "4100").base).toBe("http://127.0.0.1:4100/api/v1");
      expect(warn).toHaveBeenCalledWith(
        `[CompanionConfig] Companion host ${host} is not loopback; using 127.0.0.1`,
      );
    },
  );

  it.each(["0", "65536", "80a", "-1"])("refuses the port %j with a warning", (port) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(companionAddressFor("", port).port).toBe(32567);
    expect(warn).toHaveBeenCalledOnce();
  });
});
