import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { Notification } from "../../services/notificationService";
import { NotificationBell } from "./NotificationBell";

const AT = new Date(2026, 11, 16, 9, 5, 0);

function notes(count: number, fields: Partial<Notification> = {}): Notification[] {
  return Array.from({ length: count }, (_, i) => ({
    id: `n${i}`,
    title: `Title ${i}`,
    message: `Message ${i}`,
    type: "info",
    timestamp: AT,
    read: false,
    ...fields,
  }));
}

function renderBell(notifications: Notification[]) {
  const props = {
    onMarkAsRead: vi.fn(),
    onClearAll: vi.fn(),
    onRemove: vi.fn(),
    onTestNotification: vi.fn(),
  };
  const view = render(
    <div>
      <p>outside</p>
      <NotificationBell notifications={notifications} {...props} />
    </div>,
  );
  const bell = () => screen.getByRole("button", { name: "Notifications" });
  const badge = () => screen.queryByTestId("notification-badge")?.textContent ?? null;
  const open = () => fireEvent.click(bell());
  return { ...props, view, bell, badge, open };
}

describe("the badge", () => {
  it.each<[string, Notification[], string | null]>([
    ["eleven unread", notes(11), "9+"],
    ["eleven with one read", notes(11).map((n, i) => ({ ...n, read: i === 0 })), "9+"],
    ["nine unread", notes(9), "9"],
    [
      "two unread, one with a blank message",
      [...notes(2), ...notes(1, { id: "b", message: " " })],
      "2",
    ],
    ["only read ones", notes(3, { read: true }), null],
    ["none", [], null],
  ])("%s", (_, list, shown) => {
    expect(renderBell(list).badge()).toBe(shown);
  });
});

describe("the dropdown", () => {
  it("opens and closes on the bell and closes on a press outside", () => {
    const { bell, open } = renderBell([]);
    open();
    expect(screen.getByRole("heading", { name: "Notifications" })).toBeInTheDocument();
    expect(screen.getByText("No notifications yet")).toBeInTheDocument();
    expect(screen.getByText("You're all caught up!")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Clear All" })).toBeNull();
    fireEvent.click(bell());
    expect(screen.queryByText("No notifications yet")).toBeNull();
    open();
    fireEvent.mouseDown(screen.getByText("outside"));
    expect(screen.queryByText("No notifications yet")).toBeNull();
  });

  it("shows each non-blank notification with its time; a click marks it read, remove only removes", () => {
    const list: Notification[] = [
      {
        ...notes(1)[0],
        id: "low",
        title: "Low Stock Alert",
        message: "Low stock: Rice (Qty: 4)",
        type: "warning",
      },
      { ...notes(1)[0], id: "blank", title: "Blank", message: "" },
      {
        ...notes(1)[0],
        id: "done",
        title: "Order Completed",
        message: "Order #57 completed",
        type: "success",
        read: true,
      },
    ];
    const { open, onMarkAsRead, onRemove } = renderBell(list);
    open();
    const rows = screen.getAllByRole("listitem");
    expect(rows.map((r) => r.querySelector("strong")?.textContent)).toEqual([
      "Low Stock Alert",
      "Order Completed",
    ]);
    expect(rows[0]).toHaveTextContent(AT.toLocaleTimeString());
    expect(within(rows[0]).getByLabelText("Unread")).toBeInTheDocument();
    expect(within(rows[1]).queryByLabelText("Unread")).toBeNull();

    fireEvent.click(within(rows[0]).getByRole("button", { name: "Remove notification" }));
    expect(onRemove).toHaveBeenCalledWith("low");
    expect(onMarkAsRead).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText("Order #57 completed"));
    expect(onMarkAsRead).toHaveBeenCalledWith("done");
  });

  it("clears all and closes; the test button adds and stays open", () => {
    const { open, onClearAll, onTestNotification } = renderBell(notes(2));
    open();
    fireEvent.click(screen.getByTitle("Add test notification"));
    expect(onTestNotification).toHaveBeenCalledOnce();
    const clear = screen.getByRole("button", { name: "Clear All" });
    expect(clear).toHaveAttribute("title", "Clear all notifications");
    fireEvent.click(clear);
    expect(onClearAll).toHaveBeenCalledOnce();
    expect(screen.queryByRole("heading", { name: "Notifications" })).toBeNull();
  });
});
