// The new-reservation form and its availability result. Changing a date, the
// room type or the floor drops the result, so availability must be checked
// again; fewer rooms drop the last chosen ones.
import { useCallback, useState } from "react";
import {
  ALL_FLOORS,
  DEFAULT_BOOKING_SOURCE,
  defaultStayDates,
  digitsOnly,
  type ReservationFields,
} from "../../domain/reservations/reservationRules";
import type { Room, RoomType } from "../../types/hotel";

export interface Availability {
  checked: boolean;
  available: Room[];
  /** In the order of choosing. */
  chosen: number[];
}

const NO_AVAILABILITY: Availability = { checked: false, available: [], chosen: [] };

function defaultFields(roomTypes: readonly RoomType[], now = new Date()): ReservationFields {
  const { checkIn, checkOut } = defaultStayDates(now);
  return {
    guestName: "",
    phone: "",
    phoneError: "",
    email: "",
    persons: "2",
    checkIn,
    checkOut,
    roomTypeId: roomTypes[0]?.id ?? 1,
    rooms: "1",
    source: DEFAULT_BOOKING_SOURCE,
    floor: ALL_FLOORS,
    advance: "2000",
    paymentMethod: "Cash",
  };
}

const CLEARS_AVAILABILITY = new Set<keyof ReservationFields>([
  "checkIn",
  "checkOut",
  "roomTypeId",
  "floor",
]);

export function useReservationForm(roomTypes: readonly RoomType[]) {
  const [fields, setFields] = useState(() => defaultFields(roomTypes));
  const [availability, setAvailability] = useState<Availability>(NO_AVAILABILITY);
  const [warning, setWarning] = useState("");

  const setField = useCallback(
    <K extends keyof ReservationFields>(key: K, value: ReservationFields[K]) => {
      let next = value;
      if (key === "persons" || key === "rooms") next = digitsOnly(String(value)) as typeof value;
      setFields((f) => ({ ...f, [key]: next }));
      if (CLEARS_AVAILABILITY.has(key)) setAvailability(NO_AVAILABILITY);
      if (key === "rooms") {
        const wanted = Math.max(1, Number(next) || 1);
        setAvailability((a) =>
          a.chosen.length > wanted ? { ...a, chosen: a.chosen.slice(0, wanted) } : a,
        );
      }
    },
    [],
  );

  const reset = useCallback(() => {
    setFields(defaultFields(roomTypes));
    setAvailability(NO_AVAILABILITY);
    setWarning("");
  }, [roomTypes]);

  return {
    fields,
    setFields,
    setField,
    availability,
    setAvailability,
    warning,
    setWarning,
    reset,
  };
}

export type ReservationFormState = ReturnType<typeof useReservationForm>;
