// Pieces the settings sections share: the offline banner, a labelled switch
// and the Cancel / Save Changes pair shown while a section has changes.
import type { ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";

export function OfflineBanner() {
  return (
    <div className="settings-offline-banner" role="status">
      <span aria-hidden="true">⚠️</span>
      <span>Offline mode - Changes will sync when connected</span>
    </div>
  );
}

export interface SettingsSwitchProps {
  label: string;
  checked: boolean;
  onChange?: () => void;
  disabled?: boolean;
}

export function SettingsSwitch({ label, checked, onChange, disabled }: SettingsSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-label={label}
      aria-checked={checked}
      disabled={disabled}
      className={`settings-switch${checked ? " settings-switch--on" : ""}`}
      onClick={onChange}
    >
      <span className="settings-switch__knob" />
    </button>
  );
}

export function SettingsRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="settings-row">
      <span className="settings-row__label">{label}</span>
      <div className="settings-row__control">{children}</div>
    </div>
  );
}

export interface SaveBarProps {
  saving: boolean;
  onCancel: () => void;
  onSave: () => void;
}

export function SaveBar({ saving, onCancel, onSave }: SaveBarProps) {
  const { t } = useLanguage();
  return (
    <div className="settings-save-bar">
      <button type="button" disabled={saving} onClick={onCancel}>
        {t("settings.cancel")}
      </button>
      <button type="button" className="settings-save-bar__save" disabled={saving} onClick={onSave}>
        {saving ? t("settings.saving") : t("settings.saveChanges")}
      </button>
    </div>
  );
}
