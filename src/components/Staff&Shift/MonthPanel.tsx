// The month panel both staff calendars share: the year's month list, "‹" and
// "›" (the day kept, or the target month's last day), the weekday letters
// Sunday first and the days after as many empty cells as day 1's weekday.
import { inMonth, monthGrid, moveMonth } from "../../domain/staff/staffDetailsForm";

const WEEKDAYS = ["S", "M", "T", "W", "T", "F", "S"];

export interface DayMarks {
  chosen: boolean;
  between?: boolean;
}

export interface MonthPanelProps {
  /** A day in the month shown. */
  shown: Date;
  onShow: (day: Date) => void;
  marks: (day: Date) => DayMarks;
  onDay: (day: Date) => void;
}

export function MonthPanel({ shown, onShow, marks, onDay }: MonthPanelProps) {
  const year = shown.getFullYear();
  const month = shown.getMonth();
  const today = new Date().toDateString();
  return (
    <>
      <select
        aria-label="Month"
        value={month}
        onChange={(event) => onShow(inMonth(shown, year, Number(event.target.value)))}
      >
        {Array.from({ length: 12 }, (_, index) => (
          <option key={index} value={index}>
            {new Date(year, index, 1).toLocaleDateString("en-US", {
              month: "long",
              year: "numeric",
            })}
          </option>
        ))}
      </select>
      <button
        type="button"
        aria-label="Previous month"
        onClick={() => onShow(moveMonth(shown, -1))}
      >
        ‹
      </button>
      <button type="button" aria-label="Next month" onClick={() => onShow(moveMonth(shown, 1))}>
        ›
      </button>
      <div role="grid" className="staff-calendar__grid">
        {WEEKDAYS.map((letter, index) => (
          <span key={`w${index}`}>{letter}</span>
        ))}
        {monthGrid(year, month).map((day, index) => {
          if (day === null) return <span key={`e${index}`} />;
          const date = new Date(year, month, day);
          const { chosen, between } = marks(date);
          return (
            <button
              key={day}
              type="button"
              aria-pressed={chosen}
              data-between={between || undefined}
              data-today={date.toDateString() === today || undefined}
              onClick={() => onDay(date)}
            >
              {day}
            </button>
          );
        })}
      </div>
    </>
  );
}
