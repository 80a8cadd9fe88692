// The support screen's two windows: a ticket's details, and a new ticket.
import { X } from "lucide-react";
import { useLanguage } from "../../context/LanguageContext";
import type { SupportTicket } from "../../services/supportService";
import { longDate } from "../../domain/support/supportSearch";
import { Dialog } from "../ui/Dialog";

export const statusText = (status: SupportTicket["status"]) => status.replace("-", " ");

export function TicketDetailDialog({
  ticket,
  onClose,
}: {
  ticket: SupportTicket;
  onClose: () => void;
}) {
  const { t } = useLanguage();
  return (
    <Dialog
      backdropClassName="support-dialog__backdrop"
      closeOnBackdrop
      onClose={onClose}
      holdFrameKeys
      label={ticket.subject}
      className="support-dialog"
      boxProps={{ onClick: (event) => event.stopPropagation() }}
    >
      <header>
        <h3>{ticket.subject}</h3>
        <span className={`support-status support-status--${ticket.status}`}>
          {statusText(ticket.status)}
        </span>
        <button type="button" aria-label="Close" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <p>
        <strong>{t("support.tickets.id")}</strong> {ticket.id}
      </p>
      <p>
        <strong>{t("support.tickets.created")}</strong> {longDate(ticket.createdDate)}
      </p>
      <h4>{t("support.tickets.description")}</h4>
      <p className="support-dialog__text">{ticket.description}</p>
      <button type="button" onClick={onClose}>
        {t("support.tickets.close")}
      </button>
    </Dialog>
  );
}

/** The text lives with the screen, so closing without sending keeps it for the next opening. */
export function NewTicketDialog({
  text,
  onTextChange,
  onSend,
  onClose,
}: {
  text: string;
  onTextChange: (text: string) => void;
  onSend: () => void;
  onClose: () => void;
}) {
  const { t } = useLanguage();
  // A click beside this window does nothing: the text must not be lost by accident.
  return (
    <Dialog
      backdropClassName="support-dialog__backdrop"
      holdFrameKeys
      label={t("support.tickets.startNew")}
      className="support-dialog"
    >
      <header>
        <h3>{t("support.tickets.startNew")}</h3>
        <button type="button" aria-label="Close" onClick={onClose}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <p className="support-dialog__team">{t("support.tickets.supportTeam")}</p>
      <p>{t("support.tickets.welcomeMessage")}</p>
      <textarea
        aria-label={t("support.tickets.placeholder")}
        placeholder={t("support.tickets.placeholder")}
        value={text}
        onChange={(event) => onTextChange(event.target.value)}
      />
      <footer>
        <button type="button" onClick={onClose}>
          {t("support.tickets.cancel")}
        </button>
        <button type="button" disabled={text.trim() === ""} onClick={onSend}>
          {t("support.tickets.send")}
        </button>
      </footer>
    </Dialog>
  );
}
