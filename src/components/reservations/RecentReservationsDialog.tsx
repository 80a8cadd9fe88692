// "Recent Reservations": the stays matching the search, with their actions.
import type { ReactNode } from "react";

export interface RecentReservationsDialogProps {
  open: boolean;
  search: string;
  onSearch: (text: string) => void;
  onClose: () => void;
  children: ReactNode;
}

export function RecentReservationsDialog(p: RecentReservationsDialogProps) {
  if (!p.open) return null;
  return (
    <div className="reservations__backdrop">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="recent-reservations-title"
        className="reservations__dialog"
      >
        <header className="reservations__dialog-head">
          <h2 id="recent-reservations-title">Recent Reservations</h2>
          <button type="button" aria-label="Close" onClick={p.onClose}>
            ×
          </button>
        </header>
        <input
          type="search"
          aria-label="Search Reservation / Guest / Phone"
          placeholder="Search Reservation / Guest / Phone"
          value={p.search}
          onChange={(e) => p.onSearch(e.target.value)}
        />
        {p.children}
      </div>
    </div>
  );
}
