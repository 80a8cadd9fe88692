// The centre of the dashboard header: a Swiggy button and a Zomato button
// for each platform the restaurant has switched on, around the support chat
// button. A platform button opens the online orders popup on its tab; its
// border tells whether the platform is reachable.
import type { PlatformType } from "../../types/onlineOrders";

const PLATFORM_NAMES: Readonly<Record<PlatformType, string>> = {
  swiggy: "Swiggy",
  zomato: "Zomato",
};

function PlatformButton({
  platform,
  online,
  onOpen,
}: {
  platform: PlatformType;
  online: boolean;
  onOpen: (platform: PlatformType) => void;
}) {
  const tip = `${PLATFORM_NAMES[platform]} (${online ? "Online" : "Offline"})`;
  return (
    <button
      type="button"
      className={`platform-button platform-button--${platform} platform-button--${online ? "online" : "offline"}`}
      title={tip}
      aria-label={tip}
      onClick={() => onOpen(platform)}
    >
      {PLATFORM_NAMES[platform]}
    </button>
  );
}

export interface PlatformButtonsProps {
  swiggyEnabled: boolean;
  zomatoEnabled: boolean;
  online: Record<PlatformType, boolean>;
  onOpenOrders: (platform: PlatformType) => void;
  onOpenChat: () => void;
}

export function PlatformButtons({
  swiggyEnabled,
  zomatoEnabled,
  online,
  onOpenOrders,
  onOpenChat,
}: PlatformButtonsProps) {
  return (
    <>
      {swiggyEnabled && (
        <PlatformButton platform="swiggy" online={online.swiggy} onOpen={onOpenOrders} />
      )}
      <button
        type="button"
        className="chat-button"
        title="Chat with us"
        aria-label="Chat with us"
        onClick={onOpenChat}
      >
        🐨
      </button>
      {zomatoEnabled && (
        <PlatformButton platform="zomato" online={online.zomato} onOpen={onOpenOrders} />
      )}
    </>
  );
}
