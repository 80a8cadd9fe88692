// A month's full English name and year between arrows to the 1st of the
// month before and after.
import { monthName } from "../../domain/staff/shiftTime";

export interface MonthBarProps {
  /** Its month and year are shown. */
  date: Date;
  onChange(firstOfMonth: Date): void;
  /** The class block: `<block>__header` and `<block>__month`. */
  block: string;
}

export function MonthBar({ date, onChange, block }: MonthBarProps) {
  const year = date.getFullYear();
  const month = date.getMonth();
  return (
    <div className={`${block}__header`}>
      <button
        type="button"
        aria-label="Previous month"
        onClick={() => onChange(new Date(year, month - 1, 1))}
      >
        ‹
      </button>
      <span className={`${block}__month`}>
        {monthName(date)} {year}
      </span>
      <button
        type="button"
        aria-label="Next month"
        onClick={() => onChange(new Date(year, month + 1, 1))}
      >
        ›
      </button>
    </div>
  );
}
