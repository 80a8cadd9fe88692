// The period choice of the analytics screens: a period kind, a chosen day
// and a custom range of days, all starting on today's local date. Entering
// "custom" from another period seeds the range from the period left, always
// ending today (read afresh: the screen may have stayed open past midnight);
// leaving it keeps both the range and the day.
import { useState } from "react";
import { localDateText, seedCustomRange, type Period } from "../utils/periodRange";

export function usePeriodChoice() {
  const [today] = useState(() => localDateText(new Date()));
  const [period, setPeriod] = useState<Period>("daily");
  const [selectedDate, setSelectedDate] = useState(today);
  const [customStart, setCustomStart] = useState(today);
  const [customEnd, setCustomEnd] = useState(today);

  const changePeriod = (next: Period) => {
    if (next === period) return;
    if (next === "custom") {
      const seeded = seedCustomRange(
        period as Exclude<Period, "custom">,
        localDateText(new Date()),
      );
      setCustomStart(seeded.start);
      setCustomEnd(seeded.end);
    }
    setPeriod(next);
  };

  const setCustomRange = (start: string, end: string) => {
    setCustomStart(start);
    setCustomEnd(end);
  };

  return {
    period,
    changePeriod,
    selectedDate,
    setSelectedDate,
    customStart,
    customEnd,
    setCustomRange,
  };
}
