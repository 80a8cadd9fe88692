// The documents screen's period controls: five plain period buttons, then
// the chosen day with its day picker, or in custom mode the range label
// (which only shows the range) with the range picker's own button. Dates and
// the pickers are in English whatever the language; the period names follow it.
import { EnglishOnly, useLanguage } from "../../context/LanguageContext";
import type { Period } from "../../utils/periodRange";
import { CustomRangeCalendar } from "../DashboardHome/CustomRangeCalendar";
import { dayLabel, rangeLabel } from "../DashboardHome/dateTexts";
import { ModernCalendar } from "../DashboardHome/ModernCalendar";

const PERIODS: Period[] = ["daily", "weekly", "monthly", "yearly", "custom"];

export interface DocumentPeriodBarProps {
  activePeriod: Period;
  selectedDate: string;
  customStartDate: string;
  customEndDate: string;
  dayPickerShown: boolean;
  rangePickerShown: boolean;
  onPeriodChange: (period: Period) => void;
  onToggleDayPicker: () => void;
  onToggleRangePicker: () => void;
  onDateSelect: (day: string) => void;
  onRangeApply: (start: string, end: string) => void;
  onCloseDayPicker: () => void;
  onCloseRangePicker: () => void;
}

export function DocumentPeriodBar(p: DocumentPeriodBarProps) {
  const { t } = useLanguage();
  const custom = p.activePeriod === "custom";
  return (
    <div className="documents-periods">
      <div className="documents-periods__buttons" role="group">
        {PERIODS.map((period) => (
          <button
            key={period}
            type="button"
            aria-pressed={period === p.activePeriod}
            className={period === p.activePeriod ? "is-active" : undefined}
            onClick={() => p.onPeriodChange(period)}
          >
            {t(`documentsPage.periods.${period}`)}
          </button>
        ))}
      </div>
      {custom && (
        <button type="button" className="documents-periods__range" tabIndex={-1}>
          {rangeLabel(p.customStartDate, p.customEndDate, "en")}
        </button>
      )}
      <span className="documents-periods__divider" aria-hidden="true" />
      <EnglishOnly>
        {custom ? (
          <div className="documents-periods__day">
            <button
              type="button"
              aria-label="Select date range"
              title="Select date range"
              aria-expanded={p.rangePickerShown}
              onClick={p.onToggleRangePicker}
            >
              📅
            </button>
            {p.rangePickerShown && (
              <CustomRangeCalendar
                startDate={p.customStartDate}
                endDate={p.customEndDate}
                unsetDayText="Select date"
                onApply={p.onRangeApply}
                onClose={p.onCloseRangePicker}
              />
            )}
          </div>
        ) : (
          <div className="documents-periods__day">
            <span className="documents-periods__day-label">{dayLabel(p.selectedDate, "en")}</span>
            <button
              type="button"
              aria-label="Select a date to view analytics"
              title="Select a date to view analytics"
              aria-expanded={p.dayPickerShown}
              onClick={p.onToggleDayPicker}
            >
              📅
            </button>
            {p.dayPickerShown && (
              <ModernCalendar
                selectedDate={p.selectedDate}
                period={p.activePeriod}
                onDateSelect={p.onDateSelect}
                onClose={p.onCloseDayPicker}
              />
            )}
          </div>
        )}
      </EnglishOnly>
    </div>
  );
}
