// The PIN that guards the staff details form on the staff board, fixed when
// the page is built (the STAFF_PIN build setting). It has no built-in value.
// This module is its one reader; the PIN itself never leaves it and is
// never logged. The gate is a convenience against a casual look at an
// employee's details, not access control: the staff reports and the
// employee documents open without it by design.
const STAFF_PIN: string = __STAFF_PIN__;

/** Whether the build carries a staff PIN at all. */
export function isStaffPinSet(): boolean {
  return STAFF_PIN !== "";
}

/** Whether the digits typed are the staff PIN; always false while none is set. */
export function matchesStaffPin(pin: string): boolean {
  return isStaffPinSet() && pin === STAFF_PIN;
}
