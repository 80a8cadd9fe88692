import { afterEach, describe, expect, it, vi } from "vitest";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { restaurantProfile } from "../../testing/profile";
import {
  attendanceModeFromServerName,
  languageFromServerName,
  loadAndApplyPreferences,
} from "./restaurantPreferences";

afterEach(() => vi.restoreAllMocks());

describe("preference names", () => {
  it.each([
    ["English", "en"],
    ["Telugu", "te"],
    ["Hindi", "hi"],
    ["Tamil", "en"],
    ["hindi", "en"],
    ["toString", "en"],
  ])("language %j is %s", (name, code) => {
    expect(languageFromServerName(name)).toBe(code);
  });

  it.each([
    ["Manual Entry", "manual"],
    ["Fingerprint Scanner", "fingerprint"],
    ["Face ID", "manual"],
  ])("attendance %j is %s", (name, mode) => {
    expect(attendanceModeFromServerName(name)).toBe(mode);
  });
});

describe("loading and applying the preferences", () => {
  const targets = () => ({
    setTheme: vi.fn(),
    setRestaurantName: vi.fn(),
    setRestaurantLogo: vi.fn(),
  });

  function profileWith(preferences: Record<string, string>, logo?: string) {
    const profile = restaurantProfile(logo);
    Object.assign(profile.preferences, preferences);
    vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(profile);
  }

  it.each([
    ["Sunset Orange", "Hindi", "Fingerprint Scanner", "sunset-orange", "hi", "fingerprint"],
    ["Neon Pink", "Klingon", "Retina", "default-light", "en", "manual"],
  ])(
    "maps theme %j, language %j, attendance %j",
    async (theme, language, attendance_method, themeId, code, mode) => {
      profileWith({ theme, language, attendance_method });
      localStorage.setItem("app-language", "te");
      const t = targets();
      await loadAndApplyPreferences(t);
      expect(t.setTheme).toHaveBeenCalledWith(themeId);
      expect(localStorage.getItem("selectedTheme")).toBe(themeId);
      expect(localStorage.getItem("app-language")).toBe(code);
      expect(localStorage.getItem("attendance-mode")).toBe(mode);
      expect(t.setRestaurantName).toHaveBeenCalledWith("Spice Route");
    },
  );

  it("hands over the logo as a data URL, and keeps the product logo when it cannot be read", async () => {
    profileWith({}, "logos/3.png");
    const fetchLogo = vi
      .spyOn(offlineCustomerService, "fetchLogoImage")
      .mockResolvedValueOnce("data:image/png;base64,AAAA")
      .mockRejectedValueOnce(new Error("404"));
    const first = targets();
    await loadAndApplyPreferences(first);
    expect(fetchLogo).toHaveBeenCalledWith("logos/3.png");
    expect(first.setRestaurantLogo).toHaveBeenCalledWith("data:image/png;base64,AAAA");

    const second = targets();
    await loadAndApplyPreferences(second);
    expect(second.setRestaurantLogo).not.toHaveBeenCalled();
    expect(second.setTheme).toHaveBeenCalledWith("ocean-blue");
  });

  it.each([
    ["there is no profile", () => Promise.resolve(null)],
    ["reading it fails", () => Promise.reject(new Error("disk I/O error"))],
  ])("changes nothing and settles when %s", async (_, read) => {
    vi.spyOn(offlineCustomerService, "getCustomerDetails").mockImplementation(read);
    localStorage.setItem("app-language", "te");
    const t = targets();
    await expect(loadAndApplyPreferences(t)).resolves.toBeUndefined();
    expect(t.setTheme).not.toHaveBeenCalled();
    expect(t.setRestaurantName).not.toHaveBeenCalled();
    expect(localStorage.getItem("app-language")).toBe("te");
    expect(localStorage.getItem("attendance-mode")).toBeNull();
  });
});
