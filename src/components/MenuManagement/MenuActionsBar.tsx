// One non-wrapping row of the menu screen's controls: search, the online
// lamp, the sync button, the action buttons, the current-menu selector and
// the view toggle. Pure presentation: values come in as properties, actions
// leave through callbacks. The only state is whether the selector's list is
// open. Through its ref the host moves the focus into the search box (the
// F2 key) and asks whether the box has it.
import { forwardRef, useCallback, useImperativeHandle, useRef, useState } from "react";
import type { MenuActionsBarHandle } from "../../hooks/menu/useMenuItemView";
import { useOutsidePress } from "../../hooks/useOutsidePress";
import type { MenuSet } from "../../types/menu";
import type { MenuSyncStatus } from "../../types/offlineStores";
import "./MenuManagement.css";

export type MenuViewMode = "grid" | "list";

/** What the bar reads of the menu store's sync status; `last_sync` is not shown. */
export type MenuActionsSyncStatus = Pick<MenuSyncStatus, "pending_changes" | "last_sync">;

export interface MenuActionsBarProps {
  searchQuery: string;
  onSearchChange: (value: string) => void;
  searchPlaceholder?: string;
  isOnline: boolean;
  onlineLabel?: string;
  offlineLabel?: string;
  syncStatus?: MenuActionsSyncStatus;
  onSyncClick?: () => void;
  isSyncing?: boolean;
  onManageModifiersClick?: () => void;
  showManageModifiersButton?: boolean;
  onAddMenuItemClick?: () => void;
  addButtonDisabled?: boolean;
  showAddButton?: boolean;
  onBulkUploadClick?: () => void;
  showBulkUploadButton?: boolean;
  currentMenuName: string;
  menuSets?: MenuSet[];
  onMenuSelect?: (menuId: string, menuName: string) => void;
  showCurrentMenuButton?: boolean;
  viewMode?: MenuViewMode;
  onViewModeChange?: (mode: MenuViewMode) => void;
  showViewToggle?: boolean;
}

function syncLabel(isSyncing: boolean, pending: number): string {
  if (isSyncing) return "Syncing...";
  return pending > 0 ? `Sync (${pending})` : "Sync";
}

function syncTitle(isOnline: boolean, isSyncing: boolean, pending: number): string {
  if (!isOnline) return "Sync available only when online";
  if (isSyncing) return "Syncing...";
  return `${pending} pending changes`;
}

export const MenuActionsBar = forwardRef<MenuActionsBarHandle, MenuActionsBarProps>(
  function MenuActionsBar(
    {
      searchQuery,
      onSearchChange,
      searchPlaceholder = "Search menu items...",
      isOnline,
      onlineLabel = "Online",
      offlineLabel = "Offline",
      syncStatus,
      onSyncClick,
      isSyncing = false,
      onManageModifiersClick,
      showManageModifiersButton = false,
      onAddMenuItemClick,
      addButtonDisabled = false,
      showAddButton = true,
      onBulkUploadClick,
      showBulkUploadButton = false,
      currentMenuName,
      menuSets = [],
      onMenuSelect,
      showCurrentMenuButton = true,
      viewMode,
      onViewModeChange,
      showViewToggle = false,
    },
    ref,
  ) {
    const [showMenuDropdown, setShowMenuDropdown] = useState(false);
    const searchRef = useRef<HTMLInputElement>(null);
    const selectorRef = useRef<HTMLDivElement>(null);

    useImperativeHandle(
      ref,
      () => ({
        focusSearch: () => {
          searchRef.current?.focus();
          searchRef.current?.select();
        },
        isSearchFocused: () =>
          searchRef.current !== null && document.activeElement === searchRef.current,
      }),
      [],
    );

    const closeDropdown = useCallback(() => setShowMenuDropdown(false), []);
    useOutsidePress(selectorRef, showMenuDropdown, closeDropdown);

    const syncBlocked = !isOnline || isSyncing;
    const actionButton = (mark: string, text: string, onClick: (() => void) | undefined) => (
      <button
        type="button"
        className="mm-action"
        disabled={addButtonDisabled}
        onClick={() => onClick?.()}
      >
        <span aria-hidden="true">{mark}</span> {text}
      </button>
    );

    return (
      <div className="mm-actions" role="toolbar" aria-label="Menu actions">
        <div className="mm-actions__left">
          <label className="mm-search">
            <span className="mm-search__icon" aria-hidden="true">
              🔍
            </span>
            <input
              ref={searchRef}
              type="text"
              aria-label="Search menu items"
              placeholder={searchPlaceholder}
              value={searchQuery}
              onChange={(event) => onSearchChange(event.target.value)}
            />
          </label>
          <span className="mm-status">
            <span
              className={`mm-status__lamp ${isOnline ? "mm-status__lamp--online" : "mm-status__lamp--offline"}`}
              data-state={isOnline ? "online" : "offline"}
            />
            {isOnline ? onlineLabel : offlineLabel}
          </span>
          {syncStatus && onSyncClick && (
            <button
              type="button"
              className="mm-sync"
              disabled={syncBlocked}
              title={syncTitle(isOnline, isSyncing, syncStatus.pending_changes)}
              onClick={() => onSyncClick()}
            >
              🔄 {syncLabel(isSyncing, syncStatus.pending_changes)}
            </button>
          )}
        </div>
        <div className="mm-actions__right">
          {showManageModifiersButton &&
            actionButton("🧩", "Manage Modifiers", onManageModifiersClick)}
          {showAddButton && actionButton("+", "Add New Menu Item", onAddMenuItemClick)}
          {showBulkUploadButton && actionButton("📁", "Bulk Upload Items", onBulkUploadClick)}
          {showCurrentMenuButton && (
            <div className="mm-selector" ref={selectorRef}>
              <button
                type="button"
                className="mm-selector__button"
                title="Select menu set"
                aria-expanded={showMenuDropdown && menuSets.length > 0}
                onClick={() => setShowMenuDropdown((open) => !open)}
              >
                📋 Current Menu: <strong>{currentMenuName}</strong> ▼
              </button>
              {showMenuDropdown && menuSets.length > 0 && (
                <div className="mm-selector__list" role="listbox" aria-label="Select Menu Set">
                  <div className="mm-selector__heading">Select Menu Set</div>
                  {menuSets.map((set, i) => {
                    const current = currentMenuName === `${set.name} Menu`;
                    return (
                      // Mouse only: the rows take no keyboard focus.
                      <div
                        key={i}
                        role="option"
                        aria-selected={current}
                        className={`mm-selector__row${current ? " mm-selector__row--current" : ""}`}
                        onClick={() => {
                          onMenuSelect?.(set.id, set.name);
                          setShowMenuDropdown(false);
                        }}
                      >
                        <span className="mm-selector__name">{set.name}</span>
                        {set.isActive && (
                          <span className="mm-selector__dot" aria-label="active">
                            ●
                          </span>
                        )}
                        {current && <span className="mm-selector__tick">✓</span>}
                      </div>
                    );
                  })}
                </div>
              )}
            </div>
          )}
          {showViewToggle && viewMode && onViewModeChange && (
            <div className="mm-view" role="group" aria-label="View">
              <span>View:</span>
              {(
                [
                  ["grid", "🔲", "Grid view"],
                  ["list", "☰", "List view"],
                ] as const
              ).map(([mode, mark, title]) => (
                <button
                  key={mode}
                  type="button"
                  title={title}
                  aria-label={title}
                  aria-pressed={viewMode === mode}
                  className={`mm-view__button${viewMode === mode ? " mm-view__button--active" : ""}`}
                  onClick={() => onViewModeChange(mode)}
                >
                  {mark}
                </button>
              ))}
            </div>
          )}
        </div>
      </div>
    );
  },
);
