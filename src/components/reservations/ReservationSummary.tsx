// "Reservation Summary": what is being booked, the money, the advance and
// the two actions.
import type { Room } from "../../types/hotel";
import { Choice, Field } from "./FormField";
import {
  PAYMENT_METHODS,
  rupees,
  type BookingAmounts,
  type ReservationFields,
} from "../../domain/reservations/reservationRules";

export interface ReservationSummaryProps {
  fields: ReservationFields;
  typeName: string;
  wanted: number;
  persons: number;
  chosenRooms: readonly Room[];
  capacity: number;
  amounts: BookingAmounts;
  canCreate: boolean;
  creating: boolean;
  setField: <K extends keyof ReservationFields>(key: K, value: ReservationFields[K]) => void;
  onReset: () => void;
  onCreate: () => void;
}

function Row({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="reservations__row">
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

export function ReservationSummary(p: ReservationSummaryProps) {
  const { fields, amounts, chosenRooms } = p;
  const fits = chosenRooms.length > 0 && p.persons <= p.capacity;
  const several = chosenRooms.length > 1;
  return (
    <section className="reservations__panel" aria-labelledby="reservation-summary-title">
      <h2 id="reservation-summary-title">Reservation Summary</h2>
      <h3>BOOKING INFORMATION</h3>
      <dl aria-label="Booking information">
        <Row label="Guest Name">{fields.guestName || "-"}</Row>
        <Row label="Check-in Date">{fields.checkIn}</Row>
        <Row label="Check-out Date">{fields.checkOut}</Row>
        <Row label="Total Nights">{`${amounts.nights} ${amounts.nights === 1 ? "Night" : "Nights"}`}</Row>
        <Row label="Room Type">{p.typeName}</Row>
        <Row label="Requested Rooms">{p.wanted}</Row>
        <Row label="Persons">{p.persons}</Row>
        <Row label="Selected Rooms">
          {chosenRooms.length === 0
            ? "0"
            : `${chosenRooms.length} (${chosenRooms.map((r) => r.room_number).join(", ")})`}
        </Row>
        <Row label="Capacity">{p.capacity}</Row>
        <Row label="Status">
          <span className={fits ? "reservations__ok" : "reservations__bad"}>
            {fits ? "Capacity OK" : "Insufficient Capacity"}
          </span>
        </Row>
      </dl>
      {chosenRooms.length > 0 && (
        <>
          <h3>PAYMENT INFORMATION</h3>
          <dl aria-label="Payment information">
            <Row label="Room Tariff / Night">
              {`${rupees(amounts.shownPerNight)}${several ? " (avg)" : ""}`}
            </Row>
            <Row label="Room Rent">{rupees(amounts.roomRent)}</Row>
            <Row label="GST (12%)">{rupees(amounts.gst)}</Row>
            <Row label="Grand Total">{rupees(amounts.grandTotal)}</Row>
          </dl>
        </>
      )}
      <Field id="reservation-advance" label="Advance Payment (₹)">
        <input
          id="reservation-advance"
          type="number"
          min={0}
          value={fields.advance}
          onChange={(e) => p.setField("advance", e.target.value)}
        />
      </Field>
      <Choice
        id="reservation-payment"
        label="Payment Method"
        value={fields.paymentMethod}
        options={PAYMENT_METHODS}
        onChange={(v) => p.setField("paymentMethod", v)}
      />
      <dl aria-label="Balance">
        <Row label="Balance Due">{rupees(amounts.balance)}</Row>
      </dl>
      <div className="reservations__actions">
        <button type="button" onClick={p.onReset}>
          Reset
        </button>
        <button
          type="button"
          className="reservations__primary"
          disabled={!p.canCreate || p.creating}
          onClick={p.onCreate}
        >
          Create Reservation
        </button>
      </div>
    </section>
  );
}
