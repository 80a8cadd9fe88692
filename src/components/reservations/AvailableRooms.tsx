// The rooms the availability search kept, as cards to choose from.
import { Check } from "lucide-react";
import type { Room, RoomType } from "../../types/hotel";
import { indianNumber } from "../../domain/reservations/reservationRules";

export interface AvailableRoomsProps {
  available: readonly Room[];
  chosen: readonly number[];
  wanted: number;
  roomTypes: readonly RoomType[];
  onToggle: (room: Room) => void;
}

export function AvailableRooms({
  available,
  chosen,
  wanted,
  roomTypes,
  onToggle,
}: AvailableRoomsProps) {
  const typeName = (id: number) =>
    roomTypes.find((t) => Number(t.id) === Number(id))?.name ?? "Room";
  return (
    <section className="reservations__panel" aria-labelledby="available-rooms-title">
      {wanted > available.length && (
        <p className="reservations__notice" role="status">
          {`Only ${available.length} room(s) are available for the selected Room Type and dates. Please reduce the number of rooms or choose different dates.`}
        </p>
      )}
      <h2 id="available-rooms-title">Available Rooms</h2>
      {chosen.length < wanted && wanted <= available.length && (
        <p className="reservations__hint">{`Please select ${wanted - chosen.length} more room(s) to continue.`}</p>
      )}
      {available.length === 0 ? (
        <p>No rooms are available for the selected dates.</p>
      ) : (
        <ul className="reservations__rooms">
          {available.map((room) => {
            const isChosen = chosen.includes(room.id);
            return (
              <li key={room.id}>
                <button
                  type="button"
                  aria-pressed={isChosen}
                  aria-label={`Room ${room.room_number}`}
                  className={`reservations__room${isChosen ? " reservations__room--chosen" : ""}`}
                  onClick={() => onToggle(room)}
                >
                  <strong>{room.room_number}</strong>
                  <span>{typeName(room.room_type_id)}</span>
                  <span>{`₹${indianNumber(Number(room.tariff_per_night) || 0)}/night`}</span>
                  <span>{`Max ${room.max_occupancy} guests`}</span>
                  {isChosen && <Check size={16} aria-hidden="true" />}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
