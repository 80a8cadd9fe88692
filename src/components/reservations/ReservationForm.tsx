// "New Reservation": the guest and the booking the availability search reads.
import type { RoomType } from "../../types/hotel";
import { Choice, Field } from "./FormField";
import { PhoneField } from "./PhoneField";
import {
  ALL_FLOORS,
  BOOKING_SOURCES,
  countOf,
  type ReservationFields,
} from "../../domain/reservations/reservationRules";

export interface ReservationFormProps {
  fields: ReservationFields;
  roomTypes: readonly RoomType[];
  floors: readonly string[];
  checking: boolean;
  setField: <K extends keyof ReservationFields>(key: K, value: ReservationFields[K]) => void;
  onPhone: (phone: string, error: string) => void;
  onCheckAvailability: () => void;
}

function Stepper(props: { id: string; label: string; text: string; onText: (t: string) => void }) {
  const count = countOf(props.text);
  return (
    <Field id={props.id} label={props.label}>
      <div className="reservations__stepper">
        <button
          type="button"
          aria-label={`Fewer: ${props.label}`}
          onClick={() => props.onText(String(Math.max(1, count - 1)))}
        >
          -
        </button>
        <input
          id={props.id}
          inputMode="numeric"
          value={props.text}
          onChange={(e) => props.onText(e.target.value)}
        />
        <button
          type="button"
          aria-label={`More: ${props.label}`}
          onClick={() => props.onText(String(count + 1))}
        >
          +
        </button>
      </div>
    </Field>
  );
}

export function ReservationForm(p: ReservationFormProps) {
  const { fields, setField } = p;
  return (
    <section className="reservations__panel" aria-labelledby="new-reservation-title">
      <h2 id="new-reservation-title">New Reservation</h2>
      <fieldset>
        <legend>Guest Information</legend>
        <Field id="reservation-guest" label="Guest Name *">
          <input
            id="reservation-guest"
            placeholder="Enter guest name"
            value={fields.guestName}
            onChange={(e) => setField("guestName", e.target.value)}
          />
        </Field>
        <PhoneField phone={fields.phone} error={fields.phoneError} onChange={p.onPhone} />
        <Field id="reservation-email" label="Email">
          <input
            id="reservation-email"
            type="email"
            placeholder="Enter email address"
            value={fields.email}
            onChange={(e) => setField("email", e.target.value)}
          />
        </Field>
        <Choice
          id="reservation-source"
          label="Booking Source"
          value={fields.source}
          options={BOOKING_SOURCES}
          onChange={(v) => setField("source", v)}
        />
        <Stepper
          id="reservation-persons"
          label="No. of Persons *"
          text={fields.persons}
          onText={(t) => setField("persons", t)}
        />
      </fieldset>
      <fieldset>
        <legend>Booking Details</legend>
        {(["checkIn", "checkOut"] as const).map((key) => (
          <Field
            key={key}
            id={`reservation-${key}`}
            label={key === "checkIn" ? "Check-in Date *" : "Check-out Date *"}
          >
            <input
              id={`reservation-${key}`}
              type="date"
              value={fields[key]}
              onChange={(e) => setField(key, e.target.value)}
            />
          </Field>
        ))}
        <Choice
          id="reservation-room-type"
          label="Rooms & Room Type *"
          value={fields.roomTypeId}
          options={p.roomTypes.map((t) => ({ value: t.id, label: t.name }))}
          onChange={(v) => setField("roomTypeId", Number(v))}
        />
        <Stepper
          id="reservation-rooms"
          label="No. of Rooms *"
          text={fields.rooms}
          onText={(t) => setField("rooms", t)}
        />
        <Choice
          id="reservation-floor"
          label="Floor"
          value={fields.floor}
          options={[{ value: ALL_FLOORS, label: "All Floors" }, ...p.floors]}
          onChange={(v) => setField("floor", v)}
        />
        <button
          type="button"
          className="reservations__primary"
          disabled={p.checking}
          onClick={p.onCheckAvailability}
        >
          {p.checking ? "Checking..." : "Check Availability"}
        </button>
      </fieldset>
    </section>
  );
}
