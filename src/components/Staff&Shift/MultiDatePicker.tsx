// A month calendar on which any number of single days are chosen, across
// months: a click on a day adds it, a second click removes it.
import { MonthBar } from "./MonthBar";
import {
  WEEKDAYS,
  monthCells,
  monthName as nameOf,
  sameDay,
  toggleDay,
} from "../../domain/staff/shiftTime";

export interface MultiDatePickerProps {
  /** Its month and year are the month shown. */
  referenceDate: Date;
  selectedDates: Date[];
  onReferenceDateChange(date: Date): void;
  onSelectedDatesChange(dates: Date[]): void;
  label: string;
}

export function MultiDatePicker({
  referenceDate,
  selectedDates,
  onReferenceDateChange,
  onSelectedDatesChange,
  label,
}: MultiDatePickerProps) {
  const year = referenceDate.getFullYear();
  const month = referenceDate.getMonth();
  const today = new Date();
  const monthName = nameOf(referenceDate);

  const pick = (day: number) => {
    const date = new Date(year, month, day);
    onSelectedDatesChange(toggleDay(selectedDates, date));
    onReferenceDateChange(date);
  };

  return (
    <div className="multi-date-picker" role="group" aria-label={label}>
      <span className="assign-shift__label">{label}</span>
      <MonthBar date={referenceDate} onChange={onReferenceDateChange} block="multi-date-picker" />
      <div className="multi-date-picker__grid">
        {WEEKDAYS.map((name) => (
          <span key={name} className="multi-date-picker__weekday">
            {name}
          </span>
        ))}
        {monthCells(year, month).map((day, index) => {
          if (day === null) {
            return <span key={`blank-${index}`} className="multi-date-picker__blank" />;
          }
          const date = new Date(year, month, day);
          const isToday = sameDay(date, today);
          const isChosen = selectedDates.some((d) => sameDay(d, date));
          const marks = [
            "multi-date-picker__day",
            isToday ? "is-today" : "",
            isChosen ? "is-chosen" : "",
            isToday && isChosen ? "is-today-chosen" : "",
          ];
          return (
            <button
              key={day}
              type="button"
              className={marks.filter(Boolean).join(" ")}
              aria-label={`${day} ${monthName} ${year}`}
              aria-pressed={isChosen}
              aria-current={isToday ? "date" : undefined}
              onClick={() => pick(day)}
            >
              {day}
            </button>
          );
        })}
      </div>
    </div>
  );
}
