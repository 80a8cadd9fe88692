// Adds a USB printer without the settings page; a saved printer with the
// same id is replaced (moved to the end), others are kept.
import { printerService } from "../../../services/printerService";
import { noUsbPrinters, usbDialogFailure } from "../../../utils/printerSetupRules";
import { DiscoverySetupDialog } from "./DiscoverySetupDialog";
import type { DiscoveringSetupProps } from "./PrinterSetupDialog";

export function USBPrinterSetup(props: DiscoveringSetupProps) {
  return (
    <DiscoverySetupDialog
      {...props}
      title="USB Printer Discovery"
      idleBody={
        <>
          <p className="printer-setup__lines">
            {
              "Ready to search for connected USB thermal printers.\n\nMake sure your printer is:\n• Connected via USB cable\n• Powered on\n• Drivers installed"
            }
          </p>
          <p className="printer-step__hint">
            Tip: If discovery fails, check USB connection and try reconnecting the cable.
          </p>
        </>
      }
      searchingText="Searching for USB printers... Please wait."
      subtitle="USB Device"
      emptyCategories="absent"
      rule="same id"
      silentAuto={false}
      discover={() => printerService.discoverUSBPrinters()}
      empty={noUsbPrinters(false)}
      failure={usbDialogFailure}
    />
  );
}
