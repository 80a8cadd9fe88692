// The printers a discovery found, each with a "Connect" button.
import { useLanguage } from "../../../context/LanguageContext";
import type { PrinterDevice } from "../../../types/printer";
import { StepDialog } from "./StepDialog";

export interface DiscoveredPrintersDialogProps {
  printers: readonly PrinterDevice[];
  /** The line under a printer's name, such as "Bluetooth Device". */
  subtitle: (printer: PrinterDevice) => string;
  connectDisabled?: boolean;
  onConnect: (printer: PrinterDevice) => void;
  onClose: () => void;
}

export function DiscoveredPrintersDialog(props: DiscoveredPrintersDialogProps) {
  const { printers, subtitle, connectDisabled, onConnect, onClose } = props;
  const { t } = useLanguage();
  return (
    <StepDialog title={t("settings.discoveredPrinters")} onClose={onClose}>
      {printers.length === 0 ? (
        <p className="printer-step__empty">{t("settings.noPrintersDiscovered")}</p>
      ) : (
        <ul className="printer-found">
          {printers.map((printer) => (
            <li key={printer.id} className="printer-found__row" aria-label={printer.name}>
              <div>
                <strong>{printer.name}</strong>
                <span>{subtitle(printer)}</span>
                <small>{printer.address}</small>
              </div>
              <button
                type="button"
                className="printer-step__primary"
                disabled={connectDisabled}
                onClick={() => onConnect(printer)}
              >
                {t("settings.connect")}
              </button>
            </li>
          ))}
        </ul>
      )}
      <footer className="printer-step__actions">
        <button type="button" onClick={onClose}>
          {t("settings.close")}
        </button>
      </footer>
    </StepDialog>
  );
}
