// What to print with a bill when the restaurant asks every time. It has no
// close or cancel control: it goes away once the pick has printed or failed.
// While a pick runs both buttons are disabled and the picked one says so.
import { LoaderCircle, Printer } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { KotChoiceDialogState, PrintChoice } from "../../hooks/orders/useOrderDialogs";
import type { TranslationKey } from "../../utils/translations/types";
import { Dialog } from "../ui/Dialog";

const CHOICES: [PrintChoice, TranslationKey][] = [
  ["bill-only", "printing.billOnly"],
  ["bill-kot", "printing.billAndKot"],
];

export function KotChoiceDialog({ state }: { state: KotChoiceDialogState }) {
  const { t } = useLanguage();
  if (!state.isOpen) return null;
  const title = t("printing.kotChoice");
  return (
    <Dialog
      backdropClassName="orders-dialog__backdrop orders-dialog__backdrop--top"
      label={title}
      className="orders-dialog"
    >
      <Printer size={40} aria-hidden="true" className="kot-choice__icon" />
      <h3>{title}</h3>
      <p>{t("printing.selectPrintType")}</p>
      {CHOICES.map(([choice, label]) => {
        const busy = state.loading && state.loadingChoice === choice;
        return (
          <button
            key={choice}
            type="button"
            className={state.loading && !busy ? "kot-choice--dimmed" : undefined}
            disabled={state.loading}
            onClick={() => state.onChoice?.(choice)}
          >
            {busy ? (
              <>
                <LoaderCircle className="kot-choice__spinner" size={16} aria-hidden="true" />
                {t("orders.processing")}
              </>
            ) : (
              t(label)
            )}
          </button>
        );
      })}
    </Dialog>
  );
}
