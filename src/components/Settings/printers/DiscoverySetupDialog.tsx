// The first step of the Bluetooth and USB setup dialogs: what to check on
// the printer, then a search that lists the printers found.
import type { ReactNode } from "react";
import { useLanguage } from "../../../context/LanguageContext";
import { useSetupDiscovery } from "../../../hooks/printing/useSetupDiscovery";
import type { PrinterDevice, SavedPrinter } from "../../../types/printer";
import type { SetupAlert } from "../../../utils/printerSetupRules";
import { SetupSteps, useSetupFlow, type DiscoveringSetupProps } from "./PrinterSetupDialog";
import { StepActions } from "./ConfigurationSteps";
import { StepDialog } from "./StepDialog";
import "./PrinterSettings.css";

export interface DiscoverySetupDialogProps extends DiscoveringSetupProps {
  title: string;
  idleBody: ReactNode;
  searchingText: string;
  subtitle: string;
  emptyCategories: "absent" | "empty";
  rule: "one bluetooth" | "same id";
  silentAuto: boolean;
  discover: () => Promise<PrinterDevice[]>;
  empty: SetupAlert;
  failure: (error: unknown) => SetupAlert;
  paperQuestion?: (printer: SavedPrinter) => string;
}

export function DiscoverySetupDialog(props: DiscoverySetupDialogProps) {
  const { t } = useLanguage();
  const flow = useSetupFlow(props, props.emptyCategories);
  const { searching, discover } = useSetupDiscovery({
    isOpen: props.isOpen,
    autoDiscover: props.autoDiscover ?? false,
    silentAuto: props.silentAuto,
    discover: props.discover,
    onFound: flow.setFound,
    onEmpty: () => flow.alerts.show(props.empty),
    onFailure: (error) => flow.alerts.show(props.failure(error)),
  });

  const firstStep = (
    <StepDialog title={props.title} onClose={flow.close}>
      {searching ? (
        <div className="printer-setup__searching" role="status">
          <span className="printer-setup__spinner" aria-hidden="true" />
          <p>{props.searchingText}</p>
        </div>
      ) : (
        props.idleBody
      )}
      <StepActions
        onCancel={flow.close}
        primary={searching ? t("settings.discovering") : t("settings.discover")}
        onPrimary={discover}
        primaryDisabled={searching}
      />
    </StepDialog>
  );

  return (
    <SetupSteps
      {...props}
      flow={flow}
      rule={props.rule}
      subtitle={props.subtitle}
      paperQuestion={props.paperQuestion}
      firstStep={firstStep}
    />
  );
}
