// The settings screen: every settings section on one scrolling page with a
// bottom navigation bar, the restaurant-profile sync state, the delivery
// platform logins, and the two ways out. Employees see only the printers,
// About & Legal and the ways out; every other user, also one whose log-in
// names no account type, sees the restaurant-wide sections too.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useLocation } from "react-router-dom";
import { FuturisticAlert } from "../components/FuturisticAlert";
import { PlatformLogins } from "../components/Settings/PlatformLogins";
import { SettingsAboutLegal } from "../components/Settings/SettingsAboutLegal";
import { SettingsGstCharges } from "../components/Settings/SettingsGstCharges";
import { SettingsNavigation, type NavigationItem } from "../components/Settings/SettingsNavigation";
import { SettingsPreferences } from "../components/Settings/SettingsPreferences";
import { SettingsProfileDetails } from "../components/Settings/SettingsProfileDetails";
import { SettingsQrOrdering } from "../components/Settings/SettingsQrOrdering";
import { SettingsSyncBar } from "../components/Settings/SettingsSyncBar";
import { SettingsPrinterConfiguration } from "../components/Settings/printers/SettingsPrinterConfiguration";
import "../components/Settings/Settings.css";
import { useLanguage } from "../context/LanguageContext";
import { CLEAR_DATA_MESSAGE, useAccountExit } from "../hooks/settings/useAccountExit";
import { useArrowFocus } from "../hooks/useArrowFocus";
import { useCustomerSync } from "../hooks/useCustomerSync";
import { useFrameKeyGuard } from "../hooks/useFrameKeys";
import {
  scrollToSection,
  sectionElementId,
  useSectionScroll,
} from "../hooks/settings/useSectionScroll";
import { useSettingsProfile } from "../hooks/settings/useSettingsProfile";
import { AuthService } from "../services/authService";

const OWNER_NAVIGATION: readonly NavigationItem[] = [
  { id: "profile", labelKey: "settings.profile" },
  { id: "preferences", labelKey: "settings.preferences" },
  { id: "gst", labelKey: "settings.gstCharges" },
  { id: "qrOrdering", labelKey: "settings.qrOrdering" },
  { id: "printer", labelKey: "settings.printer" },
];
const EMPLOYEE_NAVIGATION = OWNER_NAVIGATION.filter((item) => item.id === "printer");

const isEmployeeUser = () => AuthService.getCurrentUser()?.account_type === "employee";

function requestedSection(state: unknown): string | null {
  const section = (state as { activeSection?: unknown } | null)?.activeSection;
  return typeof section === "string" ? section : null;
}

function Section({ id, heading, children }: { id: string; heading: string; children: ReactNode }) {
  return (
    <section id={sectionElementId(id)} className="settings-section" aria-label={heading}>
      <h2>{heading}</h2>
      {children}
    </section>
  );
}

export function SettingsPage() {
  const { t } = useLanguage();
  const location = useLocation();
  const [isEmployee] = useState(isEmployeeUser);
  const navigation = isEmployee ? EMPLOYEE_NAVIGATION : OWNER_NAVIGATION;
  const [activeSection, setActiveSection] = useState(navigation[0].id);
  const [requested] = useState(() => requestedSection(location.state));
  const profile = useSettingsProfile(!isEmployee);
  const { isOnline, syncStatus, triggerSync } = useCustomerSync();
  const exit = useAccountExit();
  const container = useRef<HTMLDivElement>(null);

  useSectionScroll(requested, setActiveSection);
  useArrowFocus(container, [profile.loading, profile.preferences]);
  // The sign-out and clear-data confirmations keep the frame's keys from the frame while open.
  useFrameKeyGuard(exit.asking !== null);

  const { reload } = profile;
  const syncAndReload = async () => {
    const result = await triggerSync();
    if (result.success) await reload();
  };
  const latestSync = useRef(syncAndReload);
  useEffect(() => {
    latestSync.current = syncAndReload;
  });
  useEffect(() => {
    const networkBack = () => void latestSync.current();
    window.addEventListener("online", networkBack);
    return () => window.removeEventListener("online", networkBack);
  }, []);

  const select = (section: string) => {
    if (scrollToSection(section)) setActiveSection(section);
  };

  return (
    <div ref={container} className="settings-page" aria-busy={profile.loading || exit.clearing}>
      {!isEmployee && (
        <SettingsSyncBar
          isOnline={isOnline}
          status={syncStatus}
          onSync={() => void syncAndReload()}
        />
      )}
      {profile.error && (
        <p className="settings-page__error" role="alert">
          {profile.error}
        </p>
      )}
      {!isEmployee && (
        <>
          <Section id="profile" heading={t("settings.profileDetails")}>
            <SettingsProfileDetails details={profile.details} onLogoUpdated={profile.setLogoPath} />
          </Section>
          <PlatformLogins />
          <div className="settings-page__pair">
            <Section id="preferences" heading={t("settings.preferences")}>
              <SettingsPreferences
                preferences={profile.preferences}
                onPreferencesUpdate={profile.setPreferences}
              />
            </Section>
            <Section id="gst" heading={t("settings.gstCharges")}>
              <SettingsGstCharges
                preferences={profile.preferences}
                onPreferencesUpdate={profile.setPreferences}
              />
            </Section>
          </div>
          <Section id="qrOrdering" heading={t("settings.qrOrdering")}>
            <SettingsQrOrdering />
          </Section>
        </>
      )}
      <Section id="printer" heading={t("settings.printerConfig")}>
        <SettingsPrinterConfiguration />
      </Section>
      <section className="settings-section" aria-label={t("settings.aboutLegal")}>
        <h2>{t("settings.aboutLegal")}</h2>
        <SettingsAboutLegal />
      </section>
      <div className="settings-page__exits">
        <button type="button" onClick={() => exit.ask("switchAccount")}>
          Switch Account
        </button>
        <button type="button" onClick={() => exit.ask("signOut")}>
          {t("settings.signOut")}
        </button>
      </div>
      <SettingsNavigation items={navigation} active={activeSection} onSelect={select} />
      <FuturisticAlert
        isOpen={exit.asking !== null}
        onClose={exit.close}
        type="warning"
        title={exit.asking === "switchAccount" ? t("settings.confirmClearData") : "Sign Out"}
        message={
          exit.asking === "switchAccount"
            ? CLEAR_DATA_MESSAGE
            : "Are you sure you want to sign out?"
        }
        confirmText="Yes, Sign Out"
        cancelText="Cancel"
        onConfirm={exit.confirm}
      />
    </div>
  );
}

export default SettingsPage;
