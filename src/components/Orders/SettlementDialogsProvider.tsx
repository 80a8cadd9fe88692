// Gives the order screen's hooks the settlement dialogs this folder draws.
import type { ReactNode } from "react";
import { SettlementDialogsContext } from "../../context/SettlementDialogsContext";
import type { SettlementDialogs } from "../../domain/orders/billingChoice";
import { showAdvancedBillingPopup } from "./advancedBillingPopup";
import { showPaymentMethodDialog } from "./paymentMethodDialog";

const SETTLEMENT_DIALOGS: SettlementDialogs = { showAdvancedBillingPopup, showPaymentMethodDialog };

export function SettlementDialogsProvider({ children }: { children: ReactNode }) {
  return (
    <SettlementDialogsContext.Provider value={SETTLEMENT_DIALOGS}>
      {children}
    </SettlementDialogsContext.Provider>
  );
}
