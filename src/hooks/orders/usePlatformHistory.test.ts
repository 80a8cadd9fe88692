import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { CustomerDetails } from "../../services/customerService";
import { onlineOrderHistoryService } from "../../services/onlineOrderHistoryService";
import { restaurantProfile } from "../../testing/profile";
import type { PlatformType } from "../../types/onlineOrders";
import { usePlatformHistory } from "./usePlatformHistory";

afterEach(() => vi.restoreAllMocks());

function profileWith(ids: Record<string, string>): CustomerDetails {
  const profile = restaurantProfile();
  profile.preferences = { ...profile.preferences, ...ids };
  return profile;
}

function pressOnce(
  platform: PlatformType,
  profile: CustomerDetails | null,
  online: Record<PlatformType, boolean>,
) {
  const showAlert = vi.fn();
  const hook = renderHook(() => usePlatformHistory(profile, online, showAlert));
  return { hook, showAlert, press: () => act(() => hook.result.current.press(platform)) };
}

const BOTH_ONLINE = { swiggy: true, zomato: true };
const IDS = { swiggy_id: "SW-1", zomato_id: "ZO-1" };

describe("pressing a platform button", () => {
  it.each<[PlatformType, string, string]>([
    [
      "swiggy",
      "Swiggy Offline",
      "Swiggy is currently offline. Please check your connection and Swiggy credentials.",
    ],
    [
      "zomato",
      "Zomato Offline",
      "Zomato is currently offline. Please check your connection and Zomato credentials.",
    ],
  ])("%s offline: alerts %s and reads nothing", async (platform, title, message) => {
    const reads = [
      vi.spyOn(onlineOrderHistoryService, "getSwiggyOrderHistory"),
      vi.spyOn(onlineOrderHistoryService, "getZomatoOrderHistoryWithDetails"),
    ];
    const { hook, showAlert, press } = pressOnce(platform, profileWith(IDS), {
      swiggy: false,
      zomato: false,
    });
    await press();
    expect(showAlert).toHaveBeenCalledExactlyOnceWith("error", title, message);
    expect(hook.result.current.filter).toBe("all");
    for (const read of reads) expect(read).not.toHaveBeenCalled();
  });

  it.each<[PlatformType, string, string]>([
    [
      "swiggy",
      "Swiggy Not Configured",
      "Swiggy restaurant ID not found in settings. Please configure Swiggy in Settings > Preferences.",
    ],
    [
      "zomato",
      "Zomato Not Configured",
      "Zomato restaurant ID not found in settings. Please configure Zomato in Settings > Preferences.",
    ],
  ])("%s without its id: alerts %s", async (platform, title, message) => {
    const { showAlert, press } = pressOnce(platform, profileWith({}), BOTH_ONLINE);
    await press();
    expect(showAlert).toHaveBeenCalledExactlyOnceWith("error", title, message);
  });

  it.each<[PlatformType, "getSwiggyOrderHistory" | "getZomatoOrderHistoryWithDetails", string]>([
    ["swiggy", "getSwiggyOrderHistory", "Unable to fetch Swiggy order history"],
    ["zomato", "getZomatoOrderHistoryWithDetails", "Unable to fetch Zomato order history"],
  ])(
    "%s read failing without a text: alerts %s and goes back to all",
    async (platform, read, text) => {
      vi.spyOn(onlineOrderHistoryService, read).mockRejectedValue(new Error(""));
      const { hook, showAlert, press } = pressOnce(platform, profileWith(IDS), BOTH_ONLINE);
      await press();
      expect(showAlert).toHaveBeenCalledExactlyOnceWith("error", "Failed to Fetch Orders", text);
      expect(hook.result.current).toMatchObject({ filter: "all", loading: false });
    },
  );

  it("shows the read's own failure text, and switches platforms while one list is shown", async () => {
    vi.spyOn(onlineOrderHistoryService, "getZomatoOrderHistoryWithDetails").mockResolvedValue([
      { platform: "zomato", order_id: "5" },
    ]);
    const swiggy = vi
      .spyOn(onlineOrderHistoryService, "getSwiggyOrderHistory")
      .mockRejectedValue(new Error("Failed to fetch Swiggy order history: 502"));
    const showAlert = vi.fn();
    const hook = renderHook(() => usePlatformHistory(profileWith(IDS), BOTH_ONLINE, showAlert));
    await act(() => hook.result.current.press("zomato"));
    expect(hook.result.current.filter).toBe("zomato");
    expect(hook.result.current.list).toHaveLength(1);
    await act(() => hook.result.current.press("swiggy"));
    expect(swiggy).toHaveBeenCalledWith("SW-1");
    expect(showAlert).toHaveBeenCalledWith(
      "error",
      "Failed to Fetch Orders",
      "Failed to fetch Swiggy order history: 502",
    );
    expect(hook.result.current.filter).toBe("all");
  });
});
