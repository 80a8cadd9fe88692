// The page on which one staff member is given shifts: days on a month
// calendar, a start and an end on two clock faces, a comment. Save Shift
// creates one shift per chosen day, one request after the other, and tells
// the counts in the web view's own message box. Nothing is kept between
// visits: the page starts afresh each time it is shown.
import { useLanguage } from "../../context/LanguageContext";
import { useBusyGuard } from "../../hooks/useBusyGuard";
import { useShiftChoices } from "../../hooks/staff/useShiftChoices";
import { staffService } from "../../services/staffService";
import { ShiftChoices } from "./ShiftChoices";
import { buildShift, shiftNotes } from "../../domain/staff/shiftTime";
import "./AssignShift.css";

export interface AssignShiftProps {
  onBack: () => void;
  staffName: string;
  staffRole: string;
  staffId?: number | null;
}

export function AssignShift({ onBack, staffName, staffRole, staffId }: AssignShiftProps) {
  const { t } = useLanguage();
  const choices = useShiftChoices({ referenceDate: () => new Date() });
  const { selectedDates, start, end, comment: assignComments } = choices;
  const saving = useBusyGuard();

  const save = async () => {
    if (!staffName || !staffRole) return window.alert("Invalid staff data");
    if (!start.time || !end.time) return window.alert("Please select start and end times");
    if (!staffId) return window.alert("Staff ID not found. Please go back and try again.");

    let successful = 0;
    let failed = 0;
    for (const day of selectedDates) {
      const shift = buildShift(day, start.time, end.time);
      try {
        await staffService.createShift({
          employee_id: staffId,
          shift_type: shift.shift_type,
          start_datetime: shift.start_datetime,
          end_datetime: shift.end_datetime,
          notes: shiftNotes(staffRole, assignComments),
        });
        successful++;
      } catch {
        // Only the counts are told; the day can be sent again.
        failed++;
      }
    }

    if (failed === 0) {
      window.alert(`Successfully assigned ${successful} shift(s) to ${staffName}`);
      onBack();
    } else if (successful > 0) {
      window.alert(`${successful} shift(s) saved, ${failed} failed. Please retry failed dates.`);
      onBack();
    } else {
      window.alert("Failed to save shifts. Please check the times and try again.");
    }
  };

  return (
    <section className="assign-shift" aria-label="Assign / Modify Shift">
      <header className="assign-shift__header">
        <button type="button" aria-label="Back" onClick={onBack}>
          ←
        </button>
        <h2>Assign / Modify Shift</h2>
      </header>

      <div className="assign-shift__fields">
        <label className="assign-shift__field">
          <span className="assign-shift__label">{t("staff.shifts.employee")}</span>
          <input value={staffName} readOnly />
        </label>
        <label className="assign-shift__field">
          <span className="assign-shift__label">{t("staff.shifts.role")}</span>
          <input value={staffRole} readOnly />
        </label>
      </div>

      <ShiftChoices {...choices} />

      <div className="assign-shift__buttons">
        <button type="button" onClick={onBack}>
          {t("staff.shifts.cancel")}
        </button>
        <button
          type="button"
          className="assign-shift__save"
          disabled={saving.busy}
          onClick={() => void saving.run(save)}
        >
          {t("staff.shifts.saveShift")}
        </button>
      </div>
    </section>
  );
}
