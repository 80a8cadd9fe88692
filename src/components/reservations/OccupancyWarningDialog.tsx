// Says that the chosen rooms do not hold the party.
import { Dialog } from "../ui/Dialog";

export function OccupancyWarningDialog({ text, onClose }: { text: string; onClose: () => void }) {
  if (text === "") return null;
  return (
    <Dialog
      backdropClassName="reservations__backdrop"
      role="alertdialog"
      labelledBy="occupancy-warning-title"
      className="reservations__dialog reservations__dialog--small"
    >
      <h2 id="occupancy-warning-title">Occupancy Warning</h2>
      <h3>Capacity Exceeded</h3>
      <p>{text}</p>
      <button type="button" className="reservations__primary" onClick={onClose}>
        OK
      </button>
    </Dialog>
  );
}
