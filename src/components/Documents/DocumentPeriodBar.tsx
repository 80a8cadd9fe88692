// The documents screen's period controls: five period chips, then
// the chosen day with its day picker, or in custom mode the range label
// (which only shows the range) with the range picker's own button. Dates and
// the pickers are in English whatever the language; the period names follow it.
import { EnglishOnly, useLanguage } from "../../context/LanguageContext";
import type { Period } from "../../utils/periodRange";
import { Button } from "../ui/Button";
import { CalendarToggle } from "../ui/CalendarToggle";
import { CustomRangeCalendar } from "../ui/CustomRangeCalendar";
import { dayLabel, rangeLabel } from "../../domain/dashboards/dateTexts";
import { ModernCalendar } from "../ui/ModernCalendar";
import { PeriodButtons } from "../ui/PeriodButtons";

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
      <PeriodButtons
        className="documents-periods__buttons"
        active={p.activePeriod}
        onChange={p.onPeriodChange}
        label={(period) => t(`documentsPage.periods.${period}`)}
      />
      {custom && (
        <Button className="documents-periods__range" tabIndex={-1}>
          {rangeLabel(p.customStartDate, p.customEndDate, "en")}
        </Button>
      )}
      <span className="documents-periods__divider" aria-hidden="true" />
      <EnglishOnly>
        {custom ? (
          <div className="documents-periods__day">
            <CalendarToggle
              tooltip="Select date range"
              shown={p.rangePickerShown}
              onToggle={p.onToggleRangePicker}
            />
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
            <CalendarToggle
              tooltip="Select a date to view analytics"
              shown={p.dayPickerShown}
              onToggle={p.onToggleDayPicker}
            />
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
