// The restaurant profile as the settings page shows it: read once when the
// page is shown (cloud, else the stored copy) and again on request, for
// example after a sync. Employees read nothing.
import { useCallback, useEffect, useRef, useState } from "react";
import type { CustomerDetails, CustomerPreferences } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("SettingsPage");

const PROFILE_LOAD_FAILED = "Failed to load settings. Please try again.";

/** The profile's identity as the profile section shows it. */
export interface RestaurantDetails {
  id: number;
  name: string;
  address: string;
  phone: string;
  gstin: string;
  fssai: string;
  logoPath: string | null;
}

function restaurantDetailsOf(profile: CustomerDetails): RestaurantDetails {
  const details = profile.details ?? {};
  return {
    id: profile.id,
    name: details.restaurant_name ?? "",
    address: details.address ?? "",
    phone: details.mobile_number ?? "",
    gstin: details.gstin ?? "",
    fssai: details.fssai_license ?? "",
    logoPath: details.logo_image || null,
  };
}

export function useSettingsProfile(enabled: boolean) {
  const [loading, setLoading] = useState(enabled);
  const [error, setError] = useState<string | null>(null);
  const [details, setDetails] = useState<RestaurantDetails | null>(null);
  const [preferences, setPreferences] = useState<CustomerPreferences | null>(null);
  const mounted = useRef(true);

  const reload = useCallback(async () => {
    if (!enabled) return;
    setLoading(true);
    try {
      const profile = await offlineCustomerService.getCustomerDetails();
      if (!mounted.current) return;
      if (!profile) {
        setError(PROFILE_LOAD_FAILED);
        return;
      }
      setError(null);
      setDetails(restaurantDetailsOf(profile));
      setPreferences(profile.preferences);
    } catch (failure) {
      log.error(`Reading the profile failed: ${errorText(failure, "")}`);
      if (mounted.current) setError(PROFILE_LOAD_FAILED);
    } finally {
      if (mounted.current) setLoading(false);
    }
  }, [enabled]);

  useEffect(() => {
    mounted.current = true;
    void reload();
    return () => {
      mounted.current = false;
    };
  }, [reload]);

  const setLogoPath = useCallback(
    (logoPath: string | null) =>
      setDetails((current) => (current ? { ...current, logoPath } : current)),
    [],
  );

  return { loading, error, details, preferences, setPreferences, setLogoPath, reload };
}
