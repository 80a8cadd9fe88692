// The restaurant-profile sync state at the top of the settings page: online
// or offline, the number of changes waiting, and a manual sync while online.
import { useLanguage } from "../../context/LanguageContext";
import type { CustomerSyncStatus } from "../../services/offlineCustomerService";

const ONLINE_COLOUR = "#10b981";
const OFFLINE_COLOUR = "#ff9800";

export interface SettingsSyncBarProps {
  isOnline: boolean;
  status: CustomerSyncStatus;
  onSync: () => void;
}

export function SettingsSyncBar({ isOnline, status, onSync }: SettingsSyncBarProps) {
  const { t } = useLanguage();
  const pending = status.pending_changes;
  return (
    <div
      className="settings-sync-bar"
      role="status"
      aria-label="Sync status"
      style={{ background: isOnline ? ONLINE_COLOUR : OFFLINE_COLOUR }}
    >
      <span>{isOnline ? t("settings.online") : t("settings.offline")}</span>
      {pending > 0 && <span>{`• ${pending} pending change(s)`}</span>}
      {isOnline && pending > 0 && (
        <button type="button" disabled={status.is_syncing} onClick={onSync}>
          {status.is_syncing ? t("settings.syncing") : t("settings.syncNow")}
        </button>
      )}
    </div>
  );
}
