// The reservations screen: reads the rooms and room types, then hands them
// to the module. A failed room-type read falls back to the standard five
// types; a failed rooms read shows its reason and "Retry". The module's
// refresh repeats this load and rebuilds the module from its defaults.
import { useCallback, useEffect, useState } from "react";
import { useNavigate } from "react-router-dom";
import { errorText } from "../utils/errorText";
import { ReservationsModule } from "../components/reservations/ReservationsModule";
import { FALLBACK_ROOM_TYPES } from "../domain/reservations/reservationRules";
import { fetchRooms, fetchRoomTypes } from "../services/hotelApiService";
import type { Room, RoomType } from "../types/hotel";

type Load =
  | { state: "loading" }
  | { state: "failed"; text: string }
  | { state: "ready"; rooms: Room[]; roomTypes: RoomType[] };

const LOAD_FAILED = "Failed to load reservations screen data.";

/** Where "Back to Room Management" goes; the dashboard answers it with its default view. */
const ROOM_MANAGEMENT_PATH = "/dashboard/room-management";

export function ReservationsScreen() {
  const navigate = useNavigate();
  const [load, setLoad] = useState<Load>({ state: "loading" });
  const [generation, setGeneration] = useState(0);

  const run = useCallback(async () => {
    setLoad({ state: "loading" });
    const [rooms, roomTypes] = await Promise.allSettled([fetchRooms(), fetchRoomTypes()]);
    if (rooms.status === "rejected") {
      setLoad({
        state: "failed",
        text: errorText(rooms.reason, LOAD_FAILED, { answer: ["detail"], own: false }),
      });
      return;
    }
    const types =
      roomTypes.status === "fulfilled" && Array.isArray(roomTypes.value)
        ? roomTypes.value
        : [...FALLBACK_ROOM_TYPES];
    setLoad({
      state: "ready",
      rooms: Array.isArray(rooms.value) ? rooms.value : [],
      roomTypes: types,
    });
    setGeneration((g) => g + 1);
  }, []);

  useEffect(() => {
    void run();
  }, [run]);

  if (load.state === "loading")
    return <p className="reservations__loading">Loading Reservations Page...</p>;
  if (load.state === "failed") {
    return (
      <section className="reservations__failed" role="alert">
        <p>{load.text}</p>
        <button type="button" onClick={() => void run()}>
          Retry
        </button>
      </section>
    );
  }
  return (
    <ReservationsModule
      key={generation}
      rooms={load.rooms}
      roomTypes={load.roomTypes}
      onBack={() => navigate(ROOM_MANAGEMENT_PATH)}
      onRefresh={() => void run()}
    />
  );
}

export default ReservationsScreen;
