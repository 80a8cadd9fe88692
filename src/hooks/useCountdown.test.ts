import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useCountdown } from "./useCountdown";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

const tick = (ms: number) => act(() => vi.advanceTimersByTime(ms));

describe("useCountdown", () => {
  it("is 0 until started, then falls once a second and stops at 0", () => {
    const { result } = renderHook(() => useCountdown(3));
    expect(result.current.seconds).toBe(0);
    act(() => result.current.restart());
    expect(result.current.seconds).toBe(3);
    tick(999);
    expect(result.current.seconds).toBe(3);
    tick(1);
    expect(result.current.seconds).toBe(2);
    tick(2000);
    expect(result.current.seconds).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("a restart replaces the running count instead of adding a second timer", () => {
    const { result } = renderHook(() => useCountdown(5));
    act(() => result.current.restart());
    tick(2500);
    act(() => result.current.restart());
    expect(result.current.seconds).toBe(5);
    expect(vi.getTimerCount()).toBe(1);
    tick(1000);
    expect(result.current.seconds).toBe(4);
  });

  it("stop shows 0 at once and ends the timer", () => {
    const { result } = renderHook(() => useCountdown(5));
    act(() => result.current.restart());
    tick(1000);
    act(() => result.current.stop());
    expect(result.current.seconds).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("ends the timer when the owner unmounts", () => {
    const { result, unmount } = renderHook(() => useCountdown(5));
    act(() => result.current.restart());
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
