// The frame's notifications: once the logged-in user is known the service
// polls and the frame follows its list; leaving the frame unsubscribes and
// stops the poll.
import { useEffect, useState } from "react";
import { notificationService, type Notification } from "../../services/notificationService";
import { createLogger } from "../../utils/logger";

const log = createLogger("DashboardLayout");

export interface FrameNotifications {
  notifications: Notification[];
  markAsRead: (id: string) => void;
  clearAll: () => void;
  remove: (id: string) => void;
  addTest: () => void;
}

// The bell's actions; the test action makes the notification the bell's "Test" button adds.
const ACTIONS: Omit<FrameNotifications, "notifications"> = {
  markAsRead: (id) => notificationService.markAsRead(id),
  clearAll: () => notificationService.clearAll(),
  remove: (id) => notificationService.removeNotification(id),
  addTest: () => {
    const now = new Date();
    notificationService.handleNotification({
      id: String(now.getTime()),
      title: "Test Notification",
      message: "This is a test notification from Desktop.",
      type: "info",
      timestamp: now,
    });
  },
};

export function useNotifications(userKnown: boolean): FrameNotifications {
  const [notifications, setNotifications] = useState<Notification[]>(() =>
    notificationService.getNotifications(),
  );
  useEffect(() => {
    if (!userKnown) return;
    notificationService.connect().catch((error: unknown) => {
      log.error(
        "Notifications could not be started:",
        error instanceof Error ? error.message : error,
      );
    });
    const unsubscribe = notificationService.subscribe(setNotifications);
    return () => {
      unsubscribe();
      notificationService.disconnect();
    };
  }, [userKnown]);

  return { notifications, ...ACTIONS };
}
