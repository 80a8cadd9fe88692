// Changes the signed-in user's password on the cloud service. Drawn over the
// whole window; every way of closing it empties it, so a reopened dialog
// starts blank. Checks run before anything is sent; a server or network
// failure shows its text and keeps the fields for another try.
import { Eye, EyeOff, X } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { AuthService } from "../../services/authService";
import "./ChangePasswordDialog.css";
import "./Settings.css";
import { errorText } from "../../utils/errorText";
import { Dialog } from "../ui/Dialog";

const PASSWORD_CHANGED_CLOSE_MS = 1500;
const MIN_PASSWORD_LENGTH = 6;

export interface ChangePasswordDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onPasswordChanged: () => void;
}

type FieldName = "current" | "next" | "confirm";

const FIELDS: { name: FieldName; label: string; placeholder: string; autoComplete: string }[] = [
  {
    name: "current",
    label: "Current Password",
    placeholder: "Enter current password",
    autoComplete: "current-password",
  },
  {
    name: "next",
    label: "New Password",
    placeholder: "Enter new password",
    autoComplete: "new-password",
  },
  {
    name: "confirm",
    label: "Confirm New Password",
    placeholder: "Confirm new password",
    autoComplete: "new-password",
  },
];

const BLANK: Record<FieldName, string> = { current: "", next: "", confirm: "" };
const HIDDEN: Record<FieldName, boolean> = { current: false, next: false, confirm: false };

/** The first failed check's message, or null when the fields may be sent. */
function checkFields({ current, next, confirm }: Record<FieldName, string>): string | null {
  if (!current || !next || !confirm) return "All fields are required";
  if (next !== confirm) return "New passwords do not match";
  if (next.length < MIN_PASSWORD_LENGTH) return "New password must be at least 6 characters";
  return null;
}

export function ChangePasswordDialog({
  isOpen,
  onClose,
  onPasswordChanged,
}: ChangePasswordDialogProps) {
  const [values, setValues] = useState(BLANK);
  const [shown, setShown] = useState(HIDDEN);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [success, setSuccess] = useState(false);
  const closeTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const close = () => {
    clearTimeout(closeTimer.current);
    setValues(BLANK);
    setShown(HIDDEN);
    setError(null);
    setSuccess(false);
    setBusy(false);
    onClose();
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const failed = checkFields(values);
    if (failed) {
      setError(failed);
      return;
    }
    setError(null);
    setBusy(true);
    try {
      await AuthService.changePassword(values.current, values.next);
      setSuccess(true);
      closeTimer.current = setTimeout(() => {
        onPasswordChanged();
        close();
      }, PASSWORD_CHANGED_CLOSE_MS);
    } catch (failure) {
      const text = errorText(failure, "");
      setError(text || "Failed to change password");
      setBusy(false);
    }
  };

  if (!isOpen) return null;
  const locked = busy || success;

  return (
    <Dialog
      portal
      backdropClassName="settings-window-backdrop"
      closeOnBackdrop={!locked}
      onClose={close}
      holdFrameKeys
      as="form"
      labelledBy="password-dialog-title"
      className="password-dialog"
      boxProps={{ onSubmit: (e) => void submit(e), noValidate: true }}
    >
      <header className="password-dialog__header">
        <h2 id="password-dialog-title">Change Password</h2>
        <button type="button" aria-label="Close" disabled={locked} onClick={close}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      {FIELDS.map(({ name, label, placeholder, autoComplete }) => (
        <label key={name} className="password-dialog__field">
          <span>{label}</span>
          <span className="password-dialog__input">
            <input
              type={shown[name] ? "text" : "password"}
              name={name}
              placeholder={placeholder}
              autoComplete={autoComplete}
              value={values[name]}
              disabled={locked}
              onChange={(e) => setValues((v) => ({ ...v, [name]: e.target.value }))}
            />
            <button
              type="button"
              aria-label={`${shown[name] ? "Hide" : "Show"} ${label}`}
              disabled={locked}
              onClick={() => setShown((s) => ({ ...s, [name]: !s[name] }))}
            >
              {shown[name] ? <EyeOff size={16} /> : <Eye size={16} />}
            </button>
          </span>
        </label>
      ))}
      {error && (
        <p role="alert" className="password-dialog__error">
          {error}
        </p>
      )}
      {success && (
        <p role="status" className="password-dialog__success">
          Password changed successfully!
        </p>
      )}
      <footer className="password-dialog__actions">
        <button type="button" disabled={locked} onClick={close}>
          Cancel
        </button>
        <button type="submit" disabled={locked}>
          {busy && !success ? "Changing..." : "Change Password"}
        </button>
      </footer>
    </Dialog>
  );
}
