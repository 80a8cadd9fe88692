// "New Reservation": the guest and the booking the availability search reads.
import type { ReactNode } from "react";
import type { ReservationFields } from "../../hooks/useReservationForm";
import type { RoomType } from "../../types/hotel";
import { PhoneField } from "./PhoneField";
import { ALL_FLOORS, BOOKING_SOURCES, countOf } from "./reservationRules";

export interface ReservationFormProps {
  fields: ReservationFields;
  roomTypes: readonly RoomType[];
  floors: readonly string[];
  checking: boolean;
  setField: <K extends keyof ReservationFields>(key: K, value: ReservationFields[K]) => void;
  onPhone: (phone: string, error: string) => void;
  onCheckAvailability: () => void;
}

function Field({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="reservations__field">
      <label htmlFor={id}>{label}</label>
      {children}
    </div>
  );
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
        <Field id="reservation-source" label="Booking Source">
          <select
            id="reservation-source"
            value={fields.source}
            onChange={(e) => setField("source", e.target.value)}
          >
            {BOOKING_SOURCES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </select>
        </Field>
        <Stepper
          id="reservation-persons"
          label="No. of Persons *"
          text={fields.persons}
          onText={(t) => setField("persons", t)}
        />
      </fieldset>
      <fieldset>
        <legend>Booking Details</legend>
        <Field id="reservation-check-in" label="Check-in Date *">
          <input
            id="reservation-check-in"
            type="date"
            value={fields.checkIn}
            onChange={(e) => setField("checkIn", e.target.value)}
          />
        </Field>
        <Field id="reservation-check-out" label="Check-out Date *">
          <input
            id="reservation-check-out"
            type="date"
            value={fields.checkOut}
            onChange={(e) => setField("checkOut", e.target.value)}
          />
        </Field>
        <Field id="reservation-room-type" label="Rooms & Room Type *">
          <select
            id="reservation-room-type"
            value={fields.roomTypeId}
            onChange={(e) => setField("roomTypeId", Number(e.target.value))}
          >
            {p.roomTypes.map((t) => (
              <option key={t.id} value={t.id}>
                {t.name}
              </option>
            ))}
          </select>
        </Field>
        <Stepper
          id="reservation-rooms"
          label="No. of Rooms *"
          text={fields.rooms}
          onText={(t) => setField("rooms", t)}
        />
        <Field id="reservation-floor" label="Floor">
          <select
            id="reservation-floor"
            value={fields.floor}
            onChange={(e) => setField("floor", e.target.value)}
          >
            <option value={ALL_FLOORS}>All Floors</option>
            {p.floors.map((f) => (
              <option key={f} value={f}>
                {f}
              </option>
            ))}
          </select>
        </Field>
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
