// The reservations screen's working part: the new-reservation form, the
// availability search over the loaded rooms and stays, the summary, and the
// stays list with its check-in and cancellation.
//
// Back-end failures end in toasts; nothing is retried. After a booking, a
// check-in or a cancellation the stays are read again and the screen's
// refresh rebuilds everything from its defaults.
import { Search, X } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useReservationForm } from "../../hooks/reservations/useReservationForm";
import { useStays } from "../../hooks/reservations/useStays";
import { useToast } from "../../hooks/useToast";
import { fetchRoomAvailability, hotelApiService } from "../../services/hotelApiService";
import type { Room, RoomType, Stay } from "../../types/hotel";
import { AvailableRooms } from "./AvailableRooms";
import { CancelStayDialog } from "./CancelStayDialog";
import { OccupancyWarningDialog } from "./OccupancyWarningDialog";
import { RecentReservationsDialog } from "./RecentReservationsDialog";
import { ReservationForm } from "./ReservationForm";
import { ReservationSummary } from "./ReservationSummary";
import {
  advanceAmount,
  bookableRooms,
  bookingAmounts,
  capacityOf,
  countOf,
  digitsOnly,
  floorsOf,
  nightsBetween,
  occupancyShortfall,
  sourceOfNotes,
  stayMatches,
} from "../../domain/reservations/reservationRules";
import { createReservation } from "../../domain/reservations/createReservation";
import { StayRows } from "./StayRows";
import "./Reservations.css";
import { errorText } from "../../utils/errorText";

export interface ReservationsModuleProps {
  rooms: readonly Room[];
  roomTypes: readonly RoomType[];
  onBack: () => void;
  onRefresh: () => void;
}

export function ReservationsModule({
  rooms,
  roomTypes,
  onBack,
  onRefresh,
}: ReservationsModuleProps) {
  const toast = useToast();
  const form = useReservationForm(roomTypes);
  const { fields, setField, availability, setAvailability, warning, setWarning } = form;
  const { stays, loading, selected, setSelected, loadStays } = useStays();
  const [checking, setChecking] = useState(false);
  const [creating, setCreating] = useState(false);
  const [search, setSearch] = useState("");
  const [listOpen, setListOpen] = useState(false);
  const [cancelling, setCancelling] = useState<Stay | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    void loadStays();
  }, [loadStays]);

  const persons = countOf(fields.persons);
  const wanted = countOf(fields.rooms);
  const roomType = roomTypes.find((t) => Number(t.id) === Number(fields.roomTypeId));
  const floors = useMemo(() => floorsOf(rooms), [rooms]);
  const chosenRooms = availability.chosen
    .map((id) => availability.available.find((r) => r.id === id) ?? rooms.find((r) => r.id === id))
    .filter((r): r is Room => r !== undefined);
  const capacity = capacityOf(chosenRooms);
  const perNight =
    chosenRooms.length === 0
      ? 0
      : availability.checked
        ? chosenRooms.reduce((sum, r) => sum + (Number(r.tariff_per_night) || 0), 0)
        : (roomType?.base_tariff ?? 0) * wanted;
  const amounts = bookingAmounts(
    perNight,
    chosenRooms.length,
    nightsBetween(fields.checkIn, fields.checkOut),
    advanceAmount(fields.advance),
  );
  const canCreate =
    availability.checked &&
    wanted <= availability.available.length &&
    availability.chosen.length >= wanted &&
    persons <= capacity;

  const refreshAll = () => {
    void loadStays();
    onRefresh();
  };

  async function checkAvailability() {
    const { checkIn, checkOut } = fields;
    if (!checkIn || !checkOut) {
      toast.error("Validation Error", "Check-in and Check-out dates are required.");
      return;
    }
    if (checkIn >= checkOut) {
      toast.error("Validation Error", "Check-out date must be after check-in date.");
      return;
    }
    setChecking(true);
    const query = { checkIn, checkOut, roomTypeId: fields.roomTypeId, floor: fields.floor, stays };
    let available: Room[];
    let fromServer = true;
    try {
      const entries = await fetchRoomAvailability(checkIn, checkOut, fields.roomTypeId);
      const free = (Array.isArray(entries) ? entries : []).filter((e) => e.available === true);
      available = bookableRooms(
        free.map((e) => e.room),
        query,
      );
    } catch {
      fromServer = false;
      available = bookableRooms(rooms, query);
    } finally {
      setChecking(false);
    }
    const chosen = available.slice(0, wanted);
    const chosenCapacity = capacityOf(chosen);
    setAvailability({ checked: true, available, chosen: chosen.map((r) => r.id) });
    const shortfall = occupancyShortfall(persons, chosen, available);
    if (shortfall) {
      setWarning(shortfall);
      toast.warning(
        "Insufficient Capacity",
        `Selected rooms can only accommodate ${chosenCapacity} guests.`,
      );
      return;
    }
    const ending = chosen.length > 0 ? ` Capacity: ${chosenCapacity} guests.` : "";
    if (fromServer) {
      toast.success("Search Complete", `Found ${available.length} available rooms.${ending}`);
    } else {
      toast.info(
        "Availability Checked",
        `Filtered locally: ${available.length} rooms matching schedule.${ending}`,
      );
    }
  }

  function toggleRoom(room: Room) {
    const { chosen } = availability;
    if (chosen.includes(room.id)) {
      const rest = chosen.filter((id) => id !== room.id);
      setAvailability({ ...availability, chosen: rest });
      const restRooms = chosenRooms.filter((r) => r.id !== room.id);
      if (restRooms.length > 0 && capacityOf(restRooms) < persons) {
        setWarning("Selected rooms cannot accommodate all guests. Please select one more room.");
      }
      return;
    }
    if (chosen.length >= wanted) {
      toast.warning(
        "Warning",
        `You can only select ${wanted} room${wanted > 1 ? "s" : ""}. Deselect a room before selecting another.`,
      );
      return;
    }
    setAvailability({ ...availability, chosen: [...chosen, room.id] });
    if (capacity + (Number(room.max_occupancy) || 0) >= persons) setWarning("");
  }

  async function create() {
    setCreating(true);
    try {
      const outcome = await createReservation({
        fields,
        persons,
        wanted,
        chosenRooms,
        roomType,
        roomRent: amounts.roomRent,
      });
      if (outcome.kind === "invalid") {
        if (outcome.phoneError) setField("phoneError", outcome.phoneError);
        toast.error("Validation Error", outcome.text);
      } else if (outcome.kind === "occupancy") {
        setWarning(outcome.text);
      } else if (outcome.kind === "failed") {
        toast.error(
          "Creation Failed",
          errorText(outcome.error, "Failed to register reservation(s).", { nonEmpty: true }),
        );
      } else {
        toast.success(
          "Reservation Created",
          `${chosenRooms.length} room(s) booked for ${fields.guestName}: ${chosenRooms.map((r) => r.room_number).join(", ")}`,
        );
        form.reset();
        refreshAll();
      }
    } finally {
      setCreating(false);
    }
  }

  function viewDetails(stay: Stay) {
    setListOpen(false);
    const room = rooms.find((r) => r.id === stay.room_id);
    form.setFields((f) => ({
      ...f,
      guestName: stay.guest_name ?? "",
      phone: digitsOnly(stay.guest_phone ?? "").slice(0, 10),
      phoneError: "",
      email: stay.guest_email ?? "",
      checkIn: stay.check_in_date,
      checkOut: stay.check_out_date,
      persons: String(stay.num_adults ?? 1),
      roomTypeId: room?.room_type_id ?? roomTypes[0]?.id ?? 1,
      rooms: "1",
      source: sourceOfNotes(stay.notes),
      advance: String(stay.advance_paid ?? 0),
      paymentMethod: "Cash",
    }));
    setAvailability({ checked: false, available: [], chosen: [stay.room_id] });
    setSelected(stay);
  }

  async function checkIn(stay: Stay) {
    setListOpen(false);
    try {
      await hotelApiService.checkInStay(stay.id, new Date().toISOString());
      toast.success("Checked In", `Stay #${stay.id} has been marked as In House.`);
      refreshAll();
    } catch (error) {
      toast.error(
        "Check-in Failed",
        errorText(error, "Failed to complete check-in.", { nonEmpty: true }),
      );
    }
  }

  function openCancel(stay: Stay) {
    setListOpen(false);
    setSelected(stay);
    setCancelling(stay);
  }

  async function confirmCancel() {
    if (!cancelling) return;
    setBusy(true);
    try {
      await hotelApiService.cancelStay(cancelling.id);
      toast.success("Reservation Cancelled", `Reservation #${cancelling.id} has been cancelled.`);
      setCancelling(null);
      refreshAll();
    } catch (error) {
      toast.error(
        "Cancellation Failed",
        errorText(error, "Failed to cancel reservation.", { nonEmpty: true }),
      );
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="reservations">
      <header className="reservations__head">
        <button type="button" onClick={onBack}>
          Back to Room Management
        </button>
        <div className="reservations__search">
          <Search size={16} aria-hidden="true" />
          <input
            type="search"
            aria-label="Search reservation, guest or phone..."
            placeholder="Search reservation, guest or phone..."
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          {search && (
            <button type="button" aria-label="Clear search" onClick={() => setSearch("")}>
              <X size={14} aria-hidden="true" />
            </button>
          )}
        </div>
        <button type="button" onClick={() => setListOpen(true)}>
          Recent Reservations
        </button>
      </header>
      <div className="reservations__body">
        <ReservationForm
          fields={fields}
          roomTypes={roomTypes}
          floors={floors}
          checking={checking}
          setField={setField}
          onPhone={(phone, phoneError) => form.setFields((f) => ({ ...f, phone, phoneError }))}
          onCheckAvailability={() => void checkAvailability()}
        />
        {availability.checked && (
          <AvailableRooms
            available={availability.available}
            chosen={availability.chosen}
            wanted={wanted}
            roomTypes={roomTypes}
            onToggle={toggleRoom}
          />
        )}
        <ReservationSummary
          fields={fields}
          typeName={roomType?.name ?? "-"}
          wanted={wanted}
          persons={persons}
          chosenRooms={chosenRooms}
          capacity={capacity}
          amounts={amounts}
          canCreate={canCreate}
          creating={creating}
          setField={setField}
          onReset={form.reset}
          onCreate={() => void create()}
        />
      </div>
      <RecentReservationsDialog
        open={listOpen}
        search={search}
        onSearch={setSearch}
        onClose={() => setListOpen(false)}
      >
        <StayRows
          stays={stays.filter((s) => stayMatches(s, search))}
          loading={loading}
          rooms={rooms}
          roomTypes={roomTypes}
          selectedId={selected?.id}
          onView={viewDetails}
          onCheckIn={(stay) => void checkIn(stay)}
          onCancel={openCancel}
        />
      </RecentReservationsDialog>
      {cancelling && (
        <CancelStayDialog
          key={cancelling.id}
          stay={cancelling}
          busy={busy}
          onBack={() => setCancelling(null)}
          onConfirm={() => void confirmCancel()}
        />
      )}
      <OccupancyWarningDialog text={warning} onClose={() => setWarning("")} />
    </div>
  );
}
