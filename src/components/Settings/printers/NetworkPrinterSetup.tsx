// Adds a network printer by its address, without the settings page. Every
// opening, and every save, starts at the empty address step; address errors
// keep the dialog there.
import { useEffect, useState } from "react";
import { useLanguage } from "../../../context/LanguageContext";
import { printerService } from "../../../services/printerService";
import { addByAddress } from "../../../utils/printerSetupRules";
import { AddressField } from "./AddressField";
import { SetupSteps, useSetupFlow, type PrinterSetupProps } from "./PrinterSetupDialog";
import { StepActions } from "./ConfigurationSteps";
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
      <StepActions
        onCancel={flow.close}
        primary={adding ? t("settings.adding") : t("settings.addPrinter")}
        onPrimary={add}
        primaryDisabled={adding || field.trim() === ""}
      />
    </StepDialog>
  );

  return <SetupSteps {...props} flow={flow} rule="same id" subtitle="" firstStep={firstStep} />;
}
