// The choices both shift assignment forms share: the days on the multi-date
// picker, the start and end clocks side by side, and the comment below.
import { useLanguage } from "../../context/LanguageContext";
import type { ShiftChoicesProps } from "../../hooks/staff/useShiftChoices";
import { ClockTimePicker } from "./ClockTimePicker";
import { MultiDatePicker } from "./MultiDatePicker";

export function ShiftChoices({
  referenceDate,
  selectedDates,
  onReferenceDateChange,
  onSelectedDatesChange,
  start,
  end,
  comment,
  onCommentChange,
}: ShiftChoicesProps) {
  const { t } = useLanguage();
  return (
    <>
      <div className="assign-shift__pickers">
        <MultiDatePicker
          label={t("staff.shifts.startDate")}
          referenceDate={referenceDate}
          selectedDates={selectedDates}
          onReferenceDateChange={onReferenceDateChange}
          onSelectedDatesChange={onSelectedDatesChange}
        />
        <ClockTimePicker
          label={t("staff.shifts.startTime")}
          hourText={t("staff.shifts.hour")}
          minuteText={t("staff.shifts.minute")}
          clock={start}
        />
        <ClockTimePicker
          label={t("staff.shifts.endTime")}
          hourText={t("staff.shifts.hour")}
          minuteText={t("staff.shifts.minute")}
          clock={end}
        />
      </div>

      <label className="assign-shift__field">
        <span className="assign-shift__label">{t("staff.shifts.comments")}</span>
        <textarea
          rows={2}
          value={comment}
          placeholder={t("staff.shifts.commentsPlaceholder")}
          onChange={(event) => onCommentChange(event.target.value)}
        />
      </label>
    </>
  );
}
