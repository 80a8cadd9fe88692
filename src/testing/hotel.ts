// Rooms, stays and a new stay's body for tests: plain records with the
// fields a test cares about given, the rest ordinary.
import type { CreateStayPayload, Room, Stay } from "../types/hotel";

/** A clean, active room of type 1 on floor "1" for two at 1000 a night, numbered 100 + id. */
export function testRoom(id: number, fields: Partial<Room> = {}): Room {
  return {
    id,
    room_number: String(100 + id),
    room_type_id: 1,
    floor: "1",
    active: true,
    housekeeping_status: "vacant_clean",
    max_occupancy: 2,
    tariff_per_night: 1000,
    ...fields,
  };
}

/** A reserved stay of room 1 from the 10th to the 12th of March 2026. */
export function testStay(id: number, fields: Partial<Stay> = {}): Stay {
  return {
    id,
    room_id: 1,
    guest_name: `Guest ${id}`,
    guest_phone: "9876543210",
    check_in_date: "2026-03-10",
    check_out_date: "2026-03-12",
    nights: 2,
    num_adults: 1,
    tariff_per_night: 1000,
    advance_paid: 500,
    notes: "",
    status: "reserved",
    ...fields,
  };
}

/** Ravi's two nights from the 10th of March, as the screen sends them. */
export function testStayPayload(fields: Partial<CreateStayPayload> = {}): CreateStayPayload {
  return {
    room_id: 1,
    guest_name: "Ravi",
    guest_phone: "9876543210",
    id_proof_type: "aadhaar",
    id_proof_number: "",
    num_adults: 2,
    num_children: 0,
    check_in_date: "2026-03-10",
    check_out_date: "2026-03-12",
    rate_plan: "EP",
    tariff_per_night: 1000,
    advance_paid: 0,
    notes: "[Source: Walk-in]",
    check_in_now: false,
    created_by_employee_id: null,
    ...fields,
  };
}
