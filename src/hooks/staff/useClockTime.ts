// The state of one clock time picker: hour (1–12, none at first), minute (a
// multiple of 5), half of the day and the face shown, with the 24-hour text
// they give. A click on the face switches it 300 ms later, even when it was
// switched by hand in between; the pending switches end with the component.
import { useCallback, useEffect, useRef, useState } from "react";
import { formatTime24Hour, type Period } from "../../domain/staff/shiftTime";

export type ClockMode = "hour" | "minute";

const FACE_SWITCH_MS = 300;

export interface ClockTime {
  hour: number | null;
  minute: number;
  period: Period;
  mode: ClockMode;
  /** "HH:MM", or "" while no hour is chosen. */
  time: string;
  pickHour(hour: number): void;
  pickMinute(minute: number): void;
  setPeriod(period: Period): void;
  setMode(mode: ClockMode): void;
}

/** A clock starts on `initialPeriod`, with no hour unless `initialHour` is given. */
export function useClockTime(initialPeriod: Period, initialHour: number | null = null): ClockTime {
  const [hour, setHour] = useState<number | null>(initialHour);
  const [minute, setMinute] = useState(0);
  const [period, setPeriod] = useState<Period>(initialPeriod);
  const [mode, setMode] = useState<ClockMode>("hour");
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending) clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const switchLater = useCallback((next: ClockMode) => {
    const timer = setTimeout(() => {
      timers.current.delete(timer);
      setMode(next);
    }, FACE_SWITCH_MS);
    timers.current.add(timer);
  }, []);

  const pickHour = useCallback(
    (value: number) => {
      setHour(value);
      switchLater("minute");
    },
    [switchLater],
  );

  const pickMinute = useCallback(
    (value: number) => {
      setMinute(value);
      switchLater("hour");
    },
    [switchLater],
  );

  return {
    hour,
    minute,
    period,
    mode,
    time: formatTime24Hour(hour, minute, period),
    pickHour,
    pickMinute,
    setPeriod,
    setMode,
  };
}
