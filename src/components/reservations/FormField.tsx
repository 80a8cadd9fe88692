// The labelled field and the drop-down list the reservation forms share.
import type { ReactNode } from "react";

export function Field({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="reservations__field">
      <label htmlFor={id}>{label}</label>
      {children}
    </div>
  );
}

export interface ChoiceProps {
  id: string;
  label: string;
  value: string | number;
  /** Each entry's value and label; a text is both. */
  options: readonly (string | { value: string | number; label: string })[];
  onChange: (value: string) => void;
}

export function Choice({ id, label, value, options, onChange }: ChoiceProps) {
  return (
    <Field id={id} label={label}>
      <select id={id} value={value} onChange={(e) => onChange(e.target.value)}>
        {options.map((o) => {
          const { value: v, label: text } = typeof o === "string" ? { value: o, label: o } : o;
          return (
            <option key={v} value={v}>
              {text}
            </option>
          );
        })}
      </select>
    </Field>
  );
}
