// The shift calendar's own assignment dialog: any employee, a role, days,
// two clock times preset to 9:00 AM and 5:00 PM, and a comment. Before
// anything is sent the new shifts are tested against the loaded shifts of
// the same employee name on the same dates; then every day's request starts
// at once and the outcome is told in toasts. The calendar mounts the dialog
// only while it is open, so every closing starts the next opening afresh.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import { useShiftChoices } from "../../hooks/staff/useShiftChoices";
import { useToast } from "../../hooks/useToast";
import { staffService } from "../../services/staffService";
import type { StaffForUI } from "../../types/staff";
import {
  assignmentNotes,
  failureDetail,
  findClash,
  type ShiftBadge,
} from "../../domain/staff/shiftCalendar";
import { ShiftChoices } from "./ShiftChoices";
import { buildShift } from "../../domain/staff/shiftTime";
import { Dialog } from "../ui/Dialog";

export interface AssignShiftDialogProps {
  allEmployees: readonly StaffForUI[];
  uniqueRoles: readonly string[];
  assignedShifts: readonly ShiftBadge[];
  /** Closes the dialog without saving. */
  onClose: () => void;
  /** At least one day was saved: the calendar reloads, then closes the dialog. */
  onSaved: () => void;
}

type Outcome = { ok: true } | { ok: false; error: unknown };

export function AssignShiftDialog({
  allEmployees,
  uniqueRoles,
  assignedShifts,
  onClose,
  onSaved,
}: AssignShiftDialogProps) {
  const { t } = useLanguage();
  const toast = useToast();
  const [assignEmployee, setAssignEmployee] = useState("");
  const [assignRole, setAssignRole] = useState("");
  const [showRoleDropdown, setShowRoleDropdown] = useState(false);
  const choices = useShiftChoices({ startHour: 9, endHour: 5 });
  const { selectedDates, start, end, comment: assignComments } = choices;
  const saving = useBusyGuard();

  const chooseEmployee = (id: string) => {
    setAssignEmployee(id);
    setAssignRole(allEmployees.find((e) => String(e.id) === id)?.role ?? "");
  };

  const save = async () => {
    if (!assignEmployee) return toast.error("Validation Error", "Please select an Employee");
    if (!start.time || !end.time) {
      return toast.error("Validation Error", "Please select both start and end times");
    }
    if (selectedDates.length === 0) {
      return toast.error("Validation Error", "Please select at least one date");
    }

    const employeeId = Number(assignEmployee);
    const employeeName = allEmployees.find((e) => e.id === employeeId)?.name ?? "";
    const clash = findClash(selectedDates, start.time, end.time, employeeName, assignedShifts);
    if (clash) {
      const { day, shift } = clash;
      return toast.error(
        "Shift Conflict Detected",
        `This shift overlaps with an existing shift for ${employeeName} on ` +
          `${day.toLocaleDateString()} (${shift.startTime} - ${shift.endTime}). ` +
          "Please choose a different time.",
      );
    }

    const notes = assignmentNotes(assignRole, assignComments);
    const outcomes = await Promise.all(
      selectedDates.map(async (day): Promise<Outcome> => {
        try {
          const shift = buildShift(day, start.time, end.time);
          await staffService.createShift({
            employee_id: employeeId,
            shift_type: shift.shift_type,
            start_datetime: shift.start_datetime,
            end_datetime: shift.end_datetime,
            ...(notes ? { notes } : {}),
          });
          return { ok: true };
        } catch (error) {
          return { ok: false, error };
        }
      }),
    );

    const saved = outcomes.filter((o) => o.ok).length;
    const failed = selectedDates.flatMap((day, i) => {
      const outcome = outcomes[i];
      return outcome.ok ? [] : [{ day, error: outcome.error }];
    });
    if (failed.length === 0) {
      toast.success("Success", `Successfully assigned ${saved} shift${saved > 1 ? "s" : ""}!`);
      onSaved();
    } else if (saved > 0) {
      const dates = failed
        .map(({ day }) => new Date(day.getFullYear(), day.getMonth(), day.getDate()).toString())
        .join(", ");
      toast.error(
        "Partial Success",
        `${saved} assigned, ${failed.length} failed for ${dates}. ${failureDetail(failed[0].error)}`,
      );
      onSaved();
    } else {
      toast.error("Assignment Failed", failureDetail(failed[0].error));
    }
  };

  return (
    <Dialog
      backdropClassName="view-shift__overlay"
      backdropProps={{ "data-testid": "assign-shift-overlay" }}
      closeOnBackdrop
      onClose={onClose}
      className="view-shift__dialog assign-shift"
      label={t("staff.shifts.assignShift")}
    >
      <header className="view-shift__dialog-title">
        <h3>{t("staff.shifts.assignShift")}</h3>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </header>

      <div className="assign-shift__fields">
        <label className="assign-shift__field">
          <span className="assign-shift__label">{t("staff.shifts.employee")}</span>
          <select value={assignEmployee} onChange={(e) => chooseEmployee(e.target.value)}>
            <option value="">{t("staff.shifts.selectEmployee")}</option>
            {allEmployees.map((employee) => (
              <option key={employee.id} value={String(employee.id)}>
                {employee.name}
              </option>
            ))}
          </select>
        </label>
        <div className="assign-shift__field view-shift__role-field">
          <span className="assign-shift__label">{t("staff.shifts.role")}</span>
          <button
            type="button"
            aria-haspopup="listbox"
            aria-expanded={showRoleDropdown}
            onClick={() => setShowRoleDropdown((open) => !open)}
          >
            {assignRole || t("staff.shifts.selectRole")}
          </button>
          {showRoleDropdown && (
            <ul
              className="view-shift__role-list"
              role="listbox"
              aria-label={t("staff.shifts.role")}
            >
              {uniqueRoles.map((role) => (
                <li
                  key={role}
                  role="option"
                  aria-selected={role === assignRole}
                  className={role === assignRole ? "is-chosen" : undefined}
                  onClick={() => {
                    setAssignRole(role);
                    setShowRoleDropdown(false);
                  }}
                >
                  {role}
                </li>
              ))}
            </ul>
          )}
        </div>
      </div>

      <ShiftChoices {...choices} />

      <div className="assign-shift__buttons">
        <button
          type="button"
          className="assign-shift__save"
          disabled={saving.busy}
          onClick={() => void saving.run(save)}
        >
          {t("staff.shifts.saveShift")}
        </button>
        <button type="button" onClick={onClose}>
          {t("staff.shifts.cancel")}
        </button>
      </div>
    </Dialog>
  );
}
