// The stays as rows: status strip, guest, dates, source, room, money and
// the actions a stay's status allows.
import { Trash2 } from "lucide-react";
import type { Room, RoomType, Stay } from "../../types/hotel";
import { indianNumber, statusConfig, stayTotal } from "../../domain/reservations/reservationRules";

export interface StayRowsProps {
  stays: readonly Stay[];
  loading: boolean;
  rooms: readonly Room[];
  roomTypes: readonly RoomType[];
  /** The stay last opened or cancelled, marked in the list. */
  selectedId?: number;
  onView: (stay: Stay) => void;
  onCheckIn: (stay: Stay) => void;
  onCancel: (stay: Stay) => void;
}

export function StayRows({
  stays,
  loading,
  rooms,
  roomTypes,
  selectedId,
  ...actions
}: StayRowsProps) {
  if (loading && stays.length === 0) return <p>Loading reservations...</p>;
  if (stays.length === 0) return <p>No reservations found.</p>;
  return (
    <ul className="reservations__stays" aria-label="Reservations">
      {stays.map((stay) => {
        const room = rooms.find((r) => r.id === stay.room_id);
        const type = room && roomTypes.find((t) => Number(t.id) === Number(room.room_type_id));
        const status = statusConfig(stay.status);
        return (
          <li
            key={stay.id}
            className="reservations__stay"
            style={{ borderLeftColor: status.color }}
            aria-label={`Stay #${stay.id}`}
            aria-current={stay.id === selectedId ? "true" : undefined}
          >
            <div>
              <strong>{`#${stay.id}`}</strong> <span>{stay.guest_name}</span>{" "}
              <span>{stay.guest_phone}</span>
            </div>
            <div>{`${stay.check_in_date} → ${stay.check_out_date}`}</div>
            <div>{`Source: ${stay.booking_source || "Direct Walk-In"}`}</div>
            <div>
              {`Room ${room ? room.room_number : stay.room_id}`} <span>{type?.name ?? "N/A"}</span>
            </div>
            <div>
              Total: <span>{`₹${indianNumber(stayTotal(stay))}`}</span> Paid:{" "}
              <span>{`₹${indianNumber(Number(stay.advance_paid) || 0)}`}</span>
            </div>
            <span className="reservations__status" style={{ color: status.color }}>
              {status.label}
            </span>
            <div className="reservations__row-actions">
              <button type="button" onClick={() => actions.onView(stay)}>
                View Details
              </button>
              {stay.status === "reserved" && (
                <>
                  <button type="button" onClick={() => actions.onCheckIn(stay)}>
                    Check-In
                  </button>
                  <button
                    type="button"
                    aria-label={`Cancel reservation #${stay.id}`}
                    onClick={() => actions.onCancel(stay)}
                  >
                    <Trash2 size={16} aria-hidden="true" />
                  </button>
                </>
              )}
            </div>
          </li>
        );
      })}
    </ul>
  );
}
