// The order screen's settlement dialogs (advanced billing, payment method),
// given to the screen's hooks by the screen that draws them. A hook asks for
// a dialog and awaits its answer; which dialog and how it is drawn stay with
// the screen.
import { createContext, useContext } from "react";
import type { SettlementDialogs } from "../domain/orders/billingChoice";

const NOT_GIVEN = "The settlement dialogs are given by the order screen";

/** Outside an order screen there is no dialog to open: each ask fails. */
const NONE: SettlementDialogs = {
  showAdvancedBillingPopup: () => Promise.reject(new Error(NOT_GIVEN)),
  showPaymentMethodDialog: () => Promise.reject(new Error(NOT_GIVEN)),
};

export const SettlementDialogsContext = createContext<SettlementDialogs>(NONE);

export function useSettlementDialogs(): SettlementDialogs {
  return useContext(SettlementDialogsContext);
}
