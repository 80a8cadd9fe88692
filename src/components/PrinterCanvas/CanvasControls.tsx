// The pieces both settings cards are made of: the card with its title and
// save button, a row (icon, label, control), the Yes / No choice and the
// format row.
import { Save, type LucideIcon } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import {
  getFormats,
  type PrinterDocumentKind,
  type PrinterFormat,
} from "../../config/printerFormats";
import { useLanguage } from "../../context/LanguageContext";
import { Button } from "../ui/Button";
import { Select } from "../ui/Select";

/** `bill_format_1` → "Bill Format 1", `default` → "Default". */
const formatName = (format: string): string =>
  format
    .split("_")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(" ");

export interface CanvasCardProps {
  title: string;
  icon: LucideIcon;
  /** Entrance delay in seconds. */
  delay: number;
  className?: string;
  children: ReactNode;
}

export function CanvasCard({ title, icon: Icon, delay, className, children }: CanvasCardProps) {
  return (
    <section
      aria-label={title}
      className={`printer-canvas__card${className ? ` ${className}` : ""}`}
      style={{ "--enter-delay": `${delay}s` } as CSSProperties}
    >
      <h2 className="printer-canvas__card-title">
        <Icon size={20} aria-hidden="true" />
        {title}
      </h2>
      {children}
    </section>
  );
}

export function SaveButton({ saving, onSave }: { saving: boolean; onSave: () => void }) {
  const { t } = useLanguage();
  return (
    <Button variant="primary" className="printer-canvas__save" disabled={saving} onClick={onSave}>
      <Save size={18} aria-hidden="true" />
      {saving ? t("settings.saving") : t("settings.saveChanges")}
    </Button>
  );
}

export interface CanvasRowProps {
  icon: string;
  label: string;
  children: ReactNode;
}

export function CanvasRow({ icon, label, children }: CanvasRowProps) {
  return (
    <div className="printer-canvas__row">
      <span className="printer-canvas__row-icon" aria-hidden="true">
        {icon}
      </span>
      <span className="printer-canvas__row-label">{label}</span>
      <div className="printer-canvas__row-control">{children}</div>
    </div>
  );
}

export interface YesNoProps {
  label: string;
  value: boolean;
  onChange: (value: boolean) => void;
  /** Leaves "Yes" out (a logo while high-speed mode is on). */
  noYes?: boolean;
}

/** A labelled Yes / No pair. Without "Yes" a stored yes shows neither choice selected. */
export function YesNoChoice({ label, value, onChange, noYes = false }: YesNoProps) {
  const { t } = useLanguage();
  const choices: [boolean, string][] = [
    [true, t("settings.yes")],
    [false, t("settings.no")],
  ];
  return (
    <div role="radiogroup" aria-label={label} className="printer-canvas__choice">
      {choices
        .filter(([choice]) => !(noYes && choice))
        .map(([choice, text]) => (
          <button
            key={text}
            type="button"
            role="radio"
            aria-checked={value === choice}
            className="printer-canvas__choice-button"
            onClick={() => onChange(choice)}
          >
            {text}
          </button>
        ))}
    </div>
  );
}

export interface FormatRowProps {
  kind: PrinterDocumentKind;
  value: PrinterFormat;
  onChange: (format: PrinterFormat) => void;
}

/** The row of the format drop-down, offering the kind's formats. */
export function FormatRow({ kind, value, onChange }: FormatRowProps) {
  const { t } = useLanguage();
  const label = t("settings.printerFormat");
  return (
    <CanvasRow icon="🎨" label={label}>
      <Select
        aria-label={label}
        value={value}
        onChange={(event) => onChange(event.target.value as PrinterFormat)}
      >
        {getFormats(kind).map((format) => (
          <option key={format} value={format}>
            {formatName(format)}
          </option>
        ))}
      </Select>
    </CanvasRow>
  );
}
