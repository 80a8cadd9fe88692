// The screen's confirmation for return, dispose and cancel: title, message,
// a plain "Cancel" and the confirm button. While the request runs both are
// disabled and the confirm button reads "Processing…"; the close mark and a
// press beside it close the dialog at any time.
import { TransferDialog } from "./TransferDialog";

interface ConfirmDialogProps {
  isOpen: boolean;
  title: string;
  message: string;
  confirmText: string;
  confirmStyle?: "plain" | "danger";
  onConfirm: () => void;
  onCancel: () => void;
  loading: boolean;
}

export function ConfirmDialog(props: ConfirmDialogProps) {
  if (!props.isOpen) return null;
  return (
    <TransferDialog title={props.title} onClose={props.onCancel}>
      <p>{props.message}</p>
      <footer>
        <button type="button" disabled={props.loading} onClick={props.onCancel}>
          Cancel
        </button>
        <button
          type="button"
          className={props.confirmStyle === "danger" ? "transfer-danger" : undefined}
          disabled={props.loading}
          onClick={props.onConfirm}
        >
          {props.loading ? "Processing…" : props.confirmText}
        </button>
      </footer>
    </TransferDialog>
  );
}
