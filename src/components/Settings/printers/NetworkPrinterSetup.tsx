// Adds a network printer by its address, without the settings page. Every
// opening, and every save, starts at the empty address step; address errors
// keep the dialog there.
import { useEffect, useState } from "react";
import { useLanguage } from "../../../context/LanguageContext";
import { printerService } from "../../../services/printerService";
import { addByAddress } from "../../../utils/printerSetupRules";
import { AddressField } from "./AddressField";
import { SetupSteps, useSetupFlow, type PrinterSetupProps } from "./PrinterSetupDialog";
import { StepDialog } from "./StepDialog";
import "./PrinterSettings.css";

export function NetworkPrinterSetup(props: PrinterSetupProps) {
  const { t } = useLanguage();
  const [field, setField] = useState("");
  const [adding, setAdding] = useState(false);
  const flow = useSetupFlow(props, "absent");
  useEffect(() => {
    if (!props.isOpen) setField("");
  }, [props.isOpen]);

  const add = () => {
    setAdding(true);
    try {
      const outcome = addByAddress(field, printerService.getSavedPrinters(), Date.now(), "info");
      if ("printer" in outcome) {
        setField("");
        flow.steps.begin(outcome.printer, "paper");
      } else {
        flow.alerts.show(outcome.alert);
        if (outcome.clear) setField("");
      }
    } finally {
      setAdding(false);
    }
  };

  const firstStep = (
    <StepDialog title={t("settings.addNetworkPrinter")} onClose={flow.close}>
      <AddressField value={field} onChange={setField} onEnter={add} />
      <footer className="printer-step__actions">
        <button type="button" onClick={flow.close}>
          {t("settings.cancel")}
        </button>
        <button
          type="button"
          className="printer-step__primary"
          disabled={adding || field.trim() === ""}
          onClick={add}
        >
          {adding ? t("settings.adding") : t("settings.addPrinter")}
        </button>
      </footer>
    </StepDialog>
  );

  return <SetupSteps {...props} flow={flow} rule="same id" subtitle="" firstStep={firstStep} />;
}
