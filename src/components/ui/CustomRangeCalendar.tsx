// The range picker: a start and an end day chosen on one month view. The
// first choice sets the start; each later one sets the end, or becomes the
// start when it lies before it (the old start then ends the range). Nothing
// reaches the screen until Apply Range; Cancel and ✕ leave the range as it was.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { localDateText, localDay, shiftMonth } from "../../utils/periodRange";
import { CalendarMonth } from "./CalendarMonth";
import { Dialog } from "./Dialog";
import { monthDayYear } from "../../domain/dashboards/dateTexts";
import "../Dashboards/DashboardHome.css";

export interface CustomRangeCalendarProps {
  startDate: string;
  endDate: string;
  onApply: (start: string, end: string) => void;
  onClose: () => void;
  /** What the close button shows; "✕" by default. */
  closeMark?: string;
  /** What a day of the range line reads while it is not chosen; the translated "Select Date" by default. */
  unsetDayText?: string;
}

interface Working {
  start: string | null;
  end: string | null;
  choosingStart: boolean;
}

export function CustomRangeCalendar({
  startDate,
  endDate,
  onApply,
  onClose,
  unsetDayText,
  closeMark = "✕",
}: CustomRangeCalendarProps) {
  const { t, language } = useLanguage();
  const [working, setWorking] = useState<Working>({
    start: startDate,
    end: endDate,
    choosingStart: true,
  });
  const [month, setMonth] = useState(() => shiftMonth(localDay(startDate), 0));

  const choose = (day: string) =>
    setWorking(({ start, choosingStart }) => {
      if (choosingStart || start === null) return { start: day, end: null, choosingStart: false };
      // Day texts compare as the days they name.
      if (day < start) return { start: day, end: start, choosingStart: false };
      return { start, end: day, choosingStart: false };
    });

  const marks = (day: string) => {
    const { start, end } = working;
    const out: string[] = [];
    if (day === start) out.push("calendar-day--selected", "calendar-day--range-start");
    if (day === end) out.push("calendar-day--selected", "calendar-day--range-end");
    if (start && end && day >= start && day <= end) out.push("calendar-day--in-range");
    return out;
  };

  const dayLabel = (day: string | null) =>
    day ? monthDayYear(day, language) : (unsetDayText ?? t("dashboard.calendar.selectDate"));

  const { start, end } = working;
  return (
    <Dialog modal={false} className="date-picker" label={t("dashboard.calendar.selectRange")}>
      <div className="date-picker__header">
        <div>
          <h3>{t("dashboard.calendar.selectRange")}</h3>
          <p>
            {t(
              working.choosingStart
                ? "dashboard.calendar.selectStart"
                : "dashboard.calendar.selectEnd",
            )}
          </p>
        </div>
        <button type="button" aria-label="Close" onClick={onClose}>
          {closeMark}
        </button>
      </div>
      <div className="date-picker__range">
        <span>
          {t("dashboard.calendar.start")}: <strong>{dayLabel(start)}</strong>
        </span>
        <span>
          {t("dashboard.calendar.end")}: <strong>{dayLabel(end)}</strong>
        </span>
      </div>
      <CalendarMonth month={month} onMonthChange={setMonth} onChoose={choose} marks={marks} />
      <div className="date-picker__actions">
        <button
          type="button"
          onClick={() => {
            const today = localDateText(new Date());
            setWorking({ start: today, end: today, choosingStart: true });
          }}
        >
          {t("dashboard.calendar.reset")}
        </button>
        <button type="button" onClick={onClose}>
          {t("dashboard.calendar.cancel")}
        </button>
        <button
          type="button"
          disabled={!start || !end}
          onClick={() => start && end && onApply(start, end)}
        >
          {t("dashboard.calendar.apply")}
        </button>
      </div>
    </Dialog>
  );
}
