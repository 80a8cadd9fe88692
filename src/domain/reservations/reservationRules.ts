// The reservation screen's rules as pure functions: defaults, the phone
// field, the room filters, the money of the summary and the list's search.
import type { Room, RoomType, Stay, StayStatus } from "../../types/hotel";
import { localDateText } from "../../utils/periodRange";

/** The new-reservation form's fields. */
export interface ReservationFields {
  guestName: string;
  phone: string;
  phoneError: string;
  email: string;
  /** Digits as typed; empty counts as 1. */
  persons: string;
  checkIn: string;
  checkOut: string;
  roomTypeId: number;
  /** Digits as typed; empty counts as 1. */
  rooms: string;
  source: string;
  floor: string;
  advance: string;
  paymentMethod: string;
}

/** Offered when the room-type read fails. */
export const FALLBACK_ROOM_TYPES: readonly RoomType[] = [
  [1, "Standard", 1000, 2],
  [2, "Deluxe", 2000, 2],
  [3, "Executive", 3000, 3],
  [4, "Suite", 5000, 4],
  [5, "VIP", 10000, 4],
].map(([id, name, base_tariff, max_occupancy]) => ({
  id: id as number,
  name: name as string,
  base_tariff: base_tariff as number,
  max_occupancy: max_occupancy as number,
  default_rate_plan: "EP",
  active: true,
}));

export interface StatusConfig {
  label: string;
  color: string;
}

const STATUS_CONFIGS: Record<StayStatus, StatusConfig> = {
  reserved: { label: "Reserved", color: "#8b5cf6" },
  checked_in: { label: "In House", color: "#3b82f6" },
  checked_out: { label: "Checked Out", color: "#10b981" },
  cancelled: { label: "Cancelled", color: "#ef4444" },
  no_show: { label: "No Show", color: "#64748b" },
};

/** A status the table does not know shows as reserved. */
export const statusConfig = (status: string): StatusConfig =>
  STATUS_CONFIGS[status as StayStatus] ?? STATUS_CONFIGS.reserved;

export const BOOKING_SOURCES = [
  "Walk-in",
  "Website",
  "Online Travel Agency",
  "Expedia",
  "Airbnb",
  "Others",
] as const;
export const DEFAULT_BOOKING_SOURCE = "Walk-in";

export const PAYMENT_METHODS = ["Cash", "UPI", "Credit/Debit Card", "Bank Transfer"] as const;

const SOURCE_MARKER = /^\[Source: ([^\]]*)\]/;

export const sourceNote = (source: string): string => `[Source: ${source}]`;

/** The booking source a stay's notes begin with; "Walk-in" without one. */
export function sourceOfNotes(notes: string | null | undefined): string {
  return SOURCE_MARKER.exec(notes ?? "")?.[1] ?? DEFAULT_BOOKING_SOURCE;
}

// ---- dates ----

export { localDateText };

/** The default stay: from today (local) to tomorrow (local). */
export function defaultStayDates(now: Date = new Date()): { checkIn: string; checkOut: string } {
  const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 12);
  return { checkIn: localDateText(now), checkOut: localDateText(tomorrow) };
}

const DAY_MS = 86_400_000;

/** Days from check-in to check-out, rounded up; 0 when not positive or unreadable. */
export function nightsBetween(checkIn: string, checkOut: string): number {
  const days = (Date.parse(checkOut) - Date.parse(checkIn)) / DAY_MS;
  return Number.isFinite(days) && days > 0 ? Math.ceil(days) : 0;
}

// ---- counts ----

/** A stepper field's text: digits only; empty counts as 1, never below 1. */
export function countOf(text: string): number {
  const digits = text.replace(/\D/g, "");
  return digits === "" ? 1 : Math.max(1, Number(digits));
}

// ---- phone ----

export const PHONE_DIGITS = 10;

export const digitsOnly = (text: string): string => text.replace(/\D/g, "");

/** The phone as typed: digits only, at most ten. */
export const typedPhone = (text: string): string => digitsOnly(text).slice(0, PHONE_DIGITS);

/**
 * The phone after pasting `pasted` over the selection [start, end) of
 * `current`: the pasted digits, without a leading 91 when more than ten,
 * at most ten of them, and at most ten digits in all.
 */
export function pastedPhone(current: string, start: number, end: number, pasted: string): string {
  let digits = digitsOnly(pasted);
  if (digits.length > PHONE_DIGITS && digits.startsWith("91")) digits = digits.slice(2);
  digits = digits.slice(0, PHONE_DIGITS);
  return (current.slice(0, start) + digits + current.slice(end)).slice(0, PHONE_DIGITS);
}

/** The phone's fault, or "" when it is a valid Indian mobile number. */
export function phoneError(phone: string): string {
  if (phone === "") return "Phone number is required.";
  if (!/^\d{10}$/.test(phone)) return "Phone number must be exactly 10 digits.";
  if (!/^[6-9]/.test(phone)) return "Phone number must start with 6, 7, 8, or 9.";
  return "";
}

const PHONE_EDIT_KEYS = new Set([
  "Backspace",
  "Delete",
  "Tab",
  "Escape",
  "Enter",
  "ArrowLeft",
  "ArrowRight",
  "ArrowUp",
  "ArrowDown",
  "Home",
  "End",
  "PageUp",
  "PageDown",
]);
const PHONE_SHORTCUTS = new Set(["a", "c", "v", "x", "z"]);

export interface PhoneKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
}

/** Whether the phone field takes the key, given its digits and whether text is selected. */
export function phoneKeyAllowed(event: PhoneKey, phone: string, hasSelection: boolean): boolean {
  if (PHONE_EDIT_KEYS.has(event.key)) return true;
  if ((event.ctrlKey || event.metaKey) && PHONE_SHORTCUTS.has(event.key.toLowerCase())) return true;
  if (!/^\d$/.test(event.key)) return false;
  return phone.length < PHONE_DIGITS || hasSelection;
}

// ---- rooms ----

export const ALL_FLOORS = "All";
const GROUND = "Ground";

/** Every distinct non-empty floor, trimmed, in sorted order. */
export function floorsOf(rooms: readonly Room[]): string[] {
  const floors = new Set(rooms.map((r) => (r.floor ?? "").trim()).filter((f) => f !== ""));
  return [...floors].sort();
}

/** Whether `stay` keeps its room from check-in `from` to check-out `to` (YYYY-MM-DD). */
export function stayBlocks(stay: Stay, roomId: number, from: string, to: string): boolean {
  if (stay.room_id !== roomId) return false;
  if (stay.status === "cancelled" || stay.status === "no_show" || stay.status === "checked_out")
    return false;
  return stay.check_in_date < to && stay.check_out_date > from;
}

export interface RoomQuery {
  checkIn: string;
  checkOut: string;
  roomTypeId: number;
  floor: string;
  stays: readonly Stay[];
}

/** The rooms that can be booked: active, clean, free of stays, of the type and floor. */
export function bookableRooms(rooms: readonly Room[], q: RoomQuery): Room[] {
  return rooms
    .filter((r) => r.active === true)
    .filter((r) => r.housekeeping_status === "vacant_clean")
    .filter((r) => !q.stays.some((s) => stayBlocks(s, r.id, q.checkIn, q.checkOut)))
    .filter((r) => Number(r.room_type_id) === Number(q.roomTypeId))
    .filter((r) => q.floor === ALL_FLOORS || ((r.floor ?? "").trim() || GROUND) === q.floor);
}

export const capacityOf = (rooms: readonly Room[]): number =>
  rooms.reduce((sum, r) => sum + (Number(r.max_occupancy) || 0), 0);

/** The warning when the party does not fit the chosen rooms; "" when it does. */
export function occupancyShortfall(
  persons: number,
  chosen: readonly Room[],
  available: readonly Room[],
): string {
  if (chosen.length === 0 || persons <= capacityOf(chosen)) return "";
  const [where, capacity] =
    persons > capacityOf(available)
      ? ["available", capacityOf(available)]
      : ["selected", capacityOf(chosen)];
  return (
    `${persons} guests cannot be accommodated in the ${where} room(s). ` +
    `The maximum capacity is ${capacity}. ` +
    "Please increase the number of rooms and check availability again."
  );
}

// ---- money ----

/** Indian digit grouping (12,34,567), up to two decimals. */
export function indianNumber(amount: number): string {
  const value = Number.isFinite(amount) ? amount : 0;
  const negative = value < 0;
  const [whole, fraction] = Math.abs(value)
    .toFixed(2)
    .replace(/\.?0+$/, "")
    .split(".");
  const last3 = whole.slice(-3);
  const rest = whole.slice(0, -3).replace(/\B(?=(\d{2})+(?!\d))/g, ",");
  const grouped = rest === "" ? last3 : `${rest},${last3}`;
  return `${negative ? "-" : ""}${grouped}${fraction ? `.${fraction}` : ""}`;
}

export const rupees = (amount: number): string => `₹${indianNumber(amount)}`;

const GST_RATE = 0.12;

export interface BookingAmounts {
  nights: number;
  perNight: number;
  /** The rent per night shown: for several rooms their average, to the rupee. */
  shownPerNight: number;
  roomRent: number;
  gst: number;
  grandTotal: number;
  balance: number;
}

export function bookingAmounts(
  perNight: number,
  rooms: number,
  nights: number,
  advance: number,
): BookingAmounts {
  const roomRent = perNight * nights;
  const gst = Math.round(roomRent * GST_RATE);
  const grandTotal = roomRent + gst;
  return {
    nights,
    perNight,
    shownPerNight: rooms > 1 ? Math.round(perNight / rooms) : perNight,
    roomRent,
    gst,
    grandTotal,
    balance: Math.max(0, grandTotal - advance),
  };
}

/**
 * The advance split over `rooms` stays: each the rupees of an equal share
 * rounded down, the first also the remainder, so the shares add up to it.
 */
export function advanceShares(advance: number, rooms: number): number[] {
  if (rooms <= 0) return [];
  const share = Math.floor(advance / rooms);
  return Array.from({ length: rooms }, (_, i) => (i === 0 ? advance - share * (rooms - 1) : share));
}

/** The advance field's amount; anything unreadable counts as 0. */
export function advanceAmount(text: string): number {
  const amount = Number(text);
  return Number.isFinite(amount) ? amount : 0;
}

// ---- the list ----

export function stayMatches(stay: Stay, search: string): boolean {
  const text = search.trim().toLowerCase();
  if (text === "") return true;
  return (
    String(stay.id).includes(text) ||
    (stay.folio_no ?? "").toLowerCase().includes(text) ||
    (stay.guest_name ?? "").toLowerCase().includes(text) ||
    (stay.guest_phone ?? "").includes(text)
  );
}

/** A stay's total: tariff × nights, a missing or zero count of nights counting as one. */
export const stayTotal = (stay: Stay): number =>
  (Number(stay.tariff_per_night) || 0) * (Number(stay.nights) || 1);
