// About & Legal: the application's version and the three read-only documents.
// The version and build shown are fixed texts of this page.
import { FileText, Info, Shield, type LucideIcon } from "lucide-react";
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import type { TranslationKey } from "../../utils/translations/types";
import { FuturisticAlert } from "../FuturisticAlert";
import { OpenSourceLicensesModal, PrivacyPolicyModal, TermsOfServiceModal } from "./LegalDialogs";
import "./Settings.css";

const ABOUT_VERSION = "1.5.0";
const ABOUT_BUILD = "2025.06.05.001";

type Open = "version" | "terms" | "privacy" | "licences" | null;

const ROWS: {
  open: Exclude<Open, null>;
  icon: LucideIcon;
  label: TranslationKey;
  value?: string;
}[] = [
  { open: "version", icon: Info, label: "settings.appVersion", value: ABOUT_VERSION },
  { open: "terms", icon: FileText, label: "settings.termsOfService" },
  { open: "privacy", icon: Shield, label: "settings.privacyPolicy" },
  { open: "licences", icon: FileText, label: "settings.openSourceLicenses" },
];

export function SettingsAboutLegal() {
  const { t } = useLanguage();
  const [open, setOpen] = useState<Open>(null);
  const close = () => setOpen(null);
  // The version box keeps the frame's keys from the frame while open.
  useFrameKeyGuard(open === "version");

  return (
    <div className="settings-section-body">
      <div>
        {ROWS.map(({ open: which, icon: Icon, label, value }) => (
          <button
            key={which}
            type="button"
            className="settings-about-row"
            onClick={() => setOpen(which)}
          >
            <Icon size={18} aria-hidden="true" />
            <span>{t(label)}</span>
            {value && <span className="settings-about-row__value">{value}</span>}
          </button>
        ))}
      </div>
      <FuturisticAlert
        isOpen={open === "version"}
        onClose={close}
        type="info"
        title={t("settings.appVersion")}
        message={`Quillmar Desktop v${ABOUT_VERSION}\nBuild: ${ABOUT_BUILD}`}
      />
      <TermsOfServiceModal isOpen={open === "terms"} onClose={close} />
      <PrivacyPolicyModal isOpen={open === "privacy"} onClose={close} />
      <OpenSourceLicensesModal isOpen={open === "licences"} onClose={close} />
    </div>
  );
}
