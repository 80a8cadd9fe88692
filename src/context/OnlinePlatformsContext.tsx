// Which delivery platforms the dashboard may show at all: the restaurant
// profile's `swiggy_enabled` and `zomato_enabled`, set in the cloud by the
// service's operator. Read once when the dashboard mounts, so a change in the
// cloud shows the next time the dashboard is entered. A missing switch, a
// missing profile or a failed read leaves the platform off.
import { createContext, useContext, useEffect, useState } from "react";
import type { ReactNode } from "react";
import { offlineCustomerService } from "../services/offlineCustomerService";
import { createLogger } from "../utils/logger";

const log = createLogger("OnlinePlatforms");

export interface OnlinePlatforms {
  isSwiggyEnabled: boolean;
  isZomatoEnabled: boolean;
  /** True until the profile read has ended, also when it failed. */
  isLoading: boolean;
}

const OnlinePlatformsContext = createContext<OnlinePlatforms | null>(null);
OnlinePlatformsContext.displayName = "OnlinePlatformsContext";

export function OnlinePlatformsProvider({ children }: { children: ReactNode }) {
  const [value, setValue] = useState<OnlinePlatforms>({
    isSwiggyEnabled: false,
    isZomatoEnabled: false,
    isLoading: true,
  });

  useEffect(() => {
    let mounted = true;
    const settle = (next: OnlinePlatforms) => {
      if (mounted) setValue(next);
    };
    offlineCustomerService.getCustomerDetails().then(
      (profile) =>
        settle({
          isSwiggyEnabled: profile?.preferences?.swiggy_enabled === true,
          isZomatoEnabled: profile?.preferences?.zomato_enabled === true,
          isLoading: false,
        }),
      (error: unknown) => {
        log.warn(`The platform switches could not be read: ${String(error)}`);
        settle({ isSwiggyEnabled: false, isZomatoEnabled: false, isLoading: false });
      },
    );
    return () => {
      mounted = false;
    };
  }, []);

  return (
    <OnlinePlatformsContext.Provider value={value}>{children}</OnlinePlatformsContext.Provider>
  );
}

export function useOnlinePlatforms(): OnlinePlatforms {
  const value = useContext(OnlinePlatformsContext);
  if (!value) throw new Error("useOnlinePlatforms must be used within OnlinePlatformsProvider");
  return value;
}
