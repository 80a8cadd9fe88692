import { fireEvent, render, screen, within } from "@testing-library/react";
import { createRef } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { MenuSet } from "../../types/menu";
import { MenuActionsBar, type MenuActionsBarProps } from "./MenuActionsBar";
import type { MenuActionsBarHandle } from "../../hooks/menu/useMenuItemView";

const search = vi.fn();
const add = vi.fn();
const pick = vi.fn();

function renderBar(props: Partial<MenuActionsBarProps> = {}) {
  return render(
    <>
      <p>outside</p>
      <MenuActionsBar
        searchQuery=""
        onSearchChange={search}
        isOnline
        onAddMenuItemClick={add}
        currentMenuName="Default Menu"
        {...props}
      />
    </>,
  );
}

beforeEach(() => {
  search.mockReset();
  add.mockReset();
  pick.mockReset();
});

describe("search box", () => {
  it("passes the whole untrimmed text and lets the host focus and select it", () => {
    const ref = createRef<MenuActionsBarHandle>();
    render(
      <MenuActionsBar
        ref={ref}
        searchQuery="  pan"
        onSearchChange={search}
        isOnline
        onAddMenuItemClick={add}
        currentMenuName="Default Menu"
      />,
    );
    const box = screen.getByPlaceholderText<HTMLInputElement>("Search menu items...");
    fireEvent.change(box, { target: { value: "  paneer " } });
    expect(search).toHaveBeenCalledWith("  paneer ");

    expect(ref.current!.isSearchFocused()).toBe(false);
    ref.current!.focusSearch();
    expect(box).toHaveFocus();
    expect([box.selectionStart, box.selectionEnd]).toEqual([0, 5]);
    expect(ref.current!.isSearchFocused()).toBe(true);
  });
});

describe("online lamp and sync button", () => {
  it.each([
    ["status without callback", { syncStatus: { pending_changes: 2 } }],
    ["callback without status", { onSyncClick: () => {} }],
  ])("draws no sync button with %s", (_case, props) => {
    renderBar(props);
    expect(screen.queryByRole("button", { name: /Sync/ })).toBeNull();
  });

  it.each([
    [true, false, 0, "🔄 Sync", "0 pending changes", false],
    [true, false, 12, "🔄 Sync (12)", "12 pending changes", false],
    [true, true, 3, "🔄 Syncing...", "Syncing...", true],
    [false, false, 3, "🔄 Sync (3)", "Sync available only when online", true],
    [false, true, 3, "🔄 Syncing...", "Sync available only when online", true],
  ])(
    "online %s, syncing %s, %i pending: %j, tooltip %j",
    (isOnline, isSyncing, pending, text, title, disabled) => {
      const sync = vi.fn();
      renderBar({
        isOnline,
        isSyncing,
        syncStatus: { pending_changes: pending, last_sync: "2026-01-01T00:00:00Z" },
        onSyncClick: sync,
      });
      const button = screen.getByRole("button", { name: text });
      expect(button).toHaveAttribute("title", title);
      expect(button.hasAttribute("disabled")).toBe(disabled);
      fireEvent.click(button);
      expect(sync).toHaveBeenCalledTimes(disabled ? 0 : 1);
    },
  );

  it.each([
    [true, "Online", "online"],
    [false, "Offline", "offline"],
  ])("online %s reads %j with the %s lamp", (isOnline, text, state) => {
    renderBar({ isOnline });
    const lamp = screen.getByText(text).querySelector("[data-state]");
    expect(lamp).toHaveAttribute("data-state", state);
  });
});

describe("action buttons", () => {
  const all = {
    showManageModifiersButton: true,
    showBulkUploadButton: true,
  };
  const names = ["Manage Modifiers", "Add New Menu Item", "Bulk Upload Items"];
  const texts = ["🧩 Manage Modifiers", "+ Add New Menu Item", "📁 Bulk Upload Items"];

  it("shows by default only Add, and all three in order when asked", () => {
    const { unmount } = renderBar();
    expect(screen.queryByRole("button", { name: names[0] })).toBeNull();
    expect(screen.getByRole("button", { name: names[1] })).toBeEnabled();
    expect(screen.queryByRole("button", { name: names[2] })).toBeNull();
    unmount();

    const modifiers = vi.fn();
    renderBar({ ...all, onManageModifiersClick: modifiers });
    const buttons = screen.getAllByRole("button").filter((b) => texts.includes(b.textContent!));
    expect(buttons.map((b) => b.textContent)).toEqual(texts);
    buttons.forEach((b) => fireEvent.click(b));
    expect(modifiers).toHaveBeenCalledTimes(1);
    expect(add).toHaveBeenCalledTimes(1);
  });

  it("disables all three together", () => {
    renderBar({ ...all, addButtonDisabled: true, onManageModifiersClick: vi.fn() });
    names.forEach((name) => expect(screen.getByRole("button", { name })).toBeDisabled());
    fireEvent.click(screen.getByRole("button", { name: names[1] }));
    expect(add).not.toHaveBeenCalled();
  });

  it("hides Add on request", () => {
    renderBar({ showAddButton: false });
    expect(screen.queryByRole("button", { name: names[1] })).toBeNull();
  });
});

describe("current-menu selector", () => {
  const sets: MenuSet[] = [
    { id: "default", name: "Default", isActive: true },
    { id: "default-2", name: "default", isActive: false },
    { id: "evening", name: "Evening", isActive: false },
  ];
  const selector = () => screen.getByTitle("Select menu set");
  const list = () => screen.queryByRole("listbox", { name: "Select Menu Set" });

  it("shows the current name and opens no list while there are no sets", () => {
    renderBar();
    expect(selector()).toHaveTextContent("📋 Current Menu: Default Menu ▼");
    fireEvent.click(selector());
    expect(list()).toBeNull();
  });

  it("ticks only the case-exact set, marks isActive and picks by mouse", () => {
    renderBar({ menuSets: sets, onMenuSelect: pick });
    fireEvent.click(selector());
    const rows = within(list()!).getAllByRole("option");
    expect(rows.map((r) => r.textContent)).toEqual(["Default●✓", "default", "Evening"]);
    expect(rows.map((r) => r.getAttribute("aria-selected"))).toEqual(["true", "false", "false"]);
    expect(rows.some((r) => r.hasAttribute("tabindex"))).toBe(false);

    fireEvent.click(rows[2]);
    expect(pick).toHaveBeenCalledWith("evening", "Evening");
    expect(list()).toBeNull();
  });

  it("closes on a press outside, not on one inside; the listener lives only while open", () => {
    const addListener = vi.spyOn(document, "addEventListener");
    renderBar({ menuSets: sets, onMenuSelect: pick });
    const mousedowns = () => addListener.mock.calls.filter(([type]) => type === "mousedown");
    expect(mousedowns()).toEqual([]);

    fireEvent.click(selector());
    expect(mousedowns()).toHaveLength(1);
    fireEvent.mouseDown(within(list()!).getByText("Select Menu Set"));
    expect(list()).not.toBeNull();
    fireEvent.mouseDown(screen.getByText("outside"));
    expect(list()).toBeNull();
    expect(pick).not.toHaveBeenCalled();
    addListener.mockRestore();
  });

  it("can be hidden", () => {
    renderBar({ showCurrentMenuButton: false });
    expect(screen.queryByTitle("Select menu set")).toBeNull();
  });
});

describe("view toggle", () => {
  it("needs the flag, the mode and the callback", () => {
    renderBar({ showViewToggle: true, viewMode: "grid" });
    expect(screen.queryByRole("button", { name: "Grid view" })).toBeNull();
  });

  it("highlights the active view and calls for either, the active one too", () => {
    const change = vi.fn();
    renderBar({ showViewToggle: true, viewMode: "list", onViewModeChange: change });
    expect(screen.getByRole("button", { name: "List view" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    fireEvent.click(screen.getByRole("button", { name: "List view" }));
    fireEvent.click(screen.getByRole("button", { name: "Grid view" }));
    expect(change.mock.calls).toEqual([["list"], ["grid"]]);
  });
});
