// The day picker: one day around which the active period is built. Future
// days are allowed; the view moves a calendar month at a time without limit.
import { useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { localDateText, localDay, shiftMonth, type Period } from "../../utils/periodRange";
import type { TranslationKey } from "../../utils/translations/types";
import { CalendarMonth } from "./CalendarMonth";
import { Dialog } from "./Dialog";
import "../Dashboards/DashboardHome.css";

const HINT_KEYS: Record<Period, TranslationKey> = {
  daily: "dashboard.calendar.specificDay",
  weekly: "dashboard.calendar.weekView",
  monthly: "dashboard.calendar.monthView",
  yearly: "dashboard.calendar.yearView",
  custom: "dashboard.calendar.specificDay",
};

export interface ModernCalendarProps {
  selectedDate: string;
  period: Period;
  onDateSelect: (dayText: string) => void;
  onClose: () => void;
  /** What the close button shows; "✕" by default. */
  closeMark?: string;
}

export function ModernCalendar({
  selectedDate,
  period,
  onDateSelect,
  onClose,
  closeMark = "✕",
}: ModernCalendarProps) {
  const { t } = useLanguage();
  const [month, setMonth] = useState(() => shiftMonth(localDay(selectedDate), 0));
  return (
    <Dialog modal={false} className="date-picker" label={t("dashboard.calendar.selectDate")}>
      <div className="date-picker__header">
        <div>
          <h3>{t("dashboard.calendar.selectDate")}</h3>
          <p>{t(HINT_KEYS[period])}</p>
        </div>
        <button type="button" aria-label="Close" onClick={onClose}>
          {closeMark}
        </button>
      </div>
      <CalendarMonth
        month={month}
        onMonthChange={setMonth}
        onChoose={onDateSelect}
        marks={(day) => (day === selectedDate ? ["calendar-day--selected"] : [])}
      />
      <div className="date-picker__actions">
        <button type="button" onClick={() => onDateSelect(localDateText(new Date()))}>
          {t("dashboard.calendar.today")}
        </button>
      </div>
    </Dialog>
  );
}
