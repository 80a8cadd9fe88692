// A clock face for one time: twelve hours or twelve minutes on a circle,
// "AM"/"PM", and the choice in the centre. The number nearest the pointer's
// direction is highlighted while the pointer is over the face.
import { useState, type MouseEvent } from "react";
import type { ClockTime } from "../../hooks/staff/useClockTime";
import { clockCentreText, nearestPosition, type Period } from "../../domain/staff/shiftTime";

export interface ClockTimePickerProps {
  label: string;
  hourText: string;
  minuteText: string;
  clock: ClockTime;
}

const POSITIONS = Array.from({ length: 12 }, (_, i) => i);
const RADIUS_PERCENT = 40;
const PERIODS: Period[] = ["AM", "PM"];

const hourAt = (position: number) => (position === 0 ? 12 : position);
const minuteAt = (position: number) => position * 5;

export function ClockTimePicker({ label, hourText, minuteText, clock }: ClockTimePickerProps) {
  const [hovered, setHovered] = useState<number | null>(null);
  const onHourFace = clock.mode === "hour";

  const track = (event: MouseEvent<HTMLDivElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    const dx = event.clientX - (box.left + box.width / 2);
    const dy = event.clientY - (box.top + box.height / 2);
    setHovered(nearestPosition(dx, dy));
  };

  return (
    <div className="clock-picker" role="group" aria-label={label}>
      <span className="assign-shift__label">{label}</span>
      <div className="clock-picker__modes">
        <button type="button" aria-pressed={onHourFace} onClick={() => clock.setMode("hour")}>
          {hourText}
        </button>
        <button type="button" aria-pressed={!onHourFace} onClick={() => clock.setMode("minute")}>
          {minuteText}
        </button>
      </div>
      <div
        className="clock-picker__face"
        data-testid={`${label} face`}
        onMouseMove={track}
        onMouseLeave={() => setHovered(null)}
      >
        {POSITIONS.map((position) => {
          const value = onHourFace ? hourAt(position) : minuteAt(position);
          const chosen = onHourFace ? clock.hour === value : clock.minute === value;
          const angle = (position * 30 * Math.PI) / 180;
          const style = {
            left: `${50 + RADIUS_PERCENT * Math.sin(angle)}%`,
            top: `${50 - RADIUS_PERCENT * Math.cos(angle)}%`,
          };
          const marks = [
            "clock-picker__number",
            chosen ? "is-chosen" : "",
            hovered === position ? "is-hovered" : "",
          ];
          return (
            <button
              key={position}
              type="button"
              className={marks.filter(Boolean).join(" ")}
              style={style}
              aria-pressed={chosen}
              onClick={() => (onHourFace ? clock.pickHour(value) : clock.pickMinute(value))}
            >
              {onHourFace ? String(value) : String(value).padStart(2, "0")}
            </button>
          );
        })}
        <output className="clock-picker__centre" aria-label={`${label} chosen`}>
          {clockCentreText(clock.hour, clock.minute, clock.period)}
        </output>
      </div>
      <div className="clock-picker__periods">
        {PERIODS.map((period) => (
          <button
            key={period}
            type="button"
            aria-pressed={clock.period === period}
            onClick={() => clock.setPeriod(period)}
          >
            {period}
          </button>
        ))}
      </div>
    </div>
  );
}
