// The QR self-ordering section of the settings page (owners only): guest
// self-ordering on and off, the geofence around the restaurant, the guests'
// phone OTP, and the QR code units. Every change is saved at once.
import { LoaderCircle } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import { useToast } from "../../hooks/useToast";
import { QrOrderingService, failureText } from "../../services/qrOrderingService";
import type { QrSettings, QrSettingsUpdate, QrTable } from "../../types/qrOrdering";
import { SettingsSwitch } from "./SettingsParts";
import { QrUnitsBlock } from "./QrUnitsBlock";
import "./SettingsQrOrdering.css";

const DEFAULT_RADIUS = 250;

const asText = (value: number | null | undefined) => (value == null ? "" : String(value));

/** The location to send, or null when latitude or longitude is out of range or not a number. */
function geofenceLocation(latitude: string, longitude: string, radius: string) {
  const lat = Number.parseFloat(latitude);
  const lng = Number.parseFloat(longitude);
  if (Number.isNaN(lat) || Number.isNaN(lng) || Math.abs(lat) > 90 || Math.abs(lng) > 180)
    return null;
  const radiusM = Number.parseInt(radius, 10);
  return {
    latitude: lat,
    longitude: lng,
    radius_m: Number.isNaN(radiusM) ? DEFAULT_RADIUS : radiusM,
  };
}

function ToggleRow(props: {
  label: string;
  note: string;
  checked: boolean;
  disabled?: boolean;
  onChange: () => void;
}) {
  return (
    <div className="settings-row">
      <div>
        <span className="settings-row__label">{props.label}</span>
        <p className="settings-row__note">{props.note}</p>
      </div>
      <SettingsSwitch
        label={props.label}
        checked={props.checked}
        disabled={props.disabled}
        onChange={props.onChange}
      />
    </div>
  );
}

export function SettingsQrOrdering() {
  const toast = useToast();
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  const [settings, setSettings] = useState<QrSettings | null>(null);
  const [units, setUnits] = useState<QrTable[]>([]);
  const [latitude, setLatitude] = useState("");
  const [longitude, setLongitude] = useState("");
  const [radius, setRadius] = useState(String(DEFAULT_RADIUS));
  // The master switch is never disabled, yet one press is one change: a
  // press while its own change is being saved is dropped.
  const switchingOrdering = useBusyGuard();

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [read, list] = await Promise.all([
        QrOrderingService.getSettings(),
        QrOrderingService.listTables(),
      ]);
      setSettings(read);
      setUnits(list);
      setLatitude(asText(read.latitude));
      setLongitude(asText(read.longitude));
      setRadius(asText(read.radius_m));
    } catch (error) {
      toast.error("Load Failed", failureText(error, "Failed to load QR ordering settings"));
    } finally {
      setLoading(false);
    }
  }, [toast]);

  useEffect(() => {
    void load();
  }, [load]);

  const reloadUnits = useCallback(async () => {
    setUnits(await QrOrderingService.listTables());
  }, []);

  async function change(update: QrSettingsUpdate, message: string) {
    setSaving(true);
    try {
      setSettings(await QrOrderingService.updateSettings(update));
      toast.success("Settings Saved", message);
    } catch (error) {
      toast.error("Save Failed", failureText(error, "Failed to save QR settings"));
    } finally {
      setSaving(false);
    }
  }

  function saveLocation() {
    const location = geofenceLocation(latitude, longitude, radius);
    if (!location) {
      toast.warning(
        "Invalid Input",
        "Enter a valid latitude (-90 to 90) and longitude (-180 to 180)",
      );
      return;
    }
    void change(location, "Restaurant geofence location saved");
  }

  if (loading && !settings) {
    return (
      <div className="settings-loading" role="status" aria-label="Loading QR settings">
        <LoaderCircle className="settings-spinner" size={28} aria-hidden="true" />
      </div>
    );
  }
  if (!settings) {
    return (
      <div className="settings-qr settings-qr--unavailable">
        <p>QR ordering settings are currently unavailable.</p>
        <button type="button" onClick={() => void load()}>
          Retry
        </button>
      </div>
    );
  }

  return (
    <div className="settings-qr">
      <ToggleRow
        label="Enable QR self-ordering"
        note="Guests scan QR/tap NFC to order from their phones. Orders await KOT accept."
        checked={settings.enabled}
        onChange={() =>
          void switchingOrdering.run(() =>
            change(
              { enabled: !settings.enabled },
              settings.enabled ? "QR self-ordering disabled" : "QR self-ordering enabled",
            ),
          )
        }
      />
      {settings.enabled && settings.geofence_enabled && !settings.location_set && (
        <p role="alert" className="settings-qr__warning">
          Set restaurant coordinates below — guests cannot place geofenced orders until set.
        </p>
      )}
      <ToggleRow
        label="Restrict ordering to inside restaurant (Geofencing)"
        note="Uses guest's GPS coordinate verification. Highly recommended to prevent spam."
        checked={settings.geofence_enabled}
        disabled={saving}
        onChange={() =>
          void change(
            { geofence_enabled: !settings.geofence_enabled },
            "Geofencing settings updated",
          )
        }
      />
      {settings.geofence_enabled && (
        <div className="settings-qr__location">
          <label>
            Latitude
            <input
              type="text"
              placeholder="e.g. 17.4326"
              value={latitude}
              onChange={(e) => setLatitude(e.target.value)}
            />
          </label>
          <label>
            Longitude
            <input
              type="text"
              placeholder="e.g. 78.4071"
              value={longitude}
              onChange={(e) => setLongitude(e.target.value)}
            />
          </label>
          <label>
            Radius (meters)
            <input
              type="number"
              placeholder="250"
              value={radius}
              onChange={(e) => setRadius(e.target.value)}
            />
          </label>
          <button type="button" disabled={saving} onClick={saveLocation}>
            Save Location
          </button>
          <p>
            Tip: Long-press your restaurant in Google Maps to get your exact coordinates (latitude,
            longitude).
          </p>
        </div>
      )}
      <ToggleRow
        label="Require phone OTP from guests"
        note="Guests must verify their phone numbers via SMS OTP before submitting orders."
        checked={settings.otp_required}
        disabled={saving}
        onChange={() =>
          void change(
            { otp_required: !settings.otp_required },
            settings.otp_required ? "OTP requirement disabled" : "OTP requirement enabled",
          )
        }
      />
      <QrUnitsBlock units={units} setUnits={setUnits} reload={reloadUnits} toast={toast} />
    </div>
  );
}
