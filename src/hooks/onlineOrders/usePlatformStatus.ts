import { useEffect, useState } from "react";
import { onlinePlatformStatusService } from "../../services/onlinePlatformStatusService";
import type { PlatformType } from "../../types/onlineOrders";

/**
 * Whether Swiggy and Zomato are reachable, monitored while the calling
 * component is mounted (the service probes every 30 000 ms while anyone
 * monitors); unmounting unsubscribes and stops this caller's monitoring.
 */
export function usePlatformStatus(): Record<PlatformType, boolean> {
  const [online, setOnline] = useState<Record<PlatformType, boolean>>({
    swiggy: false,
    zomato: false,
  });
  useEffect(() => {
    const unsubscribe = onlinePlatformStatusService.subscribe(({ platform, isOnline }) =>
      setOnline((current) => ({ ...current, [platform]: isOnline })),
    );
    onlinePlatformStatusService.startMonitoring();
    return () => {
      unsubscribe();
      onlinePlatformStatusService.stopMonitoring();
    };
  }, []);
  return online;
}
