import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CloudApiError } from "../api-client/cloudError";
import {
  DEVICE_NAME_KEY,
  DEVICE_SUFFIX_KEY,
  DUPLICATE_RETRY,
  generateTempId,
  shortOrderId,
  TEMP_ID_DATE_KEY,
  TEMP_ID_SEQ_KEY,
  withDuplicateRetry,
} from "./tempOrderIdService";

process.env.TZ = "Asia/Kolkata";

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers();
  // 4 February 2026, 00:30 in Kolkata: still 3 February in UTC.
  vi.setSystemTime(new Date(2026, 1, 4, 0, 30));
});
afterEach(() => vi.useRealTimers());

describe("drawing temp ids", () => {
  it("joins device name, suffix, local date and the daily sequence", () => {
    localStorage.setItem(DEVICE_SUFFIX_KEY, "A1B2");
    expect(generateTempId()).toBe("POSA1B2040226001");
    expect(generateTempId()).toBe("POSA1B2040226002");
  });

  it("writes the 1,000th number in full and restarts at 001 after midnight", () => {
    localStorage.setItem(DEVICE_SUFFIX_KEY, "A1B2");
    localStorage.setItem(TEMP_ID_DATE_KEY, "040226");
    localStorage.setItem(TEMP_ID_SEQ_KEY, "999");
    expect(generateTempId()).toBe("POSA1B20402261000");
    vi.setSystemTime(new Date(2026, 1, 5, 0, 0, 1));
    expect(generateTempId()).toBe("POSA1B2050226001");
  });

  it.each([
    ["Front Desk-2", "FRONTDESK2"],
    ["", "POS"],
    ["-#", "POS"],
    ["till one", "TILLONE"],
  ])("device name %j gives the prefix %s", (name, prefix) => {
    localStorage.setItem(DEVICE_NAME_KEY, name);
    localStorage.setItem(DEVICE_SUFFIX_KEY, "A1B2");
    expect(generateTempId()).toBe(`${prefix}A1B2040226001`);
  });

  it("draws the device suffix once, from 0-9 and A-Z, and keeps it", () => {
    const first = generateTempId();
    const suffix = localStorage.getItem(DEVICE_SUFFIX_KEY);
    expect(suffix).toMatch(/^[0-9A-Z]{4}$/);
    expect(first).toBe(`POS${suffix}040226001`);
    expect(generateTempId()).toBe(`POS${suffix}040226002`);
  });
});

describe("short ids", () => {
  it.each([
    ["POSA1B2040226001", "001"],
    ["POSA1B2040226001-M2", "001-M2"],
    ["POSA1B2040226001-m12", "001-m12"],
    [4217, "217"],
    ["AB", "AB"],
  ])("%s shows as %s", (id, shown) => expect(shortOrderId(id)).toBe(shown));
});

describe("retrying a duplicate temp id", () => {
  const DUPLICATE = "Failed to post order: Duplicate entry 'X' for key 'temp_client_id'";

  function drawer() {
    let n = 1;
    return vi.fn(() => `ID${++n}`);
  }

  it("posts a KOT four times with four ids and shows each newly drawn one", async () => {
    const attempt = vi.fn(async (id: string) => {
      if (id !== "ID4") throw new Error(DUPLICATE);
      return { order_id: 9 };
    });
    const setTempOrderId = vi.fn();
    const outcome = await withDuplicateRetry(
      DUPLICATE_RETRY.kot,
      "ID1",
      attempt,
      setTempOrderId,
      drawer(),
    );
    expect(attempt.mock.calls.map(([id]) => id)).toEqual(["ID1", "ID2", "ID3", "ID4"]);
    expect(setTempOrderId.mock.calls).toEqual([["ID2"], ["ID3"], ["ID4"]]);
    expect(outcome).toEqual({ result: { order_id: 9 }, tempId: "ID4" });
  });

  it.each([
    ["quickPayment", "Request failed with status 400", 3],
    ["save", DUPLICATE, 3],
    ["kot", "Request failed with status 400", 1],
    ["park", DUPLICATE, 4],
    ["finalBill", "Network Error", 1],
  ] as const)("%s with %j tries %i times and fails", async (action, text, tries) => {
    const attempt = vi.fn(async () => {
      throw new Error(text);
    });
    await expect(
      withDuplicateRetry(DUPLICATE_RETRY[action], "ID1", attempt, vi.fn(), drawer()),
    ).rejects.toThrow(text);
    expect(attempt).toHaveBeenCalledTimes(tries);
  });

  it.each([
    [
      "named in the answer's details",
      422,
      { details: "Duplicate entry 'X' for key 'temp_client_id'" },
    ],
    [
      "named in the answer's detail",
      400,
      { detail: "Duplicate entry 'X' for key 'temp_client_id'" },
    ],
    ["answered 409 Conflict", 409, { message: "Conflict" }],
  ] as const)("a KOT's temp id refused %s is drawn again", async (_, status, body) => {
    const attempt = vi.fn(async (id: string) => {
      if (id === "ID1") throw new CloudApiError("Failed to post order: refused", status, body);
      return id;
    });
    const outcome = await withDuplicateRetry(
      DUPLICATE_RETRY.kot,
      "ID1",
      attempt,
      vi.fn(),
      drawer(),
    );
    expect(outcome.tempId).toBe("ID2");
  });

  it.each([
    ["quickPayment", []],
    ["finalBill", [["ID3"]]],
  ] as const)("%s leaves the screen's id as the table says", async (action, shown) => {
    const attempt = vi.fn(async (id: string) => {
      if (id !== "ID3") throw new Error(DUPLICATE);
      return id;
    });
    const setTempOrderId = vi.fn();
    await withDuplicateRetry(DUPLICATE_RETRY[action], "ID1", attempt, setTempOrderId, drawer());
    expect(setTempOrderId.mock.calls).toEqual(shown);
  });
});
