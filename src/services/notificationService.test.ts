import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { CLOUD_BASE_URL, getApiBaseUrl } from "../config/apiConfig";
import { installFakeCloud, type CloudReply } from "../testing/fakeCloud";
import {
  CLEARED_NOTIFICATION_IDS_KEY,
  NotificationService,
  POLL_INTERVAL_MS,
  type Notification,
} from "./notificationService";

vi.mock("../config/apiConfig", async (original) => {
  const config = await original<typeof import("../config/apiConfig")>();
  return { ...config, getApiBaseUrl: vi.fn(config.getApiBaseUrl) };
});

// Kolkata is UTC+05:30 all year: its midnight is 18:30 UTC the day before.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Asia/Kolkata";
});
afterAll(() => {
  process.env.TZ = zone;
});

const NOW = new Date("2026-12-16T15:00:00+05:30");
let logged: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
  logged = vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.setItem("authToken", "tok");
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.mocked(getApiBaseUrl).mockReset();
});

type Feed = Record<string, unknown>;

/** A fake cloud answering each analytics call with the next feed (the last one repeats). */
function feedCloud(...feeds: (Feed | CloudReply)[]) {
  return installFakeCloud(() => {
    const next = feeds.length > 1 ? feeds.shift()! : feeds[0];
    return typeof next === "object" && next !== null && "notifications" in next
      ? { body: next }
      : (next as CloudReply);
  });
}

const feed = (notifications: Feed): Feed => ({ notifications });

const LOW_RICE = { inventory_item_id: 3, item_name: "Basmati Rice", quantity: 4 };

const shown = (list: Notification[]) => list.map(({ id, message }) => [id, message]);

describe("the analytics query", () => {
  it("asks for today's notifications only, with the session token", async () => {
    const { requests } = feedCloud(feed({}));
    await new NotificationService().fetchNotifications();

    const [request] = requests();
    const url = new URL(request.url);
    expect(`${url.origin}${url.pathname}`).toBe(`${CLOUD_BASE_URL}/api/v1/dashboard/analytics`);
    expect(Object.fromEntries(url.searchParams)).toEqual({
      start: "2026-12-15T18:30:00.000Z",
      end: "2026-12-16T09:30:00.000Z",
      include_ongoing_orders: "false",
      include_notifications: "true",
      granularity: "hour",
      include_extended: "false",
    });
    expect(request.method).toBe("GET");
    expect(request.headers?.Authorization).toBe("Bearer tok");
  });

  it("sends nothing without a session token", async () => {
    localStorage.removeItem("authToken");
    const { requests } = feedCloud(feed({}));
    await new NotificationService().fetchNotifications();
    expect(requests()).toEqual([]);
  });

  it("puts the build-time base in place of a relative one inside the shell", async () => {
    vi.mocked(getApiBaseUrl).mockReturnValue("/api");
    const { requests } = feedCloud(feed({}));
    await new NotificationService().fetchNotifications();
    expect(requests()[0].url).toMatch(
      new RegExp(`^${CLOUD_BASE_URL}/api/v1/dashboard/analytics\\?`),
    );
  });

  it("logs a failed poll by message and status, never the token, and keeps the list", async () => {
    feedCloud(feed({ low_stock_items: [LOW_RICE] }), { status: 500, body: {} });
    const service = new NotificationService();
    await service.fetchNotifications();
    await service.fetchNotifications();

    expect(shown(service.getNotifications())).toEqual([
      ["low_stock_3", "Low stock: Basmati Rice (Qty: 4)"],
    ]);
    expect(logged).toHaveBeenCalledWith(
      "[NotificationService] Notification poll failed: Request failed with status 500 (status 500)",
    );
    expect(JSON.stringify(logged.mock.calls)).not.toContain("tok");
  });
});

describe("the feed", () => {
  it.each<[string, Feed, [string, string, string, string][]]>([
    [
      "server names",
      {
        low_stock_items: [LOW_RICE],
        recent_paid_orders: [{ order_id: 57 }],
        housekeeping_tasks: [{ id: 9, description: "Clean room 101" }],
      },
      [
        ["low_stock_3", "Low Stock Alert", "Low stock: Basmati Rice (Qty: 4)", "warning"],
        ["order_paid_57", "Order Completed", "Order #57 completed", "success"],
        ["task_9", "Housekeeping Task", "Task: Clean room 101", "info"],
      ],
    ],
    [
      "camelCase names and the later id fields",
      {
        lowStockItems: [
          { item_id: 1, itemName: "Salt", quantity: 0 },
          { itemId: 2, name: "Oil" },
          { id: 4 },
        ],
        recentPaidOrders: [{ orderId: 8 }, { id: 9 }],
        housekeepingTasks: [{ id: 1, task: "Towels" }, { id: 2 }],
      },
      [
        ["low_stock_1", "Low Stock Alert", "Low stock: Salt (Qty: 0)", "warning"],
        ["low_stock_2", "Low Stock Alert", "Low stock: Oil (Qty: ?)", "warning"],
        ["low_stock_4", "Low Stock Alert", "Low stock: Unknown item (Qty: ?)", "warning"],
        ["order_paid_8", "Order Completed", "Order #8 completed", "success"],
        ["order_paid_9", "Order Completed", "Order #9 completed", "success"],
        ["task_1", "Housekeeping Task", "Task: Towels", "info"],
        ["task_2", "Housekeeping Task", "Task: New task", "info"],
      ],
    ],
    [
      "entries without an id",
      {
        low_stock_items: [{ item_name: "Ghee", quantity: 1 }],
        recent_paid_orders: [{ total: 10 }],
        housekeeping_tasks: [{ task_id: 5, description: "Linen" }],
      },
      [],
    ],
  ])("%s", async (_, notifications, expected) => {
    feedCloud(feed(notifications));
    const service = new NotificationService();
    await service.fetchNotifications();
    const list = service.getNotifications();
    expect(list.map((n) => [n.id, n.title, n.message, n.type])).toEqual(expected);
    expect(list.every((n) => !n.read && n.timestamp.getTime() === NOW.getTime())).toBe(true);
  });

  it("keeps a known id's time and read mark, puts newer ones first and drops the rest", async () => {
    feedCloud(
      feed({ low_stock_items: [LOW_RICE], recent_paid_orders: [{ order_id: 56 }] }),
      feed({ low_stock_items: [LOW_RICE], recent_paid_orders: [{ order_id: 57 }] }),
    );
    const service = new NotificationService();
    await service.fetchNotifications();
    service.markAsRead("low_stock_3");
    service.handleNotification({ title: "Hand-made", message: "by hand" });
    await vi.advanceTimersByTimeAsync(60_000);
    await service.fetchNotifications();

    expect(service.getNotifications()).toEqual([
      {
        id: "order_paid_57",
        title: "Order Completed",
        message: "Order #57 completed",
        type: "success",
        timestamp: new Date(NOW.getTime() + 60_000),
        read: false,
      },
      {
        id: "low_stock_3",
        title: "Low Stock Alert",
        message: "Low stock: Basmati Rice (Qty: 4)",
        type: "warning",
        timestamp: NOW,
        read: true,
      },
    ]);
    expect(service.getUnreadCount()).toBe(1);
  });
});

describe("dismissals", () => {
  const FEED = feed({ low_stock_items: [LOW_RICE], recent_paid_orders: [{ order_id: 57 }] });

  it("keeps a removed notification out of later polls, also for a new instance", async () => {
    feedCloud(FEED);
    const first = new NotificationService();
    await first.fetchNotifications();
    first.markAsRead("low_stock_3");
    first.removeNotification("order_paid_57");
    expect(shown(first.getNotifications())).toEqual([
      ["low_stock_3", "Low stock: Basmati Rice (Qty: 4)"],
    ]);

    const again = new NotificationService();
    await again.fetchNotifications();
    expect(again.getNotifications().map((n) => [n.id, n.read])).toEqual([["low_stock_3", false]]);
    expect(JSON.parse(localStorage.getItem(CLEARED_NOTIFICATION_IDS_KEY)!)).toEqual([
      "order_paid_57",
    ]);
  });

  it("only adds ids: clearing all keeps the earlier ones", async () => {
    localStorage.setItem(CLEARED_NOTIFICATION_IDS_KEY, JSON.stringify(["task_1"]));
    feedCloud(FEED);
    const service = new NotificationService();
    await service.fetchNotifications();
    service.clearAll();
    expect(service.getNotifications()).toEqual([]);
    expect(JSON.parse(localStorage.getItem(CLEARED_NOTIFICATION_IDS_KEY)!)).toEqual([
      "task_1",
      "low_stock_3",
      "order_paid_57",
    ]);
  });

  it.each(["{not json", '{"a":1}'])("reads %s as no dismissals and overwrites it", async (text) => {
    localStorage.setItem(CLEARED_NOTIFICATION_IDS_KEY, text);
    feedCloud(FEED);
    const service = new NotificationService();
    await service.fetchNotifications();
    expect(service.getNotifications()).toHaveLength(2);
    service.removeNotification("low_stock_3");
    expect(localStorage.getItem(CLEARED_NOTIFICATION_IDS_KEY)).toBe('["low_stock_3"]');
  });

  it("logs a failed write and still holds the dismissal", async () => {
    feedCloud(FEED);
    const service = new NotificationService();
    await service.fetchNotifications();
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota exceeded");
    });
    service.removeNotification("low_stock_3");
    await service.fetchNotifications();
    expect(shown(service.getNotifications())).toEqual([["order_paid_57", "Order #57 completed"]]);
    expect(logged).toHaveBeenCalledWith(
      "[NotificationService] Dismissed notifications could not be stored:",
      "quota exceeded",
    );
  });
});

describe("subscribers and notifications made by hand", () => {
  it("hears a copy at once and after each change, until it leaves", async () => {
    feedCloud(feed({ low_stock_items: [LOW_RICE] }));
    const service = new NotificationService();
    const heard: string[][] = [];
    const leave = service.subscribe((list) => heard.push(list.map((n) => n.id)));
    await service.fetchNotifications();
    service.handleNotification({ id: "t1", message: "test" });
    leave();
    service.markAsRead("t1");
    expect(heard).toEqual([[], ["low_stock_3"], ["t1", "low_stock_3"]]);
  });

  it("fills a hand-made notification's defaults; the next poll drops it", async () => {
    feedCloud(feed({}));
    const service = new NotificationService();
    service.handleNotification({});
    expect(service.getNotifications()).toEqual([
      {
        id: String(NOW.getTime()),
        title: "Notification",
        message: "",
        type: "info",
        timestamp: NOW,
        read: false,
      },
    ]);
    await service.fetchNotifications();
    expect(service.getNotifications()).toEqual([]);
  });
});

describe("polling", () => {
  it("polls once at connect and then every 30 000 ms however often connected, until disconnected", async () => {
    const { requests } = feedCloud(feed({}));
    const service = new NotificationService();
    await service.connect();
    await service.connect();
    expect(requests()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS);
    expect(requests()).toHaveLength(3);
    await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS);
    expect(requests()).toHaveLength(4);
    service.disconnect();
    await vi.advanceTimersByTimeAsync(POLL_INTERVAL_MS * 3);
    expect(requests()).toHaveLength(4);
  });

  it("skips a poll while one is under way", async () => {
    // The first request hangs until answered; later ones are answered at once.
    let answer: ((reply: CloudReply) => void) | undefined;
    const { requests } = installFakeCloud(() =>
      answer ? { body: feed({}) } : new Promise<CloudReply>((settle) => (answer = settle)),
    );
    const service = new NotificationService();
    const first = service.fetchNotifications();
    await vi.advanceTimersByTimeAsync(0);
    await service.fetchNotifications();
    expect(requests()).toHaveLength(1);
    answer!({ body: feed({ low_stock_items: [LOW_RICE] }) });
    await first;
    expect(service.getNotifications()).toHaveLength(1);
    await service.fetchNotifications();
    expect(requests()).toHaveLength(2);
  });
});
