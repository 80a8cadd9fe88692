// One row of the recent-orders list: id (with "#" + temp id for a cloud
// row that has one), time, item count, type, table, total, status badge and
// the "More Options" button that opens the row's menu. The row's colours follow its status.
import type { CSSProperties } from "react";
import { forwardRef } from "react";
import { MoreVertical } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { TranslationKey } from "../../utils/translations/types";
import type { RecentOrderItem, RecentOrderStatus } from "../../domain/orders/recentOrderRows";

interface StatusLook {
  /** A translation key, or the fixed text of a status that has none. */
  label: { key: TranslationKey } | { text: string };
  colour: string;
  from: string;
  to: string;
}

const GREY = { from: "rgba(107, 114, 128, 0.50)", to: "rgba(75, 85, 99, 0.2)" };

const STATUS_LOOK: Record<RecentOrderStatus, StatusLook> = {
  completed: {
    label: { key: "orders.completed" },
    colour: "#10B981",
    from: "rgba(16, 185, 129, 0.50)",
    to: "rgba(5, 150, 105, 0.2)",
  },
  in_progress: {
    label: { key: "orders.inProgress" },
    colour: "#3B82F6",
    from: "rgba(59, 130, 246, 0.50)",
    to: "rgba(37, 99, 235, 0.2)",
  },
  parked: {
    label: { key: "orders.parked" },
    colour: "#8B5CF6",
    from: "rgba(139, 92, 246, 0.50)",
    to: "rgba(124, 58, 237, 0.2)",
  },
  cancelled: {
    label: { key: "orders.cancelled" },
    colour: "#EF4444",
    from: "rgba(239, 68, 68, 0.50)",
    to: "rgba(220, 38, 38, 0.2)",
  },
  refunded: { label: { key: "orders.refunded" }, colour: "#6B7280", ...GREY },
  check_in: {
    label: { key: "orders.checkIn" },
    colour: "#F59E0B",
    from: "rgba(245, 158, 11, 0.50)",
    to: "rgba(217, 119, 6, 0.2)",
  },
  modified: {
    label: { text: "Modified" },
    colour: "#EC4899",
    from: "rgba(236, 72, 153, 0.50)",
    to: "rgba(219, 39, 119, 0.2)",
  },
};

const UNKNOWN: StatusLook = { label: { key: "orders.unknown" }, colour: "#6B7280", ...GREY };

/** The status's look; a status outside the table reads as unknown. */
export const lookOf = (status: string): StatusLook =>
  (STATUS_LOOK as Record<string, StatusLook>)[status] ?? UNKNOWN;

const TYPE_LABEL: Record<string, TranslationKey> = {
  "dine-in": "orders.dineIn",
  takeaway: "orders.takeaway",
  delivery: "orders.delivery",
};

/**
 * The status badge: the status colour at alpha 0x20 over the row's surface,
 * so the row's own tint does not show through it, and its label in the
 * status colour pulled half-way towards the surface text, which reads on
 * that in a light and a dark theme alike.
 */
const badgeStyle = (colour: string): CSSProperties => ({
  color: `color-mix(in srgb, ${colour} 50%, var(--color-on-surface))`,
  background: `linear-gradient(${colour}20, ${colour}20) var(--color-surface)`,
});

export function useStatusLabel() {
  const { t } = useLanguage();
  return (status: string) => {
    const { label } = lookOf(status);
    return "key" in label ? t(label.key) : label.text;
  };
}

interface RecentOrderRowProps {
  row: RecentOrderItem;
  selected: boolean;
  onClick: () => void;
  /** "More Options": the row's menu, without opening the row. */
  onMore: () => void;
}

export const RecentOrderRow = forwardRef<HTMLDivElement, RecentOrderRowProps>(
  function RecentOrderRow({ row, selected, onClick, onMore }, ref) {
    const { t } = useLanguage();
    const statusLabel = useStatusLabel();
    const look = lookOf(row.status);
    const typeKey = TYPE_LABEL[row.orderType];
    const style: CSSProperties = selected
      ? {}
      : { background: `linear-gradient(135deg, ${look.from}, ${look.to})` };
    return (
      <div
        ref={ref}
        role="listitem"
        aria-current={selected ? "true" : undefined}
        data-order-id={row.id}
        className={`recent-row${selected ? " recent-row--selected" : ""}`}
        style={style}
        onClick={onClick}
      >
        <div className="recent-row__ids">
          <span className="recent-row__id">{row.id}</span>
          {row.tempId && !row.isOffline && <span className="recent-row__temp">#{row.tempId}</span>}
          <span className="recent-row__time">{row.orderDate}</span>
        </div>
        <div className="recent-row__facts">
          <span>
            {t("orders.itemsLabel")} {row.itemCount}
          </span>
          <span>
            {t("orders.typeLabel")} {typeKey ? t(typeKey) : row.orderType}
          </span>
          {row.tableNo && (
            <span>
              {t("orders.tableLabel")} {row.tableNo}
            </span>
          )}
        </div>
        {row.status !== "cancelled" && row.status !== "refunded" && (
          <span className="recent-row__total">₹{row.totalAmount.toFixed(2)}</span>
        )}
        <span className="recent-row__badge" style={badgeStyle(look.colour)}>
          {statusLabel(row.status)}
        </span>
        <button
          type="button"
          className="recent-row__more"
          title="More Options"
          aria-label="More Options"
          onClick={(event) => {
            event.stopPropagation();
            onMore();
          }}
        >
          <MoreVertical size={18} aria-hidden />
        </button>
      </div>
    );
  },
);
