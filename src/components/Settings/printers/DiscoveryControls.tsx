// The section's four ways to find a printer. Each discovery keeps its own
// running flag, so two different discoveries may run at once; a found list
// goes to `onFound`, an empty result or a failure to `onAlert`.
import { useState } from "react";
import { useLanguage } from "../../../context/LanguageContext";
import { useFrameKeyGuard } from "../../../hooks/useFrameKeys";
import { bluetoothPrinterService } from "../../../services/bluetoothPrinterService";
import { printerService } from "../../../services/printerService";
import type { PrinterDevice, SavedPrinter } from "../../../types/printer";
import type { TranslationKey } from "../../../utils/translations/types";
import {
  NO_BLUETOOTH_PRINTERS,
  addByAddress,
  bluetoothDiscoveryFailure,
  noUsbPrinters,
  type SetupAlert,
} from "../../../utils/printerSetupRules";
import { AddressField } from "./AddressField";
import { StepActions } from "./ConfigurationSteps";
import { StepDialog } from "./StepDialog";
import { errorText } from "../../../utils/errorText";

export interface DiscoveryProps {
  onFound: (printers: PrinterDevice[]) => void;
  onAlert: (alert: SetupAlert) => void;
}

interface DiscoveryRowProps extends DiscoveryProps {
  label: TranslationKey;
  discover: () => Promise<PrinterDevice[]>;
  empty: SetupAlert;
  failure: (error: unknown) => SetupAlert;
}

function DiscoveryRow({ label, discover, empty, failure, onFound, onAlert }: DiscoveryRowProps) {
  const { t } = useLanguage();
  const [running, setRunning] = useState(false);
  const face = running ? t("settings.discovering") : t("settings.discover");
  const run = async () => {
    setRunning(true);
    try {
      const found = await discover();
      if (found.length === 0) onAlert(empty);
      else onFound(found);
    } catch (error) {
      onAlert(failure(error));
    } finally {
      setRunning(false);
    }
  };
  return (
    <div className="printer-settings__row">
      <span>{t(label)}</span>
      <button
        type="button"
        disabled={running}
        aria-label={`${t(label)}: ${face}`}
        onClick={() => void run()}
      >
        {face}
      </button>
    </div>
  );
}

export const BluetoothDiscoveryButton = (props: DiscoveryProps) => (
  <DiscoveryRow
    {...props}
    label="settings.bluetooth"
    discover={() => bluetoothPrinterService.discoverPrinters()}
    empty={NO_BLUETOOTH_PRINTERS}
    failure={(error) => bluetoothDiscoveryFailure(error, "Device")}
  />
);

export const USBDiscoveryButton = (props: DiscoveryProps) => (
  <DiscoveryRow
    {...props}
    label="settings.usb"
    discover={() => printerService.discoverUSBPrinters()}
    empty={noUsbPrinters(true)}
    failure={(error) => ({
      type: "error",
      title: "USB Discovery Failed",
      message: errorText(error, String(error)),
    })}
  />
);

export const NetworkDiscoveryButton = (props: DiscoveryProps) => (
  <DiscoveryRow
    {...props}
    label="settings.network"
    discover={() => printerService.discoverNetworkPrinters()}
    empty={{
      type: "info",
      title: "No Network Printers Found",
      message: 'You can manually add a printer using the "Add Network Printer" button.',
    }}
    failure={(error) => ({
      type: "error",
      title: "Network Discovery Failed",
      message: `${errorText(error, String(error))}\n\nTry manually adding the printer instead.`,
    })}
  />
);

export interface AddNetworkPrinterButtonProps {
  busy: boolean;
  onAdded: (printer: SavedPrinter) => void;
  onAlert: (alert: SetupAlert) => void;
}

/** "Add": the address dialog; a valid new address hands its record on, with no connection tried. */
export function AddNetworkPrinterButton({ busy, onAdded, onAlert }: AddNetworkPrinterButtonProps) {
  const { t } = useLanguage();
  const [open, setOpen] = useState(false);
  const [field, setField] = useState("");
  const [adding, setAdding] = useState(false);
  // The address dialog keeps the frame's keys from the frame while open.
  useFrameKeyGuard(open);

  const close = () => {
    setField("");
    setOpen(false);
  };
  const add = () => {
    setAdding(true);
    try {
      const outcome = addByAddress(field, printerService.getSavedPrinters(), Date.now(), "warning");
      if ("printer" in outcome) {
        close();
        onAdded(outcome.printer);
      } else {
        onAlert(outcome.alert);
        if (outcome.clear) close();
      }
    } finally {
      setAdding(false);
    }
  };

  return (
    <div className="printer-settings__row">
      <span>{t("settings.addNetworkPrinter")}</span>
      <button type="button" onClick={() => setOpen(true)}>
        {t("settings.add")}
      </button>
      {open && (
        <StepDialog title={t("settings.addNetworkPrinter")} onClose={close}>
          <AddressField value={field} onChange={setField} />
          <StepActions
            onCancel={close}
            primary={adding ? t("settings.adding") : t("settings.addPrinter")}
            onPrimary={add}
            primaryDisabled={adding || busy || field.trim() === ""}
          />
        </StepDialog>
      )}
    </div>
  );
}
