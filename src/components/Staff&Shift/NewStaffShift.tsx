// The dashboard's staff area: a board of Off-Duty and On-Duty cards from
// today's attendance, clock-in and clock-out by dragging a card across, and
// the way to every staff view, each shown in the board's place. Nothing is
// stored: the screen starts afresh whenever its route is shown.
import { useCallback, useEffect, useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { matchesStaffPin } from "../../config/staffPin";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { useLatestAsk } from "../../hooks/useLatestAsk";
import { staffService } from "../../services/staffService";
import type { AttendanceSessionsResponse } from "../../types/staff";
import { AssignShift } from "./AssignShift";
import { EmployeeDocuments } from "./EmployeeDocuments";
import { StaffDetails } from "./StaffDetails";
import { toYmd } from "../../domain/staff/staffDetailsForm";
import { ViewShift } from "./ViewShift";
import { AttendanceDialog, PermissionsDialog, PinPrompt, StaffContextMenu } from "./StaffDialogs";
import {
  CLOCK_IN,
  CLOCK_OUT_NOTE,
  LOAD_FAILED,
  NO_PERMISSIONS_CONFIRM,
  PERMISSIONS_READ_FAILED,
  isOnDuty,
  permissionFailureText,
  staffDataOf,
  toMember,
  viewShown,
  type StaffMember,
} from "../../domain/staff/staffBoard";
import "./NewStaffShift.css";
import { Button } from "../ui/Button";

type Column = "offline" | "online";

interface Target {
  id: number;
  name: string;
}

interface AttendanceModal extends Target {
  loading: boolean;
  answer: AttendanceSessionsResponse | null;
  error: string | null;
}

interface Pointer {
  x: number;
  y: number;
}

const inside = (element: HTMLElement | null, { x, y }: Pointer) => {
  if (!element) return false;
  const r = element.getBoundingClientRect();
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
};

export function NewStaffShift() {
  const { t } = useLanguage();
  const [offlineStaff, setOfflineStaff] = useState<StaffMember[]>([]);
  const [onlineStaff, setOnlineStaff] = useState<StaffMember[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [draggedItem, setDraggedItem] = useState<number | null>(null);
  const [isDragging, setIsDragging] = useState(false);
  const [pointer, setPointer] = useState<Pointer | null>(null);
  const [showStaffDetails, setShowStaffDetails] = useState(false);
  const [selectedStaffForDetails, setSelectedStaffForDetails] = useState<number | null>(null);
  const [showAssignShift, setShowAssignShift] = useState(false);
  const [selectedStaffForAssignShift, setSelectedStaffForAssignShift] = useState<{
    name: string;
    role: string;
  } | null>(null);
  const [showEmployeeDocuments, setShowEmployeeDocuments] = useState(false);
  const [showViewShift, setShowViewShift] = useState(false);
  const [selectedStaffForShift, setSelectedStaffForShift] = useState<string | null>(null);
  const [contextMenu, setContextMenu] = useState<(Pointer & { staff: StaffMember }) | null>(null);
  const [securityModal, setSecurityModal] = useState<Target | null>(null);
  const [pin, setPin] = useState("");
  const [permissionsModal, setPermissionsModal] = useState<Target | null>(null);
  const [selectedPermissions, setSelectedPermissions] = useState<string[]>([]);
  const [loadingPermissions, setLoadingPermissions] = useState(false);
  const [savingPermissions, setSavingPermissions] = useState(false);
  const [attendanceModal, setAttendanceModal] = useState<AttendanceModal | null>(null);
  // Each dialog shows one employee: an answer for one no longer shown is dropped.
  const permissionsAsk = useLatestAsk();
  const attendanceAsk = useLatestAsk();

  const offDropRef = useRef<HTMLDivElement>(null);
  const onDropRef = useRef<HTMLDivElement>(null);
  const columns = useRef({ offlineStaff, onlineStaff });
  columns.current = { offlineStaff, onlineStaff };

  useFrameKeyGuard(
    securityModal !== null ||
      permissionsModal !== null ||
      attendanceModal !== null ||
      contextMenu !== null,
  );

  const fetchStaffData = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      const employees = await staffService.getAllEmployees();
      const specific_date = toYmd(new Date());
      const onDuty = await Promise.all(
        employees.map((employee) =>
          staffService
            .getAttendanceSessions(employee.id, { specific_date })
            .then(isOnDuty, () => false),
        ),
      );
      const members = employees.map((employee, i) => toMember(employee, onDuty[i]));
      setOfflineStaff(members.filter((m) => !m.isOnline));
      setOnlineStaff(members.filter((m) => m.isOnline));
    } catch {
      setError(LOAD_FAILED);
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void fetchStaffData();
  }, [fetchStaffData]);

  // ---- clocking in and out by dragging ----

  const endDrag = useCallback(() => {
    setDraggedItem(null);
    setIsDragging(false);
    setPointer(null);
  }, []);

  const move = useCallback(
    (id: number, to: Column) => {
      const { offlineStaff: off, onlineStaff: on } = columns.current;
      const from = to === "online" ? off : on;
      const member = from.find((m) => m.id === id);
      if (!member) return;
      const moved = { ...member, isOnline: to === "online" };
      const without = from.filter((m) => m.id !== id);
      if (to === "online") {
        setOfflineStaff(without);
        setOnlineStaff([...on, moved]);
      } else {
        setOnlineStaff(without);
        setOfflineStaff([...off, moved]);
      }
      const timestamp = new Date().toISOString();
      const call =
        to === "online"
          ? staffService.markEmployeeOnline(id, { timestamp, ...CLOCK_IN })
          : staffService.markEmployeeOffline(id, { timestamp, notes: CLOCK_OUT_NOTE });
      call.catch(() => {
        void fetchStaffData();
        window.alert(`Failed to mark ${member.name} ${to}. Please try again.`);
      });
    },
    [fetchStaffData],
  );

  useEffect(() => {
    if (!isDragging || draggedItem === null) return;
    const onMove = (event: MouseEvent) => setPointer({ x: event.clientX, y: event.clientY });
    const onUp = (event: MouseEvent) => {
      const at = { x: event.clientX, y: event.clientY };
      if (inside(onDropRef.current, at)) move(draggedItem, "online");
      else if (inside(offDropRef.current, at)) move(draggedItem, "offline");
      endDrag();
    };
    document.addEventListener("mousemove", onMove);
    document.addEventListener("mouseup", onUp);
    return () => {
      document.removeEventListener("mousemove", onMove);
      document.removeEventListener("mouseup", onUp);
    };
  }, [isDragging, draggedItem, move, endDrag]);

  const startDrag = (member: StaffMember) => (event: React.MouseEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    setDraggedItem(member.id);
    setIsDragging(true);
    setPointer({ x: event.clientX, y: event.clientY });
  };

  // ---- the views ----

  const allStaff = [...offlineStaff, ...onlineStaff];
  const selected = allStaff.find((m) => m.id === selectedStaffForDetails);
  const staffData = staffDataOf(selected);

  const openDocuments = (clearSelection: boolean) => {
    if (clearSelection) setSelectedStaffForDetails(null);
    setShowEmployeeDocuments(true);
  };
  const openAddStaff = () => {
    setSelectedStaffForDetails(null);
    setShowStaffDetails(true);
  };
  const openViewShift = (name: string | null) => {
    setSelectedStaffForShift(name);
    setShowViewShift(true);
  };

  // ---- context menu and its dialogs ----

  const closePin = () => {
    setSecurityModal(null);
    setPin("");
  };
  const confirmPin = () => {
    if (!securityModal || pin.length !== 4 || !matchesStaffPin(pin)) return;
    setSelectedStaffForDetails(securityModal.id);
    setShowStaffDetails(true);
    closePin();
  };

  const openPermissions = async ({ id, name }: Target) => {
    const ask = permissionsAsk.begin();
    setPermissionsModal({ id, name });
    setSelectedPermissions([]);
    setLoadingPermissions(true);
    const held = await staffService.getEmployeePermissions(id).catch(() => []);
    if (!ask.live()) return;
    setSelectedPermissions(held);
    setLoadingPermissions(false);
  };
  const closePermissions = () => {
    permissionsAsk.drop();
    setPermissionsModal(null);
    setSelectedPermissions([]);
    setLoadingPermissions(false);
  };
  const togglePermission = (permission: string) =>
    setSelectedPermissions((ticked) =>
      ticked.includes(permission)
        ? ticked.filter((p) => p !== permission)
        : [...ticked, permission],
    );

  const savePermissions = async () => {
    if (!permissionsModal) return;
    const { id } = permissionsModal;
    const ticked = selectedPermissions;
    if (ticked.length === 0 && !window.confirm(NO_PERMISSIONS_CONFIRM)) return;
    setSavingPermissions(true);
    try {
      let answer: { permissions?: string[] | null } | null;
      if (ticked.length > 0) {
        answer = await staffService.setPermissions(id, ticked);
      } else {
        // The back end refuses an empty list: clear by removing what is held.
        const current = await staffService.getEmployeePermissions(id);
        answer =
          current.length > 0
            ? await staffService.removePermissions(id, current)
            : await staffService.getEmployeeById(id);
      }
      if (!answer || typeof answer !== "object") throw new Error(PERMISSIONS_READ_FAILED);
      const permissions = answer.permissions ?? ticked;
      const update = (list: StaffMember[]) =>
        list.map((m) => (m.id === id ? { ...m, permissions } : m));
      setOfflineStaff(update);
      setOnlineStaff(update);
      closePermissions();
    } catch (failure) {
      window.alert(permissionFailureText(failure));
    } finally {
      setSavingPermissions(false);
    }
  };

  const openAttendance = async ({ id, name }: Target) => {
    const ask = attendanceAsk.begin();
    setAttendanceModal({ id, name, loading: true, answer: null, error: null });
    try {
      const answer = await staffService.getAttendanceSessions(id, {
        specific_date: toYmd(new Date()),
      });
      if (ask.live()) setAttendanceModal((open) => open && { ...open, loading: false, answer });
    } catch {
      if (!ask.live()) return;
      setAttendanceModal(
        (open) => open && { ...open, loading: false, error: "Failed to load attendance records" },
      );
    }
  };
  const closeAttendance = () => {
    attendanceAsk.drop();
    setAttendanceModal(null);
  };

  const chooseFromMenu = (action: (staff: StaffMember) => void) => () => {
    if (!contextMenu) return;
    const { staff } = contextMenu;
    setContextMenu(null);
    action(staff);
  };

  // ---- what is shown ----

  const view = viewShown({
    showAssignShift,
    showEmployeeDocuments,
    showStaffDetails,
    showViewShift,
  });

  if (view === "assignShift") {
    const handed = selectedStaffForAssignShift;
    return (
      <AssignShift
        staffName={handed?.name ?? ""}
        staffRole={handed?.role ?? ""}
        staffId={selectedStaffForDetails}
        onBack={() => setShowAssignShift(false)}
      />
    );
  }
  if (view === "documents") {
    return (
      <EmployeeDocuments
        staffName={selected?.name ?? "All Employees"}
        staffId={selectedStaffForDetails}
        staffList={allStaff}
        onClose={() => setShowEmployeeDocuments(false)}
        onStaffChange={(id) => setSelectedStaffForDetails(id)}
      />
    );
  }
  if (view === "details") {
    return (
      <StaffDetails
        staffId={selectedStaffForDetails}
        staffData={staffData}
        onClose={() => {
          setShowStaffDetails(false);
          setSelectedStaffForDetails(null);
        }}
        onStaffAdded={() => void fetchStaffData()}
        onOpenEmployeeDocuments={() => openDocuments(false)}
        onOpenAssignShift={() => {
          setSelectedStaffForAssignShift({
            name: staffData?.name ?? selected?.name ?? "",
            role: staffData?.role ?? selected?.role ?? "",
          });
          setShowAssignShift(true);
        }}
      />
    );
  }
  if (view === "calendar") {
    return (
      <ViewShift selectedStaffName={selectedStaffForShift} onBack={() => setShowViewShift(false)} />
    );
  }

  const dragged = isDragging ? allStaff.find((m) => m.id === draggedItem) : undefined;
  const card = (member: StaffMember) => (
    <div
      key={member.id}
      className={`staff-card${draggedItem === member.id ? " dragging" : ""}`}
      data-staff-id={member.id}
      onMouseDown={startDrag(member)}
      onDoubleClick={() => void openAttendance(member)}
      onContextMenu={(event) => {
        event.preventDefault();
        setContextMenu({ x: event.clientX, y: event.clientY, staff: member });
      }}
    >
      <CardFace member={member} />
    </div>
  );
  const column = (which: Column) => {
    const members = which === "online" ? onlineStaff : offlineStaff;
    const title = t(which === "online" ? "staff.online" : "staff.offline");
    const ref = which === "online" ? onDropRef : offDropRef;
    const lit = pointer !== null && dragged !== undefined && inside(ref.current, pointer);
    return (
      <section className="staff-column" aria-label={title}>
        <h3>
          {title} <span className="staff-count">{members.length}</span>
        </h3>
        <div ref={ref} className={`staff-drop-area${lit ? " highlighted" : ""}`}>
          {members.length === 0 ? (
            <div className="staff-empty">
              <p>{`No ${title} staff`}</p>
              <p>{t("staff.dragDropHint")}</p>
            </div>
          ) : (
            members.map(card)
          )}
        </div>
      </section>
    );
  };

  return (
    <div
      className={`new-staff-shift${isDragging ? " is-dragging" : ""}`}
      onMouseLeave={isDragging ? endDrag : undefined}
    >
      <header className="staff-header">
        <div>
          <h2>{t("staff.title")}</h2>
          <p>{t("staff.dragDropHint")}</p>
        </div>
        <div className="staff-header-actions">
          <Button onClick={() => openDocuments(true)}>{t("staff.staffReports")}</Button>
          <Button onClick={() => openViewShift(null)}>{t("staff.contextMenu.viewShift")}</Button>
          <Button variant="primary" onClick={openAddStaff}>
            {t("staff.addStaff")}
          </Button>
        </div>
      </header>
      {loading ? (
        <p className="staff-loading">{t("staff.loading")}</p>
      ) : (
        <>
          {error && (
            <div className="staff-error" role="alert">
              <p>{error}</p>
              <Button onClick={() => void fetchStaffData()}>Retry</Button>
            </div>
          )}
          <div className="staff-board">
            {column("offline")}
            {column("online")}
          </div>
        </>
      )}
      {dragged && pointer && (
        <div className="staff-card staff-drag-copy" style={{ left: pointer.x, top: pointer.y }}>
          <CardFace member={dragged} />
        </div>
      )}
      {contextMenu && (
        <StaffContextMenu
          x={contextMenu.x}
          y={contextMenu.y}
          onViewDetails={chooseFromMenu((staff) => setSecurityModal(staff))}
          onViewShift={chooseFromMenu((staff) => openViewShift(staff.name))}
          onAssignShift={chooseFromMenu((staff) => {
            setSelectedStaffForDetails(staff.id);
            setSelectedStaffForAssignShift({ name: staff.name, role: staff.role });
            setShowAssignShift(true);
          })}
          onPermissions={chooseFromMenu((staff) => void openPermissions(staff))}
        />
      )}
      {securityModal && (
        <PinPrompt
          name={securityModal.name}
          pin={pin}
          onPinChange={setPin}
          onConfirm={confirmPin}
          onCancel={closePin}
        />
      )}
      {permissionsModal && (
        <PermissionsDialog
          name={permissionsModal.name}
          selected={selectedPermissions}
          loading={loadingPermissions}
          saving={savingPermissions}
          onToggle={togglePermission}
          onSave={() => void savePermissions()}
          onCancel={closePermissions}
        />
      )}
      {attendanceModal && (
        <AttendanceDialog
          name={attendanceModal.name}
          loading={attendanceModal.loading}
          error={attendanceModal.error}
          answer={attendanceModal.answer}
          today={toYmd(new Date())}
          onClose={closeAttendance}
        />
      )}
    </div>
  );
}

/** The card's face, the same on the board and on the copy that follows the pointer. */
function CardFace({ member }: { member: StaffMember }) {
  return (
    <>
      <span
        className={`staff-mark ${member.isOnline ? "on" : "off"}`}
        aria-label={member.isOnline ? "On duty" : "Off duty"}
      />
      <span className="staff-initials">{member.initials}</span>
      <span className="staff-name">{member.name}</span>
      <span className="staff-role">{member.role}</span>
      <span className="staff-badge">Available</span>
    </>
  );
}

export default NewStaffShift;
