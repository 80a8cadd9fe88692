// A floating window over the dashboard listing the current Swiggy and Zomato
// orders; a card hands its order to the order screen and the popup stays.
// The dashboard frame owns whether it is open and the tab it opens on.
import { ShoppingBag, Wifi, WifiOff, X } from "lucide-react";
import { useState } from "react";
import { usePopupFrame } from "../../hooks/onlineOrders/usePopupFrame";
import {
  useOnlineOrdersFeed,
  type OrderPlatform,
} from "../../hooks/onlineOrders/useOnlineOrdersFeed";
import type { OnlineOrder, PlatformType } from "../../types/onlineOrders";
import { OnlineOrderCard, PLATFORM_COLOURS, PLATFORM_NAMES, PlatformLogo } from "./OnlineOrderCard";
import { RESIZE_HANDLES, shownHeight } from "../../domain/onlineOrders/popupFrame";
import { Dialog } from "../ui/Dialog";
import "./OnlineOrdersPopup.css";

export interface OnlineOrdersPopupProps {
  isOpen: boolean;
  onClose: () => void;
  initialTab?: OrderPlatform;
  onOrderSelect?: (order: OnlineOrder) => void;
}

const PLATFORMS: readonly PlatformType[] = ["swiggy", "zomato"];

function Body({
  loading,
  error,
  shown,
  platformOffline,
  onSelect,
}: {
  loading: boolean;
  error: string | null;
  shown: OnlineOrder[];
  platformOffline: boolean;
  onSelect?: (order: OnlineOrder) => void;
}) {
  if (loading) {
    return (
      <div className="online-orders__state" role="status">
        <ShoppingBag className="online-orders__spinner" aria-hidden="true" />
        Loading orders...
      </div>
    );
  }
  if (error) return <div className="online-orders__state online-orders__state--error">{error}</div>;
  if (shown.length === 0) {
    return (
      <div className="online-orders__state">
        <p>No active orders for current selection</p>
        {platformOffline && <p>Platform is currently offline</p>}
      </div>
    );
  }
  return (
    <>
      {shown.map((order) => (
        <OnlineOrderCard
          key={`${order.platform}-${order.id}`}
          order={order}
          onSelect={() => onSelect?.(order)}
        />
      ))}
    </>
  );
}

export function OnlineOrdersPopup({
  isOpen,
  onClose,
  initialTab = "all",
  onOrderSelect,
}: OnlineOrdersPopupProps) {
  const [tab, setTab] = useState<OrderPlatform>(initialTab);
  // Taken during the render of an opening or a new first tab, so no read
  // starts for the tab the popup had before.
  const [opening, setOpening] = useState({ isOpen, initialTab });
  if (opening.isOpen !== isOpen || opening.initialTab !== initialTab) {
    setOpening({ isOpen, initialTab });
    if (isOpen) setTab(initialTab);
  }
  const feed = useOnlineOrdersFeed(isOpen, tab);
  const { frame, moving, startMove, startResize } = usePopupFrame();

  if (!isOpen) return null;

  const shown = tab === "all" ? feed.orders : feed.orders.filter((o) => o.platform === tab);
  const tabs: { id: OrderPlatform; label: string; colour: string; enabled: boolean }[] = [
    { id: "all", label: "All", colour: "var(--theme-primary, #4f46e5)", enabled: true },
    ...PLATFORMS.map((platform) => ({
      id: platform,
      label: PLATFORM_NAMES[platform],
      colour: PLATFORM_COLOURS[platform],
      enabled: feed.online[platform],
    })),
  ];
  const view = { width: window.innerWidth, height: window.innerHeight };

  return (
    // A window beside the screen, which stays usable: not modal, no backdrop.
    <Dialog
      modal={false}
      label="Online Orders"
      className={`online-orders${moving ? " online-orders--moving" : ""}`}
      boxProps={{
        style: {
          left: frame.left,
          bottom: frame.bottom,
          width: frame.width,
          height: shownHeight(frame, view),
        },
      }}
    >
      {RESIZE_HANDLES.map((handle) => (
        <div
          key={handle}
          className={`online-orders__handle online-orders__handle--${handle}`}
          data-handle={handle}
          onMouseDown={(event) => startResize(handle, event)}
        />
      ))}
      <header className="online-orders__header" onMouseDown={startMove}>
        <h2>Online Orders</h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          <X size={18} />
        </button>
      </header>
      <div className="online-orders__tabs" role="tablist">
        {tabs.map(({ id, label, colour, enabled }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            aria-disabled={!enabled}
            className={`online-orders__tab${enabled ? "" : " online-orders__tab--disabled"}`}
            style={tab === id ? { background: colour, color: "#fff" } : { borderColor: colour }}
            onClick={() => {
              if (enabled) setTab(id);
            }}
          >
            {label}
            {id !== "all" &&
              (enabled ? (
                <Wifi size={12} aria-label="online" />
              ) : (
                <WifiOff size={12} aria-label="offline" />
              ))}
          </button>
        ))}
      </div>
      <div className="online-orders__body">
        <Body
          loading={feed.loading}
          error={feed.error}
          shown={shown}
          platformOffline={tab !== "all" && !feed.online[tab]}
          onSelect={onOrderSelect}
        />
      </div>
      <footer className="online-orders__footer">
        <span>
          {feed.loading ? "Loading..." : `${feed.orders.length} orders • Updates every 30s`}
        </span>
        {PLATFORMS.map((platform) => (
          <span
            key={platform}
            className={`online-orders__badge${feed.online[platform] ? "" : " online-orders__badge--offline"}`}
          >
            <PlatformLogo platform={platform} />
            {PLATFORM_NAMES[platform]}
            {feed.online[platform] ? <Wifi size={12} /> : <WifiOff size={12} />}
          </span>
        ))}
      </footer>
    </Dialog>
  );
}

export default OnlineOrdersPopup;
