// The dialogs the order screen owns, all closed at opening. The modifier,
// print-choice, split-payment and printer set-up dialogs are drawn by the
// parts that fill them; the cart-choice dialog by this screen.
import { useState } from "react";
import type { BillingMethod } from "../../domain/orders/billingChoice";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import type { MenuItemResponse } from "../../types/menu";
import type { OrderItemModel, SelectedModifier } from "../../types/order";

export interface ModifierDialogState {
  isOpen: boolean;
  menuItemId: string;
  menuItemName: string;
  basePrice: number;
  onConfirm?: (modifiers: SelectedModifier[], effectivePrice: number) => void;
}

export interface CartChoiceDialogState {
  isOpen: boolean;
  menuItem: MenuItemResponse | null;
  existingLines: OrderItemModel[];
}

export type PrintChoice = "bill-only" | "bill-kot";

export interface KotChoiceDialogState {
  isOpen: boolean;
  paymentMethod: BillingMethod | null;
  onChoice?: (choice: PrintChoice) => void;
  loading: boolean;
  loadingChoice: PrintChoice | null;
}

/** A pending split request: the dialog is shown while one is held. */
export interface SplitPaymentRequest {
  isOpen: boolean;
  billTotal: number;
  /** Called once: with the parts after Confirm, with null after a cancel. */
  resolve: (result: SplitPaymentResult | null) => void;
}

export const CLOSED_MODIFIER_DIALOG: ModifierDialogState = {
  isOpen: false,
  menuItemId: "",
  menuItemName: "",
  basePrice: 0,
};

export const CLOSED_CART_CHOICE: CartChoiceDialogState = {
  isOpen: false,
  menuItem: null,
  existingLines: [],
};

export const CLOSED_KOT_CHOICE: KotChoiceDialogState = {
  isOpen: false,
  paymentMethod: null,
  loading: false,
  loadingChoice: null,
};

export function useOrderDialogs() {
  const [modifierDialog, setModifierDialog] = useState(CLOSED_MODIFIER_DIALOG);
  const [cartChoiceDialog, setCartChoiceDialog] = useState(CLOSED_CART_CHOICE);
  const [kotChoiceDialog, setKotChoiceDialog] = useState(CLOSED_KOT_CHOICE);
  const [splitPaymentModalProps, setSplitPaymentModalProps] = useState<SplitPaymentRequest | null>(
    null,
  );
  const [showBluetoothSetup, setShowBluetoothSetup] = useState(false);
  const [showUSBSetup, setShowUSBSetup] = useState(false);
  const [showNetworkSetup, setShowNetworkSetup] = useState(false);
  return {
    modifierDialog,
    setModifierDialog,
    cartChoiceDialog,
    setCartChoiceDialog,
    kotChoiceDialog,
    setKotChoiceDialog,
    splitPaymentModalProps,
    setSplitPaymentModalProps,
    showBluetoothSetup,
    setShowBluetoothSetup,
    showUSBSetup,
    setShowUSBSetup,
    showNetworkSetup,
    setShowNetworkSetup,
  };
}

export type OrderDialogs = ReturnType<typeof useOrderDialogs>;
