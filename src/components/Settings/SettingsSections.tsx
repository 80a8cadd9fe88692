// The settings sections built so far, on the settings route: preferences,
// GST & charges, About & Legal and the printers, read from the restaurant profile (the
// stored copy when offline), and the password dialog's opener.
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { CustomerPreferences } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import { ChangePasswordDialog } from "./ChangePasswordDialog";
import { SettingsAboutLegal } from "./SettingsAboutLegal";
import { SettingsGstCharges } from "./SettingsGstCharges";
import { SettingsPreferences } from "./SettingsPreferences";
import { SettingsPrinterConfiguration } from "./printers/SettingsPrinterConfiguration";
import "./Settings.css";

const log = createLogger("SettingsSections");

export function SettingsSections() {
  const { t } = useLanguage();
  const [preferences, setPreferences] = useState<CustomerPreferences | null>(null);
  const [passwordOpen, setPasswordOpen] = useState(false);

  useEffect(() => {
    let live = true;
    offlineCustomerService.getCustomerDetails().then(
      (profile) => {
        if (live && profile) setPreferences(profile.preferences);
      },
      (error: unknown) => log.error(`Reading the profile failed: ${String(error)}`),
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <div className="settings-sections">
      <section className="settings-section" aria-label={t("settings.preferences")}>
        <h2>{t("settings.preferences")}</h2>
        <SettingsPreferences preferences={preferences} onPreferencesUpdate={setPreferences} />
      </section>
      <section className="settings-section" aria-label={t("settings.gstCharges")}>
        <h2>{t("settings.gstCharges")}</h2>
        <SettingsGstCharges preferences={preferences} onPreferencesUpdate={setPreferences} />
      </section>
      <section className="settings-section" aria-label={t("settings.changePassword")}>
        <button
          type="button"
          className="settings-mode-button"
          onClick={() => setPasswordOpen(true)}
        >
          {t("settings.changePassword")}
        </button>
      </section>
      <section className="settings-section" aria-label={t("settings.aboutLegal")}>
        <h2>{t("settings.aboutLegal")}</h2>
        <SettingsAboutLegal />
      </section>
      <section className="settings-section" aria-label={t("settings.printerConfig")}>
        <h2>{t("settings.printerConfig")}</h2>
        <SettingsPrinterConfiguration />
      </section>
      <ChangePasswordDialog
        isOpen={passwordOpen}
        onClose={() => setPasswordOpen(false)}
        onPasswordChanged={() => setPasswordOpen(false)}
      />
    </div>
  );
}
