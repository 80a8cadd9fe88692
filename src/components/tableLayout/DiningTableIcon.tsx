// A round dining table with four chairs, drawn in the status colour.
const ICON_COLOURS: Record<string, string> = { available: "#10B981", occupied: "#EF4444" };

export function DiningTableIcon({ status }: { status: string }) {
  const colour = ICON_COLOURS[status] ?? "#6B7280";
  return (
    <svg
      width="64"
      height="64"
      viewBox="0 0 64 64"
      aria-hidden="true"
      className="floor-table__icon"
    >
      <circle cx="32" cy="32" r="14" fill={colour} />
      <rect x="26" y="6" width="12" height="8" rx="3" fill={colour} />
      <rect x="26" y="50" width="12" height="8" rx="3" fill={colour} />
      <rect x="6" y="26" width="8" height="12" rx="3" fill={colour} />
      <rect x="50" y="26" width="8" height="12" rx="3" fill={colour} />
    </svg>
  );
}
