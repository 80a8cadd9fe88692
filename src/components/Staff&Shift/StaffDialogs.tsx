// The staff board's own overlays: the context menu of a card, the PIN
// prompt before an employee's details, the permissions dialog and today's
// attendance. Each takes its data as properties and reports through
// callbacks; the board owns the state and the calls.
import { useLanguage } from "../../context/LanguageContext";
import { isStaffPinSet } from "../../config/staffPin";
import type { TranslationKey } from "../../utils/translations/types";
import { EMPLOYEE_PERMISSIONS, type AttendanceSessionsResponse } from "../../types/staff";
import { formatDuration, localTime, sessionStatus } from "../../domain/staff/staffBoard";
import { Dialog } from "../ui/Dialog";

export interface ContextMenuProps {
  x: number;
  y: number;
  onViewDetails: () => void;
  onViewShift: () => void;
  onAssignShift: () => void;
  onPermissions: () => void;
}

export function StaffContextMenu({ x, y, ...entries }: ContextMenuProps) {
  const { t } = useLanguage();
  const items: [TranslationKey, () => void][] = [
    ["staff.contextMenu.viewDetails", entries.onViewDetails],
    ["staff.contextMenu.viewShift", entries.onViewShift],
    ["staff.contextMenu.assignShift", entries.onAssignShift],
    ["staff.contextMenu.permissions", entries.onPermissions],
  ];
  return (
    <ul className="staff-context-menu" role="menu" style={{ left: x, top: y }}>
      {items.map(([key, choose]) => (
        <li key={key} role="menuitem" onClick={choose}>
          {t(key)}
        </li>
      ))}
    </ul>
  );
}

export interface PinPromptProps {
  name: string;
  pin: string;
  onPinChange: (pin: string) => void;
  onConfirm: () => void;
  onCancel: () => void;
}

/** Digits only: other characters are dropped; more than four digits refuse the change. */
export function PinPrompt({ name, pin, onPinChange, onConfirm, onCancel }: PinPromptProps) {
  const { t } = useLanguage();
  const change = (value: string) => {
    const digits = value.replace(/\D/g, "");
    if (digits.length <= 4) onPinChange(digits);
  };
  return (
    <Dialog
      backdropClassName="staff-modal-backdrop"
      closeOnBackdrop
      onClose={onCancel}
      modal={false}
      className="staff-modal"
      label={t("staff.security.title")}
    >
      <h3>{t("staff.security.title")}</h3>
      <p>
        {t("staff.security.enterPin")} <strong>{name}</strong>
      </p>
      {!isStaffPinSet() && <p className="staff-modal-error">Staff PIN is not set</p>}
      <input
        type="password"
        inputMode="numeric"
        autoComplete="off"
        aria-label="PIN"
        placeholder="★ ★ ★ ★"
        value={pin}
        autoFocus
        onChange={(event) => change(event.target.value)}
      />
      <div className="staff-modal-actions">
        <button type="button" onClick={onCancel}>
          {t("settings.cancel")}
        </button>
        <button type="button" onClick={onConfirm}>
          {t("staff.security.confirm")}
        </button>
      </div>
    </Dialog>
  );
}

export interface PermissionsDialogProps {
  name: string;
  selected: string[];
  loading: boolean;
  saving: boolean;
  onToggle: (permission: string) => void;
  onSave: () => void;
  onCancel: () => void;
}

export function PermissionsDialog(props: PermissionsDialogProps) {
  const { name, selected, loading, saving, onToggle, onSave, onCancel } = props;
  const { t } = useLanguage();
  const title = `${t("staff.permissions.title")}: ${name}`;
  return (
    <Dialog
      backdropClassName="staff-modal-backdrop"
      closeOnBackdrop={!saving}
      onClose={onCancel}
      modal={false}
      className="staff-modal"
      label={title}
    >
      <h3>{title}</h3>
      {loading ? (
        <p>{t("staff.loading")}</p>
      ) : (
        <div className="staff-permission-list">
          {EMPLOYEE_PERMISSIONS.map((permission) => (
            <label key={permission}>
              <input
                type="checkbox"
                checked={selected.includes(permission)}
                onChange={() => onToggle(permission)}
              />
              {permission}
            </label>
          ))}
        </div>
      )}
      <div className="staff-modal-actions">
        <button type="button" onClick={onCancel} disabled={saving}>
          {t("settings.cancel")}
        </button>
        <button type="button" onClick={onSave} disabled={loading || saving}>
          {saving ? t("settings.saving") : t("inventoryControl.modal.save")}
        </button>
      </div>
    </Dialog>
  );
}

export interface AttendanceDialogProps {
  name: string;
  loading: boolean;
  error: string | null;
  answer: AttendanceSessionsResponse | null;
  today: string;
  onClose: () => void;
}

export function AttendanceDialog({
  name,
  loading,
  error,
  answer,
  today,
  onClose,
}: AttendanceDialogProps) {
  const title = `Today's Attendance: ${name}`;
  const sessions = answer?.data?.sessions ?? [];
  const body = () => {
    if (loading) return <p>Loading attendance data...</p>;
    if (error) return <p className="staff-modal-error">{error}</p>;
    return (
      <>
        <p>Date: {answer?.data?.date || today}</p>
        {sessions.length === 0 ? (
          <p>No attendance sessions found for today.</p>
        ) : (
          sessions.map((session, index) => {
            const duration = formatDuration(session.no_of_minutes_worked);
            const closed = Boolean(session.logout_timestamp);
            return (
              <div
                key={index}
                className={`staff-session ${closed ? "completed" : "open"}`}
                data-state={closed ? "completed" : "open"}
              >
                <span className="staff-session-status">{sessionStatus(session)}</span>
                <p>Clock In: {localTime(session.login_timestamp)}</p>
                <p>Clock Out: {localTime(session.logout_timestamp)}</p>
                {duration && <p>Duration: {duration}</p>}
              </div>
            );
          })
        )}
      </>
    );
  };
  return (
    <Dialog
      backdropClassName="staff-modal-backdrop"
      closeOnBackdrop
      onClose={onClose}
      modal={false}
      className="staff-modal"
      label={title}
    >
      <div className="staff-modal-title">
        <h3>{title}</h3>
        <button type="button" aria-label="Close attendance" onClick={onClose}>
          ×
        </button>
      </div>
      {body()}
      <div className="staff-modal-actions">
        <button type="button" onClick={onClose}>
          Close
        </button>
      </div>
    </Dialog>
  );
}
