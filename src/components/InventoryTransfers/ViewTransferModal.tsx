// One transfer in full, in three sections; the id can be copied.
import { useLanguage } from "../../context/LanguageContext";
import { formatDate } from "../../domain/inventoryTransfers/transferRules";
import type { InventoryTransfer } from "../../services/inventoryTransferService";
import { createLogger } from "../../utils/logger";
import type { TranslationKey } from "../../utils/translations/types";
import { StatusBadge, TransferDialog } from "./TransferDialog";
import { useTransferToasts } from "../../hooks/inventoryTransfers/transferToasts";

const log = createLogger("ViewTransferModal");

const Row = ({ label, value, title }: { label: string; value: string; title?: string }) => (
  <div className="transfer-field">
    <dt>{label}</dt>
    <dd title={title}>{value}</dd>
  </div>
);

export function ViewTransferModal({
  transfer,
  onClose,
}: {
  transfer: InventoryTransfer;
  onClose: () => void;
}) {
  const { t } = useLanguage();
  const toasts = useTransferToasts();
  const k = (key: string) => t(`inventoryTransfers.viewModal.${key}` as TranslationKey);
  const id = String(transfer.id);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(id);
      toasts.copied(`${id} copied to clipboard`);
    } catch (error) {
      log.warn(`Copying the transfer id failed: ${String(error)}`);
    }
  };
  const resolution =
    Boolean(transfer.responded_at) ||
    Boolean(transfer.resolved_at) ||
    Boolean(transfer.rejection_reason);
  return (
    <TransferDialog title={k("title")} onClose={onClose}>
      <section>
        <h3>{k("sections.transferInfo")}</h3>
        <dl>
          <div className="transfer-field">
            <dt>{k("transferId")}</dt>
            <dd>
              {id}{" "}
              <button type="button" onClick={() => void copy()}>
                Copy
              </button>
            </dd>
          </div>
          <div className="transfer-field">
            <dt>{k("status")}</dt>
            <dd>
              <StatusBadge status={transfer.status} />
            </dd>
          </div>
          <Row label={k("created")} value={formatDate(transfer.created_at)} />
          {transfer.expires_at && (
            <Row label={k("expires")} value={formatDate(transfer.expires_at)} />
          )}
        </dl>
        {resolution && (
          <dl className="transfer-resolution">
            {transfer.responded_at && (
              <Row label={k("responded")} value={formatDate(transfer.responded_at)} />
            )}
            {transfer.resolved_at && (
              <Row label={k("resolved")} value={formatDate(transfer.resolved_at)} />
            )}
            {transfer.rejection_reason && (
              <div className="transfer-field transfer-reason">
                <dt>{k("rejectionReason")}</dt>
                <dd>{transfer.rejection_reason}</dd>
              </div>
            )}
          </dl>
        )}
      </section>
      <section>
        <h3>{k("sections.itemInfo")}</h3>
        <dl>
          <Row label={k("item")} value={`${transfer.item_name} (${transfer.sku_code})`} />
          <Row label={k("category")} value={transfer.category} />
          <Row label={k("quantity")} value={`${transfer.quantity} ${transfer.unit}`} />
          {transfer.accepted_quantity !== null && transfer.accepted_quantity !== undefined && (
            <Row
              label={k("acceptedQty")}
              value={`${transfer.accepted_quantity} ${transfer.unit}`}
            />
          )}
        </dl>
      </section>
      <section>
        <h3>{k("sections.branchInfo")}</h3>
        <dl>
          <Row label={k("from")} value={transfer.from_label} title={transfer.from_label} />
          <Row label={k("to")} value={transfer.to_label} title={transfer.to_label} />
        </dl>
      </section>
      <footer>
        <button type="button" onClick={onClose}>
          {k("close")}
        </button>
      </footer>
    </TransferDialog>
  );
}
