// The five period buttons of the analytics screens, in their fixed order,
// the active one marked. Chips: a press chooses the period.
import type { KeyboardEvent } from "react";
import type { Period } from "../../utils/periodRange";
import { Chip } from "./Tabs";

const PERIODS: Period[] = ["daily", "weekly", "monthly", "yearly", "custom"];

export interface PeriodButtonsProps {
  active: Period;
  onChange: (period: Period) => void;
  /** The button's text for a period, in the screen's own translation group. */
  label: (period: Period) => string;
  className: string;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
}

export function PeriodButtons({
  active,
  onChange,
  label,
  className,
  onKeyDown,
}: PeriodButtonsProps) {
  return (
    <div className={className} role="group" onKeyDown={onKeyDown}>
      {PERIODS.map((period) => (
        <Chip
          key={period}
          pressed={period === active}
          className={period === active ? "is-active" : undefined}
          onClick={() => onChange(period)}
        >
          {label(period)}
        </Chip>
      ))}
    </div>
  );
}
