// The address of a network printer, typed by hand: "IP Address and Port"
// with its example and help lines. With `onEnter`, Enter adds when the field
// is not blank.
import { useId } from "react";
import { useLanguage } from "../../../context/LanguageContext";

export interface AddressFieldProps {
  value: string;
  onChange: (value: string) => void;
  onEnter?: () => void;
}

export function AddressField({ value, onChange, onEnter }: AddressFieldProps) {
  const { t } = useLanguage();
  const id = useId();
  return (
    <div className="printer-step__field">
      <label htmlFor={id}>{t("settings.ipAddressLabel")}</label>
      <input
        id={id}
        type="text"
        value={value}
        placeholder="192.168.1.100:9100"
        autoFocus
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={(e) => {
          if (onEnter && e.key === "Enter" && value.trim() !== "") onEnter();
        }}
      />
      <small>Enter IP address with optional port (default: 9100)</small>
      <small>Examples: 192.168.1.100 or 192.168.1.100:9100</small>
    </div>
  );
}
