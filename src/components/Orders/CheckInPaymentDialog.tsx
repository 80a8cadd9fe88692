// The payment dialog of a Check-In order: the order, the total its bill
// records, an optional loyalty customer, and Cash, Card, UPI, Split (only
// online) or Cancel. It hides itself, without closing, while the customer
// or split dialog is open; the customer chosen lives only as long as it.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { CustomerData } from "../../types/customer";
import type { PaymentMode } from "../../domain/orders/checkInPayment";
import { CustomerModal } from "./CustomerModal";
import { SplitPaymentModal } from "./SplitPaymentModal";
import type { SplitPaymentResult } from "../../domain/orders/splitPayment";
import { Dialog } from "../ui/Dialog";

export interface CheckInPaymentDialogProps {
  rowId: string;
  /** What the bill records: the dialog shows and splits this total. */
  totalAmount: number;
  online: boolean;
  onPay: (mode: PaymentMode, loyaltyPhone: string | null, split: SplitPaymentResult | null) => void;
  onCancel: () => void;
}

const MODE_BUTTONS = [
  { mode: "cash", icon: "💵", text: "Cash", colour: "#FF9800" },
  { mode: "card", icon: "💳", text: "Card", colour: "#2196F3" },
  { mode: "upi", icon: "📱", text: "UPI", colour: "#4CAF50" },
] as const;

export function CheckInPaymentDialog(props: CheckInPaymentDialogProps) {
  const { t } = useLanguage();
  const [customer, setCustomer] = useState<CustomerData | null>(null);
  const [over, setOver] = useState<"customer" | "split" | null>(null);
  const phone = customer?.phone ?? null;
  const splitLabel = t("orders.splitPayment") || "Split Payment";

  return (
    <>
      {over === null && (
        <Dialog
          backdropClassName="orders-dialog__backdrop checkin-pay__backdrop"
          label="Complete Check-In Payment"
          className="orders-dialog checkin-pay"
          holdFrameKeys
        >
          <h2>Complete Check-In Payment</h2>
          <p>Order: {props.rowId.slice(0, 10)}</p>
          <p className="checkin-pay__total">Total: ₹{props.totalAmount.toFixed(2)}</p>
          {customer ? (
            <div className="checkin-pay__customer">
              <span aria-hidden>👤</span>
              <div>
                <strong>{customer.name || customer.phone}</strong>
                <div>{customer.phone}</div>
              </div>
              <button type="button" onClick={() => setOver("customer")}>
                Change
              </button>
              <button type="button" aria-label="✕" onClick={() => setCustomer(null)}>
                ✕
              </button>
            </div>
          ) : (
            <div className="checkin-pay__customer">
              <span>No customer linked</span>
              <button type="button" onClick={() => setOver("customer")}>
                + Add Customer
              </button>
            </div>
          )}
          <div className="checkin-pay__modes">
            {MODE_BUTTONS.map(({ mode, icon, text, colour }) => (
              <button
                key={mode}
                type="button"
                className="checkin-pay__mode"
                style={{ background: colour }}
                onClick={() => props.onPay(mode, phone, null)}
              >
                <span aria-hidden>{icon}</span> {text}
              </button>
            ))}
          </div>
          {props.online && (
            <button type="button" className="checkin-pay__wide" onClick={() => setOver("split")}>
              <span aria-hidden>✂️</span> {splitLabel}
            </button>
          )}
          <button type="button" className="checkin-pay__wide" onClick={props.onCancel}>
            Cancel
          </button>
        </Dialog>
      )}
      <CustomerModal
        isOpen={over === "customer"}
        existingCustomer={customer}
        onSave={setCustomer}
        onClose={() => setOver(null)}
      />
      <SplitPaymentModal
        isOpen={over === "split"}
        billTotal={props.totalAmount}
        onConfirm={(result) => props.onPay("split", phone, result)}
        onClose={() => setOver(null)}
      />
    </>
  );
}
