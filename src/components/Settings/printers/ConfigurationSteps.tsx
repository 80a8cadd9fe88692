// The three configuration steps of a printer, shared by the settings
// section and the setup dialogs: paper size, kitchen categories, print method.
// Each step only shows and reports choices; its owner keeps the state.
import { Check } from "lucide-react";
import { useLanguage } from "../../../context/LanguageContext";
import type { CategoryOffer } from "../../../hooks/settings/useCategoryOffer";
import { PRINT_METHODS } from "../../../services/printerService";
import type { PaperSize, PrintMethod } from "../../../types/printer";
import {
  PAPER_SIZE_CHOICES,
  categorySummary,
  dialogCategorySummary,
} from "../../../utils/printerSetupRules";
import { StepDialog } from "./StepDialog";

export interface Choice<T extends string> {
  value: T;
  label: string;
  description: string;
}

/** Choices with a label and a description, one of them checked. */
function ChoiceList<T extends string>(props: {
  choices: readonly Choice<T>[];
  value: T;
  onChange: (value: T) => void;
  className: string;
}) {
  return (
    <div className={props.className} role="radiogroup">
      {props.choices.map((choice) => (
        <button
          key={choice.value}
          type="button"
          role="radio"
          aria-checked={props.value === choice.value}
          className="printer-step__choice"
          onClick={() => props.onChange(choice.value)}
        >
          <strong>{choice.label}</strong>
          <span>{choice.description}</span>
        </button>
      ))}
    </div>
  );
}

export interface StepActionsProps {
  onCancel: () => void;
  primary: string;
  onPrimary: () => void;
  primaryDisabled?: boolean;
}

/** "Cancel" and the step's primary button. */
export function StepActions({ onCancel, primary, onPrimary, primaryDisabled }: StepActionsProps) {
  const { t } = useLanguage();
  return (
    <footer className="printer-step__actions">
      <button type="button" onClick={onCancel}>
        {t("settings.cancel")}
      </button>
      <button
        type="button"
        className="printer-step__primary"
        disabled={primaryDisabled}
        onClick={onPrimary}
      >
        {primary}
      </button>
    </footer>
  );
}

export interface PaperSizeStepProps {
  question?: string;
  value: PaperSize;
  onChange: (size: PaperSize) => void;
  onConfirm: () => void;
  onCancel: () => void;
}

export function PaperSizeStep({
  question,
  value,
  onChange,
  onConfirm,
  onCancel,
}: PaperSizeStepProps) {
  const { t } = useLanguage();
  return (
    <StepDialog title={t("settings.selectPaperSize")} onClose={onCancel}>
      <p>{question ?? t("settings.paperWidthQuestion")}</p>
      <ChoiceList
        className="printer-step__choices"
        choices={PAPER_SIZE_CHOICES}
        value={value}
        onChange={onChange}
      />
      <StepActions onCancel={onCancel} primary={t("settings.confirm")} onPrimary={onConfirm} />
    </StepDialog>
  );
}

export interface CategoryStepProps {
  /** "section": Skip and Confirm Selection side by side; "dialog": one button and Cancel. */
  variant: "section" | "dialog";
  offer: CategoryOffer;
  chosen: readonly string[];
  onToggle: (category: string) => void;
  onConfirm: () => void;
  onSkip: () => void;
  onCancel: () => void;
}

export function CategoryStep(props: CategoryStepProps) {
  const { variant, offer, chosen, onToggle, onConfirm, onSkip, onCancel } = props;
  const { t } = useLanguage();
  const nothing = chosen.length === 0;
  return (
    <StepDialog title={t("settings.selectKitchenCategories")} closeMark="✕" onClose={onCancel} wide>
      <p>Select which menu categories this printer should handle.</p>
      <p className="printer-step__hint">
        Useful for kitchen separation (e.g., one printer for beverages, another for food).
      </p>
      {offer.menuSets.length > 0 && (
        <label className="printer-step__field">
          Menu Set
          <select value={offer.menuSet} onChange={(e) => offer.setMenuSet(e.target.value)}>
            {offer.menuSets.map((set) => (
              <option key={set} value={set}>
                {set}
              </option>
            ))}
          </select>
        </label>
      )}
      {offer.categories.length === 0 ? (
        <p className="printer-step__empty">
          No menu categories found. Please add menu items first.
        </p>
      ) : (
        <div className="printer-step__categories">
          {offer.categories.map((category) => {
            const on = chosen.includes(category);
            return (
              <button
                key={category}
                type="button"
                aria-pressed={on}
                className="printer-step__category"
                onClick={() => onToggle(category)}
              >
                {on && <Check size={14} aria-hidden="true" />}
                {category}
              </button>
            );
          })}
        </div>
      )}
      {!nothing && (
        <p className="printer-step__summary" role="status">
          {variant === "section" ? categorySummary(chosen) : dialogCategorySummary(chosen.length)}
        </p>
      )}
      {variant === "section" ? (
        <footer className="printer-step__actions">
          <button
            type="button"
            title="This printer will print all items regardless of category"
            onClick={onSkip}
          >
            {t("settings.skipPrintAll")}
          </button>
          <button
            type="button"
            className="printer-step__primary"
            disabled={nothing}
            onClick={onConfirm}
          >
            {t("settings.confirmSelection")}
          </button>
        </footer>
      ) : (
        <StepActions
          onCancel={onCancel}
          primary={nothing ? t("settings.skipPrintAll") : t("settings.confirmSelection")}
          onPrimary={nothing ? onSkip : onConfirm}
        />
      )}
    </StepDialog>
  );
}

export interface PrintMethodStepProps {
  value: PrintMethod;
  onChange: (method: PrintMethod) => void;
  onConfirm: () => void;
  onCancel: () => void;
}

export function PrintMethodStep({ value, onChange, onConfirm, onCancel }: PrintMethodStepProps) {
  const { t } = useLanguage();
  return (
    <StepDialog title={t("settings.selectPrintMethod")} closeMark="✕" onClose={onCancel} wide>
      <p>{t("settings.whenToUsePrinter")}</p>
      <p className="printer-step__hint">
        Select which operations will trigger printing on this device.
      </p>
      <ChoiceList
        className="printer-step__methods"
        choices={PRINT_METHODS}
        value={value}
        onChange={onChange}
      />
      <StepActions onCancel={onCancel} primary={t("settings.confirm")} onPrimary={onConfirm} />
    </StepDialog>
  );
}
