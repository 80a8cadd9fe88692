// The KOT settings card: the quick-bill action and the default number of
// KOT copies (both kept in the restaurant preferences), the KOT's logo and
// address switches and its format.
import { FileText } from "lucide-react";
import type { KotPrinterConfig } from "../../config/printerFormats";
import { useLanguage } from "../../context/LanguageContext";
import type { TranslationKey } from "../../utils/translations/types";
import { Select } from "../ui/Select";
import { TextField } from "../ui/TextField";
import { CanvasCard, CanvasRow, FormatRow, SaveButton, YesNoChoice } from "./CanvasControls";

const MIN_KOT_COPIES = 1;
const MAX_KOT_COPIES = 5;

/** The quick-bill actions as stored, with the texts they show as. */
const QUICK_BILL_CHOICES: [value: string, text: TranslationKey][] = [
  ["Ask every Time", "settings.askEveryTime"],
  ["Only Quick Bill", "settings.billOnly"],
  ["Quick Bill + KOT", "settings.billAndKot"],
];

/** A typed number of copies, held to 1..5; an empty or unreadable field counts as 1. */
function heldCopies(typed: string): number {
  const copies = Number.parseInt(typed, 10);
  if (Number.isNaN(copies)) return MIN_KOT_COPIES;
  return Math.min(MAX_KOT_COPIES, Math.max(MIN_KOT_COPIES, copies));
}

export interface KotSettingsCardProps {
  kot: KotPrinterConfig;
  onKotChange: (fields: Partial<KotPrinterConfig>) => void;
  quickBillAction: string;
  onQuickBillActionChange: (action: string) => void;
  copies: number;
  onCopiesChange: (copies: number) => void;
  highSpeed: boolean;
  saving: boolean;
  onSave: () => void;
}

export function KotSettingsCard(props: KotSettingsCardProps) {
  const { kot, onKotChange, highSpeed } = props;
  const { t } = useLanguage();
  const known = QUICK_BILL_CHOICES.some(([value]) => value === props.quickBillAction);
  return (
    <CanvasCard title={t("settings.kotPrintSettings")} icon={FileText} delay={0.1}>
      <CanvasRow icon="⚡" label={t("settings.quickBillAction")}>
        <Select
          aria-label={t("settings.quickBillAction")}
          value={props.quickBillAction}
          onChange={(event) => props.onQuickBillActionChange(event.target.value)}
        >
          {/* An action saved by other means shows as it is, not as the first choice. */}
          {!known && (
            <option value={props.quickBillAction} disabled>
              {props.quickBillAction}
            </option>
          )}
          {QUICK_BILL_CHOICES.map(([value, text]) => (
            <option key={value} value={value}>
              {t(text)}
            </option>
          ))}
        </Select>
      </CanvasRow>
      <CanvasRow icon="📋" label={t("settings.defaultKotCopies")}>
        <TextField
          type="number"
          aria-label={t("settings.defaultKotCopies")}
          min={MIN_KOT_COPIES}
          max={MAX_KOT_COPIES}
          step={1}
          value={props.copies}
          onChange={(event) => props.onCopiesChange(heldCopies(event.target.value))}
        />
      </CanvasRow>
      <CanvasRow icon="🖼️" label={t("settings.printRestaurantLogoKOT")}>
        <YesNoChoice
          label={t("settings.printRestaurantLogoKOT")}
          value={kot.show_logo}
          noYes={highSpeed}
          onChange={(show_logo) => onKotChange({ show_logo })}
        />
      </CanvasRow>
      <CanvasRow icon="📍" label={t("settings.kotAddressToggle")}>
        <YesNoChoice
          label={t("settings.kotAddressToggle")}
          value={kot.show_address}
          onChange={(show_address) => onKotChange({ show_address })}
        />
      </CanvasRow>
      <FormatRow kind="kot" value={kot.format} onChange={(format) => onKotChange({ format })} />
      <SaveButton saving={props.saving} onSave={props.onSave} />
    </CanvasCard>
  );
}
