// Small pieces the login forms share: the error line, a field's message, the
// submit button and the identifier being logged in with.
import { CircleAlert, LoaderCircle, Mail, Phone } from "lucide-react";
import { isPhoneIdentifier } from "../../domain/login/loginFormRules";
import "./LoginControls.css";

export function ErrorLine({ text }: { text: string }) {
  if (!text) return null;
  return (
    <div className="login-error" role="alert">
      <CircleAlert size={16} aria-hidden="true" />
      <span>{text}</span>
    </div>
  );
}

export function FieldMessageLine({ id, text }: { id: string; text?: string }) {
  if (!text) return null;
  return (
    <p id={id} className="login-field__message">
      {text}
    </p>
  );
}

/** The submit button keeps its label as its name while the spinner shows. */
export function SubmitButton({
  label,
  busy,
  disabled,
}: {
  label: string;
  busy: boolean;
  disabled: boolean;
}) {
  return (
    <button
      type="submit"
      className="login-button login-button--primary"
      disabled={disabled}
      aria-busy={busy}
      aria-label={busy ? label : undefined}
    >
      {busy ? <LoaderCircle className="login-spinner" size={20} aria-hidden="true" /> : label}
    </button>
  );
}

/** The identifier in use, with a phone or mail icon, and a way back to change it. */
export function IdentifierDisplay({
  identifier,
  onChange,
}: {
  identifier: string;
  onChange: () => void;
}) {
  const phone = isPhoneIdentifier(identifier);
  const Icon = phone ? Phone : Mail;
  return (
    <div className="login-identity">
      <Icon
        className="login-identity__icon"
        size={18}
        role="img"
        aria-label={phone ? "Phone number" : "Email address"}
      />
      <span className="login-identity__value">{identifier}</span>
      <button type="button" className="login-link" onClick={onChange}>
        Change
      </button>
    </div>
  );
}
