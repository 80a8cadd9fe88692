// The tables and labels drawn on the canvas. Both sit with their top-left
// corner at their plan coordinates shifted by the canvas centre.
import { Check, X } from "lucide-react";
import type { MouseEvent as ReactMouseEvent } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { CANVAS_CENTER_OFFSET, type Label, type Table } from "../../domain/tableLayout/floorPlan";
import { DiningTableIcon } from "./DiningTableIcon";

const placed = (x: number, y: number) => ({
  left: x + CANVAS_CENTER_OFFSET,
  top: y + CANVAS_CENTER_OFFSET,
});

/** The "×" of a selected item; its presses never reach the item below. */
function DeleteControl({
  tip,
  inert = false,
  onDelete,
}: {
  tip: string;
  inert?: boolean;
  onDelete: () => void;
}) {
  return (
    <button
      type="button"
      className="floor-item__delete"
      aria-disabled={inert}
      title={tip}
      aria-label={tip}
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => {
        event.stopPropagation();
        onDelete();
      }}
    >
      <X size={12} />
    </button>
  );
}

export interface FloorTableProps {
  table: Table;
  editMode: boolean;
  selected: boolean;
  renumberText: string | null;
  onPress: (event: ReactMouseEvent) => void;
  onClick: () => void;
  onRenumber: () => void;
  onRenumberType: (text: string) => void;
  onRenumberApply: () => void;
  onRenumberCancel: () => void;
  onDelete: () => void;
}

export function FloorTable({
  table,
  editMode,
  selected,
  renumberText,
  onPress,
  onClick,
  onRenumber,
  onRenumberType,
  onRenumberApply,
  onRenumberCancel,
  onDelete,
}: FloorTableProps) {
  const occupied = table.status === "occupied";
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={`Table ${table.number}`}
      aria-pressed={selected}
      data-status={table.status}
      className={`floor-table floor-table--${table.status}${editMode ? " floor-table--editing" : ""}`}
      style={{ ...placed(table.x, table.y), width: table.width, height: table.height }}
      onMouseDown={onPress}
      onClick={(event) => {
        event.stopPropagation();
        onClick();
      }}
      onDoubleClick={(event) => event.stopPropagation()}
      onContextMenu={(event) => {
        if (!editMode) return;
        event.preventDefault();
        onRenumber();
      }}
    >
      <DiningTableIcon status={table.status} />
      {renumberText !== null ? (
        <input
          className="floor-table__number-field"
          aria-label="Table number"
          autoFocus
          value={renumberText}
          onChange={(event) => onRenumberType(event.target.value)}
          onMouseDown={(event) => event.stopPropagation()}
          onClick={(event) => event.stopPropagation()}
          onBlur={onRenumberApply}
          onKeyDown={(event) => {
            if (event.key === "Enter") onRenumberApply();
            if (event.key === "Escape") onRenumberCancel();
          }}
        />
      ) : (
        <span
          className="floor-table__number"
          title={editMode ? "Right-click table to edit number" : undefined}
        >
          {table.number}
        </span>
      )}
      {selected && (
        <span className="floor-table__check" aria-hidden="true">
          <Check size={10} />
        </span>
      )}
      {editMode && selected && (
        // Still pressable when occupied: the press explains why the table stays.
        <DeleteControl
          tip={occupied ? "Cannot delete occupied table" : "Delete table"}
          inert={occupied}
          onDelete={onDelete}
        />
      )}
    </div>
  );
}

export interface FloorLabelProps {
  label: Label;
  editMode: boolean;
  selected: boolean;
  onPress: (event: ReactMouseEvent) => void;
  onClick: () => void;
  onDelete: () => void;
}

export function FloorLabel({
  label,
  editMode,
  selected,
  onPress,
  onClick,
  onDelete,
}: FloorLabelProps) {
  const { t } = useLanguage();
  return (
    <div
      className={`floor-label${editMode ? " floor-label--editing" : ""}${selected ? " floor-label--selected" : ""}`}
      style={{ ...placed(label.x, label.y), fontSize: label.fontSize }}
      onMouseDown={onPress}
      onClick={(event) => {
        event.stopPropagation();
        onClick();
      }}
      onDoubleClick={(event) => event.stopPropagation()}
    >
      {label.text}
      {editMode && selected && (
        <DeleteControl tip={t("tableLayout.deleteItem")} onDelete={onDelete} />
      )}
    </div>
  );
}
