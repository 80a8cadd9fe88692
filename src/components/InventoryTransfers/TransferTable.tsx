// The transfers table: one row per visible transfer with the actions its
// status and the user's side allow, or the empty texts when none is left.
import { Ban, Check, Eye, RotateCcw, Trash2, X } from "lucide-react";
import type { ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import type { InventoryTransfer } from "../../services/inventoryTransferService";
import type { TranslationKey } from "../../utils/translations/types";
import { StatusBadge } from "./TransferDialog";
import {
  formatDate,
  formatTime,
  quantityText,
  rowActions,
  type RowAction,
  type TransferRole,
} from "../../domain/inventoryTransfers/transferRules";

const ACTION_LOOK: Record<RowAction, { key: string; icon: ReactNode }> = {
  view: { key: "viewDetails", icon: <Eye size={16} aria-hidden="true" /> },
  accept: { key: "accept", icon: <Check size={16} aria-hidden="true" /> },
  reject: { key: "reject", icon: <X size={16} aria-hidden="true" /> },
  cancel: { key: "cancel", icon: <Ban size={16} aria-hidden="true" /> },
  return: { key: "return", icon: <RotateCcw size={16} aria-hidden="true" /> },
  dispose: { key: "dispose", icon: <Trash2 size={16} aria-hidden="true" /> },
};

const Stamp = ({ value }: { value: string | null }) =>
  value ? (
    <>
      <div>{formatDate(value)}</div>
      <div>{formatTime(value)}</div>
    </>
  ) : (
    <>-</>
  );

interface TransferTableProps {
  rows: readonly InventoryTransfer[];
  role: TransferRole;
  onAction: (action: RowAction, transfer: InventoryTransfer) => void;
}

export function TransferTable({ rows, role, onAction }: TransferTableProps) {
  const { t } = useLanguage();
  const head = (key: string) => t(`inventoryTransfers.table.${key}` as TranslationKey);
  if (rows.length === 0)
    return (
      <div className="transfer-empty">
        <p>{t("inventoryTransfers.noTransfersFound")}</p>
        <p>{t("inventoryTransfers.adjustFilters")}</p>
      </div>
    );
  return (
    <table className="transfer-table">
      <thead>
        <tr>
          {[
            "transferId",
            "item",
            "from",
            "to",
            "qty",
            "status",
            "created",
            "expiry",
            "actions",
          ].map((key) => (
            <th key={key}>{head(key)}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((transfer) => (
          <tr key={transfer.id}>
            <td>{transfer.id}</td>
            <td>
              <div>{transfer.item_name}</div>
              <small>{transfer.sku_code}</small>
            </td>
            <td>{transfer.from_label}</td>
            <td>{transfer.to_label}</td>
            <td>{quantityText(transfer)}</td>
            <td>
              <StatusBadge status={transfer.status} />
            </td>
            <td>
              <Stamp value={transfer.created_at} />
            </td>
            <td>
              <Stamp value={transfer.expires_at} />
            </td>
            <td>
              {rowActions(transfer, role).map((action) => (
                <button
                  key={action}
                  type="button"
                  title={head(ACTION_LOOK[action].key)}
                  aria-label={head(ACTION_LOOK[action].key)}
                  onClick={() => onAction(action, transfer)}
                >
                  {ACTION_LOOK[action].icon}
                </button>
              ))}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
