// The three printer set-up dialogs as both order screens open them with
// Ctrl+B, Ctrl+U and Ctrl+N. The Bluetooth and USB ones search by themselves
// once shown, as the dashboard's do.
import type { OrderDialogs } from "../../../hooks/orders/useOrderDialogs";
import { useToast } from "../../../hooks/useToast";
import type { SavedPrinter } from "../../../types/printer";
import { BluetoothPrinterSetup } from "./BluetoothPrinterSetup";
import { NetworkPrinterSetup } from "./NetworkPrinterSetup";
import { USBPrinterSetup } from "./USBPrinterSetup";

export function PrinterSetupDialogs({ dialogs }: { dialogs: OrderDialogs }) {
  const toast = useToast();
  const { setShowBluetoothSetup, setShowUSBSetup, setShowNetworkSetup } = dialogs;
  const printerReady = (close: (open: boolean) => void) => (printer: SavedPrinter) => {
    toast.success("Printer Connected", `${printer.name} is now ready to use.`);
    close(false);
  };
  return (
    <>
      <BluetoothPrinterSetup
        isOpen={dialogs.showBluetoothSetup}
        onClose={() => setShowBluetoothSetup(false)}
        onSuccess={printerReady(setShowBluetoothSetup)}
        autoDiscover
      />
      <USBPrinterSetup
        isOpen={dialogs.showUSBSetup}
        onClose={() => setShowUSBSetup(false)}
        onSuccess={printerReady(setShowUSBSetup)}
        autoDiscover
      />
      <NetworkPrinterSetup
        isOpen={dialogs.showNetworkSetup}
        onClose={() => setShowNetworkSetup(false)}
        onSuccess={printerReady(setShowNetworkSetup)}
      />
    </>
  );
}
