// The restaurant's stored preferences as the dashboard applies them when it
// starts: the theme at once, the language and the attendance mode only into
// local storage (the language provider reads its key when the page starts, so
// a new language shows from the next start on). Names the back end sends that
// this page does not know fall back to the first choice of each list.
import { APP_LANGUAGE_KEY } from "../../context/LanguageContext";
import { SELECTED_THEME_KEY } from "../../theme/applyTheme";
import { themeIdFromServerName, type ThemeId } from "../../theme/themes";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import type { Language } from "../../utils/translations/types";

const log = createLogger("DashboardPreferences");

const ATTENDANCE_MODE_KEY = "attendance-mode";

export type AttendanceMode = "manual" | "fingerprint";

const LANGUAGES: Readonly<Record<string, Language>> = {
  English: "en",
  Telugu: "te",
  Hindi: "hi",
};

const ATTENDANCE_MODES: Readonly<Record<string, AttendanceMode>> = {
  "Manual Entry": "manual",
  "Fingerprint Scanner": "fingerprint",
};

export function languageFromServerName(name: string): Language {
  return Object.hasOwn(LANGUAGES, name) ? LANGUAGES[name] : "en";
}

export function attendanceModeFromServerName(name: string): AttendanceMode {
  return Object.hasOwn(ATTENDANCE_MODES, name) ? ATTENDANCE_MODES[name] : "manual";
}

/** What the frame does with the profile it read. */
export interface PreferenceTargets {
  setTheme: (id: ThemeId) => void;
  setRestaurantName: (name: string) => void;
  /** Given the logo as a data URL. */
  setRestaurantLogo: (dataUrl: string) => void;
}

const present = (value: unknown): value is string => typeof value === "string" && value !== "";

/**
 * Reads the restaurant profile (cloud, else the stored copy) and applies it.
 * Never fails: without a profile nothing changes, and a failure is only
 * logged, so the caller's next step (the printer status check) always runs.
 */
export async function loadAndApplyPreferences(targets: PreferenceTargets): Promise<void> {
  try {
    const profile = await offlineCustomerService.getCustomerDetails();
    if (!profile) return;
    const { details, preferences } = profile;
    if (present(details?.restaurant_name)) targets.setRestaurantName(details.restaurant_name);
    if (present(details?.logo_image)) {
      try {
        targets.setRestaurantLogo(await offlineCustomerService.fetchLogoImage(details.logo_image));
      } catch (error) {
        log.warn("The restaurant logo could not be read; the product logo stays", error);
      }
    }
    if (present(preferences?.theme)) {
      const theme = themeIdFromServerName(preferences.theme);
      targets.setTheme(theme);
      localStorage.setItem(SELECTED_THEME_KEY, theme);
    }
    if (present(preferences?.language)) {
      localStorage.setItem(APP_LANGUAGE_KEY, languageFromServerName(preferences.language));
    }
    if (present(preferences?.attendance_method)) {
      localStorage.setItem(
        ATTENDANCE_MODE_KEY,
        attendanceModeFromServerName(preferences.attendance_method),
      );
    }
  } catch (error) {
    log.error("Applying the restaurant preferences failed", error);
  }
}
