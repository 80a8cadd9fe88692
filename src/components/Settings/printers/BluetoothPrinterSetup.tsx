// Adds a Bluetooth printer without the settings page. At most one Bluetooth
// printer stays saved: saving one drops every other. Its automatic discovery
// is silent; nothing chosen at the category step is saved as an empty list.
import { bluetoothPrinterService } from "../../../services/bluetoothPrinterService";
import { NO_BLUETOOTH_PRINTERS, bluetoothDiscoveryFailure } from "../../../utils/printerSetupRules";
import { DiscoverySetupDialog } from "./DiscoverySetupDialog";
import type { DiscoveringSetupProps } from "./PrinterSetupDialog";

export function BluetoothPrinterSetup(props: DiscoveringSetupProps) {
  return (
    <DiscoverySetupDialog
      {...props}
      title="Bluetooth Printer Setup"
      idleBody={
        <>
          <p className="printer-setup__lines">
            {
              "Ready to search for nearby Bluetooth thermal printers.\n\nMake sure your printer is:\n• Powered on\n• In pairing/discoverable mode\n• Within range (2-10 meters)"
            }
          </p>
          <p className="printer-step__hint">
            Tip: If discovery fails, try waiting a few seconds after opening this dialog, then click
            Discover again.
          </p>
        </>
      }
      searchingText="Searching for Bluetooth printers... Please wait."
      subtitle="Bluetooth Device"
      emptyCategories="empty"
      rule="one bluetooth"
      silentAuto
      discover={() => bluetoothPrinterService.discoverPrinters()}
      empty={NO_BLUETOOTH_PRINTERS}
      failure={(error) => bluetoothDiscoveryFailure(error, "printer")}
      paperQuestion={(printer) => `Select the paper width for ${printer.name}`}
    />
  );
}
