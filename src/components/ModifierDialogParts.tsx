// The pieces the two modifier dialogs share: the frame (header, offline and
// error banners), the texts of a group's summary and an option's price, the
// option line and the option form. The frame closes only through its "×":
// a click beside the panel or a key does nothing.
import type { FormEvent, ReactNode } from "react";
import type { ModifierGroup, ModifierOption, PriceType, SelectionType } from "../types/modifier";
import { Dialog } from "./ui/Dialog";
import "./ModifierDialogs.css";

const selectionTypeLabel = (type: SelectionType) =>
  type === "single" ? "Single Select" : "Multiple Select";

const optionCountText = (count: number) => `${count} ${count === 1 ? "option" : "options"}`;

export const priceText = (price: number) => `₹${Number(price).toFixed(2)}`;

/**
 * "Single Select • Required • Max 3 • 1 option": the selection type, the
 * required mark, the most selections (only when `withMax` and one is set)
 * and the number of options.
 */
export function groupSummary(
  group: Pick<ModifierGroup, "selection_type" | "is_required" | "max_selections" | "options">,
  withMax: boolean,
): string {
  const parts = [selectionTypeLabel(group.selection_type)];
  if (group.is_required) parts.push("Required");
  if (withMax && group.max_selections !== null && group.max_selections !== undefined) {
    parts.push(`Max ${group.max_selections}`);
  }
  parts.push(optionCountText(group.options.length));
  return parts.join(" • ");
}

/** The text a failed call leaves in the banner. */
export const failureMessage = (error: unknown, fallback: string) =>
  error instanceof Error && error.message ? error.message : fallback;

/** A group as the lists keep it: an answer without `options` counts as none. */
export const withOptions = (group: ModifierGroup): ModifierGroup => ({
  ...group,
  options: group.options ?? [],
});

export interface ModifierDialogFrameProps {
  titleId: string;
  title: string;
  subtitle?: string;
  /** The warning shown while the page is offline; null while online. */
  offlineWarning: string | null;
  error: string | null;
  onDismissError: () => void;
  onClose: () => void;
  children: ReactNode;
}

export function ModifierDialogFrame({
  titleId,
  title,
  subtitle,
  offlineWarning,
  error,
  onDismissError,
  onClose,
  children,
}: ModifierDialogFrameProps) {
  return (
    <Dialog
      portal
      backdropClassName="modifier-dialog__backdrop"
      labelledBy={titleId}
      className="modifier-dialog"
    >
      <header className="modifier-dialog__header">
        <div>
          <h2 id={titleId}>{title}</h2>
          {subtitle !== undefined && <p className="modifier-dialog__subtitle">{subtitle}</p>}
        </div>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </header>
      {offlineWarning && (
        <p role="status" className="modifier-dialog__banner modifier-dialog__banner--warning">
          {offlineWarning}
        </p>
      )}
      {error && (
        <div role="alert" className="modifier-dialog__banner modifier-dialog__banner--error">
          <span>{error}</span>
          <button type="button" aria-label="Dismiss error" onClick={onDismissError}>
            ×
          </button>
        </div>
      )}
      <div className="modifier-dialog__body">{children}</div>
    </Dialog>
  );
}

export interface OptionLineProps {
  option: ModifierOption;
  /** Shows "max qty: n" when the option has a most quantity. */
  withMaxQuantity?: boolean;
  children: ReactNode;
}

/** One option: its price-type badge, name, price and the caller's buttons. */
export function OptionLine({ option, withMaxQuantity = false, children }: OptionLineProps) {
  return (
    <li className="modifier-dialog__option">
      <span className={`modifier-dialog__badge modifier-dialog__badge--${option.price_type}`}>
        {option.price_type === "override" ? "OVERRIDE" : "ADDON"}
      </span>
      <span className="modifier-dialog__option-name">{option.name}</span>
      <span className="modifier-dialog__price">{priceText(option.price)}</span>
      {withMaxQuantity && option.max_quantity !== null && option.max_quantity !== undefined && (
        <span className="modifier-dialog__hint">max qty: {option.max_quantity}</span>
      )}
      <span className="modifier-dialog__actions">{children}</span>
    </li>
  );
}

export interface OptionFormValues {
  name: string;
  priceType: PriceType;
  /** The price as typed; "" means none entered. */
  price: string;
}

export const EMPTY_OPTION_FORM: OptionFormValues = { name: "", priceType: "addon", price: "" };

export interface OptionFormProps {
  heading: string;
  values: OptionFormValues;
  onChange: (values: OptionFormValues) => void;
  submitLabel: string;
  /** A call is running: the submit button is off and reads `busyLabel` when given. */
  busy: boolean;
  busyLabel?: string;
  onCancel: () => void;
  onSubmit: () => void;
}

/** Name, price type and price; it submits only with a name that is not blank and a price. */
export function OptionForm({
  heading,
  values,
  onChange,
  submitLabel,
  busy,
  busyLabel,
  onCancel,
  onSubmit,
}: OptionFormProps) {
  const ready = !busy && values.name.trim() !== "" && values.price !== "";
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (ready) onSubmit();
  };
  return (
    <form className="modifier-dialog__form" aria-label={heading} onSubmit={submit}>
      <h4>{heading}</h4>
      <input
        type="text"
        aria-label="Option name"
        placeholder="Option name"
        value={values.name}
        onChange={(e) => onChange({ ...values, name: e.target.value })}
      />
      <select
        aria-label="Price type"
        value={values.priceType}
        onChange={(e) => onChange({ ...values, priceType: e.target.value as PriceType })}
      >
        <option value="addon">Addon</option>
        <option value="override">Override</option>
      </select>
      <input
        type="number"
        aria-label="Price"
        placeholder="Price"
        min={0}
        step={0.01}
        value={values.price}
        onChange={(e) => onChange({ ...values, price: e.target.value })}
      />
      <FormButtons onCancel={onCancel} ready={ready}>
        {busy && busyLabel ? busyLabel : submitLabel}
      </FormButtons>
    </form>
  );
}

export interface FormButtonsProps {
  onCancel: () => void;
  /** The submit button is on. */
  ready: boolean;
  /** The submit button's text. */
  children: ReactNode;
  /** Without it the second button submits its form. */
  onSubmit?: () => void;
}

/** "Cancel" and the submit button of a form or panel. */
export function FormButtons({ onCancel, ready, children, onSubmit }: FormButtonsProps) {
  return (
    <div className="modifier-dialog__form-buttons">
      <button type="button" onClick={onCancel}>
        Cancel
      </button>
      <button type={onSubmit ? "button" : "submit"} disabled={!ready} onClick={onSubmit}>
        {children}
      </button>
    </div>
  );
}

export interface SelectionTypeSelectProps {
  value: SelectionType;
  onChange: (value: SelectionType) => void;
  /** Its name, when no label around it gives one. */
  label?: string;
}

export function SelectionTypeSelect({ value, onChange, label }: SelectionTypeSelectProps) {
  return (
    <select
      aria-label={label}
      value={value}
      onChange={(e) => onChange(e.target.value as SelectionType)}
    >
      <option value="single">{selectionTypeLabel("single")}</option>
      <option value="multiple">{selectionTypeLabel("multiple")}</option>
    </select>
  );
}

/** The "Required" on/off switch of a group form. */
export function RequiredSwitch({
  checked,
  onChange,
}: {
  checked: boolean;
  onChange: (checked: boolean) => void;
}) {
  return (
    <label className="modifier-dialog__switch">
      <input
        type="checkbox"
        role="switch"
        checked={checked}
        onChange={(e) => onChange(e.target.checked)}
      />
      <span>Required</span>
    </label>
  );
}
