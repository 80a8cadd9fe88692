// The frame of the transfers screen's dialogs: a title with a close mark over
// a darkened page; a press on the darkened area closes it too. While it is
// open the dashboard's shortcut keys stay out, so typing here never leaves
// the screen.
import { X } from "lucide-react";
import { useId, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { isKnownStatus, statusConfig } from "../../domain/inventoryTransfers/transferRules";
import "./InventoryTransfers.css";
import { Dialog } from "../ui/Dialog";

interface TransferDialogProps {
  title: string;
  onClose: () => void;
  children: ReactNode;
}

export function TransferDialog({ title, onClose, children }: TransferDialogProps) {
  const titleId = useId();
  return (
    <Dialog
      backdropClassName="transfer-backdrop"
      closeOnBackdrop
      holdFrameKeys
      onClose={onClose}
      labelledBy={titleId}
      className="transfer-dialog"
    >
      <header className="transfer-dialog-header">
        <h2 id={titleId}>{title}</h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      {children}
    </Dialog>
  );
}

/**
 * The status badge: the status colour on the text and the same colour at
 * 12 % behind it; a status this program does not know shows as sent, in grey.
 */
export function StatusBadge({ status }: { status: string }) {
  const { t } = useLanguage();
  if (!isKnownStatus(status))
    return (
      <span className="transfer-badge" style={{ color: "#6B7280" }}>
        {status}
      </span>
    );
  const { color } = statusConfig[status];
  return (
    <span className="transfer-badge" style={{ color, backgroundColor: `${color}1F` }}>
      {t(`inventoryTransfers.statuses.${status}`)}
    </span>
  );
}
