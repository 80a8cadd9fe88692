// The bill settings card: which optional parts the bill prints and its format.
import { Receipt } from "lucide-react";
import type { BillPrinterConfig } from "../../config/printerFormats";
import { useLanguage } from "../../context/LanguageContext";
import { CanvasCard, CanvasRow, FormatRow, SaveButton, YesNoChoice } from "./CanvasControls";

export interface BillSettingsCardProps {
  bill: BillPrinterConfig;
  onBillChange: (fields: Partial<BillPrinterConfig>) => void;
  highSpeed: boolean;
  saving: boolean;
  onSave: () => void;
}

export function BillSettingsCard({
  bill,
  onBillChange,
  highSpeed,
  saving,
  onSave,
}: BillSettingsCardProps) {
  const { t } = useLanguage();
  const switches: [icon: string, label: string, field: keyof BillPrinterConfig][] = [
    ["🖼️", t("settings.billLogoToggle"), "show_logo"],
    ["📍", t("settings.billAddressToggle"), "show_address"],
    ["📝", "Item Name Single Line", "item_name_single_line"],
    ["📱", "Print Mobile Number on Bill", "show_mobile"],
  ];
  return (
    <CanvasCard title={t("settings.billPrintSettings")} icon={Receipt} delay={0.2}>
      {switches.map(([icon, label, field]) => (
        <CanvasRow key={field} icon={icon} label={label}>
          <YesNoChoice
            label={label}
            value={bill[field] === true}
            noYes={highSpeed && field === "show_logo"}
            onChange={(value) => onBillChange({ [field]: value })}
          />
        </CanvasRow>
      ))}
      <FormatRow kind="bill" value={bill.format} onChange={(format) => onBillChange({ format })} />
      <SaveButton saving={saving} onSave={onSave} />
    </CanvasCard>
  );
}
