// What the three setup dialogs share: the found printers, the three
// configuration steps, the save by the dialog's rule and the alert box.
// No command is sent to a printer; it is saved as connected and the status
// checks settle its real state. Error, warning and info alerts close by
// themselves after 3000 ms.
import { useCallback, useEffect, useState, type ReactNode } from "react";
import { useAlertQueue, type AlertQueue } from "../../../hooks/useAlertQueue";
import { useCategoryOffer } from "../../../hooks/settings/useCategoryOffer";
import { usePrinterSteps, type PrinterSteps } from "../../../hooks/printing/usePrinterSteps";
import { PRINTER_STATUS_UPDATE_EVENT, updateSavedPrinters } from "../../../services/printerService";
import type { PrinterDevice, SavedPrinter } from "../../../types/printer";
import { saveFailure, savedPrinterOf } from "../../../utils/printerSetupRules";
import { FuturisticAlert } from "../../FuturisticAlert";
import { CategoryStep, PaperSizeStep, PrintMethodStep } from "./ConfigurationSteps";
import { DiscoveredPrintersDialog } from "./DiscoveredPrintersDialog";

const SETUP_ALERT_CLOSE_MS = 3000;

export interface PrinterSetupProps {
  isOpen: boolean;
  /** Called whenever the dialog closes. */
  onClose: () => void;
  /** Called with the saved record after a save, before `onClose`. */
  onSuccess: (printer: SavedPrinter) => void;
}

export interface DiscoveringSetupProps extends PrinterSetupProps {
  /** Discover once, 500 ms after the dialog is shown. */
  autoDiscover?: boolean;
}

export type SaveRule = "one bluetooth" | "same id";

export interface SetupFlow {
  steps: PrinterSteps;
  alerts: AlertQueue;
  found: PrinterDevice[];
  setFound: (printers: PrinterDevice[]) => void;
  close: () => void;
}

/** The state of one dialog; everything returns to its start value when the dialog is hidden. */
export function useSetupFlow(props: PrinterSetupProps, emptyCategories: "absent" | "empty") {
  const { isOpen, onClose } = props;
  const steps = usePrinterSteps(emptyCategories);
  const alerts = useAlertQueue();
  const [found, setFound] = useState<PrinterDevice[]>([]);
  const { reset } = steps;

  useEffect(() => {
    if (!isOpen) {
      reset();
      setFound([]);
    }
  }, [isOpen, reset]);

  const close = useCallback(() => {
    reset();
    setFound([]);
    onClose();
  }, [reset, onClose]);

  return { steps, alerts, found, setFound, close } satisfies SetupFlow;
}

export interface SetupStepsProps extends PrinterSetupProps {
  flow: SetupFlow;
  rule: SaveRule;
  subtitle: string;
  paperQuestion?: (printer: SavedPrinter) => string;
  /** The dialog's first step, shown while no printer is being configured. */
  firstStep: ReactNode;
}

/** Found printers (when any), the three steps and the alert box of a setup dialog. */
export function SetupSteps(props: SetupStepsProps) {
  const { isOpen, onSuccess, onClose, flow, rule, subtitle, paperQuestion, firstStep } = props;
  const { steps, alerts, found, setFound, close } = flow;
  const offer = useCategoryOffer(isOpen);
  if (!isOpen) return null;

  const save = () => {
    const configured = steps.confirmMethod();
    if (!configured) return;
    const printer: SavedPrinter = { ...configured, isConnected: true, status: "Connected" };
    try {
      updateSavedPrinters((saved) => [
        ...saved.filter((p) =>
          rule === "one bluetooth" ? p.type !== "bluetooth" : p.id !== printer.id,
        ),
        printer,
      ]);
    } catch (error) {
      alerts.show(saveFailure(error));
      return;
    }
    window.dispatchEvent(new Event(PRINTER_STATUS_UPDATE_EVENT));
    steps.reset();
    setFound([]);
    onSuccess(printer);
    onClose();
  };

  const { printer, step } = steps;
  let shown: ReactNode = firstStep;
  if (printer && step === "paper") {
    shown = (
      <PaperSizeStep
        question={paperQuestion?.(printer)}
        value={steps.paperSize}
        onChange={steps.setPaperSize}
        onConfirm={steps.confirmPaper}
        onCancel={close}
      />
    );
  } else if (step === "categories") {
    shown = (
      <CategoryStep
        variant="dialog"
        offer={offer}
        chosen={steps.chosen}
        onToggle={steps.toggleCategory}
        onConfirm={() => steps.confirmCategories(false)}
        onSkip={() => steps.confirmCategories(false)}
        onCancel={close}
      />
    );
  } else if (step === "method") {
    shown = (
      <PrintMethodStep
        value={steps.method}
        onChange={steps.setMethod}
        onConfirm={save}
        onCancel={close}
      />
    );
  } else if (found.length > 0) {
    shown = (
      <DiscoveredPrintersDialog
        printers={found}
        subtitle={() => subtitle}
        onConnect={(device) => steps.begin(savedPrinterOf(device), "paper")}
        onClose={close}
      />
    );
  }

  const alert = alerts.current;
  return (
    <>
      {shown}
      <FuturisticAlert
        key={alerts.key}
        isOpen={alert !== null}
        onClose={alerts.dismiss}
        type={alert?.type ?? "info"}
        title={alert?.title ?? ""}
        message={alert?.message ?? ""}
        showLogo
        autoClose={alert && alert.type !== "success" ? SETUP_ALERT_CLOSE_MS : 0}
      />
    </>
  );
}
