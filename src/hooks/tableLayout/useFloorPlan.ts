// The floor plan's tables and labels, their live status and every edit.
// Each edit changes the lists at once and then saves the whole layout through
// the offline table-layout service; saves are not serialised (the host's
// store takes them in arrival order and the cloud keeps the last upload), a
// failed save shows its text and nothing is rolled back, and saving never
// reloads: the lists are the truth until the screen is shown again.
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
} from "react";
import { useLanguage } from "../../context/LanguageContext";
import {
  findNextLabelPosition,
  findNextTablePosition,
  leadingNumber,
  storedLayout,
  TABLE_HEIGHT,
  TABLE_WIDTH,
  toLabels,
  toTables,
  LABEL_FONT_SIZE,
  type Label,
  type Table,
} from "../../domain/tableLayout/floorPlan";
import {
  applyOrderLinks,
  fetchActiveOrders,
  STATUS_PASS_INTERVAL_MS,
  type OrderLink,
} from "../../domain/tableLayout/tableStatus";
import type { TableLayoutProps } from "../dashboard/useLandingView";
import { offlineTableLayoutService } from "../../services/offlineTableLayoutService";
import { createLogger } from "../../utils/logger";
import { errorText } from "../../utils/errorText";

const log = createLogger("TableLayout");

const OCCUPIED_DELETE_REFUSED = "Cannot delete occupied table. Please complete the order first.";
const CANVAS_ALREADY_CLEAR = "Canvas is already clear (only occupied tables remain).";
const EMPTY_TABLE_NUMBER = "Table number cannot be empty";
const RENUMBER_FAILED = "Failed to update table number";
const duplicateTableNumber = (text: string) => `Table number "${text}" already exists`;

/** How long a validation text stays before the plan comes back. */
const VALIDATION_TEXT_MS = 3000;
/** How long the locator keeps a table selected outside edit mode. */
const LOCATOR_SELECTION_MS = 2000;

interface Plan {
  tables: Table[];
  labels: Label[];
}

type ItemKind = "table" | "label";

interface Drag {
  kind: ItemKind;
  id: string;
  pointerX: number;
  pointerY: number;
  itemX: number;
  itemY: number;
}

const newId = () => String(Date.now());

export function useFloorPlan(isOnline: boolean, props: TableLayoutProps) {
  const { t } = useLanguage();
  const planRef = useRef<Plan>({ tables: [], labels: [] });
  const [plan, setPlanState] = useState<Plan>(planRef.current);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [selectedTableId, setSelectedTableId] = useState<string | null>(null);
  const [selectedLabelId, setSelectedLabelId] = useState<string | null>(null);
  const [editMode, setEditModeState] = useState(false);
  const editModeRef = useRef(false);
  const [renumbering, setRenumbering] = useState<{ id: string; text: string } | null>(null);
  const renumberingRef = useRef(renumbering);
  const [links, setLinks] = useState<Map<number, OrderLink>>(new Map());
  const onlineRef = useRef(isOnline);
  onlineRef.current = isOnline;
  const mounted = useRef(true);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());
  const dragRef = useRef<Drag | null>(null);
  const dragEnd = useRef<(() => void) | null>(null);

  const setPlan = useCallback((next: Plan) => {
    planRef.current = next;
    setPlanState(next);
  }, []);
  const setEditMode = (on: boolean) => {
    editModeRef.current = on;
    setEditModeState(on);
  };
  const setRenumber = (value: { id: string; text: string } | null) => {
    renumberingRef.current = value;
    setRenumbering(value);
  };

  const later = useCallback((run: () => void, ms: number) => {
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      if (mounted.current) run();
    }, ms);
    timers.current.add(timer);
  }, []);

  /** A validation text goes away again after 3 s; other texts stay until the screen is shown anew. */
  const showError = useCallback(
    (text: string, passing = false) => {
      setError(text);
      if (passing)
        later(() => setError((shown) => (shown === text ? null : shown)), VALIDATION_TEXT_MS);
    },
    [later],
  );

  const save = useCallback(
    async (next: Plan, failureText: string, passing = false) => {
      const { tables, labels } = storedLayout(next.tables, next.labels);
      try {
        await offlineTableLayoutService.updateTableLayout(tables, labels);
      } catch (failure) {
        log.error(`${failureText}: ${errorText(failure, String(failure))}`);
        if (mounted.current) showError(failureText, passing);
      }
    },
    [showError],
  );

  const statusPass = useCallback(async () => {
    try {
      const found = await fetchActiveOrders(onlineRef.current);
      if (!mounted.current) return;
      setLinks(found);
      setPlan({ ...planRef.current, tables: applyOrderLinks(planRef.current.tables, found) });
    } catch (failure) {
      log.error(`Table status pass failed: ${errorText(failure, String(failure))}`);
    }
  }, [setPlan]);

  useEffect(() => {
    mounted.current = true;
    const pending = timers.current;
    void (async () => {
      try {
        const layout = await offlineTableLayoutService.getTableLayout();
        if (!mounted.current) return;
        setPlan({ tables: toTables(layout.tables), labels: toLabels(layout.labels) });
      } catch (failure) {
        log.error(`Loading the layout failed: ${String(failure)}`);
        if (!mounted.current) return;
        setPlan({ tables: [], labels: [] });
        setError(t("tableLayout.loadError"));
      }
      setLoading(false);
      await statusPass();
    })();
    const timer = setInterval(() => void statusPass(), STATUS_PASS_INTERVAL_MS);
    const onVisible = () => {
      if (document.visibilityState === "visible") void statusPass();
    };
    document.addEventListener("visibilitychange", onVisible);
    return () => {
      mounted.current = false;
      clearInterval(timer);
      document.removeEventListener("visibilitychange", onVisible);
      for (const pendingTimer of pending) clearTimeout(pendingTimer);
      pending.clear();
      dragEnd.current?.();
    };
    // Once per showing of the screen.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const selectTable = (id: string | null) => {
    setSelectedTableId(id);
    setSelectedLabelId(null);
  };
  const selectLabel = (id: string | null) => {
    setSelectedLabelId(id);
    setSelectedTableId(null);
  };

  const addTable = () => {
    const { tables, labels } = planRef.current;
    const number = Math.max(0, ...tables.map((table) => table.number)) + 1;
    const table: Table = {
      id: newId(),
      label: String(number),
      ...findNextTablePosition(tables),
      width: TABLE_WIDTH,
      height: TABLE_HEIGHT,
      status: "available",
      number,
    };
    const next = { tables: [...tables, table], labels };
    setPlan(next);
    void save(next, t("tableLayout.addTableError"));
  };

  const addLabel = () => {
    const { tables, labels } = planRef.current;
    const label: Label = {
      id: newId(),
      text: "New Label",
      ...findNextLabelPosition(labels),
      fontSize: LABEL_FONT_SIZE,
    };
    const next = { tables, labels: [...labels, label] };
    setPlan(next);
    selectLabel(label.id);
    void save(next, t("tableLayout.addLabelError"));
  };

  const moveItem = (kind: ItemKind, id: string, x: number, y: number) => {
    const { tables, labels } = planRef.current;
    setPlan(
      kind === "table"
        ? { tables: tables.map((it) => (it.id === id ? { ...it, x, y } : it)), labels }
        : { tables, labels: labels.map((it) => (it.id === id ? { ...it, x, y } : it)) },
    );
  };

  /** A primary press on an item in edit mode; every drag end saves, moved or not. */
  const beginDrag = (kind: ItemKind, id: string, event: ReactMouseEvent) => {
    if (!editModeRef.current || event.button !== 0 || event.shiftKey) return;
    event.stopPropagation();
    const list: { id: string; x: number; y: number }[] =
      kind === "table" ? planRef.current.tables : planRef.current.labels;
    const item = list.find((it) => it.id === id);
    if (!item) return;
    dragRef.current = {
      kind,
      id,
      pointerX: event.clientX,
      pointerY: event.clientY,
      itemX: item.x,
      itemY: item.y,
    };
    const end = () => {
      document.removeEventListener("mousemove", onMove);
      document.removeEventListener("mouseup", onUp);
      dragRef.current = null;
      dragEnd.current = null;
    };
    const finish = () => {
      end();
      void save(planRef.current, t("tableLayout.syncPositionError"));
    };
    const onMove = (move: MouseEvent) => {
      const drag = dragRef.current;
      if (!drag) return;
      if ((move.buttons & 1) === 0) return finish();
      moveItem(
        drag.kind,
        drag.id,
        drag.itemX + move.clientX - drag.pointerX,
        drag.itemY + move.clientY - drag.pointerY,
      );
    };
    const onUp = () => finish();
    document.addEventListener("mousemove", onMove);
    document.addEventListener("mouseup", onUp);
    dragEnd.current = end;
  };

  const startRenumber = (table: Table) => {
    if (editModeRef.current) setRenumber({ id: table.id, text: table.label });
  };
  const typeRenumber = (text: string) =>
    setRenumber(renumberingRef.current && { ...renumberingRef.current, text });
  const cancelRenumber = () => setRenumber(null);

  /** Enter or leaving the field; the field closes whatever the outcome. */
  const applyRenumber = () => {
    const editing = renumberingRef.current;
    if (!editing) return;
    setRenumber(null);
    const text = editing.text.trim();
    const { tables, labels } = planRef.current;
    const table = tables.find((it) => it.id === editing.id);
    if (!table) return;
    if (!text) return showError(EMPTY_TABLE_NUMBER, true);
    if (tables.some((it) => it.id !== table.id && it.label === text)) {
      return showError(duplicateTableNumber(text), true);
    }
    const number = leadingNumber(text) ?? leadingNumber(table.label) ?? table.number;
    const next = {
      tables: tables.map((it) => (it.id === table.id ? { ...it, label: text, number } : it)),
      labels,
    };
    setPlan(next);
    void save(next, RENUMBER_FAILED, true);
  };

  const setLabelText = (id: string, text: string) => {
    const { tables, labels } = planRef.current;
    const next = { tables, labels: labels.map((it) => (it.id === id ? { ...it, text } : it)) };
    setPlan(next);
    void save(next, t("tableLayout.updateLabelError"));
  };

  const deleteTable = (id: string) => {
    const { tables, labels } = planRef.current;
    const table = tables.find((it) => it.id === id);
    if (!table) return;
    if (table.status === "occupied") return showError(OCCUPIED_DELETE_REFUSED, true);
    const next = { tables: tables.filter((it) => it.id !== id), labels };
    setPlan(next);
    if (selectedTableId === id) setSelectedTableId(null);
    void save(next, t("tableLayout.deleteTableError"));
  };

  const deleteLabel = (id: string) => {
    const { tables, labels } = planRef.current;
    const next = { tables, labels: labels.filter((it) => it.id !== id) };
    setPlan(next);
    if (selectedLabelId === id) setSelectedLabelId(null);
    void save(next, t("tableLayout.deleteLabelError"));
  };

  /** Keeps only the occupied tables; labels all go. */
  const clearCanvas = () => {
    const { tables, labels } = planRef.current;
    const occupied = tables.filter((it) => it.status === "occupied");
    if (occupied.length === tables.length && labels.length === 0) {
      return showError(CANVAS_ALREADY_CLEAR, true);
    }
    const next = { tables: occupied, labels: [] };
    setPlan(next);
    selectTable(null);
    void save(next, t("tableLayout.deleteTableError"));
  };

  /** Leaving edit mode saves first and leaves whatever the save's outcome; entering saves nothing. */
  const toggleEditMode = async () => {
    if (!editModeRef.current) return setEditMode(true);
    await save(planRef.current, t("tableLayout.syncLayoutError"));
    if (mounted.current) setEditMode(false);
  };

  const leave = () => {
    props.onTableSelect(null);
    props.onBackToOrders();
  };

  /** Outside edit mode: resume the table's linked order, else start a new one on it. */
  const clickTable = (table: Table) => {
    if (editModeRef.current) return selectTable(table.id);
    const link = links.get(table.number);
    if (table.status === "occupied" && table.orderId !== undefined && link) {
      props.onTableSelectWithOrder(table.number, link.orderId, link.orderDetails);
    } else {
      props.onTableSelect(table.number);
    }
    props.onBackToOrders();
  };

  const clickLabel = (label: Label) => {
    if (editModeRef.current) selectLabel(label.id);
  };

  const doubleClickCanvas = () => {
    if (!editModeRef.current) return props.onTableSelect(null);
    selectTable(null);
  };

  /** The locator's pick: selected for 2 s, kept outside edit mode only that long. */
  const flashTable = (id: string) => {
    selectTable(id);
    later(() => {
      if (!editModeRef.current) setSelectedTableId((shown) => (shown === id ? null : shown));
    }, LOCATOR_SELECTION_MS);
  };

  return {
    ...plan,
    loading,
    error,
    editMode,
    selectedTableId,
    selectedLabelId,
    renumbering,
    addTable,
    addLabel,
    beginDrag,
    startRenumber,
    typeRenumber,
    cancelRenumber,
    applyRenumber,
    setLabelText,
    deleteTable,
    deleteLabel,
    clearCanvas,
    toggleEditMode,
    leave,
    clickTable,
    clickLabel,
    doubleClickCanvas,
    flashTable,
  };
}
