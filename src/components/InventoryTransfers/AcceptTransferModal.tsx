// Taking in a pending transfer, wholly or in part. The field starts with the
// whole quantity; while it reads below that, the user says what becomes of
// the shortfall, which is sent only with a partial acceptance.
import { useState, type FormEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { isQuantityText } from "../../domain/inventoryTransfers/transferRules";
import {
  InventoryTransferService,
  type AcceptTransferPayload,
  type InventoryTransfer,
  type StockDisposition,
} from "../../services/inventoryTransferService";
import { TransferDialog } from "./TransferDialog";
import { useDialogSubmit } from "../../hooks/inventoryTransfers/transferToasts";

interface AcceptTransferModalProps {
  transfer: InventoryTransfer;
  onClose: () => void;
  onSuccess: () => void;
}

export function AcceptTransferModal({ transfer, onClose, onSuccess }: AcceptTransferModalProps) {
  const { t } = useLanguage();
  const [text, setText] = useState(String(transfer.quantity));
  const [shortfall, setShortfall] = useState<StockDisposition>("return");
  const { submitting, submit, warn } = useDialogSubmit(
    "Failed to accept transfer",
    onSuccess,
    onClose,
  );
  const typed = Number(text === "" ? "0" : text);
  const below = !Number.isNaN(typed) && typed < transfer.quantity;

  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    const q = Number(text);
    if (text === "." || Number.isNaN(q) || q === 0) {
      warn("Accepted quantity must be greater than zero");
      return;
    }
    if (q > transfer.quantity) {
      warn(`Cannot exceed requested quantity (${transfer.quantity})`);
      return;
    }
    const whole = q === transfer.quantity;
    const body: AcceptTransferPayload = { accepted_quantity: q };
    if (!whole) body.shortfall_disposition = shortfall;
    void submit(
      () => InventoryTransferService.acceptTransfer(transfer.id, body),
      whole ? "Transfer fully accepted" : "Transfer partially accepted",
    );
  };

  return (
    <TransferDialog title={t("inventoryTransfers.acceptModal.title")} onClose={onClose}>
      <form onSubmit={onSubmit}>
        <p>
          {t("inventoryTransfers.acceptModal.item")}: {transfer.item_name} ({transfer.sku_code})
        </p>
        <p>
          {t("inventoryTransfers.acceptModal.requestedQty")}: {transfer.quantity} {transfer.unit}
        </p>
        <label>
          {t("inventoryTransfers.acceptModal.acceptedQtyLabel")}
          <input
            type="text"
            inputMode="decimal"
            required
            value={text}
            onChange={(event) => {
              if (isQuantityText(event.target.value)) setText(event.target.value);
            }}
          />
        </label>
        <small>
          {t("inventoryTransfers.acceptModal.acceptedQtyHint", {
            max: transfer.quantity,
            unit: transfer.unit,
          })}
        </small>
        {below && (
          <label>
            {t("inventoryTransfers.acceptModal.shortfallDispositionLabel")}
            <select
              value={shortfall}
              onChange={(event) => setShortfall(event.target.value as StockDisposition)}
            >
              <option value="return">
                {t("inventoryTransfers.acceptModal.dispositionReturn")}
              </option>
              <option value="dispose">
                {t("inventoryTransfers.acceptModal.dispositionDispose")}
              </option>
            </select>
          </label>
        )}
        <footer>
          <button type="button" onClick={onClose}>
            {t("inventoryTransfers.acceptModal.cancelBtn")}
          </button>
          <button type="submit" disabled={submitting}>
            {submitting
              ? t("inventoryTransfers.acceptModal.accepting")
              : t("inventoryTransfers.acceptModal.acceptBtn")}
          </button>
        </footer>
      </form>
    </TransferDialog>
  );
}
