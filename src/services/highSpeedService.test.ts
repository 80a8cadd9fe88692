import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useHighSpeedMode } from "../hooks/useHighSpeedMode";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../testing/fakeCloud";
import { useFixtureCloud } from "../testing/fixtureHost";
import {
  fetchHighSpeedFromServer,
  HIGH_SPEED_LOCAL_CHANGE_KEY,
  HIGH_SPEED_STORAGE_KEY,
  pushHighSpeedToServer,
  syncHighSpeedFromServer,
} from "./highSpeedService";

const NOW = new Date("2026-03-01T10:00:00Z").getTime();
let reply: CloudReply;
let cloud: FakeCloud;

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  vi.spyOn(console, "error").mockImplementation(() => {});
  reply = { body: { is_high_speed: true } };
  cloud = installFakeCloud(() => reply);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const local = () => localStorage.getItem(HIGH_SPEED_STORAGE_KEY);
const mark = () => localStorage.getItem(HIGH_SPEED_LOCAL_CHANGE_KEY);

describe("syncHighSpeedFromServer", () => {
  it.each([
    { case: "no local value", stored: null, changedAgo: null, answer: false, asks: 0 },
    { case: "a change 10 s ago", stored: "false", changedAgo: 10_000, answer: false, asks: 0 },
    { case: "a change 31 s ago", stored: "false", changedAgo: 31_000, answer: true, asks: 1 },
    { case: "an unreadable mark", stored: "false", changedAgo: "soon", answer: true, asks: 1 },
  ])(
    "$case: answers $answer after $asks request(s)",
    async ({ stored, changedAgo, answer, asks }) => {
      if (stored !== null) localStorage.setItem(HIGH_SPEED_STORAGE_KEY, stored);
      if (changedAgo !== null) {
        const at = typeof changedAgo === "number" ? String(NOW - changedAgo) : changedAgo;
        localStorage.setItem(HIGH_SPEED_LOCAL_CHANGE_KEY, at);
      }
      await expect(syncHighSpeedFromServer()).resolves.toBe(answer);
      expect(cloud.requests()).toHaveLength(asks);
      expect(local()).toBe(String(answer));
      if (asks > 0) {
        expect(cloud.requests()[0]).toMatchObject({ method: "GET" });
        expect(cloud.requests()[0].url).toMatch(/\/api\/v1\/settings\/high-speed$/);
        expect(mark()).toBeNull();
      }
    },
  );

  it("keeps the local value when the server cannot answer", async () => {
    localStorage.setItem(HIGH_SPEED_STORAGE_KEY, "true");
    reply = "no answer";
    await expect(syncHighSpeedFromServer()).resolves.toBe(true);
    expect(local()).toBe("true");
  });
});

describe("the server setting", () => {
  it.each<[string, CloudReply, boolean | null, boolean | null]>([
    ["a boolean answer", { body: { is_high_speed: false } }, false, false],
    ["an answer without the boolean", { body: {} }, null, true],
    ["a failed request", { status: 500, body: {} }, null, null],
    ["no answer", "no answer", null, null],
  ])("%s: fetch %s, push of true %s", async (_case, answer, fetched, pushed) => {
    reply = answer;
    await expect(fetchHighSpeedFromServer()).resolves.toBe(fetched);
    await expect(pushHighSpeedToServer(true)).resolves.toBe(pushed);
  });

  it("posts the value as is_high_speed", async () => {
    await pushHighSpeedToServer(true);
    const post = cloud.requests()[0];
    expect(post.method).toBe("POST");
    expect(JSON.parse(String(post.body))).toEqual({ is_high_speed: true });
  });
});

describe("useHighSpeedMode", () => {
  it("two users follow one setter and the change is marked", async () => {
    localStorage.setItem(HIGH_SPEED_STORAGE_KEY, "false");
    reply = { body: { is_high_speed: false } };
    const first = renderHook(() => useHighSpeedMode());
    const second = renderHook(() => useHighSpeedMode());
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(second.result.current.highSpeedEnabled).toBe(false);

    act(() => first.result.current.setHighSpeedEnabled(true));
    expect(first.result.current.highSpeedEnabled).toBe(true);
    expect(second.result.current.highSpeedEnabled).toBe(true);
    expect(local()).toBe("true");
    expect(mark()).toBe(String(NOW));
  });

  it("adopts the server's value on first use", async () => {
    localStorage.setItem(HIGH_SPEED_STORAGE_KEY, "false");
    const { result } = renderHook(() => useHighSpeedMode());
    expect(result.current.highSpeedEnabled).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(result.current.highSpeedEnabled).toBe(true);
  });
});

describe("on the fixture cloud", () => {
  useFixtureCloud();
  beforeEach(() => {
    vi.useRealTimers();
  });

  it("reads off before any save, then the value saved", async () => {
    await expect(fetchHighSpeedFromServer()).resolves.toBe(false);
    await expect(pushHighSpeedToServer(true)).resolves.toBe(true);
    await expect(fetchHighSpeedFromServer()).resolves.toBe(true);
  });
});
