// The printer section of the settings: on the left the ways to find a
// printer, on the right a card per saved printer. Adding a printer runs the
// three configuration steps and saves it in the saved list (in place when
// its id is there, else at the end); a discovered printer that is saved
// already keeps its configuration until the steps change it. Alerts stay
// until dismissed. While one of the section's dialogs is open the frame's
// keys stop before they reach the frame.
import { useState } from "react";
import { useLanguage } from "../../../context/LanguageContext";
import { useAlertQueue } from "../../../hooks/useAlertQueue";
import { useCategoryOffer } from "../../../hooks/settings/useCategoryOffer";
import { useFrameKeyGuard } from "../../../hooks/useFrameKeys";
import { usePrinterCardActions } from "../../../hooks/printing/usePrinterCardActions";
import { usePrinterSteps } from "../../../hooks/printing/usePrinterSteps";
import { useSavedPrinterList } from "../../../hooks/printing/useSavedPrinterList";
import { bluetoothPrinterService } from "../../../services/bluetoothPrinterService";
import { printerMonitor } from "../../../services/printerMonitor";
import {
  PRINTER_STATUS_UPDATE_EVENT,
  printerService,
  updateSavedPrinters,
} from "../../../services/printerService";
import type { PrinterDevice } from "../../../types/printer";
import {
  capitalised,
  configuredMessage,
  saveFailure,
  savedPrinterOf,
  withSavedConfiguration,
} from "../../../utils/printerSetupRules";
import { FuturisticAlert } from "../../FuturisticAlert";
import { CategoryStep, PaperSizeStep, PrintMethodStep } from "./ConfigurationSteps";
import { DiscoveredPrintersDialog } from "./DiscoveredPrintersDialog";
import {
  AddNetworkPrinterButton,
  BluetoothDiscoveryButton,
  NetworkDiscoveryButton,
  USBDiscoveryButton,
} from "./DiscoveryControls";
import { PrinterCard } from "./PrinterCard";
import "./PrinterSettings.css";
import { errorText } from "../../../utils/errorText";

export function SettingsPrinterConfiguration() {
  const { t } = useLanguage();
  const alerts = useAlertQueue();
  const list = useSavedPrinterList();
  const actions = usePrinterCardActions(list, alerts.show);
  const steps = usePrinterSteps("absent");
  const offer = useCategoryOffer(true);
  const [found, setFound] = useState<PrinterDevice[] | null>(null);
  useFrameKeyGuard(found !== null || steps.step !== null || alerts.current !== null);

  const connectFound = (device: PrinterDevice) =>
    actions.whileBusy(async () => {
      const printer = withSavedConfiguration(
        savedPrinterOf(device),
        printerService.getSavedPrinters(),
      );
      const bluetooth = printer.type === "bluetooth";
      if (!bluetooth && printer.type !== "usb" && printer.type !== "network") {
        alerts.show({
          type: "error",
          title: "Unsupported Type",
          message: "Unsupported printer type",
        });
        return;
      }
      try {
        const connected = bluetooth
          ? await bluetoothPrinterService.connect(printer)
          : await printerService.connectPrinter(printer);
        if (!connected) {
          alerts.show({
            type: "error",
            title: "Connection Failed",
            message: bluetooth
              ? "Failed to connect to Bluetooth printer. Please try again."
              : "Failed to connect to printer. Please check the connection and try again.",
          });
          return;
        }
        // A USB or network printer is saved by now; the cards show it at once.
        if (!bluetooth) list.refresh();
        setFound(null);
        steps.begin(printer, "paper");
      } catch (error) {
        alerts.show({
          type: "error",
          title: "Connection Failed",
          message: errorText(error, String(error)),
        });
      }
    });

  // A list that cannot be written leaves everything as it was, the method
  // step included, so the user can try again or cancel.
  const save = () => {
    const printer = steps.confirmMethod();
    if (!printer) return;
    try {
      updateSavedPrinters((saved) =>
        saved.some((p) => p.id === printer.id)
          ? saved.map((p) => (p.id === printer.id ? printer : p))
          : [...saved, printer],
      );
    } catch (error) {
      alerts.show(saveFailure(error));
      return;
    }
    steps.reset();
    list.refresh();
    window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));
    if (printer.type === "bluetooth" && printer.isConnected)
      printerMonitor.startMonitoring(printer);
    alerts.show({
      type: "success",
      title: "Printer Configured",
      message: configuredMessage(printer),
    });
  };

  return (
    <div className="printer-settings">
      <div className="printer-settings__column">
        <h3>{t("settings.findPrinters")}</h3>
        <BluetoothDiscoveryButton onFound={setFound} onAlert={alerts.show} />
        <USBDiscoveryButton onFound={setFound} onAlert={alerts.show} />
        <NetworkDiscoveryButton onFound={setFound} onAlert={alerts.show} />
        <AddNetworkPrinterButton
          busy={actions.busy}
          onAdded={(printer) => steps.begin(printer, "paper")}
          onAlert={alerts.show}
        />
      </div>
      <div className="printer-settings__column">
        <h3>{t("settings.selectedPrinters")}</h3>
        {list.printers.length === 0 ? (
          <p className="printer-settings__empty">{t("settings.noPrintersSelected")}</p>
        ) : (
          <ul className="printer-settings__cards">
            {list.printers.map((printer) => (
              <PrinterCard
                key={printer.id}
                printer={printer}
                busy={actions.busy}
                onReconnect={() => void actions.reconnect(printer)}
                onPreferences={() => steps.begin(printer, "categories")}
                onMethod={() => steps.begin(printer, "method")}
                onTest={() => void actions.test(printer)}
                onLogoTest={() => void actions.logoTest(printer)}
                onRemove={() => void actions.remove(printer)}
              />
            ))}
          </ul>
        )}
      </div>

      {found && (
        <DiscoveredPrintersDialog
          printers={found}
          subtitle={(p) => `${capitalised(p.type)} Device`}
          connectDisabled={actions.busy}
          onConnect={(p) => void connectFound(p)}
          onClose={() => setFound(null)}
        />
      )}
      {steps.step === "paper" && (
        <PaperSizeStep
          value={steps.paperSize}
          onChange={steps.setPaperSize}
          onConfirm={steps.confirmPaper}
          onCancel={steps.reset}
        />
      )}
      {steps.step === "categories" && (
        <CategoryStep
          variant="section"
          offer={offer}
          chosen={steps.chosen}
          onToggle={steps.toggleCategory}
          onConfirm={() => steps.confirmCategories(false)}
          onSkip={() => steps.confirmCategories(true)}
          onCancel={steps.reset}
        />
      )}
      {steps.step === "method" && (
        <PrintMethodStep
          value={steps.method}
          onChange={steps.setMethod}
          onConfirm={save}
          onCancel={steps.reset}
        />
      )}
      <FuturisticAlert
        key={alerts.key}
        isOpen={alerts.current !== null}
        onClose={alerts.dismiss}
        type={alerts.current?.type ?? "info"}
        title={alerts.current?.title ?? ""}
        message={alerts.current?.message ?? ""}
      />
    </div>
  );
}
