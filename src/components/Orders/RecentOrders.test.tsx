import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LanguageProvider } from "../../context/LanguageContext";
import { OnlinePlatformsProvider } from "../../context/OnlinePlatformsContext";
import { billingService } from "../../services/billingService";
import type { CustomerDetails } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { OfflineMenuService } from "../../services/offlineMenuService";
import { entryToRecord, type OfflineOrderEntry } from "../../services/offlineOrderService";
import { onlineOrderHistoryService } from "../../services/onlineOrderHistoryService";
import { onlinePlatformStatusService } from "../../services/onlinePlatformStatusService";
import { deferred } from "../../testing/deferred";
import { installFakeCloud, type CloudReply } from "../../testing/fakeCloud";
import { fakeOrdersStore, type FakeOrdersStore } from "../../testing/fakeStores";
import { dish } from "../../testing/orderScreen";
import { swiggyHistoryItem } from "../../testing/platformHistory";
import { restaurantProfile } from "../../testing/profile";
import { MenuService } from "../../services/menuService";
import { RecentOrders, RecentOrdersTokenized, type RecentOrdersProps } from "./RecentOrders";
import type { RecentOrdersRef } from "../../hooks/orders/orderScreenTypes";
import { formatTimeAgo, type CloudOrderRecord } from "../../domain/orders/recentOrderRows";

// Local noon, so the five-day window is plain local dates.
const NOW = new Date(2026, 11, 17, 12, 0, 0);
const hoursAgo = (h: number) => new Date(NOW.getTime() - h * 3_600_000).toISOString();

const cloudOrder = (id: number, changedHoursAgo: number, fields: CloudOrderRecord = {}) => ({
  id,
  status: "in_progress",
  order_type: "dine_in",
  table_no: null,
  temp_client_id: null,
  items: [{ menu_item_id: 1, item_price: 100, quantity: 1 }],
  total_amount: 100,
  created_at: hoursAgo(96),
  updated_at: hoursAgo(changedHoursAgo),
  ...fields,
});

const entry = (
  tempId: string,
  ageHours: number,
  fields: Partial<OfflineOrderEntry> = {},
): OfflineOrderEntry => ({
  tempId,
  orderData: {
    items: [{ menu_item_id: 7, quantity: 1, selected_modifiers: [] }],
    order_type: "takeaway",
    status: "in_progress",
  },
  status: "pending_create",
  timestamp: NOW.getTime() - ageHours * 3_600_000,
  retryCount: 0,
  ...fields,
});

interface Setup {
  cloud?: CloudOrderRecord[] | "fail";
  cached?: CloudOrderRecord[];
  local?: OfflineOrderEntry[];
  online?: boolean;
  tokenItems?: number[];
  /** POST /orders: the created order, or a 500. */
  posting?: "ok" | "fail";
  profile?: CustomerDetails | null;
  swiggyOnline?: boolean;
  search?: string;
  /** Answers asked first; undefined passes the request on. */
  replies?: (method: string, path: string) => CloudReply | Promise<CloudReply> | undefined;
  props?: Pick<RecentOrdersProps, "onSelectOrder" | "onModifyOrder">;
  tokenMode?: boolean;
}

let store: FakeOrdersStore;

function openView(setup: Setup = {}) {
  const { cloud = [], online = true, posting = "fail", profile = null } = setup;
  vi.spyOn(OfflineMenuService, "isOnline").mockReturnValue(online);
  const tokenRead = vi
    .spyOn(OfflineMenuService, "getAllMenuItems")
    .mockResolvedValue((setup.tokenItems ?? []).map((id) => dish(id, `${id} Token`)));
  vi.spyOn(offlineCustomerService, "getCustomerDetails").mockResolvedValue(profile);
  vi.spyOn(onlinePlatformStatusService, "startMonitoring").mockImplementation(() => {});
  vi.spyOn(onlinePlatformStatusService, "subscribe").mockImplementation((listener) => {
    listener({ platform: "swiggy", isOnline: setup.swiggyOnline ?? false, lastChecked: NOW });
    return () => {};
  });
  store = fakeOrdersStore((setup.local ?? []).map(entryToRecord));
  store.cached = (setup.cached ?? []).map((o) => ({
    id: String(o.id),
    data: JSON.stringify(o),
    status: String(o.status),
    created_at: String(o.created_at),
  }));
  const reply = ({
    method,
    url,
  }: {
    method: string;
    url: string;
  }): CloudReply | Promise<CloudReply> => {
    const path = new URL(url).pathname;
    const own = setup.replies?.(method, path);
    if (own) return own;
    if (method === "GET" && path.endsWith("/orders/recent")) {
      return cloud === "fail" ? { status: 500, body: { message: "down" } } : { body: cloud };
    }
    if (method === "POST" && path.endsWith("/orders")) {
      return posting === "ok"
        ? { body: { id: 101, items: [], status: "in_progress" } }
        : { status: 500, body: { message: "database down" } };
    }
    return { status: 404, body: { detail: "Not Found" } };
  };
  const cloudFake = installFakeCloud(reply, store.commands);
  const ref = createRef<RecentOrdersRef>();
  const view = render(
    <LanguageProvider>
      <OnlinePlatformsProvider>
        {setup.tokenMode ? (
          <RecentOrdersTokenized ref={ref} searchQuery={setup.search ?? ""} {...setup.props} />
        ) : (
          <RecentOrders ref={ref} searchQuery={setup.search ?? ""} {...setup.props} />
        )}
      </OnlinePlatformsProvider>
    </LanguageProvider>,
  );
  const posts = () =>
    cloudFake.requests().filter((r) => r.method === "POST" && r.url.endsWith("/orders"));
  return { cloudFake, ref, view, tokenRead, posts };
}

const listed = () =>
  screen.queryAllByRole("listitem").map((row) => row.getAttribute("data-order-id"));
const rowOf = (id: string) => document.querySelector<HTMLElement>(`[data-order-id="${id}"]`)!;
const loaded = () => waitFor(() => expect(screen.queryByRole("status")).not.toBeInTheDocument());

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  localStorage.removeItem("userDetails");
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("the list", () => {
  it("lists changes of the last 72 h beside every local order, newest first", async () => {
    const noTotal = cloudOrder(3, 5, {
      total_amount: undefined,
      items: [
        { menu_item_id: 1, item_price: 150, quantity: 1 },
        { menu_item_id: 2, item_price: 150, quantity: 1 },
        { menu_item_id: 3, item_price: 80, quantity: 1 },
      ],
    });
    const { cloudFake } = openView({
      cloud: [cloudOrder(1, 80), cloudOrder(2, 10), noTotal],
      local: [entry("T-NEW", 1), entry("T-WEEK", 24 * 7)],
    });
    await waitFor(() => expect(listed()).toEqual(["T-NEW", "ORD-3", "ORD-2", "T-WEEK"]));

    const query = new URL(cloudFake.requests()[0].url).searchParams;
    expect(Object.fromEntries(query)).toEqual({
      start: new Date(2026, 11, 12, 0, 0, 0, 0).toISOString(),
      end: new Date(2026, 11, 17, 23, 59, 59, 999).toISOString(),
      limit: "500",
    });
    expect(within(rowOf("ORD-3")).getByText("₹380.00")).toBeInTheDocument();
    expect(within(rowOf("ORD-2")).getByText(formatTimeAgo(new Date(hoursAgo(10))))).toBeVisible();
    // The whole window is cached, the 80-hour order too.
    await waitFor(() => expect(store.cached.map((r) => r.id)).toEqual(["3", "2", "1"]));
  });

  it("shows the cached copy offline, cut at 72 h, and leaves it as it was", async () => {
    const { cloudFake } = openView({
      online: false,
      cached: [cloudOrder(1, 80), cloudOrder(2, 10)],
      local: [entry("T1", 1, { status: "check_in" })],
    });
    await waitFor(() => expect(listed()).toEqual(["T1", "ORD-2"]));
    expect(cloudFake.requests()).toEqual([]);
    expect(cloudFake.host.calls.map((c) => c.command)).not.toContain("save_cached_online_orders");
    expect(screen.getByRole("button", { name: "Offline Mode" })).toBeInTheDocument();
  });

  it("falls back to the cached copy with the local orders when the cloud read fails", async () => {
    const { cloudFake } = openView({
      cloud: "fail",
      cached: [cloudOrder(2, 10)],
      local: [entry("T1", 1, { status: "check_in" })],
    });
    await waitFor(() => expect(listed()).toEqual(["T1", "ORD-2"]));
    expect(screen.queryByText(/Load Failed/)).not.toBeInTheDocument();
    expect(cloudFake.host.calls.map((c) => c.command)).not.toContain("save_cached_online_orders");
  });

  it("shows Load Failed with Retry when the load itself fails", async () => {
    localStorage.setItem("checkInOrderIds", "{not json");
    const { ref } = openView({ cloud: [cloudOrder(2, 10)] });
    expect(await screen.findByText("⚠️ Load Failed")).toBeInTheDocument();
    localStorage.removeItem("checkInOrderIds");
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    await waitFor(() => expect(listed()).toEqual(["ORD-2"]));
    act(() => ref.current!.refreshOrders());
    await loaded();
    expect(listed()).toEqual(["ORD-2"]);
  });
});

describe("the token filter", () => {
  const withToken = cloudOrder(1, 2, { items: [{ menu_item_id: 7, item_price: 50 }] });
  const plain = cloudOrder(2, 3);

  it("hides cloud orders holding a Token item, never local ones", async () => {
    const { tokenRead } = openView({
      cloud: [withToken, plain],
      local: [entry("T1", 1, { status: "check_in" })],
      tokenItems: [7],
    });
    await waitFor(() => expect(listed()).toEqual(["T1", "ORD-2"]));
    expect(tokenRead).toHaveBeenCalledExactlyOnceWith(false, "Token");
  });

  it("hides nothing when opened offline", async () => {
    const { tokenRead } = openView({ online: false, cached: [withToken, plain], tokenItems: [7] });
    await waitFor(() => expect(listed()).toEqual(["ORD-1", "ORD-2"]));
    expect(tokenRead).not.toHaveBeenCalled();
  });
});

describe("filters and keys", () => {
  const orders = [
    cloudOrder(57, 1, { table_no: "10" }),
    cloudOrder(157, 2, { table_no: "A1" }),
    cloudOrder(58, 3, { temp_client_id: "TILL-570", table_no: 2 }),
    cloudOrder(99, 4, { status: "completed" }),
  ];

  it("searches ids and temp ids and offers the tables in order", async () => {
    openView({ cloud: orders, search: "57" });
    await waitFor(() => expect(listed()).toEqual(["ORD-57", "ORD-157", "ORD-58"]));
    expect(within(rowOf("ORD-58")).getByText("#TILL-570")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: /^Table/ }));
    const choices = within(screen.getByRole("listbox")).getAllByRole("option");
    expect(choices.map((c) => c.textContent)).toEqual([
      "Clear Filter",
      "All Tables",
      "Table 2",
      "Table 10",
      "Table A1",
    ]);
    fireEvent.click(choices[3]);
    expect(listed()).toEqual(["ORD-57"]);
    expect(screen.getByRole("button", { name: /^Table \(1\)/ })).toBeInTheDocument();
  });

  it("filters by status chips and tells when nothing matches", async () => {
    openView({ cloud: orders });
    await waitFor(() => expect(listed()).toHaveLength(4));
    fireEvent.click(screen.getByRole("button", { name: "Completed" }));
    expect(listed()).toEqual(["ORD-99"]);
    fireEvent.click(screen.getByRole("button", { name: "Parked" }));
    fireEvent.click(screen.getByRole("button", { name: "Completed" }));
    expect(screen.getByText("No orders match the selected filters")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "All" }));
    expect(listed()).toHaveLength(4);
  });

  it("moves the selection with the arrows; Escape clears it first and passes on only then", async () => {
    openView({ cloud: orders.slice(0, 2) });
    await waitFor(() => expect(listed()).toHaveLength(2));
    const reachedScreen = vi.fn();
    const onScreen = (event: KeyboardEvent) => event.key === "Escape" && reachedScreen();
    document.addEventListener("keydown", onScreen);
    const selected = () =>
      screen.queryAllByRole("listitem").findIndex((r) => r.getAttribute("aria-current"));

    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown"])
      fireEvent.keyDown(document.body, { key });
    expect(selected()).toBe(1);
    fireEvent.keyDown(document.body, { key: "ArrowUp" });
    expect(selected()).toBe(0);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(selected()).toBe(-1);
    expect(reachedScreen).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(reachedScreen).toHaveBeenCalledOnce();
    fireEvent.click(rowOf("ORD-157"));
    expect(selected()).toBe(1);
    document.removeEventListener("keydown", onScreen);
  });
});

describe("offline-order sync", () => {
  it("a failing silent run shows nothing and waits for the next 30 s check", async () => {
    // Faked only by Date so far: the 30 s check needs the timers faked too.
    vi.useRealTimers();
    vi.useFakeTimers({
      now: NOW,
      toFake: ["Date", "setTimeout", "clearTimeout"],
      shouldAdvanceTime: true,
    });
    const { posts } = openView({ local: [entry("T1", 1)] });
    await waitFor(() => expect(posts()).toHaveLength(1));
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Sync Offline Orders" })).toBeEnabled(),
    );
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    expect(screen.getByTestId("offline-count")).toHaveTextContent("1");
    expect(posts()).toHaveLength(1);

    await act(() => vi.advanceTimersByTimeAsync(30_000));
    await waitFor(() => expect(posts()).toHaveLength(2));
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();

    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Sync Offline Orders" })).toBeEnabled(),
    );
    fireEvent.click(screen.getByRole("button", { name: "Sync Offline Orders" }));
    expect(await screen.findByText("Sync Failed: 1")).toBeInTheDocument();
  });

  it("a run that syncs shows the count and reloads the list", async () => {
    const { posts } = openView({ local: [entry("T1", 1)], posting: "ok" });
    expect(await screen.findByText("Sync Complete: 1")).toBeInTheDocument();
    expect(posts()).toHaveLength(1);
    await waitFor(() => expect(listed()).toEqual([]));
    expect(screen.getByText("No recent orders")).toBeInTheDocument();
  });

  it("the sync button says Up to Date with nothing waiting", async () => {
    openView({ cloud: [cloudOrder(2, 10)] });
    await waitFor(() => expect(listed()).toEqual(["ORD-2"]));
    fireEvent.click(screen.getByRole("button", { name: "Sync Offline Orders" }));
    expect(await screen.findByRole("alertdialog")).toHaveTextContent("Up to Date");
  });
});

describe("platform history", () => {
  const swiggyProfile = (id?: string) => {
    const profile = restaurantProfile();
    profile.preferences = { ...profile.preferences, swiggy_enabled: true };
    if (id) profile.preferences = { ...profile.preferences, swiggy_id: id };
    return profile;
  };

  it.each([
    ["offline", { swiggyOnline: false, profile: swiggyProfile("SW-1") }],
    ["without its id", { swiggyOnline: true, profile: swiggyProfile() }],
  ])("shows only the platforms in use, disabled %s", async (_, setup) => {
    openView(setup);
    await loaded();
    await waitFor(() => expect(screen.getByRole("button", { name: "🟠 Swiggy" })).toBeDisabled());
    expect(screen.queryByRole("button", { name: "🔴 Zomato" })).not.toBeInTheDocument();
  });

  it("swaps in the Swiggy rows and back; a failed read alerts and returns to the list", async () => {
    const history = vi.spyOn(onlineOrderHistoryService, "getSwiggyOrderHistory");
    history.mockResolvedValueOnce([swiggyHistoryItem("901")]);
    openView({ swiggyOnline: true, profile: swiggyProfile("SW-1") });
    await loaded();
    expect(screen.getByText("No recent orders")).toBeInTheDocument();
    const button = screen.getByRole("button", { name: "🟠 Swiggy" });
    await waitFor(() => expect(button).toBeEnabled());

    fireEvent.click(button);
    await waitFor(() => expect(listed()).toEqual(["SWIGGY-901"]));
    expect(history).toHaveBeenCalledWith("SW-1");
    fireEvent.click(button);
    expect(listed()).toEqual([]);

    history.mockRejectedValueOnce(new Error(""));
    fireEvent.click(button);
    const alert = await screen.findByRole("alertdialog");
    expect(alert).toHaveTextContent("Failed to Fetch Orders");
    expect(alert).toHaveTextContent("Unable to fetch Swiggy order history");
    expect(button).toHaveAttribute("aria-pressed", "false");
  });
});

describe("Check-In payment", () => {
  const finalized = (cloudFake: ReturnType<typeof openView>["cloudFake"]) =>
    cloudFake
      .requests()
      .filter((r) => r.method === "POST" && r.url.endsWith("/billing/finalize"))
      .map((r) => JSON.parse(r.body ?? "null"));

  it("charges and splits what the bill records, not the row's total", async () => {
    billingService.clearCache();
    const order = cloudOrder(57, 1, { status: "checked_in", total_amount: 100 });
    const { cloudFake } = openView({
      cloud: [order],
      replies: (method, path) => {
        if (method === "GET" && path.endsWith("/orders/57")) return { body: order };
        if (path.endsWith("/billing/finalize")) return { body: { id: 9 } };
        return undefined;
      },
    });
    await waitFor(() => expect(listed()).toEqual(["ORD-57"]));
    expect(within(rowOf("ORD-57")).getByText("₹100.00")).toBeInTheDocument();

    fireEvent.click(rowOf("ORD-57"));
    const dialog = await screen.findByRole("dialog", { name: "Complete Check-In Payment" });
    expect(within(dialog).getByText("Total: ₹118.00")).toBeInTheDocument();
    expect(within(dialog).getByText("No customer linked")).toBeInTheDocument();

    fireEvent.click(within(dialog).getByRole("button", { name: /Split Payment/ }));
    const split = screen.getByRole("dialog", { name: "Split Payment" });
    expect(within(split).getByTestId("split-bill-total")).toHaveTextContent("₹118.00");
    fireEvent.change(within(split).getByLabelText("Cash"), { target: { value: "100" } });
    expect(within(split).getByRole("button", { name: "Remaining ₹18.00" })).toBeDisabled();
    fireEvent.change(within(split).getByLabelText("UPI"), { target: { value: "18" } });
    fireEvent.click(within(split).getByRole("button", { name: "✓ Confirm Payment" }));

    await waitFor(() => expect(finalized(cloudFake)).toHaveLength(1));
    expect(finalized(cloudFake)[0]).toMatchObject({
      order_id: 57,
      subtotal: 100,
      cgst: 9,
      sgst: 9,
      total: 118,
      paid_amount: 118,
      change_given: 0,
      payments: [
        { payment_mode: "cash", amount: 100, reference: "ORD-57" },
        { payment_mode: "upi", amount: 18, reference: "ORD-57" },
      ],
    });
    expect(await screen.findByText("Payment Complete")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "Complete Check-In Payment" })).toBeNull();
  });

  it("a late load of a row opened earlier never takes the dialog of the row opened since", async () => {
    billingService.clearCache();
    const first = cloudOrder(57, 1, { status: "checked_in", total_amount: 100 });
    const second = cloudOrder(58, 2, { status: "checked_in", total_amount: 200 });
    const held = deferred<CloudReply>();
    openView({
      cloud: [first, second],
      replies: (method, path) => {
        if (method === "GET" && path.endsWith("/orders/57")) return held.promise;
        if (method === "GET" && path.endsWith("/orders/58")) return { body: second };
        return undefined;
      },
    });
    await waitFor(() => expect(listed()).toEqual(["ORD-57", "ORD-58"]));
    fireEvent.click(rowOf("ORD-57"));
    fireEvent.click(rowOf("ORD-58"));
    const dialog = await screen.findByRole("dialog", { name: "Complete Check-In Payment" });
    expect(dialog).toHaveTextContent("Order: ORD-58");
    held.resolve({ body: first });
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(screen.getByRole("dialog", { name: "Complete Check-In Payment" })).toHaveTextContent(
      "Order: ORD-58",
    );
  });

  it("offers no split offline, and Cancel leaves everything as it was", async () => {
    const { cloudFake } = openView({
      online: false,
      local: [entry("T7", 1, { status: "check_in", totalAmount: 150 })],
    });
    await waitFor(() => expect(listed()).toEqual(["T7"]));
    const before = [...store.orders.values()];

    fireEvent.click(rowOf("T7"));
    const dialog = await screen.findByRole("dialog", { name: "Complete Check-In Payment" });
    cloudFake.host.calls.length = 0;
    expect(within(dialog).getByText("Total: ₹150.00")).toBeInTheDocument();
    expect(within(dialog).queryByRole("button", { name: /Split Payment/ })).toBeNull();
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));

    expect(screen.queryByRole("dialog")).toBeNull();
    expect(cloudFake.host.calls.map((c) => c.command)).toEqual([]);
    expect([...store.orders.values()]).toEqual(before);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });
});

describe("opening an order", () => {
  const signIn = (accountType: "owner" | "employee") =>
    localStorage.setItem("userDetails", JSON.stringify({ account_type: accountType }));
  const menu = () => {
    vi.spyOn(MenuService, "getMenuCategories").mockResolvedValue(["Main", "Token"]);
    vi.spyOn(MenuService, "getAllMenuItems").mockImplementation(async (set) =>
      set === "Main" ? [dish(1, "Paneer Tikka")] : [dish(2, "Masala Chai")],
    );
  };
  const modifier = (name: string, quantity: number) =>
    ({ optionId: 1, name, priceType: "addon", price: 0, quantity, groupName: "" }) as const;
  const completed = cloudOrder(57, 1, {
    status: "completed",
    items: [
      {
        menu_item_id: 1,
        quantity: 2,
        unit_price: 100,
        modifiers: [{ name_snapshot: "Extra Cheese", quantity: 2 }],
      },
      { menu_item_id: 2, quantity: 1, unit_price: 50 },
    ],
  });
  const splitBill = {
    subtotal: 250,
    cgst: 6.25,
    sgst: 6.25,
    service_charge: 0,
    tip: 0,
    discount_value: 12.5,
    round_off_amount: 0,
    total: 250,
    status: "paid",
    payments: [
      { payment_mode: "cash", amount: 100 },
      { payment_mode: "upi", amount: 150 },
    ],
  };
  /**
   * Signs in as `accountType` and opens ORD-57's details once its dishes
   * show; the cloud answers `order` and the void answers `voided`.
   */
  const openOrder57 = async (
    accountType: "owner" | "employee",
    order: CloudOrderRecord,
    voided: CloudReply = { body: {} },
  ) => {
    signIn(accountType);
    menu();
    let current = order;
    const opened = openView({
      cloud: [order],
      replies: (method, path) => {
        if (path.endsWith("/billing/by-order/57")) return { body: splitBill };
        if (path.endsWith("/billing/void/by-order/57")) return voided;
        if (path.endsWith("/orders/57") && method === "GET") return { body: current };
        if (path.endsWith("/orders/57") && method === "PUT") {
          current = { ...current, status: "refunded" };
          return { body: current };
        }
        if (path.endsWith("/orders/recent")) return { body: [current] };
        return undefined;
      },
    });
    const calls = () =>
      opened.cloudFake
        .requests()
        .filter((r) => !r.url.includes("/orders/recent"))
        .map((r) => `${r.method} ${new URL(r.url).pathname.replace(/.*\/api\/v1/, "")}`);
    await waitFor(() => expect(listed()).toEqual(["ORD-57"]));
    fireEvent.click(rowOf("ORD-57"));
    const popup = await screen.findByRole("dialog", { name: "ORD-57" });
    await within(popup).findByText("Paneer Tikka");
    return { ...opened, calls, popup };
  };

  it("a late failure of an order closed since neither closes the next one nor alerts", async () => {
    signIn("owner");
    menu();
    const held = deferred<CloudReply>();
    const other = { ...completed, id: 58, updated_at: hoursAgo(2) };
    openView({
      cloud: [completed, other],
      replies: (method, path) => {
        if (path.includes("/billing/by-order/")) return { body: splitBill };
        if (method === "GET" && path.endsWith("/orders/57")) return held.promise;
        if (method === "GET" && path.endsWith("/orders/58")) return { body: other };
        return undefined;
      },
    });
    await waitFor(() => expect(listed()).toEqual(["ORD-57", "ORD-58"]));
    fireEvent.click(rowOf("ORD-57"));
    const first = await screen.findByRole("dialog", { name: "ORD-57" });
    fireEvent.click(within(first).getByRole("button", { name: "Close" }));
    fireEvent.click(rowOf("ORD-58"));
    const popup = await screen.findByRole("dialog", { name: "ORD-58" });
    await within(popup).findByText("Paneer Tikka");
    held.resolve({ status: 500, body: { message: "db down" } });
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(screen.getByRole("dialog", { name: "ORD-58" })).toBeInTheDocument();
    expect(screen.queryByText("Load Failed")).toBeNull();
  });

  it("shows a completed order's lines, modifiers and split bill to an owner", async () => {
    const { popup } = await openOrder57("owner", completed);
    expect(within(popup).getByText("Masala Chai")).toBeInTheDocument();
    expect(within(popup).getByText("Extra Cheese ×2")).toBeInTheDocument();
    const bill = within(popup).getByRole("region", { name: "Bill Details" });
    expect(bill).toHaveTextContent("Subtotal:₹ 250.00");
    expect(bill).toHaveTextContent("Discount:- ₹ 12.50");
    expect(bill).not.toHaveTextContent("Service Charge");
    expect(bill).toHaveTextContent("Payment: SPLIT: CASH (₹100.00), UPI (₹150.00)");
    expect(bill).toHaveTextContent("Status: PAID");
    expect(within(popup).getByRole("button", { name: "Cancel Order" })).toBeEnabled();
  });

  it("cancels an order without a bill: the 404 void counts as done and nothing else is written", async () => {
    const { calls, popup } = await openOrder57("owner", completed, {
      status: 404,
      body: { detail: "No bill" },
    });
    fireEvent.click(await within(popup).findByRole("button", { name: "Cancel Order" }));
    expect(await screen.findByText("Order #ORD-57 has been cancelled")).toBeInTheDocument();
    expect(screen.getByText("Order Cancelled")).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "ORD-57" })).toBeNull();
    expect(calls().filter((c) => !c.startsWith("GET"))).toEqual(["POST /billing/void/by-order/57"]);
  });

  it("refunds: void, then the status read and written back, then the reloaded row", async () => {
    const { calls, cloudFake, popup } = await openOrder57("owner", completed);
    const before = calls().length;
    fireEvent.click(within(popup).getByRole("button", { name: "Cancel & Refund" }));
    expect(
      await screen.findByText("Order #ORD-57 has been cancelled and refunded"),
    ).toBeInTheDocument();
    expect(calls().slice(before)).toEqual([
      "POST /billing/void/by-order/57",
      "GET /orders/57",
      "PUT /orders/57",
    ]);
    const voided = cloudFake.requests().find((r) => r.url.includes("/billing/void/"));
    expect(JSON.parse(voided?.body ?? "null")).toEqual({ reason: "" });
    expect(within(rowOf("ORD-57")).getByText("Refunded")).toBeInTheDocument();
  });

  it("reports a failed void and leaves the status alone", async () => {
    const { calls, popup } = await openOrder57("owner", completed, {
      status: 500,
      body: { message: "db down" },
    });
    fireEvent.click(await within(popup).findByRole("button", { name: "Cancel & Refund" }));
    expect(await screen.findByText("Refund Failed")).toBeInTheDocument();
    expect(
      screen.getByText(/^Failed to refund order: Failed to void billing: db down/),
    ).toBeInTheDocument();
    expect(calls()).not.toContain("PUT /orders/57");
  });

  it.each([
    ["an employee gets no footer", "employee", "completed", null],
    ["an owner's buttons are disabled on a refunded order", "owner", "refunded", false],
  ] as const)("%s", async (_, accountType, status, enabled) => {
    const { popup } = await openOrder57(accountType, { ...completed, status });
    const cancel = within(popup).queryByRole("button", { name: "Cancel Order" });
    if (enabled === null) expect(cancel).toBeNull();
    else expect(cancel).toBeDisabled();
  });

  it("shows both modifiers of a local completed order's cart copy, with its own bill", async () => {
    openView({
      local: [
        entry("T9", 1, {
          status: "offline_completed",
          isFinalized: true,
          totalAmount: 210,
          billSubtotal: 200,
          orderData: {
            items: [],
            fullItems: [
              {
                name: "Burger",
                menuId: "5",
                quantity: 1,
                unitPrice: 200,
                totalPrice: 200,
                selectedModifiers: [modifier("Cheese", 1), modifier("Bacon", 3)],
              },
            ],
          },
        }),
      ],
    });
    await waitFor(() => expect(listed()).toEqual(["T9"]));
    fireEvent.click(rowOf("T9"));
    const popup = await screen.findByRole("dialog", { name: "T9" });
    expect(await within(popup).findByText("Cheese, Bacon ×3")).toBeInTheDocument();
    expect(within(popup).getByText("Payment: CASH")).toBeInTheDocument();
    expect(within(popup).queryByRole("button", { name: "Cancel Order" })).toBeNull();
  });

  it("resumes an offline parked order by temp id and explains a cancelled one", async () => {
    const onSelectOrder = vi.fn();
    openView({
      props: { onSelectOrder },
      local: [
        entry("T1", 1, { status: "pending_create", orderData: { items: [], status: "parked" } }),
        entry("T2", 2, { status: "pending_create", orderData: { items: [], status: "cancelled" } }),
      ],
    });
    await waitFor(() => expect(listed()).toEqual(["T1", "T2"]));
    fireEvent.click(rowOf("T1"));
    expect(onSelectOrder).toHaveBeenCalledWith("T1", expect.objectContaining({ id: "T1" }));
    fireEvent.click(rowOf("T2"));
    expect(await screen.findByText("Offline Order")).toBeInTheDocument();
  });

  it("a modified order shows its lines only and leads to the order that replaced it", async () => {
    menu();
    const onSelectOrder = vi.fn();
    openView({
      props: { onSelectOrder },
      cloud: [
        cloudOrder(2, 2, { status: "completed", temp_client_id: "T5" }),
        cloudOrder(3, 1, { temp_client_id: "T5-M1" }),
      ],
      replies: (_method, path) =>
        path.endsWith("/orders/2") ? { body: cloudOrder(2, 2) } : undefined,
    });
    await waitFor(() => expect(listed()).toEqual(["ORD-3", "ORD-2"]));
    fireEvent.click(rowOf("ORD-2"));
    const popup = await screen.findByRole("dialog", { name: "ORD-2" });
    await within(popup).findByText("Paneer Tikka");
    expect(within(popup).queryByRole("region", { name: "Bill Details" })).toBeNull();
    fireEvent.click(within(popup).getByRole("button", { name: /Active Order/ }));
    expect(screen.queryByRole("dialog", { name: "ORD-2" })).toBeNull();
    expect(onSelectOrder).toHaveBeenCalledWith(3, expect.objectContaining({ id: "ORD-3" }));
  });

  it("offers Modify Order on a completed row and nothing on a modified one", async () => {
    const onModifyOrder = vi.fn();
    openView({
      props: { onModifyOrder },
      cloud: [
        cloudOrder(1, 1, { status: "completed" }),
        cloudOrder(2, 2, { status: "completed", temp_client_id: "T5" }),
        cloudOrder(3, 3, { temp_client_id: "T5-M1" }),
      ],
    });
    await waitFor(() => expect(listed()).toHaveLength(3));
    const menuOf = (id: string) => {
      fireEvent.click(within(rowOf(id)).getByRole("button", { name: "More Options" }));
      return screen.getByRole("dialog", { name: id });
    };
    expect(within(menuOf("ORD-2")).queryAllByRole("button", { name: /Reprint|Modify/ })).toEqual(
      [],
    );
    fireEvent.mouseDown(document.body);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    fireEvent.click(within(menuOf("ORD-1")).getByRole("button", { name: "Modify Order" }));
    expect(onModifyOrder).toHaveBeenCalledWith(expect.objectContaining({ id: "ORD-1" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("token mode", () => {
  const mixed = cloudOrder(1, 1, {
    status: "completed",
    items: [
      { menu_item_id: 7, quantity: 1 },
      { menu_item_id: 1, quantity: 1 },
    ],
  });
  const plain = cloudOrder(2, 2, { status: "completed" });

  it.each([
    [true, ["ORD-1"]],
    [false, ["ORD-2"]],
  ])("token mode %s lists %j", async (tokenMode, shown) => {
    openView({ tokenMode, cloud: [mixed, plain], tokenItems: [7] });
    await waitFor(() => expect(listed()).toEqual(shown));
  });

  it("offers the settled chips only, no table chooser and no Modify Order", async () => {
    openView({
      tokenMode: true,
      props: { onModifyOrder: vi.fn() },
      cloud: [cloudOrder(1, 1, { status: "completed", table_no: "12" })],
    });
    await waitFor(() => expect(listed()).toEqual(["ORD-1"]));
    const chips = screen.getAllByRole("button", { pressed: false }).map((b) => b.textContent);
    expect(chips).toEqual(expect.arrayContaining(["Completed", "Cancelled", "Refunded"]));
    expect(chips).not.toContain("Parked");
    expect(screen.queryByRole("button", { expanded: false })).toBeNull();
    fireEvent.click(within(rowOf("ORD-1")).getByRole("button", { name: "More Options" }));
    const menu = screen.getByRole("dialog", { name: "ORD-1" });
    expect(within(menu).getByRole("button", { name: "Reprint" })).toBeInTheDocument();
    expect(within(menu).queryByRole("button", { name: "Modify Order" })).toBeNull();
  });
});
