import { act, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import type { offlineCustomerService } from "../services/offlineCustomerService";
import { openFrame, sidebarLabels, signIn, stubFrameServices } from "../testing/dashboardFrame";
import { stubNetwork, type NetworkStub } from "../testing/network";

const OFFLINE_ENTRIES = ["Orders", "Menu Management", "Printer Canvas", "Application Settings"];
const OFFLINE_MESSAGE =
  "You are now offline. Only core features (Orders, Menu, Settings) are available.";

const path = () => screen.getByTestId("path").textContent;
const offlineAlert = () => screen.queryByRole("alertdialog", { name: "Offline Mode" });
/** Lets the frame's start (user, franchise, preferences) settle. */
const settle = () => act(async () => {});

let profileReads: MockInstance<typeof offlineCustomerService.getCustomerDetails>;
let network: NetworkStub;

async function startFrame(at: string, online: boolean) {
  network = stubNetwork(online);
  openFrame(at);
  await settle();
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"], shouldAdvanceTime: true });
  profileReads = stubFrameServices().profile;
  signIn({ accountType: "owner" });
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("going offline", () => {
  it.each<[string, string, boolean]>([
    ["/dashboard/home", "/dashboard", true],
    ["/dashboard/inventory", "/dashboard", true],
    ["/dashboard/menu", "/dashboard/menu", false],
    ["/dashboard/printer-canvas", "/dashboard/printer-canvas", false],
    ["/dashboard/settings", "/dashboard/settings", false],
    ["/dashboard", "/dashboard", false],
  ])("on %s leads to %s (alert: %s)", async (from, to, alert) => {
    await startFrame(from, true);
    expect(sidebarLabels()).toHaveLength(11);

    act(() => network.set(false));
    expect(path()).toBe(to);
    expect(sidebarLabels()).toEqual(OFFLINE_ENTRIES);
    expect(offlineAlert() !== null).toBe(alert);
    if (!alert) return;
    expect(offlineAlert()).toHaveTextContent(OFFLINE_MESSAGE);
    act(() => vi.advanceTimersByTime(2999));
    expect(offlineAlert()).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(offlineAlert()).not.toBeInTheDocument();
  });
});

describe("starting offline", () => {
  it.each<[string, string, boolean]>([
    ["/dashboard/staff", "/dashboard", true],
    ["/dashboard/support", "/dashboard", true],
    // By beginning of path, not by segment.
    ["/dashboard/menuX", "/dashboard/menuX", false],
    ["/dashboard/settings/printers", "/dashboard/settings/printers", false],
  ])("on %s lands on %s (alert: %s)", async (from, to, alert) => {
    await startFrame(from, false);
    expect(path()).toBe(to);
    expect(offlineAlert() !== null).toBe(alert);
    expect(sidebarLabels()).toEqual(OFFLINE_ENTRIES);
  });

  it("returns A to the order screen with the alert, and lets S open the settings", async () => {
    await startFrame("/dashboard", false);
    fireEvent.keyDown(document.body, { key: "a" });
    await settle();
    expect(path()).toBe("/dashboard");
    expect(offlineAlert()).toHaveTextContent(OFFLINE_MESSAGE);
    act(() => vi.advanceTimersByTime(3000));

    fireEvent.keyDown(document.body, { key: "s" });
    await settle();
    expect(path()).toBe("/dashboard/settings");
    expect(screen.getByTestId("route-state")).toHaveTextContent('{"activeSection":"printer"}');
    expect(offlineAlert()).not.toBeInTheDocument();
  });

  it("shows an employee without menu only Orders, Printer Canvas and Application Settings", async () => {
    signIn({ accountType: "employee", permissions: ["orders", "analytics", "staff"] });
    await startFrame("/dashboard", false);
    expect(sidebarLabels()).toEqual(["Orders", "Printer Canvas", "Application Settings"]);
  });
});

describe("coming back online", () => {
  it("restores the sidebar at once and reloads the preferences 3000 ms after each event", async () => {
    await startFrame("/dashboard", false);
    expect(sidebarLabels()).toEqual(OFFLINE_ENTRIES);
    const before = profileReads.mock.calls.length;

    act(() => network.set(true));
    expect(sidebarLabels()).toHaveLength(11);
    act(() => vi.advanceTimersByTime(1000));
    act(() => network.set(true));
    act(() => vi.advanceTimersByTime(1999));
    expect(profileReads).toHaveBeenCalledTimes(before);
    act(() => vi.advanceTimersByTime(1));
    expect(profileReads).toHaveBeenCalledTimes(before + 1);
    act(() => vi.advanceTimersByTime(1000));
    expect(profileReads).toHaveBeenCalledTimes(before + 2);
    expect(offlineAlert()).not.toBeInTheDocument();
  });
});
