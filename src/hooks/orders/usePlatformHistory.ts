// A delivery platform's order history in place of the recent-orders list:
// each platform's button shows its history, a second press (or "All") goes
// back to the list. Pressing is refused, with an alert, while the platform is
// offline or the restaurant profile lacks the platform's id.
import { useCallback, useState } from "react";
import { onlineOrderHistoryService } from "../../services/onlineOrderHistoryService";
import type { CustomerDetails } from "../../services/customerService";
import type { AlertType } from "../../types/feedback";
import type { OrderDetails, OrderHistoryItem, PlatformType } from "../../types/onlineOrders";
import { errorText } from "../../utils/errorText";

export type PlatformFilter = "all" | PlatformType;

type ShowAlert = (type: AlertType, title: string, message: string) => void;

interface PlatformTexts {
  name: string;
  idKey: "swiggy_id" | "zomato_id";
  read: (restaurantId: string) => Promise<(OrderHistoryItem | OrderDetails)[]>;
}

const PLATFORMS: Record<PlatformType, PlatformTexts> = {
  swiggy: {
    name: "Swiggy",
    idKey: "swiggy_id",
    read: (id) => onlineOrderHistoryService.getSwiggyOrderHistory(id),
  },
  zomato: {
    name: "Zomato",
    idKey: "zomato_id",
    read: (id) => onlineOrderHistoryService.getZomatoOrderHistoryWithDetails(id),
  },
};

/** The restaurant's id on `platform`, from the profile's preferences. */
export function platformIdOf(
  profile: CustomerDetails | null,
  platform: PlatformType,
): string | undefined {
  const id = (profile?.preferences as Record<string, unknown> | undefined)?.[
    PLATFORMS[platform].idKey
  ];
  return id === null || id === undefined || id === "" ? undefined : String(id);
}

export function usePlatformHistory(
  profile: CustomerDetails | null,
  online: Record<PlatformType, boolean>,
  showAlert: ShowAlert,
) {
  const [filter, setFilter] = useState<PlatformFilter>("all");
  const [list, setList] = useState<(OrderHistoryItem | OrderDetails)[]>([]);
  const [loading, setLoading] = useState(false);

  const showAll = useCallback(() => {
    setFilter("all");
    setList([]);
  }, []);

  const press = useCallback(
    async (platform: PlatformType) => {
      const { name, read } = PLATFORMS[platform];
      if (filter === platform) {
        showAll();
        return;
      }
      if (!online[platform]) {
        showAlert(
          "error",
          `${name} Offline`,
          `${name} is currently offline. Please check your connection and ${name} credentials.`,
        );
        return;
      }
      const restaurantId = platformIdOf(profile, platform);
      if (restaurantId === undefined) {
        showAlert(
          "error",
          `${name} Not Configured`,
          `${name} restaurant ID not found in settings. Please configure ${name} in Settings > Preferences.`,
        );
        return;
      }
      setLoading(true);
      setFilter(platform);
      try {
        setList(await read(restaurantId));
      } catch (error) {
        const text = errorText(error, "");
        showAlert(
          "error",
          "Failed to Fetch Orders",
          text || `Unable to fetch ${name} order history`,
        );
        setFilter("all");
      } finally {
        setLoading(false);
      }
    },
    [filter, online, profile, showAlert, showAll],
  );

  return { filter, list, loading, press, showAll };
}
