// The franchise analytics period row: five plain period buttons, in custom
// mode the range button with its range picker, else the chosen day with the
// day picker's button. Dates read in the display language's date locale.
import { useState } from "react";
import { CalendarToggle } from "../../../components/ui/CalendarToggle";
import { CustomRangeCalendar } from "../../../components/ui/CustomRangeCalendar";
import { dayLabel, rangeLabel } from "../../../domain/dashboards/dateTexts";
import { ModernCalendar } from "../../../components/ui/ModernCalendar";
import { PeriodButtons } from "../../../components/ui/PeriodButtons";
import { useLanguage } from "../../../context/LanguageContext";
import type { Period } from "../../../utils/periodRange";

export interface PeriodControlsProps {
  activePeriod: Period;
  selectedDate: string;
  customStartDate: string;
  customEndDate: string;
  onPeriodChange: (period: Period) => void;
  onDateChange: (day: string) => void;
  onCustomRangeChange: (start: string, end: string) => void;
}

export function PeriodControls(p: PeriodControlsProps) {
  const { t, language } = useLanguage();
  const [dayPickerOpen, setDayPickerOpen] = useState(false);
  const [rangePickerOpen, setRangePickerOpen] = useState(false);
  const custom = p.activePeriod === "custom";
  return (
    <div className="franchise-periods">
      <PeriodButtons
        className="franchise-periods__buttons"
        active={p.activePeriod}
        onChange={p.onPeriodChange}
        label={(period) => t(`dashboard.periods.${period}`)}
      />
      {custom && (
        <button
          type="button"
          className="franchise-periods__range"
          aria-expanded={rangePickerOpen}
          onClick={() => setRangePickerOpen((open) => !open)}
        >
          {rangeLabel(p.customStartDate, p.customEndDate, language)}
        </button>
      )}
      <span className="franchise-periods__divider" aria-hidden="true" />
      {!custom && (
        <div className="franchise-periods__day">
          <span>{dayLabel(p.selectedDate, language)}</span>
          <CalendarToggle
            tooltip={t("dashboard.calendar.viewAnalytics")}
            shown={dayPickerOpen}
            onToggle={() => setDayPickerOpen((open) => !open)}
          />
        </div>
      )}
      {!custom && dayPickerOpen && (
        <ModernCalendar
          selectedDate={p.selectedDate}
          period={p.activePeriod}
          closeMark="x"
          onDateSelect={(day) => {
            p.onDateChange(day);
            setDayPickerOpen(false);
          }}
          onClose={() => setDayPickerOpen(false)}
        />
      )}
      {rangePickerOpen && (
        <CustomRangeCalendar
          startDate={p.customStartDate}
          endDate={p.customEndDate}
          closeMark="x"
          onApply={(start, end) => {
            p.onCustomRangeChange(start, end);
            setRangePickerOpen(false);
          }}
          onClose={() => setRangePickerOpen(false)}
        />
      )}
    </div>
  );
}
