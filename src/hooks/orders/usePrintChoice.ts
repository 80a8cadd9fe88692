// The order screen's printer check, its printer alert and the step that
// hands a bill to the print dispatch with the restaurant's rule for a KOT
// beside a quick bill. Which saved printer takes which job is the dispatch's
// business; the screen only checks that some printer is ready.
import { useCallback } from "react";
import { useNavigate } from "react-router-dom";
import {
  offlineCustomerService,
  type HeldProfileReader,
} from "../../services/offlineCustomerService";
import { printOrderReceipt, type ReceiptData } from "../../services/printDispatch";
import { printerMonitor } from "../../services/printerMonitor";
import { printerService } from "../../services/printerService";
import type { SavedPrinter } from "../../types/printer";
import type { BillingMethod } from "../../domain/orders/billingChoice";
import { createLogger } from "../../utils/logger";
import { writePersistedCart } from "./persistedCart";
import type { OrderAlerts } from "./useOrderAlert";
import type { OrderCart } from "./useOrderCart";
import { LEGACY_KOT_SETTINGS_KEY } from "../printing/usePrinterCanvas";
import { CLOSED_KOT_CHOICE, type OrderDialogs, type PrintChoice } from "./useOrderDialogs";

const log = createLogger("Orders");

const ASK_EVERY_TIME = "Ask every Time";
const ONLY_QUICK_BILL = "Only Quick Bill";
const QUICK_BILL_AND_KOT = "Quick Bill + KOT";

/** The older values a `kotSettings` key may still hold. */
const LEGACY_ACTIONS: Readonly<Record<string, string>> = {
  "Ask EveryTime": ASK_EVERY_TIME,
  "Bill Only": ONLY_QUICK_BILL,
  "Bill + KOT": QUICK_BILL_AND_KOT,
};

export const PRINTER_ALERT_TITLE = "Printer Not Assigned";
const PRINTER_ALERT_MESSAGE = [
  "No printer is configured or assigned.",
  "",
  "Please check your printer settings:",
  "• Ensure a printer is connected",
  "• Assign the printer to handle this operation",
  "",
  "Go to Settings > Printer Configuration to configure.",
].join("\n");

/**
 * Whether some saved printer counts as connected: a Bluetooth one by what
 * the monitor last saw when it watches it, else by its saved flag. Print
 * methods and categories are not looked at.
 */
function anyPrinterReady(
  printers: readonly SavedPrinter[],
  lastKnown: (id: string) => boolean | undefined,
): boolean {
  return printers.some((printer) =>
    printer.type === "bluetooth"
      ? (lastKnown(printer.id) ?? printer.isConnected)
      : printer.isConnected,
  );
}

export const checkPrinterConnection = () =>
  anyPrinterReady(printerService.getSavedPrinters(), (id) => printerMonitor.getLastKnownStatus(id));

/**
 * The quick-bill default action: the profile's when set, else the legacy
 * `kotSettings` one in today's words, else "Only Quick Bill". A failed read
 * keeps what was found so far. The profile is the action's (read here when
 * the caller has none).
 */
export async function quickBillDefaultAction(
  heldProfile: HeldProfileReader = offlineCustomerService.heldProfileReader(),
): Promise<string> {
  let action = ONLY_QUICK_BILL;
  try {
    const profile = await heldProfile();
    const chosen = profile?.preferences?.quick_bill_default_action;
    if (chosen) return chosen;
    const legacy = localStorage.getItem(LEGACY_KOT_SETTINGS_KEY);
    if (legacy !== null) {
      const stored = (JSON.parse(legacy) as { quickBillDefaultAction?: unknown } | null)
        ?.quickBillDefaultAction;
      if (typeof stored === "string") action = LEGACY_ACTIONS[stored] ?? stored;
    }
  } catch (error) {
    log.warn("quick-bill action not read; kept", action, String(error));
  }
  return action;
}

export function usePrintChoice(cart: OrderCart, alerts: OrderAlerts, dialogs: OrderDialogs) {
  const navigate = useNavigate();
  const { showConfirm } = alerts;
  const { setKotChoiceDialog } = dialogs;

  const showPrinterErrorAlert = useCallback(() => {
    showConfirm(
      PRINTER_ALERT_TITLE,
      PRINTER_ALERT_MESSAGE,
      () => {
        // Written now, not by the screen's next write: the screen closes at once.
        writePersistedCart({ ...cart, activeOrder: cart.linesNow() });
        navigate("/dashboard/settings", { state: { activeSection: "printer" } });
      },
      undefined,
      "error",
    );
  }, [showConfirm, navigate, cart]);

  /**
   * Prints a bill with the right choice and answers it. "Ask every Time"
   * answers "bill-only" at once and leaves the choice dialog open with the
   * job captured here; the caller goes on and clears the screen under it.
   * `heldProfile` is the action's profile; without it one is read here for
   * the choice and the print together.
   */
  const printReceiptWithKotChoice = useCallback(
    async (
      job: ReceiptData,
      paymentMethod: BillingMethod,
      heldProfile: HeldProfileReader = offlineCustomerService.heldProfileReader(),
    ): Promise<PrintChoice> => {
      if (job.isFinaliseBill || job.isCheckIn) {
        await printOrderReceipt(job, "bill-only", heldProfile);
        return "bill-only";
      }
      const action = await quickBillDefaultAction(heldProfile);
      if (action === ASK_EVERY_TIME) {
        let picked = false;
        const onChoice = (choice: PrintChoice) => {
          if (picked) return;
          picked = true;
          setKotChoiceDialog((state) => ({ ...state, loading: true, loadingChoice: choice }));
          printOrderReceipt(job, choice, heldProfile)
            .catch((error: unknown) => log.error("the chosen print failed", String(error)))
            .finally(() => setKotChoiceDialog(CLOSED_KOT_CHOICE));
        };
        setKotChoiceDialog({
          isOpen: true,
          paymentMethod,
          onChoice,
          loading: false,
          loadingChoice: null,
        });
        return "bill-only";
      }
      const choice: PrintChoice = action === QUICK_BILL_AND_KOT ? "bill-kot" : "bill-only";
      await printOrderReceipt(job, choice, heldProfile);
      return choice;
    },
    [setKotChoiceDialog],
  );

  return { checkPrinterConnection, showPrinterErrorAlert, printReceiptWithKotChoice };
}

export type PrintChoiceActions = ReturnType<typeof usePrintChoice>;
