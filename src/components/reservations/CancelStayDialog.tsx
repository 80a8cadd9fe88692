// "Cancel & Refund Reservation #BR-…": the guest's reason and the refund the
// desk gives. Only the cancellation goes to the back end; the refund details
// are the desk's own record of what it does.
import { useState } from "react";
import type { Stay } from "../../types/hotel";
import { Choice, Field } from "./FormField";
import { indianNumber } from "../../domain/reservations/reservationRules";
import { Dialog } from "../ui/Dialog";

type RefundType = "full" | "partial" | "none";

export interface CancelStayDialogProps {
  stay: Stay;
  busy: boolean;
  onBack: () => void;
  onConfirm: () => void;
}

const PAYMENT_METHODS_FIRST_UPI = ["UPI", "Cash", "Credit/Debit Card", "Bank Transfer"];
const REFUND_TYPES = [
  { value: "full", label: "Full Refund" },
  { value: "partial", label: "Partial Refund" },
  { value: "none", label: "No Refund" },
];

export function CancelStayDialog({ stay, busy, onBack, onConfirm }: CancelStayDialogProps) {
  const advance = Number(stay.advance_paid) || 0;
  const [reason, setReason] = useState("Guest request");
  const [refundType, setRefundType] = useState<RefundType>("full");
  const [amount, setAmount] = useState(advance);
  const [mode, setMode] = useState("UPI");
  const [remarks, setRemarks] = useState("");

  const chooseType = (type: RefundType) => {
    setRefundType(type);
    if (type === "none") setAmount(0);
    if (type === "full") setAmount(advance);
  };

  return (
    <Dialog
      backdropClassName="reservations__backdrop"
      labelledBy="cancel-stay-title"
      className="reservations__dialog reservations__dialog--small"
    >
      <h2 id="cancel-stay-title">{`Cancel & Refund Reservation #BR-${stay.id}`}</h2>
      <Field id="cancel-reason" label="Cancellation Reason *">
        <input
          id="cancel-reason"
          placeholder="e.g. Flight delayed, duplicate booking"
          value={reason}
          onChange={(e) => setReason(e.target.value)}
        />
      </Field>
      <Choice
        id="cancel-refund-type"
        label="Refund Type *"
        value={refundType}
        options={REFUND_TYPES}
        onChange={(v) => chooseType(v as RefundType)}
      />
      {refundType === "partial" && (
        <div className="reservations__field">
          <label htmlFor="cancel-refund-amount">Refund Amount (₹) *</label>
          <input
            id="cancel-refund-amount"
            type="number"
            min={0}
            max={advance}
            value={amount}
            onChange={(e) => setAmount(Math.min(advance, Math.max(0, Number(e.target.value) || 0)))}
          />
          <small>{`Max allowed: ₹${indianNumber(advance)}`}</small>
        </div>
      )}
      <Choice
        id="cancel-refund-mode"
        label="Payment Mode *"
        value={mode}
        options={PAYMENT_METHODS_FIRST_UPI}
        onChange={setMode}
      />
      <Field id="cancel-remarks" label="Remarks">
        <textarea
          id="cancel-remarks"
          placeholder="Additional notes for bookkeeping..."
          value={remarks}
          onChange={(e) => setRemarks(e.target.value)}
        />
      </Field>
      <div className="reservations__actions">
        <button type="button" onClick={onBack}>
          Go Back
        </button>
        <button type="button" className="reservations__primary" disabled={busy} onClick={onConfirm}>
          Confirm Cancellation
        </button>
      </div>
    </Dialog>
  );
}
