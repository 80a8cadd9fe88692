// Taxes and Documents: a bar of period controls above five sections of
// document cards. Only the financial section's reports work; the other four
// announce what is coming. The period choices feed the financial reports,
// which read them at their next action; the screen itself sends nothing.
import { useEffect, useRef, useState } from "react";
import { useLanguage } from "../../context/LanguageContext";
import {
  CustomerOrderDocuments,
  GSTDocuments,
  InventoryPurchaseDocuments,
  StaffOperationsDocuments,
} from "../../components/Documents/AnnouncingSections";
import { DocumentPeriodBar } from "../../components/Documents/DocumentPeriodBar";
import { FinancialOperationalDocuments } from "../../components/Documents/FinancialOperationalDocuments";
import { usePeriodChoice } from "../../hooks/usePeriodChoice";
import "../../components/Dashboards/DashboardHome.css";
import "../../components/Documents/Documents.css";

/** The screen takes the keyboard this long after it is shown, so its keys work at once. */
const FOCUS_DELAY_MS = 100;

export function DocumentsPage() {
  const { t } = useLanguage();
  const {
    period: activePeriod,
    changePeriod,
    selectedDate,
    setSelectedDate,
    customStart: customStartDate,
    customEnd: customEndDate,
    setCustomRange,
  } = usePeriodChoice();
  const [dayPickerShown, setDayPickerShown] = useState(false);
  const [rangePickerShown, setRangePickerShown] = useState(false);
  const rootRef = useRef<HTMLElement>(null);

  useEffect(() => {
    const timer = setTimeout(() => rootRef.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  return (
    <section
      ref={rootRef}
      className="documents-page"
      aria-label={t("documentsPage.title")}
      tabIndex={-1}
    >
      <DocumentPeriodBar
        activePeriod={activePeriod}
        selectedDate={selectedDate}
        customStartDate={customStartDate}
        customEndDate={customEndDate}
        dayPickerShown={dayPickerShown}
        rangePickerShown={rangePickerShown}
        onPeriodChange={changePeriod}
        onToggleDayPicker={() => setDayPickerShown((shown) => !shown)}
        onToggleRangePicker={() => setRangePickerShown((shown) => !shown)}
        onDateSelect={(day) => {
          setSelectedDate(day);
          setDayPickerShown(false);
        }}
        onRangeApply={(start, end) => {
          setCustomRange(start, end);
          setRangePickerShown(false);
        }}
        onCloseDayPicker={() => setDayPickerShown(false)}
        onCloseRangePicker={() => setRangePickerShown(false)}
      />
      <FinancialOperationalDocuments
        selectedDate={selectedDate}
        activePeriod={activePeriod}
        customStartDate={customStartDate}
        customEndDate={customEndDate}
      />
      <div className="documents-row">
        <InventoryPurchaseDocuments />
        <CustomerOrderDocuments />
      </div>
      <GSTDocuments />
      <StaffOperationsDocuments />
    </section>
  );
}

export default DocumentsPage;
