// The floor plan's header: back, network badge with the queue count, the
// table locator, "Sync Now" and the edit controls.
import { ArrowLeft, RefreshCw, Wifi, WifiOff } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { Table } from "../../domain/tableLayout/floorPlan";

const STATUS_MARKS: Record<string, string> = { available: "✅ Available", occupied: "🔴 Occupied" };

export interface TableLayoutHeaderProps {
  tables: Table[];
  isOnline: boolean;
  pendingChanges: number;
  isSyncing: boolean;
  editMode: boolean;
  onBack: () => void;
  onLocate: (table: Table) => void;
  onSyncNow: () => void;
  onAddTable: () => void;
  onAddLabel: () => void;
  onClearCanvas: () => void;
  onToggleEdit: () => void;
}

export function TableLayoutHeader(props: TableLayoutHeaderProps) {
  const { t } = useLanguage();
  const { tables, isOnline, pendingChanges, isSyncing, editMode } = props;
  const byNumber = [...tables].sort((a, b) => a.number - b.number);
  return (
    <header className="table-layout__header">
      <div className="table-layout__header-group">
        <button
          type="button"
          className="table-layout__back"
          aria-label="Back"
          onClick={props.onBack}
        >
          <ArrowLeft size={18} />
        </button>
        <span
          className={`table-layout__network table-layout__network--${isOnline ? "online" : "offline"}`}
        >
          {isOnline ? <Wifi size={14} /> : <WifiOff size={14} />}
          {isOnline ? t("tableLayout.online") : t("tableLayout.offline")}
          {pendingChanges > 0 && (
            <span className="table-layout__pending">
              {pendingChanges} {t("tableLayout.pendingChanges")}
            </span>
          )}
        </span>
        <select
          className="table-layout__locator"
          aria-label="Locate Table"
          value=""
          onChange={(event) => {
            const table = tables.find((it) => it.id === event.target.value);
            if (table) props.onLocate(table);
          }}
        >
          <option value="" disabled>
            📍 Locate Table
          </option>
          {byNumber.map((table) => (
            <option key={table.id} value={table.id}>
              {`Table ${table.number} - ${STATUS_MARKS[table.status] ?? "🟡 Reserved"}`}
            </option>
          ))}
        </select>
      </div>
      <div className="table-layout__header-group">
        {isOnline && pendingChanges > 0 && (
          <button
            type="button"
            className="table-layout__sync"
            disabled={isSyncing}
            onClick={props.onSyncNow}
          >
            <RefreshCw size={14} className={isSyncing ? "table-layout__spin" : undefined} />
            {isSyncing ? t("tableLayout.syncing") : t("tableLayout.syncNow")}
          </button>
        )}
        {editMode && (
          <>
            <button type="button" onClick={props.onAddTable}>
              {t("tableLayout.addTable")}
            </button>
            <button type="button" onClick={props.onAddLabel}>
              {t("tableLayout.addLabel")}
            </button>
            <button
              type="button"
              className="table-layout__clear"
              title="Clear all non-occupied tables and labels"
              onClick={props.onClearCanvas}
            >
              {t("tableLayout.clearCanvas")}
            </button>
          </>
        )}
        <button type="button" className="table-layout__edit" onClick={props.onToggleEdit}>
          {editMode ? t("tableLayout.exitEdit") : t("tableLayout.editLayout")}
        </button>
      </div>
    </header>
  );
}
