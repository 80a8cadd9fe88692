// Asks for the optional reason the guest sees when their order is rejected.
import { Dialog } from "../ui/Dialog";

const REASON_MAX = 255;

export interface QrRejectDialogProps {
  title: string;
  reason: string;
  onReasonChange: (reason: string) => void;
  onCancel: () => void;
  onConfirm: () => void;
}

export function QrRejectDialog({
  title,
  reason,
  onReasonChange,
  onCancel,
  onConfirm,
}: QrRejectDialogProps) {
  return (
    <Dialog
      backdropClassName="qr-orders-overlay qr-orders-overlay--dialog"
      labelledBy="qr-reject-title"
      className="qr-dialog"
    >
      <h3 id="qr-reject-title">Reject Order — {title}</h3>
      <p>The guest will see this reason on their phone (optional).</p>
      <input
        type="text"
        aria-label="Reason"
        maxLength={REASON_MAX}
        placeholder="Reason (e.g. item unavailable, kitchen full)"
        value={reason}
        onChange={(e) => onReasonChange(e.target.value)}
      />
      <div className="qr-dialog__actions">
        <button type="button" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" onClick={onConfirm}>
          Reject order
        </button>
      </div>
    </Dialog>
  );
}
