// The keyboard contract of the inventory screen's dialogs: arrow keys stay
// inside (the list behind moves its focus with them), Escape closes, and Tab
// and Shift+Tab wrap around the dialog's enabled fields and buttons. Their
// first field takes the focus a moment after opening, once the dialog is
// drawn, and a number field holding only a zero is emptied on focus.
import type { KeyboardEvent } from "react";

export const DIALOG_FOCUS_DELAY_MS = 100;

const ZEROES = new Set(["0", "0.0", "0.00"]);

/** Whether a number field's text is a bare zero, emptied when the field takes the focus. */
export const isZeroText = (text: string) => ZEROES.has(text);

const FOCUSABLE =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export function keepKeysInDialog(
  event: KeyboardEvent<HTMLElement>,
  dialog: HTMLElement | null,
  onEscape: () => void,
): void {
  if (event.key.startsWith("Arrow")) event.stopPropagation();
  if (event.key === "Escape") {
    event.preventDefault();
    onEscape();
    return;
  }
  if (event.key !== "Tab" || !dialog) return;
  const focusable = [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)];
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  if (!event.shiftKey && document.activeElement === last) {
    event.preventDefault();
    first?.focus();
  } else if (event.shiftKey && document.activeElement === first) {
    event.preventDefault();
    last?.focus();
  }
}
