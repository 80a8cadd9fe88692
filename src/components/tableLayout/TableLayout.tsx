// The floor plan: the restaurant's tables and labels on a large canvas, each
// table coloured by its running order. Picking a table starts or resumes its
// order in the order screen; edit mode adds, moves, renumbers and deletes.
import { useRef } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { ARROW_STEP_PX, useCanvasNavigation } from "../../hooks/tableLayout/useCanvasNavigation";
import { useFloorPlan } from "../../hooks/tableLayout/useFloorPlan";
import type { TableLayoutProps } from "../../hooks/dashboard/useLandingView";
import { useTableLayoutSync } from "../../hooks/useTableLayoutSync";
import { CANVAS_SIZE } from "../../domain/tableLayout/floorPlan";
import { FloorLabel, FloorTable } from "./FloorItems";
import { TableLayoutHeader } from "./TableLayoutHeader";
import { LabelPanel, Legend, NavigationRow } from "./TableLayoutGuide";
import "./TableLayout.css";

export function TableLayout(props: TableLayoutProps) {
  const { t } = useLanguage();
  const sync = useTableLayoutSync();
  const plan = useFloorPlan(sync.isOnline, props);
  const canvas = useRef<HTMLDivElement>(null);
  const ready = !plan.loading && plan.error === null;
  const navigation = useCanvasNavigation(canvas, ready);

  if (plan.loading) {
    return (
      <section
        className="table-layout table-layout--status"
        aria-label="Table Layout"
        aria-busy="true"
      >
        <h2>{t("tableLayout.loading")}</h2>
      </section>
    );
  }
  if (plan.error !== null) {
    return (
      <section className="table-layout table-layout--status" aria-label="Table Layout">
        <h2 role="alert">
          {t("tableLayout.error")}: {plan.error}
        </h2>
        <button type="button" onClick={plan.leave}>
          {t("tableLayout.backToOrders")}
        </button>
      </section>
    );
  }

  const selectedLabel = plan.labels.find((label) => label.id === plan.selectedLabelId);
  return (
    <section className="table-layout" aria-label="Table Layout">
      <TableLayoutHeader
        tables={plan.tables}
        isOnline={sync.isOnline}
        pendingChanges={sync.pendingChanges}
        isSyncing={sync.isSyncing}
        editMode={plan.editMode}
        onBack={plan.leave}
        onLocate={(table) => {
          navigation.centreOn(table.x, table.y);
          plan.flashTable(table.id);
        }}
        onSyncNow={() => void sync.syncNow()}
        onAddTable={plan.addTable}
        onAddLabel={plan.addLabel}
        onClearCanvas={plan.clearCanvas}
        onToggleEdit={() => void plan.toggleEditMode()}
      />
      {!sync.isOnline && <p className="table-layout__banner">{t("tableLayout.offlineWarning")}</p>}
      <NavigationRow
        locked={navigation.locked}
        step={ARROW_STEP_PX}
        onScroll={navigation.scrollBy}
        onToggleLock={navigation.toggleLock}
      />
      <div
        ref={canvas}
        className={`table-layout__viewport${navigation.panning ? " table-layout__viewport--panning" : ""}`}
        data-testid="floor-canvas"
        onMouseDown={navigation.pressCanvas}
        onDoubleClick={(event) => {
          if (navigation.panning || event.shiftKey) return;
          plan.doubleClickCanvas();
        }}
      >
        <div className="table-layout__canvas" style={{ width: CANVAS_SIZE, height: CANVAS_SIZE }}>
          {plan.labels.map((label) => (
            <FloorLabel
              key={label.id}
              label={label}
              editMode={plan.editMode}
              selected={label.id === plan.selectedLabelId}
              onPress={(event) => plan.beginDrag("label", label.id, event)}
              onClick={() => plan.clickLabel(label)}
              onDelete={() => plan.deleteLabel(label.id)}
            />
          ))}
          {plan.tables.map((table) => (
            <FloorTable
              key={table.id}
              table={table}
              editMode={plan.editMode}
              selected={table.id === plan.selectedTableId}
              renumberText={plan.renumbering?.id === table.id ? plan.renumbering.text : null}
              onPress={(event) => plan.beginDrag("table", table.id, event)}
              onClick={() => plan.clickTable(table)}
              onRenumber={() => plan.startRenumber(table)}
              onRenumberType={plan.typeRenumber}
              onRenumberApply={plan.applyRenumber}
              onRenumberCancel={plan.cancelRenumber}
              onDelete={() => plan.deleteTable(table.id)}
            />
          ))}
        </div>
      </div>
      {plan.editMode && selectedLabel && (
        <LabelPanel
          text={selectedLabel.text}
          onChange={(text) => plan.setLabelText(selectedLabel.id, text)}
        />
      )}
      <Legend editMode={plan.editMode} />
    </section>
  );
}

export default TableLayout;
