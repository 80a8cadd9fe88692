// The Preferences section: theme (previewed at once), language (applied on
// save), this terminal's device name and tokenization switch, the restaurant's
// high-speed mode, and the delivery platforms' switches, read only.
//
// Theme and language go to the restaurant profile through the offline layer,
// laid over the profile's other preferences so that a save never drops a
// field this section does not edit. Device name and tokenization stay on this
// terminal and are written only once that save succeeds.
import { LoaderCircle } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { SUPPORT_PHONE } from "../../config/support";
import { APP_LANGUAGE_KEY, useLanguage } from "../../context/LanguageContext";
import { useOnlinePlatforms } from "../../context/OnlinePlatformsContext";
import { useTheme } from "../../context/ThemeContext";
import { useOfflineSync } from "../../hooks/useOfflineSync";
import type { CustomerPreferences } from "../../services/customerService";
import {
  clearLocalHighSpeedChange,
  dispatchHighSpeedChanged,
  getLocalHighSpeed,
  markLocalHighSpeedChange,
  pushHighSpeedToServer,
  setLocalHighSpeed,
  syncHighSpeedFromServer,
} from "../../services/highSpeedService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { AppThemes, serverNameFromThemeId, type ThemeId } from "../../theme/themes";
import { createLogger } from "../../utils/logger";
import { isLanguage } from "../../utils/translations/translations";
import type { Language } from "../../utils/translations/types";
import {
  LANGUAGE_CHOICES,
  LANGUAGE_NAMES,
  languageOfProfileValue,
  themeIdOfProfileValue,
} from "../../domain/settings/profileNames";
import { OfflineBanner, SaveBar, SettingsRow, SettingsSwitch } from "./SettingsParts";
import "./Settings.css";

const log = createLogger("SettingsPreferences");

export const DEVICE_NAME_KEY = "device_name";
export const TOKENIZATION_KEY = "tokenization_enabled";
const PREFERENCES_LOAD_DELAY_MS = 100;
const PREFERENCES_REPORT_DELAY_MS = 500;

/** The profile's values for the fields this section sends but does not edit, when absent. */
const PREFERENCE_DEFAULTS: Partial<CustomerPreferences> = {
  cgst: 0,
  sgst: 0,
  service_charge: 0,
  discount_type: "percentage",
  discount_value: 0,
  default_kot_copies: 0,
  quick_bill_default_action: "Ask every Time",
};

export interface PreferencesSectionProps {
  preferences: CustomerPreferences | null | undefined;
  onPreferencesUpdate: (preferences: CustomerPreferences) => void;
}

interface Selected {
  theme: ThemeId;
  language: Language;
  deviceName: string;
  highSpeed: boolean;
}

type Pending = Partial<Selected>;

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function storedLanguage(): Language {
  const stored = localStorage.getItem(APP_LANGUAGE_KEY);
  return isLanguage(stored) ? stored : "en";
}

export function SettingsPreferences({ preferences, onPreferencesUpdate }: PreferencesSectionProps) {
  const { t, language, setLanguage } = useLanguage();
  const { currentTheme, setTheme } = useTheme();
  const { isOnline } = useOfflineSync();
  const { isSwiggyEnabled, isZomatoEnabled } = useOnlinePlatforms();

  const [selected, setSelected] = useState<Selected>(() => ({
    theme: currentTheme.id,
    language,
    deviceName: "",
    highSpeed: getLocalHighSpeed(),
  }));
  const [pending, setPending] = useState<Pending>({});
  const [tokenization, setTokenization] = useState(
    () => localStorage.getItem(TOKENIZATION_KEY) === "true",
  );
  const [hasChanges, setHasChanges] = useState(false);
  const [saving, setSaving] = useState(false);
  const [loading, setLoading] = useState(true);

  // The load reads the application's theme and language as they are when it runs.
  const app = useRef({ theme: currentTheme.id, language, setTheme, setLanguage });
  app.current = { theme: currentTheme.id, language, setTheme, setLanguage };
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    let live = true;
    const timer = setTimeout(() => {
      void (async () => {
        try {
          const current = app.current;
          let theme = current.theme;
          let code = storedLanguage();
          if (preferences) {
            theme = themeIdOfProfileValue(preferences.theme) ?? current.theme;
            code = languageOfProfileValue(preferences.language);
            if (code !== current.language) current.setLanguage(code);
            if (theme !== current.theme) current.setTheme(theme);
          }
          const deviceName = localStorage.getItem(DEVICE_NAME_KEY) ?? "";
          setSelected({ theme, language: code, deviceName, highSpeed: getLocalHighSpeed() });
          const highSpeed = await syncHighSpeedFromServer();
          if (!live) return;
          setSelected((s) => ({ ...s, highSpeed }));
          dispatchHighSpeedChanged();
        } catch (error) {
          log.error(`Loading the preferences failed: ${String(error)}`);
        } finally {
          if (live) setLoading(false);
        }
      })();
    }, PREFERENCES_LOAD_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [preferences]);

  const change = (next: Pending) => {
    setPending((p) => ({ ...p, ...next }));
    setHasChanges(true);
  };

  const chooseTheme = (id: ThemeId) => {
    change({ theme: id });
    setTheme(id);
  };

  const cancel = () => {
    setTheme(selected.theme);
    setPending({});
    setHasChanges(false);
  };

  const save = async () => {
    const values: Selected = { ...selected, ...pending };
    // Laid over the profile's own preferences: the defaults stand only for absent fields.
    const sent = {
      ...PREFERENCE_DEFAULTS,
      ...preferences,
      theme: serverNameFromThemeId(values.theme),
      language: LANGUAGE_NAMES[values.language] ?? LANGUAGE_NAMES.en,
    } as CustomerPreferences;
    setSaving(true);
    try {
      await offlineCustomerService.updateCustomerPreferences(sent);
    } catch (error) {
      log.error(`Saving the preferences failed: ${String(error)}`);
      setTheme(selected.theme);
      setSaving(false);
      return;
    }

    setTheme(values.theme);
    setLanguage(values.language);
    if (pending.deviceName !== undefined) localStorage.setItem(DEVICE_NAME_KEY, pending.deviceName);
    localStorage.setItem(TOKENIZATION_KEY, String(tokenization));

    if (values.highSpeed !== selected.highSpeed) markLocalHighSpeedChange();
    setLocalHighSpeed(values.highSpeed);
    const kept = await pushHighSpeedToServer(values.highSpeed);
    if (kept !== null) setLocalHighSpeed(kept);
    clearLocalHighSpeedChange();
    dispatchHighSpeedChanged();
    const highSpeed = kept ?? values.highSpeed;

    await wait(PREFERENCES_REPORT_DELAY_MS);
    if (!mounted.current) return;
    setSelected({ ...values, highSpeed });
    onPreferencesUpdate(sent);
    setPending({});
    setHasChanges(false);
    setSaving(false);
  };

  if (loading) {
    return (
      <div className="settings-loading" role="status" aria-label="Loading preferences">
        <LoaderCircle className="settings-spinner" size={28} aria-hidden="true" />
      </div>
    );
  }

  const shown: Selected = { ...selected, ...pending };
  return (
    <div className="settings-section-body">
      {!isOnline && <OfflineBanner />}
      <SettingsRow label={t("settings.theme")}>
        <select
          aria-label={t("settings.theme")}
          value={shown.theme}
          onChange={(e) => chooseTheme(e.target.value as ThemeId)}
        >
          {AppThemes.getThemeOptions().map(({ id, name }) => (
            <option key={id} value={id}>
              {name}
            </option>
          ))}
        </select>
      </SettingsRow>
      <SettingsRow label={t("settings.language")}>
        <select
          aria-label={t("settings.language")}
          value={shown.language}
          onChange={(e) => change({ language: e.target.value as Language })}
        >
          {LANGUAGE_CHOICES.map(([code, name]) => (
            <option key={code} value={code}>
              {name}
            </option>
          ))}
        </select>
      </SettingsRow>
      <SettingsRow label={t("settings.deviceName")}>
        <input
          type="text"
          aria-label={t("settings.deviceName")}
          placeholder="Enter device name"
          value={shown.deviceName}
          onChange={(e) => change({ deviceName: e.target.value })}
        />
      </SettingsRow>
      <PlatformSwitches swiggy={isSwiggyEnabled} zomato={isZomatoEnabled} />
      <SettingsRow label="Tokenization Mode">
        <SettingsSwitch
          label="Tokenization Mode"
          checked={tokenization}
          onChange={() => {
            setTokenization((on) => !on);
            setHasChanges(true);
          }}
        />
      </SettingsRow>
      <SettingsRow label="High Speed Mode">
        <span className="settings-row__hint">
          Skip item images for faster menu and orders loading
        </span>
        <SettingsSwitch
          label="High Speed Mode"
          checked={shown.highSpeed}
          onChange={() => change({ highSpeed: !shown.highSpeed })}
        />
      </SettingsRow>
      {hasChanges && <SaveBar saving={saving} onCancel={cancel} onSave={() => void save()} />}
    </div>
  );
}

function PlatformSwitches({ swiggy, zomato }: { swiggy: boolean; zomato: boolean }) {
  const platforms = [
    ["Swiggy", swiggy],
    ["Zomato", zomato],
  ] as const;
  return (
    <div className="settings-platforms">
      <span className="settings-row__label">Online Platform Integrations</span>
      {platforms.map(([name, enabled]) => (
        <div key={name} className="settings-row">
          <span>{name}</span>
          <span className={enabled ? "settings-status--on" : "settings-status--off"}>
            {enabled ? "Enabled" : "Disabled"}
          </span>
          <SettingsSwitch label={name} checked={enabled} disabled />
        </div>
      ))}
      <p className="settings-row__hint">
        To modify these settings, contact support: {SUPPORT_PHONE}
      </p>
    </div>
  );
}
