// The GST & Charges section: default tax rates, service charge and discount
// that the billing screens apply. Saved into the restaurant profile's
// preferences through the offline layer, with every other preference field
// sent along unchanged. Bounds are input hints only: a typed 150 % is kept.
import { useEffect, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { useOfflineSync } from "../../hooks/useOfflineSync";
import type { CustomerPreferences } from "../../services/customerService";
import { offlineCustomerService } from "../../services/offlineCustomerService";
import { createLogger } from "../../utils/logger";
import { FuturisticAlert } from "../FuturisticAlert";
import type { PreferencesSectionProps } from "./SettingsPreferences";
import { OfflineBanner, SaveBar, SettingsRow } from "./SettingsParts";
import "./Settings.css";

const log = createLogger("SettingsGstCharges");

const GST_RATES = [0, 2.5, 9, 18] as const;
const SAVED_ALERT_CLOSE_MS = 3000;

type DiscountMode = "amount" | "percentage";

export interface GstChargesData {
  cgst: number;
  sgst: number;
  serviceCharge: number;
  discount: number;
  discountMode: DiscountMode;
}

interface Alert {
  type: "success" | "error";
  title: string;
  message: string;
}

const numberOr0 = (value: unknown) => {
  const n = typeof value === "number" ? value : Number(value);
  return Number.isFinite(n) ? n : 0;
};

/** Typed text as a number: empty or not a number is 0. */
const typed = (text: string) => (text.trim() === "" ? 0 : numberOr0(text));

function formOf(preferences: Partial<CustomerPreferences> | null | undefined): GstChargesData {
  return {
    cgst: numberOr0(preferences?.cgst ?? 0),
    sgst: numberOr0(preferences?.sgst ?? 0),
    serviceCharge: numberOr0(preferences?.service_charge ?? 0),
    discount: numberOr0(preferences?.discount_value ?? 0),
    discountMode: preferences?.discount_type === "amount" ? "amount" : "percentage",
  };
}

const sameForm = (a: GstChargesData, b: GstChargesData) =>
  (Object.keys(a) as (keyof GstChargesData)[]).every((key) => a[key] === b[key]);

function answeredPreferences(answer: unknown): CustomerPreferences | undefined {
  const preferences = (answer as { preferences?: unknown } | null)?.preferences;
  return preferences && typeof preferences === "object"
    ? (preferences as CustomerPreferences)
    : undefined;
}

export function SettingsGstCharges({ preferences, onPreferencesUpdate }: PreferencesSectionProps) {
  const { t } = useLanguage();
  const { isOnline } = useOfflineSync();
  const [form, setForm] = useState(() => formOf(preferences));
  const [copy, setCopy] = useState(form);
  const [saving, setSaving] = useState(false);
  const [alert, setAlert] = useState<Alert | null>(null);
  // The section's alert keeps the frame's keys from the frame while open.
  useFrameKeyGuard(alert !== null);

  useEffect(() => {
    const loaded = formOf(preferences);
    setForm(loaded);
    setCopy(loaded);
  }, [preferences]);

  const edit = (fields: Partial<GstChargesData>) => setForm((f) => ({ ...f, ...fields }));
  const hasChanges = !sameForm(form, copy);

  const save = async () => {
    const sent = {
      ...preferences,
      cgst: form.cgst,
      sgst: form.sgst,
      service_charge: form.serviceCharge,
      discount_value: form.discount,
      discount_type: form.discountMode,
    } as CustomerPreferences;
    setSaving(true);
    try {
      const answer = await offlineCustomerService.updateCustomerPreferences(sent);
      onPreferencesUpdate(answeredPreferences(answer) ?? sent);
      setAlert({
        type: "success",
        title: "Saved Successfully",
        message: isOnline ? "Saved Successfully" : "Settings saved offline. Will sync when online.",
      });
      setCopy(form);
    } catch (error) {
      log.error(`Saving the charges failed: ${String(error)}`);
      setAlert({
        type: "error",
        title: "Failed to Save",
        message: "Failed to Save. Please try again.",
      });
    } finally {
      setSaving(false);
    }
  };

  const otherMode: DiscountMode = form.discountMode === "percentage" ? "amount" : "percentage";
  const symbol = (mode: DiscountMode) => (mode === "amount" ? "₹" : "%");
  const modeName = t(otherMode === "amount" ? "settings.amount" : "settings.percentage");

  return (
    <div className="settings-section-body">
      {!isOnline && <OfflineBanner />}
      <RateChoice label="CGST (%)" value={form.cgst} onChange={(cgst) => edit({ cgst })} />
      <RateChoice label="SGST (%)" value={form.sgst} onChange={(sgst) => edit({ sgst })} />
      <SettingsRow label="Service Charge">
        <ChargeField
          label="Service Charge"
          max={100}
          value={form.serviceCharge}
          onChange={(serviceCharge) => edit({ serviceCharge })}
        />
        <span>%</span>
      </SettingsRow>
      <SettingsRow label="Discount">
        <ChargeField
          label="Discount"
          max={form.discountMode === "amount" ? 999999 : 100}
          value={form.discount}
          onChange={(discount) => edit({ discount })}
        />
        <span>{symbol(form.discountMode)}</span>
        <button
          type="button"
          className="settings-mode-button"
          title={`Switch to ${modeName} (${symbol(otherMode)})`}
          onClick={() => edit({ discountMode: otherMode })}
        >
          {symbol(otherMode)}
        </button>
      </SettingsRow>
      {hasChanges && (
        <SaveBar saving={saving} onCancel={() => setForm(copy)} onSave={() => void save()} />
      )}
      {alert && (
        <FuturisticAlert
          isOpen
          onClose={() => setAlert(null)}
          type={alert.type}
          title={alert.title}
          message={alert.message}
          autoClose={alert.type === "success" ? SAVED_ALERT_CLOSE_MS : 0}
        />
      )}
    </div>
  );
}

interface ChargeFieldProps {
  label: string;
  /** An input hint only: typed values are kept as they are. */
  max: number;
  value: number;
  onChange: (value: number) => void;
}

function ChargeField({ label, max, value, onChange }: ChargeFieldProps) {
  return (
    <input
      type="number"
      aria-label={label}
      step={0.01}
      min={0}
      max={max}
      value={value}
      onChange={(e) => onChange(typed(e.target.value))}
    />
  );
}

interface RateChoiceProps {
  label: string;
  value: number;
  onChange: (rate: number) => void;
}

/** The four rates; a stored rate outside them is offered too, so it shows as it is. */
function RateChoice({ label, value, onChange }: RateChoiceProps) {
  const rates: number[] = GST_RATES.includes(value as (typeof GST_RATES)[number])
    ? [...GST_RATES]
    : [...GST_RATES, value];
  return (
    <SettingsRow label={label}>
      <select aria-label={label} value={value} onChange={(e) => onChange(Number(e.target.value))}>
        {rates.map((rate) => (
          <option key={rate} value={rate}>
            {rate}%
          </option>
        ))}
      </select>
    </SettingsRow>
  );
}
