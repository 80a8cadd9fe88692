// The calendar button beside a period row's day: shows its picker, or hides
// it when shown.
import { Button } from "./Button";

export function CalendarToggle(props: { tooltip: string; shown: boolean; onToggle: () => void }) {
  return (
    <Button
      icon
      aria-label={props.tooltip}
      title={props.tooltip}
      aria-expanded={props.shown}
      onClick={props.onToggle}
    >
      📅
    </Button>
  );
}
