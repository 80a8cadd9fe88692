// One saved printer: its name, address, paper size and method, its state,
// the categories it takes, and its actions.
import { Bluetooth, Network, Printer, Trash2, Usb } from "lucide-react";
import { useLanguage } from "../../../context/LanguageContext";
import type { SavedPrinter } from "../../../types/printer";
import { DEFAULT_PAPER_SIZE, methodText } from "../../../utils/printerSetupRules";

export interface PrinterCardProps {
  printer: SavedPrinter;
  busy: boolean;
  onReconnect: () => void;
  onPreferences: () => void;
  onMethod: () => void;
  onTest: () => void;
  onLogoTest: () => void;
  onRemove: () => void;
}

const ICONS = { bluetooth: Bluetooth, usb: Usb, network: Network, system: Printer };

export function PrinterCard(props: PrinterCardProps) {
  const { printer, busy } = props;
  const { t } = useLanguage();
  const Icon = ICONS[printer.type] ?? Printer;
  const method =
    !printer.printMethod || printer.printMethod === "all"
      ? t("settings.all")
      : methodText(printer.printMethod);
  const detail = [printer.address, printer.paperSize ?? DEFAULT_PAPER_SIZE, method].join(" • ");
  return (
    <li className="printer-card" aria-label={printer.name}>
      <div className="printer-card__head">
        <Icon size={20} aria-hidden="true" />
        <div>
          <strong>{printer.name}</strong>
          <p className="printer-card__detail">{detail}</p>
        </div>
        <span
          className={`printer-card__badge printer-card__badge--${printer.isConnected ? "on" : "off"}`}
        >
          {printer.isConnected ? t("settings.statusConnected") : t("settings.statusDisconnected")}
        </span>
      </div>
      <p className="printer-card__categories">
        <span aria-hidden="true">🍽️</span> Categories:{" "}
        {printer.categories?.length ? printer.categories.join(", ") : t("settings.allCategories")}
      </p>
      <div className="printer-card__actions">
        <button type="button" disabled={busy} onClick={props.onReconnect}>
          {t("settings.reconnect")}
        </button>
        <button type="button" onClick={props.onPreferences}>
          {t("settings.preferences")}
        </button>
        <button type="button" onClick={props.onMethod}>
          {t("settings.method")}
        </button>
        <button
          type="button"
          title={t("settings.testPrint")}
          disabled={!printer.isConnected}
          onClick={props.onTest}
        >
          {t("settings.test")}
        </button>
        <button
          type="button"
          title={t("settings.testLogo")}
          disabled={!printer.isConnected || busy}
          onClick={props.onLogoTest}
        >
          <span aria-hidden="true">🖼️</span> {t("settings.logoTest")}
        </button>
        <button
          type="button"
          title={t("settings.remove")}
          aria-label={t("settings.remove")}
          onClick={props.onRemove}
        >
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </div>
    </li>
  );
}
