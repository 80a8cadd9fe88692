import { afterEach, describe, expect, it, vi } from "vitest";
import { testRoom, testStay } from "../../testing/hotel";
import type { Stay, StayStatus } from "../../types/hotel";
import {
  advanceShares,
  bookableRooms,
  bookingAmounts,
  countOf,
  defaultStayDates,
  floorsOf,
  indianNumber,
  nightsBetween,
  occupancyShortfall,
  pastedPhone,
  phoneError,
  phoneKeyAllowed,
  sourceOfNotes,
  stayBlocks,
  stayMatches,
  statusConfig,
} from "./reservationRules";

const room = testRoom;
const stay = (fields: Partial<Stay>) => testStay(1, fields);

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllEnvs();
});

describe("stays that keep a room", () => {
  it.each<[string, string, string, StayStatus, boolean]>([
    ["overlapping the last night", "2026-03-11", "2026-03-13", "reserved", true],
    ["starting on its check-out day", "2026-03-12", "2026-03-14", "reserved", false],
    ["ending on its check-in day", "2026-03-08", "2026-03-10", "checked_in", false],
    ["inside it, in house", "2026-03-10", "2026-03-11", "checked_in", true],
    ["overlapping but cancelled", "2026-03-11", "2026-03-13", "cancelled", false],
    ["overlapping but a no-show", "2026-03-11", "2026-03-13", "no_show", false],
    ["overlapping but checked out", "2026-03-11", "2026-03-13", "checked_out", false],
  ])("a stay of the 10th to the 12th and a request %s", (_name, from, to, status, blocks) => {
    expect(stayBlocks(stay({ status }), 1, from, to)).toBe(blocks);
    expect(stayBlocks(stay({ status }), 2, from, to)).toBe(false);
  });

  it("leaves out rooms that are inactive, not clean, taken, of another type or floor", () => {
    const rooms = [
      room(1),
      room(2, { active: false }),
      room(3, { housekeeping_status: "occupied" }),
      room(4),
      room(5, { room_type_id: 2 }),
      room(6, { floor: " 2 " }),
      room(7, { floor: null }),
      room(8, { room_type_id: "1" as unknown as number }),
    ];
    const query = {
      checkIn: "2026-03-11",
      checkOut: "2026-03-13",
      roomTypeId: 1,
      floor: "All",
      stays: [stay({ room_id: 4 })],
    };
    const ids = (floor: string) => bookableRooms(rooms, { ...query, floor }).map((r) => r.id);
    expect(ids("All")).toEqual([1, 6, 7, 8]);
    expect(ids("2")).toEqual([6]);
    expect(ids("Ground")).toEqual([7]);
  });

  it("offers each floor once, trimmed and sorted", () => {
    const floors = [" 2", "1", "", null, "2 ", "G"].map((floor, i) => room(i, { floor }));
    expect(floorsOf(floors)).toEqual(["1", "2", "G"]);
  });
});

describe("capacity", () => {
  const two = room(1);
  const three = room(2, { max_occupancy: 3 });
  it.each([
    ["the party fits", 2, [two], [two, three], ""],
    ["nobody is chosen", 9, [], [two], ""],
    [
      "the chosen room is too small, the others would do",
      3,
      [two],
      [two, three],
      "3 guests cannot be accommodated in the selected room(s). The maximum capacity is 2. Please increase the number of rooms and check availability again.",
    ],
    [
      "no rooms at all hold them",
      6,
      [two],
      [two, three],
      "6 guests cannot be accommodated in the available room(s). The maximum capacity is 5. Please increase the number of rooms and check availability again.",
    ],
  ])("%s", (_name, persons, chosen, available, text) => {
    expect(occupancyShortfall(persons, chosen, available)).toBe(text);
  });
});

describe("money", () => {
  it.each([
    [3000, 2, [1500, 1500]],
    [1000, 3, [334, 333, 333]],
    [2000, 3, [668, 666, 666]],
    [0, 2, [0, 0]],
    [2500, 1, [2500]],
  ])("an advance of %i over %i rooms: %j", (advance, rooms, shares) => {
    expect(advanceShares(advance, rooms)).toEqual(shares);
    expect(shares.reduce((a, b) => a + b, 0)).toBe(advance);
  });

  it.each([
    [
      "one room, two nights",
      2500,
      1,
      2,
      1000,
      { shownPerNight: 2500, roomRent: 5000, gst: 600, grandTotal: 5600, balance: 4600 },
    ],
    [
      "two rooms averaged",
      3001,
      2,
      1,
      0,
      { shownPerNight: 1501, roomRent: 3001, gst: 360, grandTotal: 3361, balance: 3361 },
    ],
    ["GST to the nearest rupee", 1045, 1, 1, 0, { gst: 125, grandTotal: 1170 }],
    ["an advance above the total", 1000, 1, 1, 5000, { balance: 0 }],
  ])("%s", (_name, perNight, rooms, nights, advance, expected) => {
    expect(bookingAmounts(perNight, rooms, nights, advance)).toMatchObject(expected);
  });

  it.each([
    [0, "0"],
    [999, "999"],
    [1000, "1,000"],
    [123456, "1,23,456"],
    [12345678, "1,23,45,678"],
    [1500.5, "1,500.5"],
  ])("%d in Indian grouping: %s", (amount, text) => {
    expect(indianNumber(amount)).toBe(text);
  });

  it.each([
    ["2026-03-10", "2026-03-12", 2],
    ["2026-03-10", "2026-03-10", 0],
    ["2026-03-12", "2026-03-10", 0],
    ["2026-03-10", "", 0],
  ])("nights from %s to %s: %i", (from, to, nights) => {
    expect(nightsBetween(from, to)).toBe(nights);
  });
});

describe("form fields", () => {
  it("defaults to the local date and the next one, also just after local midnight", () => {
    vi.stubEnv("TZ", "Asia/Kolkata");
    // 00:30 in Kolkata on the 1st of March is still the 28th of February in UTC.
    const now = new Date("2026-02-28T19:00:00Z");
    expect(defaultStayDates(now)).toEqual({ checkIn: "2026-03-01", checkOut: "2026-03-02" });
    expect(defaultStayDates(new Date("2026-12-31T10:00:00Z"))).toEqual({
      checkIn: "2026-12-31",
      checkOut: "2027-01-01",
    });
  });

  it.each([
    ["", 1],
    ["0", 1],
    ["3", 3],
    ["1a2", 12],
  ])("a count typed as %j is %i", (text, count) => {
    expect(countOf(text)).toBe(count);
  });

  it.each([
    ["+91 98765 43210 over nothing", "", 0, 0, "+91 98765 43210", "9876543210"],
    ["ten digits starting 91 kept", "", 0, 0, "9198765432", "9198765432"],
    ["over a selection", "9800000000", 2, 10, "76-54", "987654"],
    ["into the middle, cut to ten", "98765", 2, 2, "111111", "9811111176"],
  ])("pasting %s", (_name, current, start, end, pasted, phone) => {
    expect(pastedPhone(current, start, end, pasted)).toBe(phone);
  });

  it.each([
    ["", "Phone number is required."],
    ["98765", "Phone number must be exactly 10 digits."],
    ["5876543210", "Phone number must start with 6, 7, 8, or 9."],
    ["6876543210", ""],
  ])("the phone %j: %j", (phone, error) => {
    expect(phoneError(phone)).toBe(error);
  });

  it.each([
    ["7", "98765", false, true],
    ["7", "9876543210", false, false],
    ["7", "9876543210", true, true],
    ["Backspace", "9876543210", false, true],
    ["a", "", false, false],
    ["-", "", false, false],
  ])("the key %j with %j (selection %s) taken: %s", (key, phone, selection, taken) => {
    expect(phoneKeyAllowed({ key, ctrlKey: false, metaKey: false }, phone, selection)).toBe(taken);
  });

  it("takes the clipboard shortcuts with Ctrl or Command only", () => {
    expect(phoneKeyAllowed({ key: "v", ctrlKey: true, metaKey: false }, "", false)).toBe(true);
    expect(phoneKeyAllowed({ key: "V", ctrlKey: false, metaKey: true }, "", false)).toBe(true);
    expect(phoneKeyAllowed({ key: "b", ctrlKey: true, metaKey: false }, "", false)).toBe(false);
  });
});

describe("the stays list", () => {
  it.each([
    ["Airbnb at the start", "[Source: Airbnb] late arrival", "Airbnb"],
    ["no marker", "late arrival", "Walk-in"],
    ["marker not at the start", "note [Source: Expedia]", "Walk-in"],
  ])("the source of notes with %s", (_name, notes, source) => {
    expect(sourceOfNotes(notes)).toBe(source);
  });

  it.each([
    ["", true],
    ["  ", true],
    ["42", true],
    ["f-9", true],
    ["RAVI", true],
    ["98765", true],
    ["meera", false],
  ])("the search %j matches: %s", (text, matches) => {
    expect(stayMatches(testStay(42, { folio_no: "F-9", guest_name: "Ravi" }), text)).toBe(matches);
  });

  it("shows an unknown status as reserved", () => {
    expect(statusConfig("checked_in")).toEqual({ label: "In House", color: "#3b82f6" });
    expect(statusConfig("archived")).toEqual({ label: "Reserved", color: "#8b5cf6" });
  });
});
