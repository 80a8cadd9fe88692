import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { restaurantProfile } from "../testing/profile";
import { OnlinePlatformsProvider, useOnlinePlatforms } from "./OnlinePlatformsContext";

vi.mock("../services/offlineCustomerService", () => ({
  offlineCustomerService: { getCustomerDetails: vi.fn() },
}));

type Profile = Awaited<ReturnType<typeof offlineCustomerService.getCustomerDetails>>;

const wrapper = ({ children }: { children: ReactNode }) => (
  <OnlinePlatformsProvider>{children}</OnlinePlatformsProvider>
);

/** The profile read, held until the test settles it. */
function heldRead() {
  let settle!: { resolve(profile: Profile): void; reject(error: Error): void };
  vi.mocked(offlineCustomerService.getCustomerDetails).mockImplementation(
    () => new Promise((resolve, reject) => (settle = { resolve, reject })),
  );
  return () => settle;
}

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe("the platform switches", () => {
  it.each([
    ["both switched on", { swiggy_enabled: true, zomato_enabled: true }, true, true],
    ["Zomato alone", { zomato_enabled: true }, false, true],
    ["no swiggy_enabled", { zomato_enabled: false }, false, false],
  ])("%s", async (_, preferences, swiggy, zomato) => {
    const read = heldRead();
    const { result } = renderHook(() => useOnlinePlatforms(), { wrapper });
    expect(result.current).toEqual({
      isSwiggyEnabled: false,
      isZomatoEnabled: false,
      isLoading: true,
    });

    const profile = restaurantProfile();
    profile.preferences = { ...profile.preferences, ...preferences };
    await act(async () => read().resolve(profile));

    expect(result.current).toEqual({
      isSwiggyEnabled: swiggy,
      isZomatoEnabled: zomato,
      isLoading: false,
    });
  });

  it.each([
    ["a missing profile", (read: ReturnType<ReturnType<typeof heldRead>>) => read.resolve(null)],
    [
      "a failed read",
      (read: ReturnType<ReturnType<typeof heldRead>>) => read.reject(new Error("offline")),
    ],
  ])("%s leaves both off and ends the loading", async (_, end) => {
    const read = heldRead();
    const { result } = renderHook(() => useOnlinePlatforms(), { wrapper });
    expect(result.current.isLoading).toBe(true);

    await act(async () => end(read()));

    expect(result.current).toEqual({
      isSwiggyEnabled: false,
      isZomatoEnabled: false,
      isLoading: false,
    });
  });

  it("reads the profile once per mount", async () => {
    const read = heldRead();
    const { rerender } = renderHook(() => useOnlinePlatforms(), { wrapper });
    await act(async () => read().resolve(null));
    rerender();
    expect(offlineCustomerService.getCustomerDetails).toHaveBeenCalledOnce();
  });

  it("fails outside its provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useOnlinePlatforms())).toThrow(
      "useOnlinePlatforms must be used within OnlinePlatformsProvider",
    );
  });
});
