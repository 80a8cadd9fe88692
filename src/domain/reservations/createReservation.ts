// Booking the chosen rooms: the checks before anything is sent, then one
// stay per room, strictly one after another in the order of choosing. A
// failure stops the sequence; stays already created remain.
import { hotelApiService } from "../../services/hotelApiService";
import type { CreateStayPayload, Room, RoomType } from "../../types/hotel";
import {
  advanceAmount,
  advanceShares,
  capacityOf,
  indianNumber,
  phoneError,
  sourceNote,
  type ReservationFields,
} from "./reservationRules";

export interface Booking {
  fields: ReservationFields;
  persons: number;
  wanted: number;
  /** In the order of choosing. */
  chosenRooms: readonly Room[];
  roomType: RoomType | undefined;
  /** Rent of the whole stay before GST. */
  roomRent: number;
}

export type BookingOutcome =
  | { kind: "invalid"; text: string; phoneError?: string }
  | { kind: "occupancy"; text: string }
  | { kind: "failed"; error: unknown; created: number }
  | { kind: "created"; created: number };

type BookingProblem = Extract<BookingOutcome, { kind: "invalid" | "occupancy" }>;

/** The first reason not to send the booking, or null. */
function bookingProblem(b: Booking): BookingProblem | null {
  const chosen = b.chosenRooms.length;
  if (chosen === 0)
    return { kind: "invalid", text: "Please check availability and select rooms first." };
  if (chosen < b.wanted) {
    return {
      kind: "invalid",
      text: `Please select ${b.wanted} room(s). Currently selected: ${chosen}.`,
    };
  }
  if (b.fields.guestName.trim() === "") return { kind: "invalid", text: "Guest Name is required." };
  const phone = phoneError(b.fields.phone);
  if (phone) return { kind: "invalid", text: phone, phoneError: phone };
  const advance = advanceAmount(b.fields.advance);
  if (advance > b.roomRent) {
    return {
      kind: "invalid",
      text: `Advance payment (₹${indianNumber(advance)}) cannot exceed the room rent (₹${indianNumber(b.roomRent)}). Please enter a valid amount.`,
    };
  }
  const capacity = capacityOf(b.chosenRooms);
  if (b.persons > capacity) {
    return {
      kind: "occupancy",
      text: `Selected rooms can accommodate only ${capacity} guests. Please select additional rooms or reduce the number of persons.`,
    };
  }
  return null;
}

/** The bodies of the stays, one per chosen room, in the order of choosing. */
function stayPayloads(b: Booking): CreateStayPayload[] {
  const { fields } = b;
  const shares = advanceShares(advanceAmount(fields.advance), b.chosenRooms.length);
  return b.chosenRooms.map((room, i) => ({
    room_id: room.id,
    guest_name: fields.guestName,
    guest_phone: fields.phone,
    ...(fields.email !== "" ? { guest_email: fields.email } : {}),
    id_proof_type: "aadhaar",
    id_proof_number: "",
    num_adults: b.persons,
    num_children: 0,
    check_in_date: fields.checkIn,
    check_out_date: fields.checkOut,
    rate_plan: b.roomType?.default_rate_plan || "EP",
    tariff_per_night: b.roomType?.base_tariff ?? 1000,
    advance_paid: shares[i],
    notes: sourceNote(fields.source),
    check_in_now: false,
    created_by_employee_id: null,
  }));
}

export async function createReservation(b: Booking): Promise<BookingOutcome> {
  const problem = bookingProblem(b);
  if (problem) return problem;
  let created = 0;
  for (const payload of stayPayloads(b)) {
    try {
      await hotelApiService.createStay(payload);
    } catch (error) {
      return { kind: "failed", error, created };
    }
    created += 1;
  }
  return { kind: "created", created };
}
