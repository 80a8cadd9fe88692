import { renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { useLatestAsk } from "./useLatestAsk";

describe("useLatestAsk", () => {
  it("keeps only the newest ask live, until it is dropped", () => {
    const { result } = renderHook(() => useLatestAsk());
    const first = result.current.begin();
    const second = result.current.begin();
    expect([first.live(), second.live()]).toEqual([false, true]);
    result.current.drop();
    expect(second.live()).toBe(false);
    expect(result.current.begin().live()).toBe(true);
  });

  it("is the same tracker on every render, and unmounting drops its ask", () => {
    const { result, rerender, unmount } = renderHook(() => useLatestAsk());
    const tracker = result.current;
    const ask = tracker.begin();
    rerender();
    expect(result.current).toBe(tracker);
    expect(ask.live()).toBe(true);
    unmount();
    expect(ask.live()).toBe(false);
  });
});
