// Rejecting a pending transfer with a reason and what becomes of the stock.
// A trimmed reason of one or two letters is refused; an empty one is sent.
import { useState, type FormEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import {
  InventoryTransferService,
  type InventoryTransfer,
  type StockDisposition,
} from "../../services/inventoryTransferService";
import { TransferDialog } from "./TransferDialog";
import { useDialogSubmit } from "../../hooks/inventoryTransfers/transferToasts";

interface RejectTransferModalProps {
  transfer: InventoryTransfer;
  onClose: () => void;
  onSuccess: () => void;
}

export function RejectTransferModal({ transfer, onClose, onSuccess }: RejectTransferModalProps) {
  const { t } = useLanguage();
  const [reason, setReason] = useState("");
  const [disposition, setDisposition] = useState<StockDisposition>("return");
  const { submitting, submit, warn } = useDialogSubmit(
    "Failed to reject transfer",
    onSuccess,
    onClose,
  );

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    const trimmed = reason.trim();
    if (trimmed.length > 0 && trimmed.length < 3) {
      warn("Rejection reason must be at least 3 letters minimum");
      return;
    }
    void submit(
      () => InventoryTransferService.rejectTransfer(transfer.id, { reason: trimmed, disposition }),
      "Transfer rejected successfully",
    );
  };

  return (
    <TransferDialog title={t("inventoryTransfers.rejectModal.title")} onClose={onClose}>
      <form onSubmit={onSubmit}>
        <p>
          {t("inventoryTransfers.rejectModal.item")}: {transfer.item_name} ({transfer.sku_code})
        </p>
        <p>
          {t("inventoryTransfers.rejectModal.qty")}: {transfer.quantity} {transfer.unit}
        </p>
        <label>
          {t("inventoryTransfers.rejectModal.reasonLabel")}
          <textarea
            rows={3}
            placeholder={t("inventoryTransfers.rejectModal.reasonPlaceholder")}
            value={reason}
            onChange={(event) => setReason(event.target.value)}
          />
        </label>
        <label>
          {t("inventoryTransfers.rejectModal.dispositionLabel")}
          <select
            value={disposition}
            onChange={(event) => setDisposition(event.target.value as StockDisposition)}
          >
            <option value="return">{t("inventoryTransfers.rejectModal.dispositionReturn")}</option>
            <option value="dispose">
              {t("inventoryTransfers.rejectModal.dispositionDispose")}
            </option>
          </select>
        </label>
        <footer>
          <button type="button" onClick={onClose}>
            {t("inventoryTransfers.rejectModal.cancelBtn")}
          </button>
          <button type="submit" disabled={submitting}>
            {submitting
              ? t("inventoryTransfers.rejectModal.rejecting")
              : t("inventoryTransfers.rejectModal.rejectBtn")}
          </button>
        </footer>
      </form>
    </TransferDialog>
  );
}
