import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { deferred } from "../testing/deferred";
import { useBusyGuard } from "./useBusyGuard";

describe("useBusyGuard", () => {
  it("drops a second press made in the same tick, before the idle button is drawn", async () => {
    const { result } = renderHook(() => useBusyGuard());
    const answer = deferred<void>();
    const write = vi.fn(() => answer.promise);
    let first!: Promise<void>;
    act(() => {
      const { run } = result.current;
      first = run(write);
      void run(write);
    });
    expect(write).toHaveBeenCalledTimes(1);
    expect(result.current.busy).toBe(true);
    await act(async () => {
      answer.resolve();
      await first;
    });
    expect(result.current.busy).toBe(false);
  });

  it("takes presses again after a failure, which reaches the caller", async () => {
    const { result } = renderHook(() => useBusyGuard());
    const refused = new Error("Failed to link menu item");
    await act(() =>
      expect(result.current.run(() => Promise.reject(refused))).rejects.toBe(refused),
    );
    expect(result.current.busy).toBe(false);
    const write = vi.fn();
    await act(() => result.current.run(write));
    expect(write).toHaveBeenCalledTimes(1);
  });
});
