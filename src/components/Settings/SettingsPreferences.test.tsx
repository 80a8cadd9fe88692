import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import type { CustomerPreferences } from "../../services/customerService";
import { HIGH_SPEED_STORAGE_KEY } from "../../services/highSpeedService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { SELECTED_THEME_KEY } from "../../theme/applyTheme";
import { installFakeCloud, type FakeCloud } from "../../testing/fakeCloud";
import { restaurantProfile } from "../../testing/profile";
import { renderInShell } from "../../testing/settingsShell";
import { SettingsPreferences } from "./SettingsPreferences";

let update: MockInstance<typeof offlineCustomerService.updateCustomerPreferences>;
let cloud: FakeCloud;
let reported: ReturnType<typeof vi.fn>;

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
  update = vi.spyOn(offlineCustomerService, "updateCustomerPreferences").mockResolvedValue({});
  cloud = installFakeCloud((r) => ({
    body: { is_high_speed: r.method === "POST" ? JSON.parse(String(r.body)).is_high_speed : false },
  }));
  localStorage.setItem(HIGH_SPEED_STORAGE_KEY, "false");
  reported = vi.fn();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function open(preferences: Partial<CustomerPreferences> | null) {
  renderInShell(
    <SettingsPreferences
      preferences={preferences as CustomerPreferences | null}
      onPreferencesUpdate={reported}
    />,
  );
  await act(() => vi.advanceTimersByTimeAsync(100));
  expect(screen.getByRole("combobox", { name: "Theme" })).toBeInTheDocument();
}

const choose = (name: string, value: string) =>
  fireEvent.change(screen.getByRole("combobox", { name }), { target: { value } });

async function save() {
  fireEvent.click(screen.getByRole("button", { name: "Save Changes" }));
  await act(() => vi.advanceTimersByTimeAsync(500));
}

const sent = () => update.mock.calls[0][0];
const themeOnPage = () => localStorage.getItem(SELECTED_THEME_KEY);

describe("SettingsPreferences", () => {
  it("keeps the profile's other fields when saving a theme", async () => {
    const preferences = {
      ...restaurantProfile().preferences,
      swiggy_enabled: true,
      attendance_method: "fingerprint",
      printer_format_preferences: '{"bill":"bill_format_3"}',
    };
    await open(preferences);
    choose("Theme", "sunset-orange");
    expect(themeOnPage()).toBe("sunset-orange");
    await save();

    const expected = { ...preferences, theme: "Sunset Orange", language: "English" };
    expect(sent()).toEqual(expected);
    expect(reported).toHaveBeenCalledWith(expected);
    expect(screen.queryByRole("button", { name: "Save Changes" })).not.toBeInTheDocument();
  });

  it("sends the defaults for a profile without preference fields", async () => {
    await open({});
    choose("Language", "hi");
    await save();
    expect(sent()).toEqual({
      theme: "Default Light",
      language: "Hindi",
      cgst: 0,
      sgst: 0,
      service_charge: 0,
      discount_type: "percentage",
      discount_value: 0,
      default_kot_copies: 0,
      quick_bill_default_action: "Ask every Time",
    });
  });

  it.each([["Klingon"], [undefined]])("selects English for the language %s", async (language) => {
    await open({ ...restaurantProfile().preferences, language });
    expect(screen.getByRole("combobox", { name: "Language" })).toHaveValue("en");
  });

  it("takes back a previewed theme on Cancel", async () => {
    await open(restaurantProfile().preferences);
    expect(themeOnPage()).toBe("ocean-blue");
    choose("Theme", "forest-green");
    expect(themeOnPage()).toBe("forest-green");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(themeOnPage()).toBe("ocean-blue");
    expect(screen.getByRole("combobox", { name: "Theme" })).toHaveValue("ocean-blue");
  });

  it("keeps the changes pending and takes back the preview when the save fails", async () => {
    update.mockRejectedValue(new Error("Network Error"));
    await open(restaurantProfile().preferences);
    choose("Theme", "minty-fresh");
    fireEvent.change(screen.getByRole("textbox", { name: "Device Name" }), {
      target: { value: "Till 2" },
    });
    await save();
    expect(themeOnPage()).toBe("ocean-blue");
    expect(localStorage.getItem("device_name")).toBeNull();
    expect(screen.getByRole("button", { name: "Save Changes" })).toBeEnabled();
    expect(screen.getByRole("textbox", { name: "Device Name" })).toHaveValue("Till 2");
    expect(reported).not.toHaveBeenCalled();
  });

  it("stores device name, tokenization and high speed on success", async () => {
    await open(restaurantProfile().preferences);
    fireEvent.change(screen.getByRole("textbox", { name: "Device Name" }), {
      target: { value: "Till 2" },
    });
    fireEvent.click(screen.getByRole("switch", { name: "Tokenization Mode" }));
    fireEvent.click(screen.getByRole("switch", { name: "High Speed Mode" }));
    await save();

    expect(localStorage.getItem("device_name")).toBe("Till 2");
    expect(localStorage.getItem("tokenization_enabled")).toBe("true");
    expect(localStorage.getItem(HIGH_SPEED_STORAGE_KEY)).toBe("true");
    const post = cloud.requests().find((r) => r.method === "POST");
    expect(JSON.parse(String(post?.body))).toEqual({ is_high_speed: true });
    expect(screen.getByRole("switch", { name: "High Speed Mode" })).toBeChecked();
  });
});
