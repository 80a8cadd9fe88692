// The analytics home: one period chosen at the top (a day's period or a
// custom range of days) shown by every panel below, and a section bar that
// jumps to each panel. The screen holds no figures; each panel loads its own
// from the four values it is given, and fails on its own.
import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { useLanguage } from "../../context/LanguageContext";
import { usePeriodChoice } from "../../hooks/usePeriodChoice";
import type { TranslationKey } from "../../utils/translations/types";
import { InventoryDashboard } from "./InventoryDashboard";
import { KPIDashboard } from "./KPIDashboard";
import { MenuPerformanceDashboard } from "./MenuPerformanceDashboard";
import type { PanelProps } from "../../domain/dashboards/panelFormats";
import { OrdersHistory } from "./OrdersHistory";
import { PanelErrorBoundary } from "../ui/PanelErrorBoundary";
import { SalesDashboard } from "./SalesDashboard";
import { CalendarToggle } from "../ui/CalendarToggle";
import { CustomRangeCalendar } from "../ui/CustomRangeCalendar";
import { dayLabel, rangeLabel } from "../../domain/dashboards/dateTexts";
import { ModernCalendar } from "../ui/ModernCalendar";
import { PeriodButtons } from "../ui/PeriodButtons";
import "./Dashboards.css";
import "./DashboardHome.css";

type SectionId = "kpi" | "orders" | "sales" | "menu" | "inventory";

interface Section {
  id: SectionId;
  label: TranslationKey;
  error: TranslationKey;
  render: (props: PanelProps) => ReactNode;
}

const SECTIONS: Section[] = [
  {
    id: "kpi",
    label: "dashboard.sections.kpi",
    error: "dashboard.kpi.error",
    render: (props) => <KPIDashboard {...props} />,
  },
  {
    id: "orders",
    label: "dashboard.sections.orders",
    error: "dashboard.ordersHistory.error",
    render: (props) => <OrdersHistory {...props} />,
  },
  {
    id: "sales",
    label: "dashboard.sections.sales",
    error: "dashboard.salesDashboard.error",
    render: (props) => <SalesDashboard {...props} />,
  },
  {
    id: "menu",
    label: "dashboard.sections.menu",
    error: "dashboard.menuPerformance.error",
    render: (props) => <MenuPerformanceDashboard {...props} />,
  },
  {
    id: "inventory",
    label: "dashboard.sections.stock",
    error: "dashboard.inventoryDashboard.error",
    render: (props) => <InventoryDashboard {...props} />,
  },
];

/**
 * Left and Right move the focus along a button row, wrapping at both ends;
 * Enter and Space are the buttons' own.
 */
function wrapFocus(event: KeyboardEvent<HTMLElement>) {
  const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
  if (!step) return;
  const buttons = Array.from(event.currentTarget.querySelectorAll<HTMLElement>("button"));
  const at = buttons.indexOf(document.activeElement as HTMLElement);
  if (at < 0) return;
  event.preventDefault();
  buttons[(at + step + buttons.length) % buttons.length].focus();
}

/** The screen takes the keyboard this long after it is shown, so the frame's keys work at once. */
const FOCUS_DELAY_MS = 100;

export function DashboardHome() {
  const { t, language } = useLanguage();
  const {
    period,
    changePeriod: handlePeriodChange,
    selectedDate,
    setSelectedDate,
    customStart,
    customEnd,
    setCustomRange,
  } = usePeriodChoice();
  const [dayPickerOpen, setDayPickerOpen] = useState(false);
  const [rangePickerOpen, setRangePickerOpen] = useState(false);
  const [activeSection, setActiveSection] = useState<SectionId>("kpi");
  const rootRef = useRef<HTMLElement>(null);
  const sectionRefs = useRef(new Map<SectionId, HTMLElement>());

  // Without preventScroll the page would scroll to reveal the whole screen,
  // sliding its top (the period bar) under the frame's sticky header.
  useEffect(() => {
    const timer = setTimeout(() => rootRef.current?.focus({ preventScroll: true }), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  const jumpTo = (id: SectionId) => {
    sectionRefs.current.get(id)?.scrollIntoView({ behavior: "smooth", block: "start" });
    setActiveSection(id);
  };

  const custom = period === "custom";
  const panelProps: PanelProps = custom
    ? { period, selectedDate: customStart, customStartDate: customStart, customEndDate: customEnd }
    : { period, selectedDate };
  // A panel that failed to draw is drawn again once any of its values change.
  const panelKey = JSON.stringify(panelProps);

  return (
    <section
      ref={rootRef}
      className="dashboard-home"
      aria-label={t("sidebar.dashboard")}
      tabIndex={-1}
    >
      <div className="dashboard-home__controls">
        <PeriodButtons
          className="dashboard-home__periods"
          active={period}
          onChange={handlePeriodChange}
          label={(p) => t(`dashboard.periods.${p}`)}
          onKeyDown={wrapFocus}
        />
        {custom ? (
          <button
            type="button"
            className="dashboard-home__range"
            aria-expanded={rangePickerOpen}
            onClick={() => setRangePickerOpen((open) => !open)}
          >
            {rangeLabel(customStart, customEnd, language)}
          </button>
        ) : (
          <div className="dashboard-home__day">
            <span className="dashboard-home__day-label">{dayLabel(selectedDate, language)}</span>
            <CalendarToggle
              tooltip={t("dashboard.calendar.viewAnalytics")}
              shown={dayPickerOpen}
              onToggle={() => setDayPickerOpen((open) => !open)}
            />
            {dayPickerOpen && (
              <ModernCalendar
                selectedDate={selectedDate}
                period={period}
                onDateSelect={(day) => {
                  setSelectedDate(day);
                  setDayPickerOpen(false);
                }}
                onClose={() => setDayPickerOpen(false)}
              />
            )}
          </div>
        )}
        {rangePickerOpen && (
          <CustomRangeCalendar
            startDate={customStart}
            endDate={customEnd}
            onApply={(start, end) => {
              setCustomRange(start, end);
              setRangePickerOpen(false);
            }}
            onClose={() => setRangePickerOpen(false)}
          />
        )}
      </div>
      <div className="dashboard-panels">
        {SECTIONS.map((section) => (
          <div
            key={section.id}
            id={`dashboard-section-${section.id}`}
            className="dashboard-home__section"
            ref={(node) => {
              if (node) sectionRefs.current.set(section.id, node);
              else sectionRefs.current.delete(section.id);
            }}
          >
            <PanelErrorBoundary label={t(section.error)} resetKey={panelKey}>
              {section.render(panelProps)}
            </PanelErrorBoundary>
          </div>
        ))}
      </div>
      <nav className="dashboard-home__sections" onKeyDown={wrapFocus}>
        {SECTIONS.map((section) => (
          <button
            key={section.id}
            type="button"
            aria-current={section.id === activeSection ? "true" : undefined}
            className={section.id === activeSection ? "is-active" : undefined}
            onClick={() => jumpTo(section.id)}
          >
            {t(section.label)}
          </button>
        ))}
      </nav>
    </section>
  );
}
