// Rooms, room types and guest stays as the cloud back end exchanges them
// (snake_case keys as sent).

export interface RoomType {
  id: number;
  name: string;
  /** Rupees per night. */
  base_tariff: number;
  /** For example "EP". */
  default_rate_plan: string;
  max_occupancy: number;
  active: boolean;
}

export interface Room {
  id: number;
  room_number: string;
  room_type_id: number;
  floor?: string | null;
  active: boolean;
  /** "vacant_clean" marks a room that is free and clean. */
  housekeeping_status: string;
  max_occupancy: number;
  /** Rupees. */
  tariff_per_night: number;
}

/** One entry of the availability read. */
export interface RoomAvailability {
  available: boolean;
  room: Room;
}

export type StayStatus = "reserved" | "checked_in" | "checked_out" | "cancelled" | "no_show";

export const STAY_STATUSES: readonly StayStatus[] = [
  "reserved",
  "checked_in",
  "checked_out",
  "cancelled",
  "no_show",
];

/** One booking of one room. */
export interface Stay {
  id: number;
  room_id: number;
  guest_name: string;
  guest_phone: string;
  guest_email?: string | null;
  /** YYYY-MM-DD */
  check_in_date: string;
  /** YYYY-MM-DD */
  check_out_date: string;
  nights: number;
  num_adults: number;
  tariff_per_night: number;
  /** Rupees. */
  advance_paid: number;
  notes: string;
  status: StayStatus;
  folio_no?: string | null;
  booking_source?: string | null;
}

/** The body of a new stay; `guest_email` is left out when empty. */
export interface CreateStayPayload {
  room_id: number;
  guest_name: string;
  guest_phone: string;
  guest_email?: string;
  id_proof_type: string;
  id_proof_number: string;
  num_adults: number;
  num_children: number;
  check_in_date: string;
  check_out_date: string;
  rate_plan: string;
  tariff_per_night: number;
  advance_paid: number;
  notes: string;
  check_in_now: boolean;
  created_by_employee_id: number | null;
}
