// The online-orders popup's orders and the platforms' reachability. It only
// listens to the platform status service (the dashboard frame runs the
// monitoring). While open it reads at once and then every 30 s, starting the
// cycle over when the tab or a platform's flag changes; whichever read ends
// last sets the list.
import { useEffect, useRef, useState } from "react";
import { onlineOrdersService } from "../../services/onlineOrdersService";
import { onlinePlatformStatusService } from "../../services/onlinePlatformStatusService";
import type { OnlineOrder, PlatformType } from "../../types/onlineOrders";

/** The popup's tab: every platform, or one. */
export type OrderPlatform = "all" | PlatformType;

const ORDERS_REFRESH_MS = 30_000;
const ORDERS_LOAD_FAILED = "Failed to load orders. Please try again.";

export function useOnlineOrdersFeed(isOpen: boolean, tab: OrderPlatform) {
  const [online, setOnline] = useState<Record<PlatformType, boolean>>(() => ({
    swiggy: onlinePlatformStatusService.getSwiggyStatus(),
    zomato: onlinePlatformStatusService.getZomatoStatus(),
  }));
  const [orders, setOrders] = useState<OnlineOrder[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    const unsubscribe = onlinePlatformStatusService.subscribe(({ platform, isOnline }) =>
      setOnline((current) =>
        current[platform] === isOnline ? current : { ...current, [platform]: isOnline },
      ),
    );
    return () => {
      mounted.current = false;
      unsubscribe();
    };
  }, []);

  useEffect(() => {
    if (!isOpen) return;
    const load = async () => {
      setLoading(true);
      setError(null);
      // An offline platform's tab reads nothing.
      if (tab !== "all" && !online[tab]) {
        setOrders([]);
        setLoading(false);
        return;
      }
      try {
        const read =
          tab === "all"
            ? await onlineOrdersService.fetchAllOnlineOrders()
            : await onlineOrdersService.fetchPlatformOrders(tab);
        if (mounted.current) setOrders(read);
      } catch {
        if (!mounted.current) return;
        setError(ORDERS_LOAD_FAILED);
        setOrders([]);
      }
      if (mounted.current) setLoading(false);
    };
    void load();
    const timer = setInterval(() => void load(), ORDERS_REFRESH_MS);
    return () => clearInterval(timer);
  }, [isOpen, tab, online]);

  return { online, orders, loading, error };
}
