// The choices of a shift assignment form: the picker's reference date, the
// chosen days (today at local midnight at first), the two clocks and the
// comment. Both forms hand `choices` to `ShiftChoices` as they are.
import { useState } from "react";
import { useClockTime, type ClockTime } from "./useClockTime";

const todayMidnight = () => {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate());
};

export interface ShiftChoicesProps {
  referenceDate: Date;
  selectedDates: Date[];
  onReferenceDateChange(date: Date): void;
  onSelectedDatesChange(dates: Date[]): void;
  start: ClockTime;
  end: ClockTime;
  comment: string;
  onCommentChange(comment: string): void;
}

export interface ShiftChoicesStart {
  /** The picker's first reference date; today at local midnight when not given. */
  referenceDate?: () => Date;
  /** The clocks' first hours (the start on AM, the end on PM); none when not given. */
  startHour?: number | null;
  endHour?: number | null;
}

export function useShiftChoices({
  referenceDate = todayMidnight,
  startHour = null,
  endHour = null,
}: ShiftChoicesStart = {}): ShiftChoicesProps {
  const [assignStartDate, setAssignStartDate] = useState(referenceDate);
  const [selectedDates, setSelectedDates] = useState<Date[]>(() => [todayMidnight()]);
  const start = useClockTime("AM", startHour);
  const end = useClockTime("PM", endHour);
  const [assignComments, setAssignComments] = useState("");
  return {
    referenceDate: assignStartDate,
    selectedDates,
    onReferenceDateChange: setAssignStartDate,
    onSelectedDatesChange: setSelectedDates,
    start,
    end,
    comment: assignComments,
    onCommentChange: setAssignComments,
  };
}
