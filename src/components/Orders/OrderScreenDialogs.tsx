// The alert both order screens draw alike. Their printer set-up dialogs are
// components/Settings/printers/PrinterSetupShortcuts.tsx.
import { ORDER_ALERT_CLOSE_MS, type OrderAlerts } from "../../hooks/orders/useOrderAlert";
import { FuturisticAlert } from "../FuturisticAlert";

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
