import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { onlineOrdersService } from "../../services/onlineOrdersService";
import {
  onlinePlatformStatusService,
  type PlatformStatusListener,
} from "../../services/onlinePlatformStatusService";
import type { OnlineOrder, PlatformType } from "../../types/onlineOrders";
import { OnlineOrdersPopup, type OnlineOrdersPopupProps } from "./OnlineOrdersPopup";

const order = (id: string, platform: PlatformType): OnlineOrder => ({
  id,
  platform,
  time: "1:05 P.M",
  itemsCount: 2,
  amount: 340,
  timeRemaining: "12 Mnts",
  status: "preparing",
});

let listeners: PlatformStatusListener[];
let online: Record<PlatformType, boolean>;
const readAll = () => vi.mocked(onlineOrdersService.fetchAllOnlineOrders);
const readPlatform = () => vi.mocked(onlineOrdersService.fetchPlatformOrders);

/** The status service tells every listener, as the frame's monitoring would. */
const report = (platform: PlatformType, isOnline: boolean) =>
  act(() => {
    online[platform] = isOnline;
    listeners.forEach((l) => l({ platform, isOnline, lastChecked: new Date() }));
  });

const flush = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

async function open(overrides: Partial<OnlineOrdersPopupProps> = {}) {
  const props = { isOpen: true, onClose: vi.fn(), onOrderSelect: vi.fn(), ...overrides };
  const view = render(<OnlineOrdersPopup {...props} />);
  await flush();
  return { ...view, props };
}

const footer = () => screen.getByRole("contentinfo").textContent;

beforeEach(() => {
  vi.useFakeTimers();
  listeners = [];
  online = { swiggy: false, zomato: true };
  vi.spyOn(onlinePlatformStatusService, "subscribe").mockImplementation((listener) => {
    listeners.push(listener);
    return () => {
      listeners = listeners.filter((l) => l !== listener);
    };
  });
  vi.spyOn(onlinePlatformStatusService, "getSwiggyStatus").mockImplementation(() => online.swiggy);
  vi.spyOn(onlinePlatformStatusService, "getZomatoStatus").mockImplementation(() => online.zomato);
  vi.spyOn(onlinePlatformStatusService, "startMonitoring");
  vi.spyOn(onlineOrdersService, "fetchAllOnlineOrders").mockResolvedValue([]);
  vi.spyOn(onlineOrdersService, "fetchPlatformOrders").mockResolvedValue([]);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("loading", () => {
  it("opens on an offline platform's tab without reading", async () => {
    await open({ initialTab: "swiggy" });
    expect(screen.getByRole("tab", { name: /Swiggy/ })).toHaveAttribute("aria-selected", "true");
    expect(screen.getByText("No active orders for current selection")).toBeInTheDocument();
    expect(screen.getByText("Platform is currently offline")).toBeInTheDocument();
    expect(readPlatform()).not.toHaveBeenCalled();
    expect(readAll()).not.toHaveBeenCalled();
    expect(onlinePlatformStatusService.startMonitoring).not.toHaveBeenCalled();
  });

  it("empties at once when the platform goes offline and reads again when it returns", async () => {
    readPlatform().mockResolvedValue([order("Z1", "zomato")]);
    await open({ initialTab: "zomato" });
    expect(screen.getByText("#Z1")).toBeInTheDocument();
    report("zomato", false);
    expect(screen.queryByText("#Z1")).toBeNull();
    expect(screen.getByText("Platform is currently offline")).toBeInTheDocument();
    expect(readPlatform()).toHaveBeenCalledTimes(1);
    report("zomato", true);
    await flush();
    expect(readPlatform()).toHaveBeenCalledTimes(2);
    expect(screen.getByText("#Z1")).toBeInTheDocument();
  });

  it("reads every 30 s while open and stops when closed", async () => {
    const { rerender, props } = await open();
    expect(readAll()).toHaveBeenCalledTimes(1);
    await flush(29_999);
    expect(readAll()).toHaveBeenCalledTimes(1);
    await flush(1);
    expect(readAll()).toHaveBeenCalledTimes(2);
    rerender(<OnlineOrdersPopup {...props} isOpen={false} />);
    await flush(60_000);
    expect(readAll()).toHaveBeenCalledTimes(2);
  });

  it("shows the failure text until a later read succeeds", async () => {
    readAll().mockRejectedValueOnce(new Error("companion down"));
    await open();
    expect(screen.getByText("Failed to load orders. Please try again.")).toBeInTheDocument();
    readAll().mockResolvedValue([order("Z1", "zomato")]);
    await flush(30_000);
    expect(screen.getByText("#Z1")).toBeInTheDocument();
  });

  it("counts every loaded order in the footer while a tab shows its platform's only", async () => {
    readPlatform().mockResolvedValue([order("Z1", "zomato"), order("S1", "swiggy")]);
    await open({ initialTab: "zomato" });
    expect(screen.getByText("#Z1")).toBeInTheDocument();
    expect(screen.queryByText("#S1")).toBeNull();
    expect(footer()).toContain("2 orders • Updates every 30s");
  });
});

describe("tabs and cards", () => {
  it("ignores an offline platform's tab and follows the frame's tab", async () => {
    const { rerender, props } = await open();
    fireEvent.click(screen.getByRole("tab", { name: /Swiggy/ }));
    expect(screen.getByRole("tab", { name: /^All/ })).toHaveAttribute("aria-selected", "true");
    rerender(<OnlineOrdersPopup {...props} initialTab="zomato" />);
    await flush();
    expect(screen.getByRole("tab", { name: /Zomato/ })).toHaveAttribute("aria-selected", "true");
    expect(readPlatform()).toHaveBeenCalledWith("zomato");
  });

  it("reads only the tab it opens on", async () => {
    const { rerender, props } = await open({ isOpen: false });
    rerender(<OnlineOrdersPopup {...props} isOpen initialTab="zomato" />);
    await flush();
    expect(readAll()).not.toHaveBeenCalled();
    expect(readPlatform()).toHaveBeenCalledWith("zomato");
  });

  it("hands the same order over each time its card is clicked", async () => {
    const chosen = order("Z7", "zomato");
    readAll().mockResolvedValue([chosen]);
    const { props } = await open();
    const card = screen.getByRole("button", { name: /#Z7/ });
    fireEvent.click(card);
    fireEvent.click(card);
    expect(props.onOrderSelect).toHaveBeenCalledTimes(2);
    expect(props.onOrderSelect).toHaveBeenLastCalledWith(chosen);
  });
});

describe("frame", () => {
  it("keeps 300 px and its left edge when the left edge is pulled too far", async () => {
    await open();
    const popup = screen.getByRole("dialog", { name: "Online Orders" });
    const handle = popup.querySelector('[data-handle="w"]')!;
    fireEvent.mouseDown(handle, { button: 0, clientX: 24, clientY: 300 });
    fireEvent.mouseMove(document, { clientX: 224, clientY: 300 });
    fireEvent.mouseUp(document);
    expect(popup.style.width).toBe("300px");
    expect(popup.style.left).toBe("24px");
  });
});
