// The month view both date pickers share: the month line with its one-month
// moves, the Sunday-first weekday header and the 42-day grid. Days of the
// neighbouring months are dimmed but can be chosen like any other.
import { useLanguage } from "../../context/LanguageContext";
import { localDateText, monthGrid, shiftMonth } from "../../utils/periodRange";

const MONTH_KEYS = [
  "jan",
  "feb",
  "mar",
  "apr",
  "may",
  "jun",
  "jul",
  "aug",
  "sep",
  "oct",
  "nov",
  "dec",
] as const;
const DAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"] as const;

/** The marks a day cell can carry, as class names. */
export type DayMarks = (dayText: string) => string[];

interface CalendarMonthProps {
  /** The first day of the month on view. */
  month: Date;
  onMonthChange: (month: Date) => void;
  onChoose: (dayText: string) => void;
  marks: DayMarks;
}

export function CalendarMonth({ month, onMonthChange, onChoose, marks }: CalendarMonthProps) {
  const { t } = useLanguage();
  const today = localDateText(new Date());
  const title = `${t(`dashboard.calendar.months.${MONTH_KEYS[month.getMonth()]}`)} ${month.getFullYear()}`;
  return (
    <div className="calendar-month">
      <div className="calendar-month__line">
        <button
          type="button"
          aria-label="Previous month"
          onClick={() => onMonthChange(shiftMonth(month, -1))}
        >
          ‹
        </button>
        <span className="calendar-month__title" aria-live="polite">
          {title}
        </span>
        <button
          type="button"
          aria-label="Next month"
          onClick={() => onMonthChange(shiftMonth(month, 1))}
        >
          ›
        </button>
      </div>
      <div className="calendar-month__grid" role="grid" aria-label={title}>
        {DAY_KEYS.map((key) => (
          <span key={key} role="columnheader" className="calendar-month__weekday">
            {t(`dashboard.calendar.days.${key}`)}
          </span>
        ))}
        {monthGrid(month).map((day) => {
          const dayText = localDateText(day);
          const classes = ["calendar-day", ...marks(dayText)];
          if (day.getMonth() !== month.getMonth()) classes.push("calendar-day--outside");
          if (dayText === today) classes.push("calendar-day--today");
          return (
            <button
              key={dayText}
              type="button"
              role="gridcell"
              className={classes.join(" ")}
              data-day={dayText}
              aria-selected={classes.includes("calendar-day--selected")}
              onClick={() => onChoose(dayText)}
            >
              {day.getDate()}
            </button>
          );
        })}
      </div>
    </div>
  );
}
