// What the order screen's settlement dialogs answer and take: the method a
// bill is settled by, the figures the advanced billing dialog hands the
// payment handler, and the screen facts both dialogs open with.
import type { PaymentMethod } from "../../types/order";
import type { Replacements, TranslationKey } from "../../utils/translations/types";
import type { BilledLine, BillingFigures } from "./billingDialogMath";

export type BillingMethod = PaymentMethod | "split" | "check_in";

/** The payment method dialog's answer. */
export type PaymentChoice = PaymentMethod | "split";

/** What the dialog hands the payment handler; every amount unrounded. */
export interface BillingData extends BillingFigures {
  paymentMethod: BillingMethod;
  isCheckIn: boolean;
}

/** Answers true when the settlement is complete; false (or a throw) keeps the dialog open. */
export type PaymentHandler = (method: BillingMethod, data: BillingData) => Promise<boolean>;

/** Where the two order screens' settlement dialogs differ. */
export interface DialogLook {
  /** Split Payment is offered (while online). */
  splitOffered: boolean;
  /** Written before each line's quantity in the billing dialog. */
  quantityMark: string;
  /** Written, with a space, before the billing dialog's UPI label; "" for none. */
  upiIcon: string;
}

export const STANDARD_DIALOG_LOOK: DialogLook = {
  splitOffered: true,
  quantityMark: "◆",
  upiIcon: "",
};

/** The token screen: no Split Payment, "×" before quantities, "📱" on UPI. */
export const TOKEN_DIALOG_LOOK: DialogLook = {
  splitOffered: false,
  quantityMark: "×",
  upiIcon: "📱",
};

/** What the dialogs take from the screen that opens them; a look left out is the standard one. */
export interface DialogScreen extends Partial<DialogLook> {
  t: (key: TranslationKey, replacements?: Replacements) => string;
  /** The network state at opening: Split Payment is offered only online. */
  online: boolean;
}

/**
 * The order screen's two settlement dialogs, as the screen hands them to its
 * hooks: each resolves when its dialog closes.
 */
export interface SettlementDialogs {
  showAdvancedBillingPopup: (
    displayOrderId: string | number,
    subtotal: number,
    defaultCgst: number,
    defaultSgst: number,
    defaultServiceCharge: number,
    defaultDiscount: number,
    defaultTip: number,
    items: readonly BilledLine[],
    onPaymentMethodSelected: PaymentHandler,
    screen: DialogScreen,
  ) => Promise<void>;
  showPaymentMethodDialog: (screen: DialogScreen) => Promise<PaymentChoice | null>;
}
