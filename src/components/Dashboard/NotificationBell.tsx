// The header's bell: a badge with the number of unread notifications and a
// dropdown listing them. A notification with a blank message is neither
// counted nor shown.
import {
  Bell,
  CircleAlert,
  CircleCheck,
  Info,
  TriangleAlert,
  X,
  type LucideIcon,
} from "lucide-react";
import type { Notification, NotificationType } from "../../services/notificationService";
import { HeaderDropdown } from "./HeaderControls";

const TYPE_ICONS: Readonly<Record<NotificationType, LucideIcon>> = {
  success: CircleCheck,
  error: CircleAlert,
  warning: TriangleAlert,
  info: Info,
};

export interface NotificationBellProps {
  notifications: Notification[];
  onMarkAsRead: (id: string) => void;
  onClearAll: () => void;
  onRemove: (id: string) => void;
  onTestNotification?: () => void;
}

export function NotificationBell({
  notifications,
  onMarkAsRead,
  onClearAll,
  onRemove,
  onTestNotification,
}: NotificationBellProps) {
  const shown = notifications.filter((n) => n.message.trim() !== "");
  const unread = shown.filter((n) => !n.read).length;
  return (
    <HeaderDropdown
      label="Notifications"
      icon={Bell}
      panelClassName="notification-bell"
      badge={
        unread > 0 && (
          <span className="notification-bell__badge" data-testid="notification-badge">
            {unread > 9 ? "9+" : unread}
          </span>
        )
      }
    >
      {(close) => (
        <>
          <div className="notification-bell__heading">
            <h3>Notifications</h3>
            {notifications.length > 0 && (
              <button
                type="button"
                title="Clear all notifications"
                onClick={() => {
                  onClearAll();
                  close();
                }}
              >
                Clear All
              </button>
            )}
            {onTestNotification && (
              <button type="button" title="Add test notification" onClick={onTestNotification}>
                Test
              </button>
            )}
          </div>
          {notifications.length === 0 ? (
            <div className="notification-bell__empty">
              <p>No notifications yet</p>
              <p>You&apos;re all caught up!</p>
            </div>
          ) : (
            <ul className="notification-bell__list">
              {shown.map((n) => (
                <NotificationRow
                  key={n.id}
                  notification={n}
                  onMarkAsRead={onMarkAsRead}
                  onRemove={onRemove}
                />
              ))}
            </ul>
          )}
        </>
      )}
    </HeaderDropdown>
  );
}

interface NotificationRowProps {
  notification: Notification;
  onMarkAsRead: (id: string) => void;
  onRemove: (id: string) => void;
}

function NotificationRow({ notification: n, onMarkAsRead, onRemove }: NotificationRowProps) {
  const Icon = TYPE_ICONS[n.type];
  return (
    <li
      className={`notification-bell__row notification-bell__row--${n.type}${n.read ? "" : " notification-bell__row--unread"}`}
      onClick={() => onMarkAsRead(n.id)}
    >
      <Icon size={18} aria-hidden="true" className="notification-bell__icon" />
      <div className="notification-bell__text">
        <strong>{n.title}</strong>
        <p>{n.message}</p>
        <time dateTime={n.timestamp.toISOString()}>{n.timestamp.toLocaleTimeString()}</time>
      </div>
      {!n.read && <span className="notification-bell__unread" aria-label="Unread" />}
      <button
        type="button"
        className="notification-bell__remove"
        aria-label="Remove notification"
        onClick={(event) => {
          event.stopPropagation();
          onRemove(n.id);
        }}
      >
        <X size={14} aria-hidden="true" />
      </button>
    </li>
  );
}
