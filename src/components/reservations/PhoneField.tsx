// The guest's mobile number: ten digits after the fixed "+91". Keys that
// cannot make a phone number are refused, a pasted number loses its country
// code, and the message under the field follows the rules of `phoneError`.
import type { ClipboardEvent, KeyboardEvent } from "react";
import {
  pastedPhone,
  phoneError,
  phoneKeyAllowed,
  typedPhone,
  PHONE_DIGITS,
} from "../../domain/reservations/reservationRules";

export interface PhoneFieldProps {
  phone: string;
  error: string;
  onChange: (phone: string, error: string) => void;
}

export function PhoneField({ phone, error, onChange }: PhoneFieldProps) {
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const input = event.currentTarget;
    const hasSelection = (input.selectionStart ?? 0) !== (input.selectionEnd ?? 0);
    if (!phoneKeyAllowed(event, phone, hasSelection)) event.preventDefault();
  };

  const onPaste = (event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    const input = event.currentTarget;
    const start = input.selectionStart ?? phone.length;
    const end = input.selectionEnd ?? phone.length;
    onChange(pastedPhone(phone, start, end, event.clipboardData.getData("text")), "");
  };

  const onType = (text: string) => {
    const next = typedPhone(text);
    // While a message shows, ten digits are checked again and fewer clear it.
    const nextError = error === "" ? "" : next.length === PHONE_DIGITS ? phoneError(next) : "";
    onChange(next, nextError);
  };

  return (
    <div className="reservations__field">
      <label htmlFor="reservation-phone">Phone Number *</label>
      <div className="reservations__phone">
        <span aria-hidden="true">+91</span>
        <input
          id="reservation-phone"
          type="tel"
          inputMode="numeric"
          placeholder="9876543210"
          value={phone}
          aria-invalid={error !== ""}
          aria-describedby={error ? "reservation-phone-error" : undefined}
          onKeyDown={onKeyDown}
          onPaste={onPaste}
          onChange={(e) => onType(e.target.value)}
          onBlur={() => {
            if (phone !== "") onChange(phone, phoneError(phone));
          }}
        />
      </div>
      {error && (
        <p id="reservation-phone-error" className="reservations__error" role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
