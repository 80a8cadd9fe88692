// The recent-orders header, left to right: title and period chip, refresh,
// offline-order sync with its badge, the automatic-sync switch, the two
// platform buttons, the status chips and the table chooser.
import { useState } from "react";
import { Calendar, Clock, CloudUpload, RefreshCw } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { PlatformFilter } from "../../hooks/orders/usePlatformHistory";
import type { PlatformType } from "../../types/onlineOrders";
import { lookOf, useStatusLabel } from "./RecentOrderRow";
import type { RecentOrderStatus } from "../../domain/orders/recentOrderRows";
import { STANDARD_RECENT_VIEW } from "../../domain/orders/recentViewRules";

const ALL_GREEN = "#10B981";

/** Relative luminance of a "#rrggbb" colour. */
function luminance(hex: string): number {
  const channel = (at: number) => {
    const s = parseInt(hex.slice(at, at + 2), 16) / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

/**
 * White or black, whichever reads better on a chip filled with `fill`: a
 * mid-bright status colour reaches 4.5:1 with black only.
 */
function inkOn(fill: string): string {
  const on = luminance(fill) + 0.05;
  return 1.05 / on >= on / 0.05 ? "#fff" : "#000";
}

/** A chip's colour drawn as its text on the surface: half-way towards the surface text. */
const asText = (colour: string) => `color-mix(in srgb, ${colour} 50%, var(--color-on-surface))`;

export interface PlatformButtonState {
  platform: PlatformType;
  shown: boolean;
  disabled: boolean;
}

const PLATFORM_LOOK: Record<PlatformType, { text: string; colour: string; title: string }> = {
  swiggy: { text: "🟠 Swiggy", colour: "#FC8019", title: "View Swiggy Recent Orders" },
  zomato: { text: "🔴 Zomato", colour: "#E23744", title: "View Zomato Recent Orders" },
};

export interface RecentOrdersHeaderProps {
  loading: boolean;
  onRefresh: () => void;
  isOnline: boolean;
  syncing: boolean;
  offlineCount: number;
  onSync: () => void;
  autoSync: boolean;
  onAutoSync: (on: boolean) => void;
  platforms: readonly PlatformButtonState[];
  platformFilter: PlatformFilter;
  onPlatform: (platform: PlatformType) => void;
  statuses: ReadonlySet<RecentOrderStatus>;
  onToggleStatus: (status: RecentOrderStatus) => void;
  onAll: () => void;
  tables: readonly string[];
  selectedTables: ReadonlySet<string>;
  onTables: (tables: ReadonlySet<string>) => void;
  /** The status chips, in their order; the standard view's unless given. */
  statusChips?: readonly RecentOrderStatus[];
  /** The table chooser is offered (when there are tables); unless told otherwise. */
  tableChooser?: boolean;
}

function syncLook(isOnline: boolean, offlineCount: number) {
  if (!isOnline) return { background: "#F59E0B", color: "#fff" };
  if (offlineCount > 0) return { background: "var(--color-primary)", color: "#fff" };
  return { background: "transparent" };
}

export function RecentOrdersHeader(props: RecentOrdersHeaderProps) {
  const { t } = useLanguage();
  const statusLabel = useStatusLabel();
  const {
    isOnline,
    offlineCount,
    statusChips = STANDARD_RECENT_VIEW.statusChips,
    tableChooser = STANDARD_RECENT_VIEW.tableChooser,
  } = props;
  const allFilled = props.statuses.size === 0 && props.platformFilter === "all";
  return (
    <div className="recent-header">
      <h2 className="recent-header__title">
        <Clock size={20} aria-hidden /> {t("orders.recentOrders")}
      </h2>
      <span className="recent-chip recent-chip--period">
        <Calendar size={14} aria-hidden /> {t("orders.last3Days")}
      </span>
      <button
        type="button"
        className="recent-icon-button"
        title={t("orders.refresh")}
        aria-label={t("orders.refresh")}
        disabled={props.loading}
        onClick={props.onRefresh}
      >
        <RefreshCw size={18} className={props.loading ? "recent-spin" : undefined} aria-hidden />
      </button>
      <button
        type="button"
        className="recent-icon-button recent-sync"
        title={isOnline ? t("orders.syncOffline") : t("orders.offlineMode")}
        aria-label={isOnline ? t("orders.syncOffline") : t("orders.offlineMode")}
        disabled={props.loading || props.syncing}
        style={syncLook(isOnline, offlineCount)}
        onClick={props.onSync}
      >
        <CloudUpload size={18} className={props.syncing ? "recent-spin" : undefined} aria-hidden />
        {offlineCount > 0 && (
          <span
            className="recent-sync__badge"
            data-testid="offline-count"
            style={
              isOnline
                ? { background: "#F59E0B", color: "#fff" }
                : { background: "#fff", color: "#F59E0B" }
            }
          >
            {offlineCount}
          </span>
        )}
      </button>
      <label className="recent-auto">
        <input
          type="checkbox"
          role="switch"
          checked={props.autoSync}
          onChange={(event) => props.onAutoSync(event.target.checked)}
        />
        {t("orders.auto")}
      </label>
      {props.platforms
        .filter((p) => p.shown)
        .map(({ platform, disabled }) => {
          const look = PLATFORM_LOOK[platform];
          const filled = props.platformFilter === platform;
          return (
            <button
              key={platform}
              type="button"
              className="recent-chip"
              title={look.title}
              disabled={disabled}
              aria-pressed={filled}
              style={{
                borderColor: look.colour,
                background: filled ? look.colour : "transparent",
                color: filled ? inkOn(look.colour) : asText(look.colour),
                opacity: disabled ? 0.5 : 1,
              }}
              onClick={() => props.onPlatform(platform)}
            >
              {look.text}
            </button>
          );
        })}
      <button
        type="button"
        className="recent-chip"
        aria-pressed={allFilled}
        style={
          allFilled
            ? { background: ALL_GREEN, borderColor: ALL_GREEN, color: inkOn(ALL_GREEN) }
            : {}
        }
        onClick={props.onAll}
      >
        {t("orders.all")}
      </button>
      {statusChips.map((status) => {
        const on = props.statuses.has(status);
        const { colour } = lookOf(status);
        return (
          <button
            key={status}
            type="button"
            className="recent-chip"
            aria-pressed={on}
            style={on ? { background: colour, borderColor: colour, color: inkOn(colour) } : {}}
            onClick={() => props.onToggleStatus(status)}
          >
            {statusLabel(status)}
          </button>
        );
      })}
      {tableChooser && props.tables.length > 0 && (
        <TableChooser
          tables={props.tables}
          selected={props.selectedTables}
          onChange={props.onTables}
        />
      )}
    </div>
  );
}

interface TableChooserProps {
  tables: readonly string[];
  selected: ReadonlySet<string>;
  onChange: (tables: ReadonlySet<string>) => void;
}

function TableChooser({ tables, selected, onChange }: TableChooserProps) {
  const { t } = useLanguage();
  const [open, setOpen] = useState(false);
  const choose = (next: ReadonlySet<string>) => {
    onChange(next);
    setOpen(false);
  };
  const toggle = (table: string) => {
    const next = new Set(selected);
    if (!next.delete(table)) next.add(table);
    choose(next);
  };
  return (
    <div className="recent-tables">
      <button
        type="button"
        className="recent-chip"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
      >
        {t("orders.table")}
        {selected.size > 0 ? ` (${selected.size})` : ""} ▼
      </button>
      {open && (
        <div className="recent-tables__list" role="listbox" aria-label={t("orders.table")}>
          <button
            type="button"
            role="option"
            aria-selected={false}
            onClick={() => choose(new Set())}
          >
            {t("orders.clearFilter")}
          </button>
          <button
            type="button"
            role="option"
            aria-selected={false}
            onClick={() => choose(new Set(tables))}
          >
            {t("orders.allTables")}
          </button>
          {tables.map((table) => (
            <button
              key={table}
              type="button"
              role="option"
              aria-selected={selected.has(table)}
              className={selected.has(table) ? "recent-tables__on" : undefined}
              onClick={() => toggle(table)}
            >
              Table {table}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
