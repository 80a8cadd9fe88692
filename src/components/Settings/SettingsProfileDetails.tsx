// The first settings section: the restaurant's logo (upload and removal, both
// online only), name and phone, the profile's details on demand, and the way
// into the password change. Logo changes go straight to the cloud profile;
// the page learns the new logo path through `onLogoUpdated`.
import { Eye, EyeOff, KeyRound, Lock, Trash2, User } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type ChangeEvent, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useOfflineSync } from "../../hooks/useOfflineSync";
import type { RestaurantDetails } from "../../hooks/settings/useSettingsProfile";
import { deleteCustomerLogo, uploadCustomerLogo } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import { BottomNotice, type Notice } from "./BottomNotice";
import { ChangePasswordDialog } from "./ChangePasswordDialog";
import { errorText } from "../../utils/errorText";

const log = createLogger("SettingsProfileDetails");

const LOGO_TYPES = "image/png, image/jpeg";
const OFFLINE_LOGO = "Logo updates require online access";

export interface SettingsProfileDetailsProps {
  details: RestaurantDetails | null;
  onLogoUpdated: (logoPath: string | null) => void;
}

type LogoAction = "idle" | "uploading" | "removing";

interface LogoButtonProps {
  className: string;
  label: string;
  offline: boolean;
  busy: boolean;
  onPress: () => void;
  children: ReactNode;
}

/** Offline it stays pressable but looks disabled: the press explains why nothing happens. */
function LogoButton({ className, label, offline, busy, onPress, children }: LogoButtonProps) {
  return (
    <button
      type="button"
      className={className}
      title={label}
      aria-label={label}
      aria-disabled={offline}
      disabled={busy}
      onClick={onPress}
    >
      {children}
    </button>
  );
}

export function SettingsProfileDetails({ details, onLogoUpdated }: SettingsProfileDetailsProps) {
  const { t } = useLanguage();
  const { isOnline } = useOfflineSync();
  const [logo, setLogo] = useState<string | null>(null);
  const [action, setAction] = useState<LogoAction>("idle");
  const [showDetails, setShowDetails] = useState(false);
  const [passwordOpen, setPasswordOpen] = useState(false);
  const [notice, setNotice] = useState<Notice | null>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const nextNotice = useRef(0);
  const logoPath = details?.logoPath ?? null;

  const notify = useCallback((type: Notice["type"], text: string) => {
    nextNotice.current++;
    setNotice({ type, text, id: nextNotice.current });
  }, []);
  const clearNotice = useCallback(() => setNotice(null), []);

  useEffect(() => {
    if (!logoPath) {
      setLogo(null);
      return;
    }
    let live = true;
    offlineCustomerService.fetchLogoImage(logoPath).then(
      (picture) => live && setLogo(picture),
      () => live && setLogo(null),
    );
    return () => {
      live = false;
    };
  }, [logoPath]);

  if (!details) return <p className="settings-profile__empty">No restaurant details available</p>;

  const busy = action !== "idle";
  const refusedOffline = () => {
    if (isOnline) return false;
    notify("error", OFFLINE_LOGO);
    return true;
  };

  const chooseLogo = () => {
    if (refusedOffline() || busy) return;
    chooser.current?.click();
  };

  const upload = async (event: ChangeEvent<HTMLInputElement>) => {
    const input = event.currentTarget;
    const file = input.files?.[0];
    if (!file) return;
    setAction("uploading");
    try {
      const profile = await uploadCustomerLogo(file);
      const path = profile?.details?.logo_image || null;
      setLogo(
        path ? await offlineCustomerService.fetchLogoImage(path, { forceRefresh: true }) : null,
      );
      onLogoUpdated(path);
      notify("success", "Logo uploaded");
    } catch (error) {
      log.error(`Uploading the logo failed: ${errorText(error, "")}`);
      notify("error", "Failed to upload logo");
    } finally {
      setAction("idle");
      // The same file may be chosen again.
      input.value = "";
    }
  };

  const remove = async () => {
    if (refusedOffline() || busy) return;
    if (!window.confirm("Remove current logo?")) return;
    setAction("removing");
    try {
      const profile = await deleteCustomerLogo();
      setLogo(null);
      onLogoUpdated(profile?.details?.logo_image || null);
      notify("success", "Logo removed");
    } catch (error) {
      log.error(`Removing the logo failed: ${errorText(error, "")}`);
      notify("error", errorText(error, "") || "Failed to remove logo");
    } finally {
      setAction("idle");
    }
  };

  const openPassword = () => {
    if (isOnline) setPasswordOpen(true);
    else notify("info", "🔒 Cannot change password while offline");
  };

  const rows: [string, string][] = [
    [t("settings.restaurantName"), details.name],
    [t("settings.mobileNumber"), details.phone],
    ["GSTIN", details.gstin],
    ["FSSAI License", details.fssai],
    [t("settings.addressLabel"), details.address],
  ];

  return (
    <div className="settings-profile">
      <div className="settings-profile__identity">
        <div className="settings-profile__avatar">
          <LogoButton
            className="settings-profile__logo"
            label={t("settings.uploadLogo")}
            offline={!isOnline}
            busy={busy}
            onPress={chooseLogo}
          >
            {logo ? (
              <img src={logo} alt="Restaurant logo" />
            ) : (
              <User size={40} aria-label="No logo" role="img" />
            )}
          </LogoButton>
          {logoPath && (
            <LogoButton
              className="settings-profile__remove"
              label={t("settings.removeLogo")}
              offline={!isOnline}
              busy={busy}
              onPress={() => void remove()}
            >
              <Trash2 size={14} aria-hidden="true" />
            </LogoButton>
          )}
          <input
            ref={chooser}
            type="file"
            accept={LOGO_TYPES}
            hidden
            aria-label="Logo file"
            onChange={(event) => void upload(event)}
          />
        </div>
        <p className="settings-profile__name">{details.name}</p>
        <p className="settings-profile__phone">{details.phone}</p>
        {busy && (
          <p className="settings-profile__state" role="status">
            {action === "uploading" ? "Uploading logo..." : "Removing logo..."}
          </p>
        )}
      </div>
      <button
        type="button"
        className="settings-profile__row"
        aria-expanded={showDetails}
        onClick={() => setShowDetails((shown) => !shown)}
      >
        {showDetails ? (
          <EyeOff size={18} aria-hidden="true" />
        ) : (
          <Eye size={18} aria-hidden="true" />
        )}
        <span>{showDetails ? t("settings.hideDetails") : t("settings.viewDetails")}</span>
      </button>
      {showDetails && (
        <dl className="settings-profile__details">
          {rows.map(([title, value]) => (
            <div key={title} className="settings-profile__detail">
              <dt>{title}</dt>
              <dd>{value || t("settings.notProvided")}</dd>
            </div>
          ))}
        </dl>
      )}
      <button
        type="button"
        className={`settings-profile__row${isOnline ? "" : " settings-profile__row--offline"}`}
        onClick={openPassword}
      >
        {isOnline ? (
          <KeyRound size={18} aria-hidden="true" />
        ) : (
          <Lock size={18} aria-hidden="true" className="settings-profile__lock" />
        )}
        <span>
          {isOnline ? t("settings.changePassword") : `🔒 ${t("settings.changePasswordOffline")}`}
        </span>
      </button>
      <ChangePasswordDialog
        isOpen={passwordOpen}
        onClose={() => setPasswordOpen(false)}
        onPasswordChanged={() => notify("success", "Password changed successfully")}
      />
      <BottomNotice notice={notice} onDone={clearNotice} />
    </div>
  );
}
