import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import type { CustomerPreferences } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { installFakeHost } from "../../testing/fakeHost";
import { stubNetwork } from "../../testing/network";
import { restaurantProfile } from "../../testing/profile";
import { renderInShell } from "../../testing/settingsShell";
import { SettingsGstCharges } from "./SettingsGstCharges";

let update: MockInstance<typeof offlineCustomerService.updateCustomerPreferences>;
let reported: ReturnType<typeof vi.fn>;

const PREFERENCES: CustomerPreferences = {
  ...restaurantProfile().preferences,
  cgst: 9,
  sgst: 9,
  attendance_method: "fingerprint",
};

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  installFakeHost({});
  vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(null);
  update = vi.spyOn(offlineCustomerService, "updateCustomerPreferences").mockResolvedValue({});
  reported = vi.fn();
});
afterEach(() => {
  window.dispatchEvent(new Event("online"));
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function open(preferences: Partial<CustomerPreferences> = PREFERENCES) {
  renderInShell(
    <SettingsGstCharges
      preferences={preferences as CustomerPreferences}
      onPreferencesUpdate={reported}
    />,
  );
}

const field = (name: string) => screen.getByRole("spinbutton", { name });
const choose = (name: string, value: string) =>
  fireEvent.change(screen.getByRole("combobox", { name }), { target: { value } });
const saveButton = () => screen.queryByRole("button", { name: "Save Changes" });

async function save() {
  fireEvent.click(saveButton()!);
  await act(() => vi.advanceTimersByTimeAsync(0));
}

describe("SettingsGstCharges", () => {
  it.each([["flat"], [undefined], ["percentage"]])(
    "loads discount type %s in percentage mode",
    (discount_type) => {
      open({ ...PREFERENCES, discount_type: discount_type as string });
      expect(screen.getByRole("button", { name: "₹" })).toHaveAttribute(
        "title",
        "Switch to Amount (₹)",
      );
    },
  );

  it("hides the buttons when a rate goes back to the loaded one", () => {
    open();
    choose("CGST (%)", "2.5");
    expect(saveButton()).toBeInTheDocument();
    choose("CGST (%)", "9");
    expect(saveButton()).not.toBeInTheDocument();
  });

  it("saves a typed 150 unclamped, an emptied field as 0, and keeps the other fields", async () => {
    open();
    fireEvent.change(field("Service Charge"), { target: { value: "150" } });
    fireEvent.change(field("Discount"), { target: { value: "" } });
    fireEvent.click(screen.getByRole("button", { name: "₹" }));
    choose("SGST (%)", "18");
    await save();
    const expected = {
      ...PREFERENCES,
      sgst: 18,
      service_charge: 150,
      discount_value: 0,
      discount_type: "amount",
    };
    expect(update).toHaveBeenCalledWith(expected);
    expect(reported).toHaveBeenCalledWith(expected);
    expect(saveButton()).not.toBeInTheDocument();
  });

  it("reports the preferences the answer holds", async () => {
    const answered = { ...PREFERENCES, sgst: 2.5, zomato_id: "z-1" };
    update.mockResolvedValue({ preferences: answered });
    open();
    choose("SGST (%)", "2.5");
    await save();
    expect(reported).toHaveBeenCalledWith(answered);
  });

  it.each([
    [true, "Saved Successfully"],
    [false, "Settings saved offline. Will sync when online."],
  ])("online %s: the alert says %s and closes after 3 s", async (online, message) => {
    stubNetwork(true).set(online);
    open();
    choose("CGST (%)", "0");
    await save();
    expect(
      screen.getByRole("alertdialog", { name: "Saved Successfully", description: message }),
    ).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
  });

  it("keeps the edits after a failed save", async () => {
    update.mockRejectedValue(new Error("Request failed with status code 500"));
    open();
    choose("CGST (%)", "18");
    await save();
    expect(screen.getByText("Failed to Save. Please try again.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(screen.getByRole("combobox", { name: "CGST (%)" })).toHaveValue("18");
    expect(saveButton()).toBeInTheDocument();
  });
});
