// One platform order in the popup, clickable as a whole.
import type { OnlineOrder, PlatformType } from "../../types/onlineOrders";

export const PLATFORM_COLOURS: Record<PlatformType, string> = {
  swiggy: "#FC8019",
  zomato: "#CB202D",
};
export const PLATFORM_NAMES: Record<PlatformType, string> = { swiggy: "Swiggy", zomato: "Zomato" };

export function PlatformLogo({ platform }: { platform: PlatformType }) {
  return (
    <span
      className="online-orders__logo"
      style={{ background: PLATFORM_COLOURS[platform] }}
      aria-label={PLATFORM_NAMES[platform]}
      role="img"
    >
      {PLATFORM_NAMES[platform][0]}
    </span>
  );
}

export function OnlineOrderCard({ order, onSelect }: { order: OnlineOrder; onSelect: () => void }) {
  const urgent = order.status === "ready" || order.status === "action_required";
  return (
    <button
      type="button"
      className="online-orders__card"
      style={{ borderLeftColor: PLATFORM_COLOURS[order.platform] }}
      onClick={onSelect}
    >
      <PlatformLogo platform={order.platform} />
      <span className="online-orders__card-id">
        <strong>#{order.id}</strong>
        <small>{order.time}</small>
      </span>
      <span className="online-orders__card-figure">
        <small>Items</small>
        {order.itemsCount}
      </span>
      <span className="online-orders__card-figure">
        <small>Total</small>₹{order.amount}
      </span>
      <span
        className="online-orders__chip"
        style={{
          background: urgent ? "var(--theme-error, #ef4444)" : "var(--theme-info, #3b82f6)",
        }}
      >
        {order.status === "action_required" ? "⚠️ " : ""}
        {order.timeRemaining}
      </span>
    </button>
  );
}
