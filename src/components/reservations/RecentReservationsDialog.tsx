// "Recent Reservations": the stays matching the search, with their actions.
import type { ReactNode } from "react";
import { Dialog } from "../ui/Dialog";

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
    <Dialog
      backdropClassName="reservations__backdrop"
      labelledBy="recent-reservations-title"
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
    </Dialog>
  );
}
