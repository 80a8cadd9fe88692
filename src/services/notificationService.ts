// The header bell's notifications: low stock items, recently paid orders and
// housekeeping tasks from the notification feed of the cloud's dashboard
// analytics, polled every 30 s while a user is logged in. Read marks live in
// memory only; dismissed ids are stored and never pruned, so a removed
// notification stays out of every later poll, also after a restart.
import { isAxiosError } from "axios";
import { DashboardAnalyticsApi } from "../api-client/api";
import type { NotificationsFeed } from "../api-client/models";
import { CLOUD_BASE_URL, getApiBaseUrl } from "../config/apiConfig";
import { isDesktopHost } from "../lib/native/bridge";
import { createLogger } from "../utils/logger";
import { AuthService } from "./authService";
import { logFailure } from "./cloudApiV1";
import { errorText } from "../utils/errorText";

const log = createLogger("NotificationService");

export const POLL_INTERVAL_MS = 30_000;
export const CLEARED_NOTIFICATION_IDS_KEY = "cleared_notification_ids";

export type NotificationType = "success" | "error" | "warning" | "info";

export interface Notification {
  id: string;
  title: string;
  message: string;
  type: NotificationType;
  timestamp: Date;
  read: boolean;
}

export type NotificationListener = (notifications: Notification[]) => void;

type Entry = Record<string, unknown>;

const present = (value: unknown) => value !== undefined && value !== null;

/** The first of `names` the entry holds, else undefined. */
function field(entry: Entry, ...names: string[]): unknown {
  for (const name of names) if (present(entry[name])) return entry[name];
  return undefined;
}

/** A feed list under its server name or its camelCase form; absent counts as empty. */
function list(feed: Entry, serverName: string, camelName: string): Entry[] {
  const value = field(feed, serverName, camelName);
  return Array.isArray(value)
    ? value.filter((e): e is Entry => typeof e === "object" && e !== null)
    : [];
}

type Made = Pick<Notification, "id" | "title" | "message" | "type">;

/** The three kinds of the feed, in the order they are walked. */
const KINDS: readonly {
  list: [server: string, camel: string];
  make: (entry: Entry) => Made | null;
}[] = [
  {
    list: ["low_stock_items", "lowStockItems"],
    make: (item) => {
      const id = field(item, "inventory_item_id", "item_id", "itemId", "id");
      if (id === undefined) return null;
      const name = field(item, "item_name", "itemName", "name") ?? "Unknown item";
      const quantity = field(item, "quantity") ?? "?";
      return {
        id: `low_stock_${String(id)}`,
        title: "Low Stock Alert",
        message: `Low stock: ${String(name)} (Qty: ${String(quantity)})`,
        type: "warning",
      };
    },
  },
  {
    list: ["recent_paid_orders", "recentPaidOrders"],
    make: (order) => {
      const id = field(order, "order_id", "orderId", "id");
      if (id === undefined) return null;
      return {
        id: `order_paid_${String(id)}`,
        title: "Order Completed",
        message: `Order #${String(id)} completed`,
        type: "success",
      };
    },
  },
  {
    list: ["housekeeping_tasks", "housekeepingTasks"],
    make: (task) => {
      const id = field(task, "id");
      if (id === undefined) return null;
      const description = field(task, "description", "task") ?? "New task";
      return {
        id: `task_${String(id)}`,
        title: "Housekeeping Task",
        message: `Task: ${String(description)}`,
        type: "info",
      };
    },
  },
];

/** Today's local midnight. */
function localMidnight(now: Date): Date {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate());
}

/**
 * Where the analytics call goes: the page's API base, except that the host's
 * HTTP bridge needs an absolute URL, so inside the shell a relative base
 * gives way to the build-time one.
 */
function analyticsBase(): string {
  const base = getApiBaseUrl();
  return isDesktopHost() && !/^[a-z][a-z0-9+.-]*:\/\//i.test(base) ? CLOUD_BASE_URL : base;
}

function readDismissed(): Set<string> {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(CLEARED_NOTIFICATION_IDS_KEY) ?? "[]");
    return new Set(
      Array.isArray(stored) ? stored.filter((id): id is string => typeof id === "string") : [],
    );
  } catch {
    return new Set();
  }
}

export class NotificationService {
  private notifications: Notification[] = [];
  private listeners = new Set<NotificationListener>();
  private readonly dismissed = readDismissed();
  private timer: ReturnType<typeof setInterval> | null = null;
  private polling = false;

  /** Starts the 30 s poll unless it runs, and polls once now; ends with that poll. */
  async connect(): Promise<void> {
    this.timer ??= setInterval(() => void this.fetchNotifications(), POLL_INTERVAL_MS);
    await this.fetchNotifications();
  }

  disconnect(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  }

  /** One poll; skipped while another runs or without a session token. Never rejects. */
  async fetchNotifications(): Promise<void> {
    if (this.polling) return;
    const token = AuthService.getToken();
    if (!token) return;
    this.polling = true;
    try {
      const now = new Date();
      const { data } = await new DashboardAnalyticsApi(
        undefined,
        analyticsBase(),
      ).getDashboardAnalyticsApiV1DashboardAnalyticsGet(
        localMidnight(now).toISOString(),
        now.toISOString(),
        false,
        true,
        undefined,
        "hour",
        undefined,
        false,
        `Bearer ${token}`,
      );
      if (present(data?.notifications)) this.process(data.notifications);
    } catch (error) {
      // The error's request configuration carries the bearer token: message and status only.
      const message = errorText(error, String(error));
      const status = isAxiosError(error) ? error.response?.status : undefined;
      logFailure(log, `Notification poll failed: ${message}`, status);
    } finally {
      this.polling = false;
    }
  }

  getNotifications(): Notification[] {
    return [...this.notifications];
  }

  /** Tells `listener` the list now and after every change; answers its removal. */
  subscribe(listener: NotificationListener): () => void {
    this.listeners.add(listener);
    listener(this.getNotifications());
    return () => {
      this.listeners.delete(listener);
    };
  }

  markAsRead(id: string): void {
    this.notifications = this.notifications.map((n) => (n.id === id ? { ...n, read: true } : n));
    this.tell();
  }

  removeNotification(id: string): void {
    this.dismiss([id]);
    this.notifications = this.notifications.filter((n) => n.id !== id);
    this.tell();
  }

  clearAll(): void {
    this.dismiss(this.notifications.map((n) => n.id));
    this.notifications = [];
    this.tell();
  }

  getUnreadCount(): number {
    return this.notifications.filter((n) => !n.read).length;
  }

  /** Puts a notification made by hand at the top; the next poll's list drops it. */
  handleNotification(given: Partial<Omit<Notification, "read">>): void {
    const notification: Notification = {
      id: given.id ?? String(Date.now()),
      title: given.title ?? "Notification",
      message: given.message ?? "",
      type: given.type ?? "info",
      timestamp: given.timestamp ?? new Date(),
      read: false,
    };
    this.notifications = [notification, ...this.notifications];
    this.tell();
  }

  private process(feed: NotificationsFeed): void {
    const current = new Map(this.notifications.map((n) => [n.id, n]));
    const now = new Date();
    const next: Notification[] = [];
    for (const kind of KINDS) {
      for (const entry of list(feed as Entry, ...kind.list)) {
        const made = kind.make(entry);
        if (made === null || this.dismissed.has(made.id)) continue;
        const before = current.get(made.id);
        next.push({
          ...made,
          timestamp: before?.timestamp ?? now,
          read: before?.read ?? false,
        });
      }
    }
    // Array sort is stable: equal times keep the feed's order.
    next.sort((a, b) => b.timestamp.getTime() - a.timestamp.getTime());
    this.notifications = next;
    this.tell();
  }

  private dismiss(ids: string[]): void {
    for (const id of ids) this.dismissed.add(id);
    try {
      localStorage.setItem(CLEARED_NOTIFICATION_IDS_KEY, JSON.stringify([...this.dismissed]));
    } catch (error) {
      log.error(
        "Dismissed notifications could not be stored:",
        error instanceof Error ? error.message : error,
      );
    }
  }

  private tell(): void {
    for (const listener of [...this.listeners]) listener(this.getNotifications());
  }
}

export const notificationService = new NotificationService();
