import { act, renderHook, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import {
  afterEach,
  beforeEach,
  describe,
  expect,
  it,
  onTestFinished,
  vi,
  type MockInstance,
} from "vitest";
import { InventoryService } from "../services/inventoryService";
import { useLandingView } from "../hooks/dashboard/useLandingView";
import { PENDING_ORDER_LOAD_KEY } from "../domain/orders/loadOrder";
import { AuthService } from "../services/authService";
import { OfflineMenuService } from "../services/offlineMenuService";
import { TOKENIZATION_KEY } from "./Settings/SettingsPreferences";
import { FranchiseService } from "../services/franchiseService";
import { offlineCustomerService } from "../services/offlineCustomerService";
import {
  onlinePlatformStatusService,
  type PlatformStatusListener,
} from "../services/onlinePlatformStatusService";
import { printerMonitor } from "../services/printerMonitor";
import { restaurantProfile } from "../testing/profile";
import type { OnlineOrder } from "../types/onlineOrders";
import { openFrame, sidebarLabels, signIn, stubFrameServices } from "../testing/dashboardFrame";
import { inventoryItem } from "../testing/inventoryScreen";

let franchise: MockInstance<typeof FranchiseService.getMyFranchise>;

beforeEach(() => {
  franchise = stubFrameServices().franchise;
});
afterEach(() => {
  vi.restoreAllMocks();
  window.innerWidth = 1024;
});

describe("sidebar", () => {
  it("shows an owner all eleven entries once the franchise is known", async () => {
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    expect(await screen.findByRole("button", { name: "Franchise Analytics" })).toBeInTheDocument();
    expect(sidebarLabels()).toHaveLength(11);
  });

  it("shows an employee with orders and menu four entries in order", async () => {
    franchise.mockResolvedValue(null);
    signIn({ accountType: "employee", permissions: ["orders", "menu"] });
    openFrame("/dashboard");
    await act(async () => {});
    expect(sidebarLabels()).toEqual([
      "Orders",
      "Menu Management",
      "Printer Canvas",
      "Application Settings",
    ]);
  });

  it("builds a branch's franchise from its log-in without asking, and hides the analytics", async () => {
    signIn({
      accountType: "employee",
      permissions: ["inventory"],
      actor: { id: 9, franchise_role: "branch", franchise_id: 4 },
    });
    openFrame("/dashboard/franchise-analytics");
    expect(await screen.findByTestId("path")).toHaveTextContent(/^\/dashboard$/);
    expect(sidebarLabels()).not.toContain("Franchise Analytics");
    expect(franchise).not.toHaveBeenCalled();
  });

  it.each([
    [1024, true],
    [1025, false],
  ])("at %i px lays a closing overlay under the open sidebar: %s", async (width, overlay) => {
    window.innerWidth = width;
    signIn({ accountType: "owner" });
    localStorage.removeItem("userEmail");
    openFrame("/dashboard");
    await userEvent.click(await screen.findByRole("button", { name: "Expand sidebar" }));
    expect(screen.getByText("Powered by Quillmar")).toBeInTheDocument();
    expect(screen.getByText("User")).toBeInTheDocument();
    expect(screen.getByText("U")).toBeInTheDocument();
    expect(screen.queryByTestId("sidebar-overlay") !== null).toBe(overlay);
    if (overlay) {
      await userEvent.click(screen.getByTestId("sidebar-overlay"));
      expect(screen.getByRole("button", { name: "Expand sidebar" })).toBeInTheDocument();
    }
  });
});

describe("the order screen's opening read", () => {
  it("opening on the order screen reads its dishes once, the read started with the frame", async () => {
    const dishes = vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue([]);
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    // Asked with the frame's first render, while the screen's code still loads.
    expect(screen.queryByTestId("menu-grid")).not.toBeInTheDocument();
    expect(dishes).toHaveBeenCalledWith(true, "Default");
    expect(await screen.findByTestId("menu-grid")).toBeInTheDocument();
    expect(dishes).toHaveBeenCalledTimes(1);
  });

  it("opening on another screen reads no dishes", async () => {
    const dishes = vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue([]);
    signIn({ accountType: "owner" });
    openFrame("/dashboard/support");
    await act(async () => {});
    expect(dishes).not.toHaveBeenCalled();
  });

  it("in token mode leaves the opening read to the token screen: its own set first", async () => {
    const dishes = vi.spyOn(OfflineMenuService, "getAllMenuItems").mockResolvedValue([]);
    localStorage.setItem(TOKENIZATION_KEY, "true");
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    expect(await screen.findByTestId("menu-grid")).toBeInTheDocument();
    expect(dishes.mock.calls[0]).toEqual([true, "Token"]);
  });
});

describe("routes", () => {
  it("sends an employee without analytics from /dashboard/home to /dashboard", async () => {
    signIn({ accountType: "employee", permissions: ["orders"] });
    openFrame("/dashboard/home");
    expect(await screen.findByTestId("path")).toHaveTextContent(/^\/dashboard$/);
    expect(screen.getByRole("region", { name: "Orders" })).toBeInTheDocument();
  });

  it("keeps the transfers open to a branch user without a franchise record", async () => {
    signIn({
      accountType: "employee",
      permissions: ["inventory"],
      actor: { id: 9, franchise_role: "branch" },
    });
    franchise.mockResolvedValue(null);
    openFrame("/dashboard/inventory-transfers");
    await act(async () => {});
    expect(screen.getByTestId("path")).toHaveTextContent("/dashboard/inventory-transfers");
    expect(await screen.findByRole("region", { name: "Inventory Transfers" })).toBeInTheDocument();
  });

  it("swaps the menu screen for its token-mode form on the next storage event", async () => {
    signIn({ accountType: "owner" });
    openFrame("/dashboard/menu");
    const first = await screen.findByRole("region", { name: "Menu Management" });
    localStorage.setItem("tokenization_enabled", "true");
    act(() => {
      window.dispatchEvent(new StorageEvent("storage", { key: "tokenization_enabled" }));
    });
    expect(first.isConnected).toBe(false);
    // The token-mode screen's code arrives with its first showing.
    expect(await screen.findByText("Category:", {}, { timeout: 5000 })).toBeInTheDocument();
  });
});

// The inventory screen's button and the transfers route follow one rule, and
// a refusal says why: an account with a franchise role whose franchise the
// cloud does not know is refused by both, never sent there and silently back.
describe("the way to the transfers screen", () => {
  const REASON = "This is inventory transfer and access for franchise accounts only";
  beforeEach(() => {
    signIn({ accountType: "owner", actor: { id: 1, franchise_role: "owner", franchise_id: 1 } });
    franchise.mockResolvedValue(null);
  });

  it("refuses the inventory screen's button with the reason, the screen left as it was", async () => {
    const list = vi
      .spyOn(InventoryService, "getInventoryItems")
      .mockResolvedValue([inventoryItem(1, { name: "Rice" })]);
    openFrame("/dashboard/inventory");
    await screen.findByText("Rice");
    await userEvent.click(screen.getByRole("button", { name: "Inventory Transfers" }));
    expect(await screen.findByText("Access Restricted")).toBeInTheDocument();
    expect(screen.getByText(REASON)).toBeInTheDocument();
    expect(screen.getByTestId("path")).toHaveTextContent(/^\/dashboard\/inventory$/);
    expect(list).toHaveBeenCalledTimes(1);
  });

  it("says why when the route itself sends the visit back", async () => {
    vi.spyOn(InventoryService, "getInventoryItems").mockResolvedValue([]);
    openFrame("/dashboard/inventory-transfers");
    expect(await screen.findByText(REASON)).toBeInTheDocument();
    expect(screen.getByText("Access Restricted")).toBeInTheDocument();
    expect(screen.getByTestId("path")).toHaveTextContent(/^\/dashboard\/inventory$/);
  });
});

describe("header", () => {
  it.each([
    [960, true],
    [961, false],
  ])("at %i px puts the printer indicators behind one button: %s", async (width, compact) => {
    window.innerWidth = width;
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    await screen.findByRole("banner");
    const statusButton = screen.queryAllByRole("button", { name: "Printer Status" });
    expect(statusButton).toHaveLength(compact ? 1 : 0);
    const indicator = "Bluetooth Printer Disconnected (Ctrl+B to setup)";
    expect(screen.queryByRole("button", { name: indicator }) !== null).toBe(!compact);
    if (compact) {
      await userEvent.click(statusButton[0]);
      expect(screen.getByRole("button", { name: indicator })).toBeInTheDocument();
    }
  });

  it("moves the language on from English to Telugu to Hindi and back", async () => {
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    for (const [shown, next] of [
      ["English", "te"],
      ["Telugu", "hi"],
      ["Hindi", "en"],
    ]) {
      await userEvent.click(await screen.findByRole("button", { name: shown }));
      expect(localStorage.getItem("app-language")).toBe(next);
    }
  });
});

describe("delivery platforms", () => {
  it("shows a switched-on platform's state and opens its orders; leaving stops the monitors", async () => {
    const profile = restaurantProfile();
    profile.preferences.swiggy_enabled = true;
    vi.mocked(offlineCustomerService.getCustomerDetails).mockResolvedValue(profile);
    const stopPlatforms = vi.spyOn(onlinePlatformStatusService, "stopMonitoring");
    // The header and the online-orders popup both listen.
    const listeners: PlatformStatusListener[] = [];
    const report: PlatformStatusListener = (status) => listeners.forEach((l) => l(status));
    vi.spyOn(onlinePlatformStatusService, "subscribe").mockImplementation((listener) => {
      listeners.push(listener);
      return () => {};
    });
    const stopPrinters = vi.spyOn(printerMonitor, "stopAllMonitoring");
    signIn({ accountType: "owner" });
    const { unmount } = openFrame("/dashboard");

    const swiggy = await screen.findByRole("button", { name: "Swiggy (Offline)" });
    expect(screen.queryByRole("button", { name: /^Zomato/ })).not.toBeInTheDocument();
    expect(onlinePlatformStatusService.startMonitoring).toHaveBeenCalledTimes(1);
    act(() => report({ platform: "swiggy", isOnline: true, lastChecked: new Date() }));
    expect(swiggy).toHaveAccessibleName("Swiggy (Online)");
    await userEvent.click(swiggy);
    expect(screen.getByRole("dialog", { name: "Online Orders" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Chat with us" }));
    expect(screen.getByRole("dialog", { name: "Support Chat" })).toBeInTheDocument();

    unmount();
    expect(stopPlatforms).toHaveBeenCalledTimes(1);
    expect(stopPrinters).toHaveBeenCalled();
  });
});

describe("preferences", () => {
  it("reads them at start and once more 3000 ms after the network returns", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"], shouldAdvanceTime: true });
    onTestFinished(() => {
      vi.useRealTimers();
    });
    const read = vi.mocked(offlineCustomerService.getCustomerDetails);
    signIn({ accountType: "owner" });
    // A route whose screen reads no profile of its own: only the frame's reads count.
    openFrame("/dashboard/staff");
    await screen.findByRole("banner");
    expect(read).toHaveBeenCalledTimes(2); // the frame, and the platform switches

    act(() => {
      window.dispatchEvent(new Event("online"));
      vi.advanceTimersByTime(2999);
    });
    expect(read).toHaveBeenCalledTimes(2);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(read).toHaveBeenCalledTimes(3);
  });
});

describe("log-out", () => {
  it("keeps the session when the question is closed with Escape, ends it on OK", async () => {
    const logout = vi.spyOn(AuthService, "logout").mockImplementation(() => {});
    signIn({ accountType: "owner" });
    openFrame("/dashboard");
    const header = await screen.findByRole("banner");
    await userEvent.click(within(header).getByRole("button", { name: "Logout" }));
    const question = screen.getByRole("alertdialog", { name: "Confirm Logout" });
    expect(question).toHaveTextContent("Are you sure you want to logout?");

    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    expect(logout).not.toHaveBeenCalled();
    expect(localStorage.getItem("authToken")).toBe("tok-1");

    await userEvent.click(within(header).getByRole("button", { name: "Logout" }));
    await userEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(logout).toHaveBeenCalledTimes(1);
  });
});

describe("landing view", () => {
  it("writes the order to load before showing the order screen", () => {
    const { result } = renderHook(() => useLandingView("owner"));
    act(() => result.current.orderScreenProps.onShowTableLayout());
    expect(result.current.currentView).toBe("tableLayout");

    act(() => result.current.tableLayoutProps.onTableSelectWithOrder("T4", 77, { total: 120 }));
    expect(JSON.parse(sessionStorage.getItem(PENDING_ORDER_LOAD_KEY) ?? "null")).toEqual({
      orderId: 77,
      orderDetails: { total: 120 },
    });
    expect(result.current.currentView).toBe("orders");
    expect(result.current.orderScreenProps.selectedTable).toBe("T4");
  });

  it("numbers each floor-plan pick anew, the same table picked again too", () => {
    const { result } = renderHook(() => useLandingView("owner"));
    const picks: (number | undefined)[] = [];
    for (const table of [5, 5]) {
      act(() => result.current.tableLayoutProps.onTableSelect(table));
      picks.push(result.current.orderScreenProps.tablePick);
    }
    act(() => result.current.orderScreenProps.onClearSelectedTable());
    expect(result.current.orderScreenProps).toMatchObject({ selectedTable: null });
    expect(result.current.orderScreenProps.tablePick).toBe(picks[1]);
    expect(new Set(picks).size).toBe(2);
  });

  it("hands the same online order over afresh each time it is picked", () => {
    const { result } = renderHook(() => useLandingView("owner"));
    const order: OnlineOrder = {
      id: "Z-1",
      platform: "zomato",
      time: "1:05 P.M",
      itemsCount: 2,
      amount: 340,
      timeRemaining: "12 Mnts",
      status: "action_required",
    };
    act(() => result.current.handOnlineOrder(order));
    const first = result.current.orderScreenProps.activeOnlineOrder;
    act(() => result.current.handOnlineOrder(order));
    const second = result.current.orderScreenProps.activeOnlineOrder;
    expect(second).toEqual(order);
    expect(second).not.toBe(first);
  });
});
