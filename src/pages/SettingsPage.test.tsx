import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { LanguageProvider } from "../context/LanguageContext";
import {
  SECTION_MAX_TRIES,
  SECTION_RETRY_MS,
  sectionElementId,
} from "../hooks/settings/useSectionScroll";
import { STORE_CLEARS } from "../hooks/settings/useAccountExit";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { installFakeHost, type FakeHost } from "../testing/fakeHost";
import { restaurantProfile } from "../testing/profile";
import { SettingsPage } from "./SettingsPage";

// The sections the page hosts have tests of their own; here they only mark their place.
vi.mock("../components/Settings/printers/SettingsPrinterConfiguration", () => ({
  SettingsPrinterConfiguration: () => <p>printers</p>,
}));
vi.mock("../components/Settings/SettingsPreferences", () => ({
  SettingsPreferences: () => <p>preferences</p>,
}));
vi.mock("../components/Settings/SettingsGstCharges", () => ({
  SettingsGstCharges: () => <p>charges</p>,
}));
vi.mock("../components/Settings/SettingsQrOrdering", () => ({
  SettingsQrOrdering: () => <p>qr ordering</p>,
}));
vi.mock("../components/Settings/SettingsAboutLegal", () => ({
  SettingsAboutLegal: () => <p>about</p>,
}));
vi.mock("../context/OnlinePlatformsContext", () => ({
  useOnlinePlatforms: () => ({ isSwiggyEnabled: false, isZomatoEnabled: false, isLoading: false }),
  OnlinePlatformsProvider: ({ children }: { children: ReactNode }) => children,
}));

const OWNER_SECTIONS = [
  "Profile Details",
  "Swiggy Login",
  "Zomato Login",
  "Preferences",
  "GST & Charges",
  "QR self-ordering",
];
const OWNER_NAVIGATION = ["Profile", "Preferences", "GST & Charges", "QR self-ordering", "Printer"];

let host: FakeHost;
let readProfile: MockInstance<typeof offlineCustomerService.getCustomerDetails>;

function signedIn(user: Record<string, unknown>) {
  localStorage.setItem("authToken", "token");
  localStorage.setItem("userDetails", JSON.stringify(user));
}

function renderPage(activeSection?: string) {
  return render(
    <LanguageProvider>
      <MemoryRouter
        initialEntries={[
          { pathname: "/dashboard/settings", state: activeSection && { activeSection } },
        ]}
      >
        <div className="dashboard-content">
          <SettingsPage />
        </div>
      </MemoryRouter>
    </LanguageProvider>,
  );
}

const settle = () => act(() => vi.advanceTimersByTimeAsync(0));
const navigation = () => within(screen.getByRole("navigation", { name: "Settings sections" }));
const navigationLabels = () =>
  navigation()
    .getAllByRole("button")
    .map((b) => b.textContent);
const activeItem = () =>
  navigation()
    .getAllByRole("button")
    .find((b) => b.getAttribute("aria-current") === "true")?.textContent;

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "error").mockImplementation(() => {});
  host = installFakeHost({});
  readProfile = vi
    .spyOn(offlineCustomerService, "getCustomerDetails")
    .mockResolvedValue(restaurantProfile());
  vi.spyOn(offlineCustomerService, "initializeDatabase").mockResolvedValue();
  vi.spyOn(offlineCustomerService, "getSyncStatus").mockResolvedValue({
    last_synced: null,
    pending_changes: 2,
    is_syncing: false,
  });
  Element.prototype.scrollIntoView = vi.fn();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("SettingsPage by role", () => {
  it("shows an employee the printers, About & Legal and the ways out, and reads no profile", async () => {
    signedIn({ account_type: "employee" });
    renderPage();
    await settle();

    for (const name of ["Printer Configuration", "About & Legal"])
      expect(screen.getByRole("region", { name })).toBeInTheDocument();
    for (const name of OWNER_SECTIONS)
      expect(screen.queryByRole("region", { name })).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Switch Account" })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Sign Out" })).toBeInTheDocument();
    expect(navigationLabels()).toEqual(["Printer"]);
    expect(activeItem()).toBe("Printer");
    expect(readProfile).not.toHaveBeenCalled();
    expect(screen.queryByRole("status", { name: "Sync status" })).not.toBeInTheDocument();
  });

  it.each([
    ["without an account type", {}],
    ["for an owner", { account_type: "owner" }],
  ])("shows every section %s, with the profile and the sync bar", async (_, user) => {
    signedIn(user);
    renderPage();
    await settle();

    for (const name of [...OWNER_SECTIONS, "Printer Configuration", "About & Legal"])
      expect(screen.getByRole("region", { name })).toBeInTheDocument();
    expect(navigationLabels()).toEqual(OWNER_NAVIGATION);
    expect(activeItem()).toBe("Profile");
    expect(readProfile).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("region", { name: "Profile Details" })).toHaveTextContent(
      "Spice Route",
    );
    const bar = screen.getByRole("status", { name: "Sync status" });
    expect(bar).toHaveTextContent("Online• 2 pending change(s)Sync Now");
  });

  it("shows the load failure and still the sections when no profile is stored", async () => {
    signedIn({ account_type: "owner" });
    readProfile.mockResolvedValue(null);
    renderPage();
    await settle();
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Failed to load settings. Please try again.",
    );
    expect(screen.getByText("No restaurant details available")).toBeInTheDocument();
  });
});

describe("SettingsPage sync", () => {
  it.each([
    ["reads the profile again after a successful sync", true, 2],
    ["keeps the profile after a failed sync", false, 1],
  ])("when the network returns, %s", async (_, success, reads) => {
    signedIn({ account_type: "owner" });
    const sync = vi
      .spyOn(offlineCustomerService, "syncWithServer")
      .mockResolvedValue({ success, message: "" });
    renderPage();
    await settle();
    expect(readProfile).toHaveBeenCalledTimes(1);

    await act(async () => {
      window.dispatchEvent(new Event("online"));
    });
    await settle();
    expect(sync).toHaveBeenCalledTimes(1);
    expect(readProfile).toHaveBeenCalledTimes(reads);
  });
});

describe("SettingsPage opened at a section", () => {
  it("scrolls the dashboard's container once the section exists, at the third look", async () => {
    signedIn({ account_type: "owner" });
    const byId = document.getElementById.bind(document);
    let looks = 0;
    vi.spyOn(document, "getElementById").mockImplementation((id) => {
      if (id !== sectionElementId("printer")) return byId(id);
      looks++;
      return looks < 3 ? null : byId(id);
    });
    const { container } = renderPage("printer");
    const scroller = container.querySelector<HTMLElement>(".dashboard-content")!;
    scroller.scrollTo = vi.fn();
    scroller.scrollTop = 100;
    vi.spyOn(scroller, "getBoundingClientRect").mockReturnValue({ top: 40 } as DOMRect);
    const section = screen.getByRole("region", { name: "Printer Configuration" });
    vi.spyOn(section, "getBoundingClientRect").mockReturnValue({ top: 940 } as DOMRect);

    await act(() => vi.advanceTimersByTimeAsync(SECTION_RETRY_MS * 2));
    expect(looks).toBe(3);
    expect(scroller.scrollTo).toHaveBeenCalledWith({ top: 1000, behavior: "smooth" });
    expect(activeItem()).toBe("Printer");
    await act(() => vi.advanceTimersByTimeAsync(SECTION_RETRY_MS * 10));
    expect(looks).toBe(3);
  });

  it("stops looking for a section that never appears after 50 tries", async () => {
    signedIn({ account_type: "owner" });
    const lookup = vi.spyOn(document, "getElementById");
    renderPage("kitchen");
    await act(() => vi.advanceTimersByTimeAsync(SECTION_RETRY_MS * (SECTION_MAX_TRIES + 20)));
    const looks = lookup.mock.calls.filter(([id]) => id === sectionElementId("kitchen"));
    expect(looks).toHaveLength(SECTION_MAX_TRIES);
    expect(activeItem()).toBe("Profile");
  });
});

describe("SettingsPage ways out", () => {
  it("clears storage and every store in turn, and signs out although all four clears fail", async () => {
    host.uninstall();
    host = installFakeHost(
      Object.fromEntries(
        STORE_CLEARS.map((command) => [
          command,
          () => Promise.reject(new Error(`${command} refused`)),
        ]),
      ),
    );
    const assign = vi.fn();
    vi.stubGlobal("location", { ...window.location, assign });
    signedIn({ account_type: "owner" });
    localStorage.setItem("connectedPrinters", "[]");
    sessionStorage.setItem("draft", "1");
    renderPage();
    await settle();

    fireEvent.click(screen.getByRole("button", { name: "Switch Account" }));
    const dialog = screen.getByRole("alertdialog");
    expect(dialog).toHaveTextContent("Clear Data & Sign Out");
    expect(dialog).toHaveTextContent("This will PERMANENTLY DELETE all offline data");
    fireEvent.click(within(dialog).getByRole("button", { name: "Yes, Sign Out" }));
    await settle();

    expect(localStorage.length).toBe(0);
    expect(sessionStorage.length).toBe(0);
    expect(host.calls.map((c) => c.command).filter((c) => c.startsWith("clear_"))).toEqual([
      ...STORE_CLEARS,
    ]);
    expect(assign).toHaveBeenCalledWith("/login");
    vi.unstubAllGlobals();
  });
});

describe("SettingsPage arrow keys", () => {
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue({
      width: 20,
      height: 20,
      top: 0,
    } as DOMRect);
  });

  const press = (key: string) =>
    fireEvent.keyDown(document.activeElement ?? document.body, { key });

  it("moves through the controls and stays on the last one at the end", async () => {
    signedIn({ account_type: "employee" });
    renderPage();
    await settle();

    press("ArrowDown");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Switch Account" }));
    press("ArrowRight");
    press("ArrowDown");
    const last = navigation().getByRole("button", { name: "Printer" });
    expect(document.activeElement).toBe(last);
    expect(press("ArrowDown")).toBe(false);
    expect(document.activeElement).toBe(last);
    press("ArrowUp");
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Sign Out" }));
  });
});
