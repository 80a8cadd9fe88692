import { isAxiosError } from "axios";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeCloud } from "../testing/fakeCloud";
import { useFixtureCloud } from "../testing/fixtureHost";
import { fetchPrinterCanvasConfig, updatePrinterCanvasConfig } from "./printerCanvasService";

const SETTINGS = {
  kot: {
    quickbillaction: "quick_bill_kot",
    showlogo: false,
    defaultprintcopies: 2,
    showadress: true,
    printformat: "bill_format_1",
  },
  bill: {
    showlogo: true,
    showadress: true,
    singleline: false,
    showmobilenumber: true,
    printformat: "bill_format_2",
  },
};

let consoleError: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe("printer canvas settings on the fixture cloud", () => {
  const fixture = useFixtureCloud();

  it("reads nothing before a save, then what was saved", async () => {
    await expect(fetchPrinterCanvasConfig()).resolves.toEqual({});
    await expect(updatePrinterCanvasConfig(SETTINGS)).resolves.toEqual(SETTINGS);
    await expect(fetchPrinterCanvasConfig()).resolves.toEqual(SETTINGS);

    const put = fixture.cloud.requests().find((r) => r.method === "PUT");
    expect(put).toMatchObject({ path: "/api/v1/printer-canvas" });
    expect(put?.headers).toMatchObject({
      "content-type": "application/json",
      authorization: "Bearer owner-token",
    });
    expect(JSON.parse(put?.body ?? "")).toEqual(SETTINGS);
  });

  it.each([
    ["GET", fetchPrinterCanvasConfig],
    ["PUT", () => updatePrinterCanvasConfig(SETTINGS)],
  ])("reads an empty %s answer as no settings", async (method, call) => {
    fixture.cloud.addRule({ path: "/api/v1/printer-canvas", method, status: 200 });
    await expect(call()).resolves.toEqual({});
  });

  it.each([
    ["GET", fetchPrinterCanvasConfig, "Error fetching printer canvas settings:"],
    ["PUT", () => updatePrinterCanvasConfig(SETTINGS), "Error updating printer canvas settings:"],
  ])(
    "logs a refused %s by message and status and passes the error on",
    async (method, call, text) => {
      fixture.cloud.addRule({
        path: "/api/v1/printer-canvas",
        method,
        status: 500,
        body: { message: "database down" },
      });
      const error: unknown = await call().catch((e: unknown) => e);
      expect(isAxiosError(error) && error.response?.status).toBe(500);
      expect(consoleError).toHaveBeenCalledTimes(1);
      const [line, ...rest] = consoleError.mock.calls[0] as unknown[];
      expect(line).toBe(
        `[PrinterCanvasService] ${text} Request failed with status 500 (status 500)`,
      );
      // Nothing of the request (its headers carry the token) goes to the console.
      expect(rest).toEqual([]);
    },
  );
});

describe("without an answer", () => {
  it("logs the transport's text without a status", async () => {
    installFakeCloud(() => "no answer");
    await expect(fetchPrinterCanvasConfig()).rejects.toThrow("connection refused");
    expect(consoleError.mock.calls[0]).toEqual([
      expect.stringMatching(
        /^\[PrinterCanvasService\] Error fetching printer canvas settings: .*connection refused$/,
      ),
    ]);
  });
});
