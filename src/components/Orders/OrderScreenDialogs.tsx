// Dialogs both order screens draw alike: the screen's alert and the three
// printer set-up dialogs that Ctrl+B, Ctrl+U and Ctrl+N open. The Bluetooth
// and USB ones search by themselves once shown, as the dashboard's do.
import { useToast } from "../../hooks/useToast";
import { ORDER_ALERT_CLOSE_MS, type OrderAlerts } from "../../hooks/orders/useOrderAlert";
import type { OrderDialogs } from "../../hooks/orders/useOrderDialogs";
import type { SavedPrinter } from "../../types/printer";
import { FuturisticAlert } from "../FuturisticAlert";
import { BluetoothPrinterSetup } from "../Settings/printers/BluetoothPrinterSetup";
import { NetworkPrinterSetup } from "../Settings/printers/NetworkPrinterSetup";
import { USBPrinterSetup } from "../Settings/printers/USBPrinterSetup";

/**
 * The screen's alert: a confirmation waits for its answer, any other alert
 * closes by itself. Closing closes the alert shown, not one its own
 * confirmed action put up meanwhile.
 */
export function OrderScreenAlert({ alerts }: { alerts: OrderAlerts }) {
  const { alertState } = alerts;
  return (
    <FuturisticAlert
      isOpen={alertState.isOpen}
      onClose={() => alerts.closeAlertOf(alertState)}
      type={alertState.type}
      title={alertState.title}
      message={alertState.message}
      showLogo
      autoClose={alertState.showCancel ? 0 : ORDER_ALERT_CLOSE_MS}
      cancelText={alertState.showCancel ? "Cancel" : undefined}
      confirmText="Yes, Proceed"
      onConfirm={alertState.onConfirm}
    />
  );
}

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
