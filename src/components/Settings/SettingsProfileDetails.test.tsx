import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import type { RestaurantDetails } from "../../hooks/settings/useSettingsProfile";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { installFakeCloud, type CloudReply, type FakeCloud } from "../../testing/fakeCloud";
import { stubNetwork, type NetworkStub } from "../../testing/network";
import { restaurantProfile } from "../../testing/profile";
import { NOTICE_MS } from "./BottomNotice";
import { SettingsProfileDetails } from "./SettingsProfileDetails";

const DETAILS: RestaurantDetails = {
  id: 3,
  name: "Spice Route",
  address: "",
  phone: "9876543210",
  gstin: "29ABCDE1234F1Z5",
  fssai: "1234",
  logoPath: "logos/old.png",
};

const STORE = { save_customer_cache: () => "ok", save_customer_details_local: () => "ok" };

let cloud: FakeCloud;
let fetchLogo: MockInstance<typeof offlineCustomerService.fetchLogoImage>;
let reported: ReturnType<typeof vi.fn>;
let network: NetworkStub;

function answer(reply: CloudReply) {
  cloud = installFakeCloud(() => reply, STORE);
}

function open(details: RestaurantDetails | null = DETAILS) {
  render(
    <LanguageProvider>
      <SettingsProfileDetails details={details} onLogoUpdated={reported} />
    </LanguageProvider>,
  );
  return act(() => vi.advanceTimersByTimeAsync(0));
}

const logoShown = () => screen.queryByRole("img", { name: "Restaurant logo" })?.getAttribute("src");
const chooser = () => screen.getByLabelText<HTMLInputElement>("Logo file");

async function chooseFile() {
  const input = chooser();
  const click = vi.spyOn(input, "click");
  fireEvent.click(screen.getByRole("button", { name: "Upload Logo" }));
  expect(click).toHaveBeenCalled();
  fireEvent.change(input, {
    target: { files: [new File(["png"], "new.png", { type: "image/png" })] },
  });
  await act(() => vi.advanceTimersByTimeAsync(0));
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  // The menu layer follows the window's events: announce the state each test starts in.
  network = stubNetwork(true);
  network.set(true);
  answer({});
  fetchLogo = vi
    .spyOn(offlineCustomerService, "fetchLogoImage")
    .mockImplementation(async (path) => `data:image/png;base64,${path}`);
  reported = vi.fn();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("SettingsProfileDetails logo", () => {
  it("shows the profile's logo, name and phone", async () => {
    await open();
    expect(fetchLogo).toHaveBeenCalledWith("logos/old.png");
    expect(logoShown()).toBe("data:image/png;base64,logos/old.png");
    expect(screen.getByText("Spice Route")).toBeInTheDocument();
    expect(screen.getByText("9876543210")).toBeInTheDocument();
  });

  it.each([
    [
      "with a logo path shows the fresh picture",
      "logos/new.png",
      "data:image/png;base64,logos/new.png",
    ],
    ["without a logo path empties the avatar", undefined, undefined],
  ])("an upload answer %s and reports its path", async (_, path, shown) => {
    await open();
    answer({ body: restaurantProfile(path) });
    await chooseFile();

    expect(cloud.requests()[0]).toMatchObject({ method: "POST" });
    expect(cloud.requests()[0].url).toMatch(/\/api\/v1\/customer\/details\/logo$/);
    expect(logoShown()).toBe(shown);
    if (path) expect(fetchLogo).toHaveBeenLastCalledWith(path, { forceRefresh: true });
    else expect(screen.getByRole("img", { name: "No logo" })).toBeInTheDocument();
    expect(reported).toHaveBeenCalledWith(path ?? null);
    expect(screen.getByRole("status")).toHaveTextContent("Logo uploaded");
    expect(chooser().value).toBe("");
    await act(() => vi.advanceTimersByTimeAsync(NOTICE_MS));
    expect(screen.queryByRole("status")).not.toBeInTheDocument();
  });

  it("keeps the logo and reports nothing when the upload fails", async () => {
    await open();
    answer({ status: 500, body: { message: "disk full" } });
    await chooseFile();
    expect(screen.getByRole("status")).toHaveTextContent("Failed to upload logo");
    expect(logoShown()).toBe("data:image/png;base64,logos/old.png");
    expect(reported).not.toHaveBeenCalled();
  });

  it.each([
    ["Upload Logo", "the file chooser"],
    ["Remove Logo", "the removal"],
  ])("offline, %s refuses %s with a notice", async (button) => {
    network.set(false);
    const confirm = vi.spyOn(window, "confirm");
    await open();
    const click = vi.spyOn(chooser(), "click");
    fireEvent.click(screen.getByRole("button", { name: button }));
    expect(screen.getByRole("status")).toHaveTextContent("Logo updates require online access");
    expect(click).not.toHaveBeenCalled();
    expect(confirm).not.toHaveBeenCalled();
    expect(cloud.requests()).toEqual([]);
  });

  it.each([
    ["removes the logo after a yes", { body: restaurantProfile() }, "Logo removed"],
    [
      "shows the failure's own text",
      { status: 500, body: { message: "locked" } },
      "Failed to remove logo: locked",
    ],
  ])("%s", async (_, reply, notice) => {
    vi.spyOn(window, "confirm").mockReturnValue(true);
    await open();
    answer(reply);
    fireEvent.click(screen.getByRole("button", { name: "Remove Logo" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(window.confirm).toHaveBeenCalledWith("Remove current logo?");
    expect(screen.getByRole("status")).toHaveTextContent(notice);
  });
});

describe("SettingsProfileDetails rows", () => {
  it("toggles the details, an empty value reading Not provided", async () => {
    await open();
    fireEvent.click(screen.getByRole("button", { name: "View Details" }));
    expect(screen.getByText("Address").nextSibling).toHaveTextContent("Not provided");
    expect(screen.getByText("FSSAI License").nextSibling).toHaveTextContent("1234");
    fireEvent.click(screen.getByRole("button", { name: "Hide Details" }));
    expect(screen.queryByText("Address")).not.toBeInTheDocument();
  });

  it("offline, the password row refuses with a notice", async () => {
    network.set(false);
    await open();
    fireEvent.click(screen.getByRole("button", { name: "🔒 Change Password (Offline)" }));
    expect(screen.getByRole("status")).toHaveTextContent("🔒 Cannot change password while offline");
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("without details says so", async () => {
    await open(null);
    expect(screen.getByText("No restaurant details available")).toBeInTheDocument();
  });
});
