// The restaurant's shifts on a month calendar: one badge per shift on each
// day from today on, the selected day's shifts in a list beside it, an
// employee and a role filter over both, and the assignment dialog. Shifts
// and employees are loaded once when the page is shown and again after each
// save of the dialog; a failing load keeps what the page had, unreported.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useFrameKeyGuard } from "../../hooks/useFrameKeys";
import { staffService } from "../../services/staffService";
import type { StaffForUI } from "../../types/staff";
import { AssignShiftDialog } from "./AssignShiftDialog";
import {
  getMonthDays,
  localDateKey,
  passesFilter,
  toShiftBadges,
  uniqueRolesOf,
  type ShiftBadge,
} from "../../domain/staff/shiftCalendar";
import { MonthBar } from "./MonthBar";
import "./AssignShift.css";
import "./ViewShift.css";

export interface ViewShiftProps {
  onBack: () => void;
  /** Locks the employee filter to this name. */
  selectedStaffName?: string | null;
}

/** The calendar waits this long after a save before it reloads, so the back end has committed. */
const RELOAD_AFTER_SAVE_MS = 500;

const WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"] as const;

/** "Mar 10, 2025", in English whatever the page's language. */
const listDate = (date: Date) =>
  date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });

export function ViewShift({ onBack, selectedStaffName }: ViewShiftProps) {
  const { t } = useLanguage();
  const isLockedToStaff = selectedStaffName !== undefined && selectedStaffName !== null;
  const [currentMonth, setCurrentMonth] = useState(() => new Date());
  const [selectedEmployee, setSelectedEmployee] = useState(() => selectedStaffName || "all");
  const [selectedRole, setSelectedRole] = useState("all");
  const [selectedDate, setSelectedDate] = useState(() => new Date());
  const [assignedShifts, setAssignedShifts] = useState<ShiftBadge[]>([]);
  const [allEmployees, setAllEmployees] = useState<StaffForUI[]>([]);
  const [showAssignShiftModal, setShowAssignShiftModal] = useState(false);
  const uniqueRoles = useMemo(() => uniqueRolesOf(allEmployees), [allEmployees]);
  const alive = useRef(true);
  const reloadTimer = useRef<ReturnType<typeof setTimeout>>();

  const loadData = useCallback(async () => {
    try {
      const employees = await staffService.getAllEmployees();
      if (!alive.current) return;
      setAllEmployees(employees);
      const shifts = await staffService.getShifts();
      if (!alive.current) return;
      setAssignedShifts(toShiftBadges(employees, Array.isArray(shifts) ? shifts : []));
    } catch {
      // Not reported: the page keeps what it had.
    }
  }, []);

  useEffect(() => {
    alive.current = true;
    void loadData();
    return () => {
      alive.current = false;
      clearTimeout(reloadTimer.current);
    };
  }, [loadData]);

  // The frame's keys stay with the dialog while it is open.
  useFrameKeyGuard(showAssignShiftModal);

  const handleOpenAssignShift = () => setShowAssignShiftModal(true);
  const handleCloseAssignShift = () => setShowAssignShiftModal(false);
  const reloadThenClose = () => {
    clearTimeout(reloadTimer.current);
    reloadTimer.current = setTimeout(() => {
      void loadData().then(() => {
        if (alive.current) handleCloseAssignShift();
      });
    }, RELOAD_AFTER_SAVE_MS);
  };

  const shown = (badge: ShiftBadge) => passesFilter(badge, selectedEmployee, selectedRole);
  const cells = getMonthDays(currentMonth, selectedDate, assignedShifts);
  const selectedKey = localDateKey(selectedDate);
  const dayShifts = assignedShifts.filter((s) => s.date === selectedKey && shown(s));

  return (
    <section className="view-shift" aria-label={t("staff.shifts.viewShifts")}>
      <header className="view-shift__header">
        <button type="button" aria-label="Back" onClick={onBack}>
          ←
        </button>
        <h2>{t("staff.shifts.viewShifts")}</h2>
      </header>

      <div className="view-shift__toolbar">
        <MonthBar date={currentMonth} onChange={setCurrentMonth} block="view-shift__month-bar" />

        <label className={`view-shift__filter${isLockedToStaff ? " is-locked" : ""}`}>
          <select
            aria-label="Employee filter"
            value={selectedEmployee}
            disabled={isLockedToStaff}
            onChange={(e) => setSelectedEmployee(e.target.value)}
          >
            <option value="all">All Employees</option>
            {allEmployees.map((employee) => (
              <option key={employee.id} value={employee.name}>
                {employee.name}
              </option>
            ))}
          </select>
          <span className="view-shift__hint">
            {isLockedToStaff ? `Showing shifts for ${selectedEmployee}` : "Filter by employee"}
          </span>
        </label>

        <label className="view-shift__filter">
          <select
            aria-label="Role filter"
            value={selectedRole}
            onChange={(e) => setSelectedRole(e.target.value)}
          >
            <option value="all">All Roles</option>
            {uniqueRoles.map((role) => (
              <option key={role} value={role}>
                {role}
              </option>
            ))}
          </select>
        </label>

        <button type="button" className="view-shift__assign" onClick={handleOpenAssignShift}>
          + {t("staff.shifts.assignShift")}
        </button>
      </div>

      <div className="view-shift__body">
        <div className="view-shift__grid" role="grid" aria-label="Month">
          {WEEKDAYS.map((name) => (
            <span key={name} className="view-shift__weekday">
              {name}
            </span>
          ))}
          {cells.map((cell) => {
            const cellDate = new Date(cell.year, cell.month, cell.date);
            const marks = [
              "view-shift__cell",
              cell.isCurrentMonth ? "" : "is-faded",
              cell.isToday ? "is-today" : "",
              cell.isSelected ? "is-selected" : "",
            ];
            return (
              <div
                key={localDateKey(cellDate)}
                role="gridcell"
                aria-label={listDate(cellDate)}
                aria-selected={cell.isSelected}
                aria-current={cell.isToday ? "date" : undefined}
                className={marks.filter(Boolean).join(" ")}
                onClick={() => setSelectedDate(cellDate)}
              >
                <span className="view-shift__day-number">{cell.date}</span>
                {cell.shifts.filter(shown).map((badge) => (
                  <div
                    key={badge.id}
                    className={`view-shift__badge${badge.role === "Kitchen Staff" ? " is-kitchen" : ""}`}
                  >
                    <strong>{badge.staffName}:</strong> {badge.startTime} - {badge.endTime}
                  </div>
                ))}
              </div>
            );
          })}
        </div>

        <aside className="view-shift__day-list" aria-label={t("staff.shifts.scheduledShifts")}>
          <h3>{t("staff.shifts.scheduledShifts")}</h3>
          <p className="view-shift__day-title">{listDate(selectedDate)}</p>
          {dayShifts.length === 0 ? (
            <p className="view-shift__empty">
              <span aria-hidden="true">🕒</span> {t("staff.shifts.noShifts")}
            </p>
          ) : (
            <ul>
              {dayShifts.map((badge) => (
                <li key={badge.id} className="view-shift__entry">
                  <h4>{badge.staffName}</h4>
                  <span className="view-shift__role">{badge.role}</span>
                  <p>
                    {t("staff.shifts.startTime")}: {badge.startTime}
                  </p>
                  <p>
                    {t("staff.shifts.endTime")}: {badge.endTime}
                  </p>
                </li>
              ))}
            </ul>
          )}
        </aside>
      </div>

      {showAssignShiftModal && (
        <AssignShiftDialog
          allEmployees={allEmployees}
          uniqueRoles={uniqueRoles}
          assignedShifts={assignedShifts}
          onClose={handleCloseAssignShift}
          onSaved={reloadThenClose}
        />
      )}
    </section>
  );
}
